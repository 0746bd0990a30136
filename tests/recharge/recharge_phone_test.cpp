/*
 * Drives purchases on a simulated iPhone or Android and checks the waiting overlay, the requests
 * that reach the SDK and the diamonds credited. The purchase tests pick the phone, start play and
 * send a product id through reqRcg; confirm then plays the server's part by announcing the
 * purchase. The last test sets the server's package_verify before launch and checks which table
 * the recharge view sells from.
 */
#include <gmock/gmock.h>

#include "Game.h"
#include "config/Settings.h"
#include "engine/widget/Text.h"
#include "server/http/operator.h"
#include "support/PhoneStart.h"
#include "types/AttrType.h"
#include "ui/common/UIManager.h"
#include "ui/recharge/CCRechargeWaiting.h"
#include "ui/recharge/IosVerifyRechargeView.h"
#include "ui/recharge/RechargeCom.h"

namespace {

using testing::Contains;

// Product ids as reqRcg takes them; confirm turns them into strings for the server's announcement.
constexpr int kSixtyDiamonds = 3;
constexpr int kSixYuanPack = 13;

class RechargeOnPhone : public PhoneStart {
protected:
    bool waiting() { return Game.uiManager->isOpen<CCRechargeWaiting>(); }
    /// What the publisher's server does once the phone's payment has gone through.
    void confirm(int productId, const std::string& order) {
        arrange([&] { me().announce(server::TestPurchase{.productId = std::to_string(productId), .orderId = order}); });
    }
};

}  // namespace

TEST_F(RechargeOnPhone, OnAnIphoneTheOverlayWaitsForTheServersWordAndTheSdkGetsTheOrder) {
    usePhone(Target::IPhone);
    playOnPhone();
    // Read before the request, so the later checks can tell a credit on the server's word from one
    // at the SDK request.
    const int64_t diamonds = holds({E_CURRENCY_ATTR::DIAMOND});
    Game.rcgCom->reqRcg(kSixtyDiamonds);
    player.wait(0.5);
    EXPECT_TRUE(waiting());
    player.shot("recharge-waiting");
    ASSERT_EQ(phone->sdkRequests("1").size(), 1U);
    EXPECT_EQ(holds({E_CURRENCY_ATTR::DIAMOND}), diamonds);

    confirm(kSixtyDiamonds, "phone-1");
    player.wait(0.2);
    EXPECT_FALSE(waiting());
    EXPECT_EQ(holds({E_CURRENCY_ATTR::DIAMOND}), diamonds + 78);
    EXPECT_TRUE(server.http().received("/api/test_" + settings().testPurchaseToken + "_innerpay.php").empty());
}

TEST_F(RechargeOnPhone, WithoutAnAnswerTheOverlayGoesByItselfAndALateSdkAnswerKeepsItLonger) {
    usePhone(Target::IPhone);
    playOnPhone();
    // The SDK answers a frame after the payment starts: too early to keep the overlay.
    Game.rcgCom->reqRcg(kSixtyDiamonds);
    // The two waits bracket the timeout: still open 5.5 s after the request, gone by 6.5 s.
    player.wait(5.5);
    EXPECT_TRUE(waiting());
    player.wait(1);
    EXPECT_FALSE(waiting());

    Game.rcgCom->openRcgWaitingView();
    player.wait(3);
    phone->tell("SDKPayCallback");
    // The answer at 3 s starts the wait anew. The overlay is still open at 8.5 s, though
    // unanswered it would have gone by 6.5 s.
    player.wait(5.5);
    EXPECT_TRUE(waiting());
    player.wait(1);
    EXPECT_FALSE(waiting());
}

TEST_F(RechargeOnPhone, OnAndroidNoOverlayShowsAndAPackWaitsItsTime) {
    usePhone(Target::Android);
    playOnPhone();
    Game.rcgCom->reqRcg(kSixYuanPack);
    player.wait(0.5);
    EXPECT_FALSE(waiting());
    ASSERT_EQ(phone->sdkRequests("SDKPay").size(), 1U);
    confirm(kSixYuanPack, "phone-2");

    // Bought today, the pack may be bought again tomorrow.
    Game.rcgCom->reqRcg(kSixYuanPack);
    player.wait(0.5);
    // Still one request: the second reqRcg is turned down before it reaches the SDK, and a toast
    // tells the player.
    EXPECT_EQ(phone->sdkRequests("SDKPay").size(), 1U);
    EXPECT_THAT(toasts(), Contains(testing::StartsWith("该礼包")));
}

TEST_F(RechargeOnPhone, InStoreReviewTheReviewTableIsSoldWithItsPacks) {
    server.world().state<server::OperatorChoices>().package_verify = 0;
    launch();
    logInAs();
    Game.rcgCom->openRcgView();
    player.waitUntil([] { return Game.uiManager->isOpen<IosVerifyRechargeView>(); });
    player.shot("recharge-review");
    EXPECT_TRUE(player.sees("6元礼包"));
    EXPECT_TRUE(player.sees("6480"));
    // Addresses are compared, so an equal copy of the table would not pass.
    EXPECT_EQ(&Game.rcgCom->getRechargeConfig(), &IosVerifyRechargeConfig);
}
