/*
 * Runs the layout, text and coordinate helpers and the canned actions on a live stage and compares
 * the numbers they leave behind. The layout tests share a fixture that puts three squares into one
 * parent and reads their edges back after each call. The action tests start an action, let time
 * pass with wait() and then inspect the node, so their figures depend on how long they waited.
 */
#include "util/view_util.h"

#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "lib/ActionEx.h"
#include "support/EngineTest.h"

namespace {

using namespace common_util;
using testing::ElementsAre;

// Three squares of 10, 20 and 30 in a 100 by 100 parent. The anchor (0.5, 1) lies off the lower
// left corner, so a helper that took a node's position for its edge would miss the expected
// figures.
class Composing : public EngineTest {
protected:
    Composing() {
        parent.setContentSize({100, 100});
        for (const double side : {10, 20, 30}) {
            widgets.push_back(&parent.emplace<Node>());
            widgets.back()->setContentSize({side, side});
            widgets.back()->setAnchorPoint({0.5, 1});
        }
    }

    // Reads an edge of the bounding box, not the position, which leaves the anchor out of the
    // comparison. The figures come in the order of the widgets.
    std::vector<double> edges(double Rect::*edge) const {
        std::vector<double> found;
        for (const Node* widget : widgets) found.push_back(widget->getBoundingBox().*edge);
        return found;
    }

    Node& parent = stage().emplace<Node>();
    Widgets widgets;
};

TEST_F(Composing, RowsAndColumnsKeepTheirGapsWhateverTheAnchors) {
    // The returned extent counts the gaps between widgets but none after the last: 10 + 5 + 20 + 5
    // + 30 = 70.
    EXPECT_EQ(compose_widgets_leftAlign(widgets, parent, {.gap = 5}), 70);
    EXPECT_THAT(edges(&Rect::x), ElementsAre(0, 15, 40));
    // The row of 70 ends at the parent's right edge, so it begins at 100 - 70 = 30.
    compose_widgets_rightAlign(widgets, parent, {.gap = 5});
    EXPECT_THAT(edges(&Rect::x), ElementsAre(30, 45, 70));
    // Centring halves the rest: (100 - 70) / 2 = 15.
    compose_and_center_widgets(widgets, parent, {.gap = 5});
    EXPECT_THAT(edges(&Rect::x), ElementsAre(15, 30, 55));
    // The group gap comes on top of the ordinary one. The second widget ends at 15 + 20 = 35, and
    // the third opens a new group at 35 + 5 + 10 = 50.
    compose_widgets_botAlign(widgets, parent, {.gap = 5, .groupSize = 2, .groupGap = 10});
    EXPECT_THAT(edges(&Rect::y), ElementsAre(0, 15, 50));
    // The first widget ends up highest. Counted upwards from the last: 4, then 4 + 30 + 5 = 39,
    // then 39 + 20 + 5 = 64.
    compose_widgets_topAlign(widgets, parent, {.gap = 5, .margin = 4, .base = 8});
    EXPECT_THAT(edges(&Rect::y), ElementsAre(64, 39, 4));
}

using ViewHelpers = EngineTest;

TEST_F(ViewHelpers, SplittingEndsEvenWhenNothingFits) {
    // Measured at run time, so that the widths below hold for whatever font is loaded.
    const double one = getStringPXSize("云", 20).width;
    // Two characters in exactly their own width are not cut: the limit is inclusive.
    EXPECT_FALSE(stringSplitWithMaxSize("云路", 2 * one, 20).cut);
    EXPECT_EQ(stringSplitWithMaxSize("云路长", 2 * one, 20).text, "云");
    // A width of 1 is narrower than a character, yet each piece still takes one. Without that the
    // splitting would make no progress.
    EXPECT_EQ(stringSplitToTabWithMaxSize("云路长", 20, 1, 1).size(), 3u);
    EXPECT_EQ(stringSplitToTabWithMaxSize("云路长", 20, 2.5 * one).size(), 1u);
}

TEST_F(ViewHelpers, CoordinatesComeFromWordsAndFractions) {
    director().setFrameSize({640, 1136});  // its figures are the phone's
    // On a width of 640, "center+10" gives 320 + 10 and "0.5" gives half, while "1" stays one unit
    // and is not the full width. Naming std::pair once lets the list's element type be deduced.
    for (const auto& [text, expected] : {std::pair{"center+10", 330}, {"width-20", 620}, {"0.5", 320}, {"1", 1}}) {
        EXPECT_EQ(convertCoord(text), expected) << text;
    }
}

TEST_F(ViewHelpers, ABarFillsRoundAndEndsOnItsTarget) {
    auto& bar = stage().emplace<LoadingBar>();
    std::vector<double> shown;
    ActionEx::runLoadingBar(
        bar, {.ori_precent = 80, .target_percent = 20, .reset_times = 1, .callBack = {this, [&](double percent) {
                                                                                          shown.push_back(percent);
                                                                                      }}});
    wait(2.5);
    EXPECT_EQ(shown.size(), 76u);
    // A bar that ran straight back from 80 to 20 would never show 0; this one passes it on its way
    // round.
    EXPECT_THAT(shown, testing::Contains(0));
    EXPECT_EQ(bar.getPercent(), 20);
}

TEST_F(ViewHelpers, AShakeEndsWhereItBeganAndARollOnItsNumber) {
    auto& label = stage().emplace<Text>();
    const Ref<Action> shake = ActionEx::createShake({.rate = 0.3});
    EXPECT_DOUBLE_EQ(shake->getDuration(), 0.3);
    label.runAction(shake);
    ActionEx::runChangeNum(label, {.from = 10, .to = 0, .dur = 1, .prefix = "剩"});
    // A quarter of the shake's 0.3 seconds, while the label is well away from its place at the
    // origin.
    wait(0.075);
    EXPECT_GT(label.getPosition().length(), 10);
    wait(0.45);
    // After 0.525 seconds the roll stands at 10 - 5.25 = 4.75, and the fraction is dropped.
    EXPECT_EQ(label.getString(), "剩4");
    wait(1);
    EXPECT_EQ(label.getString(), "剩0");
    EXPECT_NEAR(label.getPosition().length(), 0, 1e-9);
}

// A bob swings about the node's place, and one that starts again mid-swing starts from the place, not from the swing.
TEST_F(ViewHelpers, ABobSwingsAboutItsPlaceAndStartsAgainFromIt) {
    auto& node = stage().emplace<Node>();
    node.setPosition(100, 200);
    const auto heights = [&](double seconds) {
        double low = 1e9, high = -1e9;
        for (double waited = 0; waited < seconds; waited += 0.05) {
            wait(0.05);
            low = std::min(low, node.getPositionY());
            high = std::max(high, node.getPositionY());
        }
        return std::pair{low, high};
    };
    ActionEx::floatingUpAndDown(node, {.range = 10, .time = 0.5});
    const auto [low, high] = heights(3);
    EXPECT_NEAR(low, 190, 0.5);
    EXPECT_NEAR(high, 210, 0.5);
    wait(0.2);
    // A restart from the middle of the swing would prove nothing, so the node has to be off its
    // place here.
    ASSERT_GT(std::abs(node.getPositionY() - 200), 1) << "caught mid-swing";
    ActionEx::floatingUpAndDown(node, {.range = 10, .time = 0.5});
    // Checked without a wait in between: the second call itself puts the node back. Had it begun
    // at 206, say, the swing would run from 196 to 216.
    EXPECT_NEAR(node.getPosition().distanceTo({100, 200}), 0, 1e-9);
    const auto [lowAgain, highAgain] = heights(3);
    EXPECT_NEAR(lowAgain, 190, 0.5);
    EXPECT_NEAR(highAgain, 210, 0.5);
    EXPECT_EQ(node.getPositionX(), 100);
}

TEST_F(ViewHelpers, TheWheelStopsOnItsSlot) {
    Node& panel = stage().emplace<Node>();
    panel.emplace<Node>().setName("img_bagua");
    for (int index = 1; index <= 8; ++index) {
        Node& slot = panel.emplace<Node>();
        slot.setName(formatText("pan_%d", index));
        for (const char* name : {"imgLight", "imgArr", "imgChunkLight", "pan"}) slot.emplace<Node>().setName(name);
    }
    int ends = 0;
    ActionEx::runWheelAction(panel, {.end_index = 3, .endFunc = {this, [&] { ++ends; }}});
    wait(5);
    EXPECT_EQ(ends, 1);
    // Eight slots lie 45 degrees apart and the first is at 0, so slot 3 is at (3 - 1) * 45 = 90.
    EXPECT_EQ(panel.at("img_bagua").getRotation(), 90);
    EXPECT_TRUE(panel.at("pan_3/pan").isVisible());
    EXPECT_FALSE(panel.at("pan_2/imgLight").isVisible());
}

}  // namespace
