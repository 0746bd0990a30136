#include "engine/art/InkWash.h"

#include <gtest/gtest.h>

namespace {

Image washed(int height, const Rect& box) {
    Image image(120, height);
    InkWash wash(image, box, 1.3, 7);
    wash.paintRange({.crest = {63, 135, 144}, .foot = {207, 228, 214}, .peaks = 4, .valley = 0.4, .trees = 9});
    return image;
}

}  // namespace

// A column is painted several rows at a time. Where a picture ends on a row decides which rows go together, and must
// not change a pixel of those above it.
TEST(InkWash, ARangeCutShortKeepsEveryPixelAboveTheCut) {
    const Rect box{-10, 20, 140, 110};
    const Image whole = washed(130, box);
    const auto painted = std::ranges::count_if(whole.pixels, [](Color pixel) { return pixel.a != 0; });
    EXPECT_GT(painted, whole.width * 30);
    for (const int height : {127, 126, 125, 124, 97, 62}) {
        const Image cut = washed(height, box);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < whole.width; ++x) {
                const Color expected = whole.at(x, y), actual = cut.at(x, y);
                ASSERT_TRUE(expected.r == actual.r && expected.g == actual.g && expected.b == actual.b &&
                            expected.a == actual.a)
                    << "cut at " << height << ", pixel " << x << "," << y;
            }
        }
    }
}

// Painted backdrops are compared with earlier ones, picture by picture: the brush gives the same bytes as it always
// has.
TEST(InkWash, ARangeComesOutAsItAlwaysHas) {
    const Image image = washed(130, {-10, 20, 140, 110});
    uint64_t hash = 1469598103934665603u;
    for (const Color pixel : image.pixels) {
        for (const uint8_t byte : {pixel.r, pixel.g, pixel.b, pixel.a}) hash = (hash ^ byte) * 1099511628211u;
    }
    EXPECT_EQ(hash, 11657186447609020595u);
}
