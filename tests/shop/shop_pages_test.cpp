// Each page of the shops stands behind the functions that its screens check before they buy, refresh or choose, and
// the server refuses the page's requests below them by the same rule.
#include <map>

#include "config/GameSystemConfig.h"
#include "config/ShopConfig.h"
#include "data/GameSystemCom.h"
#include "protocol/shop.h"
#include "support/RawRequests.h"
#include "ui/shop/ShopCom.h"
#include "ui/shop/ShopDB.h"

namespace {

struct ShopPages : RawRequests {
    /// The requests of a page, as its screens send them: a purchase of the goods on a fixed page; a purchase of the
    /// first position, the refresh and the grade choice on a mystery page; and the arena page's refresh.
    std::vector<std::pair<AnyCommand, Payload>> requestsOf(int page, int goods) {
        const bool mystery = page == toInt(E_SHOP_TYPE::RANDOM) || page == toInt(E_SHOP_TYPE::RANDOM_TAL);
        const int kind = page == toInt(E_SHOP_TYPE::RANDOM_TAL) ? 1 : 0;
        if (mystery) {
            return {{cmd::ShopBuy, {page, 1}},
                    {cmd::SteryShop, {E_STERY_OPER::REFRESH, kind}},
                    {cmd::SterySelect, {kind, counted(std::vector<int>{})}}};
        }
        std::vector<std::pair<AnyCommand, Payload>> requests = {{cmd::ShopBuy, {page, goods, 1}}};
        if (page == toInt(E_SHOP_TYPE::BOW)) requests.push_back({cmd::ShopRefresh, {page}});
        return requests;
    }
    /// Whether the shop's own way of buying the goods sends a purchase.
    bool clientSends(int page, int goods) {
        const size_t before = server.received(cmd::ShopBuy).size();
        const bool mystery = page == toInt(E_SHOP_TYPE::RANDOM) || page == toInt(E_SHOP_TYPE::RANDOM_TAL);
        if (mystery) {
            Game.shopCom->reqToBuyRandomShopItem(1, 0, goods, page == toInt(E_SHOP_TYPE::RANDOM_TAL) ? 1 : 0);
        } else {
            Game.shopCom->reqToBuyShopItem(goods);
        }
        player.wait(0.5);
        return server.received(cmd::ShopBuy).size() > before;
    }
};

/// Every page that the shop tables sell on, from the tables themselves, with one goods of it.
std::map<int, int> pagesOfTheTables() {
    std::map<int, int> pages;
    for (const ShopRow& row : ShopConfig) {
        if (row.page != 0) pages.emplace(row.page, row.id);
    }
    for (const int kind : {0, 1}) {
        for (const SteryShopRow& row : steryShopTable(kind)) pages.emplace(row.page, row.id);
    }
    return pages;
}

/// For each page, each of its functions shut in turn (its first condition one short) stops the client before it sends
/// and the server below it, with every request of the page; with all of them open the requests reach their handlers.
TEST_F(ShopPages, EachPagesRequestsWaitForEveryFunctionItsScreensCheckOnBothEnds) {
    const std::map<int, int> pages = pagesOfTheTables();
    ASSERT_TRUE(pages.contains(toInt(E_SHOP_TYPE::RANDOM)) && pages.contains(toInt(E_SHOP_TYPE::RANDOM_TAL)));
    for (const auto& [page, goods] : pages) {
        SCOPED_TRACE(page);
        const std::vector<SystemGate> gates = shopPageGates(page);
        ASSERT_FALSE(gates.empty()) << "every page stands behind a shop";
        for (const SystemGate& gate : gates) {
            const GameSystemRow& row = GameSystemConfig.at(gate.systemId().value());
            SCOPED_TRACE(row.id);
            EXPECT_NE(row.name.find("商店"), std::string::npos) << "a shop's function: " << row.name;
            ASSERT_FALSE(row.condition.empty());
            const AttrTriple condition = row.condition.front();
            const int64_t held = me().holds(condition);
            ASSERT_GE(held, condition.num) << "the mid-game account has every shop open";
            arrange([&] { setHolding(condition.withNum(condition.num - 1)); });
            player.wait(0.3);
            EXPECT_FALSE(Game.shopCom->isPageOpen(page));
            if (const ShopItemData* fixed = Game.shopDB->getShopItemDataById(goods); fixed && fixed->page == page) {
                EXPECT_FALSE(Game.shopCom->checkShopCanBuy(*fixed).ok);
                EXPECT_EQ(Game.shopCom->checkShopCanBuy(*fixed).condition,
                          Game.gameSystemCom->getSystemOpenConditionStr(row.id));
            }
            EXPECT_FALSE(clientSends(page, goods)) << "the client stops it";
            for (const auto& [command, payload] : requestsOf(page, goods))
                EXPECT_EQ(ask(command, payload), ResultCode::NotOpen) << command.id;
            arrange([&] { setHolding(condition.withNum(held)); });
            player.wait(0.3);
        }
        EXPECT_TRUE(Game.shopCom->isPageOpen(page));
        for (const auto& [command, payload] : requestsOf(page, goods))
            EXPECT_NE(ask(command, payload), ResultCode::NotOpen) << command.id;
    }
}

/// What every shop sends as it opens stays open to all: the counters and the deals of both mystery shops.
TEST_F(ShopPages, TheReadsThatEveryShopSendsAsItOpensStayOpenWhileTheMysteryShopIsShut) {
    const GameSystemRow& mystery = GameSystemConfig.at(*SystemGate(E_SYSTEM_TYPE::RANDOM_SHOP_COMMON).systemId());
    const AttrTriple condition = mystery.condition.front();
    arrange([&] { setHolding(condition.withNum(condition.num - 1)); });
    EXPECT_EQ(ask(cmd::ShopData, {0}), 0);
    for (const int kind : {0, 1}) EXPECT_EQ(ask(cmd::SteryShop, {E_STERY_OPER::FETCH, kind}), 0) << kind;
}

}  // namespace
