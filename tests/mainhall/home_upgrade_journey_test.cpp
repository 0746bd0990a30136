#include <gmock/gmock.h>

#include "Game.h"
#include "config/SlgBuildLvConfig.h"
#include "config/StringTable.h"
#include "protocol/home.h"
#include "support/Journey.h"
#include "ui/common/ModalDialog.h"
#include "ui/common/UIManager.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/CCBuildingLevelUpView.h"
#include "ui/mainhall/CCBuildingSpeedUp.h"
#include "ui/mainhall/CCBuildingTips.h"
#include "ui/mainhall/CCBuildingUpTips.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using enum E_BUILDING_STATE;

constexpr int kCave = 11;
constexpr int kSmithy = 21;
constexpr int kStore = 31;
constexpr int kDesk = 81;
constexpr int kFiveMinutes = 10212;

class HomeUpgrade : public Journey {
protected:
    CCBuildingCom& home() { return *Game.ccBuildingCom; }
    template <class View>
    View* view() {
        return Game.uiManager->getLayer<View>();
    }
    void openCave() {
        home().openLevelUpPanel(E_BUILDING::DONGFU);
        player.wait(0.5);
    }
    /// The smithy and the store finish, the desk starts, and the platform reaches what the cave's next level needs.
    void readyTheCave() {
        passTime(1'801);
        grant({{E_ROLE_ATTR_TYPE::BUILDING, toInt(E_BUILDING_TYPE::JULINGTAI), 3}});
    }
    int64_t caveLeft() { return home().getBuildingUpgradeLeftTime(kCave).first; }
    std::string caption(std::string_view path) { return player.textOf(path); }
};

TEST_F(HomeUpgrade, TheCaveShowsItsProsperityProtectionAndTips) {
    openCave();
    ASSERT_NE(view<CCBuildingLevelUpView>(), nullptr);
    player.shot("home-upgrade-cave");
    EXPECT_TRUE(player.sees("女娲石"));
    EXPECT_THAT(player.textOf("panTime/lab"), HasSubstr("护罩剩余"));
    EXPECT_TRUE(player.sees(formatText("繁荣度 %s/%s", home().getCurProsperity(), home().getTotalProsperity())));
    // Two other buildings are upgrading: their rows come first; the platform is below what the cave needs.
    EXPECT_THAT(player.screenText(), HasSubstr("盘古铁"));
    EXPECT_FALSE(player.node<Widget>("btnLvUp").isEnabled());
    player.tap("Button_3").shot("home-upgrade-cave-tips");
    ASSERT_NE(view<CCBuildingTips>(), nullptr);
    EXPECT_TRUE(player.sees(formatText("%s/%s", home().getSoldierNum(), home().getSoldierMaxNum())));
}

TEST_F(HomeUpgrade, ACaveUpgradeIsQueuedSpedUpWithItemsAndFinishedFreeWithItsNotice) {
    readyTheCave();
    openCave();
    ASSERT_TRUE(player.node<Widget>("btnLvUp").isEnabled());
    player.tap("btnLvUp");
    EXPECT_EQ(view<CCBuildingLevelUpView>(), nullptr);
    EXPECT_THAT(toasts(), Contains(stringCfgCom.contentfmt("slg_building_upgrade9", "")));
    ASSERT_EQ(home().getBuildingState(kCave), PROCESSING);

    openCave();
    EXPECT_EQ(caption("optPanel/btnLvUp"), "加速");
    EXPECT_EQ(caption("optPanel/btnLvUpNow"), "取消");
    player.tap("optPanel/btnLvUp").shot("home-upgrade-speed-up");
    ASSERT_NE(view<CCBuildingSpeedUp>(), nullptr);
    // The picker starts at the charms that cover what lies beyond the free time.
    const int64_t before = caveLeft();
    const int64_t covering = (before - home().getBuildingUpgradeFreeTime() + 299) / 300;
    EXPECT_EQ(player.textOf("middlePanel/labNum"), std::to_string(covering));
    for (int step = 0; step < 4; ++step) player.tap("middlePanel/slider/btnMinus");
    const int64_t charms = holds(kFiveMinutes);
    player.tap("btnUse");
    EXPECT_EQ(holds(kFiveMinutes), charms - (covering - 4));
    EXPECT_NEAR(double(caveLeft()), double(before - (covering - 4) * 300), 6);
    // The price follows the notice; the view stays, for the rest is beyond the free time.
    EXPECT_EQ(player.textOf("costPanel/labNum"),
              std::to_string(home().getBuildingFinishSpeedUpCost(1, kCave, 1).front().num));
    player.tap("topPanel/btnClose");

    // Once the rest fits into the free time, the main button finishes it for nothing.
    passTime(double(caveLeft() - home().getBuildingUpgradeFreeTime() + 1));
    player.wait(0.4);
    EXPECT_EQ(caption("optPanel/btnLvUp"), "免费");
    player.tap("optPanel/btnLvUp").shot("home-upgrade-notice");
    EXPECT_EQ(home().getBuildingData(kCave).lv, 9);
    EXPECT_TRUE(player.sees("符兵上限"));
    EXPECT_TRUE(player.sees("6500"));
    EXPECT_TRUE(player.sees("7000"));
}

TEST_F(HomeUpgrade, AQueueRowSpeedsAnotherBuildingUpByOneKeyOrDiamonds) {
    openCave();
    // The smithy's row: one key spends the five-minute charms that cover what lies beyond the free time.
    player.tap("listView/btnSpeedUp");
    ASSERT_NE(view<CCBuildingSpeedUp>(), nullptr);
    const int64_t beyond = home().getBuildingUpgradeLeftTime(kSmithy).first - home().getBuildingUpgradeFreeTime();
    const int64_t charms = holds(kFiveMinutes);
    player.tap("btnOnekey");
    EXPECT_EQ(holds(kFiveMinutes), charms - (beyond + 299) / 300);
    EXPECT_EQ(home().getBuildingData(kSmithy).lv, 7);
    player.wait(1.2);
    EXPECT_EQ(view<CCBuildingSpeedUp>(), nullptr);

    // The store's: diamonds, confirmed in a dialog, at the price of the moment of confirming.
    Game.uiManager->closeAllView();
    openCave();
    player.tap("listView/btnSpeedUp");
    const int64_t diamonds = home().getBuildingFinishSpeedUpCost(1, kStore, 1).front().num;
    EXPECT_EQ(player.textOf("costPanel/labNum"), std::to_string(diamonds));
    const int64_t wallet = holds({E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::GOLD_AND_DIAMOND)});
    player.tap("btnSpeedUp");
    ASSERT_NE(view<ModalDialog>(), nullptr);
    passTime(120);
    const int64_t later = home().getBuildingFinishSpeedUpCost(1, kStore, 1).front().num;
    player.tap("btn2");
    EXPECT_EQ(home().getBuildingData(kStore).lv, 7);
    EXPECT_EQ(holds({E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::GOLD_AND_DIAMOND)}), wallet - later);
    EXPECT_LT(later, diamonds);
}

TEST_F(HomeUpgrade, ARefusedSpeedUpLeavesTheItemsAndTheView) {
    openCave();
    player.tap("listView/btnSpeedUp");
    refuse(cmd::HomeBuildingOpt);
    const int64_t charms = holds(kFiveMinutes);
    player.tap("btnUse");
    EXPECT_EQ(holds(kFiveMinutes), charms);
    EXPECT_EQ(home().getBuildingState(kSmithy), PROCESSING);
    ASSERT_NE(view<CCBuildingSpeedUp>(), nullptr);
    EXPECT_TRUE(player.node<Widget>("btnUse").isEnabled());
}

TEST_F(HomeUpgrade, AWaitingUpgradeIsCancelledAndItsResourcesComeBack) {
    home().openLevelUpPanel(E_BUILDING::LUOQINGHE);
    player.wait(0.5);
    EXPECT_EQ(home().getBuildingState(kDesk), WAITING);
    EXPECT_EQ(player.textOf("timePanel/labTime"), "排队中：第1位");
    EXPECT_FALSE(player.node<Widget>("btnLvUpNow").isEnabled());
    const AttrList paid = SlgBuildLvConfig.at(SlgBuildLvRow::idOf(E_BUILDING_TYPE::DESKTOP, 7)).up_need_reource;
    const int64_t spring = home().getResourceNum(1);
    player.tap("optPanel/btnLvUp").tap("btn2");
    EXPECT_EQ(home().getBuildingState(kDesk), IDLE);
    EXPECT_EQ(home().getResourceNum(1), spring + paid.front().num);
    EXPECT_EQ(caption("optPanel/btnLvUp"), "升级");
}

}  // namespace
