#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "types/AttrTriple.h"

/// A guild gift that goes with a product.
struct RechargeGift {
    int id = 0;
    int count = 0;
    FIELDS(id, count)
};

/// A product that is sold for money.
struct RechargeRow {
    int id = 0;
    /// 1 diamonds, 2 the month card, 3 the week card, 4 and up packs that other features sell.
    int type = 0;
    /// The price, in yuan.
    int rmb = 0;
    int64_t diamond = 0;
    int64_t vip_exp = 0;
    /// The bonus shown for a repeat purchase, and for the first.
    int64_t extra_gold = 0;
    int64_t firstextra_gold = 0;
    /// The product's name.
    std::string gold_desc;
    /// Picture numbers; `iconPath` gives the picture.
    int icon = 0;
    int icon2 = 0;
    /// 1 or 2 picks a corner flag; 0 none.
    int flag_type = 0;
    int spid = 0;
    std::vector<RechargeGift> gift_id;
    std::vector<int> ext;
    /// The store's id of the product.
    std::string plat_rechargeid;
    FIELDS(id, type, rmb, diamond, vip_exp, extra_gold, firstextra_gold, gold_desc, icon, icon2, flag_type, spid,
           gift_id, ext, plat_rechargeid)

    std::string iconPath() const { return iconPath(icon); }
    static std::string iconPath(int number) { return formatText("uires/icon/recharge/%s.png", number); }

    static constexpr int kDiamonds = 1;
    static constexpr int kMonthCard = 2;
    static constexpr int kWeekCard = 3;
    static constexpr int kPack = 4;
};

inline const ConfigTable<RechargeRow> RechargeConfig{"RechargeConfig"};
/// What is on sale while the build is under store review.
inline const ConfigTable<RechargeRow> IosVerifyRechargeConfig{"IosVerifyRechargeConfig"};

/// The month card, and the week card.
inline constexpr int kMonthCardProduct = 1;
inline constexpr int kWeekCardProduct = 2;
