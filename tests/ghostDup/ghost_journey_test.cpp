// A run of the tower: the start, the lent pool, a fight and what follows it, the draw, revives, giving up and the
// first-pass award.
#include <climits>

#include "config/AttendantRules.h"
#include "config/GameSystemConfig.h"
#include "config/GhostDupConfig.h"
#include "engine/text/ShowsText.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/Widget.h"
#include "server/features/ghost_dup.h"
#include "server/features/player.h"
#include "support/Journey.h"
#include "types/AttrType.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleResultUI.h"
#include "ui/battle/BattleView.h"
#include "ui/common/UIManager.h"
#include "ui/ghostDup/GhostAttendantUI.h"
#include "ui/ghostDup/GhostDrawUI.h"
#include "ui/ghostDup/GhostDupCom.h"
#include "ui/ghostDup/GhostDupDB.h"
#include "ui/ghostDup/GhostDupDetailUI.h"
#include "ui/ghostDup/GhostDupUI.h"
#include "ui/ghostDup/GhostFirstPassAwardUI.h"
#include "ui/ghostDup/GhostGetAttendantUI.h"
#include "ui/ghostDup/GhostSettleAccounts.h"
#include "ui/role/PlayerDB.h"
#include "ui/wards/recruitSucceedUI.h"

namespace {

using testing::Contains;
using enum E_GHOST_DUP_STATE;

// The run is held on both sides here: tower() is the server's record, which the tests change
// directly, and Game.ghostDupDB is what the client knows of it. A change to the first reaches the
// second through a push or the reply to a request, so tests that alter the record while a view is
// open push it as well.
class GhostJourney : public Journey {
protected:
    GhostJourney() {
        // The tower opens with the cultivation rank that its function asks for.
        arrange([&] { server::setValue(me(), GameSystemConfig.at(GhostDupRule::kTowerSystem).condition.at(0)); });
        // The rise in power that the new rank brings shows for a while.
        player.wait(4);
    }
    // A reference into the server's state, so writing through it changes the run. Nothing is sent
    // to the client by that alone.
    server::GhostTower& tower() { return me().state<server::GhostTower>(); }
    template <class View>
    static bool isOpen() {
        return Game.uiManager->isOpen<View>();
    }
    // Where this leads depends on the run: without one the tower's own view opens, with one under
    // way the view of its current floor.
    void openTower() {
        Game.ghostDupCom->openGhostDup();
        player.wait(1);
    }
    /// Starts a run and lets the pool's picker go.
    void startRun() {
        openTower();
        // GhostGetAttendantUI is open over the floor when this returns. The tests close it with
        // tapOutside before they use the buttons of the floor.
        player.tap("btnGo").tapText("确定").wait(2);
    }
    // Leaving out relived sets the count of revives back to 0. State and count are written
    // together and pushed once, so the client does not see one without the other.
    void setState(E_GHOST_DUP_STATE state, int relived = 0) {
        arrange([&] {
            tower().state = toInt(state);
            tower().relived = relived;
            server::pushGhostRun(me());
        });
        player.wait(0.5);
    }
};

TEST_F(GhostJourney, ARunStartsWithATryAndShowsTheLentPool) {
    openTower();
    player.shot("ghost-before-run");
    ASSERT_TRUE(isOpen<GhostDupUI>());
    EXPECT_EQ(player.textOf("labLeftTimes"), "3/3");
    EXPECT_FALSE(player.finds("btnAdd"));
    EXPECT_TRUE(player.finds("btnAward/imgRed")) << "the sixth floor has been passed, the fifth's award waits";

    player.tap("btnGo").shot("ghost-start-confirm").tapText("确定").wait(2).shot("ghost-lent-pool");
    EXPECT_TRUE(isOpen<GhostDupDetailUI>());
    EXPECT_FALSE(isOpen<GhostDupUI>());
    EXPECT_TRUE(isOpen<GhostGetAttendantUI>());
    EXPECT_EQ(tower().floor, 1);
    EXPECT_EQ(Game.ghostDupDB->getAttendantList().size(), 3u);
    // The start itself costs one of the three tries, before any floor has been fought.
    EXPECT_EQ(Game.playerDB->getGhostDupLeftTimes(), 2);

    player.tapOutside().wait(0.5).shot("ghost-floor");
    EXPECT_FALSE(isOpen<GhostGetAttendantUI>());
    EXPECT_EQ(player.textOf("lbProgress"), "1/9");
    EXPECT_EQ(player.textOf("labMonsterName"), "引路阴差");

    player.tap("btnAttendant").wait(1).shot("ghost-pool");
    ASSERT_TRUE(isOpen<GhostAttendantUI>());
    EXPECT_FALSE(player.node<Widget>("btn1").isEnabled()) << "the tab shown has its button disabled";
    // ... and wears the focus for it, not the grey of a button that cannot be pressed.
    const auto focused = [&](const char* tab, std::string_view name) {
        const Node& button = Game.uiManager->getLayer("GhostAttendantUI")->at(tab);
        // A tab counts as focused when txtUnable can be seen with the tab's name and txtEnable
        // cannot. The null checks come first, so a button without these labels answers false
        // instead of failing on a null pointer.
        const Node* shown = button.getChildByName("txtUnable");
        const Node* plain = button.getChildByName("txtEnable");
        return shown && plain && shown->canSeen() && dynamic_cast<const Text&>(*shown).getString() == name && !plain->canSeen();
    };
    EXPECT_TRUE(focused("btn1", "侍从"));
    EXPECT_FALSE(focused("btn2", "法宝"));
    player.tap("btn2").shot("ghost-pool-talismans");
    EXPECT_TRUE(focused("btn2", "法宝"));
    EXPECT_FALSE(focused("btn1", "侍从"));
    EXPECT_TRUE(player.sees("暂无可用法宝，闯关抽卡可获得"));

    // A lent attendant's detail pages through the pool, not through the player's own attendants.
    player.tap("btn1").tap("pan2/panShow").wait(1).shot("ghost-pool-detail");
    // Index 1, because pan2 is the second place in the pool. The breach goes into the lookup as
    // well, since the name is made from both.
    const server::Attendant& second = tower().attendants.at(1);
    EXPECT_TRUE(player.sees(AttendantRules::getAttendantName(second.tid, second.breach)));
}

TEST_F(GhostJourney, WithoutTheFirstBattleFlagTheStartSkipsOnlyItsConfirmation) {
    openTower();
    Game.ghostDupDB->setIsFirstBattle(1);
    // Counted beforehand, so the check below speaks of this tap alone.
    const size_t starts = server.received(cmd::GhostDupStart).size();
    player.tap("btnGo").wait(2).shot("ghost-start-unconfirmed");
    EXPECT_FALSE(player.sees("确定")) << "no confirmation";
    EXPECT_EQ(server.received(cmd::GhostDupStart).size(), starts + 1);
    EXPECT_TRUE(isOpen<GhostDupDetailUI>());
    EXPECT_EQ(tower().floor, 1);
}

TEST_F(GhostJourney, ARefusedStartLeavesTheTowerOpenAndARefusedPickLetsAnotherCardBeTaken) {
    openTower();
    refuse(cmd::GhostDupStart);
    player.tap("btnGo").tapText("确定").wait(1);
    EXPECT_TRUE(isOpen<GhostDupUI>());
    EXPECT_FALSE(isOpen<GhostDupDetailUI>());
    // Floor 0 on the server means that no run is going.
    EXPECT_EQ(tower().floor, 0);

    // The refusal was used up by the first attempt, so the same taps now start a run.
    player.tap("btnGo").tapText("确定").wait(2).tapOutside().wait(0.5);
    // The offer is written before setState, whose push then carries it to the client together with
    // the state that allows a draw.
    arrange([&] { tower().draw = {.type = toInt(E_GHOST_DRAW_TYPE::ATTENDANT), .ids = {2101, 2102, 2103}}; });
    setState(CAN_DRAW_CARD);
    Game.ghostDupCom->openGhostDrawUI();
    player.wait(1);
    refuse(cmd::GhostDupDraw);
    player.tap("p1/back").wait(1);
    auto& draw = player.node<GhostDrawUI>("GhostDrawUI");
    // After the refusal no card may stay marked as selected. If one did, the view would take the
    // pick as done and ignore the next card.
    EXPECT_EQ(draw.getSelected(), std::nullopt);
    EXPECT_TRUE(player.finds("btnChange"));
    player.tap("p3/back").wait(1);
    EXPECT_EQ(draw.getSelected(), 3);
    // Cards are numbered from 1, so p3 is the third id of the offer.
    EXPECT_EQ(tower().attendants.back().tid, 2103);
}

TEST_F(GhostJourney, WithoutTriesTheStartBuysOneAndTheClockShowsTheNext) {
    setHolding({E_ROLE_RECOVER_ATTR::GHOST_DUP_TIMES, 0});
    openTower();
    player.shot("ghost-no-tries");
    EXPECT_EQ(player.textOf("labLeftTimes"), "0/3");
    EXPECT_TRUE(player.finds("btnAdd"));
    EXPECT_THAT(player.textOf("labTime"), testing::EndsWith("后恢复1次"));
    player.tap("btnGo").shot("ghost-buy-try");
    // No start may reach the server without a try. The purchase below does not start a run either,
    // it leaves the count at 1 for the next tap.
    EXPECT_TRUE(server.received(cmd::GhostDupStart).empty());
    EXPECT_TRUE(player.sees("购买1次挑战次数")) << "the start offers a try from the shop instead";
    player.tapText("确定").wait(1);
    EXPECT_EQ(Game.playerDB->getGhostDupLeftTimes(), 1);
    EXPECT_EQ(player.textOf("labLeftTimes"), "1/3");
}

TEST_F(GhostJourney, AWonFloorOpensTheBoxThenTheDrawAndWalksOn) {
    startRun();
    player.tapOutside().wait(0.5);
    player.tap("btnBattle");
    // Entering the fight takes an unknown number of frames, and the battle view may come later
    // than the scene. Both are awaited before anything is tapped there; the second btnBattle
    // belongs to the battle view.
    player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::BATTLE && Game.battleCom->getBattleView(); }, 20)
        .wait(3)
        .shot("ghost-fight-entry")
        .tap("btnBattle");
    player.waitUntil([] { return isOpen<BattleResultUI>(); }, 90).wait(3);
    ASSERT_EQ(tower().state, toInt(CAN_GET_BOX_AWARD)) << "the pool should beat the first floor";
    // The box's awards rise after 1.2 s, land in half a second and stand for a second before they go.
    player.tap("btn_close2").wait(2.2).shot("ghost-box");
    player.waitUntil([] { return isOpen<GhostDrawUI>(); }, 10).wait(1).shot("ghost-draw");
    EXPECT_EQ(server.received(cmd::GhostDupBox).size(), 1u);
    EXPECT_EQ(Game.ghostDupDB->getCurGhostState(), CAN_DRAW_CARD);
    EXPECT_TRUE(player.sees("3次"));

    // A copy, because the pick moves the run on and the record may not hold this offer any longer
    // when the result is compared.
    const std::vector<int> offer = tower().draw.ids;
    ASSERT_EQ(offer.size(), 3u);
    player.tap("p2/back").wait(3).shot("ghost-draw-picked");
    ASSERT_TRUE(isOpen<recruitSucceedUI>()) << "the picked attendant is shown";
    player.back();
    EXPECT_EQ(tower().floor, 2);
    // The three lent at the start and the one just picked.
    ASSERT_EQ(tower().attendants.size(), 4u);
    EXPECT_EQ(tower().attendants.back().tid, offer[1]) << "the second card joins the pool";
    EXPECT_EQ(player.node<GhostDrawUI>("GhostDrawUI").getSelected(), 2);
    ASSERT_TRUE(isOpen<GhostDrawUI>());
    EXPECT_FALSE(player.finds("btnChange"));
    // The view is still open with the other cards on it, so the tap does land on a card and must
    // be ignored.
    player.tap("p1/back");
    EXPECT_EQ(server.received(cmd::GhostDupDraw).size(), 1u) << "a second card after the pick sends nothing";

    player.tapOutside().wait(2).shot("ghost-next-floor");
    EXPECT_FALSE(isOpen<GhostDrawUI>());
    EXPECT_EQ(player.textOf("lbProgress"), "2/9");
    EXPECT_EQ(player.textOf("labMonsterName"), "持灯鬼卒");
}

TEST_F(GhostJourney, ASkippedFightClaimsItsBoxOnceThoughTheViewHearsItTwice) {
    startRun();
    player.tapOutside().wait(0.5);
    ASSERT_TRUE(Game.ghostDupDB->checkThisDupCanShip(1)) << "the sixth floor passed lets the first be skipped";
    player.tap("btnBattle");
    player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::BATTLE && Game.battleCom->getBattleView(); }, 20)
        .wait(3);
    // The choice may already be on, and a tap would then switch it off again.
    if (!Game.battleCom->getBattleView()->isVipSkipChosen()) player.tap("vipSkip");
    player.tap("btnBattle");
    // The confirmation is answered if it comes up, and the test goes on without it otherwise.
    if (player.sees("确定")) player.tapText("确定");
    player.waitUntil([] { return isOpen<BattleResultUI>(); }, 90).wait(3);
    ASSERT_EQ(server.received(cmd::GhostDupBattle).back(), Value::list({0, 1})) << "sent as skipped";
    ASSERT_EQ(tower().state, toInt(CAN_GET_BOX_AWARD));
    player.tap("btn_close2").wait(1.6).shot("ghost-skipped-box");
    player.waitUntil([] { return isOpen<GhostDrawUI>(); }, 10);
    // The view hears of the result more than once when a fight is skipped. A single request shows
    // that the second notice does not claim the box again.
    EXPECT_EQ(server.received(cmd::GhostDupBox).size(), 1u);
}

TEST_F(GhostJourney, ATalismanDrawIsPreviewedChangedAndPickedAndTheRestTurnOver) {
    startRun();
    player.tapOutside().wait(0.5);
    // Floor and offer are set together with one push, so the client does not get a talisman offer
    // for the first floor. The state that allows the draw follows with setState.
    arrange([&] {
        tower().floor = 2;
        tower().draw = {.type = toInt(E_GHOST_DRAW_TYPE::TALISMAN), .ids = {3001, 3002, 3003}};
        server::pushGhostRun(me());
    });
    setState(CAN_DRAW_CARD);
    // Read before the preview and the change, both of which are paid for below.
    const int64_t gold = holds(AttrTriple{E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::GOLD)});
    Game.ghostDupCom->openGhostDrawUI();
    player.wait(1).shot("ghost-draw-talismans");
    auto& draw = player.node<GhostDrawUI>("GhostDrawUI");
    EXPECT_FALSE(player.finds("panValue")) << "a talisman draw has no value panel";
    EXPECT_TRUE(player.finds("imgTitle2"));

    player.tap("btnShow").shot("ghost-draw-preview-confirm").tapText("确定").wait(1).shot("ghost-draw-previewed");
    EXPECT_TRUE(draw.isShowView());
    // The offer already lies open, so there is nothing to pay for a second time.
    EXPECT_FALSE(player.node<Widget>("btnShow").isEnabled());
    EXPECT_EQ(draw.previewsLeft(), 2);

    player.tap("btnChange").tapText("确定").wait(1).shot("ghost-draw-changed");
    EXPECT_FALSE(draw.isShowView()) << "a new offer is not previewed";
    EXPECT_EQ(draw.changesLeft(), 2);
    EXPECT_NE(tower().draw.ids, (std::vector<int>{3001, 3002, 3003}));
    // Counts that a reply holds at the bottom of their type leave what is left at the top of its own.
    const int type = toInt(E_GHOST_DRAW_TYPE::TALISMAN);
    // Subtracting INT_MIN from the allowance of 3 would overflow an int, so the result is held at
    // INT_MAX.
    draw.setData({.type = type, .ids = tower().draw.ids, .change_times = INT_MIN, .view_times = INT_MIN});
    EXPECT_EQ(std::pair(draw.changesLeft(), draw.previewsLeft()), std::pair(INT_MAX, INT_MAX));
    // Puts back the true counts, one change and one preview used, before the test goes on with the
    // pick.
    draw.setData({.type = type, .ids = tower().draw.ids, .change_times = 1, .view_times = 1});
    // The preview and the change cost 30 gold between them. The two setData calls above act on the
    // view alone and cost nothing.
    EXPECT_EQ(holds(AttrTriple{E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::GOLD)}), gold - 30);

    // Taken from the changed offer, as the three ids set at the beginning are no longer on the
    // cards.
    const int picked = tower().draw.ids.at(0);
    player.tap("p1/back").wait(3).shot("ghost-draw-got-talisman");
    EXPECT_TRUE(std::ranges::any_of(tower().talismans, [picked](const auto& one) { return one.tid == picked; }));
    // This tap closes the picture of the new talisman. The draw stays open beneath it, and the
    // cards that were not picked then show their faces.
    player.tapOutside().wait(2).shot("ghost-draw-rest-turned");
    EXPECT_TRUE(Game.uiManager->isOpen<GhostDrawUI>());
    EXPECT_FALSE(player.finds("p2/back")) << "the other cards have turned over";
    EXPECT_TRUE(player.finds("p2/item/itemTalisman"));
}

TEST_F(GhostJourney, ALostFloorRevivesThriceFreeThenForGoldUntilNoneIsLeft) {
    startRun();
    player.tapOutside().wait(0.5);
    setState(DEAD);
    // The buttons are redrawn by hand, so that the texts read below belong to the state just
    // pushed.
    Game.ghostDupCom->getView<GhostDupDetailUI>()->updateBtnState();
    player.wait(0.2).shot("ghost-dead");
    EXPECT_EQ(player.textOf("labFree"), "免费(剩余3/3次)");
    player.tap("btnRevive").wait(1);
    EXPECT_EQ(tower().relived, 1);
    EXPECT_EQ(tower().state, toInt(NORMAL));

    const int64_t gold = holds(AttrTriple{E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::GOLD)});
    // Three revives used means that the free ones are gone. The next costs 20 gold, and the paid
    // ones are counted apart, with all five still left.
    setState(DEAD, 3);
    Game.ghostDupCom->getView<GhostDupDetailUI>()->updateBtnState();
    player.wait(0.2).shot("ghost-dead-paid");
    EXPECT_TRUE(player.finds("panCost/cell"));
    player.tap("btnRevive").shot("ghost-revive-confirm");
    EXPECT_TRUE(player.sees("是否花费20元宝复活？（本次闯关剩余5/5次）"));
    player.tapText("确定").wait(1);
    EXPECT_EQ(tower().relived, 4);
    EXPECT_EQ(holds(AttrTriple{E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::GOLD)}), gold - 20);

    // The 8 are the three free and the five paid revives together, so nothing is left.
    setState(DEAD, 8);
    Game.ghostDupCom->getView<GhostDupDetailUI>()->updateBtnState();
    const size_t sent = server.received(cmd::GhostDupRelive).size();
    player.tap("btnRevive").wait(0.5);
    EXPECT_THAT(toasts(), Contains("没有复活次数"));
    // The client answers by itself with the toast. The count from before the tap is needed because
    // the two revives above did send requests.
    EXPECT_EQ(server.received(cmd::GhostDupRelive).size(), sent);
}

TEST_F(GhostJourney, TheRevivesLeftStayInRangeWhateverTheRunCounts) {
    startRun();
    player.tapOutside().wait(0.5);
    setState(DEAD, INT_MIN);
    Game.ghostDupCom->getView<GhostDupDetailUI>()->updateBtnState();
    // With INT_MIN revives counted, 3 less that number does not fit into an int, and the text
    // shows the largest int instead of a wrapped negative number.
    EXPECT_EQ(player.textOf("labFree"), "免费(剩余2147483647/3次)");
    setState(DEAD, INT_MAX);
    Game.ghostDupCom->getView<GhostDupDetailUI>()->updateBtnState();
    // At the other end no revive is left, free or paid. The cost panel is still shown, but the tap
    // brings the toast and sends no request.
    EXPECT_TRUE(player.finds("panCost/cell"));
    const size_t sent = server.received(cmd::GhostDupRelive).size();
    player.tap("btnRevive").wait(0.5);
    EXPECT_THAT(toasts(), Contains("没有复活次数"));
    EXPECT_EQ(server.received(cmd::GhostDupRelive).size(), sent);
}

TEST_F(GhostJourney, GivingUpSettlesTheRunAndLeadsBackToTheTower) {
    startRun();
    player.tapOutside().wait(0.5);
    player.tap("btnReset").tapText("确定").wait(1).shot("ghost-settlement");
    ASSERT_TRUE(isOpen<GhostSettleAccounts>());
    EXPECT_EQ(tower().floor, 0);
    // The settlement counts floors passed, not the floor reached: giving up on the first floor
    // makes 0.
    EXPECT_EQ(player.textOf("labFloor"), "第0关");
    player.tap("btnClose").wait(1);
    EXPECT_FALSE(isOpen<GhostSettleAccounts>());
    EXPECT_FALSE(isOpen<GhostDupDetailUI>());
    EXPECT_TRUE(isOpen<GhostDupUI>());
    // The client must forget the run as well, or the tower would lead back to the floor that was
    // given up.
    EXPECT_EQ(Game.ghostDupDB->getOriGhostDupID(), 0);
}

TEST_F(GhostJourney, TheLastFloorsBoxEndsTheRunAndTheSettlementShowsTheTop) {
    startRun();
    player.tapOutside().wait(0.5);
    player.tap("btnPause").wait(0.5);
    EXPECT_FALSE(isOpen<GhostDupDetailUI>()) << "a pause leaves the run going";
    // Done while the floor's view is closed, so the view opened next meets a finished last floor
    // with its box unclaimed.
    arrange([&] {
        tower().floor = 9;
        tower().state = toInt(CAN_GET_BOX_AWARD);
    });
    openTower();
    ASSERT_TRUE(isOpen<GhostDupDetailUI>()) << "the tower opens on the run's floor";
    // No tap is made here: the view claims the waiting box by itself, and the settlement follows.
    player.waitUntil([] { return isOpen<GhostSettleAccounts>(); }, 10).wait(0.5).shot("ghost-finished");
    EXPECT_EQ(server.received(cmd::GhostDupBox).size(), 1u);
    EXPECT_FALSE(isOpen<GhostDrawUI>()) << "a finished run offers no draw";
    // The ninth floor counts as passed, so this is 9, while the server's record below is already
    // back at 0.
    EXPECT_EQ(player.textOf("labFloor"), "第9关");
    EXPECT_FALSE(player.finds("labUnlock")) << "nothing lies beyond the last floor";
    EXPECT_EQ(tower().floor, 0);
}

TEST_F(GhostJourney, TheFirstPassAwardOfAPassedFloorIsClaimedOnce) {
    openTower();
    player.tap("btnAward").wait(1).shot("ghost-first-pass");
    ASSERT_TRUE(isOpen<GhostFirstPassAwardUI>());
    EXPECT_TRUE(player.sees("第5关"));
    {
        // The fillers above the floors show their row's background alone.
        const std::vector<Ref<Widget>> rows = player.node<ListView>("lv").getItems();
        // The first row is read next, so an empty list has to end the test here. The block around
        // these lines lets go of the references to the rows before the claim changes the list.
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(visibleText(*rows.front()), "") << "the first row is a filler";
        for (const Ref<Widget>& row : rows) {
            const std::string text = visibleText(*row);
            // A row is either a filler without any text or a floor, whose text starts with its
            // number.
            EXPECT_TRUE(text.empty() || text.starts_with("第")) << text;
        }
    }
    // Read before the claim, so that the award of 300 shows as a difference whatever the player
    // held.
    const int64_t fire = holds(AttrTriple{E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::FIRE_SPIRIT)});
    player.tap("btnGet").wait(1).shot("ghost-first-pass-claimed");
    EXPECT_EQ(holds(AttrTriple{E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::FIRE_SPIRIT)}), fire + 300);
    EXPECT_THAT(tower().claimed, Contains(5));
    EXPECT_FALSE(player.finds("btnGet"));
    // No other award may be waiting: the sixth floor is the highest passed, and up to it the fifth
    // was the last one unclaimed.
    EXPECT_FALSE(Game.ghostDupDB->checkHaveCanGetFirstPassAward());
}

}  // namespace
