#pragma once

#include <vector>

#include "protocol/task.h"
#include "server/Player.h"

namespace server {

/// The accepted and the taken tasks of one kind.
struct TaskList {
    std::map<int, TaskData> accepted;
    std::set<int> taken;
    FIELDS(accepted, taken)
};

/// A world award chest in its slot.
struct SlgChest {
    int64_t id = 0;
    int tid = 0;
    int64_t start_time = 0;
    int64_t end_time = 0;
    FIELDS(id, tid, start_time, end_time)
};

/// The player's tasks, boxes, stages, area awards and award chests.
struct TaskBook {
    TaskList daily;
    TaskList ach;
    TaskList area;
    /// The day the dailies belong to.
    int64_t day = 0;
    std::set<int> boxes;
    std::set<int> stages;
    std::set<int> areaAwards;
    /// Chests by slot.
    std::map<int, SlgChest> chests;
    int64_t chestValue = 0;
    /// How many chests the value has brought, which picks the next.
    int64_t chestsGiven = 0;
    FIELDS(daily, ach, area, day, boxes, stages, areaAwards, chests, chestValue, chestsGiven)
};

/// The world areas whose total award the player has taken, for the area record (31151).
std::vector<int> takenAreaAwards(Player& player);

}  // namespace server
