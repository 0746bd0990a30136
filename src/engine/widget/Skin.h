#pragma once

#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

class Picture;
class Renderer;
struct DrawState;

/// One picture of a widget, stretched over a box: in nine slices where the picture has insets.
class Skin {
public:
    /// An empty path leaves no picture.
    void load(std::string_view path);
    const std::string& getPath() const { return path_; }
    const Ref<Picture>& getPicture() const { return picture_; }
    explicit operator bool() const { return bool(picture_); }
    /// The picture's own size; zero without one.
    Size getSize() const;

    void draw(Renderer& renderer, const DrawState& state, const Rect& box, double brightness = 0) const;
    /// Fills a part of the box, given in fractions: a plain picture is cut off there, and a nine-slice shortened.
    void drawPart(Renderer& renderer, const DrawState& state, const Rect& box, const Rect& part) const;
    bool isSliced() const { return getSlices() != Insets{}; }

    /// Replaces the picture's own insets.
    std::optional<Insets> slices;

private:
    Insets getSlices() const;

    std::string path_;
    Ref<Picture> picture_;
};
