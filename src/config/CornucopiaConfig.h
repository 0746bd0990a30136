#pragma once

#include "config/ConfigTable.h"
#include "protocol/limits.h"

/// A treasure bowl, by the id of its activity.
struct CornucopiaRow {
    int id = 0;
    /// The bowl's content.
    int act_con_id = 0;
    std::string desc;
    /// The casts in order, each {condition kind, threshold, cost}: kind 1 a VIP level, kind 2 an accumulated recharge
    /// in diamonds; the cost is paid in gold and diamonds.
    std::vector<std::vector<int>> con_list;
    /// Read by the server alone.
    std::vector<int> multi_list;
    std::vector<std::vector<int>> drop_list;
    FIELDS(id, act_con_id, desc, con_list, multi_list, drop_list)

    /// The cast that comes next when `left` casts remain: casts are taken from the first on. Absent when none is.
    const std::vector<int>* nextCast(int left) const {
        const int taken = leftOf(int(con_list.size()), left);
        return left > 0 && taken >= 0 && taken < int(con_list.size()) ? &con_list[size_t(taken)] : nullptr;
    }
};

inline const ConfigTable<CornucopiaRow> CornucopiaConfig{"CornucopiaConfig"};
