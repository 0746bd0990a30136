#pragma once

#include "protocol/Command.h"

struct BuildingRecord {
    int id = 0;
    /// 0 until the building is activated.
    int lv = 0;
    /// The output stored at `resource_time`; before activation, the jades put in.
    int64_t resource_had = 0;
    /// From when output accrues; 0 for never.
    int64_t resource_time = 0;
    FIELDS(id, lv, resource_had, resource_time)
};

struct TechRecord {
    int id = 0;
    int lv = 0;
    FIELDS(id, lv)
};

struct ResourceRecord {
    int id = 0;
    int64_t num = 0;
    FIELDS(id, num)
};

/// A building or technology that is being upgraded.
struct QueueRecord {
    int id = 0;
    /// 0 while it waits for its turn.
    int64_t complete_time = 0;
    int64_t total_time = 0;
    FIELDS(id, complete_time, total_time)
};

/// An unlocked place on the training platform.
struct TrainingSlot {
    int id = 0;
    /// 0 when it is empty.
    int att_tid = 0;
    /// 0 when no run is going.
    int64_t start_time = 0;
    FIELDS(id, att_tid, start_time)
};

struct s2c_home_info {
    int code = 0;
    std::vector<BuildingRecord> building;
    std::vector<TechRecord> tech_info;
    std::vector<ResourceRecord> resource;
    std::vector<QueueRecord> upgrade_queue;
    std::vector<QueueRecord> tech_queue;
    std::vector<TrainingSlot> conveger;
    int64_t reduce_prosperity = 0;
    int64_t safe_time = 0;
    int64_t soldier_num = 0;
    int64_t ttl_prosperity = 0;
    int64_t last_recover_time = 0;
    FIELDS(code, building, tech_info, resource, upgrade_queue, tech_queue, conveger, reduce_prosperity, safe_time,
           soldier_num, ttl_prosperity, last_recover_time)
};

namespace cmd {
/// {0}: the whole home city.
inline constexpr Command<s2c_home_info> HomeInfo{31000};
}  // namespace cmd
