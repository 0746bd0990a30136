// A troop's power is counted once, on the server, from its line-up; the troop picker, the troops screen and the line-up
// editor all show that figure, and it follows the attendants that the troop leads.
#include <gmock/gmock.h>

#include <set>

#include "Game.h"
#include "config/WorldMapConfig.h"
#include "engine/widget/Text.h"
#include "protocol/player.h"
#include "protocol/slg.h"
#include "server/features/attendant.h"
#include "server/features/battle.h"
#include "server/features/deploy.h"
#include "server/features/world.h"
#include "slg/WorldMapJourney.h"
#include "support/Bot.h"
#include "types/PlayerType.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/common/UIManager.h"
#include "ui/deploy/CCDeployUI.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/DeployDB.h"
#include "ui/deploy/delegateDeploy.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/slgTeam/CCSlgTeamEditUI.h"
#include "ui/slg/slgTeam/CCSlgTeamSelectUI.h"
#include "ui/slg/slgTeam/CCSlgTeamTabUI.h"
#include "util/common_util.h"

namespace {

// Compares the server's figure for a troop with the places where the client shows or counts it.
// The helpers give the number from the server, its text as the client formats it, and the client's
// own count.
class TroopPower : public WorldMapJourney {
protected:
    // Reads the server's state directly, without a request, so it is current even when the client
    // has not been told yet.
    int64_t serverPower(int troop) { return server::troopOf(me(), troop).info.power; }
    // Uses the client's own number formatting, so that a label is compared as text, shortened in
    // the same way.
    static std::string shown(int64_t power) { return common_util::unitConvert(Value(power)); }
    /// The line-up editor's own count of the troop, as it would open on it.
    static int64_t editorPower(int troop) {
        // The delegate works without its view. The battle type and the troop id choose the line-up
        // that it loads from the client's data, so the result is only as fresh as what the client
        // has received.
        auto params = std::make_shared<deployParams>();
        params->battle_type = E_BATTLE_TYPE::SLG_TROOP;
        params->troop_id = troop;
        return delegateDeploy(params).getDeployPower();
    }
};

TEST_F(TroopPower, ThePickerTheTroopsScreenAndTheLineUpEditorShowTheServersFigure) {
    player.wait(1);
    const server::LineUp& lineUp = me().state<server::LineUps>().troops.at(1);
    // A precondition: without a talisman the troop could not show that talismans are part of the
    // figure.
    ASSERT_NE(lineUp.talismans.at(0), 0) << "the troop has a talisman, which its power counts";
    const int64_t power = serverPower(1);
    // The side is built from the same fighters with an empty last list, so its force lacks the
    // talismans and must come out lower.
    EXPECT_GT(power, server::playerSide(me(), server::fightersOf(me(), 1), {}).force)
        << "its talisman and its halo count, as the editor counts them";
    // The client's record must agree before any screen opens; the labels below are then compared
    // with the same number.
    EXPECT_EQ(Game.slgCom->getTeamInfo(1).power, power);

    player.tap("panSlgTeam/panTeamList/team1").wait(0.5);
    auto* screen = Game.uiManager->getLayer<CCSlgTeamTabUI>();
    ASSERT_TRUE(screen);
    auto& list = dynamic_cast<CCSlgTeamEditUI&>(*screen->getPage());
    EXPECT_EQ(list.getRow(1)->at<Text>("panTeam/txtFightPower").getString(), shown(power)) << "the troops screen";
    player.shot("troop-power-troops");

    player.tap(list.getRow(1)->at("panTeam/btnDeploy")).wait(1);
    ASSERT_TRUE(Game.uiManager->isOpen<CCDeployUI>());
    EXPECT_EQ(player.textOf("labPower"), shown(power)) << "the line-up editor";
    // The label could repeat the pushed number, so the delegate's own count is checked as well.
    EXPECT_EQ(Game.deployCom->getDeployDelegete()->getDeployPower(), power);
    player.shot("troop-power-editor");
    // Closes the editor and then the troops screen, so that the picker opens over the map and not
    // over them.
    player.tap("btnClose").wait(0.5);
    player.back().wait(0.5);

    // The target is the castle's key plus 3, that is three tiles further along y.
    Game.slgCom->openSlgTeamSelectView(SLG_TEAM_DEPLOY_TYPE::Atk, {}, {}, Game.slgCom->getSelfPos() + 3);
    player.wait(0.5);
    auto* picker = Game.uiManager->getLayer<CCSlgTeamSelectUI>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->getList()->getRow(1)->at<Text>("panTeam/txtFightPower").getString(), shown(power))
        << "the troop picker";
    player.shot("troop-power-picker");
}

TEST_F(TroopPower, ALevelGainedByAnAttendantOfTheTroopIsPushedWithItsNewPower) {
    player.wait(1);
    const int64_t before = serverPower(1);
    // A copy, not a reference, so that the talismans compared after the upgrade are those from
    // before it.
    const server::LineUp lineUp = me().state<server::LineUps>().troops.at(1);
    // Pays for the upgrade in advance, so that a lack of currency cannot stop it.
    grant({{E_CURRENCY_ATTR::SEYEN, 10'000'000}});
    Game.attendantCom->attendantReqToUpgrade(lineUp.attendants.at(0));
    player.wait(1);
    // Asserted first, because with an unchanged power the client's old figure would pass the next
    // check without any push.
    ASSERT_GT(serverPower(1), before) << "the level counts in the troop's power";
    EXPECT_EQ(Game.slgCom->getTeamInfo(1).power, serverPower(1)) << "the troop is told";
    // The pushed troop names its talismans' templates, by which the client files them in their slots.
    EXPECT_EQ(Game.deployDB->getDeploySLGList(1).talisman_list, lineUp.talismans);
    // The editor counts from the client's own data, so this holds once both the new level and the
    // talismans have arrived there.
    EXPECT_EQ(editorPower(1), serverPower(1));
}

TEST_F(TroopPower, EveryRivalsTroopsAreLedByAttendantsItHoldsAndHavePower) {
    for (int number = 1; number <= 8; ++number) {
        server::Player& rival = server.player("rival" + std::to_string(number));
        const auto& owned = rival.state<server::Attendants>().owned;
        // A fresh set for each rival: an attendant may not lead in two troops of one rival, while
        // two rivals may hold the same id.
        std::set<int> leading;
        for (const auto& [team, lineUp] : rival.state<server::LineUps>().troops) {
            for (const SlgTeamAtt& attendant : server::troopOf(rival, team).info.att_queue) {
                EXPECT_TRUE(owned.contains(attendant.att_id)) << "rival" << number << " troop " << team;
                // insert gives false in `second` when the id is already there, so the repeat is
                // reported at the second troop that leads it.
                EXPECT_TRUE(leading.insert(attendant.att_id).second)
                    << "rival" << number << " leads " << attendant.att_id << " in two troops";
            }
        }
        // A troop without attendants would pass the loop above unseen; a power above 0 shows that
        // the first troop is really led.
        EXPECT_GT(server::troopOf(rival, 1).info.power, 0) << "rival" << number << "'s first troop";
    }
}

/// A new role's first troop, of one attendant without talismans or equipment, has the power of the side that fights
/// for it.
class NewRoleTroopPower : public Journey {
protected:
    NewRoleTroopPower() : Journey("") {}
};

TEST_F(NewRoleTroopPower, IsThePowerOfItsFightingSide) {
    Bot newcomer(server, "troop-power");
    newcomer.ask(cmd::CreateRole, {Gender::Male, "布阵同力"});
    ASSERT_TRUE(newcomer.passTheOpening());
    // Looked up after the role exists and has passed the opening, by the same account name that
    // the bot logged in with.
    server::Player& role = server.player("troop-power");
    const int tid = server::strongestAttendants(role, 1).at(0);
    // Troop 1 gets one attendant. The two empty lists leave it without extras, which is why its
    // power can equal the plain side's force, unlike the troop with a talisman above.
    newcomer.ask(cmd::DeployQueue, {1, 1, counted(std::vector<int>{tid}), counted(std::vector<int64_t>{}),
                                    counted(std::vector<int64_t>{})});
    ASSERT_EQ(newcomer.lastCode(), 0);
    // Holds all the troop updates this bot has received, and the opening may have caused some. The
    // last one is the answer to this deployment.
    const auto told = newcomer.pushes(cmd::SlgTeamUpdate);
    ASSERT_FALSE(told.empty());
    const int64_t power = told.back().queue.at(0).power;
    EXPECT_EQ(power, server::playerSide(role, {tid}, {}).force);
    EXPECT_EQ(power, server::troopOf(role, 1).info.power);
    // The same troop is sent again with no attendant, which empties it instead of leaving the
    // earlier line-up in place.
    newcomer.ask(cmd::DeployQueue,
                 {1, 1, counted(std::vector<int>{}), counted(std::vector<int64_t>{}), counted(std::vector<int64_t>{})});
    EXPECT_EQ(server::troopOf(role, 1).info.power, 0) << "an empty troop has no power";
}

}  // namespace
