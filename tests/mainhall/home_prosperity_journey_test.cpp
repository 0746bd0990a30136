// The home's prosperity, which its castle on the world map shows too: a rival's siege lowers it, the castle's panel
// and the cave buy it back; and the newcomer's prayer, which speeds up what the producers make.
#include <gmock/gmock.h>

#include "config/StringTable.h"
#include "mainhall/HomeJourney.h"
#include "protocol/home.h"
#include "protocol/mail.h"
#include "protocol/slg.h"
#include "server/features/deploy.h"
#include "server/features/home.h"
#include "server/features/world.h"
#include "slg/WorldMapJourney.h"
#include "ui/common/CCTranSceneView.h"
#include "ui/mainhall/CCBuildingLevelUpView.h"
#include "ui/slg/slgInfo/CCSlgPlayerInfo.h"

namespace {

class HomeProsperity : public WorldMapJourney {
public:
    using WorldMapJourney::WorldMapJourney;

protected:
    CCBuildingCom& home() { return *Game.ccBuildingCom; }
    int64_t lost() { return server::prosperityOf(me()).lost; }
    std::string prosperityLine() {
        return formatText("繁荣度 %s/%s", home().getCurProsperity(), home().getTotalProsperity());
    }
    /// Taps the cave at its figure, once the scene has come out of the clouds.
    void openCave() {
        player.waitUntil(
            [] { return Game.uiManager->getLayer<HomeView>() != nullptr && open<CCTranSceneView>() == nullptr; });
        tapHomeBuilding(player, E_BUILDING::DONGFU);
        player.waitUntil([] { return open<CCBuildingLevelUpView>() != nullptr; }).wait(0.3);
    }
};

TEST_F(HomeProsperity, ARivalsSiegeLowersTheHomesProsperityWhichItsCastleBuysBackWhole) {
    // The demo castle stands without defenders or protection, so the rival's troop takes it.
    arrange([&] {
        me().state<server::LineUps>().troops[5].attendants.assign(5, 0);
        server::endProtection(me());
    });
    const int64_t total = home().getTotalProsperity();
    Bot rival(server, "rival1");
    // Its troop first comes home from the march it was on.
    for (int second = 0; second < 900 && server::troopOf(rival.player(), 1).lineId != 0; second += 10) passTime(10);
    rival.ask(cmd::SlgWar, {Game.slgCom->getSelfPos(), 1});
    ASSERT_EQ(rival.lastCode(), 0);
    passTime(900);
    wait(1);
    ASSERT_FALSE(rival.pushes(cmd::MailNew).empty()) << "the siege was fought";
    ASSERT_GE(lost(), total / 4);
    EXPECT_EQ(home().getCurProsperity(), total - lost());

    // The cave shows the loss.
    openCave();
    EXPECT_TRUE(player.sees(prosperityLine()));
    player.shot("home-prosperity-after-siege").tap("btnClose").wait(0.3);

    // So does the castle, on the map and in its panel, which buys it back.
    CCslgMapUI& map = enterMap();
    const int castle = Game.slgCom->getSelfPos();
    const WorldCastleRecord* shown = Game.slgMapCom->getWorldCastleData(castle);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->totle_prosperity, total);
    EXPECT_EQ(shown->reduce_prosperity, lost());
    map.jumpToMapGridByKey(castle);
    player.wait(1);
    player.tapAt(tileCentre(map, castle));
    player.waitUntil([] { return open<CCSlgPlayerInfo>() != nullptr; }).wait(0.3);
    EXPECT_EQ(player.textOf("labProsperity"), std::to_string(total - lost()));
    EXPECT_EQ(player.textOf("labTotal"), "/" + std::to_string(total));
    grant({{E_CURRENCY_ATTR::GOLD, 100}});
    const int64_t missing = lost();
    player.shot("world-castle-after-siege").tap("btnBuyLingqi").wait(0.3);
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("slg_buy_prosperity2", 100, missing)));
    player.shot("world-castle-buy-back").tapText("确定").wait(0.5);
    EXPECT_EQ(lost(), 0);
    EXPECT_EQ(player.textOf("labProsperity"), std::to_string(total));
    EXPECT_EQ(Game.slgMapCom->getWorldCastleData(castle)->reduce_prosperity, 0);
    player.shot("world-castle-bought-back");

    // And home again, the cave is whole.
    player.tap("btnGoBack");
    player.waitUntil([] { return !Game.slgMapCom->isInSlgMap(); });
    openCave();
    EXPECT_EQ(home().getCurProsperity(), total);
    EXPECT_TRUE(player.sees(prosperityLine()));
}

/// The server's quote names its price and amount apart from the castle's figures, which the same reply carries.
class HomeQuote : public HomeProsperity {
public:
    HomeQuote()
        : HomeProsperity(server::World::kDemoAccount, [](server::Feature& test) {
              test.on(cmd::SlgBuyProsperity, [](server::Player&, int flag) {
                  return s2c_slg_prosperity{.flag = flag,
                                            .cost = {{E_CURRENCY_ATTR::GOLD, 7}},
                                            .totle_prosperity = 2'400,
                                            .reduce_prosperity = 999,
                                            .cost_gold = 100,
                                            .add_num = 30};
              });
          }) {}
};

TEST_F(HomeQuote, TheCavesBuyBackAsksThePriceAndAmountOfTheQuote) {
    ASSERT_GT(home().getCurProsperity(), 0);
    openCave();
    // Declined, the quote buys nothing.
    player.tap("hpProgressPanel/arraw").wait(0.3);
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("slg_buy_prosperity2", 100, 30)));
    player.shot("home-cave-buy-back").tapText("取消").wait(0.3);
    EXPECT_EQ(server.received(cmd::SlgBuyProsperity).size(), 1u);
    player.tap("hpProgressPanel/arraw").wait(0.3).tapText("确定").wait(0.3);
    ASSERT_EQ(server.received(cmd::SlgBuyProsperity).size(), 3u);
    EXPECT_EQ(server.received(cmd::SlgBuyProsperity).back(), Value(Value::list({1})));
}

TEST_F(HomeProsperity, TheNewcomersPrayerShowsUnderTheSpringsAndDropsComeForASmallerShare) {
    passTime(1'800);
    arrange([&] { server::grantNewcomerPrayer(me(), int64_t(server.world().now()) + 3 * 3'600); });
    player.wait(1.5);
    CCBuilding& spring = *Game.uiManager->getLayer<HomeView>()->getBuilding(E_BUILDING::XIANQUAN);
    // A drop for every 2% of the type's capacity (parameter 246 while praying), twelve at most.
    const auto [output, capacity] = home().getBuildingTypeOutput(E_BUILDING_TYPE::SPRING);
    ASSERT_GT(capacity, 0);
    const auto wanted = std::min<size_t>(size_t(double(output) / double(capacity) * 10'000 / 200), 12);
    EXPECT_GT(wanted, std::min<size_t>(size_t(double(output) / double(capacity) * 10'000 / 500), 12));
    EXPECT_EQ(spring.getDrops().size(), wanted);
    Game.uiManager->getLayer<HomeView>()->moveToBuilding(toInt(E_BUILDING::XIANQUAN));
    player.wait(0.3).shot("home-springs-praying");

    // A tap takes the drops in; the next opens the springs, under whose plots the prayer's label stands.
    player.tap(*spring.getDrops().begin()->second).wait(1);
    tapHomeBuilding(player, E_BUILDING::XIANQUAN);
    player.waitUntil([] { return open<CCBuildingLevelUpView>() != nullptr; }).wait(0.5);
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("lsg_building_pray", 300)));
    player.shot("home-springs-prayer-label");
}

}  // namespace
