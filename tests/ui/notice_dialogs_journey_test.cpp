// The dialogs that only tell the player something: each shows its one button, 确定, which closes it.
#include <gmock/gmock.h>

#include <functional>

#include "Game.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "engine/widget/Button.h"
#include "protocol/home.h"
#include "protocol/league.h"
#include "protocol/slg.h"
#include "server/features/league.h"
#include "server/features/player.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "types/LeagueType.h"
#include "types/SlgType.h"
#include "ui/mainhall/CCBuildingCom.h"

namespace {

constexpr AttrTriple kCave{E_ROLE_ATTR_TYPE::BUILDING, 1, 1};
constexpr int kCaveBuilding = 11;
// This is the key under which systemParam finds the level, not a level itself.
constexpr int kNewcomerCaveLevel = 238;

class NoticeDialogs : public Journey {};

TEST_F(NoticeDialogs, EachNoticeShowsItsConfirmButtonWhichClosesIt) {
    const int newcomerLevel = systemParam<int>(kNewcomerCaveLevel);
    // The texts are fixed while the array is built, before any notice is opened. The lambdas
    // capture newcomerLevel by reference, so they must run inside this test.
    const struct {
        const char* what;
        std::function<void()> open;
        std::string text;
    } notices[] = {
        {"the cave at the newcomer's level",
         [&] {
             // Levels are held like an amount, so charging lowers them. With a cave at 30 and a
             // newcomer's level of 10, 30 - 9 = 21 are taken and 9 stay, one short of the level
             // the notice names.
             arrange([&] { me().charge({kCave.withNum(me().holds(kCave) - (newcomerLevel - 1))}); });
             grant({{E_CURRENCY_ATTR::GOLD_AND_DIAMOND, 1'000'000}});
             Game.ccBuildingCom->reqBuildingUpgrade(kCaveBuilding, E_BUILDING_OPT::UPGRADE_FINISH, {});
         },
         stringCfgCom.contentfmt("slg_building_upgrade15", newcomerLevel)},
        {"an expulsion from the guild",
         [&] {
             arrange([&] { server::setLeague(me(), server::leagueNamed(server.world(), "青云门")); });
             // The guild is set on the server's side, so the player logs in again before the
             // leader expels them.
             relogin();
             Bot leader(server, "rival1");
             leader.ask(cmd::LeagueAppoint, {me().uid(), int(E_LEAGUE_PRIVILEGE_TYPE::FIRE)});
             // A failed ASSERT leaves only this lambda. The loop below still goes on to look for
             // the text.
             ASSERT_EQ(leader.lastCode(), 0);
         },
         stringCfgCom.content("league_tips_21")},
        {"the castle in ruins",
         [&] { arrange([&] { me().push(cmd::SlgWorldPosState, {.op = 0, .state = SLG_MY_CASTLE_STATE::Ruins}); }); },
         stringCfgCom.content("slg_castle_rebuid")},
    };
    for (const auto& notice : notices) {
        SCOPED_TRACE(notice.what);
        notice.open();
        player.wait(1);
        ASSERT_TRUE(player.sees(notice.text));
        EXPECT_FALSE(player.finds("confirmBox/btn1"));
        // With no button to tap, the mask closes the box, so that this notice does not cover the
        // next one and the remaining rows are still checked.
        if (!player.finds("confirmBox/btn2")) {
            ADD_FAILURE() << "no button";
            player.tap("confirmBox/panMask").wait(0.3);
            continue;
        }
        EXPECT_EQ(player.textOf("confirmBox/btn2"), "确定");
        player.tap("confirmBox/btn2").wait(0.3);
        EXPECT_FALSE(player.sees(notice.text));
    }
    // However the ruin's notice closes, the castle is rebuilt.
    EXPECT_EQ(server.received(cmd::SlgWorldPosState).back(), Value::list({1}));
}

}  // namespace
