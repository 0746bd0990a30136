/*
 * Plays the desk's protection, food and recruiting panels through a scripted player and checks
 * what a tap leaves in the model, the wallet, the toasts and the open views. A case sets the
 * holdings first, then opens the panel through home() and waits for it to settle, because the
 * labels are worked out from those holdings. The refused purchase and the count of requests show
 * that the safe time moves with the server's consent and that a tap on food not held sends
 * nothing.
 */
#include <gmock/gmock.h>

#include "Game.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "mainhall/HomeJourney.h"
#include "protocol/item.h"
#include "ui/common/ModalDialog.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/CCBuildingEat.h"
#include "ui/mainhall/CCBuildingMakeSoldier.h"
#include "ui/mainhall/CCBuildingPingZhang.h"
#include "ui/mainhall/home_views.h"

namespace {

using testing::Contains;

constexpr int kCake = 10227;
constexpr int kPeach = 10228;
constexpr int64_t kCap = 100;
// The price of one point past the cap: 90 + 30 makes 120, so the 20 points above 100 cost 40.
constexpr int64_t kOverCapPrice = 2;

class DeskViews : public HomeJourney {
protected:
    // What is held is the room left below the cap, not the fatigue itself: a fatigue of 70 is set
    // as a holding of 30.
    void setFatigue(int64_t fatigue) {
        setHolding({E_ROLE_ATTR_TYPE::RECOVER, toInt(E_ROLE_RECOVER_ATTR::FATIGUE), kCap - fatigue});
    }
    /// Taps the protection length of that many hours.
    void choose(int64_t hours) { player.tapText(stringCfgCom.contentfmt("slg_make_pingzhang_time", hours)); }
};

TEST_F(DeskViews, ProtectionWithinTheFatigueCapIsBoughtAtOnceAndClosesTheView) {
    setFatigue(70);
    const int64_t before = home().getSafeTime();
    home().openPingZhangPanel();
    player.wait(0.5).shot("home-protection");
    EXPECT_TRUE(player.node<Node>("Panel_1").isVisible());
    choose(8);
    EXPECT_EQ(player.textOf("labAdd"), "+30");
    EXPECT_EQ(player.textOf("labPilao"), "（70/100）");
    player.tap("btnMake").wait(0.6);
    // 70 + 30 lands exactly on the cap of 100, which still counts as within it, so no price is
    // asked.
    EXPECT_EQ(view<ModalDialog>(), nullptr);
    // The hours are added to the safe time that stood before: 8 hours are 28,800 seconds.
    EXPECT_EQ(home().getSafeTime(), before + 8 * 3600);
    EXPECT_EQ(CCBuildingCom::getFatigue(), 100);
    EXPECT_THAT(toasts(), Contains("护罩已延长8小时"));
    EXPECT_THAT(toasts(), Contains("当前疲劳100/100"));
    EXPECT_EQ(view<CCBuildingPingZhang>(), nullptr);
    // Closing brings the home scene back to the desk.
    const Rect desk = view<HomeView>()->getBuilding(E_BUILDING::LUOQINGHE)->getContener().getGlobalFixedBoundingBox();
    EXPECT_NEAR(desk.center().x, display::width() / 2, 2);
}

TEST_F(DeskViews, ProtectionPastTheFatigueCapAsksForThePriceOfTheRest) {
    const std::string currency =
        Game.attrCom->getName({E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::GOLD_AND_DIAMOND), 0});
    struct Case {
        int64_t fatigue;
        std::string asked;
        int64_t cost;
    };
    // Eight hours take 30 points. From 90, 10 of them fit and 20 are paid for, 40 in all; from 100
    // none fits, so another text names just the price of all 30, which is 60.
    for (const Case& each : {Case{90, stringCfgCom.contentfmt("slg_pingzhang_tied", 10, 20 * kOverCapPrice), 40},
                             Case{100, stringCfgCom.contentfmt("slg_pingzhang_tied2", 30 * kOverCapPrice), 60}}) {
        SCOPED_TRACE(each.fatigue);
        setFatigue(each.fatigue);
        home().openPingZhangPanel();
        player.wait(0.5);
        choose(8);
        player.tap("btnMake");
        ASSERT_NE(view<ModalDialog>(), nullptr);
        EXPECT_TRUE(player.sees(each.asked + currency));
        if (each.fatigue == 100) player.shot("home-protection-over-cap");
        // Read with the dialog already open, so that the difference is what its confirming button
        // takes.
        const int64_t held = wallet();
        const int64_t safe = home().getSafeTime();
        player.tap("btn2").wait(0.6);
        EXPECT_EQ(wallet(), held - each.cost);
        EXPECT_EQ(home().getSafeTime(), safe + 8 * 3600);
        // The points paid for do not push the fatigue past the cap, though the sums come to 120
        // and 130.
        EXPECT_EQ(CCBuildingCom::getFatigue(), 100);
    }
}

TEST_F(DeskViews, ARefusedProtectionLeavesTheViewOpenAndSaysNothing) {
    setFatigue(0);
    home().openPingZhangPanel();
    player.wait(0.5);
    // Set once the panel is open and just before the tap, so that the purchase is what meets the
    // refusal.
    refuse(cmd::HomeTurnSafe);
    const int64_t safe = home().getSafeTime();
    // No length is chosen first, so the tap buys the view's starting choice; the toast ruled out
    // below would name two hours.
    player.tap("btnMake").wait(0.6);
    EXPECT_NE(view<CCBuildingPingZhang>(), nullptr);
    EXPECT_EQ(home().getSafeTime(), safe);
    EXPECT_THAT(toasts(), testing::Not(Contains("护罩已延长2小时")));
}

TEST_F(DeskViews, TheFoodPickerRunsToWhatTheFatigueAndTheStockAllow) {
    struct Case {
        int64_t cakes, fatigue;
        std::string most;
        bool canEat;
    };
    // A cake takes off 10 points, and only whole cakes that the fatigue can use count: 25 allows 2
    // of the 3, and 5 allows none. With no cake held the picker still shows 1 and the button stays
    // enabled, since its tap then leads to where food is found.
    for (const Case& each : {Case{3, 25, "2", true}, Case{3, 5, "0", false}, Case{0, 25, "1", true}}) {
        SCOPED_TRACE(testing::Message() << each.cakes << " cakes at fatigue " << each.fatigue);
        setHolding(AttrTriple::item(kCake, each.cakes));
        setHolding(AttrTriple::item(kPeach, 0));
        setFatigue(each.fatigue);
        home().openEatPanel();
        player.wait(0.3);
        EXPECT_EQ(player.textOf("mainPanel/labNum"), each.most);
        EXPECT_EQ(player.node<Widget>("btnMake").isEnabled(), each.canEat);
        // The next round needs a panel opened anew, on the holdings and fatigue that it sets.
        Game.uiManager->closeAllView();
        player.wait(0.1);
    }
}

TEST_F(DeskViews, EatingLowersFatigueAndTheViewStays) {
    setHolding(AttrTriple::item(kCake, 3));
    setHolding(AttrTriple::item(kPeach, 0));
    setFatigue(25);
    home().openEatPanel();
    player.wait(0.3).shot("home-food");
    // Two cakes at 10 points each: fatigue falls from 25 to 5, and the cakes from 3 to 1.
    EXPECT_EQ(player.textOf("labAdd"), "-20");
    player.tap("btnMake").wait(0.6);
    EXPECT_EQ(CCBuildingCom::getFatigue(), 5);
    EXPECT_EQ(holds(kCake), 1);
    EXPECT_THAT(toasts(), Contains("疲劳减少20点"));
    ASSERT_NE(view<CCBuildingEat>(), nullptr);
    // The one cake left is more than the fatigue needs.
    EXPECT_EQ(player.textOf("mainPanel/labNum"), "0");
    EXPECT_FALSE(player.node<Widget>("btnMake").isEnabled());
}

TEST_F(DeskViews, FoodNotHeldLeadsToWhereItIsFoundAndNothingIsSent) {
    setHolding(AttrTriple::item(kCake, 0));
    setHolding(AttrTriple::item(kPeach, 0));
    setFatigue(60);
    home().openEatPanel();
    player.wait(0.3);
    // Counted just before the tap, so that requests sent earlier do not matter.
    const size_t sent = server.received(cmd::UseItemByTid).size();
    player.tap("btnMake");
    EXPECT_EQ(server.received(cmd::UseItemByTid).size(), sent);
    EXPECT_EQ(CCBuildingCom::getFatigue(), 60);
}

}  // namespace

namespace {

// The desk's bubbles show a new text at every showing, in the same holder: a text of two rows keeps to the bubble the
// first time, and the rows do not grow with what the holder was made to hold before.
TEST_F(DeskViews, ABubbleOfTwoRowsKeepsToItsBackingAtEveryShowing) {
    home().openMakeSoldierPanel();
    player.waitUntil([] { return Game.uiManager->getLayer<CCBuildingMakeSoldier>() != nullptr; });
    Node& dialog = view<CCBuildingMakeSoldier>()->at("panDialog");
    // Ends the actions that the panel has running on the dialog, so that the bubble started next
    // is the one that shows and hides it.
    dialog.stopAllActions();
    home_views::startBubble(dialog, "slg_zhaobing_maopao", stringCfgCom.content("slg_zhaobing_maopao4"));
    // The text must lie between the lower and upper edge of its backing. The height is checked
    // too, because an empty holder would otherwise pass.
    const auto keepsToItsBacking = [&] {
        const Rect back = dialog.at("imgBk").getGlobalFixedBoundingBox();
        const Rect text = dialog.at("panContent").getGlobalFixedBoundingBox();
        return text.height > 0 && text.y >= back.y && text.top() <= back.top();
    };
    player.wait(0.3);
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_GE(dialog.at("panContent").getContentHeight(), 2 * 20) << "the text takes two rows";
    EXPECT_TRUE(keepsToItsBacking());
    for (int showing = 2; showing <= 3; ++showing) {
        // The bubble must be seen to go before it is awaited again; without the first wait, the
        // showing already checked would be taken for the next one.
        player.waitUntil([&] { return !dialog.isVisible(); }, 6).waitUntil([&] { return dialog.isVisible(); }, 6);
        player.wait(0.3);
        EXPECT_TRUE(keepsToItsBacking()) << showing;
    }
}

}  // namespace
