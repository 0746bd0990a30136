// The season arena's screen against the server: the records that open by themselves after a defence loss, matching
// and fighting, the counts and the section that follow, the daily award, and the records' and the ranks' views.
#include <cmath>

#include "config/BowConfig.h"
#include "config/DungeonConfig.h"
#include "config/GameSystemConfig.h"
#include "config/StringTable.h"
#include "data/JumpTable.h"
#include "data/LocalDB.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/battle.h"
#include "protocol/chat.h"
#include "server/features/attendant.h"
#include "server/features/bow.h"
#include "server/features/deploy.h"
#include "server/features/player.h"
#include "support/Journey.h"
#include "types/AttrType.h"
#include "types/DeployType.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/bow/BowCom.h"
#include "ui/bow/BowDB.h"
#include "ui/bow/BowRankUI.h"
#include "ui/bow/BowRecordUI.h"
#include "ui/bow/BowUI.h"
#include "ui/common/UIManager.h"
#include "ui/rank/RankUI.h"
#include "ui/role/PlayerDB.h"

namespace {

constexpr int kHubRow = 76;

class SeasonArena : public Journey {
protected:
    BowUI* view() { return Game.uiManager->getLayer<BowUI>(); }
    void openArena() {
        jumpTo(GameSystemConfig.at(kHubRow), {});
        player.wait(0.5).tap("item2").wait(1);
        ASSERT_NE(view(), nullptr);
    }
    void closeRecords() {
        if (Game.uiManager->isOpen<BowRecordUI>()) player.tapOutside().wait(0.5);
    }
    /// The attack line-up, which the pre-fight screen asks for.
    void placeAttack() {
        arrange([&] {
            server::LineUp lineUp;
            const std::vector<int> strongest = server::strongestAttendants(me(), 5);
            std::copy(strongest.begin(), strongest.end(), lineUp.attendants.begin());
            server::placeLineUp(me(), int(E_DEPLOY_TYPE::BOW_ATK), lineUp);
        });
        relogin();
    }
    static bool inBattle() { return Game.getScenceIdx() == SCENCE_ID::BATTLE; }
    /// The score stands over the section's bar, whose fill runs under part of it: it carries its own ground, a
    /// dark outline about a light ink, so that it reads over the filled and the empty part alike.
    void expectReadableOverItsBar() {
        const Text& score = view()->at<Text>("panGrade/labScore");
        const Rect bar = view()->at("panGrade/barScore").getGlobalFixedBoundingBox();
        EXPECT_TRUE(bar.contains(score.getGlobalFixedBoundingBox().center())) << "the score lies over its bar";
        EXPECT_GE(score.getOutlineSize(), 1.5) << score.getString();
        EXPECT_GE(contrast(score.getTextColor(), score.getEffectColor()), 7.0) << score.getString();
    }
    /// The ratio of the lighter colour's relative luminance to the darker's, each lifted by 0.05.
    static double contrast(Color a, Color b) {
        const auto luminance = [](Color c) {
            const auto channel = [](uint8_t v) {
                const double s = v / 255.0;
                return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
        };
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }
    /// From the matched opponent to the pre-fight screen.
    void enterPreFight() {
        player.tap("btnFight");
        player.waitUntil([] { return inBattle(); }, 20);
        player.wait(1);
    }
    /// From the pre-fight screen through a fight, back to the season arena.
    void fightAndReturn() {
        player.tap("btnBattle").tapText("确定");
        player.waitUntil([] { return Game.battleCom->getBatIsRunning(); }, 20);
        Game.battleCom->battleEnd(0);
        player.waitUntil([] { return Game.battleCom->getIsGameFinish(); }, 60).wait(1);
        player.tap("btn_close2");
        player.waitUntil([] { return !inBattle(); }, 20).wait(1.5);
    }
};

TEST_F(SeasonArena, ADefenceLossOpensTheRecordsUntilTheyAreSeen) {
    openArena();
    // The seeded loss to a rival is newer than anything this device has seen.
    ASSERT_TRUE(Game.uiManager->isOpen<BowRecordUI>());
    player.shot("bow-records-season");
    EXPECT_TRUE(player.sees("积分-5"));
    EXPECT_FALSE(Game.bowDB->bowDefLoseRed());
    closeRecords();
    EXPECT_FALSE(player.finds("btnRecord/imgRed"));
    player.tap("btnClose").wait(0.5);
    player.tap("item2").wait(1);
    EXPECT_FALSE(Game.uiManager->isOpen<BowRecordUI>());

    // Replay and share from the records.
    player.tap("btnRecord").wait(0.5);
    const size_t replays = server.received(cmd::BattleReplay.id).size();
    player.tap("btnPlay").wait(0.5);
    EXPECT_EQ(server.received(cmd::BattleReplay.id).size(), replays + 1);
    const int64_t battleId = Game.bowDB->getBowRecord(BowRecordKind::SEASON).front().battle_id;
    EXPECT_EQ(server.received(cmd::BattleReplay.id).back(), Value::list({battleId, 0}));
}

TEST_F(SeasonArena, ARecordIsSharedToTheWorld) {
    openArena();
    ASSERT_TRUE(Game.uiManager->isOpen<BowRecordUI>());
    player.tap("btnShare").wait(0.3);
    ASSERT_TRUE(player.finds("panShare"));
    player.tap("btnWorld").wait(0.5);
    EXPECT_FALSE(player.finds("panShare"));
    const int64_t battleId = Game.bowDB->getBowRecord(BowRecordKind::SEASON).front().battle_id;
    ASSERT_FALSE(server.received(cmd::ChatShareRecord.id).empty());
    EXPECT_EQ(server.received(cmd::ChatShareRecord.id).back(), Value::list({0, 0, battleId}));
}

TEST_F(SeasonArena, AMatchIsFoughtAndTheCountsFollow) {
    placeAttack();
    openArena();
    closeRecords();
    player.shot("bow-season");
    EXPECT_TRUE(player.sees(Game.bowDB->getSectionData(Game.bowDB->getCurGrade()).section_name));
    expectReadableOverItsBar();
    EXPECT_EQ(player.textOf("panTimes/labTimes"), formatText("%s/10", Game.playerDB->getBowLeftTimes()));

    // A refused match leaves the flag down, so that the counts still follow the player's values.
    refuse(cmd::BowMatch.id);
    player.tap("btnMatch").wait(1);
    EXPECT_FALSE(view()->isMatchAsked());
    EXPECT_TRUE(player.finds("btnMatch"));

    player.tap("btnMatch").wait(1);
    ASSERT_TRUE(Game.bowDB->getMatchData());
    EXPECT_TRUE(player.finds("btnFight"));
    EXPECT_FALSE(player.finds("panDouble"));
    player.shot("bow-season-matched");
    const int64_t left = Game.playerDB->getBowLeftTimes();
    const int fights = Game.bowDB->getBowData().all_combat_times;

    enterPreFight();
    fightAndReturn();
    ASSERT_NE(view(), nullptr);
    EXPECT_FALSE(Game.bowDB->getMatchData());
    EXPECT_TRUE(player.finds("btnMatch"));
    EXPECT_EQ(player.textOf("panTimes/labTimes"), formatText("%s/10", left - 1));
    EXPECT_EQ(Game.bowDB->getBowData().all_combat_times, fights + 1);

    // The fight made the daily award claimable.
    player.tap("tab3").wait(0.5);
    EXPECT_FALSE(player.finds("panCombat"));
    player.shot("bow-season-daily");
    EXPECT_TRUE(player.finds("tab3/imgRed"));
    player.tap("btnClaim").tapText("确定").wait(1);
    EXPECT_TRUE(Game.bowDB->isLastRankAwardGot());
    EXPECT_TRUE(player.finds("imgClaimed"));
    player.tap("tab2").wait(0.5);
    EXPECT_FALSE(player.finds("panCombat"));
    EXPECT_FALSE(player.finds("panDaily"));
}

TEST_F(SeasonArena, ANewcomerFightsTheMonsterItMeetsAndTheSeasonGoesOn) {
    placeAttack();
    // Nobody else stands within reach of a score of 0.
    arrange([&] {
        for (server::Player& other : server.world().playersToChange())
            server::setSeasonScore(other, other.uid() == me().uid() ? 0 : 100000);
    });
    openArena();
    closeRecords();
    player.tap("btnMatch").wait(1);
    ASSERT_TRUE(Game.bowDB->getMatchData());
    ASSERT_EQ(Game.bowDB->getMatchData()->is_monster, 1);
    EXPECT_FALSE(player.node<Button>("btnChange").isEnabled()) << "a monster is not changed";
    player.shot("bow-season-monster");
    const int64_t left = Game.playerDB->getBowLeftTimes();
    const int fights = Game.bowDB->getBowData().all_combat_times;

    enterPreFight();
    player.wait(1).shot("bow-season-monster-prefight");
    EXPECT_EQ(Game.battleCom->getBattleDB().getBBatInfo().attend_id,
              DungeonConfig.at(bowSeasonMonsterDungeon(0)).monster_id);
    fightAndReturn();
    ASSERT_NE(view(), nullptr);
    EXPECT_FALSE(Game.bowDB->getMatchData()) << "the match is spent";
    EXPECT_EQ(player.textOf("panTimes/labTimes"), formatText("%s/10", left - 1));
    EXPECT_EQ(Game.bowDB->getBowData().all_combat_times, fights + 1);
    player.tap("btnMatch").wait(1);
    EXPECT_TRUE(Game.bowDB->getMatchData()) << "the next match comes";
    player.shot("bow-season-monster-next");
}

TEST_F(SeasonArena, TheDoubleMatchAsksOnceADayAndAChangeBuysANewOpponent) {
    arrange([&] { server::setValue(me(), {E_ROLE_ATTR::VIP, 3}); });
    openArena();
    closeRecords();
    ASSERT_TRUE(player.finds("panDouble"));
    EXPECT_FALSE(player.finds("labCondition"));
    // The double kind asks, with a box that mutes the question for the rest of the day.
    player.tap("checkDouble").wait(0.5);
    player.shot("bow-season-double");
    ASSERT_TRUE(player.sees(stringCfgCom.content("bow_double_desc")));
    player.tap("panNoTips/cb").tapText("确定");
    EXPECT_EQ(view()->getMatchType(), 1);
    EXPECT_EQ(Game.localDB->getIntForKey(BowUI::matchTypeKey()), 1);
    player.tap("checkDouble");
    EXPECT_EQ(view()->getMatchType(), 0);
    player.tap("checkDouble");
    EXPECT_FALSE(player.sees(stringCfgCom.content("bow_double_desc")));
    EXPECT_EQ(view()->getMatchType(), 1);

    player.tap("btnMatch").wait(1);
    ASSERT_TRUE(Game.bowDB->getMatchData());
    ASSERT_EQ(Game.bowDB->getMatchData()->is_monster, 0);
    EXPECT_FALSE(player.finds("panDouble"));
    const size_t matched = server.received(cmd::BowMatch.id).size();
    const int64_t jade = holds({E_ROLE_ATTR_TYPE::ASSETS, 10, 0});
    player.tap("btnChange").tapText("确定").wait(1);
    EXPECT_EQ(holds({E_ROLE_ATTR_TYPE::ASSETS, 10, 0}), jade - 10);
    // The new opponent comes unasked, after the purchase.
    EXPECT_EQ(server.received(cmd::BowMatch.id).size(), matched);
    EXPECT_TRUE(Game.bowDB->getMatchData());
    EXPECT_FALSE(view()->isMatchAsked());
}

TEST_F(SeasonArena, ADoubleMatchRememberedWithoutItsLevelsMatchesSingle) {
    // VIP 2 and the mid-game cave stand short of what the double match asks.
    Game.localDB->setIntForKey(BowUI::matchTypeKey(), 1);
    openArena();
    closeRecords();
    EXPECT_EQ(view()->getMatchType(), 0);
    player.tap("btnMatch").wait(1);
    ASSERT_FALSE(server.received(cmd::BowMatch.id).empty());
    EXPECT_EQ(server.received(cmd::BowMatch.id).back()[Value(0)].asInt(), 0);
    EXPECT_TRUE(Game.bowDB->getMatchData()) << "matched, not refused";
}

TEST_F(SeasonArena, BoughtFightsReachTheCount) {
    arrange([&] { setHolding({E_ROLE_ATTR_TYPE::RECOVER, int(E_ROLE_RECOVER_ATTR::BOW_TIMES), 3}); });
    openArena();
    closeRecords();
    EXPECT_TRUE(player.finds("panTimes/btnAdd"));
    EXPECT_FALSE(player.textOf("panTimes/labRecover").empty());
    player.tap("panTimes/btnAdd").wait(0.5);
    player.shot("bow-season-buy");
    player.tapText("确定").wait(1);
    EXPECT_EQ(Game.playerDB->getBowLeftTimes(), 4);
    EXPECT_EQ(player.textOf("panTimes/labTimes"), "4/10");
}

TEST_F(SeasonArena, TheRankViewMarksTheOwnBandAndLeadsToTheBoard) {
    openArena();
    closeRecords();
    player.tap("btnRank").wait(1);
    ASSERT_TRUE(Game.uiManager->isOpen<BowRankUI>());
    player.shot("bow-season-rank");
    EXPECT_TRUE(player.sees("问鼎奖"));
    EXPECT_EQ(player.matches("imgSel").size(), 1u);
    player.tap("btnRank").wait(1);
    EXPECT_TRUE(Game.uiManager->isOpen<RankUI>());
}

TEST_F(SeasonArena, TheSectionListEndsAboveTheSideButtonsAndItsNamesReadOnTheRows) {
    director().setFrameSize({540, 1170});  // the tall phone, whose list grew under the buttons
    openArena();
    closeRecords();
    player.tap("tab3").wait(0.5);
    const Rect list = player.node("lvDaily").getGlobalFixedBoundingBox();
    EXPECT_GE(list.y, player.node("panSide").getGlobalFixedBoundingBox().top());
    // The lowest section's name is white, for dark ground; on the light row it takes its second colour.
    const auto items = player.node<ListView>("lvDaily").getItems();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back()->at<Text>("labName").getString(), "斗者");
    EXPECT_NE(items.back()->at<Text>("labName").getTextColor(), Color::rgb(0xffffff));
}

TEST_F(SeasonArena, TheRateAndTheDoubleMatchKey) {
    EXPECT_EQ(BowUI::rateText(2, 1), "66%");
    EXPECT_EQ(BowUI::rateText(1, 11), " 8%");
    EXPECT_EQ(BowUI::rateText(0, 0), " 0%");
    EXPECT_EQ(BowUI::matchTypeKey(), formatText("bow_match_type%s", *Game.playerDB->getPlayerUid()));
}

}  // namespace
