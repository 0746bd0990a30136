/*
 * Expands a shape's markup into one flat SVG document and has SDL_image rasterise it. expand fills
 * the holes in the text and hands each <use> to expandUse, which calls expand again for the shape
 * it names. Holes that stand for paint end up in gradient, which collects definitions in the
 * writer while the body is being built. That state is shared by all nested shapes, so equal
 * gradients are defined once.
 */
#include "engine/art/SvgWriter.h"

#include <SDL_image.h>

#include <cstring>
#include <pugixml.hpp>

#include "engine/art/ArtSyntax.h"

namespace {

/// What a shape must cover, on each side, to be drawn at all.
constexpr double kLeastPixels = 0.5;

// A point on a gradient. The shading is text appended to a colour before the catalogue reads it;
// left empty, it keeps the colour as given.
struct Stop {
    int percent;
    const char* shading;
};

struct GradientStyle {
    const char* element;
    const char* geometry;
    std::vector<Stop> stops;
};

// The unnamed style serves two-colour gradients and see-through plain colours. The table is built
// once and stays, so the returned reference remains valid.
const GradientStyle& gradientStyle(std::string_view name) {
    constexpr const char* linear = "linearGradient";
    constexpr const char* radial = "radialGradient";
    constexpr const char* down = R"(x1="0%" y1="0%" x2="0%" y2="100%")";
    constexpr const char* across = R"(x1="0%" y1="0%" x2="100%" y2="0%")";
    constexpr const char* diagonal = R"(x1="15%" y1="0%" x2="85%" y2="100%")";
    static const std::map<std::string_view, GradientStyle> styles = {
        {"", {linear, down, {{0, ""}, {100, ""}}}},
        {"v", {linear, down, {{0, "+38"}, {50, ""}, {100, "-22"}}}},
        {"soft", {linear, down, {{0, "+18"}, {100, "-7"}}}},
        {"up", {linear, down, {{0, "-25"}, {55, ""}, {100, "+30"}}}},
        {"h", {linear, across, {{0, "-8"}, {28, "+42"}, {60, ""}, {100, "-32"}}}},
        {"d", {linear, diagonal, {{0, "+45"}, {50, ""}, {100, "-30"}}}},
        {"metal", {linear, diagonal, {{0, "+70"}, {30, "+15"}, {52, "-14"}, {70, "+35"}, {100, "-25"}}}},
        {"fade", {linear, down, {{0, ""}, {100, "*0"}}}},
        {"rise", {linear, down, {{0, "*0"}, {100, ""}}}},
        {"ends", {linear, across, {{0, "*0"}, {22, ""}, {78, ""}, {100, "*0"}}}},
        {"ball", {radial, R"(cx="36%" cy="30%" r="78%")", {{0, "+62"}, {42, "+4"}, {82, "-28"}, {100, "-16"}}}},
        {"glow", {radial, R"(cx="50%" cy="50%" r="50%")", {{0, ""}, {35, "*62"}, {70, "*17"}, {100, "*0"}}}},
    };
    const auto found = styles.find(name);
    if (found == styles.end()) fail("unknown paint \":%s\"", name);
    return found->second;
}

// Leaves out the alpha, which gradient writes separately as the stop's opacity.
std::string hex(Color color) {
    return fmt::format("#{:02x}{:02x}{:02x}", color.r, color.g, color.b);
}

Image rasterize(const std::string& svg, int width, int height) {
    // The stream reads the string in place without copying it, so the string must outlive it. The
    // loader does not close the stream; the pointer does.
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> source(SDL_RWFromConstMem(svg.data(), int(svg.size())),
                                                                    SDL_RWclose);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(IMG_LoadSizedSVG_RW(source.get(), 0, 0),
                                                                           SDL_FreeSurface);
    if (!surface) fail("the shape cannot be drawn: %s", IMG_GetError());
    const auto* first = static_cast<const Color*>(surface->pixels);
    // The pitch is a row's length in bytes and may include padding, in which case a single copy
    // would shift the rows.
    if (surface->w == width && surface->h == height && surface->pitch == int(sizeof(Color)) * width) {
        // The rows follow each other without a gap: one copy of them all.
        Image image;
        image.width = width;
        image.height = height;
        image.pixels.assign(first, first + size_t(width) * size_t(height));
        return image;
    }
    // Copies row by row the part that both sizes share, so a surface of another size can overrun
    // neither side.
    Image image(width, height);
    for (int y = 0; y < std::min(height, surface->h); ++y) {
        const char* row = static_cast<const char*>(surface->pixels) + size_t(y) * surface->pitch;
        std::memcpy(&image.at(0, y), row, sizeof(Color) * std::min(width, surface->w));
    }
    return image;
}

}  // namespace

Image SvgWriter::draw(const ArtShape& shape, const ArtParams& params, const Affine& toPixels, int width, int height) {
    // A shape that comes out under half a pixel on either side cannot be seen, and the rasteriser, given one a
    // thousandth of its own size, now and then reads its gradient's colours from far outside their table.
    const Rect placed = toPixels.bounds({0, 0, shape.size.width, shape.size.height});
    if (placed.width < kLeastPixels || placed.height < kLeastPixels) return Image(width, height);
    // Must come before the document is put together: expanding the body is what fills
    // definitions_.
    const std::string body = expand(shape, params, 0);
    // The markup counts from the shape's corner, toPixels from (0, 0). With a corner at (-50,
    // -50), the point (-50, -50) is first moved to the origin.
    const auto& [a, b, c, d, tx, ty] = toPixels * Affine{1, 0, 0, 1, -shape.corner.x, -shape.corner.y};
    return rasterize(
        fmt::format(R"svg(<svg width="{}" height="{}"><defs>{}</defs><g stroke-linejoin="round" )svg"
                    R"svg(stroke-linecap="round" transform="matrix({:f} {:f} {:f} {:f} {:f} {:f})">{}</g></svg>)svg",
                    width, height, definitions_, a, b, c, d, tx, ty, body),
        width, height);
}

std::string SvgWriter::expand(const ArtShape& shape, ArtParams params, int depth) {
    return art::at(shape.origin, [&] {
        if (depth > art::kMaxNesting) fail("the shape contains itself");
        // The caller's w and h win; the shape's own size steps in for those not given.
        params.inherit({{"w", Value(shape.size.width).toString()}, {"h", Value(shape.size.height).toString()}});
        // Holds passed values and defaults alike, so that a default can refer to either. What was
        // passed takes precedence, since inherit does not overwrite.
        ArtParams known = params;
        known.inherit(shape.defaults);
        for (const auto& [name, value] : shape.defaults.entries()) {
            if (!params.has(name)) params.set(name, art::fillVariables(value, known));
        }
        const auto filled = [&](std::string_view text) {
            return art::fillHoles(text, [&](std::string_view hole) { return fill(hole, params); });
        };
        std::string result;
        std::string_view rest = shape.markup;
        // Cuts the markup at each <use ... /> and fills the text between. The element itself goes
        // on unfilled, since expandUse resolves its attributes.
        for (size_t start; (start = rest.find("<use ")) != rest.npos;) {
            const size_t end = rest.find("/>", start);
            if (end == rest.npos) fail("a <use> has no content");
            result += filled(rest.substr(0, start));
            result += expandUse(rest.substr(start, end + 2 - start), params, depth);
            rest.remove_prefix(end + 2);
        }
        return result + filled(rest);
    });
}

std::string SvgWriter::expandUse(std::string_view element, const ArtParams& outer, int depth) {
    pugi::xml_document document;
    document.load_buffer(element.data(), element.size());
    ArtParams params;
    for (const pugi::xml_attribute& attribute : document.first_child().attributes()) {
        // The inner shape gets these attributes as its parameters and nothing else from outside; a
        // value it needs must be passed on by name.
        params.set(attribute.name(), art::fillVariables(attribute.value(), outer));
    }
    const std::string reference = params.text("href", "#");
    // Lets a parameter that supplies the reference switch the part off.
    if (reference == "#none") return "";
    const ArtShape* shape = reference.starts_with('#') ? catalogue_.findShape(reference.substr(1)) : nullptr;
    if (!shape) fail("unknown shape \"%s\"", reference);
    std::string group = "<g";
    for (const char* name : {"transform", "opacity"}) {
        if (params.has(name)) group += fmt::format(" {}=\"{}\"", name, params.text(name));
    }
    // Going one deeper makes the limit in expand catch shapes that use each other in a circle.
    return group + ">" + expand(*shape, params, depth + 1) + "</g>";
}

std::string SvgWriter::fill(std::string_view hole, const ArtParams& params) {
    // Tried in this order: "a>b" runs from one colour to the other, "a:ball" shades one colour in
    // the named style, and the rest is a plain colour, a number or other text.
    if (const size_t arrow = hole.find('>'); arrow != hole.npos) {
        return gradient("", colorText(hole.substr(0, arrow), params), colorText(hole.substr(arrow + 1), params));
    }
    if (const size_t colon = hole.find(':'); colon != hole.npos) {
        const std::string color = colorText(hole.substr(0, colon), params);
        // No paint stays no paint; shading it would ask the catalogue for a colour that is none.
        return color == "none" ? color : gradient(hole.substr(colon + 1), color, color);
    }
    const std::string text = colorText(hole, params);
    if (text.starts_with("none")) return "none";
    if (const auto color = catalogue_.findColor(text)) {
        // The rasteriser reads no alpha in a plain colour, but does in a gradient's stops.
        return color->a == 255 ? hex(*color) : gradient("", text, text);
    }
    // A single word that begins with # or a lower-case letter can only be a misspelt colour here.
    // Numbers and path data starting with a capital pass through unchanged.
    const bool isWord = text.find(' ') == text.npos && (text.starts_with('#') || (!text.empty() && text[0] >= 'a'));
    if (isWord) fail("\"%s\" is not a colour", text);
    return text;
}

/// A parameter or a colour's name with its shading, or the result of a sum.
std::string SvgWriter::colorText(std::string_view term, const ArtParams& params) const {
    // Takes what stands before the first operator. "gold+20" stays as it is if gold is a colour
    // and no parameter has that name; "w-10" with w at 120 is worked out as 110.
    const std::string_view head = term.substr(0, term.find_first_of("+-*"));
    return !params.has(head) && catalogue_.findColor(head) ? std::string(term) : art::evaluate(term, params);
}

std::string SvgWriter::gradient(std::string_view styleName, const std::string& first, const std::string& second) {
    // Looking up inserts the entry at once, so size() already counts it: the first gradient is
    // paint1, and the id is still the same at the end. A filled entry means that the definition
    // has been written.
    std::string& paint = gradients_[fmt::format("{}:{}:{}", styleName, first, second)];
    if (!paint.empty()) return paint;
    const GradientStyle& style = gradientStyle(styleName);
    definitions_ += fmt::format("<{} id=\"paint{}\" {}>", style.element, gradients_.size(), style.geometry);
    for (const Stop& stop : style.stops) {
        // The first colour is used at 0% and the second at all later stops. For style "v" and
        // #c08040 the catalogue is asked for "#c08040+38", "#c08040" and "#c08040-22".
        const Color color = catalogue_.color((stop.percent == 0 ? first : second) + stop.shading);
        definitions_ += fmt::format(R"(<stop offset="{}%" stop-color="{}" stop-opacity="{:f}"/>)", stop.percent,
                                    hex(color), color.a / 255.0);
    }
    definitions_ += fmt::format("</{}>", style.element);
    return paint = fmt::format("url(#paint{})", gradients_.size());
}
