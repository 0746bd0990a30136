#include "ui/common/CoverFade.h"

#include <gtest/gtest.h>

#include <random>

namespace {

/// What every box of the cover says, one by one: the banded test must agree with it for any box.
bool coveredByAny(const std::vector<Rect>& cover, const Rect& box) {
    for (const Rect& part : cover) {
        const Rect shared = box.intersection(part);
        if (shared.width > CoverFade::kSliver && shared.height > CoverFade::kSliver) return true;
    }
    return false;
}

TEST(CoverFade, ABoxIsCoveredByThePartsItOverlapsInEveryRowOfTheScreen) {
    CoverFade fade;
    // A top bar, a tall side panel that crosses many rows, a small button far down, and a box below the screen.
    fade.cover() = {{0, 1040, 640, 96}, {0, 300, 120, 600}, {500, 120, 60, 60}, {200, -80, 100, 40}};
    fade.startPass(0);
    const struct {
        Rect box;
        bool covered;
    } cases[] = {
        {{300, 1050, 40, 20}, true},    // under the top bar
        {{300, 1034, 40, 8}, false},    // reaching under it by a sliver only
        {{100, 880, 40, 40}, true},     // under the side panel's top, hundreds of units above its bottom row
        {{100, 310, 40, 40}, true},     // under its bottom
        {{130, 310, 40, 40}, false},    // beside it
        {{510, 130, 20, 20}, true},     // under the button
        {{400, 130, 600, 20}, true},    // wider than the screen, across the button
        {{250, -60, 20, 10}, true},     // below the screen, under what lies there
        {{250, -300, 20, 10}, false},   // below every part
        {{250, 1200, 20, 10}, false},   // above every part
        {{150, -100, 20, 1300}, true},  // as tall as everything, so across every row
    };
    for (const auto& [box, covered] : cases) {
        EXPECT_EQ(fade.isCovered(box), covered) << box.x << "," << box.y << " " << box.width << "x" << box.height;
    }
}

TEST(CoverFade, ACoverFilledAnewIsWhatTheNextQuestionsAreAnsweredBy) {
    CoverFade fade;
    fade.cover() = {{0, 0, 100, 100}};
    EXPECT_TRUE(fade.isCovered({10, 10, 20, 20}));
    fade.cover() = {{0, 900, 100, 100}};
    EXPECT_FALSE(fade.isCovered({10, 10, 20, 20}));
    EXPECT_TRUE(fade.isCovered({10, 910, 20, 20}));
    fade.cover().clear();
    EXPECT_FALSE(fade.isCovered({10, 910, 20, 20}));
}

TEST(CoverFade, RandomBoxesAreCoveredExactlyWhenOnePartCoversThem) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-200, 1300), size(0, 400);
    CoverFade fade;
    for (int round = 0; round < 20; ++round) {
        std::vector<Rect>& cover = fade.cover();
        cover.clear();
        for (int i = 0; i < 90; ++i)
            cover.push_back({place(random), place(random), size(random) / 4, size(random) / 4});
        const std::vector<Rect> parts = cover;
        for (int i = 0; i < 500; ++i) {
            const Rect box{place(random), place(random), size(random), size(random)};
            ASSERT_EQ(fade.isCovered(box), coveredByAny(parts, box));
        }
    }
}

}  // namespace
