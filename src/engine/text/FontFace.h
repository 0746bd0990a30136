#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"

struct FT_FaceRec_;

/// A character's measures in ems; `ink` counts from the pen on the baseline.
struct GlyphMetrics {
    unsigned index = 0;
    double advance = 0;
    Rect ink;
};

/// How one character is turned into pixels; all in pixels.
struct GlyphShape {
    double size = 0;
    bool bold = false;
    /// How far the shape is grown on every side, and over what distance its edge then fades.
    double grow = 0;
    double blur = 0;

    bool operator==(const GlyphShape&) const = default;
};

/// An outline font file. Its measures are unhinted, so they scale exactly and add up.
class FontFace {
public:
    /// Opened once for the life of the process; null when the file is no usable font.
    static const FontFace* open(const std::string& fullPath);
    explicit FontFace(FT_FaceRec_* face) : face_(face) {}
    FontFace(const FontFace&) = delete;

    const GlyphMetrics& metrics(char32_t character) const;
    /// The whole pixels that the shape covers, from the pen on the baseline, y up; empty for a blank.
    Rect pixelBox(char32_t character, const GlyphShape& shape) const;
    /// The coverage of each pixel of `pixelBox`, top row first.
    std::vector<uint8_t> coverage(char32_t character, const GlyphShape& shape) const;

private:
    FT_FaceRec_* face_;
    mutable std::unordered_map<char32_t, GlyphMetrics> metrics_;
};
