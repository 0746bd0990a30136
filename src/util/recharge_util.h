#pragma once

#include <cstdint>
#include <string>

namespace recharge_util {

/// An order as the client would file it, for a channel that takes payment on a web page.
struct Order {
    int rechargeId = 0;
    int serverId = 0;
    int64_t playerId = 0;
    std::string playerName;
    std::string orderId;
    int status = 1;
    int payType = 0;
    double amount = 0;
    std::string extra;
    std::string productName;
    std::string productDesc;
    int64_t time = 0;
};

Order initRechargehttpUrl(int payType, double amount, int rechargeId);

}  // namespace recharge_util
