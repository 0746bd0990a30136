// The troops screen, the troop picker, the status cards and the enemy list against the local server, with second
// players attacking over the real protocol.
#include <gmock/gmock.h>

#include <cmath>

#include "Game.h"
#include "config/AttendantRules.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/deploy.h"
#include "protocol/team.h"
#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "server/features/home.h"
#include "server/features/player.h"
#include "server/features/world.h"
#include "slg/WorldMapJourney.h"
#include "support/Bot.h"
#include "types/AttendantType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/deploy/DeployDB.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/slg/CCSlgBeAttack.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/slgTeam/CCSlgEnemyCome.h"
#include "ui/slg/slgTeam/CCSlgTeamEditUI.h"
#include "ui/slg/slgTeam/CCSlgTeamSelectUI.h"
#include "ui/slg/slgTeam/CCSlgTeamStatusUI.h"
#include "ui/slg/slgTeam/CCSlgTeamTabUI.h"
#include "ui/team/CCTeamCom.h"
#include "ui/tool/ToolDB.h"

namespace {

using testing::Contains;
using Kind = CCSlgTeamStatusUI::Entry::Kind;

// Shared ground for the tests of the troops screen. The helpers read the client through Game and
// the server through server and me(), so a test can check that both agree. A test opens the screen
// first, then takes its page as the edit list or as the status list, depending on the tab.
class TroopViews : public WorldMapJourney {
protected:
    std::string tip(std::string_view key) { return stringCfgCom.content(key); }
    CCSlgTeamTabUI* screen() { return Game.uiManager->getLayer<CCSlgTeamTabUI>(); }
    // Needs the screen open on the edit tab: a reference cast throws std::bad_cast when the page
    // is of another type, so a wrong tab ends the test at once instead of reading the wrong list.
    CCSlgTeamEditUI& editList() { return dynamic_cast<CCSlgTeamEditUI&>(*screen()->getPage()); }
    // The counterpart for the status tab, with the same condition. cardOf goes through it, so that
    // helper needs the status tab as well.
    CCSlgTeamStatusUI& statusPage() { return dynamic_cast<CCSlgTeamStatusUI&>(*screen()->getPage()); }
    /// The nearest monster of the world to the demo castle.
    int nearMonster() {
        const int home = Game.slgCom->getSelfPos();
        // 0 stands for "none found yet" and is also the answer when the world holds no monster.
        int best = 0;
        for (const auto& [grid, monsters] : server::readObjects(server.world()).monsters) {
            for (const auto& [key, monster] : monsters) {
                // The strict comparison keeps the first of two equally near monsters, so the order
                // of the buckets settles a tie.
                if (best == 0 || calcGridDistance(key, home) < calcGridDistance(best, home)) best = key;
            }
        }
        return best;
    }
    /// The card widget that shows an entry, while it is in view.
    Node* cardOf(Kind kind, int id = 0) {
        // The entries are the data and the cards their widgets. An entry is matched by both kind
        // and id; the id stays at its default of 0 for entries that belong to no troop, such as
        // the invitation to set a defence.
        const auto& list = statusPage().getList();
        for (size_t i = 0; i < list.size(); ++i) {
            // Cards count from 1 while the list counts from 0. The result may still be null for an
            // entry that has scrolled out of view, so callers check it before use.
            if (list[i].kind == kind && list[i].id == id) return statusPage().getCard(int(i) + 1);
        }
        return nullptr;
    }
    int64_t gold() { return me().holds(AttrTriple(E_CURRENCY_ATTR::GOLD)); }
    /// Speeds up the first troop from its card, priced by the parameter for each started minute left, and answers the
    /// price; the server charges what the dialog says.
    int64_t speedUpFromCard(Node& card, int priceParam, std::string_view dialogShot = {}) {
        // Read before the tap, since the price has to come from the time left when the dialog
        // opens.
        const int left = Game.slgCom->getTeamInfo(1).nTime;
        // Dividing by 60.0 keeps the fraction for ceil: 61 seconds give 1.02 and so 2 minutes,
        // where a division of whole numbers would have cut it to 1 first. Exactly 60 seconds cost
        // one minute.
        const int64_t price = systemParam<int64_t>(priceParam) * int64_t(std::ceil(left / 60.0));
        const int64_t before = gold();
        player.tap(card.at("panBtnList/btnSpeed")).wait(0.3);
        EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("slg_team_state_tips9", price)));
        if (!dialogShot.empty()) player.shot(dialogShot);
        player.tapText("确定").wait(0.5);
        // The balance is compared across the whole exchange, so a charge that differs from the
        // price in the dialog fails here even though the dialog's text was right.
        EXPECT_EQ(before - gold(), price);
        return price;
    }
};

// Walks through the troops screen from the HUD in one go: the rows of the list, a drag between two
// troops, a drag within one, the button of a locked troop and last the status tab. Each part
// builds on the line-ups that the part before it left.
TEST_F(TroopViews, TheHudOpensTheTroopsWhereAttendantsMoveAndALockedTroopLeadsToTheTechTree) {
    player.wait(1);
    player.tap("panSlgTeam/panTeamList/team1").wait(0.5);
    ASSERT_TRUE(screen());
    EXPECT_EQ(screen()->getTab(), CCSlgTeamTabUI::Edit) << "an idle troop opens the troop list";
    CCSlgTeamEditUI& list = editList();
    // The expected rows follow from which troops are open. With only 1 and 2 open the list becomes
    // {1, 2, 3, 5}: 3 is the first locked one and 5 is added at the end. Were 5 open as well, the
    // first loop would take it already and the result would be {1, 2, 5, 3}.
    std::vector<int> expected = {1};
    for (int troop = 2; troop <= 5; ++troop)
        if (Game.slgCom->checkTeamOpen(troop)) expected.push_back(troop);
    // Stops at 4 because troop 5, the defence, has its own rule below. The break lets only the
    // first locked troop in, so later ones stay out of the list.
    for (int troop = 2; troop <= 4; ++troop) {
        if (Game.slgCom->checkTeamOpen(troop)) continue;
        expected.push_back(troop);
        break;
    }
    if (std::ranges::find(expected, 5) == expected.end()) expected.push_back(5);
    EXPECT_EQ(list.getTroopList(), expected) << "the open troops, the next to unlock, then the defence";
    player.shot("troops-edit");

    // Troop 1 holds two attendants: the first, dragged onto the last place of another open troop, lands in its
    // first free place.
    const std::vector<int> before = Game.deployDB->getDeploySLGList(1).pos;
    // 0 marks an empty place, so these two checks make sure that there is an attendant to drag and
    // another beside it.
    ASSERT_NE(before.at(0), 0);
    ASSERT_NE(before.at(1), 0);
    int other = 0;
    for (const int troop : expected) {
        // Each match overwrites the one before, so the last open troop of the list is the one that
        // receives the attendant.
        if (troop != 1 && Game.slgCom->checkTeamOpen(troop)) other = troop;
    }
    ASSERT_NE(other, 0) << "the mid-game account has a second open troop";
    // A copy taken before the drag. The free place has to be worked out from the old line-up,
    // because the new one already has the attendant in it.
    const std::vector<int> otherBefore = Game.deployDB->getDeploySLGList(other).pos;
    const Node* from = list.getRow(1)->find("panAtts/panItem_1");
    const Node* to = list.getRow(other)->find("panAtts/panItem_5");
    ASSERT_TRUE(from && to);
    // Both ends are the centres of the global boxes, which puts the two rows into one coordinate
    // space although each place sits in its own row.
    player.drag(from->getGlobalFixedBoundingBox().center(), to->getGlobalFixedBoundingBox().center(), 0.4).wait(0.5);
    EXPECT_FALSE(list.isDragging()) << "the floating copy goes at the end of the touch";
    // Read from the server's own record, so the move counts only if the request arrived and was
    // accepted. The client's rows are compared separately below.
    const std::vector<int> moved = me().state<server::LineUps>().troops.at(other).attendants;
    // Becomes the index of the first empty place. A line-up of {12, 0, 0, 0, 0} gives 1, although
    // the drop was on the fifth place; a full line-up gives its size, which the next condition
    // rules out.
    size_t landed = 0;
    while (landed < otherBefore.size() && otherBefore[landed] != 0) ++landed;
    // Places count from 1 in checkThisPosOpen and from 0 in the vector, hence the + 1. When the
    // other troop is full or its next place is still closed there is no landing place to check.
    if (landed < moved.size() && DeployDB::checkThisPosOpen(int(landed) + 1)) {
        EXPECT_EQ(moved.at(landed), before.at(0)) << "behind the last attendant of the other troop";
        EXPECT_EQ(Game.deployDB->getDeploySLGList(other).pos.at(landed), before.at(0)) << "and the rows show it";
    }

    // Dragging an attendant onto an empty place of its own troop sends nothing.
    const std::vector<int> own = Game.deployDB->getDeploySLGList(1).pos;
    // The nodes are looked up again, because the first drag changed both rows and may have
    // replaced what they hold.
    const Node* first = list.getRow(1)->find("panAtts/panItem_1");
    const Node* empty = list.getRow(1)->find("panAtts/panItem_4");
    player.drag(first->getGlobalFixedBoundingBox().center(), empty->getGlobalFixedBoundingBox().center(), 0.4)
        .wait(0.5);
    // Compares the whole line-up, so a swap, a shift or a lost attendant would all show up.
    EXPECT_EQ(Game.deployDB->getDeploySLGList(1).pos, own);

    // The next troop to unlock waits for a technology: its button opens the tech tree there.
    int locked = 0;
    for (const int troop : expected) {
        if (!Game.slgCom->checkTeamOpen(troop)) locked = troop;
    }
    ASSERT_NE(locked, 0);
    player.tap(list.getRow(locked)->at("panTips1/btnDeploy")).wait(0.5);
    EXPECT_TRUE(Game.uiManager->isOpen("CCBuildingTechTree"));
    player.shot("troops-locked-tech-tree").back();

    // The tech tree was left with back() just before, which brings the troops screen to the front
    // again for this tap.
    player.tap("tab2").wait(0.3);
    EXPECT_EQ(screen()->getTab(), CCSlgTeamTabUI::Status);
    player.shot("troops-status-idle");
    EXPECT_FALSE(statusPage().getList().empty());
    player.tap("btnClose");
}

// Follows one march from its start to its recall by way of its status card: the buttons, the
// figure's height, the price of a speed-up, the fee for recalling and the buttons of the way home.
TEST_F(TroopViews, TheStatusTabPricesASpeedUpByTheMinuteAndRecallsTheMarch) {
    player.wait(1);
    const int target = nearMonster();
    Game.slgCom->reqWar(target, 1);
    player.wait(0.5);
    // The march has to be known to the client before the HUD is tapped, since the troop's state
    // decides which tab opens: the list for an idle troop, the status for one that is out.
    ASSERT_EQ(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Atk);
    player.tap("panSlgTeam/panTeamList/team1").wait(0.5);
    ASSERT_TRUE(screen());
    EXPECT_EQ(screen()->getTab(), CCSlgTeamTabUI::Status) << "a troop that is out opens its status";
    Node* card = cardOf(Kind::Troop, 1);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->at("panBtnList/btnSpeed").isVisible());
    EXPECT_TRUE(card->at("panBtnList/btnBack").isVisible());
    // The y axis points up, so the smaller value is the lower button.
    EXPECT_LT(card->at("panBtnList/btnBack").getPositionY(), card->at("panBtnList/btnSpeed").getPositionY())
        << "recall at the bottom, speed-up above it";
    // The target's figure keeps within its card, whose list would cut off what rises above it.
    const auto& slot = card->at("panFigure/panSpine").getChildren();
    ASSERT_FALSE(slot.empty());
    const auto* figure = dynamic_cast<const SkeletonNode*>(slot.front().get());
    ASSERT_TRUE(figure);
    // The skeleton's bounds are in the figure's own space. The node-to-world transform carries
    // them into the space of the card's global box, and only then can the two tops be compared.
    EXPECT_LE(figure->getNodeToWorldTransform().bounds(figure->getSkeletonBounds()).top(),
              card->getGlobalFixedBoundingBox().top());
    player.shot("troops-status-march");

    // The price is parameter 110 for each started minute left.
    const int64_t price = speedUpFromCard(*card, 110, "troops-status-speed-dialog");
    // The toast must name the same price as the dialog and the charge, which speedUpFromCard has
    // already compared with each other.
    EXPECT_THAT(toasts(), Contains(stringCfgCom.contentfmt("slg_team_tips_6", price)));

    // Recall asks with parameter 111 every time, and the troop turns back.
    card = cardOf(Kind::Troop, 1);
    ASSERT_TRUE(card);
    player.tap(card->at("panBtnList/btnBack")).wait(0.3);
    // The fee is the bare parameter, with no factor for the minutes left, unlike the speed-up.
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("slg_team_state_tips10", systemParam<int64_t>(111))));
    player.tapText("确定").wait(0.5);
    EXPECT_EQ(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Back);
    card = cardOf(Kind::Troop, 1);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->at("panBtnList/btnSpeed").isVisible());
    EXPECT_FALSE(card->at("panBtnList/btnBack").isVisible()) << "a returning troop is only sped up";
    player.shot("troops-status-return");
}

/// Part-way into a second, with 59 and a part seconds left, the countdown reads 60 (59 whole seconds and the one that
/// runs): one started minute, which the server charges too, reading its clock to the millisecond as the countdown does.
TEST_F(TroopViews, ASpeedUpPartWayThroughASecondCostsTheMinutesThatTheCountdownShows) {
    Bot rival(server, "rival4");
    // The rival's own castle is the starting point. A target 40 tiles along x makes the march last
    // longer than the 90 seconds checked below, which leaves room to move the clock to just over a
    // minute before the arrival.
    const SlgGrid home = convertKeyToGrid(server::readSide(rival.player()).pos);
    rival.ask(cmd::SlgWar, {convetGridToKey(home.x + 40, home.y), 1});
    ASSERT_EQ(rival.lastCode(), 0);
    const SlgTeamInfo& troop = server::readSide(rival.player()).troops.at(1).info;
    // The arrival is copied out as a number, so it stays put while the clock moves. The speed-up
    // at the end then works on an untouched march.
    const double arrives = troop.line_state.at(0).end_time;
    ASSERT_GT(arrives - server.world().preciseNow(), 90);
    // Jumps to about 61 seconds before the arrival, short of the window that the test wants.
    passTime(arrives - 61 - server.world().preciseNow());
    const auto left = [&] { return arrives - server.world().preciseNow(); };
    // Creeps into the window in quarter seconds. From 61 the steps give 60.75, 60.5, 60.25, 60 and
    // 59.75, where the loop stops; 60 itself does not end it. The cap of 20 steps bounds the loop,
    // and the two checks after it confirm the window.
    for (int step = 0; step < 20 && left() >= 60; ++step) passTime(0.25);
    ASSERT_GT(left(), 59);
    ASSERT_LT(left(), 60);
    // With 59.75 seconds left the countdown reads 60, and 60 / 60 is one started minute. Rounding
    // the other way at this point would make the client and the server disagree about the price.
    ASSERT_EQ(marchSecondsLeft(arrives, server.world().preciseNow()), 60) << "what the countdown reads";
    // The gold comes before the balance is read, so the rival can pay and the grant itself does
    // not count in the difference.
    arrange([&] { rival.player().grant({{E_CURRENCY_ATTR::GOLD, 1000}}); });
    const int64_t gold = rival.player().holds(AttrTriple(E_CURRENCY_ATTR::GOLD));
    // The answer's used_gold and the real loss of gold are checked apart, as the reply could name
    // one sum and the account lose another.
    EXPECT_EQ(rival.ask(cmd::SlgWarSpeedUp, {1}).used_gold, systemParam<int64_t>(110));
    EXPECT_EQ(gold - rival.player().holds(AttrTriple(E_CURRENCY_ATTR::GOLD)), systemParam<int64_t>(110));
}

// Compares the invitation with the rule that decides it, then taps it and expects the line-up of
// the defence troop. An account whose defence troop is closed skips the test.
TEST_F(TroopViews, WithoutADefenceTheStatusTabInvitesOneThatOpensTheDefenceLineUp) {
    player.wait(1);
    if (!Game.slgCom->checkDefTeamOpen()) GTEST_SKIP() << "the defence troop is closed";
    // Opened on the status tab directly, since a tap on an idle troop in the HUD would land on the
    // edit tab.
    Game.slgCom->openSlgTeamMainView(CCSlgTeamTabUI::Status);
    player.wait(0.5);
    ASSERT_TRUE(screen());
    const bool placeholder =
        std::ranges::any_of(statusPage().getList(), [](const auto& entry) { return entry.kind == Kind::SetDef; });
    // A defence stands only if troop 5 is in the Def state and its attendants are known. If either
    // is lacking, the invitation takes its place in the list.
    EXPECT_EQ(placeholder, !(Game.slgCom->getTeamInfo(5).state == SLG_TEAM_STATE::Def &&
                             Game.slgCom->getMyDefTeamAttInfo() != nullptr));
    // The account must start without a defence, else there would be no button to tap in the rest
    // of the test.
    ASSERT_TRUE(placeholder);
    Node* card = cardOf(Kind::SetDef);
    ASSERT_TRUE(card);
    // One card has two faces: the panel for setting a defence replaces the lower part that a
    // troop's card shows.
    EXPECT_TRUE(card->at("panSetDef").isVisible());
    EXPECT_FALSE(card->at("panBotton").isVisible());
    player.tap(card->at("panSetDef/btnSetDef")).wait(0.5);
    EXPECT_TRUE(Game.uiManager->isOpen("CCDeployUI")) << "set defence opens the defence troop's line-up";
    EXPECT_FALSE(Game.uiManager->isOpen<CCSlgTeamSelectUI>()) << "the picker never shows for the defence";
}

// Two bots send a troop each to the player's castle. The test follows the warning from the
// client's data to the effect over the screen, the status card, the list of enemies and back to
// the map.
TEST_F(TroopViews, TwoRivalsMarchingOnTheCastleWarnOverEveryViewAndListTheSoonestFirst) {
    player.wait(1);
    const int home = Game.slgCom->getSelfPos();
    Bot near(server, "rival2");
    Bot far(server, "rival4");
    // The request takes the target's tile key and the number of the troop; code 0 in the next line
    // means that the server accepted it.
    near.ask(cmd::SlgWar, {home, 1});
    ASSERT_EQ(near.lastCode(), 0);
    far.ask(cmd::SlgWar, {home, 1});
    ASSERT_EQ(far.lastCode(), 0);
    player.wait(1);
    ASSERT_TRUE(Game.slgCom->isBeAttack());
    auto* warning = Game.uiManager->getLayer<CCSlgBeAttack>();
    ASSERT_TRUE(warning) << "the warning lies over the screen";
    ASSERT_TRUE(warning->getEffect());
    EXPECT_TRUE(warning->getEffect()->isVisible());
    // Attacks are grouped by their target, so two marches on the castle make one entry whose num
    // is 2.
    ASSERT_EQ(Game.slgCom->getBeAckInfo().size(), 1u) << "one entry for the castle";
    EXPECT_EQ(Game.slgCom->getBeAckInfo().front().num, 2);

    Game.slgCom->openSlgTeamMainView(CCSlgTeamTabUI::Status);
    player.wait(0.5);
    // The castle's entry is found under id 0.
    Node* card = cardOf(Kind::BeAck, 0);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->find("beAckEffect") && card->find("beAckEffect")->isVisible());
    auto& count = card->at<Text>("panHelpInfo/panFigure1/panAckTeamName/labCount");
    EXPECT_TRUE(count.isVisible());
    EXPECT_EQ(count.getString(), stringCfgCom.contentfmt("slg_team_state_tips13", 2));
    player.shot("troops-status-attacked");
    EXPECT_TRUE(Game.uiManager->isOpen<CCSlgBeAttack>()) << "the warning stays over other views";

    player.tap(count).wait(0.5);
    auto* enemies = Game.uiManager->getLayer<CCSlgEnemyCome>();
    ASSERT_TRUE(enemies);
    const auto& rows = enemies->getList();
    ASSERT_EQ(rows.size(), 2u);
    // Two arrivals at the same moment are in order as well, so equality is allowed.
    EXPECT_LE(rows[0].ack_time, rows[1].ack_time) << "the soonest first";
    EXPECT_TRUE(player.sees(server::nameOf(server.player("rival2"))));
    EXPECT_TRUE(player.sees(server::nameOf(server.player("rival4"))));
    player.shot("enemy-list");

    // Locating the castle asks, then shows the map there and closes the views; the warning stays.
    const SlgGrid tile = convertKeyToGrid(home);
    player.tap("labMyPos").wait(0.3);
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("slg_movecastle_tips5", tile.x, tile.y)));
    player.tapText("确定");
    // Waits for both the view and the map itself, because the checks below look at what is left
    // open after the change of scene has finished.
    player.waitUntil([] { return Game.uiManager->isOpen<CCslgMapUI>() && Game.slgMapCom->isInSlgMap(); });
    player.wait(1);
    EXPECT_FALSE(Game.uiManager->isOpen<CCSlgEnemyCome>());
    EXPECT_FALSE(Game.uiManager->isOpen<CCSlgTeamTabUI>());
    EXPECT_TRUE(Game.uiManager->isOpen<CCSlgBeAttack>());
    player.shot("enemy-located");
}

// An attendant without spirit stands between the tap and the pick. The test empties it on the
// server, opens the picker for a target, and expects one confirmation to refill the attendant and
// finish the pick.
TEST_F(TroopViews, ThePickerShowsTheMarchTimeAndRefillsAnAttendantShortOfSpirit) {
    player.wait(1);
    const int tid = Game.deployDB->getDeploySLGList(1).pos.at(0);
    ASSERT_NE(tid, 0);
    server::Attendant& attendant = server::attendantOf(me(), tid);
    attendant.spirit.spirit = 0;
    // The recovery starts from the present moment, so time that passed earlier does not give
    // spirit back before the check for 0 below.
    attendant.spirit.last_recover = server.world().now();
    me().grant({AttrTriple::item(SpitetItemId, 2)});
    // The spirit was written straight into the server's record with no push, so the client learns
    // of it by loading everything again.
    relogin();
    player.wait(1);
    ASSERT_EQ(Game.attendantDB->findAttendant(tid)->cur_sprite, 0);

    const int target = nearMonster();
    std::vector<int> picked;
    // The callback notes each troop it is offered. Its answer tells the picker whether to close,
    // and picked stays alive until after the last check.
    const Callback<bool(int)> pick{this, [&picked](int troop) {
                                       picked.push_back(troop);
                                       return true;
                                   }};
    Game.slgCom->openSlgTeamSelectView(SLG_TEAM_DEPLOY_TYPE::Atk, pick, {}, target);
    player.wait(0.5);
    auto* picker = Game.uiManager->getLayer<CCSlgTeamSelectUI>();
    ASSERT_TRUE(picker);
    // The expected time comes from the client's own calculation between the castle and the target,
    // so this checks what the label shows, not the formula.
    const int walk = Game.slgCom->calcWorldLineWalkTime(Game.slgCom->getSelfPos(), target);
    EXPECT_EQ(player.textOf("labWalkTime"), TimeEx::getChTime(walk));
    EXPECT_NE(std::ranges::find(picker->getList()->getTroopList(), 1), picker->getList()->getTroopList().end());
    // A troop that is not in the list has no row, and getRow answers null for it.
    EXPECT_EQ(picker->getList()->getRow(SlgBaseCom::getDefTeamId()), nullptr) << "never the defence troop";
    player.shot("troop-picker");

    player.tap(picker->getList()->getRow(1)->at("panTeam/btnBattle")).wait(0.3);
    EXPECT_TRUE(picked.empty()) << "no pick while an attendant has no spirit";
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("slg_team_tips_5", AttendantRules::getAttendantName(tid, 0),
                                                    Game.toolDB->getToolNum(SpitetItemId))));
    player.shot("troop-picker-spirit");
    player.tapText("确定").wait(0.8);
    EXPECT_GT(Game.attendantDB->findAttendant(tid)->cur_sprite, 0);
    // The troop was tapped once only: confirming the refill carries on with the interrupted pick,
    // and it arrives exactly once.
    EXPECT_EQ(picked, std::vector<int>{1}) << "refilled, the troop is picked";
    EXPECT_FALSE(Game.uiManager->isOpen<CCSlgTeamSelectUI>()) << "the opener's true closes the picker";
}

// The player joins a bot's group, picks a troop for it and gets ready. The counts of received
// requests show that the soldiers are topped up as part of getting ready and not by the pick.
TEST_F(TroopViews, AGroupTeamMemberPicksATroopThatIsFilledWithSoldiersBeforeItGetsReady) {
    Bot leader(server, "rival3");
    leader.ask(cmd::TeamOpt, {E_TEAM_OPT::CREATE_WITH_LV, 3});
    // The application needs the team's id, which the leader's own view of the team provides.
    const int64_t team = leader.ask(cmd::MyTeam, {0}).id;
    Game.teamCom->reqTeamList();
    player.wait(0.5);
    Game.teamCom->reqTeamOpt(E_TEAM_OPT::APPLY, team);
    player.wait(0.5);
    // The leader has to agree before the player is a member, so the application alone does not
    // satisfy the check below.
    leader.ask(cmd::TeamAgree, {me().uid()});
    player.wait(0.5);
    ASSERT_TRUE(Game.teamCom->isInTeam());

    // The team view's deploy button opens the picker for the group: no target yet, so no march time.
    player.tap("btnTeam").wait(0.3).tap("btnDeploy").wait(0.3);
    auto* picker = Game.uiManager->getLayer<CCSlgTeamSelectUI>();
    ASSERT_TRUE(picker);
    EXPECT_FALSE(player.finds("panWalkTime")) << "hidden";
    player.shot("troop-picker-group");
    player.tap(picker->getList()->getRow(1)->at("panTeam/btnBattle")).wait(0.5);
    EXPECT_EQ(server.received(cmd::TeamSelectTroop).size(), 1u);
    EXPECT_TRUE(Game.uiManager->isOpen<CCSlgTeamSelectUI>()) << "the group's pick keeps the picker open";
    EXPECT_EQ(Game.teamCom->getFromationTroopId(), 1);
    player.tap("btnClose");

    // Short of soldiers that the home can give, getting ready fills the troop first.
    const SlgTeam troop = Game.slgCom->getTeamInfo(1);
    ASSERT_LT(troop.soldier_num, troop.max_soldier);
    // The home must cover the whole gap: a troop with 200 of 500 soldiers needs at least 300
    // there, otherwise it could not come out full at the end.
    ASSERT_GE(Game.ccBuildingCom->getSoldierNum(), troop.max_soldier - troop.soldier_num);
    const int tile = teamMonsterTile(server.world());
    // The target is named by the monster's npc_id together with its tile, so a team monster has to
    // stand there.
    leader.ask(cmd::TeamChangeTarget,
               {findInBuckets(server::readObjects(server.world()).monsters, tile)->npc_id, tile});
    player.wait(0.5);
    // The new target can bring up a question of its own. It is declined, so that readiness comes
    // from the explicit request below.
    if (player.sees("确定")) player.tapText("取消").wait(0.3);
    // Counted after that dialog, so only requests caused by reqReady add to the number.
    const size_t readied = server.received(cmd::TeamReady).size();
    Game.teamCom->reqReady(1);
    player.wait(1);
    EXPECT_EQ(server.received(cmd::SlgAddSoldiers).size(), 1u) << "18020 first";
    EXPECT_EQ(server.received(cmd::TeamReady).size(), readied + 1) << "then 16020";
    const SlgTeam filled = Game.slgCom->getTeamInfo(1);
    EXPECT_EQ(filled.soldier_num, filled.max_soldier);
    EXPECT_TRUE(Game.teamCom->isTeamMateReady());
}

// A bot on the player's own account sends the requests directly, past any check in the client's
// screens. Each refusal therefore comes from the server.
TEST_F(TroopViews, TheServerKeepsTheSoldiersAndPlacesOfATroopThatIsOut) {
    player.wait(1);
    Game.slgCom->reqWar(nearMonster(), 1);
    player.wait(0.5);
    ASSERT_EQ(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Atk);
    Bot self(server, server::World::kDemoAccount);
    self.ask(cmd::SlgAddSoldiers, {1});
    EXPECT_EQ(self.lastCode(), 18020001);
    // Names a troop and a place twice, first the source and then the destination: out of the
    // marching troop 1 here, and into it with the pair turned round below.
    self.ask(cmd::SlgChangePos, {1, 1, 2, 1});
    EXPECT_EQ(self.lastCode(), 18021001);
    self.ask(cmd::SlgChangePos, {2, 1, 1, 1});
    EXPECT_EQ(self.lastCode(), 18021001) << "nor may a troop that is out take one";
    self.ask(cmd::DeployQueue, {int(E_DEPLOY_FLAG::TROOP), 1, counted(std::vector<int>{}),
                                counted(std::vector<int64_t>{}), counted(std::vector<int64_t>{})});
    EXPECT_EQ(self.lastCode(), 18003001) << "nor may its line-up be saved anew";
    // The refused save carried empty lists. Had it gone through, the line-up would be five zeros.
    EXPECT_NE(me().state<server::LineUps>().troops[1].attendants, std::vector<int>(5, 0));
}

// huntWith leaves the player leading a hunt together with the bot. The leader's speed-up is priced
// and measured, then the member's same request is refused.
TEST_F(TroopViews, TheLeaderSpeedsUpTheGroupsHuntByParameter215AndAMemberIsRefused) {
    Bot mate(server, "rival3");
    huntWith(mate);
    ASSERT_TRUE(SlgBaseCom::isMKTeamState(Game.slgCom->getTeamInfo(1).state));

    const SlgTeam troop = Game.slgCom->getTeamInfo(1);
    // The price reads what is left of the hunt's stage.
    const double endsAt = troop.line_state.front().end_time;
    // Whole seconds plus the one that runs: 59.4 left count as 60 and cost one minute, while
    // exactly 60 count as 61 and cost two. The lower bound of 1 keeps a stage that is just ending
    // at one minute.
    const int left = std::max(1, int(std::floor(endsAt - TimeUtil.getCurTimeStamp())) + 1);
    const int64_t price = systemParam<int64_t>(215) * int64_t(std::ceil(left / 60.0));
    const int64_t before = gold();
    Game.slgCom->reqWarSpeedUp(1);
    player.wait(0.5);
    EXPECT_EQ(before - gold(), price);
    EXPECT_LT(Game.slgCom->getTeamInfo(1).line_state.front().end_time, endsAt) << "the hunt's stage ends sooner";
    mate.ask(cmd::SlgWarSpeedUp, {1});
    EXPECT_EQ(mate.lastCode(), 16012002) << "only the leader speeds up the group";
}

/// A troop seated in a forming team shows as forming in the picker and has no status card; once the hunt starts its
/// march out has one, which the leader speeds up.
TEST_F(TroopViews, ASeatedTroopHasNoCardUntilTheHuntMarchesOutWithOneThatTheLeaderSpeedsUp) {
    const int tile = teamMonsterTile(server.world());
    ASSERT_NE(tile, 0);
    Game.teamCom->reqTeamOpt(E_TEAM_OPT::CREATE, tile);
    player.wait(0.5);
    Bot rival(server, "rival3");
    rival.ask(cmd::TeamOpt, {E_TEAM_OPT::APPLY, Game.teamCom->getMyTeamInfo()->id});
    player.wait(0.5);
    // Accepts the application through the team view. Only the list of applicants is closed, so the
    // team view is still there for the deploy button further down.
    player.tap("btnTeam").wait(0.3).tap("pan2/btnInvite").tapText("同意").wait(0.5).tap("CCTeamInvite/btnClose");
    ASSERT_EQ(Game.teamCom->getMyTeamInfo()->mate_list.size(), 2u);
    rival.ask(cmd::TeamSelectTroop, {1});
    ASSERT_EQ(rival.lastCode(), 0);
    // The seat alone moves the troop to Team_Atk on the server, before anybody marches.
    EXPECT_EQ(server::readSide(server.player("rival3")).troops.at(1).info.state, SLG_TEAM_STATE::Team_Atk);

    // The leader seats its first troop from the picker, whose row then reads as forming.
    player.tap("btnDeploy").wait(0.3);
    auto* picker = Game.uiManager->getLayer<CCSlgTeamSelectUI>();
    ASSERT_TRUE(picker);
    player.tap(picker->getList()->getRow(1)->at("panTeam/btnBattle")).wait(0.5);
    EXPECT_EQ(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Team_Atk);
    EXPECT_EQ(server::readSide(me()).troops.at(1).info.state, SLG_TEAM_STATE::Team_Atk);
    Node& row = *picker->getList()->getRow(1);
    EXPECT_EQ(row.at<Text>("panTeam/labTeamStatusTips").getString(), tip("mk_team_mating"));
    EXPECT_EQ(row.at<Text>("panTeam/btnBattle/txt").getString(), tip("mk_team_formation"));
    player.wait(2.5).shot("troop-picker-seated");
    // Two closes: the picker stays open after a pick for a group, and the team view lies beneath
    // it.
    player.tap("btnClose").tap("btnClose");

    // The troops screen, from the HUD's row, gives the seated troop no card.
    player.tap("panSlgTeam/panTeamList/team1").wait(0.5);
    ASSERT_TRUE(screen());
    // The seated troop is no longer idle, so the HUD leads to the status tab even though that tab
    // has no card for it.
    EXPECT_EQ(screen()->getTab(), CCSlgTeamTabUI::Status);
    EXPECT_FALSE(cardOf(Kind::Troop, 1));
    player.shot("troops-status-seated");
    player.tap("btnClose");

    // The mate gets ready and the leader starts: the march out has its card, with the leader's speed-up.
    rival.ask(cmd::TeamReady, {1, 0});
    player.wait(0.5);
    player.tap("btnTeam").wait(0.3).tap("btnBatlle1");
    ASSERT_TRUE(player.sees(tip("mk_team_tip28")));
    player.tapText("确定").wait(2);
    // The change from Team_Atk to Team_Fight marks the start of the hunt and is what gives the
    // troop its card.
    ASSERT_EQ(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Team_Fight);
    player.tap("panSlgTeam/panTeamList/team1").wait(0.5);
    ASSERT_TRUE(screen());
    Node* card = cardOf(Kind::Troop, 1);
    ASSERT_TRUE(card);
    EXPECT_TRUE(player.sees(tip("slg_team_desc_8")));
    EXPECT_TRUE(card->at("panBtnList/btnSpeed").isVisible());
    EXPECT_FALSE(card->at("panBtnList/btnBack").isVisible()) << "a hunt is not recalled";
    player.shot("troops-status-hunt-march");
    // The same helper as for a march alone, but with the hunt's parameter 215 in place of 110.
    speedUpFromCard(*card, 215);
}

}  // namespace
