#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"

/// A prize wheel, by the id of its activity.
struct LotteryDrawRow {
    int id = 0;
    /// The wheel's content.
    int act_con_id = 0;
    std::string name;
    std::string desc;
    /// The ten slots in dial order, each {reward type, id, number, ...}: type 1000 a share of today's pool in
    /// hundredths of a percent, 1001 a random reward that `tips` describes.
    std::vector<std::vector<int>> droplist;
    int64_t base_pool = 0;
    /// Above 0: the wheel shows today's pool.
    int64_t in_pool = 0;
    /// {VIP level, draws}: the draws a day that may be paid in gold.
    std::vector<std::vector<int>> vip_add_times;
    /// The item that pays for a draw.
    int cost_item_id = 0;
    /// Gold for a draw without the item.
    int cost_gold = 0;
    std::string title_res;
    std::string tips;
    std::string help_tips;
    FIELDS(id, act_con_id, name, desc, droplist, base_pool, in_pool, vip_add_times, cost_item_id, cost_gold, title_res,
           tips, help_tips)

    std::string titlePath() const { return formatText("gameres/fonts/word/%s.png", title_res); }
    /// The gold draws a day at that VIP level: those of the last row whose level it reaches.
    int goldDraws(int vip) const {
        int draws = 0;
        for (const std::vector<int>& row : vip_add_times) {
            if (row.size() >= 2 && row[0] <= vip) draws = row[1];
        }
        return draws;
    }
};

inline const ConfigTable<LotteryDrawRow> LotteryDrawConfig{"LotteryDrawConfig"};
