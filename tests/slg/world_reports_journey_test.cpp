#include <gmock/gmock.h>

#include "Game.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "protocol/battle.h"
#include "protocol/chat.h"
#include "protocol/mail.h"
#include "protocol/team.h"
#include "server/features/attendant.h"
#include "server/features/battle.h"
#include "server/features/deploy.h"
#include "server/features/home.h"
#include "server/features/player.h"
#include "server/features/world.h"
#include "slg/WorldMapJourney.h"
#include "support/Bot.h"
#include "support/LineUps.h"
#include "ui/common/UIManager.h"
#include "ui/league/LeagueCom.h"
#include "ui/mail/MailCom.h"
#include "ui/mail/MailDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/CCslgMapUI.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/slgInfo/CCSlgCaveInfo.h"
#include "ui/slg/slgMonInvade/CCSlgInvadeAward.h"
#include "ui/slg/slgMonInvade/CCSlgMonInvade.h"
#include "ui/slg/slgWarReport/CCSlgSpyReport.h"
#include "ui/slg/slgWarReport/CCSlgWarReport.h"
#include "util/common_util.h"

namespace {

using enum E_MAIL_TYPE;

/// The demo player's reports: war reports from its mail and from chat, spy reports, and the devil invasion.
class WorldReports : public WorldMapJourney {
protected:
    /// The newest mail of the reports box whose title holds the text.
    std::optional<MailRecord> reportMail(std::string_view text) {
        std::optional<MailRecord> newest;
        for (const MailRecord& mail : Game.mailDB->getMailListByType(SLGREPORT)) {
            if (mail.title.find(text) != std::string::npos && (!newest || mail.mail_id > newest->mail_id)) {
                newest = mail;
            }
        }
        return newest;
    }

    bool enabled(Node& view, std::string_view button) { return view.at<Button>(button).isEnabled(); }
    /// The land as the contest tells it to a player who asks.
    SlgCaveInfo contestLand(int land) {
        Bot asker(server, "rival8");
        for (const SlgCaveInfo& info : asker.ask(cmd::SlgCaveDetail, {0}).fairy_land_info) {
            if (info.id == land) return info;
        }
        return {};
    }
    /// Moves the world's clock hour by hour past the end of the open fight, which the server then ends.
    void leaveTheFight() {
        Bot asker(server, "rival8");
        for (int hour = 1; hour < 24; ++hour) {
            server.world().setTime(server.world().now() + 3600);
            if (asker.ask(cmd::SlgCaveState, {0}).fl_state != SLG_CAVE_OPEN_STATE::Open) break;
        }
        wait(1);
    }
};

TEST_F(WorldReports, ARivalsSiegeMailsAReportToTheAttackerAndTheDefender) {
    Bot rival(server, "rival2");
    const int home = Game.slgCom->getSelfPos();
    rival.ask(cmd::SlgWar, {home, 1});
    ASSERT_EQ(rival.lastCode(), 0);
    passTime(900);
    wait(1);

    // The attacker hears of its report over the protocol, the defender sees it in its reports box.
    ASSERT_FALSE(rival.pushes(cmd::MailNew).empty());
    EXPECT_EQ(rival.pushes(cmd::MailNew).back().mail_info.mail_type, SLGREPORT);
    ASSERT_TRUE(reportMail("战报：" + server::nameOf(rival.player())).has_value());
    const MailRecord attackerMail = rival.pushes(cmd::MailNew).back().mail_info;
    ASSERT_FALSE(attackerMail.param.empty());
    EXPECT_EQ(attackerMail.param.front().type, E_CONTENT_TYPE::SLG_BAT_ID);
    EXPECT_NE(attackerMail.title.find("战报：进攻"), std::string::npos);
}

// A siege takes the defender's prosperity but gives the attacker none: its side of the report shows it as it stands,
// never above its whole.
TEST_F(WorldReports, AWonSiegeShowsTheAttackerAtWhatItHoldsAndTheDefenderAtWhatItLost) {
    // The demo castle stands without defenders or protection, so the rival's troop takes it.
    arrange([&] {
        me().state<server::LineUps>().troops[5].attendants.assign(5, 0);
        server::endProtection(me());
    });
    Bot rival(server, "rival1");
    // Its troop first comes home from the march it was on.
    for (int second = 0; second < 900 && server::troopOf(rival.player(), 1).lineId != 0; second += 10) passTime(10);
    const server::Prosperity attacker = server::prosperityOf(rival.player());
    rival.ask(cmd::SlgWar, {Game.slgCom->getSelfPos(), 1});
    ASSERT_EQ(rival.lastCode(), 0);
    passTime(900);
    wait(1);
    ASSERT_FALSE(rival.pushes(cmd::MailNew).empty()) << "the siege was fought";
    const MailRecord mailed = rival.pushes(cmd::MailNew).back().mail_info;
    ASSERT_FALSE(mailed.param.empty());
    const s2c_slg_war_report told = rival.ask(cmd::SlgBattleReport, {mailed.param.front().number(1), 0});
    ASSERT_EQ(told.bat_result, 1);
    EXPECT_EQ(told.ack_prosperity_add, 0);
    EXPECT_GT(told.def_prosperity_dec, 0);
    EXPECT_EQ(told.ack_unit.totle_prosperity, attacker.total);

    player.tap("btnMail").tap("btnReports").tapText("战报：" + server::nameOf(rival.player()) + "来犯，防守失败");
    player.waitUntil([] { return Game.uiManager->getLayer<CCSlgWarReport>() != nullptr; }).wait(0.3);
    player.shot("war-report-siege-lost");
    const auto shown = [this](const char* side) {
        Node& figure = player.node(side).at("panFigure");
        return std::pair{figure.at<Text>("labNow").getString(), figure.at<Text>("labMax").getString()};
    };
    // The attacker as it stands at the siege: the points that came back while it marched are its own.
    EXPECT_EQ(told.ack_unit.reduce_prosperity, server::prosperityOf(rival.player()).lost);
    EXPECT_LE(told.ack_unit.reduce_prosperity, attacker.lost);
    const int64_t held = attacker.total - told.ack_unit.reduce_prosperity;
    EXPECT_EQ(shown("panLeft"), (std::pair{std::to_string(held), "/" + std::to_string(attacker.total)}));
    EXPECT_EQ(player.node("panLeft").at<Text>("labChange").getString(),
              stringCfgCom.contentfmt("slg_war_report_tips5", 0));
    // The defender's change is prosperity, not soldiers: the one label serves both and names neither.
    EXPECT_EQ(player.node("panRight").at<Text>("labChange").getString(),
              "损失：" + std::to_string(told.def_prosperity_dec));
    const UnitInfo& defender = told.def_unit;
    EXPECT_EQ(shown("panRight").first,
              std::to_string(defender.totle_prosperity - defender.reduce_prosperity - told.def_prosperity_dec));
}

TEST_F(WorldReports, AMailedReportReplaysItsBattleAndSharesIntoChatWhereItsLinkOpensWithTheBarDisabled) {
    player.tap("btnMail").tap("btnReports").tapText("战报：进攻");
    player.waitUntil([] { return Game.uiManager->getLayer<CCSlgWarReport>() != nullptr; });
    CCSlgWarReport& report = *Game.uiManager->getLayer<CCSlgWarReport>();
    EXPECT_TRUE(report.ownerAttacked());
    EXPECT_EQ(report.replayFlag(), 0);
    EXPECT_TRUE(player.sees(stringCfgCom.content("slg_war_report_tips10")) ||
                player.sees(stringCfgCom.content("slg_war_report_tips11")));
    player.shot("war-report-attack");

    // League sharing needs a guild; the world channel takes it, and the link carries the report.
    player.tap("btnShare");
    EXPECT_TRUE(report.isShareShown());
    player.shot("war-report-share").tap("btnWorld");
    EXPECT_FALSE(report.isShareShown());
    ASSERT_FALSE(server.received(cmd::SlgShareReport).empty());
    wait(0.5);

    const std::vector<Value> replays = server.received(cmd::BattleReplay);
    auto& list = report.at<ListView>("lvContent");
    list.jumpToItem(list.getItemCount() - 1);
    ASSERT_FALSE(list.getItems().empty());
    Node* replay = list.getItems().back()->find("btnReplay");
    ASSERT_NE(replay, nullptr);
    player.tap(*replay);
    ASSERT_EQ(server.received(cmd::BattleReplay).size(), replays.size() + 1);
    EXPECT_EQ(server.received(cmd::BattleReplay).back()[1].asInt64(), 0);
}

TEST_F(WorldReports, ALinkCopyHasItsBarDisabledAndAsksItsReplaysAsShared) {
    const std::optional<MailRecord> mail = reportMail("战报：进攻");
    ASSERT_TRUE(mail.has_value());
    ASSERT_FALSE(mail->param.empty());
    const int64_t reportId = mail->param.front().number(1);

    Game.slgCom->opeSlgWarReportUI(reportId);
    player.waitUntil([] { return Game.uiManager->getLayer<CCSlgWarReport>() != nullptr; });
    CCSlgWarReport& link = *Game.uiManager->getLayer<CCSlgWarReport>();
    for (const char* button : {"btnDelete", "btnShare", "btnContcat", "btnRobbery"}) {
        EXPECT_FALSE(enabled(link, button)) << button;
    }
    EXPECT_EQ(link.replayFlag(), 1);
    player.shot("war-report-link");
    player.tap("btnClose");

    Game.slgCom->opeSlgWarReportUI(987654321);
    wait(0.5);
    EXPECT_THAT(toasts(), testing::Contains(stringCfgCom.content("slg_war_report_tips19")));
    EXPECT_EQ(Game.uiManager->getLayer<CCSlgWarReport>(), nullptr);
}

TEST_F(WorldReports, AnotherPlayersManyReportsLeaveOwnReportsReadable) {
    const std::optional<MailRecord> mail = reportMail("战报：进攻");
    ASSERT_TRUE(mail.has_value() && !mail->param.empty());
    // Far more reports and fights than the world keeps, all of one other player's.
    arrange([&] {
        server::Player& rival = server.player("rival1");
        for (int report = 0; report < 500; ++report) server::fileWarReport(rival, {});
        for (int fight = 0; fight < 100; ++fight) server::keepReplay(server.world(), {}, rival.uid());
    });
    Game.slgCom->opeSlgWarReportUI(mail->param.front().number(1));
    player.waitUntil([] { return Game.uiManager->getLayer<CCSlgWarReport>() != nullptr; }, 2);
    EXPECT_THAT(toasts(), testing::Not(testing::Contains(stringCfgCom.content("slg_war_report_tips19"))));
    // Its fight can still be replayed.
    auto& list = Game.uiManager->getLayer<CCSlgWarReport>()->at<ListView>("lvContent");
    list.jumpToItem(list.getItemCount() - 1);
    Node* replay = list.getItems().back()->find("btnReplay");
    ASSERT_NE(replay, nullptr);
    player.tap(*replay);
    ASSERT_FALSE(server.received(cmd::BattleReplay).empty());
    EXPECT_NE(server::findReplay(server.world(), server.received(cmd::BattleReplay).back()[0].asInt64()), nullptr);

    // The other player keeps the newest reports that its box holds.
    Bot rival(server, "rival1");
    const s2c_mail_list box = rival.ask(cmd::MailList);
    const auto newest = std::ranges::max_element(box.mail_list, {}, &MailRecord::mail_id);
    ASSERT_NE(newest, box.mail_list.end());
    ASSERT_FALSE(newest->param.empty());
    EXPECT_NE(rival.ask(cmd::SlgBattleReport, {newest->param.front().number(1), 0}).id, 0);
}

TEST_F(WorldReports, TheMarchingRivalLeavesItsTroopsToWhoeverPlaysTheAccount) {
    Bot rival(server, "rival1");
    // A march sent before the login comes home; then the troop stays.
    for (int second = 0; second < 900 && server::troopOf(rival.player(), 1).lineId != 0; ++second) step(1);
    for (int second = 0; second < 300; ++second) {
        step(1);
        ASSERT_EQ(server::troopOf(rival.player(), 1).lineId, 0) << "marched after " << second << " s";
    }
}

TEST_F(WorldReports, ASpyOpensItsReportAtOnceAndAMailedOneAgainFromTheBox) {
    Bot rival(server, "rival2");
    const int target = server::readSide(rival.player()).pos;
    Game.slgCom->reqSpy(target);
    player.waitUntil([] { return Game.uiManager->getLayer<CCSlgSpyReport>() != nullptr; });
    CCSlgSpyReport& report = *Game.uiManager->getLayer<CCSlgSpyReport>();
    EXPECT_TRUE(report.isEnemy());
    EXPECT_TRUE(player.sees(server::nameOf(rival.player())));
    player.shot("spy-report-castle");
    const std::optional<MailRecord> mail = reportMail("侦查报告");
    ASSERT_TRUE(mail.has_value());
    EXPECT_FALSE(mail->isUnread());
    EXPECT_TRUE(enabled(report, "btnRobbery"));
    EXPECT_TRUE(enabled(report, "btnContcat"));

    // Deleting asks, closes at once and asks the server to drop the mail.
    player.tap("btnDelete").tapText("确定");
    EXPECT_EQ(Game.uiManager->getLayer<CCSlgSpyReport>(), nullptr);
    EXPECT_EQ(server.received(cmd::MailDelete).back(),
              Value::list({int(E_MAIL_DEL_TYPE::DEL_ONE_MAIL), mail->mail_id}));

    // A spy on the rival's side: its mail arrives over the protocol, unread.
    rival.ask(cmd::SlgSpy, {Game.slgCom->getSelfPos()});
    ASSERT_EQ(rival.lastCode(), 0);
    ASSERT_FALSE(rival.pushes(cmd::MailNew).empty());
    const MailRecord spied = rival.pushes(cmd::MailNew).back().mail_info;
    ASSERT_FALSE(spied.param.empty());
    EXPECT_EQ(spied.param.front().type, E_CONTENT_TYPE::SLG_SPY_ID);
    const s2c_slg_spy_report seen = rival.ask(cmd::SlgSpyReport, {spied.param.front().number(1), 0});
    EXPECT_EQ(seen.unit_info.player_id, Game.playerDB->getPlayerUid().value_or(0));

    // An empty tile cannot be spied; the own castle neither.
    rival.ask(cmd::SlgSpy, {server::readSide(rival.player()).pos});
    EXPECT_NE(rival.lastCode(), 0);
}

TEST_F(WorldReports, ASpyReportAddsResourcesAtTheTopOfTheirTypeUpToTheMostATotalHolds) {
    Bot rival(server, "rival2");
    using enum E_BUILDING_SOURCE;
    arrange([&] {
        for (const E_BUILDING_SOURCE resource : {LEAF, SPRING, GRASS, CRYSTAL})
            rival.player().grant({AttrTriple(resource, INT64_MAX - rival.player().holds(AttrTriple(resource)))});
    });
    Game.slgCom->reqSpy(server::readSide(rival.player()).pos);
    player.waitUntil([] { return Game.uiManager->getLayer<CCSlgSpyReport>() != nullptr; });
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("slg_spy_report_tips3", common_util::unitConvert(INT64_MAX))));
}

TEST_F(WorldReports, ADefendersLossOfResourcesAtTheBottomOfTheirTypeIsToldWithinIt) {
    s2c_slg_war_report report{.id = 9, .bat_report_part = 2, .bat_result = 1};
    report.awards = {AttrTriple(E_BUILDING_SOURCE::LEAF, INT64_MIN)};
    Game.addLayer(make<CCSlgWarReport>(std::nullopt, report, false));
    player.wait(0.3);
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("slg_war_report_tips15", INT64_MAX)));
}

// A fairy land's report names the level its conquests have raised it to, the guild that holds it and the resource its
// standing hit points are worth, fills its bar with them, and shows the round's guards.
TEST_F(WorldReports, SpyingAFairyLandInItsFightShowsItsLevelHolderWorthBarAndGuards) {
    openTheFight();
    // A member of the guild that holds the land spies on it, once a third of the land has fallen.
    relogin("rival2");
    player.waitUntil([] { return Game.slgCom->getCaveOpenState(1) == SLG_CAVE_OPEN_STATE::Open; });
    const WorldFairyLandRow& row = WorldFairyLandConfig.at(1);
    const int key = convetGridToKey(row.pos.x, row.pos.y);
    arrange([&] {
        WorldCaveRecord& seen = *server::changeInBuckets(server::objectsOf(server.world()).caves, key);
        seen.left_hp = seen.total_hp * 2 / 3 + 1;
    });
    CCslgMapUI& map = enterMap();
    showFairyLand(map);
    const WorldCaveRecord land = *Game.slgMapCom->getWorldCaveData(key);
    player.tapAt(tileCentre(map, key));
    player.waitUntil([] { return open<CCSlgCaveInfo>() != nullptr; });
    player.wait(0.3).tap("btnCheck").tap("btn2");
    player.waitUntil([] { return open<CCSlgSpyReport>() != nullptr; });
    player.wait(0.3);

    // The level is the contest's, which the map's record of the land holds too.
    const SlgCaveInfo held = contestLand(1);
    EXPECT_EQ(held.league_name, "青云门");
    EXPECT_EQ(land.lv, held.fl_level) << "the map shows the land at the contest's level";
    EXPECT_EQ(player.textOf("labTarget"), stringCfgCom.contentfmt("slg_spy_report_tips1", held.fl_level, row.sName));
    EXPECT_EQ(player.textOf("panFigure/labLv"), stringCfgCom.contentfmt("common_lv3", held.fl_level));
    EXPECT_EQ(player.textOf("labLeague"), held.league_name);
    ASSERT_TRUE(player.finds("panFigure/panLoading/loadingbar")) << "the prosperity bar shows";
    EXPECT_DOUBLE_EQ(player.node<LoadingBar>("panFigure/panLoading/loadingbar").getPercent(),
                     double(land.left_hp) / double(land.total_hp) * 100);
    EXPECT_EQ(player.textOf("labNameLst"), row.sName) << "a land that stands is guarded by its own";

    // The land's own resource (spring, the second slot) is what this round's fight for it is worth, for the share of
    // hit points standing, as its panel tells; the other three are none.
    const WorldFairyLandRoundRow& round = WorldFairyLandRoundConfig.at(Game.slgCom->getCaveTurn() * 10 + land.npc_id);
    ASSERT_EQ(row.res_type, int(E_BUILDING_SOURCE::SPRING));
    const int64_t worth = round.res_num * land.left_hp / land.total_hp;
    EXPECT_EQ(player.textOf("panRes2/labNum"), common_util::unitConvert(worth));
    for (const char* other : {"panRes1/labNum", "panRes3/labNum", "panRes4/labNum"})
        EXPECT_EQ(player.textOf(other), common_util::unitConvert(0)) << other;
    EXPECT_EQ(player.textOf("labTotal"),
              stringCfgCom.contentfmt("slg_spy_report_tips3", common_util::unitConvert(worth)));

    // The round's guards stand in the defence block: their power, and a head for each of their five units.
    ASSERT_FALSE(player.finds("itemFightResInfo_Empty"));
    EXPECT_EQ(player.textOf("labPower"), common_util::unitConvert(round.commend_power));
    EXPECT_EQ(player.node("panAttendant").getChildren().size(), 5u);
    player.shot("spy-report-fairy-land");
}

// Each conquest counts towards the land's next level; once the count reaches it, the land on the map, its panel and
// the reports on it all stand at the new level.
TEST_F(WorldReports, AConquestThatRaisesAFairyLandsLevelRaisesItOnTheMapAndInItsReports) {
    // 酆都 stands at level 2 with five conquests; 天音寺 leads its fight, and takes it when the fight ends.
    ASSERT_EQ(contestLand(1).fl_level, 2);
    openTheFight();
    leaveTheFight();
    ASSERT_EQ(contestLand(1).league_name, "天音寺");
    ASSERT_EQ(contestLand(1).conquered_num, 6);
    ASSERT_EQ(contestLand(1).fl_level, 2);

    // In its next fight a member of 青云门 buys a boost, which scores alone, and takes it back: the seventh conquest.
    openTheFight();
    Bot retaker(server, "rival1");
    retaker.ask(cmd::SlgCaveSupply, {1, 10});
    ASSERT_EQ(retaker.lastCode(), 0);
    leaveTheFight();
    const SlgCaveInfo retaken = contestLand(1);
    ASSERT_EQ(retaken.league_name, "青云门");
    ASSERT_EQ(retaken.fl_level, 3);

    // In the fight after, a member of the holder taps the land on the map and spies on it.
    openTheFight();
    relogin("rival2");
    player.waitUntil([] { return Game.slgCom->getCaveOpenState(1) == SLG_CAVE_OPEN_STATE::Open; });
    CCslgMapUI& map = enterMap();
    const int key = showFairyLand(map);
    ASSERT_NE(Game.slgMapCom->getWorldCaveData(key), nullptr);
    EXPECT_EQ(Game.slgMapCom->getWorldCaveData(key)->lv, 3);
    player.tapAt(tileCentre(map, key));
    player.waitUntil([] { return open<CCSlgCaveInfo>() != nullptr; });
    player.wait(0.3);
    const int toNext = WorldFairyLandLvConfig.at(31).time_range[1] - retaken.conquered_num;
    // The line is rich: its colour marks are not shown.
    std::string line = stringCfgCom.contentfmt("slg_cave_lv", 3, toNext, 4);
    for (const std::string_view mark : {"#G", "#"}) {
        for (size_t at = line.find(mark); at != std::string::npos; at = line.find(mark)) line.erase(at, mark.size());
    }
    EXPECT_EQ(player.textOf("labLv"), line) << "the panel counts the conquests to level 4";
    player.shot("fairy-land-panel-level-3");
    player.tap("btnCheck").tap("btn2");
    player.waitUntil([] { return open<CCSlgSpyReport>() != nullptr; });
    player.wait(0.3);
    const WorldFairyLandRow& row = WorldFairyLandConfig.at(1);
    EXPECT_EQ(player.textOf("labTarget"), stringCfgCom.contentfmt("slg_spy_report_tips1", 3, row.sName));
    EXPECT_EQ(player.textOf("labLeague"), "青云门");
    player.shot("spy-report-fairy-land-level-3");
}

TEST_F(WorldReports, TheAwardPreviewMarksTheTierThatHoldsTheGuildsPlace) {
    struct Case {
        std::vector<int> range;
        int rank;
        bool holds;
    };
    for (const Case& each : std::vector<Case>{{{3}, 3, true},
                                              {{3}, 4, false},
                                              {{4, 5}, 5, true},
                                              {{4, 5}, 6, false},
                                              {{51, 0}, 99999, true},
                                              {{51, 100}, 99999, false},
                                              {{1}, 0, false}}) {
        EXPECT_EQ(CCSlgInvadeAward::holdsRank(each.range, each.rank), each.holds) << each.rank;
    }
    EXPECT_EQ(CCSlgInvadeAward::rankText({4, 5}), stringCfgCom.contentfmt("bow_tips_2", 4, 5));
    EXPECT_EQ(CCSlgInvadeAward::rankText({51, 0}), stringCfgCom.contentfmt("bow_tips_1", 51));
}

/// The demo player hunts a team monster beside a second player, both paying its cost. Won, each is mailed the report
/// of the attack, which opens from the reports box with the drops and one battle against each wave of the monster's
/// defenders, shown as its table has them; lost, the report shows the wave that stood and no drops; won without the
/// player paying, no drops and a word of why.
TEST_F(WorldReports, AHuntOfATeamMonsterMailsItsReportWithTheWavesFoughtWonOrLost) {
    Bot mate(server, "rival3");
    const int tile = teamMonsterTile(server.world());
    ASSERT_NE(tile, 0);
    /// The player's troop and the mate's take their strongest attendants, or for a weak hunt their weakest; both hold
    /// the cost of a hunt.
    const auto lineUp = [&](bool strong) {
        arrange([&] {
            for (server::Player* p : {&me(), &mate.player()}) readyTroopForAHunt(*p, !strong);
        });
        player.wait(0.5);
    };
    const auto huntIsOver = [&] {
        for (int second = 0; second < 900 && Game.slgCom->getTeamInfo(1).state == SLG_TEAM_STATE::Team_Fight; ++second)
            passTime(1);
        ASSERT_EQ(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Team_Back) << "the fight at the target is over";
        player.wait(0.5);
    };
    /// The team, formed again without a target, hunts that monster on the tile, the player paying or not.
    const auto huntAgain = [&](const WorldMonsterRow& target, bool pay) {
        arrange([&] { placeMonster(server.world(), tile, target.id); });
        Game.teamCom->reqChangeTarget(target.id, tile);
        player.wait(0.5);
        mate.ask(cmd::TeamReady, {1, 1});
        ASSERT_EQ(mate.lastCode(), 0);
        player.wait(0.5);
        Game.teamCom->reqBattle(pay);
        player.wait(1);
        ASSERT_EQ(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Team_Fight);
    };
    /// The report of that title, opened from the reports box by taps.
    const auto openReport = [&](const std::string& title) -> CCSlgWarReport& {
        player.tap("btnMail").tap("btnReports").tapText(title);
        player.waitUntil([] { return open<CCSlgWarReport>() != nullptr; }).wait(0.3);
        return *open<CCSlgWarReport>();
    };
    /// Back from the report and the mail box to the HUD, by their close buttons; with `remove`, the report's mail
    /// is deleted on the way.
    const auto closeTheReport = [&](bool remove) {
        if (remove)
            player.tap("CCSlgWarReport/btnDelete").tapText("确定");
        else
            player.tap("CCSlgWarReport/btnClose");
        if (Game.uiManager->isOpen("MailBox")) player.tap("MailBox/btnClose");
        player.wait(0.3);
    };
    /// The report's battle items, in order.
    const auto battles = [](CCSlgWarReport& report) {
        std::vector<Node*> items;
        for (const Ref<Widget>& item : report.at<ListView>("lvContent").getItems()) {
            if (item->find("btnReplay")) items.push_back(item.get());
        }
        return items;
    };
    /// Each battle shows the wave of that number as the monster's table has it: every wave falls in a won hunt, and
    /// a lost one ends at the wave that stood.
    const auto showsTheWaves = [&](CCSlgWarReport& report, const WorldMonsterRow& monster, bool won) {
        const std::vector<Node*> shown = battles(report);
        if (won) {
            ASSERT_EQ(shown.size(), monster.dup_id.size());
        } else {
            ASSERT_FALSE(shown.empty());
            ASSERT_LE(shown.size(), monster.dup_id.size());
        }
        for (size_t n = 0; n < shown.size(); ++n) {
            SCOPED_TRACE(n + 1);
            const std::optional<SlgDefTeamInfo> wave =
                Game.slgCom->getUnitDefTeamInfo(SLG_UNIT_TYPE::Monster, monster.id, int(n));
            ASSERT_TRUE(wave.has_value());
            Node& defender = shown[n]->at("panRight");
            EXPECT_EQ(defender.at<Text>("labName").getString(), wave->name);
            EXPECT_EQ(defender.at<Text>("labPower").getString(), common_util::unitConvert(monster.recom_power));
            const bool waveFell = won || n + 1 < shown.size();
            EXPECT_EQ(defender.at("ImgLose").isVisible(), waveFell);
            EXPECT_EQ(shown[n]->at("panLeft/ImgWin").isVisible(), waveFell);
            // The replay stands clear of the sides' results, in the first battle and the later ones alike.
            const Rect replay = shown[n]->at("panOpt/btnReplay").getGlobalFixedBoundingBox();
            for (const char* mark : {"panRight/ImgWin", "panRight/ImgLose", "panLeft/ImgWin", "panLeft/ImgLose"})
                EXPECT_FALSE(replay.intersects(shown[n]->at(mark).getGlobalFixedBoundingBox())) << mark;
        }
    };

    lineUp(true);
    const WorldMonsterRow& monster = *WorldMonsterConfig.find(server::unitAt(server.world(), tile).id);
    const int64_t heldBefore = me().holds(monster.drop_award.front());
    huntWith(mate, true);
    huntIsOver();
    EXPECT_EQ(me().holds(monster.drop_award.front()), heldBefore + monster.drop_award.front().num);
    ASSERT_FALSE(mate.pushes(cmd::MailNew).empty()) << "the mate is mailed its report too";

    CCSlgWarReport& won = openReport("战报：进攻" + monster.name + "获胜");
    EXPECT_TRUE(player.sees(stringCfgCom.content("slg_war_report_tips10")));
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("slg_war_report_tips3", monster.lv, monster.name)));
    EXPECT_FALSE(player.sees(stringCfgCom.content("slg_war_report_tips11")));
    player.shot("war-report-team-hunt-won");
    showsTheWaves(won, monster, true);
    auto& list = won.at<ListView>("lvContent");
    list.jumpToItem(list.getItemCount() - 1);
    player.wait(0.3).shot("war-report-team-hunt-won-waves");
    // Deleted, its mail leaves the box to the next hunt's.
    closeTheReport(true);

    // The team forms again without a target; weak, against the strongest of the team monsters, it loses.
    lineUp(false);
    const WorldMonsterRow& strongest = *WorldMonsterConfig.find(60010);
    ASSERT_EQ(strongest.type, SLG_MON_TYPE::TeamMon);
    huntAgain(strongest, true);
    const int64_t heldAfterWin = me().holds(monster.drop_award.front());
    huntIsOver();
    EXPECT_EQ(me().holds(monster.drop_award.front()), heldAfterWin) << "a lost hunt drops nothing";

    CCSlgWarReport& lost = openReport("战报：进攻" + strongest.name + "失利");
    EXPECT_TRUE(player.sees(stringCfgCom.content("slg_war_report_tips11")));
    player.shot("war-report-team-hunt-lost");
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("slg_war_report_tips3", strongest.lv, strongest.name)));
    showsTheWaves(lost, strongest, false);
    auto& lostList = lost.at<ListView>("lvContent");
    lostList.jumpToItem(lostList.getItemCount() - 1);
    player.wait(0.3).shot("war-report-team-hunt-lost-waves");
    for (const Ref<Widget>& item : lost.at<ListView>("lvContent").getItems())
        EXPECT_EQ(item->find("lvAward"), nullptr) << "no drops to list";
    closeTheReport(false);

    // Won once more, with the player paying no cost: its report says so where the drops would be.
    lineUp(true);
    huntAgain(monster, false);
    const int64_t heldUnpaid = me().holds(monster.drop_award.front());
    huntIsOver();
    EXPECT_EQ(me().holds(monster.drop_award.front()), heldUnpaid) << "no cost paid, no drops";

    CCSlgWarReport& unpaid = openReport("战报：进攻" + monster.name + "获胜");
    EXPECT_TRUE(player.sees("未消耗狩猎令，本次讨伐没有掉落")) << "the newest report, in place of its drops";
    showsTheWaves(unpaid, monster, true);
    player.shot("war-report-team-hunt-unpaid");
}

TEST_F(WorldReports, MembersAreOrderedByStateThenTheirDevilThenTheirDefences) {
    const std::vector<SlgInvadeMember> sorted = CCSlgMonInvade::sortMembers({
        {.player_id = 1, .di_state = SLG_MON_INVADE_STATE::NOTACT, .def_num = 9},
        {.player_id = 2, .di_state = SLG_MON_INVADE_STATE::FAIl2, .def_num = 1},
        {.player_id = 3, .di_state = SLG_MON_INVADE_STATE::FAIl0, .def_num = 2},
        {.player_id = 4, .di_state = SLG_MON_INVADE_STATE::FAIl1, .def_num = 5},
    });
    std::vector<int64_t> order;
    for (const SlgInvadeMember& member : sorted) order.push_back(member.player_id);
    EXPECT_EQ(order, (std::vector<int64_t>{4, 3, 2, 1}));
}

/// Moves both clocks to the next invasion day, five minutes into its running time.
class InvasionJourney : public WorldReports {
protected:
    void toTheInvasion(int64_t intoOpen) {
        passTime(double(secondsToTheInvasion(intoOpen)));
        relogin();
    }
    /// From now to that many seconds after the next invasion opens; before it when negative.
    int64_t secondsToTheInvasion(int64_t intoOpen) {
        server::World& world = server.world();
        const auto times = systemParam<std::vector<int64_t>>(188);
        const auto days = systemParam<std::vector<int>>(231);
        int64_t ahead = times[1] + intoOpen - server::secondsIntoChinaDay(world);
        for (int day = 0; day < 8; ++day, ahead += server::World::kSecondsPerDay) {
            if (ahead <= 0) continue;
            const int weekday = int((server::chinaWeekday(world) +
                                     (server::secondsIntoChinaDay(world) + ahead) / server::World::kSecondsPerDay) %
                                    7);
            if (std::ranges::find(days, weekday) != days.end()) break;
        }
        return ahead;
    }
    void joinAGuild() {
        if (!Game.playerDB->isInLeague()) Game.leagueCom->reqToCreateLeague("镇魔司");
        wait(0.5);
        ASSERT_TRUE(Game.playerDB->isInLeague());
    }
};

TEST_F(InvasionJourney, TheHudOpensTheInvasionWithItsMembersBoardsLogAndAwards) {
    joinAGuild();
    toTheInvasion(400);
    enterMap();
    player.waitUntil([] { return Game.slgCom->getSlgActData().type == SLG_ACT_TYPE::MON_INVADE; });
    player.tap("panEvents/panSlgAct/btn");
    player.waitUntil([] { return Game.uiManager->getLayer<CCSlgMonInvade>() != nullptr; });
    CCSlgMonInvade& view = *Game.uiManager->getLayer<CCSlgMonInvade>();
    EXPECT_EQ(view.derivedState(), SLG_ACT_STATE::OPEN);
    ASSERT_FALSE(Game.slgCom->getMonInvadeMember().empty());
    EXPECT_TRUE(player.sees(Game.playerDB->getPlayerName()));
    player.shot("invade-members");

    player.tap("cb2");
    EXPECT_EQ(view.currentTab(), CCSlgMonInvade::LEAGUE_RANK);
    EXPECT_EQ(server.received(cmd::RankList).back()[0].asInt64(), 500);
    player.shot("invade-league");
    player.tap("cb3");
    EXPECT_FALSE(server.received(cmd::SlgInvadeRank).empty());
    player.shot("invade-players");
    player.tap("cb4");
    EXPECT_EQ(server.received(cmd::SlgInvadeLog).size(), 1u);
    EXPECT_TRUE(player.sees("第1轮魔族来袭"));
    player.shot("invade-log");
    player.tap("cb1").tap("cb4");
    EXPECT_EQ(server.received(cmd::SlgInvadeLog).size(), 1u);

    player.tap("cb2").tap("panLeague/btnAwardPreview");
    player.waitUntil([] { return Game.uiManager->getLayer<CCSlgInvadeAward>() != nullptr; });
    EXPECT_TRUE(player.sees("问鼎奖"));
    player.shot("invade-awards");
}

TEST_F(InvasionJourney, APlayerWhoStaysOnlineSeesTheInvasionComeMarchFightAndEnd) {
    // Logged in on the day before, so that all the player learns of this invasion comes as the clock moves it.
    joinAGuild();
    passTime(double(secondsToTheInvasion(-30)));
    enterMap();
    player.waitUntil([] { return Game.slgCom->getSlgActData().type == SLG_ACT_TYPE::MON_INVADE; });
    EXPECT_EQ(Game.slgCom->getSlgActData().state, SLG_ACT_STATE::READY);
    player.tap("panEvents/panSlgAct/btn");
    player.waitUntil([] { return Game.uiManager->getLayer<CCSlgMonInvade>() != nullptr; });
    CCSlgMonInvade& view = *Game.uiManager->getLayer<CCSlgMonInvade>();
    EXPECT_EQ(view.derivedState(), SLG_ACT_STATE::READY);
    EXPECT_TRUE(player.sees("魔族即将来袭"));
    player.shot("invade-coming");

    const auto times = systemParam<std::vector<int64_t>>(188);
    const int64_t round = (times[2] - times[1]) / 10;
    passTime(31);
    EXPECT_EQ(view.derivedState(), SLG_ACT_STATE::OPEN);
    EXPECT_EQ(Game.slgCom->getMonInvadeData().round, 1);
    EXPECT_TRUE(player.sees("第1/10轮魔族正在行军"));
    player.shot("invade-marching");
    passTime(double(round * 2 / 3));
    EXPECT_TRUE(player.sees("第1/10轮魔族正在进攻"));
    passTime(double(round / 3));
    EXPECT_EQ(Game.slgCom->getMonInvadeData().round, 2);
    EXPECT_TRUE(player.sees("第2/10轮魔族正在行军"));

    passTime(double(times[2] - times[1]));
    EXPECT_EQ(Game.slgCom->getSlgActData().state, SLG_ACT_STATE::FINISH);
    EXPECT_EQ(view.derivedState(), SLG_ACT_STATE::FINISH);
    EXPECT_TRUE(player.sees("今日魔族入侵已于第10/10轮结束"));
    player.shot("invade-over");
}

TEST_F(InvasionJourney, WithoutAGuildTheInvasionSaysSoAndOpensNothing) {
    relogin("novice");
    ASSERT_FALSE(Game.playerDB->isInLeague());
    Game.slgCom->openMonInvadeUi();
    EXPECT_THAT(toasts(), testing::Contains(stringCfgCom.content("league_shop_tips")));
    EXPECT_EQ(Game.uiManager->getLayer<CCSlgMonInvade>(), nullptr);
}

}  // namespace
