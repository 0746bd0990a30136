#include "engine/text/TextPainting.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Services.h"
#include "engine/render/KeptDrawing.h"
#include "engine/render/Pictures.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"
#include "engine/text/Fonts.h"

/// A text's glyph quads in its own space, in the order of its coats, with what placed them. What a text at rest reads
/// every frame comes first and lies in this one block and in two lists: the check that nothing changed, each line's
/// reach to tell whether it is in view, and the quads as the batch took them; the glyphs, the layout and the style are
/// read again only when something did.
struct DrawnGlyphs {
    /// A glyph's picture over the box from `low` to `high`, coloured from its foot to its head: its corners are made
    /// as it is drawn, since a busy screen reads the quads of hundreds of texts every frame.
    struct Quad {
        Ref<Picture> picture;
        Vec2 low, high;
        Color foot, head;
        /// Where the glyph was found when last drawn.
        KeptRegion kept;

        std::array<MeshVertex, 4> corners() const {
            return {{{low, {0, 0}, foot},
                     {{high.x, low.y}, {1, 0}, foot},
                     {high, {1, 1}, head},
                     {{low.x, high.y}, {0, 1}, head}}};
        }
    };
    /// A line's box with the room that the effects take, and whether it was in view, the only lines with quads.
    struct Line {
        Rect reach;
        bool shown = false;
    };
    uint64_t looksStamp = 0;
    double pixelsPerUnit = 0;
    double density = 0;
    /// Finer glyphs than this are not made: the layout's own limit.
    double finestPixelsPerUnit = 0;
    bool snap = false;
    /// The lines' reach and the limit hold for these looks.
    bool reached = false;
    bool underline = false;
    std::vector<Line> lines;
    /// Glyphs set on whole pixels depend on where the text stands on the screen.
    Affine transform;
    /// The quads as they went into the batch last, drawn again while the text stands where it stood.
    KeptDrawing kept;
    std::vector<Quad> quads;
    TextStyle looks;
    /// A text whose characters show a picture is drawn whole, as one picture of these looks over that box.
    Ref<Picture> filled;
    Rect filledBox;
    TextStyle filledLooks;
};

namespace {

constexpr double kGlowGrowth = 1.5;
constexpr double kGlowBlur = 4;
constexpr double kMaxGlyphPixels = 320;
constexpr double kMaxOutlinePerSize = 0.5;
// In ems from the baseline.
constexpr double kGradientTop = 0.75;
constexpr double kGradientBottom = -0.05;
constexpr double kUnderlineDrop = 0.19;
constexpr double kUnderlineThickness = 0.06;

/// One coat of paint over all characters.
struct Coat {
    GlyphShape shape;
    Vec2 offset;
    Color top;
    Color bottom;
    /// The characters themselves, which a fill picture paints.
    bool isBody = false;

    Color colorAt(double pixelsAboveBaseline) const {
        if (top == bottom) return top;
        const double height = (pixelsAboveBaseline / shape.size - kGradientBottom) / (kGradientTop - kGradientBottom);
        return bottom.lerp(top, std::clamp(height, 0.0, 1.0));
    }
};

double toQuarters(double pixels) {
    return std::round(pixels * 4) / 4;
}

double outlineOf(const TextStyle& looks) {
    return std::max(0.0, std::min(looks.outlineSize, looks.size * kMaxOutlinePerSize));
}

/// How far the effects reach beyond the characters.
double spreadOf(const TextStyle& looks) {
    const double shadow = std::max(std::abs(looks.shadowOffset.x), std::abs(looks.shadowOffset.y));
    return outlineOf(looks) + std::max(shadow, looks.glowColor ? kGlowGrowth + kGlowBlur : 0) + 1;
}

/// From the bottom up: shadow, glow, outline, body.
void forEachCoat(const TextStyle& looks, double pixelsPerUnit, FunctionRef<void(const Coat&)> paint) {
    const GlyphShape body{toQuarters(looks.size * pixelsPerUnit), looks.bold};
    if (body.size < 1) return;
    const GlyphShape outlined{body.size, body.bold, toQuarters(outlineOf(looks) * pixelsPerUnit)};
    if (looks.shadowOffset != Vec2{}) paint({outlined, looks.shadowOffset, looks.shadowColor, looks.shadowColor});
    if (looks.glowColor) {
        const GlyphShape halo{body.size, body.bold, outlined.grow + toQuarters(kGlowGrowth * pixelsPerUnit),
                              toQuarters(kGlowBlur * pixelsPerUnit)};
        paint({halo, {}, *looks.glowColor, *looks.glowColor});
    }
    if (outlined.grow > 0) paint({outlined, {}, looks.outlineColor, looks.outlineColor});
    paint({body, {}, looks.color, looks.bottomColor.value_or(looks.color), true});
}

Rect inflated(const Rect& box, double margin) {
    return {box.x - margin, box.y - margin, box.width + 2 * margin, box.height + 2 * margin};
}

Rect pictureBox(const Picture& picture, Vec2 pen, const TextLayout& layout) {
    const Size size = picture.getSize() * layout.scale;
    const double middle = pen.y + TextLayout::kBaselineDrop * layout.fontSize * layout.scale;
    return {pen.x, middle - size.height / 2, size.width, size.height};
}

Rect underlineBox(const TextLayout& layout, size_t line, double pixelsPerUnit) {
    const Rect room = layout.lineBox(line);
    const double em = layout.fontSize * layout.scale;
    const double thickness = std::max(1.0, std::round(em * kUnderlineThickness * pixelsPerUnit)) / pixelsPerUnit;
    return {room.x, room.center().y - (TextLayout::kBaselineDrop + kUnderlineDrop) * em, room.width, thickness};
}

void blendOver(Image& image, int x, int y, Color color) {
    if (color.a == 0 || x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    Color& below = image.at(x, y);
    const double alpha = color.a + below.a * (255 - color.a) / 255.0;
    below = below.lerp(color, color.a / alpha).withAlpha(uint8_t(alpha + 0.5));
}

/// Blends the colours that `colorAt(column, row from the top)` gives into a box of pixels, y up.
void blendBox(Image& image, const Rect& box, FunctionRef<Color(int, int)> colorAt) {
    const int left = int(std::lround(box.x)), top = image.height - int(std::lround(box.top()));
    for (int row = 0; row < int(box.height); ++row) {
        for (int column = 0; column < int(box.width); ++column) {
            blendOver(image, left + column, top + row, colorAt(column, row));
        }
    }
}

/// What a character's body shows at a pixel of the painted text, counted from the top-left: the fill picture,
/// stretched over the box of the text's lines, or none.
class Filling {
public:
    Filling(const TextLayout& layout, const TextStyle& looks, double pixelsPerUnit, double margin, int imageHeight) {
        if (looks.fillPicture.empty()) return;
        const Ref<Picture> picture = pictures().get(looks.fillPicture);
        if (picture) image_ = picture->rasterize(pixelsPerUnit);
        const Rect text = layout.bounds();
        left_ = (text.x + margin) * pixelsPerUnit;
        top_ = imageHeight - (text.top() + margin) * pixelsPerUnit;
        width_ = std::max(1.0, text.width * pixelsPerUnit);
        height_ = std::max(1.0, text.height * pixelsPerUnit);
    }
    bool fills() const { return !image_.isEmpty(); }
    Color at(double x, double y) const {
        const int column = std::clamp(int((x - left_) / width_ * image_.width), 0, image_.width - 1);
        const int row = std::clamp(int((y - top_) / height_ * image_.height), 0, image_.height - 1);
        return image_.at(column, row);
    }

private:
    Image image_;
    double left_ = 0, top_ = 0, width_ = 1, height_ = 1;
};

/// The power of two at which a text is rasterised while its scale changes: a little stretching goes unseen in motion.
double coarseScale(double scale) {
    return std::max(1.0, std::exp2(std::ceil(std::log2(scale) - 0.35)));
}

/// A text whose characters show a picture is painted whole, as finely as it is shown, and drawn as one picture.
void drawFilled(Renderer& renderer, const DrawState& state, const TextLayout& layout, const TextStyle& looks,
                DrawnGlyphs& drawn) {
    if (!drawn.filled || drawn.filledLooks != looks) {
        const double margin = spreadOf(looks);
        const Size block = layout.blockSize();
        drawn.filledBox = inflated({0, 0, block.width, block.height}, margin);
        drawn.filledLooks = looks;
        // The painter keeps its own copy of the layout, without the drawing that would hold the painter in turn.
        TextLayout copy = layout;
        copy.drawn = nullptr;
        const double unitsWide = drawn.filledBox.width;
        drawn.filled = Picture::scalable(drawn.filledBox.size(), [copy, looks, unitsWide](int width, int height) {
            const Image painted = paintTextLayout(copy, looks, width / unitsWide);
            Image image(width, height);
            for (int row = 0; row < std::min(height, painted.height); ++row) {
                for (int column = 0; column < std::min(width, painted.width); ++column)
                    image.at(column, row) = painted.at(column, row);
            }
            return image;
        });
    }
    renderer.drawPicture(*drawn.filled, drawn.filledBox, state);
}

/// With `snap` the glyphs are set on whole pixels, which is right only at the true density of an upright text.
void drawAtDensity(Renderer& renderer, const DrawState& givenState, const TextLayout& layout, const TextStyle& style,
                   double pixelsPerUnit, bool snap, uint64_t looksStamp) {
    const Font& font = *layout.font;
    const TextStyle& looks = font.looksOf(style);
    const DrawState state = font.ownStyle ? givenState.tinted(style.color) : givenState;
    // A text at rest looks its glyphs up and places them only once.
    DrawnGlyphs& drawn = *layout.drawn;
    if (!looks.fillPicture.empty()) return drawFilled(renderer, state, layout, looks, drawn);
    const bool sameLooks = looksStamp != 0 && drawn.looksStamp == looksStamp;
    if (!sameLooks && (!drawn.reached || drawn.looks != looks || drawn.underline != style.underline)) {
        drawn.looks = looks;
        drawn.reached = true;
        drawn.underline = style.underline;
        drawn.finestPixelsPerUnit = kMaxGlyphPixels / (layout.fontSize * layout.scale);
        drawn.lines.resize(layout.lines.size());
        const double spread = spreadOf(looks);
        for (size_t line = 0; line < drawn.lines.size(); ++line) {
            drawn.lines[line] = {inflated(layout.lineBox(line), spread), false};
        }
        drawn.pixelsPerUnit = 0;
    }
    drawn.looksStamp = looksStamp;
    if (pixelsPerUnit > drawn.finestPixelsPerUnit) {
        pixelsPerUnit = drawn.finestPixelsPerUnit;
        snap = false;
    }
    const Affine toNode = snap ? state.transform.inverted() : Affine{};
    const auto place = [&](Vec2 at) {
        return snap ? toNode.apply(renderer.snapToPixel(state.transform.apply(at))) : at;
    };
    const double density = renderer.getDensity();
    bool fits = drawn.pixelsPerUnit == pixelsPerUnit && drawn.density == density && drawn.snap == snap &&
                (!snap || drawn.transform == state.transform);
    for (DrawnGlyphs::Line& line : drawn.lines) {
        const bool inView = renderer.isInView(line.reach, state);
        fits = fits && line.shown == inView;
        line.shown = inView;
    }
    const auto forEachInView = [&](FunctionRef<void(char32_t, Vec2)> visit) {
        for (size_t line = 0; line < layout.lines.size(); ++line) {
            if (drawn.lines[line].shown) layout.forEachCharacter(line, visit);
        }
    };
    if (!fits) {
        drawn.pixelsPerUnit = pixelsPerUnit;
        drawn.density = density;
        drawn.snap = snap;
        drawn.transform = state.transform;
        drawn.quads.clear();
        drawn.kept.forget();
        Fonts& fonts = service<Fonts>();
        forEachCoat(looks, pixelsPerUnit * layout.scale, [&](const Coat& coat) {
            forEachInView([&](char32_t character, Vec2 pen) {
                if (font.findPicture(character)) return;
                const auto& [picture, box] = fonts.glyph(*font.face, character, coat.shape);
                if (!picture) return;
                const Vec2 low = place(pen + coat.offset) + box.origin() / pixelsPerUnit;
                const Vec2 high = low + Vec2{box.width, box.height} / pixelsPerUnit;
                const Color foot = coat.colorAt(box.y), head = coat.colorAt(box.top());
                drawn.quads.push_back({picture, low, high, foot, head, {}});
            });
        });
    }
    renderer.drawKept(drawn.kept, state, [&] {
        for (DrawnGlyphs::Quad& quad : drawn.quads)
            renderer.drawQuad(quad.picture.get(), quad.corners(), state, &quad.kept);
    });
    if (!font.pictures.empty()) {
        forEachInView([&](char32_t character, Vec2 pen) {
            const Picture* picture = font.findPicture(character);
            if (picture) renderer.drawPicture(*picture, pictureBox(*picture, pen, layout), state);
        });
    }
    for (size_t line = 0; drawn.underline && line < layout.lines.size(); ++line) {
        const Rect box = underlineBox(layout, line, pixelsPerUnit);
        renderer.fillRect({box.x, place(box.origin()).y, box.width, box.height}, looks.color, state);
    }
}

}  // namespace

uint64_t newLooksStamp() {
    static uint64_t last = 0;
    return ++last;
}

void drawTextLayout(Renderer& renderer, const DrawState& state, const TextLayout& layout, const TextStyle& style,
                    double& drawnScale, uint64_t looksStamp) {
    const Affine& m = state.transform;
    const bool upright = m.b == 0 && m.c == 0 && m.a == m.d;
    const double scale = upright ? std::abs(m.a) : std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    if (!(scale > 0) || !std::isfinite(scale)) return;
    if (!layout.drawn) layout.drawn = std::make_shared<DrawnGlyphs>();

    // Rasterising anew for every step of a zoom would flood the atlas.
    const bool steady = drawnScale == 0 || std::abs(scale - drawnScale) < 1e-9;
    drawnScale = scale;
    drawAtDensity(renderer, state, layout, style, renderer.getDensity() * (steady ? scale : coarseScale(scale)),
                  steady && upright, looksStamp);
}

Image paintTextLayout(const TextLayout& layout, const TextStyle& style, double pixelsPerUnit) {
    const Font& font = *layout.font;
    const TextStyle& looks = font.looksOf(style);
    const double margin = spreadOf(looks);
    const Size pixels =
        inflated({0, 0, layout.blockSize().width, layout.blockSize().height}, margin).size() * pixelsPerUnit;
    Image image(int(std::ceil(pixels.width)), int(std::ceil(pixels.height)));
    const auto toPixels = [&](Vec2 point) { return (point + Vec2{margin, margin}) * pixelsPerUnit; };
    const auto forEach = [&](FunctionRef<void(char32_t, Vec2)> visit) {
        for (size_t line = 0; line < layout.lines.size(); ++line) layout.forEachCharacter(line, visit);
    };

    const Filling filling(layout, looks, pixelsPerUnit, margin, image.height);
    forEachCoat(looks, pixelsPerUnit * layout.scale, [&](const Coat& coat) {
        const bool filled = filling.fills() && coat.isBody;
        forEach([&](char32_t character, Vec2 pen) {
            if (font.findPicture(character)) return;
            const Rect box = font.face->pixelBox(character, coat.shape);
            const std::vector<uint8_t> coverage = font.face->coverage(character, coat.shape);
            const Vec2 corner = toPixels(pen + coat.offset) + box.origin();
            const double top = image.height - std::lround(corner.y + box.height);
            blendBox(image, {corner.x, corner.y, box.width, box.height}, [&](int column, int row) {
                const Color paint = filled ? filling.at(std::lround(corner.x) + column + 0.5, top + row + 0.5)
                                           : coat.colorAt(box.top() - row);
                return paint * Color().withAlpha(coverage[row * int(box.width) + column]);
            });
        });
    });
    forEach([&](char32_t character, Vec2 pen) {
        const Picture* picture = font.findPicture(character);
        const Image source = picture ? picture->rasterize(pixelsPerUnit) : Image();
        if (source.isEmpty()) return;
        const Rect box =
            Affine{pixelsPerUnit, 0, 0, pixelsPerUnit}.bounds(pictureBox(*picture, pen + Vec2{margin, margin}, layout));
        blendBox(image, box, [&](int column, int row) {
            return source.at(int(column * source.width / box.width), int(row * source.height / box.height));
        });
    });
    for (size_t line = 0; style.underline && line < layout.lines.size(); ++line) {
        const Rect box = underlineBox(layout, line, pixelsPerUnit);
        const Vec2 corner = toPixels(box.origin());
        blendBox(image, {corner.x, corner.y, box.width * pixelsPerUnit, std::round(box.height * pixelsPerUnit)},
                 [&](int, int) { return looks.color; });
    }
    return image;
}
