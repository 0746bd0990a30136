#pragma once

#include <map>

#include "protocol/slg.h"

/// The player's world parameters, converted from the way they arrive into factors that readers multiply by.
struct SlgParams {
    /// Multipliers on building, research and march time: 10000 / (bonus + 10000).
    double build_speed = 1;
    double tech_speed = 1;
    double expedition_speed = 1;
    /// Multiplier on what soldiers carry: (10000 + bonus) / 10000.
    double loading = 1;
    /// Kind → sub-kind → gathering factor.
    std::map<int, std::map<int, double>> collect_speed;
    /// Resource → production factor.
    std::map<int, double> res_per_hour = {{1, 1}, {2, 1}, {3, 1}, {4, 1}};
    /// Resource → capacity.
    std::map<int, int64_t> res_max = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
    int build_queue = 0;
    int tech_queue = 0;
    int64_t build_free = 0;
    int64_t tech_free = 0;
    int soldier_lv = 1;
    int64_t soldier_max = 0;
    int equip_limit = 0;
    int64_t exp_min = 0;
    int att_renew = 0;

    static SlgParams fromWire(const s2c_slg_params& wire);
    /// The production factor of a resource; 1 without one.
    double productionOf(int resource) const;
    /// The capacity of a resource; 0 without one.
    int64_t capacityOf(int resource) const;
};

/// The old and the new parameters, for `ON_SLG_PARAMS_CHANGE`.
struct SlgParamsChange {
    SlgParams old;
    SlgParams now;
};
