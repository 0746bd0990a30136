/*
 * Plays the tavern as a player does, by taps and waits, and compares what the views show with the
 * client's stores, the holdings and the requests that the server received. Most draw tests follow
 * one path: open the pool page, tap a button in a pool's cell, sit through the animation and any
 * attendant view, and end at the result. Other tests cover recruiting an attendant, exchanging
 * recruit items and the hints shown when something is lacking. The waits belong to the checks,
 * since views open late and some ignore or refuse input for a while.
 */
#include <gmock/gmock.h>
#include "config/BaseAttendantConfig.h"
#include "config/DhConfig.h"
#include "config/LuckPoolConfig.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/attendant.h"
#include "protocol/exchange.h"
#include "protocol/tavern.h"
#include "server/features/dungeon.h"
#include "server/features/player.h"
#include "support/Journey.h"
#include "support/Openings.h"
#include "support/Overheard.h"
#include "types/AttrType.h"
#include "types/GlobalEvent.h"
#include "types/HallBuildingType.h"
#include "types/ShellEvents.h"
#include "types/SystemFuncType.h"
#include "ui/activity/ActivityCom.h"
#include "ui/activity/ActivityDB.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/CCComExchangeUI.h"
#include "ui/common/ComAwardContent.h"
#include "ui/common/UIManager.h"
#include "ui/mainhall/CCBuilding.h"
#include "ui/mainhall/HomeView.h"
#include "ui/recharge/RcgTipsView.h"
#include "ui/role/PlayerDB.h"
#include "ui/tool/GainWayUI.h"
#include "ui/wards/TavernCom.h"
#include "ui/wards/TavernDB.h"
#include "ui/wards/TavernUI.h"
#include "ui/wards/WardsCom.h"
#include "ui/wards/exchangeUI.h"
#include "ui/wards/recruitSucceedUI.h"
#include "ui/wards/recruitUI.h"
#include "ui/wards/wardsSelectUI.h"

namespace {

constexpr AttrTriple kSilver{E_CURRENCY_ATTR::SILVER};

struct TavernJourney : Journey {
    // Static, so that the waitUntil conditions can call it from lambdas that capture nothing.
    template <class View>
    static bool isOpen() {
        return Game.uiManager->isOpen<View>();
    }
    // Dereferences the layer without a check, so the tavern has to be open by then; openPools()
    // waits for that.
    TavernUI& tavern() { return *Game.uiManager->getLayer<TavernUI>(); }
    /// Through the recruitment system's jump, on the pool page.
    void openPools() {
        Game.gameSystemCom->Goto({toInt(E_SYSTEM_TYPE::WARDS), 1});
        player.waitUntil([] { return isOpen<TavernUI>(); }).tap("btnTab1").wait(0.5);
    }
    // Cells made from one template share their name and differ by tag alone. A missing tag ends in
    // fail(), so callers get a reference and have no null to handle.
    Node& tagged(std::string_view name, int tag) {
        for (Node* each : player.matches(name)) {
            if (each->getTag() == tag) return *each;
        }
        fail("no %s tagged %s", std::string(name), tag);
    }
    Node& poolCell(int pool) { return tagged("poolCell", pool); }
    /// An attendant of a reached rank that the player lacks, and whose cost the other recruit items cover.
    int recruitable() {
        // Takes the first attendant that fits, rank by rank. Ranks above the player's own are
        // skipped, since their recruitment would be blocked. A result of 0 means that none is
        // lacking, which callers rule out before they go on.
        for (const auto& [gradation, ranks] : Game.tavernDB->getAllDhAttList()) {
            for (const auto& [rank, tids] : ranks) {
                if (rank > Game.playerDB->getCurDHId()) continue;
                for (const int tid : tids) {
                    if (!Game.attendantDB->isHaveAttendant(tid)) return tid;
                }
            }
        }
        return 0;
    }
    /// Through the attendants it brought, if any, to the result, which it closes.
    void finishDraw() {
        // Either view may come first, depending on whether the draw brought an attendant, so the
        // wait accepts both. The attendant view ignores taps during its first three seconds, hence
        // the wait before the tap.
        player.waitUntil([] { return isOpen<ComAwardContent>() || isOpen<recruitSucceedUI>(); }, 6);
        if (isOpen<recruitSucceedUI>()) player.wait(3).tapOutside();
        player.waitUntil([] { return isOpen<ComAwardContent>(); }).back();
    }
    // Counts requests that reached the server, refused ones included. An unchanged figure
    // therefore shows that the client held the draw back itself.
    size_t draws() { return server.received(cmd::LotteryDraw).size(); }
};

}  // namespace

TEST_F(TavernJourney, AFreeDrawPlaysItsAnimationShowsTheAttendantAndTheResultAndBuysAgain) {
    // Has to listen before the draw starts, or the opening that is counted further down would go
    // unrecorded.
    Overheard<ViewOpenEvent> opened(GlobalEvent::VIEW_OPEN_EVENT);
    openPools();
    player.shot("tavern-pools");
    EXPECT_LE(Game.tavernDB->getRefreshTime(1), 0);
    const int64_t silver = holds(kSilver);

    player.tap(poolCell(1).at("btnOne"));
    EXPECT_EQ(draws(), 1u);
    EXPECT_EQ(holds(kSilver), silver) << "the free draw costs nothing";
    player.wait(0.5).shot("tavern-draw-animation");
    // The animation is still running half a second after the tap, and it has to be over once the
    // attendant view is up.
    EXPECT_TRUE(tavern().isPlayingSpineAction());
    player.waitUntil([] { return isOpen<recruitSucceedUI>(); }, 5).wait(1);
    EXPECT_FALSE(tavern().isPlayingSpineAction());
    EXPECT_EQ(std::ranges::count(opened.events, "recruitSucceedUI", &ViewOpenEvent::name), 1)
        << "the draw's 20005 opens none";

    // About one second after the view opened, so this tap falls into the time in which it is
    // ignored.
    player.tapOutside();
    EXPECT_TRUE(isOpen<recruitSucceedUI>()) << "a tap within three seconds does nothing";
    // One second and another 2.5 make 3.5, past the three seconds, so this tap closes the view.
    // The last wait gives the result time to appear.
    player.wait(2.5).shot("tavern-draw-attendant").tapOutside().wait(1.2);
    EXPECT_FALSE(isOpen<recruitSucceedUI>());
    ASSERT_TRUE(isOpen<ComAwardContent>());
    player.shot("tavern-draw-result");
    EXPECT_TRUE(player.sees("再来一次"));
    EXPECT_GT(Game.tavernDB->getRefreshTime(1), 0) << "the free draw has been used";

    // The free draw is gone, so the repeat costs the single price of 100000 silver. It goes out
    // without a question, which is kept for gold.
    player.tap("btnAgain").wait(0.3);
    EXPECT_FALSE(isOpen<ComAwardContent>());
    EXPECT_EQ(draws(), 2u) << "silver is not asked about";
    EXPECT_EQ(holds(kSilver), silver - 100000);
    // Calls the handler directly, 0.3 seconds after the last draw. The client refuses it with a
    // toast, and the server's count stays at 2.
    tavern().onBtnLuckClicked(1, TavernUI::ONE);
    EXPECT_EQ(draws(), 2u) << "the same draw within a second is refused";
    EXPECT_THAT(toasts(), testing::Contains(stringCfgCom.content("mk_team_tip59")));
}

TEST_F(TavernJourney, ThePoolCellsFollowThePoolsThatARankOpens) {
    arrange([&] { server::setValue(me(), {E_BASE_ATTR::DH_ID, 3500}, E_SOURCE::GM); });
    openPools();
    // The pools that the list's cells show once it is scrolled to its end.
    auto shownAtTheEnd = [this] {
        player.node<ScrollView>("scvPools").jumpToBottom();
        player.wait(0.2);
        std::vector<int> pools;
        for (Node* cell : player.matches("poolCell")) {
            if (cell->isVisible() && cell->getTag() != 0) pools.push_back(cell->getTag());
        }
        std::ranges::sort(pools);
        return pools;
    };
    EXPECT_EQ(shownAtTheEnd(), (std::vector<int>{1, 2, 5, 6})) << "the two that the next rank opens show locked";

    // The rank opens pools 5 and 6, and pool 7 comes into view behind the open ones.
    arrange([&] { server::setValue(me(), {E_BASE_ATTR::DH_ID, 4100}, E_SOURCE::GM); });
    // Open pools come first by falling id, then the locked one: 6, 5, 2, 1, 7. The view holds four
    // cells, so at its end pool 6 has scrolled out at the top. That is why an open pool is absent
    // here.
    EXPECT_EQ(shownAtTheEnd(), (std::vector<int>{1, 2, 5, 7}));
    player.shot("tavern-pools-opened");
    EXPECT_TRUE(poolCell(5).at("panOpen").isVisible());
    EXPECT_TRUE(poolCell(7).at("panLocked").isVisible());

    // Back down, pool 7 leaves and 5 and 6 are locked again.
    arrange([&] { server::setValue(me(), {E_BASE_ATTR::DH_ID, 3500}, E_SOURCE::GM); });
    EXPECT_EQ(shownAtTheEnd(), (std::vector<int>{1, 2, 5, 6}));
    EXPECT_TRUE(poolCell(5).at("panLocked").isVisible());
}

// While the four-pick-one's recruitment runs, the chosen attendant's pool leads the list with the time its activity has
// left, and draws.
TEST_F(TavernJourney, TheChosenAttendantsPoolLeadsTheListWithItsTimeAndDraws) {
    // Past the main dungeon's section that the pool waits for, as the client hears at its next login.
    arrange([&] {
        // Both steps are needed: the first meets the pool's condition, the second brings the
        // dungeon's own record to the same progress.
        raiseToHold(me(), LuckPoolConfig.at(11).condition);
        me().state<server::DungeonProgress>().beat_id = int(me().holds({E_ROLE_ATTR::DUP_PROCESS}));
    });
    relogin();
    // The activity's data arrives some time after the login, and the pool depends on the attendant
    // chosen there.
    player.waitUntil([] { return Game.actCom->getDB().get4pick1AttendantId() == 2402; });
    // Through the home city's barrier, brought to the middle and tapped there.
    player.waitUntil([] { return Game.uiManager->getLayer<HomeView>() != nullptr; });
    HomeView& home = *Game.uiManager->getLayer<HomeView>();
    // The order matters: the tap's position is computed from the building's box on screen, so the
    // city has to be moved first.
    home.moveToBuilding(toInt(E_BUILDING::JIJIE));
    player.tapAt(home.getBuilding(E_BUILDING::JIJIE)->getContener().getGlobalFixedBoundingBox().center());
    player.waitUntil([] { return isOpen<TavernUI>(); }).tap("btnTab1").wait(0.5);
    // The tag is the pool's id, and pool 11 belongs to attendant 2402; pools 12 to 14 belong to
    // the others and must not appear.
    Node& cell = poolCell(11);
    EXPECT_TRUE(cell.at("panOpen").isVisible());
    for (Node* each : player.matches("poolCell"))
        EXPECT_THAT(each->getTag(), testing::Not(testing::AnyOf(12, 13, 14))) << "another attendant's pool";
    const auto& left = cell.at<Text>("labActTime");
    EXPECT_TRUE(left.isVisible());
    // As the label counted it at the last whole second.
    const double leftNow = Game.tavernDB->getActLeftTime(11);
    EXPECT_THAT(left.getString(),
                testing::AnyOf(stringCfgCom.contentfmt("act_left_time", TimeUtil.getDayFormat(leftNow)),
                               stringCfgCom.contentfmt("act_left_time", TimeUtil.getDayFormat(leftNow + 1))));
    player.shot("tavern-chosen-pool");
    player.tap(cell.at("btnOne"));
    // The request carries the pool first and the kind of draw second.
    EXPECT_EQ(server.received(cmd::LotteryDraw).back(), Value::list({11, 1}));
    finishDraw();
    EXPECT_GT(Game.tavernDB->getRefreshTime(11), 0) << "the server took the free draw";
}

TEST_F(TavernJourney, AGoldDrawAsksFirstAndARefusedOneChangesNothing) {
    // With either item in hand a draw could be paid with it, and the question about gold would not
    // come up.
    setHolding(AttrTriple::item(10036, 0));
    setHolding(AttrTriple::item(10112, 0));
    openPools();
    // Ends the test here if the cell is missing, before the taps below build on it.
    ASSERT_NO_FATAL_FAILURE(poolCell(2));
    player.tap(poolCell(2).at("btnOne"));
    EXPECT_FALSE(player.sees("是否花费")) << "the free draw asks nothing";
    finishDraw();

    const int64_t gold = holds({E_CURRENCY_ATTR::GOLD_AND_DIAMOND});
    player.tap(poolCell(2).at("btnOne"));
    EXPECT_TRUE(player.sees("是否花费")) << "a paid gold draw asks";
    player.shot("tavern-draw-confirm");
    // Set up while the question is still open, because the request goes out on the confirming tap.
    refuse(cmd::LotteryDraw, 1);
    player.tapText("确定").wait(1.5);
    // The free draw and the refused one: the refusal comes from the server, so the request did
    // reach it.
    EXPECT_EQ(draws(), 2u);
    EXPECT_FALSE(player.finds("panDrawAnim")) << "a refused draw plays nothing";
    EXPECT_EQ(holds({E_CURRENCY_ATTR::GOLD_AND_DIAMOND}), gold);
    EXPECT_EQ(Game.tavernDB->getLdGoldDrawCount(2), 0) << "the free draw counts no paid one";

    // A reply that cannot be read plays nothing either, and the button comes back.
    server.mishaps.garble(cmd::LotteryDraw.id);
    player.tap(poolCell(2).at("btnOne")).tapText("确定").wait(1.2);
    EXPECT_FALSE(player.finds("panDrawAnim"));
    // The button has to come back after a failed reply too, otherwise the pool could not be used
    // again while the view is open.
    EXPECT_TRUE(poolCell(2).at<Button>("btnOne").isEnabled());
    const int64_t afterGarbled = holds({E_CURRENCY_ATTR::GOLD_AND_DIAMOND});
    EXPECT_EQ(afterGarbled, gold - 80) << "the server did draw";
    player.tap(poolCell(2).at("btnOne")).tapText("确定");
    finishDraw();
    // Two paid draws at 80, the garbled one and this one.
    EXPECT_EQ(holds({E_CURRENCY_ATTR::GOLD_AND_DIAMOND}), gold - 160);
    // The client could read just one of the two paid replies and still arrives at 2, so the figure
    // is no tally of the replies it has read.
    EXPECT_EQ(Game.tavernDB->getLdGoldDrawCount(2), 2);
}

TEST_F(TavernJourney, ARecruitCardOffersTheExchangeAndThenRecruits) {
    // Called without a page, it opens on the recruitment page, as the check below confirms.
    Game.tavernCom->openTavernUI();
    player.waitUntil([] { return isOpen<TavernUI>(); }).wait(0.5).shot("tavern-recruit");
    EXPECT_EQ(tavern().getPage(), TavernUI::ZHAOMU);

    const int tid = recruitable();
    ASSERT_NE(tid, 0) << "the player lacks some attendant of a reached rank";
    // The first entry of the cost is the one that this test runs short of.
    const AttrTriple cost = Game.attendantDB->getAttendantDataByTid(tid).recruit_cost.front();
    // Short of the item itself, with enough of the one above to make it up.
    setHolding(cost.withNum(cost.num / 2));
    // The next higher item has the following id. A hundred of them are plenty to break down for
    // what is missing.
    setHolding(AttrTriple::item(cost.subtype + 1, 100));
    player.wait(0.3).tap(tagged("cardTpl", tid));
    player.waitUntil([] { return isOpen<recruitUI>(); }).wait(0.3).shot("tavern-recruit-view");
    EXPECT_EQ(player.textOf("labNote"), stringCfgCom.content("attendant_tips_17"));
    player.tap("btnRecruit");
    ASSERT_TRUE(isOpen<CCComExchangeUI>());
    // One confirmation sends two requests: the exchange that fills the gap, and then the
    // recruitment that needs it. The counts of one each show that neither is left out or repeated.
    player.shot("tavern-recruit-exchange").tap("btn2").wait(1);
    EXPECT_EQ(server.received(cmd::ExchangeItems).size(), 1u);
    EXPECT_EQ(server.received(cmd::AttendantRecruit).size(), 1u);
    EXPECT_FALSE(isOpen<recruitUI>());
    player.waitUntil([] { return isOpen<recruitSucceedUI>(); }).wait(3).shot("tavern-recruited");
    EXPECT_TRUE(Game.attendantDB->isHaveAttendant(tid));
}

TEST_F(TavernJourney, ItemsAreComposedAfterChoosingTheMaterial) {
    // Row 1 turns three of 10206 into one of 10207. Eight allow 8 / 3 = 2 rounds, which use 6 and
    // yield 2, and the view opens with that highest count already set.
    setHolding(AttrTriple::item(10206, 8));
    setHolding(AttrTriple::item(10207, 0));
    Game.tavernCom->openTavernUI(TavernUI::ZHAOMU);
    player.waitUntil([] { return isOpen<TavernUI>(); }).tap("btnConvert");
    ASSERT_TRUE(isOpen<exchangeUI>());
    exchangeUI& view = *Game.uiManager->getLayer<exchangeUI>();
    EXPECT_EQ(view.getRow().id, 1);
    EXPECT_EQ(view.getCount(), 2);
    EXPECT_EQ(player.textOf("panLeft/labAmount"), "6");
    EXPECT_EQ(player.textOf("labTotal"), "2");
    player.shot("tavern-exchange");

    player.tap("btnDir2");
    EXPECT_EQ(view.getRow().id, 101) << "a switch selects the first decompose row";
    player.tap("btnSelect");
    ASSERT_TRUE(isOpen<wardsSelectUI>());
    player.shot("tavern-exchange-select");
    std::vector<Node*> choices = player.matches("btnSelect");
    // A lower bound, because the exchange view underneath has a button of the same name.
    ASSERT_GE(choices.size(), 3u);
    // The buttons are alike, so the right one is found by the item's name next to it.
    player.tapBeside("中品残卷", "btnSelect");
    EXPECT_FALSE(isOpen<wardsSelectUI>());
    EXPECT_EQ(view.getRow().id, 103);
    EXPECT_EQ(view.getCount(), 0);
    EXPECT_FALSE(player.node<Button>("btnConfirm").isEnabled()) << "nothing to break";

    // Sends the event that a choice would send, but with a direction that is neither up nor down,
    // to show that the chosen row stays as it is.
    Game.dispatchCustomEvent(GlobalEvent::ON_LINGBAO_SELECTED,
                             LingbaoSelected{.tid = 10208, .divt_id = 10208, .event_type = LingbaoDirection::OTHER});
    EXPECT_EQ(view.getRow().id, 103) << "a choice of no direction is ignored";

    // Switching back starts again from the first compose row with its highest count, so confirming
    // composes twice: 8 - 6 = 2 remain and 2 are gained.
    player.tap("btnDir1").tap("btnConfirm").wait(0.5);
    EXPECT_EQ(holds(10206), 2);
    EXPECT_EQ(holds(10207), 2);
    // The 2 left are fewer than the 3 that one round needs.
    EXPECT_EQ(view.getCount(), 0) << "the slider follows the new count";
}

TEST_F(TavernJourney, AFiveDrawShowsItsItemsInARowAndTheLimitNamesTheVipLevelThatLiftsIt) {
    openPools();
    const int64_t silver = holds(kSilver);
    player.tap(poolCell(1).at("btnFive"));
    EXPECT_FALSE(player.sees("是否花费")) << "silver is not asked about";
    // Five times the single price of 100000. The free draw is not set against it, although it is
    // still unused.
    EXPECT_EQ(holds(kSilver), silver - 500000);
    // Written out in place of finishDraw(), which would close the result before its items can be
    // checked.
    player.waitUntil([] { return isOpen<ComAwardContent>() || isOpen<recruitSucceedUI>(); }, 6);
    if (isOpen<recruitSucceedUI>()) player.wait(3).tapOutside();
    player.waitUntil([] { return isOpen<ComAwardContent>(); }).wait(1.2).shot("tavern-five-result");
    EXPECT_TRUE(player.finds("panItem_5"));
    EXPECT_FALSE(player.finds("panItem_6"));
    EXPECT_TRUE(player.sees("再来五次"));
    EXPECT_FALSE(player.finds("btnAgain/labLeft")) << "silver shows no count left";
    player.back();

    // Three draws a day below VIP 4, ten from there on.
    LuckPoolConfig.substitute(R"({"id": 1, "draw_price": [[1, 1, 100000]], "limit": [3, 3, 3, 3, 10]}
        {"id": 2, "draw_price": [[1, 11, 80]], "limit": [3]})");
    // The limits are indexed by VIP level, so level 2 allows three draws. The hint below names
    // level 4, the first with a higher limit, which holds just while the player stands below it.
    ASSERT_EQ(Game.playerDB->getVip(), 2);
    // Sets the paid draws back to 0, so what blocks the next call is its size and not the draws
    // already made: three are left, fewer than it asks for.
    Game.tavernDB->initTavernData({.ld_num = {{.pool = 1, .gold_draw_one = 0}, {.pool = 2, .gold_draw_one = 0}}});
    tavern().onBtnLuckClicked(1, TavernUI::TEM);
    EXPECT_TRUE(isOpen<RcgTipsView>());
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("vip_prvge_buy1", 4)));
    player.shot("tavern-limit-vip");
    player.back();
    // Pool 2 has the same limit at every level. No VIP level would lift it, so a toast appears
    // where pool 1 offered the recharge hint.
    tavern().onBtnLuckClicked(2, TavernUI::TEM);
    EXPECT_THAT(toasts(), testing::Contains(stringCfgCom.content("buy_tips2")));
    // Still the one draw from the beginning: both refusals were decided in the client.
    EXPECT_EQ(draws(), 1u);
}

TEST_F(TavernJourney, AnAttendantThatIsNotOwnedTellsWhereItIsFound) {
    // Looks for the first collectible attendant that is not owned and has a way to be gained;
    // without such a way the view would have nothing to lead to.
    int lacking = 0;
    for (const BaseAttendantRow& row : BaseAttendantConfig) {
        if (row.isCollectible() && !row.gain_type.empty() && !Game.attendantDB->isHaveAttendant(row.id)) {
            lacking = row.id;
            break;
        }
    }
    ASSERT_NE(lacking, 0);
    // Opened without a mode, the view informs and does not recruit: it shows the ways to gain the
    // attendant in place of the recruit button.
    Game.wardsCom->openRecruitUI(lacking);
    player.waitUntil([] { return isOpen<recruitUI>(); }).wait(0.3).shot("tavern-recruit-gain-way");
    EXPECT_FALSE(player.finds("btnRecruit"));
    EXPECT_TRUE(player.sees("获取途径："));
    player.tap("btnGo");
    EXPECT_TRUE(isOpen<GainWayUI>()) << "the card's ways";
}

TEST_F(TavernJourney, ARankNotReachedOrACostNotCoveredKeepsTheAttendantFromBeingRecruited) {
    const int tid = recruitable();
    ASSERT_NE(tid, 0);
    // The rank right after the player's own is the closest case that must still block.
    const int next = DhConfig.at(Game.playerDB->getCurDHId()).next_id;
    Game.wardsCom->openRecruitUI(tid, RecruitMode::RECRUIT, {.needDh = next});
    player.waitUntil([] { return isOpen<recruitUI>(); });
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("wards_tips_6", Game.playerDB->getDHName(next))));
    EXPECT_FALSE(player.finds("btnRecruit")) << "one rank too high";
    player.back();

    const AttrTriple cost = Game.attendantDB->getAttendantDataByTid(tid).recruit_cost.front();
    // Empties the recruit items before the cost is set. The other way round, the loop could wipe
    // the amount just given. With nothing to convert, the exchange has no way to fill the gap.
    for (const int item : {10206, 10207, 10208, 10209}) setHolding(AttrTriple::item(item, 0));
    setHolding(cost.withNum(cost.num - 3));
    // Requires the rank the player already has, so that the cost alone stands in the way.
    Game.wardsCom->openRecruitUI(tid, RecruitMode::RECRUIT, {.needDh = Game.playerDB->getCurDHId()});
    player.waitUntil([] { return isOpen<recruitUI>(); });
    EXPECT_EQ(player.textOf("labNote"), stringCfgCom.contentfmt("attendant_tips_18", 3));
    player.tap("btnRecruit");
    // In the recruit card test the same button opens the exchange, since a higher item is at hand
    // there. Here it leads to the ways of gaining the item, and no recruitment is sent.
    EXPECT_TRUE(isOpen<GainWayUI>()) << "nothing can make up the shortfall";
    EXPECT_FALSE(isOpen<CCComExchangeUI>());
    EXPECT_TRUE(server.received(cmd::AttendantRecruit).empty());
}
