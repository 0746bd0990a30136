/*
 * Paints mountain ranges and banks of mist into part of an image. A range is first planned in
 * full: peaks, lower shoulders and trees are drawn from the random source and put in order as
 * strokes. Bands of columns are then painted side by side, each from tables of mist and noise that
 * its strokes share, with later strokes covering earlier ones. Planning draws the random numbers
 * and painting draws none, so the picture does not depend on how the bands are shared out. Four
 * rows of a column are worked at once by vector versions of the one-pixel brushes.
 */
#include "engine/art/InkWash.h"

#include <cstring>

#include "engine/art/Brushwork.h"
#include "engine/core/Bands.h"

namespace {

constexpr Color kInk{18, 30, 44};
constexpr Color kSunlight{255, 250, 225};
constexpr int kFoldsPerPeak = 4;
/// Fewer columns than these are painted on one core, and a core paints this many at a time.
constexpr int kColumnsPerBand = 96;

// Eases from 0 to 1 with level ends, and holds whatever lies outside: 0.25 gives about 0.16.
float smooth(float value) {
    value = value < 0 ? 0 : value > 1 ? 1 : value;
    return value * value * (3 - 2 * value);
}

// A column is painted a few rows at a time. Each lane does what the one-pixel brushes do, in the same order and at the
// same precision, so that the pixels come out exactly as they would one by one.
constexpr int kLanes = 4;
using Floats = float __attribute__((ext_vector_type(kLanes)));
using Ints = int __attribute__((ext_vector_type(kLanes)));

/// A few pixels, a channel at a time: whole numbers from 0 to 255.
struct Colors {
    Floats r, g, b, a;
};

Colors colorsOf(Color color) {
    return {float(color.r), float(color.g), float(color.b), float(color.a)};
}

// Both choices are computed for every lane before one is taken, so either may hold useless values
// where the mask rejects it, but must not depend on being skipped.
Colors pick(Ints mask, const Colors& chosen, const Colors& other) {
    return {mask ? chosen.r : other.r, mask ? chosen.g : other.g, mask ? chosen.b : other.b, mask ? chosen.a : other.a};
}

/// As a byte takes it.
Floats byteOf(Floats value) {
    // Drops the fraction and keeps the low eight bits, like a cast to `uint8_t`; callers add 0.5
    // beforehand to round.
    return __builtin_convertvector(__builtin_convertvector(value, Ints) & 255, Floats);
}

Floats smooth(Floats value) {
    value = value < 0.f ? Floats(0.f) : value > 1.f ? Floats(1.f) : value;
    return value * value * (3.f - 2.f * value);
}

Floats clamp(Floats value, float least, float most) {
    return value < least ? Floats(least) : most < value ? Floats(most) : value;
}

/// `art::over` of each lane.
Colors over(const Colors& bottom, const Colors& top, Floats coverage) {
    const Floats upper = top.a * coverage;
    const Floats alpha = upper + bottom.a * (1.f - upper / 255.f);
    // A lane that nothing covers keeps its pixel, and divides by no nought to find so.
    const Floats share = upper / (alpha > 0.f ? alpha : Floats(1.f));
    const auto mixed = [&](Floats under, Floats above) { return byteOf(under + (above - under) * share + 0.5f); };
    const Colors blended{mixed(bottom.r, top.r), mixed(bottom.g, top.g), mixed(bottom.b, top.b), byteOf(alpha + 0.5f)};
    // The same early ways out as the one-pixel brush, as choices: nothing on top keeps the bottom,
    // and full cover takes the top unmixed.
    return pick(upper <= 0.f, bottom, pick(upper >= 255.f, top, blended));
}

/// `art::Noise::at` of each lane.
Floats noiseAt(const float* sheet, Floats x, Floats y) {
    constexpr int kSide = art::Noise::kSide, kMask = kSide - 1;
    const auto floorOf = [](Floats value) {
        const Floats truncated = __builtin_convertvector(__builtin_convertvector(value, Ints), Floats);
        return truncated > value ? truncated - 1.f : truncated;
    };
    const Floats left = floorOf(x), top = floorOf(y);
    const Floats u = x - left, v = y - top;
    const Ints x0 = __builtin_convertvector(left, Ints) & kMask, x1 = (x0 + 1) & kMask;
    const Ints row = __builtin_convertvector(top, Ints);
    const Ints upper = (row & kMask) * kSide, lower = ((row + 1) & kMask) * kSide;
    Floats upperLeft, upperRight, lowerLeft, lowerRight;
    // Each lane may read a different part of the sheet, so the entries are fetched one by one;
    // only the arithmetic around them is shared.
    for (int lane = 0; lane < kLanes; ++lane) {
        upperLeft[lane] = sheet[upper[lane] + x0[lane]];
        upperRight[lane] = sheet[upper[lane] + x1[lane]];
        lowerLeft[lane] = sheet[lower[lane] + x0[lane]];
        lowerRight[lane] = sheet[lower[lane] + x1[lane]];
    }
    return (upperLeft * (1.f - u) + upperRight * u) * (1.f - v) + (lowerLeft * (1.f - u) + lowerRight * u) * v;
}

// Copies bytes, so `values` need not be aligned, but `kLanes` floats must be readable there.
Floats lanesFrom(const float* values) {
    Floats lanes;
    std::memcpy(&lanes, values, sizeof lanes);
    return lanes;
}

}  // namespace

// The image is held by reference and must outlive the brush. The random source runs on from call
// to call, so the order of ranges and mists is part of the picture.
InkWash::InkWash(Image& image, Rect box, double pixelsPerUnit, uint64_t seed)
    : image_(image), box_(box), unit_(float(pixelsPerUnit)), random_(seed) {}

void InkWash::paintRange(const Range& range) {
    std::vector<Peak> peaks;
    for (int index = 0; index < range.peaks; ++index) {
        // Each peak keeps to its own slot: the middle one of five lands between 0.43 and 0.57 of
        // the width. A single peak stands in the centre.
        const double place = range.peaks == 1 ? 0.5 : (index + random_.real(0.15, 0.85)) / range.peaks;
        // The sine is 1 at the middle and 0 at the ends, so a valley of 0.5 halves a peak in the
        // centre and hardly touches the outermost ones.
        const double sunk = 1 - range.valley * std::pow(std::sin(place * M_PI), 2);
        const double height = box_.height * sunk * (range.peaks == 1 ? 0.92 : random_.real(0.6, 0.95));
        peaks.push_back({float(box_.x + box_.width * place), float(height),
                         float(height * range.spread * random_.real(0.85, 1.15)), float(random_.real(0, 256)), 0});
    }
    // The tallest are painted first and lie behind; the lower ones cover their feet.
    std::ranges::sort(peaks, std::greater(), &Peak::height);
    std::vector<Stroke> strokes;
    for (const Peak& peak : peaks) {
        strokes.push_back({peak, planGrove(peak, range)});
        // Lower shoulders, to one side and the other, give the mountain its folds.
        double side = random_.chance(0.5) ? 1 : -1;
        for (int fold = 1; fold <= kFoldsPerPeak; ++fold, side = -side) {
            // Shares fall from about 0.81 of the peak's height for the first fold to 0.42 for the
            // fourth, while the tone rises from 0.07 to 0.28 and draws the lower folds towards the
            // foot's colour.
            const double share = 0.94 - 0.13 * fold + random_.real(-0.04, 0.04);
            const Peak shoulder{float(peak.x + side * peak.halfWidth * random_.real(0.22, 0.42 + 0.06 * fold)),
                                float(peak.height * share), float(peak.halfWidth * random_.real(0.55, 0.8)),
                                float(random_.real(0, 256)), fold * 0.07f};
            // Shoulders stay right behind their own peak in the list and are not sorted among the
            // others, so they cover that peak and are covered by the next lower one.
            strokes.push_back({shoulder, planGrove(shoulder, range)});
        }
    }
    // Every pixel sees the strokes in the same order in whichever band it lies. A core's band is painted a few columns
    // at a time, so that what all the strokes read and paint of them stays in the core's own cache.
    workInBands(image_.width, kColumnsPerBand, [&](int first, int end) {
        for (int from = first; from < end; from += kColumnsPerBand) {
            paintBand(strokes, range, from, std::min(end, from + kColumnsPerBand));
        }
    });
}

void InkWash::paintBand(const std::vector<Stroke>& strokes, const Range& range, int first, int end) {
    const Band band = planBand(strokes, range, first, end);
    for (size_t index = 0; index < strokes.size(); ++index) {
        for (int column = first; column < end; ++column) {
            const Reach& reach = band.reaches[index][size_t(column - first)];
            if (reach.first < band.bottom) paintColumn(column, strokes[index].peak, range, reach, band);
        }
        // Trees follow their own mountain at once, so that they stand on its crest and the strokes
        // to come can still hide them.
        paintTrees(strokes[index], range, first, end);
    }
}

InkWash::Band InkWash::planBand(const std::vector<Stroke>& strokes, const Range& range, int first, int end) const {
    // Rows count downwards, so `box_.top()`, the far end of the box, is the foot of the range.
    const int bottom = std::min(image_.height, int(box_.top()));
    Band band{.first = first, .top = bottom, .bottom = bottom};
    const size_t columns = size_t(end - first);
    std::vector<int> columnTops(columns, bottom);
    for (const Stroke& stroke : strokes) {
        std::vector<Reach>& reaches = band.reaches.emplace_back(columns, Reach{.first = bottom});
        const Peak& peak = stroke.peak;
        // The unwarped profile sinks below the foot at about 1.05 half widths; the rest of the
        // 1.25 leaves room for the warp and the crags.
        const int last = std::min(end - 1, int(peak.x + peak.halfWidth * 1.25f));
        for (int column = std::max(first, int(peak.x - peak.halfWidth * 1.25f)); column <= last; ++column) {
            Reach& reach = reaches[size_t(column - first)];
            const float x = float(column);
            reach.crest = crestAt(peak, x);
            // The length of the crest's edge over one column. Dividing a vertical distance by it
            // gives roughly the distance from the slope, so steep flanks get as soft an edge as
            // flat ones: 1 on level ground, about 3.2 where the crest drops 3 rows a column.
            reach.slant = std::hypot(1.f, crestAt(peak, x + 0.5f) - crestAt(peak, x - 0.5f));
            // One slant above the crest is early enough, as coverage begins only half a slant
            // above it. A crest below the foot yields `bottom`, which marks the column as missed.
            reach.first = std::min(bottom, std::max(0, int(reach.crest - reach.slant)));
            columnTops[size_t(column - first)] = std::min(columnTops[size_t(column - first)], reach.first);
        }
    }
    band.top = std::ranges::min(columnTops);
    const size_t rows = size_t(bottom - band.top);
    // The last lanes of a column may read past its foot.
    band.clearness.resize(columns * rows + kLanes);
    // The mist by rows: how far each lies above the foot, and where it lies on the noise.
    std::vector<float> heights, downs;
    for (int row = band.top; row < bottom; ++row) {
        heights.push_back(heightInMist(float(row), range));
        downs.push_back(float(row) / unit_ * 0.55f);
    }
    const float* noise = art::Noise::sheet();
    for (size_t column = 0; column < columns; ++column) {
        float* clear = band.clearness.data() + column * rows;
        const float across = float(first + int(column)) / unit_ * 0.16f;
        // Rows above the column's highest stroke stay 0, and no stroke reads them.
        for (size_t down = size_t(columnTops[column] - band.top); down < rows; ++down) {
            // The factor on the height is at least 0.4, and 2.5 * 0.4 is already 1, so the
            // shortcut only saves the reading of noise. The formula must match `clearness`, which
            // places the trees in the same mist.
            clear[down] = heights[down] > 2.5f
                              ? 1
                              : smooth(heights[down] * (0.4f + 1.2f * art::Noise::at(noise, across, downs[down])));
        }
    }
    // Goes on `kLanes` rows past the foot for the same reason as the clearness.
    for (int row = band.top; row < bottom + kLanes; ++row) {
        band.gullies.push_back(float(row) / unit_ * 0.3f);
        band.blots.push_back(float(row) / unit_ * 1.3f);
    }
    return band;
}

float InkWash::crestAt(const Peak& peak, float x) const {
    const float along = (x - peak.x) / peak.halfWidth;
    // Shifts the place by up to 0.17 of a half width either way, so the flanks wander; `grain`
    // gives each peak a part of the noise to itself.
    const float warped = along + (art::noise(along * 34 + peak.grain, peak.grain) - 0.5f) * 0.34f;
    // A pointed bell: 1 at the summit, about 0.31 at half the half width and 0.01 at the whole of
    // it.
    const float profile = 1.14f / (1 + 6.5f * std::pow(std::abs(warped), 2.1f)) - 0.14f;
    const float crags = (art::noise(along * 70 + peak.grain, peak.grain * 3) - 0.5f) * peak.height * 0.17f;
    return float(box_.top()) - peak.height * profile + crags;
}

float InkWash::heightInMist(float y, const Range& range) const {
    // In a box 400 high with a fade of 0.45 the mist takes 180 rows, and a row 90 above the foot
    // gives 0.5. The least fade of 0.001 keeps a fade of 0 from dividing by nought.
    return float((box_.top() - y) / (box_.height * std::max(range.fade, 0.001)));
}

float InkWash::clearness(float x, float y, const Range& range) const {
    const float above = heightInMist(y, range);
    if (above > 2.5f) return 1;
    return smooth(above * (0.4f + 1.2f * art::noise(x / unit_ * 0.16f, y / unit_ * 0.55f)));
}

void InkWash::paintColumn(int column, const Peak& stroked, const Range& range, const Reach& reach, const Band& band) {
    // Copies of all that the loop reads, since a store of a pixel's bytes could, to the compiler, change any of it.
    const Peak peak = stroked;
    const Colors crestColor = colorsOf(range.crest), footColor = colorsOf(range.foot);
    const Colors ink = colorsOf(kInk), sunlight = colorsOf(kSunlight);
    const float unit = unit_;
    const int width = image_.width;
    const float* noise = art::Noise::sheet();
    const size_t rows = size_t(band.bottom - band.top);
    const float* clearness = band.clearness.data() + size_t(column - band.first) * rows;
    const float* gullies = band.gullies.data();
    const float* blots = band.blots.data();
    Color* pixels = image_.pixels.data() + column;
    const float x = float(column);
    const float crest = reach.crest;
    const float slant = reach.slant;
    const float summit = float(box_.top()) - peak.height;
    const float along = (x - peak.x) / peak.halfWidth;
    const float blotAcross = x / unit * 1.9f + peak.grain;
    for (int row = reach.first, end = band.bottom; row < end; row += kLanes) {
        const int count = std::min(kLanes, end - row);
        const size_t down = size_t(row - band.top);
        static_assert(kLanes == 4);
        const Floats y = __builtin_convertvector(row + Ints{0, 1, 2, 3}, Floats);
        // Negative above the crest and positive below it, in about pixels from the edge.
        const Floats inside = (y - crest) / slant;
        const Floats fall = (y - summit) / peak.height;
        // Crags can rise above the summit's row, where the fall is negative; holding it at 0 keeps
        // the divisor of the strokes at 0.3 or more.
        const Floats descent = 0.f < fall ? fall : Floats(0.f);
        // The strokes fan out from the summit, as gullies do.
        const Floats stroke =
            noiseAt(noise, along / (0.3f + descent) * 75.f + peak.grain, lanesFrom(gullies + down)) - 0.5f;
        const Floats blot = noiseAt(noise, blotAcross, lanesFrom(blots + down)) - 0.5f;
        // How far the colour has gone from crest to foot: it grows with the descent, and the two
        // noises break it up.
        const Floats wash =
            smooth(peak.tone + descent * 0.75f + (y - crest) / unit * 0.0009f + stroke * 0.5f + blot * 0.4f);
        Colors color = over(crestColor, footColor, wash);
        // Left of the summit this is mostly negative and takes sunlight, right of it positive and
        // takes ink. Both fade as the wash nears the foot.
        const Floats side = clamp(along * 2.2f + stroke * 6.f + blot * 2.f, -1.f, 1.f) * (1.f - wash);
        color = pick(side > 0.f, over(color, ink, side * 0.17f), over(color, sunlight, -side * 0.14f));
        // A line of ink that is darkest at the crest. Its width follows the stroke, from about 6
        // units down to nothing; the upper limit of 1.5 leaves out lanes where that width is so
        // near nought, or below it, that the quotient runs away.
        const Floats contour = 1.f - inside / (unit * (2.6f + stroke * 7.f));
        color = pick((contour > 0.f) & (contour <= 1.5f), over(color, ink, contour * 0.4f * (1.f - wash)), color);

        // The last group may have fewer than four rows. Its spare lanes hold zeros here, are
        // computed like the others, and are not written back.
        Colors under{};
        for (int lane = 0; lane < count; ++lane) {
            const Color& pixel = pixels[size_t(row + lane) * size_t(width)];
            under.r[lane] = pixel.r, under.g[lane] = pixel.g, under.b[lane] = pixel.b, under.a[lane] = pixel.a;
        }
        // Half covered on the crest itself and full half a slant below, then thinned by the mist.
        const Colors painted = over(under, color, clamp(inside + 0.5f, 0.f, 1.f) * lanesFrom(clearness + down));
        const Ints r = __builtin_convertvector(painted.r, Ints), g = __builtin_convertvector(painted.g, Ints),
                   b = __builtin_convertvector(painted.b, Ints), a = __builtin_convertvector(painted.a, Ints);
        for (int lane = 0; lane < count; ++lane) {
            pixels[size_t(row + lane) * size_t(width)] =
                Color{uint8_t(r[lane]), uint8_t(g[lane]), uint8_t(b[lane]), uint8_t(a[lane])};
        }
    }
}

std::vector<InkWash::Tree> InkWash::planGrove(const Peak& peak, const Range& range) {
    std::vector<Tree> trees;
    // Returns before drawing a number, so turning trees on also changes the shoulders planned
    // afterwards.
    if (range.trees <= 0) return trees;
    // The trees of one peak share a centre near the summit and stray from it by at most 0.13 of a
    // half width, so they stand as a clump.
    const float grove = float(random_.real(-0.15, 0.15));
    for (int64_t left = random_.between(2, 7); left > 0; --left) {
        const float x = peak.x + peak.halfWidth * (grove + float(random_.real(-0.13, 0.13)));
        trees.push_back({x, float(range.trees * random_.real(0.55, 1.1)) * unit_});
    }
    return trees;
}

void InkWash::paintTrees(const Stroke& stroke, const Range& range, int first, int end) {
    const Color color = art::over(range.crest, kInk, 0.45f);
    for (const auto& [x, height] : stroke.trees) {
        // A quarter of the tree's height reaches below the crest, so its foot does not float over
        // a slope.
        const float top = crestAt(stroke.peak, x) - height * 0.75f;
        // Taken once at the tip and used for the whole tree. It is worked out directly, since a
        // tip may lie above the rows that the band's table covers.
        const float strength = 0.85f * clearness(x, top, range);
        for (int row = std::max(0, int(top) + 1); row < std::min(image_.height, int(top + height)); ++row) {
            const float down = (row - top) / height;
            // The remainder starts afresh four times from tip to foot and makes tiers of branches.
            // In a tree 40 high the reach grows to nearly 6.9 just above the middle and falls back
            // to 3.3 there.
            const float reach = height * 0.3f * down * (0.55f + 0.6f * std::fmod(down * 4, 1.f));
            // Clipped to the band, while the shape depends only on the tree itself, so a tree
            // across two bands is painted half by each and joins without a seam.
            const int last = std::min(end, int(x + reach + 2));
            for (int column = std::max(first, int(x - reach)); column < last; ++column) {
                const float coverage = std::clamp(reach + 0.6f - std::abs(column - x), 0.f, 1.f);
                image_.at(column, row) = art::over(image_.at(column, row), color, coverage * strength);
            }
        }
    }
}

void InkWash::paintMist(Color color) {
    const Rect area = box_.intersection({0, 0, double(image_.width), double(image_.height)});
    // Drawn anew at each call, so that two banks in the same box do not lie on the same noise.
    const float shift = float(random_.real(0, 256));
    // How each column thins towards the ends of the bank, and where it lies on the noise: the same on every row.
    std::vector<float> ends, across;
    for (int column = int(area.x); column < int(area.right()); ++column) {
        // Full from a quarter of the width inwards, and nothing at either end.
        ends.push_back(smooth(float(std::min(column - box_.x, box_.right() - column) / box_.width * 4)));
        across.push_back(column / unit_ * 0.17f + shift);
    }
    const float* noise = art::Noise::sheet();
    for (int row = int(area.y); row < int(area.top()); ++row) {
        // Full on the middle row of the box and nothing at its upper and lower edge.
        const float band = smooth(float(1 - std::abs(2 * (row - box_.y) / box_.height - 1)));
        const float down = row / unit_ * 0.8f + shift;
        Color* pixel = &image_.at(int(area.x), row);
        for (size_t column = 0; column < ends.size(); ++column, ++pixel) {
            // Where the noise is below about 0.1 the bank has gaps, and from about 0.52 on it is
            // solid in the middle; the ends and edges thin it further before the easing.
            const float density = art::Noise::at(noise, across[column], down);
            *pixel = art::over(*pixel, color, smooth(band * ends[column] * (density * 2.4f - 0.25f)));
        }
    }
}
