#pragma once

#include "protocol/Command.h"

/// What the player holds of one type of product.
struct ProductState {
    int type = 0;
    /// 3 when it is not held.
    int state = 3;
    /// When its term ends; -1 if it was never bought.
    int64_t time = -1;
    int times = 0;
    FIELDS(type, state, time, times)

    static constexpr int kNotHeld = 3;
};

/// The products the player holds, and those bought at least once.
struct s2c_recharge_list {
    int code = 0;
    std::vector<ProductState> info;
    std::vector<int> recharged;
    FIELDS(code, info, recharged)
};

/// How far the player has come in one tier of the first-recharge offer.
struct FirstRechargeTier {
    int id = 0;
    /// The award days reached; 0 while the tier's minimum is not met.
    int day = 0;
    /// The days already claimed.
    std::vector<int> accu_award;
    FIELDS(id, day, accu_award)
};

struct s2c_recharge_total {
    int code = 0;
    /// Diamonds of recharge, 10 a yuan.
    int64_t accu_num = 0;
    std::vector<FirstRechargeTier> r_accu_info;
    FIELDS(code, accu_num, r_accu_info)
};

struct s2c_recharge_award {
    int code = 0;
    std::vector<FirstRechargeTier> r_accu_info;
    FIELDS(code, r_accu_info)
};

/// When a pack may be bought again.
struct s2c_recharge_check {
    int code = 0;
    int64_t recharge_time = 0;
    FIELDS(code, recharge_time)
};

/// The VIP levels whose gift pack is bought.
struct s2c_vip_gift_log {
    int code = 0;
    std::vector<int> log;
    FIELDS(code, log)
};

struct s2c_vip_award {
    int code = 0;
    FIELDS(code)
};

/// The server's switches of recharge and exchange; 1 is on.
struct s2c_recharge_switch {
    int is_open_exchge = 1;
    int is_open_rarge = 1;
    FIELDS(is_open_exchge, is_open_rarge)
};

namespace cmd {
/// Takes 0; also pushed after every delivery.
inline constexpr Command<s2c_recharge_list> RechargeList{15001};
/// Takes 0; the recharge total and the first-recharge tiers.
inline constexpr Command<s2c_recharge_total> RechargeTotal{15003};
/// Takes the tier and the day to claim.
inline constexpr Command<s2c_recharge_award> RechargeAward{15004};
/// Pushed once a purchase is processed.
inline constexpr Command<NoReply> RechargeDone{15005};
/// Takes 1 and a product; the purchase pre-check of packs.
inline constexpr Command<s2c_recharge_check> RechargeCheck{15006};
/// Takes a VIP level; buys its gift pack.
inline constexpr Command<s2c_vip_award> VipGiftBuy{11101};
/// Takes 0.
inline constexpr Command<s2c_vip_gift_log> VipGiftLog{11102};
/// Pushed.
inline constexpr Command<s2c_recharge_switch> RechargeSwitch{11212};
}  // namespace cmd

namespace RechargeCode {
/// A product that no table sells.
inline constexpr int NoSuchProduct = 15006001;
/// A VIP gift of a level above the player's.
inline constexpr int VipTooLow = 11101001;
}  // namespace RechargeCode
