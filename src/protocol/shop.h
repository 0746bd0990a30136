#pragma once

#include "protocol/Command.h"

/// What has been bought of one goods: by the player in this period, by the whole server, and towards its price.
struct ShopCounter {
    int id = 0;
    int64_t buy_times = 0;
    int64_t s_buy_times = 0;
    int64_t d_buy_times = 0;
    FIELDS(id, buy_times, s_buy_times, d_buy_times)
};

/// The goods counters, and the server's open day (1 on the day it opened).
struct s2c_shop_data {
    int code = 0;
    std::vector<ShopCounter> info;
    int open_dates = 1;
    FIELDS(code, info, open_dates)
};

/// A position of a mystery shop's deal. `state` 1 is on sale; `pos` 0 stands for the goods' own grid.
struct SteryShopEntry {
    int id = 1;
    int state = 1;
    int pos = 0;
    FIELDS(id, state, pos)
};

/// A mystery shop's deal: `type` 0 the common shop, 1 the talismans'.
struct s2c_stery_shop {
    int code = 0;
    int type = 0;
    std::vector<SteryShopEntry> stery_info;
    /// The grade options chosen, counted from 1.
    std::vector<int> select;
    /// Paid refreshes used today.
    int tdy_used = 0;
    FIELDS(code, type, stery_info, select, tdy_used)
};

/// The mystery shops' kinds, as the requests name them.
enum class E_STERY_KIND { COMMON = 0, TALISMAN = 1 };
/// What the first value of 14002 asks.
enum class E_STERY_OPER { FETCH = 0, REFRESH = 1 };

namespace ShopCode {
inline constexpr int SoldOut = 14000001;
inline constexpr int NotOnSale = 14000002;
inline constexpr int Locked = 14000003;
inline constexpr int NoSuchGoods = 14000004;
inline constexpr int NoRefreshLeft = 14002001;
inline constexpr int GradeLocked = 14003001;
inline constexpr int NotRefreshable = 14004001;
}  // namespace ShopCode

namespace cmd {
/// {page, goods id, count} for fixed goods; {3 or 21, position} for mystery goods.
inline constexpr Command<CodeReply> ShopBuy{14000};
inline constexpr Command<s2c_shop_data> ShopData{14001};
/// {E_STERY_OPER, kind}.
inline constexpr Command<s2c_stery_shop> SteryShop{14002};
/// {kind, counted option numbers}.
inline constexpr Command<CodeReply> SterySelect{14003};
/// {page}: deals the page's goods anew and answers with 14001.
inline constexpr Command<CodeReply> ShopRefresh{14004};
}  // namespace cmd
