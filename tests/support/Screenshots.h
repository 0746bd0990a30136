#pragma once

#include <gmock/gmock.h>

#include "engine/render/Image.h"

/// On the tour, draws the screen into `tourFolder()/name.png`; otherwise does nothing.
void saveShot(std::string_view name);
/// The same for an image made in another way.
void saveShot(std::string_view name, const Image& image);

/// The screen as it is now, read back; it makes a GL context, which takes a moment.
class Screenshot {
public:
    Screenshot();

    /// The pixel at a world point.
    Color at(double x, double y) const;
    /// How many pixels within the world box are near the colour.
    int count(const Rect& box, Color color, int tolerance = 3) const;
    const Image& image() const { return image_; }

private:
    Image image_;
    double density_;
};

/// `EXPECT_THAT(shot.at(10, 10), IsColor(Color::rgb(0xff0000)))`
testing::Matcher<Color> IsColor(Color expected, int tolerance = 3);
void PrintTo(const Color& color, std::ostream* out);
