// The debate challenge against the server: the seeded run, a round fought and won, its treasure and the next round, a
// quit with its settlement, and a refused quit that leaves the screen as it was.
#include "config/BowConfig.h"
#include "config/GameSystemConfig.h"
#include "config/StringTable.h"
#include "data/JumpTable.h"
#include "engine/anim/SkeletonNode.h"
#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "support/Journey.h"
#include "types/DeployType.h"
#include "ui/battle/BattleCom.h"
#include "ui/common/DupJieSuan.h"
#include "ui/common/UIManager.h"
#include "ui/lingshan/CCLingShanUI.h"
#include "ui/lingshan/LingShanCom.h"

namespace {

// Plays the debate challenge through its real screen, with a scripted player tapping buttons and a
// test server answering. The fixture prepares line-ups on the server, opens the view from the hub
// and carries a round into the battle scene and back. The tests then compare three sides: what
// LingShanCom holds, what the view shows and which requests reached the server. Line-ups have to
// be placed before the fight that uses them, and the view locks while it plays a result or an
// entrance, so the tests wait for the unlock before going on.
constexpr int kHubRow = 76;

class Debate : public Journey {
protected:
    LingShanCom& com() { return *Game.lingshanCom; }
    CCLingShanUI* view() { return Game.uiManager->getLayer<CCLingShanUI>(); }
    /// The debate's own line-up, which the pre-fight screen asks for.
    void placeLineUp() {
        // The line-up is written into the server's state directly, so the client learns of it only
        // through the new login that follows. With fewer than five attendants the remaining slots
        // keep their defaults.
        arrange([&] {
            server::LineUp lineUp;
            const std::vector<int> strongest = server::strongestAttendants(me(), 5);
            std::copy(strongest.begin(), strongest.end(), lineUp.attendants.begin());
            server::placeLineUp(me(), int(E_DEPLOY_TYPE::LING_SHAN), lineUp);
        });
        relogin();
    }
    void openView() {
        jumpTo(GameSystemConfig.at(kHubRow), {});
        player.wait(0.5).tap("item3").wait(0.5);
        // A fatal assertion in a helper returns only from the helper; the calling test is marked
        // as failed but carries on.
        ASSERT_NE(view(), nullptr);
    }
    /// Leaves the round's opponent only its weakest attendant.
    void weakenOpponent() {
        arrange([&] {
            // The client knows the opponent only by uid, while the server looks players up by
            // account name, hence the translation through uidAccount.
            server::Player& rival = server.player(uidAccount(com().GetBattleInfo().player_id));
            server::LineUp lineUp;
            // The attendants come strongest first, so the last one is the weakest; the other slots
            // stay empty.
            lineUp.attendants.at(0) = server::strongestAttendants(rival).back();
            server::placeLineUp(rival, int(E_DEPLOY_TYPE::BOW_SS_DEF), lineUp);
        });
    }
    // Finds the account by trying rival1 up to the last rival and comparing uids. A uid that
    // belongs to none of them falls back to the demo account.
    std::string uidAccount(int64_t uid) {
        for (int number = 1; number <= server::World::kRivalCount; ++number)
            if (server.player("rival" + std::to_string(number)).uid() == uid) return "rival" + std::to_string(number);
        return server::World::kDemoAccount;
    }
    static bool inBattle() { return Game.getScenceIdx() == SCENCE_ID::BATTLE; }
    // Goes from the debate view through the pre-fight screen and the battle, and returns once the
    // battle scene is left. Each wait guards the next step: battleEnd is called only when the
    // battle reports that it is running, and the close button is tapped only after it reports that
    // it has finished.
    void fightThrough() {
        player.tap("btnAction");
        player.waitUntil([] { return inBattle(); }, 20);
        player.wait(1).shot("debate-prefight").tap("btnBattle").tapText("确定");
        player.waitUntil([] { return Game.battleCom->getBatIsRunning(); }, 20);
        Game.battleCom->battleEnd(0);
        player.waitUntil([] { return Game.battleCom->getIsGameFinish(); }, 60).wait(1);
        player.tap("btn_close2");
        player.waitUntil([] { return !inBattle(); }, 20).wait(0.5);
    }
};

TEST_F(Debate, TheTableAndTheSeededRunUnderWay) {
    EXPECT_EQ(BowLundaoConfig.getIds().size(), 15u);
    EXPECT_EQ(lundaoMaxId(), 15);
    for (int round = 1; round <= 16; ++round)
        EXPECT_EQ(lundaoBoxOf(round), round == 15 ? 3 : round % 3 == 0 && round < 15 ? 2 : 1) << round;

    // The login series asked 26040 already.
    EXPECT_EQ(com().GetStatus(), E_LING_SHAN_STATE::Fighting);
    EXPECT_EQ(com().GetBattleInfo().battle_round, 4);
    EXPECT_EQ(com().GetLeftTime(), 2);
    EXPECT_EQ(com().GetRedNum(), 3);
    EXPECT_EQ(com().getMaxRound(), 3);
    EXPECT_FALSE(com().isCanSkip());
    // The seeded run is already hurt: its HP lies strictly between zero and the maximum.
    EXPECT_GT(com().GetBattleInfo().hp_left, 0);
    EXPECT_LT(com().GetBattleInfo().hp_left, com().GetBattleInfo().hp_max);
    EXPECT_EQ(CCLingShanUI::quitText(false), stringCfgCom.contentfmt("ling_shan_tips8", 4, 15));
    // With true the text names the round before the current one, here 3 while round 4 is being
    // fought.
    EXPECT_EQ(CCLingShanUI::quitText(true), stringCfgCom.contentfmt("ling_shan_tips10", 3, 15));

    // A round at the bottom of its type names no round past the top of it.
    arrange([&] {
        me().push(cmd::LingShanInfo, {.state = int(E_LING_SHAN_STATE::Fighting),
                                      .battle_info = {{.battle_round = std::numeric_limits<int>::min()}}});
    });
    // The text normally takes one off the round. At the lowest int that subtraction would
    // overflow, so the number has to stay as it is.
    EXPECT_EQ(CCLingShanUI::quitText(true),
              stringCfgCom.contentfmt("ling_shan_tips10", std::numeric_limits<int>::min(), 15));
}

TEST_F(Debate, TheTaoistsLineIsDrawnAgainToDifferFromTheLast) {
    std::vector<int> draws = {2, 2, 2, 1};
    size_t next = 0;
    // Hands out the scripted numbers in order and repeats the last one when they run out. The
    // counter next goes on rising, so it also tells how many draws were made.
    const auto draw = [&](int) { return draws[std::min(next++, draws.size() - 1)]; };
    // The last line was 2, so the first three draws repeat it and are thrown away; the fourth
    // gives 1 and is taken.
    EXPECT_EQ(CCLingShanUI::nextTaoistLine(3, 2, draw), 1);
    EXPECT_EQ(next, 4u);
    // One line only: no redraw. Always the same: at most ten redraws.
    next = 0;
    EXPECT_EQ(CCLingShanUI::nextTaoistLine(1, 2, draw), 2);
    EXPECT_EQ(next, 1u);
    int calls = 0;
    EXPECT_EQ(CCLingShanUI::nextTaoistLine(3, 0, [&](int) { return ++calls, 0; }), 0);
    // One first draw and ten redraws make eleven calls; after that the repeated line is accepted,
    // which keeps the loop finite.
    EXPECT_EQ(calls, 11);
}

TEST_F(Debate, AWonRoundShowsItsResultOpensTheTreasureAndMeetsTheNextOpponent) {
    placeLineUp();
    openView();
    player.shot("debate-fighting");
    EXPECT_TRUE(player.finds("panStage/opp"));
    EXPECT_EQ(player.textOf("panTop/txtRound"), "4/15");
    // Both duellists read their HP over their bars; the player's own is the run's, as the top bar gives it.
    ASSERT_TRUE(player.finds("panStage/own/txtHp"));
    EXPECT_EQ(player.textOf("panStage/own/txtHp"), player.textOf("panTop/txtHp"));
    EXPECT_THAT(player.textOf("panStage/own/txtHp"), testing::MatchesRegex(".+/.+"));
    EXPECT_THAT(player.textOf("panStage/opp/txtHp"), testing::MatchesRegex(".+/.+"));
    weakenOpponent();
    // Noted before the fight, because the battle info is replaced when the next round begins.
    const int64_t firstOpponent = com().GetBattleInfo().player_id;
    fightThrough();
    // The won round reads as fought until its result was shown.
    ASSERT_NE(view(), nullptr);
    player.waitUntil([&] { return com().GetBatRes() == 1; }, 5);
    EXPECT_EQ(server.received(cmd::LingShanFlag.id).size(), 1u);
    // The view stays locked while the result plays; the treasure is looked for only after it
    // unlocks.
    EXPECT_TRUE(view()->isLocked());
    player.wait(1).shot("debate-win");
    player.waitUntil([&] { return !view()->isLocked(); }, 10);
    EXPECT_EQ(com().GetStatus(), E_LING_SHAN_STATE::UngetTreasure);
    EXPECT_TRUE(player.finds("panStage/box"));
    player.shot("debate-treasure");

    // The box plays its opening once, and only then asks for the treasure.
    auto& box = dynamic_cast<SkeletonNode&>(*player.node("panStage/box").getChildren().front());
    player.tap("panStage/box", 0);
    // The name is read after the tap, so it is the opening animation and not the one the box
    // showed while waiting.
    const std::string opening(box.getCurrentAnimation());
    const double openingTime = box.getAnimationDuration(opening);
    // The wait below stops 0.1 seconds before the animation ends, so a very short opening would
    // make the check for an early request worthless.
    ASSERT_GT(openingTime, 0.7) << opening;
    player.wait(openingTime - 0.1);
    EXPECT_TRUE(server.received(cmd::LingShanAward.id).empty()) << "asked before the box had opened";
    player.waitUntil([&] { return com().GetStatus() == E_LING_SHAN_STATE::Fighting; }, 10);
    EXPECT_EQ(server.received(cmd::LingShanAward.id).size(), 1u);
    EXPECT_EQ(com().GetBattleInfo().battle_round, 5);
    EXPECT_NE(com().GetBattleInfo().player_id, firstOpponent);
    player.wait(1).shot("debate-goods");
    player.tapText("领取").wait(0.2);
    EXPECT_TRUE(view()->isLocked());  // the next round's opponent walks in
    player.waitUntil([&] { return !view()->isLocked(); }, 10);
    EXPECT_EQ(player.textOf("panTop/txtRound"), "5/15");
    player.shot("debate-next-round");
}

TEST_F(Debate, TheSceneryStripsScrollWithoutAGap) {
    openView();
    // Measures the span the strip's panels cover, taking each panel's left edge from its position
    // and anchor: at x 320 with width 640 and anchor 0.5 it starts at 0. The span must cover 0 to
    // 640 and be at most 1281 wide. Two panels side by side span 1280, whereas a gap of 5 between
    // them would give 1285 and fail.
    const auto covered = [&](std::string_view strip) {
        double left = 1e9, right = -1e9;
        for (const Ref<Node>& panel : view()->at(strip).getChildren()) {
            const double from = panel->getPositionX() - panel->getContentSize().width * panel->getAnchorPoint().x;
            left = std::min(left, from);
            right = std::max(right, from + panel->getContentSize().width);
        }
        // Two copies side by side, with no gap between them.
        return left <= 0 && right >= 640 && right - left <= 2 * 640 + 1;
    };
    const double front = view()->at("stripFront/img1").getPositionX();
    // Eight looks half a second apart catch the strips at different offsets, including places
    // where a panel may have wrapped round.
    for (int step = 0; step < 8; ++step) {
        player.wait(0.5);
        for (const char* strip : {"stripBack", "stripMid", "stripFront"}) EXPECT_TRUE(covered(strip)) << strip;
    }
    // Strips that stood still would pass the cover check too, so the front one must also have
    // moved.
    EXPECT_NE(view()->at("stripFront/img1").getPositionX(), front);
    EXPECT_TRUE(player.finds("panStage/opp/txtHp"));
}

TEST_F(Debate, TheDuellistsStandAsFarAboveTheButtonOnATallPhoneAsOnThePhone) {
    // The distance from the button's top edge to the box's bottom edge, in screen-wide coordinates
    // so that their different parents do not matter.
    const auto gap = [&] {
        return view()->at("panStage/box").getGlobalFixedBoundingBox().y -
               view()->at("btnAction").getGlobalFixedBoundingBox().top();
    };
    director().setFrameSize({640, 1136});
    openView();
    const double onThePhone = gap();
    // The frame changes while the view is open, so the view has to lay itself out again; a short
    // wait gives it time to do so.
    director().setFrameSize({540, 1170});
    player.wait(0.1);
    EXPECT_NEAR(gap(), onThePhone, 1);
}

TEST_F(Debate, AQuitSettlesTheRunAndARefusedQuitOnlyRedraws) {
    openView();
    // A quit the server refuses leaves the screen as it was, with no settlement.
    refuse(cmd::LingShanQuit.id);
    player.tap("btnReset").tapText("确定").wait(0.5);
    EXPECT_FALSE(Game.uiManager->isOpen<DupJieSuan>());
    EXPECT_EQ(com().GetStatus(), E_LING_SHAN_STATE::Fighting);
    EXPECT_TRUE(player.finds("btnAction"));

    player.tap("btnReset").tapText("确定").wait(0.5);
    ASSERT_TRUE(Game.uiManager->isOpen<DupJieSuan>());
    EXPECT_THAT(player.textOf("DupJieSuan"), testing::HasSubstr("4/15"));
    player.shot("debate-settlement");
    EXPECT_EQ(com().GetStatus(), E_LING_SHAN_STATE::NotStarted);
    // The count was 3 with the run under way; once the run is settled it falls to 2.
    EXPECT_EQ(com().GetRedNum(), 2);
}
}  // namespace
