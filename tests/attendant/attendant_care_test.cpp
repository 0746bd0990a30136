// Rebirth, spirit refill, the skin page and the star-up screen.
#include "ui/attendant/attendant_care.h"

#include "config/AttendantRules.h"
#include "engine/core/Findings.h"
#include "server/features/attendant.h"
#include "support/Journey.h"
#include "support/Overheard.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/attendant/ComponentSkin.h"
#include "util/common_util.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

// The cases rely on how the account starts: kCat is at level 1 with full spirit, kChild is at
// level 48 and short of spirit, and kSecondGradation is an attendant of the second gradation.
constexpr int kCat = 2102, kChild = 2103, kSecondGradation = 2202;
constexpr int kSkin = 21031, kSkinItem = 121031;

class AttendantCare : public Journey {
protected:
    // Returns a copy looked up on each call, so an assertion after a request sees the store as it
    // stands by then.
    static AttendantData record(int tid) { return Game.attendantDB->getAttendantDataByTid(tid); }
    void offerRebirth(int tid) { attendant_care::offerRebirth(record(tid), {}); }
    void openSkins(int tid) {
        Node& host = openView<NotifiedView>().emplace<Node>();
        host.setContentSize({440, 200});
        host.setPosition(100, 400);
        host.emplace<ComponentSkin>(record(tid));
    }
};

TEST_F(AttendantCare, ARebirthIsPreviewedAndSentOnlyWhenConfirmedAndPaidFor) {
    // Both values are read before the rebirth, which changes the gold and resets the attendant.
    const int64_t gold = holds(E_CURRENCY_ATTR::GOLD);
    const std::string experience = common_util::unitConvert(record(kChild).totalExp);
    offerRebirth(kChild);
    player.wait(1);
    EXPECT_TRUE(player.sees("花费56") && player.sees(experience + "侍从经验") && player.sees("、400"));
    // Cancelling must leave level 48 untouched; the second pass confirms the same offer and pays
    // the 56 gold that the preview named.
    player.tapText("取消");
    EXPECT_EQ(record(kChild).level, 48);

    offerRebirth(kChild);
    player.tapText("确定").wait(1);
    EXPECT_EQ(record(kChild).level, 1);
    EXPECT_EQ(holds(E_CURRENCY_ATTR::GOLD), gold - 56);
}

TEST_F(AttendantCare, ARebirthThatCannotBeSaysWhy) {
    offerRebirth(kCat);
    EXPECT_THAT(toasts(), Contains("1级侍从无需重生"));
    // A level 1 attendant gets only a toast, while this refusal opens a dialog, which has to be
    // dismissed before the next offer.
    offerRebirth(kSecondGradation);
    player.waitFor("2阶侍从").tapText("取消");

    // With gold and diamonds both at zero, confirming must send nothing, so the check reads the
    // server's log of requests.
    setHolding({E_ROLE_ATTR_TYPE::ASSETS, E_CURRENCY_ATTR::GOLD, 0});
    setHolding({E_ROLE_ATTR_TYPE::ASSETS, E_CURRENCY_ATTR::DIAMOND, 0});
    offerRebirth(kChild);
    player.tapText("确定");
    EXPECT_TRUE(server.received(cmd::AttendantReborn).empty());
}

TEST_F(AttendantCare, SpiritIsRefilledThroughThePickerUnlessItIsFull) {
    attendant_care::offerSpiritRefill(record(kCat));
    EXPECT_THAT(toasts(), Contains(HasSubstr("精力已满")));
    player.wait(3);  // for the tip to fade before the picker's picture

    // Only the direction of the change is checked here, spirit up and items down, not the amounts.
    const int spirit = record(kChild).cur_sprite;
    const int64_t items = holds(SpitetItemId);
    attendant_care::offerSpiritRefill(record(kChild));
    player.wait(1).shot("attendant-spirit").tapText("使用").wait(1);
    EXPECT_GT(record(kChild).cur_sprite, spirit);
    EXPECT_LT(holds(SpitetItemId), items);
}

TEST_F(AttendantCare, ASkinIsPreviewedUnlockedAndWornAndARefusalKeepsTheOldOne) {
    openSkins(kChild);
    // A tap selects a skin for preview without wearing it, so skin 2103 stays in use.
    player.tap("skin21031/imgQuality");
    EXPECT_TRUE(player.finds("skin21031/imgSelected") && player.finds("skin21031/imgRed"));
    EXPECT_TRUE(player.finds("skin2103/labUsing"));

    player.tap("skin21031/btnActivate").wait(1);
    EXPECT_EQ(holds(kSkinItem), 0);
    // The refusal is used up by one request: the first use leaves the old skin worn and the new
    // one selected, and the same tap then succeeds.
    refuse(cmd::AttendantChangeSkin, 1);
    player.tap("skin21031/btnUse").wait(1);
    EXPECT_TRUE(player.finds("skin2103/labUsing") && player.finds("skin21031/imgSelected"));

    player.tap("skin21031/btnUse").wait(1);
    EXPECT_EQ(record(kChild).skin_id, kSkin);
    EXPECT_TRUE(player.finds("skin21031/labUsing") && player.finds("skin2103/btnUse"));
    player.tap("btnReturn");
    EXPECT_FALSE(player.finds("panSkinList"));
}

TEST_F(AttendantCare, TheStarUpScreenComparesTwoStarsAndStaysForASecond) {
    // The star is set on the server and pushed, so that the store holds star 2 before the screen
    // opens and compares 1 with 2.
    arrange([&] {
        server::attendantOf(me(), kChild).star = 2;
        server::pushAttendant(me(), kChild);
    });
    Game.attendantCom->openUpgradeStarSuccUI(kChild);
    // The tap and the back press come well within the first second and must not close the screen;
    // after the longer wait a tap does.
    player.wait(0.3).tapOutside(0.1).back(0.1).wait(1.2).shot("attendant-star-up");
    EXPECT_EQ(player.textOf("panLeft/labStar"), "1");
    EXPECT_EQ(player.textOf("panRight/labStar"), "2");
    // The values are compared as numbers, since as text "99" would sort after "100".
    EXPECT_LT(std::stoi(player.textOf("panLeft/pan_1/labValue")), std::stoi(player.textOf("panRight/pan_1/labValue")));
    player.tapOutside();
    EXPECT_FALSE(player.finds("panBgSpine"));
}

TEST_F(AttendantCare, EachRebirthGradationWaitsForItsTechnologyWhichTheHomeCityKeeps) {
    const AttrTriple secondTech{E_ROLE_ATTR_TYPE::SLG_TECH, AttendantRules::rebirthTech(2), 1};
    EXPECT_EQ(server::rebirthGradationOf(me()), 1);
    EXPECT_EQ(me().holds(secondTech), 0);
    // Holding the technology is enough to lift the gradation from 1 to 2; no other step is taken
    // in between.
    arrange([&] { me().grant({secondTech}); });
    EXPECT_EQ(me().holds(secondTech), 1);
    EXPECT_EQ(server::rebirthGradationOf(me()), 2);
    EXPECT_FALSE(findings().contains("kind of thing without a server keeper"));
}

}  // namespace
