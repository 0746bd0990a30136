#pragma once

#include "engine/render/Image.h"

/// What recipes do to pixels. Lengths are in pixels.
namespace art {

enum class Blend { Over, Atop, Mask, Erase };

/// `top` at that share of its opacity, over `bottom`. Inline, since brushes call it for every pixel of every stroke.
inline Color over(Color bottom, Color top, float coverage = 1) {
    const float upper = top.a * coverage;
    if (upper <= 0) return bottom;
    if (upper >= 255) return top;
    const float alpha = upper + bottom.a * (1 - upper / 255);
    const float share = upper / alpha;
    return {uint8_t(bottom.r + (top.r - bottom.r) * share + 0.5f),
            uint8_t(bottom.g + (top.g - bottom.g) * share + 0.5f),
            uint8_t(bottom.b + (top.b - bottom.b) * share + 0.5f), uint8_t(alpha + 0.5f)};
}
/// `top` lies with its top-left corner at that column and row; what is outside it stays as it is.
void blend(Image& bottom, const Image& top, Blend mode = Blend::Over, int column = 0, int row = 0);
/// The source under a transform, on an empty image of that size.
Image transformed(const Image& source, const Affine& transform, int width, int height);

void multiply(Image& image, Color factor);
void desaturate(Image& image);
void blur(Image& image, double radius);
/// Mottles it like paper.
void addGrain(Image& image, double strength, double pixelsPerUnit);
/// Lights the upper left of the silhouette's rim and shades the lower right.
void bevel(Image& image, double radius);
void addOutline(Image& image, double width, Color color);
/// Puts the blurred silhouette behind it; a `gain` above 1 makes a glow of it.
void addShadow(Image& image, double radius, double drop, Color color, float gain = 1);

/// `std::floor` for what fits an int, which compiles to a few instructions where the library's is a call.
inline float floorOf(float x) {
    const float truncated = float(int(x));
    return truncated > x ? truncated - 1 : truncated;
}

/// Smooth noise from 0 to 1 whose coarsest features are about 32 apart, read between the points of a tiled sheet. A
/// brush that reads it at every pixel holds the sheet, so that the reading is inlined.
class Noise {
public:
    static constexpr int kSide = 256;

    /// The one sheet, made on first use: `kSide` rows of `kSide` values.
    static const float* sheet();

    static float at(const float* sheet, float x, float y) {
        constexpr int kMask = kSide - 1;
        const float left = floorOf(x), top = floorOf(y);
        const float u = x - left, v = y - top;
        const int x0 = int(left) & kMask, x1 = (x0 + 1) & kMask;
        const float* upper = sheet + (int(top) & kMask) * kSide;
        const float* lower = sheet + ((int(top) + 1) & kMask) * kSide;
        return (upper[x0] * (1 - u) + upper[x1] * u) * (1 - v) + (lower[x0] * (1 - u) + lower[x1] * u) * v;
    }
};

inline float noise(float x, float y) {
    return Noise::at(Noise::sheet(), x, y);
}

}  // namespace art
