// The world map's end of a new player's road, played from where the home city's part of the road leaves the role: past
// the opening, its castle raised to the second level and the main dungeon's first three sections passed. Until the road
// reaches that point by play, this journey starts there; from then on it is the road's last stretch. Every touch is one
// that the screen offered; where a guide shows a step, only its target is touched.
#include <gmock/gmock.h>

#include "Game.h"
#include "data/GameSystemCom.h"
#include "protocol/player.h"
#include "road/FollowGuide.h"
#include "server/features/dungeon.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "types/PlayerType.h"
#include "types/SystemFuncType.h"
#include "ui/common/UIManager.h"
#include "ui/deploy/DeployDB.h"
#include "ui/guide/GuideCom.h"
#include "ui/guide/operate/GuideMask.h"
#include "ui/guide/operate/OperateExecutor.h"
#include "ui/slg/CCslgMapUI.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"

namespace {

constexpr const char* kAccount = "road-map-newcomer";
constexpr int kWorldMapGuide = 450;

class WorldMapRoadFromTheRaisedCastle : public Journey {
protected:
    WorldMapRoadFromTheRaisedCastle() : Journey("") {
        {
            Bot maker(server, kAccount);
            maker.ask(cmd::CreateRole, {Gender::Female, "大荒新人"});
            EXPECT_TRUE(maker.passTheOpening());
        }
        // What the home city's road ends with: the castle at its second level, three sections of the main dungeon.
        arrange([&] {
            server::Player& newcomer = server.player(kAccount);
            newcomer.grant({{E_ROLE_ATTR_TYPE::BUILDING, 1, 1}});
            server::seedProgress(newcomer, 3);
        });
        login(kAccount);
    }

    GuideCom& guide() { return *Game.guideCom; }

    void followGuide(double patience) {
        ::followGuide(player, patience, [this](int step) {
            shown_.push_back(step);
            player.shot(formatText("road-map-guide-%d", step));
        });
    }

    std::vector<int> shown_;
};

TEST_F(WorldMapRoadFromTheRaisedCastle, TheGuideLeadsIntoTheWorldMapAndSendsTheFirstTroopOnAMarch) {
    player.wait(1);
    EXPECT_TRUE(Game.gameSystemCom->checkSystemOpenBySysId(E_SYSTEM_ID::SLG_MAP))
        << "the castle and the dungeon open it";
    EXPECT_TRUE(Game.gameSystemCom->checkSystemOpenBySysId(E_SYSTEM_ID::SLG_TEAM_DEPLOY_CNT_1));
    // The notices that greet a login are closed as a player closes them.
    for (int notice = 0; notice < 5 && !guideShows() && player.finds("btnClose"); ++notice) {
        player.shot("road-map-notice");
        player.tap("btnClose", 1);
        // Closing the choice of an attendant asks first.
        if (player.sees("确定关闭吗")) player.tapText("确定", 1);
    }
    followGuide(8);
    if (HasFatalFailure()) return;
    player.shot("road-map-marching");
    EXPECT_TRUE(guide().isGuideDone(kWorldMapGuide)) << player.screenText();
    for (int step = 45001; step <= 45008; ++step) {
        if (step != 45002) EXPECT_THAT(shown_, testing::Contains(step)) << "a finger on step " << step;
    }
    EXPECT_TRUE(Game.slgMapCom->isInSlgMap());
    EXPECT_FALSE(Game.deployDB->getDeploySLGList(1).pos.empty());
    EXPECT_NE(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Idle) << "the first troop is on its way";
    EXPECT_GT(Game.slgCom->getTeamInfo(1).power, 0) << "the troop's power follows its new line-up";

    // The march reaches the monster, which falls, and the troop comes home.
    player.waitUntil([] { return !Game.slgMapCom->getOnePrivateMonterPos(); }, 120);
    player.shot("road-map-monster-fallen");
    EXPECT_FALSE(Game.slgMapCom->getOnePrivateMonterPos()) << player.screenText();
    player.waitUntil([] { return Game.slgCom->getTeamInfo(1).state == SLG_TEAM_STATE::Idle; }, 120);
    EXPECT_EQ(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Idle);
}

}  // namespace
