/*
 * Works on images pixel by pixel: it lays one over another, redraws one under a transform, and
 * changes colours, softness, rims and shadows in place. Effects that follow the silhouette copy
 * the alpha channel into a float plane, blur or widen it there, and then shade the image by it or
 * paint it behind. Colours that are averaged are weighted by alpha. A tiled noise sheet, made once
 * and only read afterwards, serves the grain here and the brushes that hold its pointer.
 */
#include "engine/art/Brushwork.h"

#include "engine/core/Random.h"

namespace art {
namespace {

/// One channel of an image, from 0 to 1.
struct Plane {
    int width;
    int height;
    std::vector<float> values = std::vector<float>(size_t(width) * height);

    // Beyond the edge the plane counts as nought, so blurs and rim tests need no bounds checks of
    // their own, and a silhouette that touches the image's border still ends there.
    float at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : values[size_t(y) * width + x];
    }
};

// Rounds to the nearest and holds the ends, since converting a float too large for a byte is
// undefined: 127.5 gives 128, -3 gives 0 and 300 gives 255.
uint8_t toByte(float value) {
    return uint8_t(value <= 0 ? 0 : value >= 255 ? 255 : value + 0.5f);
}

Plane alphaOf(const Image& image) {
    Plane plane{image.width, image.height};
    for (size_t i = 0; i < plane.values.size(); ++i) plane.values[i] = image.pixels[i].a / 255.f;
    return plane;
}

/// A running mean along the rows, with a fractional reach; the result is transposed, so two calls cover both axes.
Plane meanAcross(const Plane& source, double reach) {
    Plane result{source.height, source.width};
    const int whole = int(reach);
    // The window is the pixel itself, `whole` pixels to either side, and one more at each end that
    // counts by `rim`. A reach of 1.5 takes three pixels in full and two by half, which weigh 4
    // together, hence a share of 1/4.
    const float rim = float(reach - whole);
    const float share = float(1 / (2 * reach + 1));
    for (int y = 0; y < source.height; ++y) {
        float sum = 0;
        // Holds columns 0 to `whole` - 1 beforehand; the loop below adds the one at `x + whole` as
        // it enters.
        for (int x = 0; x < whole; ++x) sum += source.at(x, y);
        for (int x = 0; x < source.width; ++x) {
            // This pixel has just left the full part of the window and become its left rim, so it
            // is taken out of the sum and comes back weighted.
            const float leaving = source.at(x - whole - 1, y);
            sum += source.at(x + whole, y) - leaving;
            result.values[size_t(x) * source.height + y] =
                (sum + rim * (leaving + source.at(x + whole + 1, y))) * share;
        }
    }
    return result;
}

// Each pass turns the plane on its side, so the number of passes must stay even for the result to
// lie as the source did. Four passes run twice along each axis, which softens the hard edges of a
// single mean. A radius of 0 or less gives a reach of 0 and leaves the values alone.
Plane blurred(Plane plane, double radius) {
    for (int pass = 0; pass < 4; ++pass) plane = meanAcross(plane, std::max(0.0, radius / 2));
    return plane;
}

// The image goes over the colour, so opaque pixels stay and the colour shows only where the image
// is clear or partly so. A positive `drop` moves the coverage down by whole rows. The gain comes
// before the limit of 1: at a gain of 4, a coverage of 0.25 is already full.
void paintBehind(Image& image, const Plane& coverage, int drop, Color color, float gain) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t alpha = toByte(std::min(1.f, coverage.at(x, y - drop) * gain) * color.a);
            if (alpha > 0) image.at(x, y) = over(color.withAlpha(alpha), image.at(x, y));
        }
    }
}

// Whole coordinates are the centres of pixels here, and up to four neighbours are mixed by their
// nearness.
Color sample(const Image& image, double x, double y) {
    const int left = int(std::floor(x));
    const int top = int(std::floor(y));
    float r = 0, g = 0, b = 0, a = 0;
    for (int row = std::max(top, 0); row <= std::min(top + 1, image.height - 1); ++row) {
        for (int column = std::max(left, 0); column <= std::min(left + 1, image.width - 1); ++column) {
            const Color pixel = image.at(column, row);
            // Alpha is part of the weight, so clear pixels lend no colour. Neighbours outside the
            // image are left out without making up for them, which fades the border: half a pixel
            // outside an opaque edge the alpha is 127.5, stored as 128, in the edge's full colour.
            const float weight = float((1 - std::abs(x - column)) * (1 - std::abs(y - row))) * pixel.a;
            r += pixel.r * weight;
            g += pixel.g * weight;
            b += pixel.b * weight;
            a += weight;
        }
    }
    return a <= 0 ? Color{0, 0, 0, 0} : Color{toByte(r / a), toByte(g / a), toByte(b / a), toByte(a)};
}

constexpr int kNoiseSide = Noise::kSide;

/// A coarse grid, read between its points with eased steps.
float eased(const std::vector<float>& grid, int side, float x, float y) {
    const float left = floorOf(x), top = floorOf(y);
    float u = x - left, v = y - top;
    u *= u * (3 - 2 * u);
    v *= v * (3 - 2 * v);
    // Wrapping by a mask asks for a side that is a power of two. On a side of 8, column 8 reads
    // column 0, and -1 reads 7.
    const int mask = side - 1;
    const int x0 = int(left) & mask, x1 = (x0 + 1) & mask;
    const float* upper = grid.data() + (int(top) & mask) * side;
    const float* lower = grid.data() + ((int(top) + 1) & mask) * side;
    return (upper[x0] * (1 - u) + upper[x1] * u) * (1 - v) + (lower[x0] * (1 - u) + lower[x1] * u) * v;
}

std::vector<float> makeNoise() {
    std::vector<float> sheet(kNoiseSide * kNoiseSide);
    // The seed is fixed, so the sheet does not depend on the seeds that callers paint with.
    Random random(7);
    float weight = 0.5f;
    // Five grids, from 8 to 128 points a side, each weighing 0.52 of the coarser one before it.
    // The weights add up to about 1.002, so the sum stays close to the range of the grids' own
    // values.
    for (int side = 8; side <= 128; side *= 2, weight *= 0.52f) {
        std::vector<float> grid(size_t(side) * side);
        for (float& value : grid) value = float(random.real());
        // The first step is 8/256, or one grid point in 32 entries. The sheet spans each grid
        // exactly once, so its opposite edges join when it is tiled.
        const float step = float(side) / kNoiseSide;
        for (int i = 0; i < kNoiseSide * kNoiseSide; ++i) {
            sheet[i] += weight * eased(grid, side, i % kNoiseSide * step, i / kNoiseSide * step);
        }
    }
    return sheet;
}

}  // namespace

// The static is made once even when several threads arrive together, and the vector is never
// resized, so the pointer stays good for as long as statics live.
const float* Noise::sheet() {
    static const std::vector<float> made = makeNoise();
    return made.data();
}

namespace {

/// `blend` in one mode, so that the mode is chosen once for all pixels.
template <Blend mode>
void blendRows(Image& bottom, const Image& top, int column, int row) {
    // Clips to both images: a `column` of -3 starts at the top image's column 3.
    const int first = std::max(0, -column), last = std::min(top.width, bottom.width - column);
    // The test of `first < last` belongs in the loop's condition, so that a layer wholly to one
    // side never asks for a pixel outside the row.
    for (int y = std::max(0, -row); first < last && y < std::min(top.height, bottom.height - row); ++y) {
        const Color* upper = top.pixels.data() + size_t(y) * top.width;
        Color* lower = &bottom.at(column + first, row + y);
        for (int x = first; x < last; ++x, ++lower) {
            const Color paint = upper[x];
            if constexpr (mode == Blend::Over) {
                if (paint.a == 255 || (paint.a != 0 && lower->a == 0)) {
                    *lower = paint;
                } else if (paint.a != 0) {
                    *lower = over(*lower, paint);
                }
            } else if constexpr (mode == Blend::Atop) {
                // Mixes as if the ground were opaque and then gives it back its alpha, so paint
                // never widens the silhouette.
                if (paint.a != 0) *lower = over(lower->withAlpha(255), paint).withAlpha(lower->a);
            } else if constexpr (mode == Blend::Mask) {
                // Alphas multiply and round down: 200 under a mask of 128 leaves 100.
                lower->a = uint8_t(lower->a * paint.a / 255);
            } else {
                if (paint.a != 0) lower->a = uint8_t(lower->a * (255 - paint.a) / 255);
            }
        }
    }
}

}  // namespace

// A new mode needs a case here and a branch in `blendRows`, whose last `else` erases for whatever
// is not named before it.
void blend(Image& bottom, const Image& top, Blend mode, int column, int row) {
    switch (mode) {
        case Blend::Over: return blendRows<Blend::Over>(bottom, top, column, row);
        case Blend::Atop: return blendRows<Blend::Atop>(bottom, top, column, row);
        case Blend::Mask: return blendRows<Blend::Mask>(bottom, top, column, row);
        case Blend::Erase: return blendRows<Blend::Erase>(bottom, top, column, row);
    }
}

// Walks the result and looks up where each pixel comes from, so enlarging leaves no holes.
Image transformed(const Image& source, const Affine& transform, int width, int height) {
    Image result(width, height);
    const Affine back = transform.inverted();
    // The margin of one pixel round the source keeps the faded border that `sample` yields just
    // outside it.
    const Rect area = transform.bounds({-1, -1, source.width + 2.0, source.height + 2.0})
                          .intersection({0, 0, double(width), double(height)});
    for (int y = int(area.y); y < int(area.top()); ++y) {
        for (int x = int(area.x); x < int(area.right()); ++x) {
            // Centres lie at halves in the transform's space but at whole numbers in `sample`;
            // without the two shifts even an unchanged image would be smeared.
            const Vec2 from = back.apply({x + 0.5, y + 0.5});
            result.at(x, y) = sample(source, from.x - 0.5, from.y - 0.5);
        }
    }
    return result;
}

void multiply(Image& image, Color factor) {
    for (Color& pixel : image.pixels) pixel = pixel * factor;
}

void desaturate(Image& image) {
    for (Color& pixel : image.pixels)
        pixel.r = pixel.g = pixel.b = toByte(0.3f * pixel.r + 0.59f * pixel.g + 0.11f * pixel.b);
}

// Colours are blurred multiplied by alpha and divided by the blurred alpha afterwards, so the
// hidden colour of clear pixels does not bleed into the rim.
void blur(Image& image, double radius) {
    const Plane sharp = alphaOf(image);
    const Plane alpha = blurred(sharp, radius);
    for (uint8_t Color::*channel : {&Color::r, &Color::g, &Color::b}) {
        Plane plane = sharp;
        for (size_t i = 0; i < plane.values.size(); ++i) plane.values[i] *= image.pixels[i].*channel;
        plane = blurred(std::move(plane), radius);
        for (size_t i = 0; i < plane.values.size(); ++i) {
            // The floor under the divisor keeps empty areas from dividing by nought.
            image.pixels[i].*channel = toByte(plane.values[i] / std::max(alpha.values[i], 1e-4f));
        }
    }
    for (size_t i = 0; i < alpha.values.size(); ++i) image.pixels[i].a = toByte(alpha.values[i] * 255);
}

void addGrain(Image& image, double strength, double pixelsPerUnit) {
    // Pixels are turned into units first, so the grain keeps its size in the picture at whatever
    // resolution it is painted.
    const float step = float(1 / pixelsPerUnit);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Color& pixel = image.at(x, y);
            if (pixel.a == 0) continue;
            // A coarse and a fine reading, each about 0 to 1, make a mottle of about -1 to 1; a
            // strength of 0.1 thus changes the brightness by a tenth at most, or nearly so.
            const float mottle =
                noise(x * step * 0.37f, y * step * 0.37f) + noise(x * step * 7.3f, y * step * 9.1f) - 1;
            const float factor = 1 + mottle * float(strength);
            pixel = {toByte(pixel.r * factor), toByte(pixel.g * factor), toByte(pixel.b * factor), pixel.a};
        }
    }
}

void bevel(Image& image, double radius) {
    const Plane relief = blurred(alphaOf(image), radius);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Color& pixel = image.at(x, y);
            if (pixel.a == 0) continue;
            // Positive where the silhouette grows denser to the right and downwards, which is its
            // upper left rim. The vertical difference counts twice as much as the horizontal one.
            const float slope =
                0.5f * (relief.at(x + 1, y) - relief.at(x - 1, y)) + relief.at(x, y + 1) - relief.at(x, y - 1);
            // A wider blur has gentler slopes, and the factor `radius` makes up for it. At a
            // radius of 4, a slope of 0.25 gives 0.2 of light, and -0.25 gives 0.15 of shade.
            const float light = std::clamp(slope * float(radius) * 0.2f, -0.5f, 0.5f);
            const Color tone = light > 0 ? Color{255, 252, 235} : Color{70, 24, 36};
            pixel = over(pixel.withAlpha(255), tone, light > 0 ? light : -0.75f * light).withAlpha(pixel.a);
        }
    }
}

void addOutline(Image& image, double width, Color color) {
    const Plane alpha = alphaOf(image);
    Plane grown{image.width, image.height};
    const int reach = int(std::ceil(width));
    const auto spread = [&](int x, int y) {
        for (int row = std::max(0, y - reach); row <= std::min(image.height - 1, y + reach); ++row) {
            for (int column = std::max(0, x - reach); column <= std::min(image.width - 1, x + reach); ++column) {
                const float distance = std::sqrt(float((column - x) * (column - x) + (row - y) * (row - y)));
                float& value = grown.values[size_t(row) * image.width + column];
                // Falls from full to nothing over the last pixel. At a width of 2, an opaque pixel
                // gives 1 two columns away, and about 0.76 two columns and one row away.
                value = std::max(value, float(width) + alpha.at(x, y) - distance);
            }
        }
    };
    // Faint pixels are haloes and get no outline; of the solid ones only those on the rim can widen the silhouette.
    constexpr float kSolid = 0.4f;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (alpha.at(x, y) < kSolid) continue;
            grown.values[size_t(y) * image.width + x] = 1;
            if (std::min({alpha.at(x - 1, y), alpha.at(x + 1, y), alpha.at(x, y - 1), alpha.at(x, y + 1)}) < kSolid)
                spread(x, y);
        }
    }
    // Painted only after the whole plane has grown, and within the image's own size, so an outline
    // needs a clear margin to show in.
    paintBehind(image, grown, 0, color, 1);
}

void addShadow(Image& image, double radius, double drop, Color color, float gain) {
    paintBehind(image, blurred(alphaOf(image), radius), int(std::lround(drop)), color, gain);
}

}  // namespace art
