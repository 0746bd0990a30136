// A protected castle, met on the world map: it stands under its shield, a second player's march on it turns back
// unfought and the defence report says why; the player's own attack on a protected rival ends the player's own
// protection and comes back in the same way; and a newcomer's castle sends no troop against another's.
#include <gmock/gmock.h>

#include "Game.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "protocol/slg.h"
#include "server/features/home.h"
#include "server/features/player.h"
#include "server/features/world.h"
#include "slg/WorldMapJourney.h"
#include "support/Bot.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/slg/slgActor/WorldCastel.h"
#include "ui/slg/slgInfo/CCSlgPlayerInfo.h"
#include "ui/slg/slgTeam/CCSlgTeamEditUI.h"
#include "ui/slg/slgTeam/CCSlgTeamSelectUI.h"
#include "ui/slg/slgWarReport/CCSlgWarReport.h"

namespace {

constexpr AttrTriple kCave{E_ROLE_ATTR_TYPE::BUILDING, 1, 1};
constexpr const char* kShut = "守方洞府护罩开启，攻方未经交战便无功而返。";

class ProtectedCastle : public WorldMapJourney {
protected:
    bool shielded(CCslgMapUI& map, int key) {
        const WorldCastel* castle = actorAt<WorldCastel>(map, key, SLG_MAP_POOL_OBJ_TYPE::Castle);
        return castle && castle->isShieldShown();
    }
    int castleOf(const std::string& account) { return server::readSide(server.player(account)).pos; }
    /// Centres the castle and taps it, which opens its panel.
    CCSlgPlayerInfo& tapCastle(CCslgMapUI& map, int key) {
        map.jumpToMapGridByKey(key);
        player.wait(1).tapAt(tileCentre(map, key));
        player.waitUntil([] { return open<CCSlgPlayerInfo>() != nullptr; }).wait(0.3);
        return *open<CCSlgPlayerInfo>();
    }
    void untilHome(server::Player& owner, int troop) {
        for (int second = 0;
             second < 1'800 && server::readSide(owner).troops.at(troop).info.state != SLG_TEAM_STATE::Idle; second += 5)
            passTime(5);
        ASSERT_EQ(server::readSide(owner).troops.at(troop).info.state, SLG_TEAM_STATE::Idle);
        wait(1);
    }
    /// Opens the newest report of the reports box whose title begins so, by its row.
    CCSlgWarReport& openReport(const std::string& title) {
        player.tap("btnMail").tap("btnReports").tapText(title);
        player.waitUntil([] { return open<CCSlgWarReport>() != nullptr; }).wait(0.3);
        return *open<CCSlgWarReport>();
    }
};

TEST_F(ProtectedCastle, ASecondPlayersMarchOnItTurnsBackUnfoughtAndTheDefenceReportSaysWhy) {
    CCslgMapUI& map = enterMap();
    const int home = Game.slgCom->getSelfPos();
    ASSERT_GT(Game.ccBuildingCom->getSafeLeftTime(), 0) << "the mid-game account starts under protection";
    map.jumpToMapGridByKey(home);
    player.wait(1);
    EXPECT_TRUE(shielded(map, home));
    player.shot("world-castle-shielded");

    const int64_t lost = server::prosperityOf(me()).lost;
    const int64_t spring = me().holds(AttrTriple(E_BUILDING_SOURCE::SPRING));
    Bot rival(server, "rival2");
    rival.ask(cmd::SlgWar, {home, 1});
    ASSERT_EQ(rival.lastCode(), 0);
    wait(1);
    EXPECT_TRUE(Game.slgCom->isBeAttack()) << "the march is told as an attack all the same";
    untilHome(rival.player(), 1);
    // Nothing was taken, and what was missing went on coming back.
    EXPECT_LE(server::prosperityOf(me()).lost, lost);
    EXPECT_EQ(me().holds(AttrTriple(E_BUILDING_SOURCE::SPRING)), spring);
    EXPECT_EQ(Game.ccBuildingCom->getCurProsperity(),
              Game.ccBuildingCom->getTotalProsperity() - server::prosperityOf(me()).lost);
    EXPECT_TRUE(shielded(map, home));
    EXPECT_FALSE(Game.slgCom->isBeAttack());

    openReport("战报：" + server::nameOf(rival.player()));
    EXPECT_TRUE(player.sees(stringCfgCom.content("slg_war_report_tips12")));
    EXPECT_TRUE(player.sees(kShut));
    player.shot("war-report-castle-shut-defence");
}

TEST_F(ProtectedCastle, AnAttackOnAProtectedRivalEndsTheOwnProtectionAndComesBackUnfought) {
    CCslgMapUI& map = enterMap();
    const int home = Game.slgCom->getSelfPos();
    const int rival = castleOf("rival2");
    ASSERT_TRUE(server::isProtected(server.player("rival2")));
    const server::Prosperity before = server::prosperityOf(server.player("rival2"));
    tapCastle(map, rival);
    EXPECT_TRUE(shielded(map, rival));
    player.shot("world-rival-shielded");

    player.tap("btnAck");
    if (player.sees(stringCfgCom.content("slg_attack_tips1"))) player.tap("btn2");
    ASSERT_TRUE(player.sees(stringCfgCom.content("slg_ack_tips1")));
    player.tap("btn2");
    player.waitUntil([] { return open<CCSlgTeamSelectUI>() != nullptr; }).wait(0.5);
    // The first troop starts without soldiers; its row is drawn again with them.
    if (player.sees("0/")) player.tapText("补兵").wait(0.5);
    Node* row = open<CCSlgTeamSelectUI>()->getList()->getRow(1);
    ASSERT_NE(row, nullptr);
    player.shot("world-rival-attack-picker").tap(row->at("panTeam/btnBattle")).wait(0.5);
    if (player.sees(stringCfgCom.content("slg_team_tips_7"))) player.tapText("确定").wait(0.5);
    ASSERT_EQ(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Atk);

    // The troops went out, and the own protection is over.
    EXPECT_LE(Game.ccBuildingCom->getSafeLeftTime(), 0);
    map.jumpToMapGridByKey(home);
    player.wait(1);
    EXPECT_FALSE(shielded(map, home));
    player.shot("world-castle-shield-gone");

    untilHome(me(), 1);
    EXPECT_LE(server::prosperityOf(server.player("rival2")).lost, before.lost);
    openReport("战报：进攻" + server::nameOf(server.player("rival2")));
    EXPECT_TRUE(player.sees(stringCfgCom.content("slg_war_report_tips11")));
    EXPECT_TRUE(player.sees(kShut));
    player.shot("war-report-castle-shut-attack");
}

TEST_F(ProtectedCastle, ANewcomersCastleSendsNoTroopAgainstAnothers) {
    CCslgMapUI& map = enterMap();
    arrange([&] { me().charge({kCave.withNum(me().holds(kCave) - 1)}); });
    player.wait(0.5);
    ASSERT_TRUE(Game.slgCom->checkIsNewPlayerState().first);
    tapCastle(map, castleOf("rival2"));
    player.tap("btnAck");
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("slg_ack_tips3", systemParam<int>(238))));
    EXPECT_EQ(open<CCSlgPlayerInfo>(), nullptr);
    EXPECT_TRUE(server.received(cmd::SlgWar).empty());
    player.shot("world-newcomer-attack-refused");
}

}  // namespace
