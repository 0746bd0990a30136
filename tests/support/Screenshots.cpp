/*
 * Captures the rendered screen, writes it or a ready image as a PNG during a tour, and lets tests
 * compare its pixels with a tolerance. World points are scaled by the director's fit scale and
 * flipped, since world y grows upwards while image rows count from the top.
 */
#include "support/Screenshots.h"

#include "engine/platform/Files.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "support/Tour.h"

namespace {

bool isNear(Color a, Color b, int tolerance) {
    // The largest difference of one channel decides, alpha included, so differences do not add up
    // across channels.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)}) <= tolerance;
}

MATCHER_P2(IsNearColor, expected, tolerance, "is near " + testing::PrintToString(expected)) {
    return isNear(arg, expected, tolerance);
}

}  // namespace

void saveShot(std::string_view name) {
    // Checked here as well as in the overload, so that no screen is read back outside a tour.
    if (tourFolder().empty()) return;
    const Image shot = renderer().captureScreen();
    noteOverdraw(name, renderer().getStats().overdraw());
    saveShot(name, shot);
}

void saveShot(std::string_view name, const Image& image) {
    if (tourFolder().empty()) return;
    const std::string path = fmt::format("{}/{}.png", tourFolder(), name);
    noteShotTaken(name);
    EXPECT_TRUE(writeFileAtomically(path, image.encodePng())) << "cannot write " << path;
}

Screenshot::Screenshot() : image_(renderer().captureScreen()), density_(director().getFitScale()) {}

Color Screenshot::at(double x, double y) const {
    // `floor` sends -0.2 to column -1, which is refused; a plain cast would make it 0.
    const int column = int(std::floor(x * density_));
    const int row = image_.height - 1 - int(std::floor(y * density_));
    if (column < 0 || column >= image_.width || row < 0 || row >= image_.height) fail("(%s, %s) is off screen", x, y);
    return image_.at(column, row);
}

int Screenshot::count(const Rect& box, Color color, int tolerance) const {
    const auto pixel = [&](double units, int limit) {
        // Edges are rounded and clamped, so a box may reach past the screen; the end edge is
        // excluded, so boxes that abut share no pixel.
        return std::clamp(int(std::lround(units * density_)), 0, limit);
    };
    int found = 0;
    for (int y = pixel(box.y, image_.height); y < pixel(box.top(), image_.height); ++y) {
        for (int x = pixel(box.x, image_.width); x < pixel(box.right(), image_.width); ++x)
            found += isNear(image_.at(x, image_.height - 1 - y), color, tolerance);
    }
    return found;
}

testing::Matcher<Color> IsColor(Color expected, int tolerance) {
    return IsNearColor(expected, tolerance);
}

void PrintTo(const Color& color, std::ostream* out) {
    *out << fmt::format("#{:02x}{:02x}{:02x}{:02x}", color.r, color.g, color.b, color.a);
}
