/*
 * Fills an order from a product's config row, the current server, the player and the device clock,
 * and returns it without sending it.
 */
#include "util/recharge_util.h"

#include "Game.h"
#include "config/RechargeConfig.h"
#include "data/LoginCom.h"
#include "lib/TimeEx.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/PlayerDB.h"
#include "util/platform_util.h"

// `rechargeId` must have a row in the config. A player without a uid is filed as 0, and `status`
// keeps its default of 1. Id 7 gives the extra text "recharge_id:7".
recharge_util::Order recharge_util::initRechargehttpUrl(int payType, double amount, int rechargeId) {
    const RechargeRow& product = Game.rcgCom->getRechargeConfig().at(rechargeId);
    return {.rechargeId = rechargeId,
            .serverId = Game.loginCom->getCurSvrId(),
            .playerId = Game.playerDB->getPlayerUid().value_or(0),
            .playerName = Game.playerDB->getPlayerName(),
            .orderId = platform_util::generatePayOrder(),
            .payType = payType,
            .amount = amount,
            .extra = formatText("recharge_id:%d", rechargeId),
            .productName = product.gold_desc,
            .productDesc = product.gold_desc,
            .time = int64_t(TimeEx::getDeviceTime())};
}
