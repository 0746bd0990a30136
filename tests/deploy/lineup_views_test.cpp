/*
 * Opens the views around the line-up and checks what they show: the opponent, the steps of a halo,
 * and the lending and borrowing of attendants in a guild. A view is opened through DeployCom,
 * given a wait, and then read through getView or the player's taps and searches. The lending and
 * borrowing tests first call joinGuildWithLender, which prepares the server and brings the client
 * up to date. They then compare the server's state with what the client shows or holds in
 * LeagueDB.
 */
#include "battle/battle_tables.h"
#include "config/MonsterConfig.h"
#include "deploy/GuildLending.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "server/features/player.h"
#include "support/Journey.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/UIManager.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/DispathAttendant.h"
#include "ui/deploy/HaloUI.h"
#include "ui/deploy/SpyUI.h"
#include "ui/deploy/delegateDeploy.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"

namespace {

// Passed to guildMateLends, which puts the player and the rival in this guild.
constexpr int64_t kGuild = 9;

class LineUpViews : public Journey {
protected:
    /// The player and the first rival in one guild, the rival lending an attendant that the player does not fight with.
    int joinGuildWithLender() {
        int lent = 0;
        // This changes the server's side, so the client logs in again to learn of it. The helpers
        // are a request of their own, and the wait lets the reply in before a test reads LeagueDB.
        arrange([&] { lent = guildMateLends(me(), server.player("rival1"), kGuild); });
        relogin();
        Game.leagueCom->reqGetLeagueHelpInfo();
        player.wait(1);
        return lent;
    }
    // The text colour is what shows a step's state. This is the colour of a step not reached, and
    // any other counts as reached.
    static bool reached(Node& row) { return row.at<Text>("labDesc").getTextColor() != Color{77, 79, 99}; }
};

TEST_F(LineUpViews, TheOpponentShowsItsCardsAndHaloWhichOpensItsSteps) {
    // Section 5's monster has the demon resonance of three.
    Game.deployCom->openSpyUI(std::make_shared<deployParams>(deployParams{.dup_id = 5}));
    player.wait(1).shot("deploy-spy");
    ASSERT_TRUE(player.finds("SpyUI"));
    EXPECT_TRUE(player.sees("墨蛟"));
    EXPECT_EQ(player.textOf("labUpperHand"), "60");
    EXPECT_TRUE(player.finds("panItem_4/panSkill"));
    // The halo view opens over the opponent. The tap outside closes just the upper view, so SpyUI
    // has to be found again afterwards.
    player.tap("imgHalo_2").wait(1).shot("deploy-halo");
    EXPECT_TRUE(player.sees("魔族共鸣"));
    EXPECT_TRUE(player.sees("上阵3个魔族："));
    EXPECT_TRUE(player.sees("受到鬼族共鸣或无共鸣阵容伤害-15%"));
    player.tapOutside();
    EXPECT_FALSE(player.finds("HaloUI"));
    EXPECT_TRUE(player.finds("SpyUI"));
    player.tap("btnClose");
    EXPECT_FALSE(player.finds("SpyUI"));
}

TEST_F(LineUpViews, EachKindShowsItsOwnOpponent) {
    struct Case {
        deployParams params;
        std::string name;
        // The race whose halo image is lit. 0 is the image for no resonance, which is lit in the
        // same way as a race.
        int litRace;
    };
    // Monster 10001 (section 1) has no resonance, the flower demon of the first daily group neither, 10005 the demons'
    // of three.
    const std::vector<Case> cases = {
        {{.dup_id = 1}, "后山精怪", 0},
        {{.battle_type = E_BATTLE_TYPE::DAILY_DUP, .dup_id = 1001, .hard_idx = 2}, "藤妖", 0},
        {{.battle_type = E_BATTLE_TYPE::BOW_SS_ATK, .dup_id = 5, .monster_id = 10005, .player_id = 0}, "墨蛟", 2},
    };
    // The arena's own opponents wear a player's figure: there the monster's `spine_ani` names an appearance.
    for (std::string line : string_util::split(files().read(MonsterConfig.file()).value_or(""), "\n")) {
        const std::string_view figure = R"("spine_ani": 101,)";
        const size_t at = line.find(figure);
        // The comma in the search text keeps longer ids that begin with 10005 from matching. A
        // line without both texts is passed over, so a table written with other spacing would be
        // left unchanged.
        if (line.find(R"("id": 10005,)") == std::string::npos || at == std::string::npos) continue;
        line.replace(at, figure.size(), R"("spine_ani": 6002,)");
        replaceRows(MonsterConfig, "id", {{10005, line}});
    }
    // Stops the test if the loop found no row to change, before a view is opened on the wrong
    // figure.
    ASSERT_EQ(MonsterConfig.at(10005).spine_ani, 6002);
    for (const Case& c : cases) {
        Game.deployCom->openSpyUI(std::make_shared<deployParams>(c.params));
        player.wait(1);
        auto* view = Game.deployCom->getView<SpyUI>();
        ASSERT_TRUE(view) << c.name;
        EXPECT_EQ(view->at<Text>("txtName").getString(), c.name);
        // One of the five images has tag 3 and the others 0. Monster 10005 lights race 2, and
        // opponents without resonance light image 0.
        for (int race = 0; race <= 4; ++race)
            EXPECT_EQ(view->at("imgHalo_" + std::to_string(race)).getTag(), race == c.litRace ? 3 : 0) << c.name;
        EXPECT_TRUE(view->at("panItem_1/panSkill").isVisible()) << c.name;
        EXPECT_FALSE(view->at("panItem_1/panShow").isVisible()) << c.name;
        EXPECT_FALSE(view->at("panSoldier").isVisible());
        // Closed and waited for before the next case, so that getView cannot hand back the
        // previous opponent's view.
        view->onClose();
        player.wait(1);
    }
}

TEST_F(LineUpViews, TheHaloViewLightsTheStepsReached) {
    // Four attendants of race 2 reach the steps of three and four but not that of five, so two of
    // the three rows are lit.
    Game.deployCom->openHaloUI(2, 4, std::make_shared<deployParams>());
    player.wait(1);
    auto* view = Game.deployCom->getView<HaloUI>();
    ASSERT_TRUE(view);
    auto& list = view->at<ListView>("panMain/lv");
    ASSERT_EQ(list.getItemCount(), 3);
    EXPECT_TRUE(reached(*list.getItem(0)));
    EXPECT_TRUE(reached(*list.getItem(1)));
    EXPECT_FALSE(reached(*list.getItem(2)));
    EXPECT_FALSE(view->at("panMain/labDesc").isVisible());
    view->onClose();

    // Without a halo race 0 arrives with count 3 and lights its one row; with one it arrives with 0 and lights none.
    for (const auto& [count, lit] : {std::pair(3, true), std::pair(0, false)}) {
        Game.deployCom->openHaloUI(0, count);
        player.wait(1);
        auto* none = Game.deployCom->getView<HaloUI>();
        ASSERT_TRUE(none);
        EXPECT_EQ(reached(*none->at<ListView>("panMain/lv").getItem(0)), lit) << count;
        none->onClose();
        player.wait(1);
    }

    // A monster fight has step texts of its own and also shows labDesc, which stays hidden for the
    // main dungeon above.
    Game.deployCom->openHaloUI(1, 5,
                               std::make_shared<deployParams>(deployParams{.battle_type = E_BATTLE_TYPE::MONSTER_DUP}));
    player.wait(1).shot("deploy-halo-monster");
    EXPECT_TRUE(player.sees("队伍生命+30%"));
    EXPECT_TRUE(Game.deployCom->getView<HaloUI>()->at("panMain/labDesc").isVisible());
}

TEST_F(LineUpViews, LendingAnAttendantMovesItIntoTheLentRowAndBack) {
    joinGuildWithLender();
    Game.deployCom->openDispathAttendUI();
    player.wait(1).shot("deploy-dispatch");
    EXPECT_TRUE(player.sees("尚未派遣侍从"));
    const size_t attendants = Game.attendantDB->getAttendantsList().size();
    auto& list = Game.deployCom->getView<DispathAttendant>()->at<ListView>("panMain/lv");
    EXPECT_EQ(size_t(list.getItemCount()), attendants);

    // The tap below takes the first row of the list, which is expected to be the first attendant
    // in AttendantDB.
    const int tid = Game.attendantDB->getAttendantsList().front().tid;
    player.tap("lv/panItem/btnSelect").wait(1).shot("deploy-dispatch-lent");
    EXPECT_EQ(me().state<server::HelpLending>().lent, tid);
    EXPECT_TRUE(Game.leagueDB->isMyDispathAttendant(tid));
    EXPECT_FALSE(player.sees("尚未派遣侍从"));
    EXPECT_TRUE(player.finds("selected_item/btnCancel"));
    // The lent attendant now stands in selected_item, so the list has one row fewer; it must not
    // appear in both places.
    EXPECT_EQ(size_t(Game.deployCom->getView<DispathAttendant>()->at<ListView>("panMain/lv").getItemCount()),
              attendants - 1);

    // A refused withdrawal asks again and shows what the server still holds.
    refuse(cmd::LeagueHelp, ResultCode::Failed);
    // The refusal covers one request. The first tap therefore leaves the row in place, and the
    // second goes through and sets lent back to 0, which stands for no one lent.
    player.tap("selected_item/btnCancel").wait(1);
    EXPECT_TRUE(player.finds("selected_item"));
    player.tap("selected_item/btnCancel").wait(1);
    EXPECT_EQ(me().state<server::HelpLending>().lent, 0);
    EXPECT_FALSE(player.finds("selected_item"));
    EXPECT_TRUE(player.sees("尚未派遣侍从"));
}

TEST_F(LineUpViews, ABorrowedAttendantFightsOnceADayAtItsPosition) {
    // Outside a guild there is nothing to borrow, and the arena never borrows.
    EXPECT_FALSE(Game.deployCom->initDeployDelegate(std::make_shared<deployParams>())->checkAssisRed());
    const int lent = joinGuildWithLender();
    // Made anew because the login inside joinGuildWithLender drops the rules object of the earlier
    // session.
    const auto rules = Game.deployCom->initDeployDelegate(std::make_shared<deployParams>());
    EXPECT_TRUE(rules->checkAssisRed());
    EXPECT_FALSE(
        Game.deployCom
            ->initDeployDelegate(std::make_shared<deployParams>(deployParams{.battle_type = E_BATTLE_TYPE::BOW_ATK}))
            ->checkAssisRed());
    const LeagueHelpAttList helpers = rules->getAttendantListByType(DEPLOY_ATT_FILTER::ASSIST);
    ASSERT_EQ(helpers.size(), 2u);
    EXPECT_EQ(helpers.at(0).tid, 0);  // the place of the player's own lent attendant
    // Refers into helpers, so that list has to stay alive and unchanged while borrowed is in use.
    const LeagueHelpAttData& borrowed = helpers.at(1);
    EXPECT_EQ(borrowed.tid, lent);
    EXPECT_EQ(borrowed.playerName, server::nameOf(server.player("rival1")));

    // The attendant has to stand at its position and then be marked with its lender; without the
    // mark it would be saved as the player's own.
    rules->setAttendantDeploy(borrowed.tid, 2);
    rules->setHelpAttendant(borrowed.tid, borrowed.player_id);
    const std::vector<DeployHelpEntry> placed = rules->getHelpDeployList();
    ASSERT_EQ(placed.size(), 1u);

    // The save leaves the lent attendant out, and the fight puts it back where it stood.
    const std::vector<int> own = rules->getMyDeployList();
    // own holds the four attendants left after the lent one took position 2, closed up without a
    // gap.
    Game.deployCom->reqToDeployTroops(0, own, rules->getDeployTalismanList());
    player.wait(1);
    std::vector<int> fighting;
    arrange([&] {
        // pos counts from 1, so 2 puts the lent attendant at index 1 and moves the player's
        // second, third and fourth back by one. The call also uses up the help for today, which
        // the checks below rely on.
        fighting = server::fightingAttendants(me(), 0, {{placed[0].att_id, placed[0].player_id, placed[0].pos}});
    });
    EXPECT_EQ(fighting.at(1), lent);
    EXPECT_EQ(fighting, (std::vector<int>{own.at(0), lent, own.at(1), own.at(2), own.at(3)}));

    // The use is recorded on the server, so the client has to ask again before LeagueDB shows it.
    Game.leagueCom->reqGetLeagueHelpInfo();
    player.wait(1);
    EXPECT_EQ(Game.leagueDB->getLeagueHelpData(lent, borrowed.player_id)->used, 1);
    // The one helper in the guild has been used, so none is left to borrow.
    EXPECT_EQ(Game.leagueDB->calcCanUseAssistNum(), 0);
    // It has fought for the player today.
    EXPECT_ANY_THROW(arrange([&] { server::fightingAttendants(me(), 0, {{lent, borrowed.player_id, 2}}); }));
}

}  // namespace
