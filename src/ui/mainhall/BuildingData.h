#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/SlgBuildLvConfig.h"
#include "types/AttrTriple.h"

/// A home building as the client knows it: the server's record and the row of its level.
struct BuildingData {
    int id = 0;
    int type = 0;
    /// 0 stands but is not active yet.
    int lv = 0;
    bool isUnlocked = false;
    /// Output stored at `res_time`; for a building not yet active, the jade paid towards it.
    int64_t res = 0;
    /// Whence output accrues; 0 for none.
    int64_t res_time = 0;
    std::string name;
    std::string desc;
    std::string open_fun;
    int scale = 10000;
    std::vector<int64_t> power_streng;
    std::string icon;
    std::string animation;
    AttrList up_condition;
    std::vector<LevelNeed> up_need_builds;
    AttrList up_need_resources;
    BuildingLimits limit_param;
    /// Seconds the next level takes at the world's build speed.
    int64_t needTime = 0;
    /// A producing building's fixed icon; the others' is `icon`.
    std::string icon2;
    int func_id = 0;
};

/// A technology as the client knows it.
struct TechData {
    int id = 0;
    int lv = 0;
    std::optional<int> lvid;
    std::string name;
    /// The tree, 1 or 2.
    int type = 0;
    std::string icon;
    std::string desc;
    std::string open_fun;
    AttrList up_condition;
    std::vector<LevelNeed> up_need_builds;
    AttrList up_need_resources;
    std::vector<LevelNeed> up_need_techs;
    AttrList dev_attr;
    double needTime = 0;
};

/// An item of the building or the tech queue.
struct UpgradeQueueItem {
    int id = 0;
    /// 0 waits for a place.
    int64_t completeTime = 0;
    int64_t totalTime = 0;
    /// A waiting item that the queue-end check has not yet taken into account.
    bool needUpgrad = false;
    /// For techs: the tech's level when the item came.
    int lv = 0;
};

/// What `ON_BUILDING_OUTPUT_CHANGE` carries.
struct BuildingOutputChange {
    int id = 0;
    int64_t val = 0;
    int type = 0;
};

/// What an operation's notices carry.
struct BuildingOptRecord {
    int id = 0;
    int opt = 0;
};

/// What a collect's notices carry.
struct BuildingCollectRecord {
    int type = 0;
    int id = 0;
    int opt = 0;
    bool isAll = false;
};
