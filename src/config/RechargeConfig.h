#pragma once

#include "config/ConfigTable.h"

/// A product that is sold for money.
struct RechargeRow {
    int id = 0;
    int type = 0;
    std::string name;
    /// The price, in yuan.
    int rmb = 0;
    std::string gold_desc;
    /// The store's id of the product.
    std::string plat_rechargeid;
    FIELDS(id, type, name, rmb, gold_desc, plat_rechargeid)
};

inline const ConfigTable<RechargeRow> RechargeConfig{"RechargeConfig"};
/// What is on sale while the build is under store review.
inline const ConfigTable<RechargeRow> IosVerifyRechargeConfig{"IosVerifyRechargeConfig"};
