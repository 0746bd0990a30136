// What the status cards and the enemy list make of the world model's records, from pushes that the tests choose.
#include <gmock/gmock.h>

#include "Game.h"
#include "config/MonsterConfig.h"
#include "lib/TimeEx.h"
#include "server/features/world.h"
#include "support/Journey.h"
#include "ui/common/UIManager.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/slgTeam/CCSlgEnemyCome.h"
#include "ui/slg/slgTeam/CCSlgTeamStatusUI.h"
#include "ui/slg/slgTeam/CCSlgTeamTabUI.h"

namespace {

using Kind = CCSlgTeamStatusUI::Entry::Kind;

// Each test sends records through the server's push, lets the client take them in with a short
// wait, and reads the list that the open view built. Times are relative to the client's clock, so
// the records stay valid whenever the test runs.
class TroopCards : public Journey {
protected:
    /// After the login's own requests, whose answers would replace what a test pushes.
    void boot() override {
        Journey::boot();
        wait(1);
    }
    // std::type_identity_t keeps the record out of template deduction. Reply is found from the
    // command alone, which lets the tests pass a bare braced list as the record.
    template <class Reply>
    void push(const Command<Reply>& command, const std::type_identity_t<Reply>& record) {
        arrange([&] { me().push(command, record); });
    }
    double now() const { return TimeUtil.getCurTimeStamp(); }
    // The line began 10 seconds ago and ends `left` seconds from now. A negative `left` describes
    // a march that is already over: -5 gives one that lasted 5 seconds and ended 5 seconds ago.
    SlgTeamInfo marching(int id, SLG_TEAM_STATE state, double left) {
        return {.id = id,
                .state = state,
                .line_state = {{.start_time = now() - 10, .end_time = now() + left, .opp_info = {.pos = 61050}}}};
    }
    // The wait lets the tab build its page before the cast. The cast is to a reference, so a page
    // of another type throws instead of giving null. The result is the live page, and later pushes
    // show through it without opening it again.
    CCSlgTeamStatusUI& status() {
        Game.slgCom->openSlgTeamMainView(CCSlgTeamTabUI::Status);
        wait(0.3);
        return dynamic_cast<CCSlgTeamStatusUI&>(*Game.uiManager->getLayer<CCSlgTeamTabUI>()->getPage());
    }
    // Keeps the order of the list and drops the ids, for tests that count cards of one kind.
    static std::vector<Kind> kinds(const CCSlgTeamStatusUI& view) {
        std::vector<Kind> all;
        for (const auto& entry : view.getList()) all.push_back(entry.kind);
        return all;
    }
};

TEST_F(TroopCards, TheListLeavesOutATroopAboutToBeHomeAndTheOneFormingAGroup) {
    // Troop 1 ended 5 seconds ago, and its countdown rests at 1 rather than going below, which is
    // the value the list treats as about to be home.
    push(cmd::SlgTeamUpdate,
         {.queue = {marching(1, SLG_TEAM_STATE::Back, -5), {.id = 2, .state = SLG_TEAM_STATE::Team_Atk}}});
    wait(0.5);
    CCSlgTeamStatusUI& view = status();
    // The list may hold other entries, so the loop looks for these two troops instead of expecting
    // an empty list.
    for (const auto& entry : view.getList()) {
        EXPECT_FALSE(entry.kind == Kind::Troop && entry.id == 1) << "a return with 1 second left has no card";
        EXPECT_FALSE(entry.kind == Kind::Troop && entry.id == 2) << "nor the troop waiting for its group";
    }
    // The same troop in the same state, now with 120 seconds left, gets the first card. What kept
    // it out before was the time, not the state.
    push(cmd::SlgTeamUpdate, {.queue = {marching(1, SLG_TEAM_STATE::Back, 120)}});
    wait(0.3);
    EXPECT_EQ(view.getList().front(), (CCSlgTeamStatusUI::Entry{.kind = Kind::Troop, .id = 1}));
}

TEST_F(TroopCards, AnAttackOnAnIdleTroopIsLeftOutAndTheCastlesComesFirst) {
    // The view is opened before the push, so the attacks have to reach a list that is already on
    // screen.
    CCSlgTeamStatusUI& view = status();
    const UnitInfo attacker{.opp_type = SLG_UNIT_TYPE::Castle, .id = 3, .pos = 66048, .name = "敌"};
    // Id 0 stands for the castle and 2 for a troop. The troop's attack is sent first and lands 30
    // seconds sooner, so neither the order of sending nor the arrival time could put the castle's
    // in front if both were listed.
    push(cmd::SlgBeAck, {.info = {{.id = 2, .ack_time = now() + 60, .ack_start_time = now(), .unit_info = attacker},
                                  {.id = 0, .ack_time = now() + 90, .ack_start_time = now(), .unit_info = attacker}}});
    wait(0.3);
    // Stops the test here if the list is empty, since front() on an empty vector is undefined.
    ASSERT_FALSE(view.getList().empty());
    EXPECT_EQ(view.getList().front(), (CCSlgTeamStatusUI::Entry{.kind = Kind::BeAck, .id = 0}));
    EXPECT_EQ(std::ranges::count(kinds(view), Kind::BeAck), 1) << "troop 2 is idle: its attack is no card";
    // Cards count from 1 while the list counts from 0, so card 1 draws getList()[0].
    Node* card = view.getCard(1);
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->at("panHelpInfo/panFigure1/panAckTeamName").isVisible()) << "one march names its attacker";
    for (const auto& attack : Game.slgCom->getBeAckInfo()) EXPECT_FALSE(attack.id < 0);
}

TEST_F(TroopCards, ANewPlayersScriptedTroopShowsNoButtons) {
    // An ordinary attacking record, sent by the newcomer's command instead of SlgTeamUpdate. The
    // command it came by is what hides the whole button panel.
    push(cmd::SlgNewbieTeamUpdate, {.queue = {marching(1, SLG_TEAM_STATE::Atk, 100)}});
    wait(0.3);
    CCSlgTeamStatusUI& view = status();
    ASSERT_EQ(view.getList().front(), (CCSlgTeamStatusUI::Entry{.kind = Kind::Troop, .id = 1}));
    EXPECT_FALSE(view.getCard(1)->at("panBtnList").isVisible());
}

TEST_F(TroopCards, ATroopAlreadyHomeIsDrawnAsAReturnWithoutButtons) {
    // The march ended a second ago, as with the return that got no card, but in the state BackHome
    // the troop keeps its card.
    push(cmd::SlgTeamUpdate, {.queue = {marching(1, SLG_TEAM_STATE::BackHome, -1)}});
    wait(0.3);
    CCSlgTeamStatusUI& view = status();
    ASSERT_EQ(view.getList().front(), (CCSlgTeamStatusUI::Entry{.kind = Kind::Troop, .id = 1}));
    Node* card = view.getCard(1);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->at("panFigure").isVisible());
    // The two buttons are checked one by one, because here it is they that are hidden, not
    // necessarily the panel around them.
    EXPECT_FALSE(card->at("panBtnList/btnSpeed").isVisible()) << "a speed-up would ask for a troop already home";
    EXPECT_FALSE(card->at("panBtnList/btnBack").isVisible());
}

TEST_F(TroopCards, TheEnemyListKeepsFutureArrivalsSoonestFirstAndDropsThemAsTheyLand) {
    const MonsterRow& monster = *MonsterConfig.begin();
    // Players and monsters come in separate lists, and the monster's is the later field. It can
    // lead the view just because it arrives in 3 seconds and the player in 90.
    s2c_slg_be_ack_detail detail{.info = {{.ack_time = now() + 90, .name = "远客", .castle_lv = 4, .pos = 70070},
                                          {.ack_time = now() - 5, .name = "已到"}},
                                 .monster_info = {{.ack_time = now() + 3, .id = monster.id}}};
    openView<CCSlgEnemyCome>(Game.slgCom.get(), detail, UnitInfo{.opp_type = SLG_UNIT_TYPE::Castle, .pos = 0});
    wait(0.3);
    auto* list = Game.uiManager->getLayer<CCSlgEnemyCome>();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->getList().size(), 2u) << "an arrival already past is left out";
    EXPECT_EQ(list->getList()[0].type, CCSlgEnemyCome::EntryType::emonster);
    EXPECT_EQ(list->getList()[1].type, CCSlgEnemyCome::EntryType::eplayer);
    // With the 0.3 seconds before, 4.8 have passed: the monster's 3 are over and the player still
    // has about 85 to go. No push comes in between, so the list has to drop the entry by the
    // clock.
    wait(4.5);
    ASSERT_EQ(list->getList().size(), 1u) << "the monster has landed";
    EXPECT_EQ(list->getList()[0].player.name, "远客");
    EXPECT_TRUE(player.sees("远客"));
    // A locate of the attacked unit at tile 0 does nothing.
    player.tap("labMyPos").wait(0.3);
    EXPECT_TRUE(Game.uiManager->isOpen<CCSlgEnemyCome>());
}

}  // namespace
