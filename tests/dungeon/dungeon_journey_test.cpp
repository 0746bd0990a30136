/*
 * Plays the main dungeon through the real screens: a scripted player taps, drags and waits, and
 * the tests compare what the screen shows with the client's store and the server's own record.
 * Server state is changed inside arrange, and a relogin follows where the client has to load
 * changed progress afresh. Waits matter throughout, since replies, sweeps and the advance of the
 * selection take time. Where a pre-fight screen would stand in the way, a test calls the dungeon
 * component directly and then leaves the battle, because the client learns of a pass only at that
 * point.
 */
#include "config/DungeonConfig.h"
#include "data/LocalDB.h"
#include "protocol/battle.h"
#include "server/features/dungeon.h"
#include "server/features/equipment.h"
#include "server/features/recharge.h"
#include "support/Journey.h"
#include "types/GlobalEvent.h"
#include "ui/activity/ActivityCom.h"
#include "ui/battle/BattleCom.h"
#include "ui/dungeon/CCDupMap.h"
#include "ui/dungeon/CCDupView.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/dungeon/QingheSkin.h"
#include "ui/equip/EquipDB.h"
#include "ui/role/PlayerDB.h"

namespace {

using testing::Contains;

// The first three are item ids for holds and grant; the last is the id of the look itself, which
// getQingheSkinState takes.
constexpr int kQuickFightItem = 10067, kSweepTicket = 10032, kSummerLookItem = 15402, kSummerLook = 4002;

// progress() is the server's record, while Game.dungeonCom->getDB() is the client's copy. Checking
// both shows that a change was made and also reached the client.
class DungeonJourney : public Journey {
protected:
    server::DungeonProgress& progress() { return me().state<server::DungeonProgress>(); }
    // Looked up on each call and not kept, since tests close the view, restart the client and open
    // the view again.
    CCDupView& chapterView() { return player.node<CCDupView>("CCDupView"); }
    void openDungeon() { player.tap("btnDungeon").wait(1); }
    /// The arrow to the chapter before shows once the map is scrolled to its start.
    ScriptedPlayer& toChapterBefore() {
        // Four drags cover up to 2240, so a map that starts scrolled far along still reaches its
        // start; the wait lets it settle before the arrow is tapped.
        for (int i = 0; i < 4; ++i) player.drag("panBg/scv", {560, 0});
        return player.wait(1).tap("btnL");
    }
};

TEST_F(DungeonJourney, TheChapterViewShowsTheNextSectionAndItsChallengeGoesToTheFightEntry) {
    openDungeon();
    player.shot("dungeon-chapter");
    EXPECT_TRUE(player.sees("第2章·狐妖姐弟"));
    // Chapter one has six sections, so section 15 is the ninth of chapter two: 15 - 6 = 9.
    EXPECT_EQ(player.textOf("panGrpDupId/txt"), "2-9");
    EXPECT_EQ(chapterView().getShownSection(), 15);
    player.tap("panDetail/btn/panel").wait(4).shot("dungeon-fight-entry");
    Game.battleCom->exitBat();
    player.wait(1);
    // The fight entry was left without a fight, so nothing was passed and no advance of the
    // selection begins: the value stays empty, neither true nor false.
    EXPECT_EQ(chapterView().getAutoSelect(), std::nullopt);
}

TEST_F(DungeonJourney, AFreeQuickFightThenAPaidOne) {
    // Later checks compare with this count, so the test does not depend on how many the account
    // starts with.
    const int64_t tokens = holds(kQuickFightItem);
    openDungeon();
    player.tap("btnQuickBat").shot("dungeon-quick-free");
    // The cost panel is absent, not merely zero, while the next quick fight is free.
    EXPECT_FALSE(player.finds("panCost"));
    player.tap("btnQuick").wait(2);
    // The server counts the fight, and the next line checks that the new count has reached the
    // client's store too.
    EXPECT_EQ(progress().q_times, 1);
    EXPECT_EQ(Game.dungeonCom->getDB().getData()->q_times, 1);
    EXPECT_EQ(holds(kQuickFightItem), tokens);

    player.tapOutside().tap("btnQuickBat").shot("dungeon-quick-paid");
    EXPECT_TRUE(player.finds("panCost"));
    player.tap("btnQuick").wait(2);
    EXPECT_EQ(holds(kQuickFightItem), tokens - 1);
    EXPECT_EQ(progress().q_times, 2);
}

TEST_F(DungeonJourney, TheIdlePileIsCollectedOnce) {
    const int64_t silver = holds(E_CURRENCY_ATTR::SILVER);
    openDungeon();
    player.tapOutside().tap("panGetAward").wait(2);
    EXPECT_THAT(toasts(), Contains("领取成功"));
    // Only growth is checked, because the amount depends on how long the pile has been growing.
    EXPECT_GT(holds(E_CURRENCY_ATTR::SILVER), silver);
    // The pile grows by the minute, so a few seconds after it was collected there is nothing to
    // take yet.
    player.tapOutside().tap("panGetAward").wait(1);
    EXPECT_THAT(toasts(), Contains("暂无奖励"));
}

TEST_F(DungeonJourney, TheSummerLookIsUnlockedWithItsItemAndWorn) {
    arrange([&] { server::finishFirstRecharge(me()); });
    // Two items, so that one is left after the unlocking: a second, wrongful charge would then
    // show as a lower count.
    grant({AttrTriple::item(kSummerLookItem, 2)});
    const int64_t items = holds(kSummerLookItem);
    openDungeon();
    player.tap("btnSkin").tap("entry2").shot("dungeon-skin");
    EXPECT_EQ(player.textOf("entry2/txtState"), "可激活");
    player.tap("btnConfirm").wait(1);
    // State 1 is the look being worn, which the entry shows as "使用中".
    EXPECT_EQ(Game.playerDB->getQingheSkinState(kSummerLook), 1);
    EXPECT_EQ(player.textOf("entry2/txtState"), "使用中");
    EXPECT_EQ(holds(kSummerLookItem), items - 1);

    // Wearing a look that is owned spends no unlocking item.
    player.tap("entry1").tap("btnConfirm").wait(1).tap("entry2").tap("btnConfirm").wait(1);
    EXPECT_EQ(Game.playerDB->getQingheSkinState(kSummerLook), 1);
    EXPECT_EQ(holds(kSummerLookItem), items - 1);
}

TEST_F(DungeonJourney, AnEliteSectionIsSweptUntilNoChallengeIsLeftThenResetAndSweptAgain) {
    const int64_t tickets = holds(kSweepTicket);
    openDungeon();
    toChapterBefore().wait(1.5).shot("dungeon-chapter-1");
    // The view had opened on chapter two; the arrow leads to chapter one, where the last section,
    // 6, is the one selected.
    EXPECT_EQ(chapterView().getShownSection(), 6);
    player.tap("btnWipe").shot("dungeon-sweep");
    EXPECT_EQ(player.textOf("btnAll"), "扫荡10次");
    // The ten runs go out as separate requests, so the wait has to last for all of them.
    player.tap("btnAll").wait(8).shot("dungeon-swept");
    EXPECT_THAT(toasts(), Contains("扫荡结束"));
    EXPECT_EQ(progress().elite.at(6).beat_time, 10);
    EXPECT_EQ(server.received(cmd::DungeonWipeOut).size(), 10u) << "one request for each run";
    EXPECT_EQ(holds(kSweepTicket), tickets - 10);
    // With no challenge left the single sweep is no longer offered either.
    EXPECT_FALSE(player.finds("btnOnce"));

    // The button that opened the sweep now asks about a reset, since all ten challenges are used.
    player.tapOutside().tap("btnWipe").shot("dungeon-reset").tapText("确定").wait(1);
    EXPECT_EQ(progress().elite.at(6).reset_time, 1);
    // The reset gives all ten challenges back, so the single sweep after it makes the count 1 and
    // not 11.
    EXPECT_EQ(Game.dungeonCom->getRemainTimes(6), 10);
    player.tap("btnWipe").tap("btnOnce").wait(2);
    EXPECT_EQ(progress().elite.at(6).beat_time, 1);
}

}  // namespace

namespace {

TEST_F(DungeonJourney, WinningTheLastSectionOfAChapterOffersTheNextOne) {
    // The next section, 15, is the last of chapter two (7 to 15), so winning it completes the
    // chapter.
    openDungeon();
    const int64_t mana = holds(E_ROLE_RECOVER_ATTR::MANA);
    player.tap("panDetail/btn/panel");
    // What the pre-fight screen's Fight asks, and what leaving the battle tells.
    Game.dungeonCom->reqChallenge(15);
    player.wait(1);
    // The server moves the progress as soon as the fight is won; the client's store still says 14
    // until the battle is left.
    EXPECT_EQ(progress().beat_id, 15);
    EXPECT_EQ(holds(E_ROLE_RECOVER_ATTR::MANA), mana - 6);
    EXPECT_EQ(Game.dungeonCom->getDB().getBeatId(), 14) << "the pass waits until the battle has been left";
    Game.battleCom->exitBat();
    player.wait(2).shot("dungeon-next-chapter");
    EXPECT_EQ(Game.dungeonCom->getDB().getBeatId(), 15);
    EXPECT_GT(Game.dungeonCom->getDB().getHardDupStar(15), 0);
    // The view stays on chapter two and keeps a flag, so that the player opens the new chapter
    // with a tap.
    EXPECT_EQ(chapterView().getNeedToOpenChap(), true);
    EXPECT_TRUE(player.sees("开启新章节"));
    EXPECT_TRUE(player.sees("第2章·狐妖姐弟"));

    // The offer must outlive the client: after a restart the view still has to know that the new
    // chapter was never opened.
    restart();
    openDungeon();
    EXPECT_TRUE(player.sees("开启新章节"));
    // While the offer stands, the challenge button opens the next chapter; section 16 is the first
    // one of chapter three.
    player.tap("panDetail/btn/panel").wait(2).shot("dungeon-chapter-3");
    EXPECT_TRUE(player.sees("第3章·双面傒囊"));
    EXPECT_EQ(chapterView().getShownSection(), 16);
    EXPECT_EQ(Game.dungeonCom->getDB().getOpenChapId(), 3);
    EXPECT_EQ(chapterView().getNeedToOpenChap(), false);
}

}  // namespace

namespace {

TEST_F(DungeonJourney, RefusedAndLateRepliesLeaveTheStoreAndTheScreenUsable) {
    // The reply comes three seconds late: after one second there is no view yet, after four there
    // is.
    delay(cmd::DungeonData, 3);
    player.tap("btnDungeon").wait(1);
    EXPECT_FALSE(player.finds("CCDupView")) << "the view waits for the progress";
    player.wait(3);
    EXPECT_TRUE(player.finds("CCDupView"));

    // The refusal holds for one request only; in the sweep below, the second tap on the same
    // button succeeds.
    refuse(cmd::DungeonQuickFight);
    player.tap("btnQuickBat").tap("btnQuick").wait(1);
    // The count may rise only with a reply that grants the fight, never when the request is sent.
    EXPECT_EQ(Game.dungeonCom->getDB().getData()->q_times, 0);

    refuse(cmd::DungeonWipeOut);
    toChapterBefore().wait(1.5).tap("btnWipe").tap("btnOnce").wait(2);
    // A refused sweep has to end like a finished one, or its buttons would stay disabled.
    EXPECT_THAT(toasts(), Contains("扫荡结束"));
    EXPECT_EQ(Game.dungeonCom->getDB().getHardDupTimes(6), 0);
    EXPECT_TRUE(player.node<Widget>("btnAll").isEnabled());
    player.tap("btnOnce").wait(2);
    EXPECT_EQ(Game.dungeonCom->getDB().getHardDupTimes(6), 1);
    // The refused run took number 1, so this one is shown as the second although the store counts
    // a single sweep.
    EXPECT_TRUE(player.sees("第2次")) << "the runs of one view are numbered on";
}

TEST_F(DungeonJourney, AnotherAccountStartsFromItsOwnProgress) {
    openDungeon();
    EXPECT_EQ(Game.dungeonCom->getDB().getBeatId(), 14);
    // The same client changes accounts, so whatever the store kept of the first one would show up
    // here: progress, elite records or a pass waiting to be shown (-1 means none).
    relogin("novice");
    EXPECT_EQ(Game.dungeonCom->getDB().getBeatId(), 0);
    EXPECT_TRUE(Game.dungeonCom->getDB().getHardDupList().empty());
    EXPECT_EQ(Game.dungeonCom->getDupIdFinishClose(), -1);
}

}  // namespace

namespace {

TEST_F(DungeonJourney, AProgressAwardIsClaimedForTheEliteStars) {
    const int64_t tickets = holds(kSweepTicket);
    openDungeon();
    // The red mark shows before the award view is opened, because 15 stars already satisfy the
    // award for 3.
    EXPECT_TRUE(player.node<Node>("btnYongchuang/panRed").isVisible());
    player.tap("btnYongchuang").wait(1).shot("dungeon-awards");
    EXPECT_TRUE(player.sees("精英星数：15/3"));
    EXPECT_TRUE(player.sees("精英星数：15/24"));
    player.tapBeside("精英关卡累计获得3星", "btnGet").wait(1).shot("dungeon-award-claimed");
    EXPECT_EQ(holds(kSweepTicket), tickets + 5);
    // The client's record of the award must turn to Finish, so that it is not offered again.
    EXPECT_EQ(Game.actCom->getDB().getActContent(910701)->state, ActState::Finish);
    // The award for 24 stars is not reached with 15, so its row has a button that leads away and
    // closes the award view.
    player.tapOutside().tapBeside("精英关卡累计获得24星", "btnGo");
    EXPECT_FALSE(player.finds("CCDupAwardView"));
}

}  // namespace

namespace {

TEST_F(DungeonJourney, AfterAPassTheSelectionAdvancesInThreeStepsUnlessATapCutsItShort) {
    // The first round passes 13 and ends with 14 selected. The second passes 14, but a selection
    // of 13 arrives during the advance and stays, where otherwise the next section would be
    // selected.
    arrange([&] { progress().beat_id = 12; });
    relogin();
    for (const bool tapped : {false, true}) {
        openDungeon();
        ASSERT_EQ(chapterView().getShownSection(), 13 + (tapped ? 1 : 0));
        player.tap("panDetail/btn/panel");
        Game.dungeonCom->reqChallenge();
        player.wait(1);
        Game.battleCom->exitBat();
        // Short enough to catch the advance while it runs: the flag is true and the challenge
        // button is disabled until it ends.
        player.wait(0.1);
        EXPECT_EQ(chapterView().getAutoSelect(), true);
        EXPECT_FALSE(player.node<Widget>("panDetail/btn/panel").isEnabled());
        // The event a tap on section 13 would send; it must end the advance and not be overridden
        // by its later steps.
        if (tapped) Game.notify(GlobalEvent::on_dungeon_selected, Value(13));
        player.wait(1);
        EXPECT_EQ(chapterView().getAutoSelect(), false);
        EXPECT_EQ(chapterView().getShownSection(), tapped ? 13 : 14) << tapped;
        EXPECT_TRUE(player.node<Widget>("panDetail/btn/panel").isEnabled());
        player.tap("btnClose");
    }
}

TEST_F(DungeonJourney, ABagShortOfASlotForEachPieceStopsAQuickFightAndAnIdleCollection) {
    openDungeon();
    // A quick fight brings two pieces, and so does a pile of two hours.
    arrange([&] { progress().off_time = server.world().now() - 2 * 3600; });
    // Two pieces need two slots, so the bag is tried with 2 - 1 = 1 free slot and then with none.
    for (const int64_t free : {DungeonRule::idlePieces(DungeonRule::kQuickFightSeconds) - 1, int64_t(0)}) {
        SCOPED_TRACE(free);
        // Fills the bag up to the wanted gap: with 50 slots free and one to be left, it grants 49
        // pieces.
        arrange([&] { me().grant({{E_ROLE_ATTR_TYPE::EQUIP, 180111, server::freeEquipmentSlots(me()) - free}}); });
        // The client judges by its own count of free slots, so it must have received the grant
        // before the buttons are tapped.
        ASSERT_EQ(Game.equipDB->getSlotEmptyCnt(), free);
        player.tap("btnQuickBat").tap("btnQuick").shot(formatText("dungeon-quick-bag-%s-free", free));
        EXPECT_TRUE(player.sees("装备背包空位不足，快速战斗获得的装备将无处存放。是否前往分解装备？"));
        player.tap("btn1");
        player.tap("panGetAward").wait(1.5).shot(formatText("dungeon-idle-bag-%s-free", free));
        EXPECT_TRUE(player.sees("装备背包空位不足，挂机收益中的装备将无处存放。是否前往分解装备？"));
        player.tap("btn1");
    }
    // The client asks its question before sending anything, so neither request has reached the
    // server.
    EXPECT_TRUE(server.received(cmd::DungeonQuickFight).empty());
    EXPECT_TRUE(server.received(cmd::DungeonDrawHandup).empty());
}

TEST_F(DungeonJourney, ASweepForAWantedItemShowsOnlyThatItem) {
    openDungeon();
    // Opens the sweep of section 6 with a wanted item, 50 of it; the view shows the number held
    // against that target.
    Game.dungeonCom->openWipeOutView(6, AttrTriple::item(17003, 50));
    player.wait(0.5).shot("dungeon-sweep-target");
    EXPECT_TRUE(player.sees("目标物品"));
    EXPECT_TRUE(player.sees(formatText("%s/50", holds(17003))));
    const auto& cells = player.node<Node>("panTop/panAward").getChildren();
    // Cells that are not wanted are hidden and not removed, so only the visible ones are counted.
    EXPECT_EQ(std::ranges::count_if(cells, [](const Ref<Node>& cell) { return cell->isVisible(); }), 1);
}

}  // namespace

namespace {

TEST_F(DungeonJourney, ANewChapterBehindARankOffersTheRankView) {
    arrange([&] { progress().beat_id = 40; });
    relogin();
    // Sets the stored flag by hand, since progress arranged on the server passes no section on
    // this client; it has to be there before the view opens.
    Game.localDB->setPlayerIntValue("dupView_m_NeedToOpenChap", 1);
    openDungeon();
    EXPECT_EQ(chapterView().getNeedToOpenChap(), true);
    EXPECT_TRUE(player.sees("第4章·酆都鬼影"));
    player.tap("panDetail/btn/panel").shot("dungeon-rank-needed");
    EXPECT_TRUE(player.sees("开启新章节需要达到大御灵师2星，是否前往提升境界？"));
    player.tapText("取消");
    // Declining must not use up the offer, either in the view or in the stored flag.
    EXPECT_EQ(chapterView().getNeedToOpenChap(), true);
    EXPECT_EQ(Game.localDB->getPlayerIntValue("dupView_m_NeedToOpenChap"), 1);
}

}  // namespace

namespace {

TEST_F(DungeonJourney, ThePeachGroveChapterShowsOnceTheGhostCityIsPassedAndItsFirstSectionWaitsForARank) {
    // The title's number and the chapter's id differ here: chapter 6, whose first section is shown
    // as "6-1", is titled "第5章".
    arrange([&] { progress().beat_id = DungeonChapConfig.at(5).lastId(); });
    relogin();
    openDungeon();
    player.shot("dungeon-chapter-6");
    EXPECT_TRUE(player.sees("第5章·桃之夭夭"));
    EXPECT_EQ(chapterView().getMap()->getChapter(), 6);
    EXPECT_EQ(player.textOf("panGrpDupId/txt"), "6-1");
    EXPECT_TRUE(player.sees("升至\"大御灵师5星\"开启"));
    // Its challenge leads to where the rank is earned, and starts no fight.
    player.tap("panDetail/btn/panel").wait(1).shot("dungeon-chapter-6-locked");
    EXPECT_TRUE(player.sees("获取途径"));
    EXPECT_TRUE(server.received(cmd::DungeonChallenge).empty());
}

}  // namespace

namespace {

/// The rival furthest down the main dungeon plays in its last chapter.
class FurthestRivalJourney : public Journey {
protected:
    // The name picks the account that the journey logs in with.
    FurthestRivalJourney() : Journey("rival8") {}
};

TEST_F(FurthestRivalJourney, ItsChapterViewOpensOnTheLastChapter) {
    player.tap("btnDungeon").wait(1).shot("dungeon-last-chapter");
    EXPECT_TRUE(player.sees("第5章·桃之夭夭"));
    // The last chapter starts at section 51, so this is its seventh section.
    EXPECT_EQ(player.node<CCDupView>("CCDupView").getShownSection(), 57);
}

}  // namespace
