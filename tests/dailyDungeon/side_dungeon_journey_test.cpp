/*
 * Taps through the client against a local server, then compares the screen, the client's stores
 * and the requests the server received. Tests change the server's state inside arrange, and the
 * client learns of it through a relogin or a push, so one of the two has to come before the
 * checks. The daily groups are reached by btnDungeon and btnLiuDao, the monster dungeon by
 * btnTrial and its tile in the entry. One fixture adds whole battles, after which the views are
 * looked up anew, and another logs in as a novice to meet a closed dungeon.
 */
#include <climits>

// The combat-entry screen, the daily dungeons and the monster dungeon, reached by taps.
#include "config/ShopConfig.h"
#include "config/StringTable.h"
#include "engine/text/ShowsText.h"
#include "protocol/monster_dup.h"
#include "server/features/daily_dungeon.h"
#include "server/features/deploy.h"
#include "server/features/monster_dungeon.h"
#include "support/Journey.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleResultUI.h"
#include "ui/battle/BattleView.h"
#include "ui/common/UIManager.h"
#include "ui/dailyDungeon/DailyDungeonCom.h"
#include "ui/dailyDungeon/Entry.h"
#include "ui/dailyDungeon/Liudao.h"
#include "ui/monsterIIDup/MonsterIIDupCom.h"
#include "ui/monsterIIDup/MonsterIIDupDB.h"
#include "ui/monsterIIDup/MonsterIIDupUI.h"
#include "ui/monsterIIDup/MonsterIIDupWipeOutUI.h"

namespace {

class SideDungeonJourney : public Journey {};

TEST_F(SideDungeonJourney, TheTrialButtonOpensTheEntryWithItsTilesInOrder) {
    player.shot("side-hud").tap("btnTrial").wait(1).shot("side-entry");
    ASSERT_TRUE(player.finds("Entry"));
    EXPECT_TRUE(player.sees("抢夺珍稀矿 最高20倍采集速度"));
    EXPECT_TRUE(player.sees("高难度探险 获法宝材料"));
}

TEST_F(SideDungeonJourney, TheDailyViewShowsTheGroupsOpenTodayFirst) {
    player.tap("btnDungeon").wait(1).tap("btnLiuDao").wait(1).shot("side-liudao");
    ASSERT_TRUE(player.finds("Liudao"));
    // Open today first, then tomorrow's, then the rest; each rank by id.
    std::vector<int> order;
    for (const Ref<Node>& item : Game.ddCom->getView<Liudao>()->at("align").getChildren())
        order.push_back(item->getTag());
    // 1001 and 1002 come last though their ids are the lowest, so the day's rank is compared
    // before the id. A tile's tag is its group's id.
    EXPECT_EQ(order, (std::vector<int>{1003, 1004, 1001, 1002}));
    // Tapping a closed group only raises the toast; the choice stays on 1003.
    player.tapText("群魔乱舞");
    EXPECT_EQ(toasts().back(), stringCfgCom.content("common_not_open"));
    EXPECT_EQ(Game.ddCom->getView<Liudao>()->getCurDupId(), 1003);
    player.tap("btnNext").wait(1).shot("side-liudao-next");
    player.back().tap("btnSanJie").wait(1).shot("side-sanjie");
    EXPECT_TRUE(player.sees("三界试炼"));
}

TEST_F(SideDungeonJourney, TheDailyFiguresStandAsFarAboveTheirPanelOnATallPhoneAsOnThePhone) {
    const auto gap = [] {
        const Liudao& view = *Game.ddCom->getView<Liudao>();
        return view.at("panList").getGlobalFixedBoundingBox().y -
               view.at("btnChallenge").getGlobalFixedBoundingBox().top();
    };
    director().setFrameSize({640, 1136});
    player.tap("btnDungeon").wait(1).tap("btnLiuDao").wait(1);
    const double onThePhone = gap();
    // Here the frame changes under an open view, so the short wait lets the layout follow before
    // gap measures again.
    director().setFrameSize({540, 1170});
    player.wait(0.1);
    EXPECT_NEAR(gap(), onThePhone, 1);
}

TEST_F(SideDungeonJourney, TheMonsterDungeonShowsItsFloorAndTellsTheEntryWhenItCloses) {
    // Listens from before the dungeon opens. Two views are closed below but one event is expected,
    // so closing the sweep view must not send it.
    Overheard closed(GlobalEvent::ON_MONSTER_II_DUP_VIEW_CLOSE);
    player.tap("btnTrial").wait(1).tapText("高难度探险 获法宝材料").wait(1).shot("side-monster");
    ASSERT_TRUE(player.finds("MonsterIIDupUI"));
    EXPECT_EQ(player.textOf("labSweep"), "3/3");
    EXPECT_TRUE(player.finds("panBtn2")) << "a floor between the first and the last fights and sweeps";
    EXPECT_FALSE(player.finds("panBtn1"));
    player.tap("panBtn2/btnSweep").wait(1).shot("side-monster-sweep");
    player.tap("btnOnce").wait(2);
    EXPECT_EQ(player.textOf("labSweep"), "2/3");
    player.tap("btnClose").wait(0.5).tap("btnClose").wait(0.5);
    EXPECT_FALSE(player.finds("MonsterIIDupUI"));
    EXPECT_EQ(closed.take(), 1u);
    ASSERT_TRUE(player.finds("Entry"));
    // The tile's count follows the dungeon's close.
    const std::vector<Node*> badges = player.matches("panRed/txt");
    // Three sweeps less the one just used make 2. The tiles' badges share one name, so it is
    // enough that one of them shows it.
    EXPECT_TRUE(std::ranges::any_of(badges, [](Node* badge) { return visibleText(*badge) == "2"; }));
}

TEST_F(SideDungeonJourney, ARefusedListStillOpensTheDailyViewOnWhatTheStoreHad) {
    refuse(cmd::DailyDupData, ResultCode::Failed);
    player.tap("btnDungeon").wait(1).tap("btnLiuDao").wait(1);
    ASSERT_TRUE(Game.ddCom->getView<Liudao>());
    EXPECT_EQ(Game.ddCom->getView<Liudao>()->getCurDupId(), 1003) << "the lists of the login stay";
    EXPECT_EQ(Game.ddCom->getRemainTimes(1003), 2);
}

}  // namespace

namespace {

class SideDungeonFights : public Journey {
protected:
    static bool inBattle() { return Game.getScenceIdx() == SCENCE_ID::BATTLE; }
    /// Starts the fight on the pre-fight screen and watches it to its result, then leaves the battle.
    void fightToTheEnd(std::string_view shot) {
        // The scene's index and the view are both waited for, because the next line uses the view
        // and the index alone doesn't promise that it exists.
        player.waitUntil([] { return inBattle() && Game.battleCom->getBattleView(); }, 20).wait(3);
        // A chosen skip is tapped off, so that the fight is played out.
        if (Game.battleCom->getBattleView()->isVipSkipChosen()) player.tap("vipSkip");
        player.tap("btnBattle");
        // The question doesn't come up before every fight, so it is answered only when seen.
        if (player.sees("确定")) player.tapText("确定");
        player.waitUntil([] { return Game.battleCom->getIsGameFinish(); }, 300);
        // The finish flag doesn't mean that the result layer is already there, so the layer has
        // its own wait.
        player.waitUntil([] { return Game.uiManager->getLayer<BattleResultUI>() != nullptr; }, 30).wait(1).shot(shot);
        player.tap("btn_close2").waitUntil([] { return !inBattle(); }, 10).wait(0.1);
    }
};

TEST_F(SideDungeonFights, AWonDailyFightComesBackOnTheFirstGroupOneDifficultyOn) {
    arrange([&] {
        // With nothing passed, difficulty 1 of group 1003 comes next. Its section 100301 is given
        // line-up 0 so that the fight has a team.
        me().state<server::DailyDungeons>().passed[1003] = 0;
        server::placeLineUp(me(), 100301, server::lineUpOf(me(), 0));
    });
    relogin();
    player.tap("btnDungeon").wait(1).tap("btnLiuDao").wait(1);
    auto& view = *Game.ddCom->getView<Liudao>();
    ASSERT_EQ(view.getCurDupId(), 1003);
    ASSERT_EQ(view.getCurDupHardIdx(), 1);
    EXPECT_EQ(Game.ddCom->getLimitStr(2, 1003), "通过上一个难度开启");
    player.tap("btnChallenge");
    fightToTheEnd("side-liudao-won");
    ASSERT_EQ(me().state<server::DailyDungeons>().passed[1003], 1);
    player.wait(1).shot("side-liudao-after");
    auto& again = *Game.ddCom->getView<Liudao>();
    EXPECT_EQ(again.getCurDupId(), 1003);
    EXPECT_EQ(again.getCurDupHardIdx(), 2) << "the new pass steps the carousel on";
    // The view has used up the mark by stepping on, so the step isn't repeated. The remembered
    // difficulty is still 1: the carousel's own step isn't stored as the player's choice.
    EXPECT_FALSE(Game.ddCom->getDB().checkInNew(1003));
    EXPECT_EQ(Game.ddCom->getRemainTimes(1003), 1);
    EXPECT_EQ(Game.ddCom->getCurSelectId(1003), 1);
}

TEST_F(SideDungeonFights, WithNoChallengeLeftTheButtonsBuyOne) {
    arrange([&] { me().state<server::DailyDungeons>().used[1003] = 2; });
    relogin();
    player.tap("btnDungeon").wait(1).tap("btnLiuDao").wait(1);
    ASSERT_EQ(Game.ddCom->getRemainTimes(1003), 0);
    player.tap("btnChallenge").wait(1).shot("side-liudao-buy");
    // The dialog asks the price of the day's first buy, the first of goods 996; confirming sends the buy.
    const AttrTriple price = ShopConfig.at(996).discount_price.front();
    // withNum(0) drops the amount and keeps the kind, to look up what is held. The buy must cost
    // exactly price.num and raise the challenges from 0 to 1.
    const int64_t held = holds(price.withNum(0));
    EXPECT_TRUE(player.sees(formatText("是否花费%s", price.num)));
    player.tapText("确定").wait(2);
    EXPECT_EQ(me().state<server::DailyDungeons>().bought[1003], 1);
    EXPECT_EQ(holds(price.withNum(0)), held - price.num);
    EXPECT_EQ(Game.ddCom->getRemainTimes(1003), 1);
    EXPECT_EQ(player.textOf("panTimes/txt2"), "1");
}

TEST_F(SideDungeonFights, APassedDifficultyIsSweptAndAnUnpassedOneShowsItsClears) {
    player.tap("btnDungeon").wait(1).tap("btnLiuDao").wait(1);
    player.tap("btnNext", 0.6);
    ASSERT_EQ(Game.ddCom->getView<Liudao>()->getCurDupHardIdx(), 2);
    // Difficulty 2 is already passed, so the button sweeps. Difficulty 3, reached further down, is
    // not, and there the same btnWipe leads to the strategy view.
    EXPECT_EQ(player.textOf("btnWipe"), "扫荡");
    player.tap("btnWipe").wait(1).shot("side-liudao-sweep");
    ASSERT_TRUE(player.finds("WipeOutView"));
    player.tap("btnOnce").wait(2);
    EXPECT_EQ(me().state<server::DailyDungeons>().used[1003], 1);
    EXPECT_EQ(Game.ddCom->getCurSelectId(1003), 2) << "the sweep remembers its difficulty";
    player.back().wait(0.5).tap("btnNext", 0.6);
    EXPECT_EQ(player.textOf("btnWipe"), "攻略");
    player.tap("btnWipe").wait(1);
    EXPECT_TRUE(player.finds("StrategyView"));
}

TEST_F(SideDungeonFights, AWonFloorPlaysTheAdvanceToTheNextFloor) {
    player.tap("btnTrial").wait(1).tapText("高难度探险 获法宝材料").wait(1);
    auto& view = *Game.monsterIIDupCom->getView<MonsterIIDupUI>();
    // Floor 3 is shown because 2 is passed; a win sets mk_id to 3, and the view then has to move
    // on to 4.
    ASSERT_EQ(view.getShownFloor(), 3);
    player.tap("panBtn2/btnFight");
    fightToTheEnd("side-monster-won");
    ASSERT_EQ(me().state<server::MonsterDungeon>().mk_id, 3);
    // kFadeEnd is the moment to look: floor 4 is already shown while the walk still runs.
    player.wait(MonsterIIDupUI::kFadeEnd).shot("side-monster-advancing");
    auto& back = *Game.monsterIIDupCom->getView<MonsterIIDupUI>();
    EXPECT_TRUE(back.isAdvancing());
    EXPECT_EQ(back.getShownFloor(), 4);
    back.checkAction();
    EXPECT_EQ(back.getShownFloor(), 4) << "a second start waits for the running walk";
    player.wait(4).shot("side-monster-advanced");
    EXPECT_FALSE(back.isAdvancing());
    EXPECT_EQ(player.textOf("labFloorName"), "藏宝·第4洞天");
    EXPECT_TRUE(back.at("panDetail").isVisible());
}

TEST_F(SideDungeonFights, AllSweepsAreSentOneAfterAnotherAsEachIsRevealed) {
    player.tap("btnTrial").wait(1).tapText("高难度探险 获法宝材料").wait(1).tap("panBtn2/btnSweep").wait(1);
    auto& sweeps = *Game.monsterIIDupCom->getView<MonsterIIDupWipeOutUI>();
    player.tap("btnAll").wait(0.3);
    EXPECT_EQ(server.received(cmd::MonsterDupSweep).size(), 1u) << "the next waits for the reveal";
    player.wait(0.3).shot("side-monster-sweeping");
    player.wait(6).shot("side-monster-swept");
    // One tap has sent three requests in turn, so there are three entries and an allowance of 0.
    EXPECT_EQ(sweeps.getEntryCount(), 3u);
    EXPECT_EQ(server.received(cmd::MonsterDupSweep).size(), 3u);
    EXPECT_EQ(me().state<server::MonsterDungeon>().fast_times, 0);
    EXPECT_EQ(player.textOf("labLeft"), "0");
    // With none left, a sweep turns into the purchase of one more, which the next standing brings.
    player.tap("btnOnce").wait(1).shot("side-monster-buy");
    // Still 3: with no allowance the tap asks about a purchase and sends no sweep.
    EXPECT_EQ(server.received(cmd::MonsterDupSweep).size(), 3u);
    EXPECT_TRUE(player.sees("扫荡次数"));
    player.tapText("确定").wait(2);
    EXPECT_EQ(me().state<server::MonsterDungeon>().fast_times, 1);
    EXPECT_EQ(player.textOf("labLeft"), "1");
}

TEST_F(SideDungeonFights, AnAllowanceAtTheTopOfItsRangeIsSweptOneAfterAnotherToo) {
    // Tickets, item 10032, and sweeps are both raised to the top, so that neither ends the run
    // early. Code that prepared a step for each sweep in advance would not get through this.
    setHolding(AttrTriple::item(10032, INT_MAX));
    arrange([&] {
        auto& standing = me().state<server::MonsterDungeon>();
        standing.fast_times = INT_MAX;
        // The client stays logged in here, so this push brings it the new allowance in place of a
        // relogin.
        me().push(cmd::MonsterDupData, {.mk_id = standing.mk_id, .fast_times = INT_MAX});
    });
    player.tap("btnTrial").wait(1).tapText("高难度探险 获法宝材料").wait(1).tap("panBtn2/btnSweep").wait(1);
    player.tap("btnAll").wait(0.3);
    EXPECT_EQ(server.received(cmd::MonsterDupSweep).size(), 1u);
    // One goes out after each reveal, and each reply counts one off.
    player.wait(4);
    const size_t sent = server.received(cmd::MonsterDupSweep).size();
    // The number depends on the pace of the reveals, so a range is accepted: 3 or more shows that
    // the run goes on, 6 or fewer that requests still wait for their reveals. With 4 sent the
    // label reads 2147483643.
    EXPECT_THAT(sent, testing::AllOf(testing::Ge(3u), testing::Le(6u)));
    EXPECT_EQ(player.textOf("labLeft"), std::to_string(INT_MAX - int(sent)));
}

TEST_F(SideDungeonFights, WithoutASweepTicketTheSweepShowsWhereToGetOne) {
    // Sweeps are left, but a sweep also needs a ticket, item 10032. The client checks this itself
    // and sends nothing.
    setHolding(AttrTriple::item(10032, 0));
    player.tap("btnTrial").wait(1).tapText("高难度探险 获法宝材料").wait(1).tap("panBtn2/btnSweep").wait(1);
    player.tap("btnOnce").wait(1).shot("side-monster-no-ticket");
    EXPECT_TRUE(player.finds("GainWayUI"));
    EXPECT_TRUE(server.received(cmd::MonsterDupSweep).empty());
}

}  // namespace

namespace {

class SideDungeonNovice : public Journey {
protected:
    // Logs in with another account, for which the monster dungeon is still closed.
    SideDungeonNovice() : Journey("novice") {}
};

TEST_F(SideDungeonNovice, ALockedTileShowsItsConditionAndOpensNothing) {
    Game.ddCom->openEntry();
    player.wait(1).shot("side-entry-novice");
    ASSERT_TRUE(player.finds("Entry"));
    player.tapText("高难度探险 获法宝材料");
    EXPECT_FALSE(player.finds("MonsterIIDupUI"));
    EXPECT_FALSE(toasts().empty());
    EXPECT_EQ(Game.ddCom->getRedNumById(6), 0) << "a closed dungeon counts nothing";
}

TEST_F(SideDungeonJourney, ChallengesLeftAtTheTopOfTheirCountAddUpToTheMostACountHolds) {
    arrange([&] {
        // Two groups with INT_MAX each: their plain sum would overflow an int, so the tile's count
        // has to stop at INT_MAX.
        me().push(cmd::DailyDupData, {.daily_dup_info = std::vector<DailyDupInfo>{{.id = 1001, .left_time = INT_MAX},
                                                                                  {.id = 1002, .left_time = INT_MAX}}});
    });
    constexpr int kLiudaoTile = 2;
    EXPECT_EQ(Game.ddCom->getRedNumById(kLiudaoTile), INT_MAX);
}

TEST_F(SideDungeonJourney, ATileShowsItsWholeCountAndTheButtonAtMost99) {
    arrange([&] { me().state<server::MonsterDungeon>().fast_times = 150; });
    relogin();
    // Id 6 is the monster dungeon's tile, which counts the sweeps left; the cap of 99 applies to
    // the total alone.
    EXPECT_EQ(Game.ddCom->getRedNumById(6), 150);
    EXPECT_EQ(Game.ddCom->getRedTotal(), 99);
    player.tap("btnTrial").wait(1);
    const std::vector<Node*> badges = player.matches("panRed/txt");
    EXPECT_TRUE(std::ranges::any_of(badges, [](Node* badge) { return visibleText(*badge) == "150"; }));
}

TEST_F(SideDungeonJourney, ASwipeAcrossTheMiddleMovesTheCarouselAndAShortOneDoesNot) {
    player.tap("btnDungeon").wait(1).tap("btnLiuDao").wait(1);
    const Liudao& view = *Game.ddCom->getView<Liudao>();
    const Size screen = view.getRoot().getContentSize();
    // Length, place and direction decide a swipe. Across the middle, 90 is too short and 120 is
    // enough, while 200 drawn 260 above it is ignored. A swipe to the left goes on to the next
    // difficulty, one to the right goes back.
    const Vec2 middle{screen.width / 2, screen.height / 2};
    player.drag(middle, middle - Vec2{90, 0}).wait(0.5);
    EXPECT_EQ(view.getCurDupHardIdx(), 1) << "90 is too short";
    player.drag(middle + Vec2{0, 260}, middle + Vec2{-200, 260}).wait(0.5);
    EXPECT_EQ(view.getCurDupHardIdx(), 1) << "outside the middle";
    player.drag(middle + Vec2{60, 0}, middle - Vec2{60, 0}).wait(0.5);
    EXPECT_EQ(view.getCurDupHardIdx(), 2);
    player.drag(middle - Vec2{60, 0}, middle + Vec2{60, 0}).wait(0.5);
    EXPECT_EQ(view.getCurDupHardIdx(), 1);
}

}  // namespace
