/*
 * Checks the comments that fly across the battle screen, first as parsed pieces and then as moving
 * lines. The parsing tests hand a message to Game.battleCom and compare the elements it returns;
 * the Barrage tests add comments to a BattleBarrage and watch the children of its panel. The
 * barrage keeps a count of comments it may still ask for, starting at 3. Asking takes one from it,
 * and a line reaching halfway asks again, so the tests read that count to see the pacing.
 */
#include "engine/widget/CheckBox.h"
#include "support/GameTest.h"
#include "types/BattleType.h"
#include "ui/battle/BarrageElement.h"
#include "ui/battle/BattleBarrage.h"
#include "ui/battle/BattleCom.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

using BarrageLine = GameTest;

constexpr int kName = int(BAT_CONTENT_TYPE::PLAYER_NAME);
constexpr int kText = int(BAT_CONTENT_TYPE::STRING);
constexpr int kEmoji = int(BAT_CONTENT_TYPE::EMOJI);
constexpr int kChannel = int(BAT_CONTENT_TYPE::CHANNEL);

/// Each element as its kind and content.
std::vector<std::pair<int, std::string>> piecesOf(const BarrageMessage& message) {
    std::vector<std::pair<int, std::string>> pieces;
    // An emoji is identified by its path and every other kind by its content, so both fit one
    // comparable pair.
    for (const BarrageElement& element : Game.battleCom->parseMsgContentForCommen(message)) {
        pieces.emplace_back(element.type, element.type == kEmoji ? element.path : element.content);
    }
    return pieces;
}

TEST_F(BarrageLine, AnEmojiIsACodeInBracketsAndAnythingElseStaysText) {
    struct Case {
        std::string content;
        std::vector<std::pair<int, std::string>> after;
    };
    // Plain text is split into one element per character. Three digits in brackets are not enough
    // for an emoji: [001], [012] and [013] become one, while [100] stays five characters of text,
    // as does the shorter [01] with four.
    const Case cases[] = {
        {"abcde[001]", {{kText, "a"}, {kText, "b"}, {kText, "c"}, {kText, "d"}, {kText, "e"}, {kEmoji, "001"}}},
        {"007", {{kText, "0"}, {kText, "0"}, {kText, "7"}}},
        {"好[012][013]", {{kText, "好"}, {kEmoji, "012"}, {kEmoji, "013"}}},
        {"[100]", {{kText, "["}, {kText, "1"}, {kText, "0"}, {kText, "0"}, {kText, "]"}}},
        {"[01]", {{kText, "["}, {kText, "0"}, {kText, "1"}, {kText, "]"}}},
    };
    for (const Case& each : cases) {
        std::vector<std::pair<int, std::string>> expected{{kName, "阿福: "}};
        expected.insert(expected.end(), each.after.begin(), each.after.end());
        EXPECT_THAT(piecesOf({.content = each.content, .nick = "阿福"}), ElementsAreArray(expected)) << each.content;
    }
}

TEST_F(BarrageLine, TheSystemMessageHasItsBadgeAndAnEmptyCommentNothing) {
    EXPECT_THAT(piecesOf({.isSysMsg = true, .content = "好"}),
                ElementsAre(std::pair{kChannel, ""}, std::pair{kName, "系统: "}, std::pair{kText, "好"}));
    // Not even the name is produced, so an empty comment leaves no line with only a nick on it.
    EXPECT_TRUE(piecesOf({.content = "", .nick = "阿福"}).empty());
}

TEST_F(BarrageLine, ALongCommentEndsInAnEllipsisOnceItPassesTheBudget) {
    std::string longText;
    for (int i = 0; i < 200; ++i) longText += "长";
    // Expected are one name, about 57.7 characters and one ellipsis, roughly 59.7 pieces. The
    // tolerance of 3 lets 57 to 62 pass.
    const std::vector<std::pair<int, std::string>> pieces = piecesOf({.content = longText, .nick = "阿福"});
    ASSERT_GT(pieces.size(), 10u);
    EXPECT_EQ(pieces.back(), (std::pair{kText, std::string("...")}));
    // Characters are taken while the line is shorter than 1500 at 26 points: about 58 of them.
    EXPECT_NEAR(double(pieces.size()), 1 + 1500 / 26.0 + 1, 3);
}

/// A barrage in a comment panel of its own, loaded and switched on.
class Barrage : public GameTest {
protected:
    // The panel's height of 200 is what the row positions below are worked out from.
    Barrage() {
        panel.setContentSize({640, 200});
        stage().addChild(panelRef);
        barrage = make<BattleBarrage>(panel, nullptr, nullptr, nullptr);
        stage().addChild(barrage);
        Game.battleCom->setOpenBarrageValue(true);
        barrage->setLoadingFinished(true);
    }

    std::vector<std::string> lineNames() const {
        std::vector<std::string> names;
        for (const Ref<Node>& child : panel.getChildren()) names.push_back(child->getName());
        return names;
    }

    // The order of these members matters: panel binds to what panelRef holds, so panelRef has to
    // be initialised first, and both before the constructor body builds the barrage on them.
    Ref<Node> panelRef = make<Node>();
    Node& panel = *panelRef;
    Ref<BattleBarrage> barrage;
};

TEST_F(Barrage, LinesTakeTheThreeRowsInTurnAndTheSystemMessageStartsAgain) {
    // Four ordinary comments use rows 0, 1, 2 and 0. The fifth would be due on row 1, but as a
    // system message it goes to row 0 and the turn continues from there, which puts the sixth on
    // row 1.
    for (const bool system : {false, false, false, false, true, false}) {
        barrage->addComment({.isSysMsg = system, .content = "你好", .nick = "阿福"});
    }
    EXPECT_THAT(lineNames(),
                ElementsAre("richText_0", "richText_1", "richText_2", "richText_0", "richText_0", "richText_1"));
    const auto y = [&](size_t i) { return panel.getChildren().at(i)->getPositionY(); };
    // Rows lie 60 apart from the top: 140 for the first, 80 for the second, 20 for the third.
    EXPECT_DOUBLE_EQ(y(0), 200 - 60);
    EXPECT_DOUBLE_EQ(y(2), 200 - 180);
    barrage->removeAllComment();
    step();
    EXPECT_TRUE(lineNames().empty());
}

TEST_F(Barrage, TheStartAsksThriceASecondApart) {
    // One of the three is spent at once. The others follow about 1.5 s and 2.5 s after the call,
    // which is the given delay of 0.5 s plus one second for each.
    barrage->startBarrage(0.5);
    EXPECT_EQ(barrage->getCanShowCommNum(), 2);
    wait(1.4);
    EXPECT_EQ(barrage->getCanShowCommNum(), 2);
    wait(0.2);
    EXPECT_EQ(barrage->getCanShowCommNum(), 1);
    wait(1);
    EXPECT_EQ(barrage->getCanShowCommNum(), 0);
}

TEST_F(Barrage, ALineCrossesInTenSecondsTimesTheSpeedAndAsksForTheNextHalfway) {
    // At scale 2 a crossing takes 20 s, so the halfway mark is at 10 s. The waits add up to 9.9,
    // 10.1, 19.8 and 20 s, just before and just after each mark.
    Game.battleCom->setTimeScale(2);
    barrage->addComment({.content = "你好", .nick = "阿福"});
    wait(9.9);
    EXPECT_EQ(barrage->getCanShowCommNum(), 3);
    wait(0.2);
    EXPECT_EQ(barrage->getCanShowCommNum(), 2);
    wait(9.7);
    EXPECT_EQ(lineNames().size(), 1u);
    wait(0.2);
    EXPECT_TRUE(lineNames().empty());
}

TEST_F(Barrage, ALineNeverRunsIntoTheOneAheadOnItsRow) {
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "长";
    barrage->addComment({.content = longText, .nick = "阿福"});
    // Two short comments fill rows 1 and 2, so that the fourth one lands on row 0 behind the long
    // line.
    barrage->addComment({.content = "你好", .nick = "阿福"});
    barrage->addComment({.content = "你好", .nick = "阿福"});
    wait(5);
    barrage->addComment({.content = "短", .nick = "阿福"});
    // Weak references are needed here: a strong one would keep the first line alive after the
    // panel drops it, and the loop below would never end.
    const Weak<Node> first = panel.getChildren().at(0).get();
    const Weak<Node> fourth = panel.getChildren().at(3).get();
    ASSERT_EQ(fourth->getName(), "richText_0");
    while (first) {
        EXPECT_GT(fourth->getPositionX(), first->getPositionX() + first->getContentSize().width);
        wait(0.5);
    }
}

TEST_F(Barrage, SwitchingOffHidesThePanelAndHoldsItsPaceWhileLinesGoOn) {
    barrage->addComment({.content = "你好", .nick = "阿福"});
    barrage->onBarrage(false);
    EXPECT_FALSE(panel.isVisible());
    // At speed 1 the halfway mark would fall at 5 s, inside this wait. The next wait brings the
    // total to 11 s, past the full crossing, and the hidden line is removed all the same.
    wait(6);
    // The line's halfway mark is held, so no token came back.
    EXPECT_EQ(barrage->getCanShowCommNum(), 3);
    wait(5);
    EXPECT_TRUE(lineNames().empty());
    barrage->onBarrage(true);
    EXPECT_TRUE(panel.isVisible());
}

}  // namespace
