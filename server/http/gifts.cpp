/*
 * Answers web requests that name a player by `player_id`: gift codes, phone binding, real-name
 * registration and test purchases. The signature, the client's or the operator's, is settled
 * before the player is looked up and anything changes. Past those checks a refused gift code or
 * purchase is still a 200 answer, with `result` 0 and the reason in `msg`.
 */
#include "config/GiftCodeConfig.h"
#include "config/Settings.h"
#include "server/features/activity.h"
#include "server/features/gift_codes.h"
#include "server/http/HttpServer.h"
#include "server/http/operator.h"

namespace server {

// Returns an empty string once the gift is granted, otherwise the message to show. The code is
// compared as text with the row's id, so "007" does not match gift 7.
std::string redeemGiftCode(Player& player, std::string_view code) {
    for (const GiftCodeRow& gift : GiftCodeConfig) {
        if (code != std::to_string(gift.id)) continue;
        // `insert` reports false for an id already held, so one call both tests and marks the
        // code, and a second try ends before the rewards.
        if (!player.state<RedeemedGifts>().codes.insert(gift.id).second) return "该礼包码已经使用过了";
        player.grant(gift.rewards);
        return {};
    }
    return "礼包码无效";
}

namespace {

HttpAnswer verdict(bool granted, const char* message) {
    return HttpAnswer::json(Value::map({{"msg", message}, {"result", granted ? 1 : 0}}));
}

Player& namedPlayer(Server& server, const HttpCall& call) {
    return found(server.world().findPlayer(Value(call.query["player_id"]).asInt64()), HttpStatus::NotFound);
}

/// A request that a client signs.
Player& signedPlayer(Server& server, const HttpCall& call, std::span<const std::string_view> keys) {
    require(call.query.hasFlag(call.query.signature(keys)), HttpStatus::Forbidden);
    return namedPlayer(server, call);
}

/// What only the operator may say of a player.
Player& playerInOperatorsWord(Server& server, const HttpCall& call, std::span<const std::string_view> keys) {
    server.http().requireOperatorsWord(call, keys);
    return namedPlayer(server, call);
}

}  // namespace

ROUTE(GiftCode, "/api/exchange_coupons.php") {
    Player& player = signedPlayer(server, call, SignedKeys::GiftCode);
    const std::string refusal = redeemGiftCode(player, call.query["coupon"]);
    return refusal.empty() ? verdict(true, "兑换成功，奖励已发放") : verdict(false, refusal.c_str());
}

ROUTE(PhoneBound, "/api/bind_phone.php") {
    bindPhone(playerInOperatorsWord(server, call, SignedKeys::PhoneBound));
    return verdict(true, "绑定成功");
}

ROUTE(RealName, "/api/real_name.php") {
    registerRealName(playerInOperatorsWord(server, call, SignedKeys::RealName));
    return verdict(true, "认证成功");
}

/// Each request is a purchase of its own: the desktop's test purchase names no order.
ROUTE(TestPurchase, "/api/test_*") {
    require(isSameSecret(call.path, "/api/test_" + settings().testPurchaseToken + "_innerpay.php"),
            HttpStatus::NotFound);
    const TestPurchase purchase{.productId = call.query["product_id"]};
    // The purchase is const, but the feature that sells the product reports through its mutable
    // fields, so they are read only after the announcement. If neither is set, the answer says
    // that there is no such product.
    signedPlayer(server, call, SignedKeys::TestPurchase).announce(purchase);
    if (purchase.delivered) return verdict(true, "充值成功");
    return verdict(false, purchase.refusal.empty() ? "没有这件商品" : purchase.refusal.c_str());
}

}  // namespace server
