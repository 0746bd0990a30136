/*
 * Paints a recipe by drawing each layer into an image of its own, applying the layer's effects
 * there and blending the outcome onto what has been painted so far. A Frame carries the layer's
 * box and its way onto the pixels: place derives it from the parent's, windowFor cuts the drawing
 * area down, and a second painter of just that area's size draws into it. A layer that names
 * another picture leads back to paintLayers one level deeper. Painting changes no member, and
 * errors raised on the way are tied to the recipe's origin.
 */
#include "engine/art/RecipePainter.h"

#include "engine/art/ArtSyntax.h"
#include "engine/art/Brushwork.h"
#include "engine/art/InkWash.h"
#include "engine/art/SvgWriter.h"
#include "engine/core/MainThread.h"
#include "engine/text/Lettering.h"

namespace {

// In a product of these matrices the right-hand factor acts on a point first.
Affine translation(double x, double y) {
    return {1, 0, 0, 1, x, y};
}

Affine scaling(double x, double y) {
    return {x, 0, 0, y, 0, 0};
}

/// The parameter's parts, of which there must be `count` when it is given at all.
std::vector<std::string> partsOf(const ArtParams& params, std::string_view name, size_t count) {
    std::vector<std::string> parts = params.list(name);
    // An absent parameter has no parts and passes, so callers test for an empty result before they
    // index into it.
    if (!parts.empty() && parts.size() != count) fail("\"%s\" takes %d values", name, count);
    return parts;
}

std::vector<double> numbersOf(const ArtParams& params, std::string_view name, size_t count) {
    // Called for its check alone; the result is dropped and the parts are read again as numbers.
    partsOf(params, name, count);
    return params.numbers(name);
}

art::Blend blendOf(const ArtParams& params) {
    const std::string mode = params.text("mode", "over");
    if (mode == "over") return art::Blend::Over;
    if (mode == "atop") return art::Blend::Atop;
    if (mode == "mask") return art::Blend::Mask;
    if (mode == "erase") return art::Blend::Erase;
    fail("unknown mode \"%s\"", mode);
}

}  // namespace

double RecipePainter::Frame::pixelsPerUnit() const {
    // The determinant is the factor by which areas grow, so its root is a mean length factor that
    // rotation and mirroring leave alone. A frame stretched by 2 across and 8 down gives 4.
    return std::sqrt(std::abs(toPixels.a * toPixels.d - toPixels.b * toPixels.c));
}

RecipePainter::Frame RecipePainter::Frame::fitted(Size content) const {
    // The smaller ratio wins, so nothing sticks out. Content of 100 by 50 in a box of 200 by 200
    // gets factor 2 and the corner (100, 100) - (50, 25) * 2 = (0, 50), leaving equal bands above
    // and below.
    const double factor = std::min(size.width / content.width, size.height / content.height);
    const Vec2 corner = size.center() - content.center() * factor;
    return {content, toPixels * translation(corner.x, corner.y) * scaling(factor, factor)};
}

RecipePainter::RecipePainter(const ArtCatalogue& catalogue, int width, int height)
    : catalogue_(catalogue), width_(std::max(width, 1)), height_(std::max(height, 1)) {}

Image RecipePainter::paint(const Recipe& picture) const {
    const Size size = catalogue_.sizeOf(picture);
    // Must come before the divisions by this size in the next step.
    if (size.width <= 0 || size.height <= 0) fail("%s: the picture has no area", picture.origin);
    // Each axis has its own factor, so the picture fills the image even when their proportions
    // differ.
    return paintLayers(picture, {size, scaling(width_ / size.width, height_ / size.height)}, 0);
}

Image RecipePainter::paintLayers(const Recipe& recipe, const Frame& frame, int depth) const {
    return art::at(recipe.origin, [&] {
        // Only nested pictures raise the depth, so a recipe that leads back to itself ends in this
        // error instead of endless recursion.
        if (depth > art::kMaxNesting) fail("\"%s\" contains itself", recipe.name);
        std::optional<Image> result;
        for (const RecipeLayer& layer : recipe.layers) {
            if (layer.name == "none") continue;
            Frame placed = place(layer.params, frame);
            const Rect window = windowFor(layer.params, placed);
            // Moves the window's corner to pixel (0, 0) of the layer's own image. windowFor needs
            // the frame as it was before this shift, and the blend below adds the same offset
            // back.
            placed.toPixels = translation(-window.x, -window.y) * placed.toPixels;
            // The draw methods take the size of their image from width_ and height_, hence a
            // painter with the window's size. The depth stays the same, as this is still the same
            // recipe.
            Image image =
                RecipePainter(catalogue_, int(window.width), int(window.height)).drawLayer(layer, placed, depth);
            // Uses the parent's frame, not the placed one: a layer with scale=2 keeps the outline
            // width that its recipe states, in units of the picture around it.
            applyEffects(image, layer.params, frame.pixelsPerUnit());
            const art::Blend mode = blendOf(layer.params);
            if (!result && mode == art::Blend::Over && window.x == 0 && window.y == 0 && image.width == width_ &&
                image.height == height_) {
                // A first layer over all of the picture is what it shows so far, but for its clear pixels' colour.
                for (Color& pixel : image.pixels) {
                    if (pixel.a == 0) pixel = {0, 0, 0, 0};
                }
                result = std::move(image);
                continue;
            }
            // Reached by a first layer that is smaller than the picture or has a mode other than
            // "over".
            if (!result) result.emplace(width_, height_);
            art::blend(*result, image, mode, int(window.x), int(window.y));
        }
        return result ? std::move(*result) : Image(width_, height_);
    });
}

/// The pixels that a layer can reach. Drawing only these keeps a small layer of a large picture cheap.
Rect RecipePainter::windowFor(const ArtParams& params, const Frame& frame) const {
    // The margin is a share of the box's shorter side plus a fixed number of units. A box of 100
    // by 40 pixels at 2 pixels per unit gets 40 * 0.35 + 48 * 2 = 110 pixels on each side.
    constexpr double kOverhang = 0.35, kEffectReach = 48;
    const Rect whole{0, 0, double(width_), double(height_)};
    // A mask gets the full image whatever its box, so that blending it reaches every pixel and not
    // just those near it.
    if (!params.has("box") || blendOf(params) == art::Blend::Mask) return whole;
    const Rect box = frame.toPixels.bounds({0, 0, frame.size.width, frame.size.height});
    const double margin = std::min(box.width, box.height) * kOverhang + kEffectReach * frame.pixelsPerUnit();
    // Rounded to whole pixels, because the corner and the size are later cast to int and a
    // fraction would shift the layer.
    const Rect window = whole.intersection({std::floor(box.x - margin), std::floor(box.y - margin),
                                            std::ceil(box.width + 2 * margin), std::ceil(box.height + 2 * margin)});
    // A box far outside the picture leaves no overlap; the whole image stands in for it, so the
    // layer is still drawn and its faults still come to light.
    return window.isEmpty() ? whole : window;
}

RecipePainter::Frame RecipePainter::place(const ArtParams& params, const Frame& parent) const {
    // Later parameters override earlier ones: "inset" shrinks the parent's box on each side,
    // "size" replaces that size, "box" replaces size and centre, and "at" then moves the centre.
    // With box=10,20,40,30 the centre is (30, 35), and at=5,0 makes it (35, 35).
    const double inset = params.number("inset");
    Size size{parent.size.width - 2 * inset, parent.size.height - 2 * inset};
    Vec2 center = parent.size.center();
    if (params.has("size")) size = art::toSize(params.text("size"));
    if (const auto box = numbersOf(params, "box", 4); !box.empty()) {
        size = {box[2], box[3]};
        center = Vec2{box[0], box[1]} + size.center();
    }
    if (const auto offset = numbersOf(params, "at", 2); !offset.empty()) center += {offset[0], offset[1]};

    const double scale = params.number("scale", 1);
    // Also catches an inset that eats up the box, such as 50 in a height of 100. Further on,
    // clipTo inverts the matrix and drawText divides by its density, so neither may be zero.
    if (size.width <= 0 || size.height <= 0 || scale <= 0) fail("a layer has no area");
    const std::string flip = params.text("flip");
    const double angle = params.number("rotate") * M_PI / 180;
    // Rotates by the angle and moves the origin to the box's centre. With y down, a positive angle
    // turns clockwise.
    const Affine turn{std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), center.x, center.y};
    // Read from the right: the box's middle goes to the origin, is scaled and mirrored there, then
    // turned and put in place. Scale, flip and rotation thus all pivot on the box's centre.
    return {size, parent.toPixels * turn * scaling(flip == "x" ? -scale : scale, flip == "y" ? -scale : scale) *
                      translation(-size.width / 2, -size.height / 2)};
}

Image RecipePainter::drawLayer(const RecipeLayer& layer, const Frame& frame, int depth) const {
    // The order settles clashes of names: the built-in ones come first, then shapes, and a picture
    // is looked up only when no shape has the name.
    if (layer.name == "text") return drawText(layer.params, frame);
    if (layer.name == "range" || layer.name == "mist") return drawWash(layer, frame);
    const ArtParams arguments = art::argumentsAmong(layer.params);
    if (const ArtShape* shape = catalogue_.findShape(layer.name)) return drawShape(*shape, arguments, frame);

    const auto inner = catalogue_.find(ArtCatalogue::kPicture, layer.name, arguments);
    if (!inner) fail("unknown shape \"%s\"", layer.name);
    // A picture with insets is laid out anew in the whole frame, whatever its proportions; one
    // without keeps its own size and is fitted into the middle.
    const bool stretches = catalogue_.insetsOf(*inner) != Insets();
    const Frame own = stretches ? frame : frame.fitted(catalogue_.sizeOf(*inner));
    Image image = paintLayers(*inner, own, depth + 1);
    clipTo(image, own);
    return image;
}

/// A picture ends at its frame wherever it is used, as it does when it is drawn alone: what its layers draw past the
/// frame is cut off there, and a pixel across the edge keeps the share of it that lies within.
void RecipePainter::clipTo(Image& image, const Frame& frame) {
    const Affine& to = frame.toPixels;
    const Rect bounds = to.bounds({0, 0, frame.size.width, frame.size.height});
    const bool upright = to.b == 0 && to.c == 0;
    // The frame covers the whole image, so there is nothing to cut. With y down, top() is the
    // larger y, the edge at the bottom of the image.
    if (upright && bounds.x <= 0 && bounds.y <= 0 && bounds.right() >= image.width && bounds.top() >= image.height)
        return;
    const Affine back = to.inverted();
    // The length in pixels of one unit along each axis of the frame, right for turned frames too.
    // It turns a distance from the edge into pixels.
    const double pixelsAcross = std::hypot(to.a, to.b), pixelsDown = std::hypot(to.c, to.d);
    // The share of a pixel whose centre lies at `unit` along an axis of the frame, `length` units long.
    const auto share = [](double unit, double length, double pixelsPerUnit) {
        // Measures from the nearer edge, negative when outside. A centre 0.25 pixels inside keeps
        // 0.75, one on the edge 0.5, and one half a pixel or more outside nothing.
        return std::clamp(std::min(unit, length - unit) * pixelsPerUnit + 0.5, 0.0, 1.0);
    };
    const auto keep = [](Color& pixel, double kept) {
        // Scales the alpha alone and leaves the colour as it is. As the share lies between 0 and
        // 1, the rounded value fits the byte.
        if (kept < 1 && pixel.a != 0) pixel.a = uint8_t(std::lround(pixel.a * kept));
    };
    if (!upright) {
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // Pixels are judged by their centres, hence the added halves. The two shares are
                // multiplied, so a corner that cuts both ways by half leaves a quarter.
                const Vec2 unit = back.apply({x + 0.5, y + 0.5});
                keep(image.at(x, y),
                     share(unit.x, frame.size.width, pixelsAcross) * share(unit.y, frame.size.height, pixelsDown));
            }
        }
        return;
    }
    // Upright, a pixel's share is that of its column times that of its row.
    std::vector<double> columns(image.width);
    // Without rotation the frame's x depends on the column only, so any y will do here and each
    // column is worked out just once.
    for (int x = 0; x < image.width; ++x)
        columns[x] = share(back.apply({x + 0.5, 0}).x, frame.size.width, pixelsAcross);
    for (int y = 0; y < image.height; ++y) {
        const double row = share(back.apply({0, y + 0.5}).y, frame.size.height, pixelsDown);
        for (int x = 0; x < image.width; ++x) keep(image.at(x, y), row * columns[x]);
    }
}

Image RecipePainter::drawShape(const ArtShape& shape, const ArtParams& params, const Frame& frame) const {
    // An elastic shape takes on the frame's size and learns it through w and h; another keeps its
    // own size and is scaled evenly to fit.
    const Frame own = shape.elastic ? frame : frame.fitted(shape.size);
    // Set before inheriting, which never overwrites, so a layer's own "w" or "h" cannot contradict
    // the size drawn.
    ArtParams sized{{"w", Value(own.size.width).toString()}, {"h", Value(own.size.height).toString()}};
    sized.inherit(params);
    return SvgWriter(catalogue_).draw(shape, sized, own.toPixels, width_, height_);
}

Image RecipePainter::drawText(const ArtParams& params, const Frame& frame) const {
    // Text is set on the main thread alone; a recipe painted elsewhere ahead of time is painted again where drawn.
    if (!onMainThread()) fail("lettering is set on the main thread only");
    std::string text = params.text("s");
    // A slash starts a new line: "WELL/DONE" is set in two.
    std::ranges::replace(text, '/', '\n');
    TextStyle style{.size = params.number("font", frame.size.height * 0.75),
                    .color = catalogue_.color(params.text("c", "#ffffff")),
                    .bold = params.number("bold", 1) != 0,
                    .letterSpacing = params.number("spacing"),
                    .lineSpacing = params.number("leading")};
    if (params.has("c2")) style.bottomColor = catalogue_.color(params.text("c2"));
    // Text that is too wide is made smaller, never larger: a width of 300 in a frame of 200 leaves
    // two thirds of the font size. Empty text of no width fails the test, so there is no division
    // by zero.
    if (const double width = measureText(text, style).width; width > frame.size.width)
        style.size *= frame.size.width / width;

    const double density = frame.pixelsPerUnit();
    const Image letters = rasteriseText(text, style, density);
    const Vec2 center = frame.size.center();
    // The letters were made at the frame's density, so dividing by it turns their pixels back into
    // units, which the frame then enlarges again. In an evenly scaled frame the two cancel out and
    // the letters are copied at their own size, centred.
    Affine toPixels = frame.toPixels * translation(center.x, center.y) * scaling(1 / density, 1 / density) *
                      translation(-letters.width / 2.0, -letters.height / 2.0);
    // On whole pixels upright lettering stays as sharp as it was made.
    toPixels.tx = std::round(toPixels.tx);
    toPixels.ty = std::round(toPixels.ty);
    return art::transformed(letters, toPixels, width_, height_);
}

Image RecipePainter::drawWash(const RecipeLayer& layer, const Frame& frame) const {
    const ArtParams& params = layer.params;
    Image image(width_, height_);
    const Rect box = frame.toPixels.bounds({0, 0, frame.size.width, frame.size.height});
    // The sign is dropped before the cast, since converting a negative double to an unsigned type
    // is undefined; seeds -3 and 3 paint the same.
    InkWash wash(image, box, frame.pixelsPerUnit(), uint64_t(std::abs(params.number("seed", 1))));
    const Color color = catalogue_.color(params.text("c", "#ffffff"));
    if (layer.name == "mist") {
        wash.paintMist(color);
        return image;
    }
    const InkWash::Range usual;
    wash.paintRange({color, catalogue_.color(params.text("c2", "#ffffff")), int(params.number("peaks", usual.peaks)),
                     params.number("spread", usual.spread), params.number("fade", usual.fade), params.number("valley"),
                     params.number("trees")});
    // The brush knows only upright ranges; one that hangs is mirrored within its box.
    if (frame.toPixels.d > 0) return image;
    // Maps y to 2 * centre - y. In a box from 20 to 60 the centre is 40, so row 20 lands on 60 and
    // the other way round.
    return art::transformed(image, {1, 0, 0, -1, 0, 2 * box.center().y}, width_, height_);
}

// The order counts. "gray" and "tint" recolour an outline as well but not a glow or shadow, which
// are added after them, while "blur" and "alpha" come last and act on all of it. Lengths are given
// in units: an outline of 3 at 2 pixels per unit is 6 pixels wide.
void RecipePainter::applyEffects(Image& image, const ArtParams& params, double pixelsPerUnit) const {
    constexpr float kGlowGain = 1.8f;
    const auto length = [&](const std::string& units) { return art::toNumber(units) * pixelsPerUnit; };
    if (params.has("grain")) art::addGrain(image, params.number("grain"), pixelsPerUnit);
    if (params.has("bevel")) art::bevel(image, length(params.text("bevel")));
    if (const auto parts = partsOf(params, "outline", 2); !parts.empty()) {
        art::addOutline(image, length(parts[0]), catalogue_.color(parts[1]));
    }
    if (params.number("gray") != 0) art::desaturate(image);
    if (params.has("tint")) art::multiply(image, catalogue_.color(params.text("tint")));
    if (const auto parts = partsOf(params, "glow", 2); !parts.empty()) {
        // A glow is a shadow without offset, strengthened by the gain.
        art::addShadow(image, length(parts[0]), 0, catalogue_.color(parts[1]), kGlowGain);
    }
    if (const auto parts = partsOf(params, "shadow", 3); !parts.empty()) {
        art::addShadow(image, length(parts[0]), length(parts[1]), catalogue_.color(parts[2]));
    }
    if (params.has("blur")) art::blur(image, length(params.text("blur")));
    if (params.has("alpha")) {
        // Clamped first, as a value beyond the byte's range must not reach the cast; 0.5 gives
        // 127.
        art::multiply(image, Color().withAlpha(uint8_t(255 * std::clamp(params.number("alpha"), 0.0, 1.0))));
    }
}
