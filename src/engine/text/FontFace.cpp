/*
 * Loads scalable font files through FreeType and turns single characters into measures in ems,
 * pixel boxes and 8-bit coverage maps. Glyphs are loaded in font units, so `metrics` can be cached
 * once per character and scaled to any size. `coverage` takes the bitmap's size and origin from
 * `pixelBox`, fills the outline, merges a stroked band for growth, then blurs. A face has a single
 * glyph slot that the next load overwrites, so an outline must be used up before anything else is
 * loaded from that face.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <cmath>
#include <map>
#include <memory>

namespace {

// Bold is made by growing the outline: at size 100 the stroke's radius is 2.2 pixels.
constexpr double kBoldGrowthPerSize = 0.022;
constexpr char32_t kMissingCharacter = U'□';
constexpr FT_Int32 kUnscaled = FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP;

struct Library {
    Library() { FT_Init_FreeType(&handle); }
    // This also closes the faces opened from the library; `FontFace` itself never closes the one
    // it holds.
    ~Library() { FT_Done_FreeType(handle); }

    FT_Library handle = nullptr;
    // A path whose file could not be opened keeps a null entry and is tried again on the next
    // `open`.
    std::map<std::string, std::unique_ptr<FontFace>> faces;
};

Library& library() {
    static Library instance;
    return instance;
}

// FreeType's 26.6 fixed point: 1.5 pixels become 96.
FT_Pos toFixed6(double pixels) {
    return std::lround(pixels * 64);
}

double growthOf(const GlyphShape& shape) {
    return shape.grow + (shape.bold ? shape.size * kBoldGrowthPerSize : 0);
}

bool isInvisible(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

// The outline must already be in pixels, with the box's lower left corner at the origin. The
// positive pitch makes the first row the top one.
std::vector<uint8_t> fill(FT_Outline& outline, int width, int height) {
    std::vector<uint8_t> pixels(size_t(width) * height);
    FT_Bitmap bitmap{};
    bitmap.width = width;
    bitmap.rows = height;
    bitmap.pitch = width;
    bitmap.buffer = pixels.data();
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    FT_Outline_Get_Bitmap(library().handle, &outline, &bitmap);
    return pixels;
}

std::vector<uint8_t> stroke(FT_Outline& outline, double radius, int width, int height) {
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(library().handle, &stroker);
    FT_Stroker_Set(stroker, toFixed6(radius), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Stroker_ParseOutline(stroker, &outline, false);

    std::vector<uint8_t> pixels(size_t(width) * height);
    FT_UInt points = 0, contours = 0;
    FT_Outline band;
    if (!FT_Stroker_GetCounts(stroker, &points, &contours) &&
        !FT_Outline_New(library().handle, points, FT_Int(contours), &band)) {
        // The export appends after the points already counted, and a new outline counts as full,
        // so without this reset it would write past the end.
        band.n_points = band.n_contours = 0;
        FT_Stroker_Export(stroker, &band);
        pixels = fill(band, width, height);
        FT_Outline_Done(library().handle, &band);
    }
    FT_Stroker_Done(stroker);
    return pixels;
}

/// A box blur along `lines` runs of `length` pixels.
void blurRuns(std::vector<uint8_t>& pixels, int radius, int lines, int lineStep, int length, int step) {
    // `sums[i]` is the total of the first i pixels, taken before any is overwritten, so the run
    // can be blurred in place. Beyond the ends counts as blank, as the divisor stays whole. With
    // radius 1, the run 0 0 90 0 0 becomes 0 30 30 30 0.
    std::vector<int> sums(length + 1);
    for (int line = 0; line < lines; ++line) {
        uint8_t* run = pixels.data() + size_t(line) * lineStep;
        for (int i = 0; i < length; ++i) sums[i + 1] = sums[i] + run[i * step];
        for (int i = 0; i < length; ++i) {
            run[i * step] = (sums[std::min(length, i + radius + 1)] - sums[std::max(0, i - radius)]) / (2 * radius + 1);
        }
    }
}

// Each of the two passes spreads by this much, hence the doubled radius in `pixelBox`. A blur of 3
// gives 2 a pass, 4 in all.
int blurRadiusOf(const GlyphShape& shape) {
    return int(std::ceil(shape.blur / 2));
}

}  // namespace

const FontFace* FontFace::open(const std::string& fullPath) {
    std::unique_ptr<FontFace>& known = library().faces[fullPath];
    FT_Face face = nullptr;
    if (!known && !FT_New_Face(library().handle, fullPath.c_str(), 0, &face)) {
        // A face without scalable outlines or an em size is refused, since all measures are
        // divided by the em.
        if (FT_IS_SCALABLE(face) && face->units_per_EM > 0) {
            known = std::make_unique<FontFace>(face);
        } else {
            FT_Done_Face(face);
        }
    }
    return known.get();
}

const GlyphMetrics& FontFace::metrics(char32_t character) const {
    // The entry goes in before it is measured, so blanks and failed loads are remembered as zeros
    // too. References into the map survive later insertions.
    const auto [entry, isNew] = metrics_.try_emplace(character);
    GlyphMetrics& glyph = entry->second;
    // A tab is measured as a space but cached under its own key; replaced later, it would count as
    // invisible.
    if (character == '\t') character = ' ';
    if (!isNew || isInvisible(character)) return glyph;

    glyph.index = FT_Get_Char_Index(face_, character);
    if (glyph.index == 0) glyph.index = FT_Get_Char_Index(face_, kMissingCharacter);
    if (FT_Load_Glyph(face_, glyph.index, kUnscaled)) return glyph;
    const double em = face_->units_per_EM;
    FT_BBox box;
    FT_Outline_Get_CBox(&face_->glyph->outline, &box);
    glyph.advance = face_->glyph->metrics.horiAdvance / em;
    glyph.ink = {box.xMin / em, box.yMin / em, (box.xMax - box.xMin) / em, (box.yMax - box.yMin) / em};
    return glyph;
}

Rect FontFace::pixelBox(char32_t character, const GlyphShape& shape) const {
    const Rect& ink = metrics(character).ink;
    if (ink.isEmpty()) return {};
    // One clear pixel all round lets the edge fade when the picture is stretched.
    const double margin = growthOf(shape) + 2 * blurRadiusOf(shape) + 1;
    // Rounding outwards keeps whole pixels: ink from 0.1 to 0.6 em at size 20 with margin 1 gives
    // left 1, right 13 and width 12.
    const double left = std::floor(ink.x * shape.size - margin), bottom = std::floor(ink.y * shape.size - margin);
    return {left, bottom, std::ceil(ink.right() * shape.size + margin) - left,
            std::ceil(ink.top() * shape.size + margin) - bottom};
}

std::vector<uint8_t> FontFace::coverage(char32_t character, const GlyphShape& shape) const {
    const Rect box = pixelBox(character, shape);
    const int width = int(box.width), height = int(box.height);
    if (box.isEmpty() || FT_Load_Glyph(face_, metrics(character).index, kUnscaled)) {
        return std::vector<uint8_t>(size_t(width) * height);
    }

    FT_Outline& outline = face_->glyph->outline;
    // A 16.16 factor from font units to 1/64 pixels: size 32 with 1000 units per em gives 2.048,
    // stored as 134218.
    const FT_Fixed scale = std::lround(shape.size * 64 / face_->units_per_EM * 0x10000);
    const FT_Matrix toPixels{scale, 0, 0, scale};
    FT_Outline_Transform(&outline, &toPixels);
    FT_Outline_Translate(&outline, toFixed6(-box.x), toFixed6(-box.y));

    std::vector<uint8_t> pixels = fill(outline, width, height);
    if (const double growth = growthOf(shape); growth > 0) {
        // The band straddles the edge; half of a thin one is already covered by the body.
        const std::vector<uint8_t> band = stroke(outline, growth, width, height);
        for (size_t i = 0; i < pixels.size(); ++i) {
            // Outside the body the band counts in full: 0 and 200 give 200. Where both are partial
            // they add up: 200 and 100 give 250.
            pixels[i] = std::max<int>(band[i], std::min(255, pixels[i] + band[i] / 2));
        }
    }
    for (int pass = 0; shape.blur > 0 && pass < 2; ++pass) {
        // Rows first, then columns, for which neighbouring pixels lie `width` bytes apart.
        blurRuns(pixels, blurRadiusOf(shape), height, width, width, 1);
        blurRuns(pixels, blurRadiusOf(shape), width, 1, height, width);
    }
    return pixels;
}
