/*
 * Plays the shop through the real screens against a server in the same process, and checks the
 * client's view and the server's books together. A purchase runs from a tap through the client's
 * gates and a confirmation to a ShopBuy request; the reply brings the holdings and new counters,
 * which the open page shows. State is set on the server inside arrange(), and relogin() gives the
 * client a fresh start from it. Tests count the received requests to tell a refusal by the client,
 * which sends nothing, from one by the server. Bots speak the protocol directly and so reach the
 * server's own checks.
 */
#include "config/GameSystemConfig.h"
#include "config/ItemConfig.h"
#include "config/MsgConfig.h"
#include "config/RechargeConfig.h"
#include "config/ShopConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/rank_board.h"
#include "protocol/shop.h"
#include "protocol/slg.h"
#include "server/features/bow.h"
#include "server/features/league.h"
#include "server/features/monster_dungeon.h"
#include "server/features/player.h"
#include "support/Journey.h"
#include "support/Openings.h"
#include "types/HudType.h"
#include "types/PlayerType.h"
#include "types/RankType.h"
#include "types/SystemFuncType.h"
#include "ui/common/UIManager.h"
#include "ui/rank/RankDB.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/shop/BatchBuyUI.h"
#include "ui/shop/CCShopSelectUI.h"
#include "ui/shop/ComShopUI.h"
#include "ui/shop/ShopCom.h"
#include "ui/shop/ShopDB.h"
#include "ui/shop/ShopUI.h"
#include "ui/slg/SlgBaseCom.h"
#include "util/common_util.h"
#include "util/operator_api.h"

namespace {

// The tag by which the shop's cell is found among the HUD entries.
constexpr int kShopEntry = 3;
/// The jump to the guild's page of the single-shop view.
constexpr int kGuildShopJump = 1050;
// Names the currency alone; withNum() makes an amount of it where one is needed.
constexpr AttrTriple kSilver{E_CURRENCY_ATTR::SILVER};

// The steps that the shop tests share: opening the shop from the HUD, replacing the goods for
// sale, reading the purchase counter and trying the server's gates by bot.
struct ShopJourney : Journey {
    Node& cellOf(int entry) {
        for (Node* cell : player.matches("cell")) {
            if (cell->getTag() == entry) return *cell;
        }
        // A reference has to be returned, so a missing cell ends the search in a failure that
        // names the entry.
        fail("no HUD entry %d", entry);
    }
    void openShop() {
        // Waits until the view is open, because the tests go on to tap its tabs at once.
        player.tap(cellOf(kShopEntry).at("btn")).waitUntil([] { return Game.uiManager->isOpen("ShopUI"); });
    }
    ShopUI& shop() { return player.node<ShopUI>("ShopUI"); }
    /// The cell of the shown list that holds that goods.
    Node& goodsCell(int id) {
        for (Node* cell : player.matches("panItem")) {
            if (cell->getTag() != 0 && cell->find("btnBuy") && cell->isVisible() && cell->getTag() == id) return *cell;
        }
        fail("no cell shows goods %d", id);
    }
    /// The shops sell these rows alone, and the store forgets what it held.
    void sellOnly(const char* rows) {
        // The server in this process sells from the same table, so the substituted rows hold on
        // both ends. Call this before the shop is opened, so that its pages are built from the new
        // rows.
        ShopConfig.substitute(rows);
        Game.shopDB->clear();
    }
    // This is the client's counter, as fresh as the last counters received. The id needs a row,
    // since the pointer is not checked.
    int64_t bought(int id) { return Game.shopDB->getShopItemDataById(id)->cur_value; }
    /// A purchase of goods on a page straight over the protocol, past the client's checks, by an account whose
    /// standing `stand` has set first; the refusal code of each is expected, 0 for one that goes through.
    struct GateAsk {
        const char* account;
        int64_t standing;
        int page;
        int goods;
        int code;
    };
    void expectServerGates(std::initializer_list<GateAsk> asks,
                           const std::function<void(server::Player&, int64_t)>& stand) {
        // The asks run in order on lasting accounts, so a later one starts from what an earlier
        // one left. A repeated account has its standing set anew each time.
        for (const GateAsk& ask : asks) {
            arrange([&] {
                // The page's own systems are opened first. Otherwise a refusal could come from a
                // closed shop and not from the goods' gate.
                for (const SystemGate& gate : shopPageGates(ask.page)) raiseToOpen(server.player(ask.account), {gate});
                stand(server.player(ask.account), ask.standing);
            });
            // The bot sends page, goods and a count of 1 itself, so no check of the client can
            // answer in the server's place.
            Bot bot(server, ask.account);
            bot.ask(cmd::ShopBuy, {ask.page, ask.goods, 1});
            EXPECT_EQ(bot.lastCode(), ask.code) << ask.account << " " << ask.standing << " " << ask.goods;
        }
    }
    /// What the single shop's row of that goods counts: purchases left and the limit.
    std::string singleShopCounter(int id) {
        for (Node* cell : player.matches("panShopItem")) {
            if (cell->getTag() == id) return cell->at<Text>("labTips").getString();
        }
        fail("the single shop shows no goods %d", id);
    }
};

// The first purchase ticks the box in the confirmation, and the second, of other goods, must then
// go through without one. One purchase of the first goods is a pack: 2000 silver for 5 pills,
// while the counter rises by 1.
TEST_F(ShopJourney, AConfirmedPurchaseCountsAndDoNotRemindSkipsTheNextConfirmations) {
    openShop();
    player.shot("shop-common");
    EXPECT_TRUE(player.sees("回灵丹"));
    const int64_t pills = holds(10002), silver = holds(kSilver);

    player.tapBeside("回灵丹", "btnBuy").shot("shop-confirm");
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("shop_buy_item_tips", "银两", 2000)));
    player.tap("confirmBox/cb").tap("btn2").wait(0.5);
    EXPECT_EQ(holds(10002), pills + 5);
    EXPECT_EQ(holds(kSilver), silver - 2000);
    EXPECT_EQ(bought(101), 1) << "the counters came with 14001";
    EXPECT_TRUE(player.sees("每日限购"));

    // The tap itself is the purchase now, so there is no button to press before the counter is
    // read.
    player.tapBeside("聚灵丹", "btnBuy").wait(0.5);
    EXPECT_FALSE(player.finds("confirmBox")) << "the choice holds for every shop purchase today";
    EXPECT_EQ(bought(102), 1);
}

// The selection starts at 1, so two taps on the plus make 3, and at 3000 silver apiece the view
// must show 9000. Afterwards the same goods is brought to 19 of its 20 purchases, where choosing a
// number has no sense left.
TEST_F(ShopJourney, TheBatchViewBuysSeveralAtOnceAndAGoodsWithOneLeftSkipsIt) {
    openShop();
    const int64_t cakes = holds(10227), silver = holds(kSilver);
    player.tapBeside("桂花糕", "btnBuy");
    ASSERT_TRUE(player.finds("BatchBuyUI"));
    EXPECT_EQ(player.textOf("labMaxNum"), "/20");
    player.tap("BatchBuyUI/btnAdd").tap("BatchBuyUI/btnAdd").shot("shop-batch");
    EXPECT_EQ(player.textOf("labSelectedNum"), "3");
    EXPECT_EQ(player.textOf("BatchBuyUI/txtNum"), "9000");
    player.tap("BatchBuyUI/btnBuy").tap("confirmBox/btn2").wait(0.5);
    EXPECT_FALSE(player.finds("BatchBuyUI")) << "it closes on the reply";
    EXPECT_EQ(holds(10227), cakes + 3);
    EXPECT_EQ(holds(kSilver), silver - 9000);
    EXPECT_EQ(bought(104), 3);

    // With a single purchase left the plain confirmation comes instead.
    arrange([&] { Game.shopDB->setShopDataList({.info = {{.id = 104, .buy_times = 19}}, .open_dates = 1}); });
    // The store was filled by hand, so the message is announced by hand too, for the open page to
    // redraw from it.
    Game.notify(cmd::ShopData, {});
    player.wait(0.3).tapBeside("桂花糕", "btnBuy");
    EXPECT_FALSE(player.finds("BatchBuyUI"));
    EXPECT_TRUE(player.finds("confirmBox"));
}

// A refresh clears the counters of the page's goods but not the count of refreshes, so the price
// goes on rising: 20 for the first, 40 for the next. Goods 401 is bought beforehand, because a
// counter that was 0 all along would prove nothing.
TEST_F(ShopJourney, TheArenaPageRefreshesForItsRisingPrice) {
    openShop();
    player.tap("panBtn_3").shot("shop-arena");
    EXPECT_EQ(shop().getSubState(), E_SHOP_TYPE::BOW) << "the score tab opens on the arena shop";
    EXPECT_TRUE(player.finds("panRefresh"));
    player.tapBeside("论剑帖", "btnBuy").tap("confirmBox/btn2").wait(0.5);
    ASSERT_EQ(bought(401), 1);

    const int64_t diamonds = holds({E_CURRENCY_ATTR::DIAMOND});
    player.tap("btnRefresh");
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("shop_buy_tips_4", "钻石", 20)));
    player.tap("confirmBox/btn2").wait(0.5);
    EXPECT_EQ(holds({E_CURRENCY_ATTR::DIAMOND}), diamonds - 20);
    EXPECT_EQ(bought(401), 0) << "the page's counters start anew";
    EXPECT_EQ(Game.shopDB->getNextPrice(ShopGoods::kBowShopRefresh)->num, 40);
    EXPECT_EQ(player.textOf("panRefreshCost/labNum"), "40") << "the strip shows the next price";
}

/// Only the arena page is refreshed, as the shop offers: on any other page a refresh would sell again goods sold once
/// for ever or once a week.
TEST_F(ShopJourney, NoPageButTheArenasIsRefreshed) {
    // The arena shop is opened for the rival first, so that its page can be refreshed and the
    // other pages are refused for being the wrong ones.
    arrange([&] { raiseToOpen(server.player("rival1"), {E_SYSTEM_TYPE::BOW_SHOP}); });
    Bot rival(server, "rival1");
    // Goods 107 is bought before any refresh is tried, to have a counter that a wrong refresh
    // would wipe.
    ASSERT_EQ(rival.ask(cmd::ShopBuy, {1, 107, 1}).code, 0);
    // The set drops duplicates, so the arena page is tried a single time; a second refresh would
    // cost more than the 20 expected below. The pages of the table come on top of a few numbers
    // written out here, among them a negative one.
    std::set<int> pages = {-1, 3, 999};
    for (const ShopRow& row : ShopConfig) pages.insert(row.page);
    for (const int page : pages) {
        SCOPED_TRACE(page);
        // The diamonds are read anew on each round, so a refused page that still charged would
        // show at once.
        const int64_t diamonds = server.player("rival1").holds({E_CURRENCY_ATTR::DIAMOND});
        rival.ask(cmd::ShopRefresh, {page});
        const bool arena = page == int(E_SHOP_TYPE::BOW);
        EXPECT_EQ(rival.lastCode(), arena ? 0 : ShopCode::NotRefreshable);
        EXPECT_EQ(server.player("rival1").holds({E_CURRENCY_ATTR::DIAMOND}), diamonds - (arena ? 20 : 0));
    }
    const s2c_shop_data counters = rival.ask(cmd::ShopData, {0});
    const auto once = std::ranges::find(counters.info, 107, &ShopCounter::id);
    // The iterator is used on the next line, so a reply without goods 107 has to stop the test
    // here.
    ASSERT_NE(once, counters.info.end());
    EXPECT_EQ(once->buy_times, 1) << "goods sold once for ever stay sold";
}

/// Below the rank that opens the arena's shop, the score tab's arena page says what opens it, its goods and its refresh
/// send nothing, and the server refuses them.
TEST_F(ShopJourney, TheArenaPageWaitsForTheArenasShopToOpen) {
    // The needed rank is read from the system table instead of written out, so the test keeps
    // standing right at the edge: one below it here, and exactly at it later.
    const GameSystemRow& arenaShop = GameSystemConfig.at(*SystemGate(E_SYSTEM_TYPE::BOW_SHOP).systemId());
    const AttrTriple rank = arenaShop.condition.front();
    arrange([&] { setHolding(rank.withNum(rank.num - 1)); });
    player.wait(3);  // the fall of the power passes
    openShop();
    player.tap("panBtn_3").wait(0.5).shot("shop-arena-shut");
    // The tab still leads to the arena page although its shop is shut; what changes is what the
    // page allows.
    ASSERT_EQ(shop().getSubState(), E_SHOP_TYPE::BOW);
    const std::string why = Game.gameSystemCom->getSystemOpenConditionStr(arenaShop.id);
    EXPECT_TRUE(player.sees(why));
    EXPECT_FALSE(player.node<Widget>("panView3/lv").at<Widget>("btnBuy").isEnabled());
    player.tap("btnRefresh").wait(0.3);
    EXPECT_FALSE(player.finds("confirmBox")) << "nothing is asked before it says why";
    // The refresh button stays tappable, unlike the buy buttons, and answers with the same reason
    // that the page shows.
    EXPECT_EQ(toasts().back(), why);
    EXPECT_TRUE(server.received(cmd::ShopRefresh).empty());
    EXPECT_TRUE(server.received(cmd::ShopBuy).empty());

    // The rank reached, the same page buys.
    arrange([&] { setHolding(rank); });
    // The shop is closed and opened again before the page is tried with the rank reached.
    player.tap("btnClose").wait(0.3);
    openShop();
    player.tap("panBtn_3").wait(0.5);
    player.tapBeside("论剑帖", "btnBuy").tap("confirmBox/btn2").wait(0.5);
    EXPECT_EQ(bought(401), 1);
}

// The limit of goods 101 is 10 at VIP 1 and 12 at VIP 2. The client has to ask the server once
// more after the rise, and both the store and the open page must then show 12.
TEST_F(ShopJourney, AVipRiseAsksForTheCountersThatItsLimitsNeed) {
    arrange([&] { server::setValue(me(), {E_ROLE_ATTR::VIP, 1}); });
    // A rise in level can bring up a view of its own, which would cover the shop and take the next
    // taps.
    if (player.finds("LvUpView")) player.back();
    openShop();
    ASSERT_EQ(Game.shopDB->getShopItemDataById(101)->max_value, 10);
    EXPECT_TRUE(player.sees("10/10"));
    // Earlier requests, such as the one made on opening, are counted first, so that the comparison
    // below sees the new one alone.
    const size_t asked = server.received(cmd::ShopData).size();
    arrange([&] { server::setValue(me(), {E_ROLE_ATTR::VIP, 2}); });
    player.wait(0.5);
    if (player.finds("LvUpView")) player.back();
    EXPECT_EQ(server.received(cmd::ShopData).size(), asked + 1);
    EXPECT_EQ(Game.shopDB->getShopItemDataById(101)->max_value, 12);
    EXPECT_TRUE(player.sees("12/12"));
}

// Several views can list shop goods at the same time, and a request from each would multiply the
// traffic. The rise is tried with the ways view alone and then with it lying over the shop, and
// one request must do in both cases.
TEST_F(ShopJourney, AVipRiseAsksOnceForTheCountersWhateverListsTheGoods) {
    arrange([&] { server::setValue(me(), {E_ROLE_ATTR::VIP, 1}); });
    if (player.finds("LvUpView")) player.back();
    // Raises the VIP level on the server and returns how many counter requests came in during the
    // half second after it.
    auto riseTo = [&](int vip) {
        const size_t asked = server.received(cmd::ShopData).size();
        arrange([&] { server::setValue(me(), {E_ROLE_ATTR::VIP, vip}); });
        player.wait(0.5);
        if (player.finds("LvUpView")) player.back();
        return server.received(cmd::ShopData).size() - asked;
    };
    // The ways of mana, from the dungeon's mana bar, list the shop's goods.
    player.tap("panBottom/btnDungeon/btn").waitUntil([] { return Game.uiManager->isOpen("CCDupView"); });
    player.tap("panMana/btn").waitUntil([] { return Game.uiManager->isOpen("GainWayUI"); }).wait(0.5);
    EXPECT_EQ(riseTo(2), 1u) << "the ways alone";
    // Two steps back, out of the ways and then out of the dungeon view beneath, so that the HUD
    // can be tapped again.
    player.back().wait(0.3).back().wait(0.3);
    ASSERT_FALSE(Game.uiManager->isOpen("GainWayUI"));

    // Short of silver in the shop, the ways of silver come over it.
    setHolding(kSilver.withNum(0));
    openShop();
    player.tapBeside("回灵丹", "btnBuy").waitUntil([] { return Game.uiManager->isOpen("GainWayUI"); });
    player.wait(0.5).shot("shop-ways-over-shop");
    EXPECT_EQ(riseTo(3), 1u) << "the ways over the shop";
}

// Both tabs draw into panView1 and share its first currency slot. A tab visited before must not
// leave its own currency there, so each of the two is entered after each of two others.
TEST_F(ShopJourney, TheCommonAndToolTabsShowSilverWhateverPageCameBefore) {
    openShop();
    // The label shows a shortened number, so the expected text goes through the same conversion.
    const std::string silver = common_util::unitConvert(Value(holds(kSilver)));
    for (const char* before : {"panBtn_4", "panBtn_3"}) {
        SCOPED_TRACE(before);
        player.tap(before).wait(0.3);
        for (const char* tab : {"panBtn_1", "panBtn_2"}) {
            player.tap(tab).wait(0.3);
            EXPECT_EQ(player.textOf("panView1/panRes/itemRes1/labNum"), silver) << tab;
        }
    }
}

// The gate asks for place 1, so two players who trade places show both sides of it. The server
// judges by the standing of the moment, while the client judges by the place that it asked for
// when the shop was opened, which is why the shop is opened again after the change.
TEST_F(ShopJourney, OnlyTheArenasBestPlacesPassItsRankGateOnBothEnds) {
    sellOnly(R"({"id": 1, "page": 4, "item_id": 10002, "num": 5, "bow_rank": 1, "discount_price": [[1, 1, 5]]})");
    arrange([&] {
        server::setSeasonScore(me(), 5000);
        raiseToOpen(server.player("rival1"), {E_SYSTEM_TYPE::BOW_SHOP});
    });
    Bot rival(server, "rival1");
    // A missing rank counts as 0 here and fails the check, so the rival surely has a place, and
    // one behind the first.
    ASSERT_GT(rival.ask(cmd::RankMine, {int(E_RANK_TYPE::BOW)}).rank.value_or(0), 1);
    EXPECT_EQ(rival.ask(cmd::ShopBuy, {4, 1, 1}).code, ShopCode::Locked) << "the server keeps the gate";

    openShop();
    player.tap("panBtn_3").wait(0.5).shot("shop-arena-rank-first");
    ASSERT_EQ(Game.rankDB->getMyRank(E_RANK_TYPE::BOW), 1) << "the shop asked the place";
    const int64_t pills = holds(10002);
    player.tapBeside("回灵丹", "btnBuy").tap("confirmBox/btn2").wait(0.5);
    EXPECT_EQ(holds(10002), pills + 5) << "the first place passes";

    // The rival takes the first place, and the gate follows both players.
    arrange([&] { server::setSeasonScore(server.player("rival1"), 6000); });
    // The same request that was refused before now goes through, with nothing changed but the
    // score.
    EXPECT_EQ(rival.ask(cmd::ShopBuy, {4, 1, 1}).code, 0);
    player.tap("btnClose").wait(0.3);
    openShop();
    player.tap("panBtn_3").wait(0.5).shot("shop-arena-rank-second");
    EXPECT_EQ(Game.rankDB->getMyRank(E_RANK_TYPE::BOW), 2);
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("shop_condition_rank", 1)));
    // The count is taken after the rival's purchases. It has to stay the same, as the client
    // refuses this tap itself.
    const size_t asked = server.received(cmd::ShopBuy).size();
    player.tapBeside("回灵丹", "btnBuy").wait(0.3);
    EXPECT_EQ(toasts().back(), stringCfgCom.content("shop_tips_rank"));
    EXPECT_EQ(server.received(cmd::ShopBuy).size(), asked);
}

// Two gates on one page are told apart by their accounts. A score of 199 against 200 tries the
// edge of the section. For the ladder goods a score of 0 passes with the right place, and one of
// 5000 does not help without it.
TEST_F(ShopJourney, TheArenaSectionAndLadderGatesHoldOnTheServerToo) {
    sellOnly(
        R"({"id": 1, "page": 4, "item_id": 10002, "num": 5, "bow_section": 3, "discount_price": [[1, 1, 5]]}
           {"id": 2, "page": 4, "item_id": 10003, "num": 1, "ss_rank": 12, "discount_price": [[1, 1, 5]]}
           {"id": 994, "page": 0, "item_id": 0, "num": 1, "discount_price": [[1, 10, 20]]})");
    // rival1 holds ladder place 12, the novice none. Section 3 begins at 200 points.
    expectServerGates({{"rival1", 199, 4, 1, ShopCode::Locked},
                       {"rival1", 200, 4, 1, 0},
                       {"rival1", 0, 4, 2, 0},
                       {"novice", 5000, 4, 2, ShopCode::Locked}},
                      [](server::Player& player, int64_t score) { server::setSeasonScore(player, score); });

    // Place 13 is below the ladder's gate: the client refuses it and asks nothing.
    arrange([&] { server::setSeasonScore(me(), 500); });
    openShop();
    player.tap("panBtn_3").wait(0.5).shot("shop-arena-section-ladder");
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("shop_condition_rank", 12)));
    const size_t asked = server.received(cmd::ShopBuy).size();
    player.tapBeside("聚灵丹", "btnBuy").wait(0.3);
    EXPECT_EQ(toasts().back(), stringCfgCom.content("shop_tips_rank"));
    EXPECT_EQ(server.received(cmd::ShopBuy).size(), asked);

    // A defence lost since the shop opened takes the section away; the server refuses what the client let through.
    arrange([&] { server::setSeasonScore(me(), 100); });
    const int64_t pills = holds(10002);
    // The client still holds the score of 500 from the opening, so it shows the confirmation and
    // sends the request.
    player.tapBeside("回灵丹", "btnBuy").tap("confirmBox/btn2").wait(0.5).shot("shop-arena-section-refused");
    EXPECT_EQ(server.received(cmd::ShopBuy).size(), asked + 1);
    // The text belongs to the server's refusal code, which shows that the answer came from there
    // and not from the client's own gate.
    EXPECT_EQ(toasts().back(), MsgConfig.at(ShopCode::Locked).text);
    EXPECT_EQ(holds(10002), pills);
    EXPECT_EQ(bought(1), 0);
    // The shop opened again reads the score anew, and says why.
    player.tap("btnClose").wait(0.3);
    openShop();
    player.tap("panBtn_3").wait(0.5).shot("shop-arena-section-reopened");
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("shop_condition_bow_rank", "斗灵")));
    player.tapBeside("回灵丹", "btnBuy").wait(0.3);
    EXPECT_EQ(toasts().back(), stringCfgCom.content("shop_tips_bow_rank"));
}

// First the server's gates are tried by bots, then the same goods on the player's screen. The
// standing given to the bots counts as floors passed, so for the guild goods it is a mere 0 and
// the guild of the account decides.
TEST_F(ShopJourney, TheMonsterDungeonAndGuildGatesHoldOnTheServerToo) {
    sellOnly(
        R"({"id": 1, "page": 11, "item_id": 10002, "num": 5, "mk_dup": 2, "discount_price": [[1, 1, 5]]}
           {"id": 2, "page": 6, "item_id": 10003, "num": 1, "league_lv": 2, "discount_price": [[1, 1, 5]]}
           {"id": 3, "page": 1, "item_id": 10003, "num": 1, "discount_price": [[1, 1, 5]]})");
    auto passFloors = [](server::Player& player, int64_t floors) {
        player.state<server::MonsterDungeon>().mk_id = int(floors);
    };
    // Floor 3 is past the gate's floor 2, which one floor passed only reaches. rival1's guild is at level 3, rival6's
    // at 1, and rival8 has none.
    expectServerGates({{"rival1", 1, 11, 1, ShopCode::Locked},
                       {"rival1", 2, 11, 1, 0},
                       {"rival1", 0, 6, 2, 0},
                       {"rival6", 0, 6, 2, ShopCode::Locked},
                       {"rival8", 0, 6, 2, ShopCode::Locked}},
                      passFloors);
    // A new role's home has not yet opened the shops, which sell to the others.
    Bot newcomer(server, "shopless");
    newcomer.ask(cmd::CreateRole, {Gender::Female, "无店新人"});
    // The silver covers the price many times over, so the refusal cannot be for lack of money.
    arrange([&] { server::setValue(server.player("shopless"), {E_CURRENCY_ATTR::SILVER, 100}); });
    newcomer.ask(cmd::ShopBuy, {1, 3, 1});
    EXPECT_EQ(newcomer.lastCode(), ResultCode::NotOpen);
    // The very same purchase succeeds for an older account, which leaves the newcomer's closed
    // shop as the reason.
    EXPECT_EQ(Bot(server, "rival1").ask(cmd::ShopBuy, {1, 3, 1}).code, 0);

    // The player has passed one floor and belongs to a guild at level 1: the score tab's pages say why, and a tap on
    // their goods asks nothing.
    arrange([&] {
        passFloors(me(), 1);
        server::setLeague(me(), server::leagueNamed(server.world(), "天音寺"));
    });
    // The floors and the guild were written to the server behind the client's back; logging in
    // again lets the client read both.
    relogin();
    openShop();
    player.tap("panBtn_3").tap("panView3/panSubBtnList/btnShop4").wait(0.5).shot("shop-talisman-floor-gate");
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("shop_condition_mkdup", 2)));
    // One count serves both taps that follow, on the dungeon's goods and on the guild's. It is
    // compared once at the end.
    const size_t asked = server.received(cmd::ShopBuy).size();
    player.tapBeside("回灵丹", "btnBuy").wait(0.3);
    EXPECT_EQ(toasts().back(), stringCfgCom.contentfmt("shop_tips_mkdup", 2));
    player.tap("panView3/panSubBtnList/btnShop1").wait(0.5).shot("shop-guild-level-gate");
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("shop_condition_league_level", 2)));
    player.tapBeside("聚灵丹", "btnBuy").wait(0.3);
    EXPECT_EQ(toasts().back(), stringCfgCom.content("shop_tips_league_level"));
    EXPECT_EQ(server.received(cmd::ShopBuy).size(), asked);
}

// The single shop lists goods in a view apart from the shop's tabs, so it has to notice the VIP
// rise on its own. The label is read as left/limit, 10/10 before and 12/12 after, with nothing
// bought.
TEST_F(ShopJourney, TheSingleShopAsksForTheCountersThatAVipRiseNeeds) {
    arrange([&] { server::setValue(me(), {E_ROLE_ATTR::VIP, 1}); });
    if (player.finds("LvUpView")) player.back();
    // Short of mana, from the dungeon's mana bar by its ways to the shop that sells 回灵丹 on its own.
    player.tap("panBottom/btnDungeon/btn").waitUntil([] { return Game.uiManager->isOpen("CCDupView"); });
    player.tap("panMana/btn").waitUntil([] { return Game.uiManager->isOpen("GainWayUI"); }).wait(0.5);
    // The way is picked by its name, since several ways can be listed with the same button.
    player.tapBeside("商城", "btnGo").waitUntil([] { return Game.uiManager->isOpen("ComShopUI"); });
    player.wait(0.3).shot("shop-single-vip1");
    EXPECT_EQ(singleShopCounter(101), "10/10");
    EXPECT_FALSE(player.finds("ComShopUI/itemRes2")) << "the common page has no currency of its own";
    const size_t asked = server.received(cmd::ShopData).size();

    arrange([&] { server::setValue(me(), {E_ROLE_ATTR::VIP, 2}); });
    player.wait(0.5);
    if (player.finds("LvUpView")) player.back();
    EXPECT_EQ(server.received(cmd::ShopData).size(), asked + 1);
    player.shot("shop-single-vip2");
    EXPECT_EQ(singleShopCounter(101), "12/12");
}

// The player is put into a guild on the server and logs in again before the jump, because the page
// opens for members alone. It shows a second currency slot, which the common page leaves out.
TEST_F(ShopJourney, ACommonShopJumpOpensTheGuildPage) {
    arrange([&] { server::setLeague(me(), 9); });
    relogin();
    Game.gameSystemCom->Goto({kGuildShopJump});
    player.waitUntil([] { return Game.uiManager->isOpen("ComShopUI"); }).shot("shop-guild");
    EXPECT_TRUE(player.sees("宗门商店"));
    EXPECT_TRUE(player.sees("门派物资"));
    EXPECT_TRUE(player.finds("ComShopUI/itemRes2")) << "the guild's donations";
    player.tap("ComShopUI/btnClose").wait(0.3);
    EXPECT_FALSE(player.finds("ComShopUI"));
}

// The same jump without a guild ends in a message; the view must not open even for a moment's
// purchase.
TEST_F(ShopJourney, WithoutAGuildTheGuildPageStaysShut) {
    arrange([&] { server::setLeague(me(), 0); });
    relogin();
    Game.gameSystemCom->Goto({kGuildShopJump});
    player.wait(0.5);
    EXPECT_FALSE(player.finds("ComShopUI"));
    EXPECT_EQ(toasts().back(), stringCfgCom.content("league_shop_tips"));
}

// The refusal is set for one request. The first purchase fails with neither pills nor counter
// changed, and the second, by the same taps, goes through. A screen that stayed locked while
// waiting for a good reply would fail the last check.
TEST_F(ShopJourney, ARefusedPurchaseLeavesTheCountersAndTheScreen) {
    openShop();
    const int64_t pills = holds(10002);
    refuse(cmd::ShopBuy.id, ShopCode::SoldOut);
    player.tapBeside("回灵丹", "btnBuy").tap("confirmBox/btn2").wait(0.5);
    EXPECT_EQ(holds(10002), pills);
    EXPECT_EQ(bought(101), 0);
    player.tapBeside("回灵丹", "btnBuy").tap("confirmBox/btn2").wait(0.5);
    EXPECT_EQ(holds(10002), pills + 5) << "the screen stays usable";
}

// The goods without an item stands between two good ones. The list must close the gap, two cells
// for three rows, and must not stop at the bad row either.
TEST_F(ShopJourney, GoodsWithoutAnItemLeaveNoBlankCell) {
    sellOnly(R"({"id": 1, "page": 1, "item_id": 10002, "order": 1, "discount_price": [[1, 1, 5]]}
                             {"id": 2, "page": 1, "item_id": 0, "order": 2, "discount_price": [[1, 1, 5]]}
                             {"id": 3, "page": 1, "item_id": 10003, "order": 3, "discount_price": [[1, 1, 5]]})");
    openShop();
    EXPECT_EQ(player.node<ListView>("panView1/lv").getItemCount(), 2);
    EXPECT_TRUE(player.sees("回灵丹"));
    EXPECT_TRUE(player.sees("聚灵丹")) << "the goods after it are shown";
}

// Adds the way to the random shop and a count of its requests. That shop has two kinds, numbered 0
// and 1 in the store's calls, with free refreshes and paid ones counted apart for each.
struct MysteryShop : ShopJourney {
    // Held as an attribute of the player, so a test can set it to 0 instead of using up the free
    // refreshes one by one.
    static constexpr AttrTriple kFreeRefreshes{E_ROLE_ATTR_TYPE::RECOVER, 6};
    void openMystery() {
        openShop();
        player.tap("panBtn_4").wait(0.3);
    }
    int steryRequests() { return int(server.received(cmd::SteryShop).size()); }
};

// The flag for new goods goes up whenever a deal is received, and looking at the tab takes it
// down. The first opening of the shop fetches a deal without showing the tab, so the dot appears
// on the HUD; after a visit to the tab it is gone.
TEST_F(MysteryShop, APositionSellsOnceAndTheTabClearsTheHudDot) {
    EXPECT_FALSE(Game.shopDB->getCheckRandomRed());
    openShop();
    EXPECT_TRUE(Game.shopDB->getCheckRandomRed()) << "each deal raises the new-goods flag";
    player.tap("btnClose").wait(0.3);
    EXPECT_TRUE(cellOf(kShopEntry).at("panRed").isVisible());

    openMystery();
    EXPECT_FALSE(Game.shopDB->getCheckRandomRed());
    EXPECT_EQ(shop().getSubState(), E_SHOP_TYPE::RANDOM);
    player.shot("shop-mystery").tap("btnClose").wait(0.3);
    EXPECT_FALSE(cellOf(kShopEntry).at("panRed").isVisible()) << "the HUD re-read the flag";

    openMystery();
    // A copy, not a reference: the purchase fetches the deal again and replaces the list it came
    // from.
    const RandomShopItemData first = Game.shopDB->getRandomShopList(0).front();
    const std::string name = ItemConfig.at(first.tool_tid).name;
    const int64_t had = holds(first.tool_tid);
    player.tapBeside(name, "btnBuy").tap("confirmBox/btn2").wait(0.5).shot("shop-mystery-sold");
    EXPECT_EQ(holds(first.tool_tid), had + first.count);
    // A sold position keeps its place in the list and is marked as sold, so the front is still the
    // same one.
    EXPECT_FALSE(Game.shopDB->getRandomShopList(0).front().onSale());
    EXPECT_TRUE(player.finds("imgbuy"));
    EXPECT_TRUE(Game.shopDB->getCheckRandomRed()) << "the deal fetched again raises it anew";
}

// Follows the button through its three states: free refreshes while some are held, then paid ones
// up to the number that the VIP level allows, then a prompt in place of a refresh. The ticked box
// in the first paid confirmation keeps the later ones from asking.
TEST_F(MysteryShop, FreeThenPaidThenTheVipPrompt) {
    // With nobody in the world-map troops, no goods is a troop's attendant, which would ask before each refresh.
    arrange([&] { me().push(cmd::SlgMyMapInfo, {.pos = Game.slgCom->getSelfPos()}); });
    openMystery();
    // Opening the page has sent requests already, so the tests compare with a count taken here.
    const int before = steryRequests();
    player.tap("btnConfirm").wait(0.5);
    EXPECT_EQ(steryRequests(), before + 1) << "a free refresh asks nothing";
    EXPECT_EQ(holds(kFreeRefreshes), 9);
    EXPECT_EQ(player.textOf("txtFreeNum"), "9/10");
    EXPECT_TRUE(player.node<Text>("txtTime").isVisible());

    // Jumps from 9 free refreshes to none, so that the next tap has to be paid for.
    setHolding(kFreeRefreshes.withNum(0));
    const int64_t gold = holds({E_CURRENCY_ATTR::GOLD_AND_DIAMOND});
    // The texts name what is charged.
    const std::string price = Game.attrCom->getName({E_CURRENCY_ATTR::GOLD_AND_DIAMOND});
    EXPECT_EQ(player.textOf("txt11"), stringCfgCom.contentfmt("shop_buy_tips_5", price, 20));
    player.tap("btnConfirm").shot("shop-mystery-paid");
    ASSERT_TRUE(player.finds("confirmBox"));
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("shop_buy_tips_4", price, 20)));
    player.tap("confirmBox/cb").tap("confirmBox/btn2").wait(0.5);
    EXPECT_EQ(holds({E_CURRENCY_ATTR::GOLD_AND_DIAMOND}), gold - 20);
    EXPECT_EQ(Game.shopDB->getRandomShopTodayUsedTime(0), 1);

    const int allowed = Game.shopDB->getRandomShopMaxBuyNum(0);
    // Starts at 1 because one paid refresh is already used, which makes the loop end exactly at
    // the allowed number.
    for (int used = 1; used < allowed; ++used) player.tap("btnConfirm").wait(0.3);
    EXPECT_EQ(Game.shopDB->getRandomShopTodayUsedTime(0), allowed);
    const int spent = steryRequests();
    player.tap("btnConfirm").wait(0.3);
    EXPECT_EQ(steryRequests(), spent) << "the VIP prompt comes in place of a refresh";
}

// The talisman kind pays with an item and not with a currency. With neither free refreshes nor
// tokens the tap must send nothing and must not ask for a confirmation either.
TEST_F(MysteryShop, TheTalismanShopsPaidRefreshTakesARefreshTokenFromTheBag) {
    openMystery();
    player.tap("panView2/panSubBtnList/btnShop1").wait(0.3);
    // Uses up the free refreshes of this kind, which are a separate attribute from those of the
    // other kind.
    setHolding({E_ROLE_ATTR_TYPE::RECOVER, 7, 0});
    setHolding(AttrTriple::item(kSteryTalRefreshItem, 0));
    const int before = steryRequests();
    player.tap("btnConfirm").wait(0.5);
    EXPECT_EQ(steryRequests(), before) << "without a token nothing is sent";
    EXPECT_FALSE(player.finds("confirmBox"));
    // One step back has to land on the shop, which must still be open under whatever the tap
    // brought up.
    player.shot("shop-mystery-talisman-no-token").back().wait(0.3);
    ASSERT_TRUE(Game.uiManager->isOpen("ShopUI"));

    grant({AttrTriple::item(kSteryTalRefreshItem, 2)});
    const int64_t gold = holds({E_CURRENCY_ATTR::GOLD_AND_DIAMOND});
    player.wait(1.1);  // the panel is drawn by the second
    // One token is needed and two are held.
    EXPECT_EQ(player.textOf("labToolNum2"), "1/2");
    player.tap("btnConfirm").wait(0.3).shot("shop-mystery-talisman-paid");
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("shop_buy_tips_4", "刷新令", 1)));
    player.tap("confirmBox/btn2").wait(0.5);
    EXPECT_EQ(steryRequests(), before + 1);
    EXPECT_EQ(holds(kSteryTalRefreshItem), 1);
    // The gold is untouched, so the token alone paid for the refresh.
    EXPECT_EQ(holds({E_CURRENCY_ATTR::GOLD_AND_DIAMOND}), gold);
    EXPECT_EQ(Game.shopDB->getRandomShopTodayUsedTime(1), 1);
}

// The chosen grades are stored for each kind: the set {1} is read back for kind 0. The second half
// moves to the talisman page and buys its first position.
TEST_F(MysteryShop, TheGradeSelectionAndTheTalismanPage) {
    openMystery();
    player.tap("btnSelect").wait(0.3).shot("shop-mystery-select");
    ASSERT_TRUE(player.finds("CCShopSelectUI"));
    EXPECT_FALSE(player.finds("btnSelect/imgRed")) << "pressing it acknowledges the grade";
    player.tap("CCShopSelectUI/pan1/cbSelected").tap("btnOK").wait(0.5);
    EXPECT_FALSE(player.finds("CCShopSelectUI"));
    EXPECT_EQ(toasts().back(), "操作成功");
    EXPECT_EQ(Game.shopDB->getRandomShopSelectList(0), std::set<int>{1});

    player.tap("panView2/panSubBtnList/btnShop1").wait(0.3).shot("shop-mystery-talisman");
    EXPECT_EQ(shop().getSubState(), E_SHOP_TYPE::RANDOM_TAL);
    EXPECT_TRUE(player.sees("炼宝石"));
    const RandomShopItemData first = Game.shopDB->getRandomShopList(1).front();
    const int64_t stones = holds(10101);
    // The row is found by its count, written as the cell shows it, and the purchase must add just
    // that many.
    player.tapBeside(formatText("%s", first.count), "btnBuy").tap("confirmBox/btn2").wait(0.5);
    EXPECT_EQ(holds(10101), stones + first.count);
}

// Goods on page 0 can be attempts that another feature sells, with the question worded by the
// caller. Here the limit is 1 and neither VIP step adds to it, so after the one purchase the
// client has to say that no more are to be had.
TEST_F(ShopJourney, TheBuyTimesQuestionSellsAnotherFeaturesAttempts) {
    sellOnly(
        R"({"id": 999, "page": 0, "reset_type": 1, "person_times": 1, "discount_price": [[1, 10, 20], [1, 10, 40]], "vip_add_times": [[0, 0], [8, 0]]})");
    const int64_t diamonds = holds({E_CURRENCY_ATTR::DIAMOND});
    // Receives the price as finished text, then the count and the numbers for what is left. The
    // third argument is not used in this wording.
    auto words = [](const std::string& price, int64_t count, int, int64_t left, int64_t limit) {
        return formatText("花费%s购买%s次挑战？（%s/%s）", price, count, left, limit);
    };
    Game.shopCom->openBuyModelView(999, 1, words);
    player.wait(0.3);
    EXPECT_TRUE(player.sees("花费20钻石购买1次挑战？（1/1）"));
    player.tap("confirmBox/btn2").wait(0.5);
    EXPECT_EQ(holds({E_CURRENCY_ATTR::DIAMOND}), diamonds - 20);
    EXPECT_EQ(Game.shopDB->getShopItemDataById(999)->left(), 0);

    Game.shopCom->openBuyModelView(999, 1, words);
    player.wait(0.3);
    EXPECT_FALSE(player.finds("confirmBox"));
    EXPECT_EQ(toasts().back(), stringCfgCom.content("buy_tips2")) << "no VIP level gives more";
    // Asks for the purchase directly, without the question, to show that the limit is checked on
    // this path as well.
    Game.shopCom->reqToBuyShopItem(999);
    player.wait(0.3);
    EXPECT_EQ(int(server.received(cmd::ShopBuy).size()), 1) << "a spent limit is never sent";
}

// A purchase and a received deal are confirmed first, so that the empty store after the change of
// account means something was really cleared.
TEST_F(ShopJourney, LogoutLeavesNothingOfOneAccountForTheNext) {
    openShop();
    player.tapBeside("回灵丹", "btnBuy").tap("confirmBox/btn2").wait(0.5);
    ASSERT_EQ(bought(101), 1);
    ASSERT_FALSE(Game.shopDB->getRandomShopList(0).empty());
    relogin("novice");
    EXPECT_EQ(bought(101), 0);
    EXPECT_TRUE(Game.shopDB->getRandomShopList(0).empty());
    EXPECT_FALSE(Game.shopDB->getCheckRandomRed());
}

// The rows stand in the table almost in the reverse of the wanted order, so a list that merely
// followed the ids would fail.
TEST_F(ShopJourney, TheTalismanPageSortsByTheMonsterDungeonRequirement) {
    // The account stands on the monster dungeon's third floor, so both gates are still shut.
    sellOnly(R"({"id": 1, "page": 11, "item_id": 10077, "mk_dup": 6, "discount_price": [[1, 12, 5]]}
                             {"id": 2, "page": 11, "item_id": 18013, "mk_dup": 4, "discount_price": [[1, 12, 5]]}
                             {"id": 3, "page": 11, "item_id": 10101, "vip_lv": 99, "discount_price": [[1, 12, 5]]}
                             {"id": 4, "page": 11, "item_id": 10126, "discount_price": [[1, 12, 5]]})");
    Game.shopCom->openShopUI(E_SHOP_TYPE::TALISMAN);
    player.waitUntil([] { return Game.uiManager->isOpen("ShopUI"); }).shot("shop-talisman");
    std::vector<std::string> names;
    auto& list = player.node<ListView>("panView3/lv");
    // The names are read from the cells from top to bottom, which tests the order that the player
    // sees and not the store's.
    for (int i = 0; i < list.getItemCount(); ++i) names.push_back(list.getItem(i)->at<Text>("labName").getString());
    // The buyable one first; of those that cannot be bought, the lowest requirement first, VIP counting as one.
    EXPECT_EQ(names, (std::vector<std::string>{"神装精华", "炼宝石", "番天印碎片", "主宝星辉"}));
}

// The bonus for marked goods must be the same on both ends: the client shows 4 for a pack of 3,
// and the server must hand out 4 as well.
TEST_F(ShopJourney, TheMonthCardGivesMoreOfTheMarkedGoodsOnBothEnds) {
    openShop();
    ASSERT_EQ(Game.shopDB->getShopItemDataById(111)->count, 3);
    platform_util::rcgTest(kMonthCardProduct);
    player.wait(1);
    ASSERT_TRUE(Game.rcgCom->isBoughtMonthCard());
    if (player.finds("LvUpView")) player.back();
    // The counters are asked for again after the card is bought, so that the goods are built anew
    // with the bonus.
    Game.shopCom->reqShopData();
    player.wait(0.5);
    EXPECT_EQ(Game.shopDB->getShopItemDataById(111)->count, 4) << "3 × 1.2, raised to a whole";
    player.shot("shop-month-card");
    const int64_t peaches = holds(10228);
    player.tapBeside("蟠桃", "btnBuy").tap("confirmBox/btn2").wait(0.5);
    EXPECT_EQ(holds(10228), peaches + 4);
}

// The shop is opened by a direct call, since the novice has not yet unlocked it. The view may
// open, but it has to name the condition and keep the purchase buttons disabled.
TEST_F(ShopJourney, WhileTheShopIsClosedItsButtonsAreDisabledAndSayWhy) {
    relogin("novice");
    ASSERT_FALSE(Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::SHOP));
    Game.shopCom->openShopUI();
    player.waitUntil([] { return Game.uiManager->isOpen("ShopUI"); }).shot("shop-closed");
    const std::string why = Game.gameSystemCom->getSystemOpenConditionStr(toInt(E_SYSTEM_TYPE::SHOP));
    EXPECT_TRUE(player.sees(why));
    EXPECT_FALSE(player.node<Widget>("btnBuy").isEnabled());
}

}  // namespace
