/*
 * Drives the attendant hub through the player's taps and compares the labels and nodes it shows
 * with the client's attendant records. The tests cover switching attendants, levelling,
 * breakthrough, skins, spirit, rebirth, another player's attendants and the backdrops of the tabs.
 * Most of them open the hub on a fixed attendant and read a record before and after an action, so
 * the expectations follow from the starting state. Waits stand between an action and its check
 * where the reply or an animation takes time.
 */
#include <set>

#include "config/StringTable.h"
#include "engine/art/Scenery.h"
#include "support/Journey.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/Spine.h"

namespace {

class AttendantHub : public Journey {
protected:
    // Returns a copy, so a record kept from before an action still holds the old values, and a
    // fresh call is needed to see the new ones.
    static AttendantData record(int tid) { return Game.attendantDB->getAttendantDataByTid(tid); }
    void open(int tid) {
        Game.attendantCom->openAttendantDetailUI(tid);
        player.wait(0.3);
    }
};

TEST_F(AttendantHub, TheHudOpensItAndTheStripSwitches) {
    const std::string first = player.tap("btnAttendant").shot("attendant-hub").textOf("panNameGrp");
    for (Node* head : player.matches("panShow")) {
        // Only an owned head with another name will do, since tapping the one already shown would
        // prove nothing. If the strip offers none, the comparison after the loop fails.
        if (Game.attendantDB->isHaveAttendant(head->getTag()) && record(head->getTag()).name != first) {
            const std::string name = record(head->getTag()).name;
            EXPECT_EQ(player.tap(*head).textOf("panNameGrp"), name);
            break;
        }
    }
    EXPECT_NE(player.textOf("panNameGrp"), first);
    player.tap("btnHelp").shot("attendant-talents").tapOutside().tap("panSkill").shot("attendant-skill").tapOutside();
    EXPECT_FALSE(player.back().finds("attendantDetailUI"));
}

TEST_F(AttendantHub, HoldingTheButtonLevelsUpUntilTheCap) {
    open(2103);
    // The refused tap must leave the level at 48, which also fixes where the hold starts.
    refuse(cmd::AttendantUpgrade);
    player.tap("btnUpgrade");
    EXPECT_EQ(record(2103).level, 48);
    // Enough is granted that the hold ends at the cap of 50 and not for want of means.
    grant({{E_CURRENCY_ATTR::SEYEN, 5000000}});
    player.hold("btnUpgrade", 3).wait(1);
    EXPECT_EQ(player.textOf("labLevel"), stringCfgCom.contentfmt("common_lv4", 50, 50));
    EXPECT_EQ(toasts().back(), stringCfgCom.contentfmt("att_level_tips", 6));
}

TEST_F(AttendantHub, AMissingCardIsComposedForTheBreakthrough) {
    const int step = record(2101).breach;
    open(2101);
    player.tap("btn_2").shot("attendant-breach");
    // The card is missing: its cell glows once, centred above its icon at half as large again.
    std::vector<const Spine*> glows;
    // The effects hang one level down, in each cell's panSpine; the cast passes over children that
    // are not effects.
    for (const Ref<Node>& cell : player.node<Node>("lvMaterial").getChildren()) {
        for (const Ref<Node>& child : cell->at("panSpine").getChildren()) {
            if (const auto* glow = dynamic_cast<const Spine*>(child.get())) glows.push_back(glow);
        }
    }
    // Stops the test here on any other count, because the lines below read the first glow.
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_EQ(glows[0]->getLocalZOrder(), 1);
    EXPECT_DOUBLE_EQ(glows[0]->getScale(), 1.5);
    const Size panel = glows[0]->getParent()->getContentSize();
    EXPECT_EQ(glows[0]->getPosition(), (Vec2{panel.width / 2, panel.height / 2}));
    // The first tap asks to compose the missing card and is confirmed; the second, after any award
    // window is closed, makes the breakthrough itself.
    player.tap("btnBreach2").tapText("确定").wait(1);
    if (player.finds("ComAwardContent")) player.tapOutside();
    player.tap("btnBreach2").wait(4).shot("attendant-breach-success").tapOutside();
    EXPECT_EQ(record(2101).breach, step + 1);
    EXPECT_EQ(player.textOf("panLeft/labName"), record(2101).name);
}

TEST_F(AttendantHub, ASkinIsUnlockedAndWornAndARebirthReturnsItsPreview) {
    open(2103);
    player.tap("btnSkin").tap("btnActivate").tap("btnUse").wait(2).shot("attendant-skins").tap("btnReturn");
    EXPECT_EQ(record(2103).skin_id, 21031);

    const int spirit = record(2103).cur_sprite;
    player.tap("btnSpirit").tap("btnOk");
    EXPECT_GT(record(2103).cur_sprite, spirit);

    // Level and step are kept before the rebirth, which sets the level back to 1, because the
    // refund is worked out from them. The silver is read after the skin and the spirit are done,
    // so the difference is the rebirth's alone.
    const AttendantData before = record(2103);
    const int64_t silver = holds({E_CURRENCY_ATTR::SILVER});
    player.wait(3).tap("btnReborth").shot("attendant-rebirth").tapText("确定").wait(1);  // after the spirit's tip
    EXPECT_EQ(record(2103).level, 1);
    EXPECT_EQ(holds({E_CURRENCY_ATTR::SILVER}),
              silver + AttendantDB::rebirthTerms(2103, before.level, before.breach).silver);
}

TEST_F(AttendantHub, AnotherPlayersAttendantsAreReadOnly) {
    Game.attendantCom->openAttendantOtherDetailUI(server.player("rival7").uid());
    // Finding the level label first shows that the hub did open, without which the missing buttons
    // below would mean nothing.
    EXPECT_TRUE(player.wait(0.5).shot("attendant-other").finds("labLevel"));
    EXPECT_FALSE(player.finds("btnUpgrade") || player.finds("btnReborth") || player.finds("btnAttList"));
    EXPECT_FALSE(player.tap("btn_2").finds("btnBreach2"));
    EXPECT_TRUE(player.tap("btn_3").finds("panPellet"));
    EXPECT_FALSE(player.finds("panPelletButton"));
}

}  // namespace

namespace {

/// Each tab shows its own backdrop: the level-up and breakthrough pages one scenery, the pills and the equipment each
/// another.
TEST_F(AttendantHub, EachTabShowsItsOwnScenery) {
    struct Case {
        const char* button;
        const char* backdrop;
        const char* shot;
    };
    // Tab btn_2 follows two tabs with other backdrops, so pan_bg_info has to be shown by that tap
    // and cannot simply be left over.
    constexpr Case kCases[] = {{"btn_3", "pan_bg_pellet", "attendant-tab-pellet"},
                               {"btn_4", "pan_bg_equip", "attendant-tab-equip"},
                               {"btn_2", "pan_bg_info", "attendant-tab-breach"},
                               {"btn_1", "pan_bg_info", "attendant-tab-info"}};
    // No tab above expects pan_bg_star, so it must stay hidden throughout.
    constexpr const char* kBackdrops[] = {"pan_bg_info", "pan_bg_pellet", "pan_bg_equip", "pan_bg_star"};
    open(2101);
    const Node& hub = *player.matches("pan_bg_info").front()->getParent();
    std::set<std::string> variants;
    for (const Case& tab : kCases) {
        player.tap(tab.button).wait(0.5).shot(tab.shot);
        for (const char* backdrop : kBackdrops) {
            EXPECT_EQ(hub.at(backdrop).isVisible(), std::string_view(backdrop) == tab.backdrop)
                << tab.button << " " << backdrop;
        }
        // Four tabs add their variants but two share pan_bg_info, which leaves three. Two
        // backdrops with the same scenery would give fewer, and a pan_bg_info that changed between
        // its tabs could give more.
        variants.insert(hub.at<Scenery>(tab.backdrop).getVariant());
    }
    EXPECT_EQ(variants.size(), 3u) << "each backdrop is a scenery of its own";
}

}  // namespace
