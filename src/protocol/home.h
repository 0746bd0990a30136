#pragma once

#include "protocol/Command.h"
#include "types/AttrTriple.h"

/// A building's id is its `E_BUILDING_TYPE` times ten, plus its number among those of that type.
constexpr int buildingIdOf(int buildingType, int number = 1) {
    return buildingType * 10 + number;
}
constexpr int buildingTypeOf(int buildingId) {
    return buildingId / 10;
}

/// A building of the home base; level 0 stands but is not active yet.
struct HomeBuilding {
    int id = 0;
    int lv = 0;
    /// What a producing building had stored at `resource_time`; for one not yet active, the jade paid towards it.
    int64_t resource_had = 0;
    /// Whence its output accrues; 0 for none.
    int64_t resource_time = 0;
    FIELDS(id, lv, resource_had, resource_time)
};

struct HomeTech {
    int id = 0;
    int lv = 0;
    FIELDS(id, lv)
};

struct HomeResource {
    /// An `E_BUILDING_SOURCE`.
    int id = 0;
    int64_t num = 0;
    FIELDS(id, num)
};

/// An item of the building or the tech queue; `complete_time` 0 waits for a place.
struct HomeQueueItem {
    int id = 0;
    int64_t complete_time = 0;
    int64_t total_time = 0;
    FIELDS(id, complete_time, total_time)
};

/// An unlocked slot of the training platform.
struct TrainingSlot {
    int id = 0;
    /// 0 for an empty slot.
    int att_tid = 0;
    /// The start of the current run; 0 for none.
    int64_t start_time = 0;
    FIELDS(id, att_tid, start_time)
};

struct s2c_home_info {
    int code = 0;
    std::vector<HomeBuilding> building;
    std::vector<HomeResource> resource;
    std::vector<HomeTech> tech_info;
    std::vector<HomeQueueItem> upgrade_queue;
    std::vector<HomeQueueItem> tech_queue;
    std::vector<TrainingSlot> conveger;
    int64_t reduce_prosperity = 0;
    int64_t safe_time = 0;
    int64_t soldier_num = 0;
    int64_t ttl_prosperity = 0;
    int64_t last_recover_time = 0;
    FIELDS(code, building, resource, tech_info, upgrade_queue, tech_queue, conveger, reduce_prosperity, safe_time,
           soldier_num, ttl_prosperity, last_recover_time)
};

struct s2c_home_prosperity {
    int64_t reduce_prosperity = 0;
    int64_t ttl_prosperity = 0;
    int64_t last_recover_time = 0;
    FIELDS(reduce_prosperity, ttl_prosperity, last_recover_time)
};

struct s2c_home_resources {
    std::vector<HomeResource> resource;
    FIELDS(resource)
};

struct s2c_home_buildings {
    std::vector<HomeQueueItem> upgrade_queue;
    std::vector<HomeBuilding> building;
    FIELDS(upgrade_queue, building)
};

struct s2c_home_techs {
    std::vector<HomeTech> tech_info;
    std::vector<HomeQueueItem> tech_queue;
    FIELDS(tech_info, tech_queue)
};

struct HomePrayValue {
    int id = 0;
    int64_t value = 0;
    FIELDS(id, value)
};

struct s2c_home_newer_pray {
    std::vector<HomePrayValue> info;
    FIELDS(info)
};

struct s2c_home_soldiers {
    int64_t soldier_num = 0;
    int soldier_lv = 0;
    FIELDS(soldier_num, soldier_lv)
};

struct s2c_home_safe_time {
    int64_t safe_time = 0;
    FIELDS(safe_time)
};

struct s2c_training_slots {
    std::vector<TrainingSlot> conveger;
    FIELDS(conveger)
};

/// Where the own role stands in a scene of the home city's kind.
struct s2c_scene_pos {
    int scene = 0;
    double x = 0;
    double y = 0;
    FIELDS(scene, x, y)
};

/// Another player who stands in such a scene.
struct ScenePlayer {
    int64_t uid = 0;
    std::string name;
    double x = 0;
    double y = 0;
    FIELDS(uid, name, x, y)
};

/// The players of a scene; `scene` / 10 is the scene's index.
struct s2c_scene_players {
    int scene = 0;
    std::vector<ScenePlayer> info;
    FIELDS(scene, info)
};

/// The functions that the desk's soldiers and protection stand behind, and with them their requests.
inline constexpr int kSoldierSystem = 1021;
inline constexpr int kProtectionSystem = 1022;
/// The function that the gathering terrace's training stands behind, and with it each of its requests.
inline constexpr int kTrainingSystem = 3024;

namespace cmd {
inline constexpr Command<s2c_home_info> HomeInfo{31000};
inline constexpr Command<s2c_home_prosperity> HomeProsperity{31001};
/// The new amounts of the resources that have changed.
inline constexpr Command<s2c_home_resources> HomeResources{31002};
/// The whole building queue and the buildings that changed; asked with (0) it answers with every building.
inline constexpr Command<s2c_home_buildings> HomeBuildings{31003};
/// The techs that changed and the whole tech queue; asked with (0) it answers with every tech.
inline constexpr Command<s2c_home_techs> HomeTechs{31004};
inline constexpr Command<s2c_home_newer_pray> HomeNewerPray{31005};
inline constexpr Command<s2c_home_soldiers> HomeSoldiers{31006};
inline constexpr Command<s2c_home_safe_time> HomeSafeTime{31007};
/// (building id, `E_BUILDING_OPT`, counted cost list).
inline constexpr Command<CodeReply> HomeBuildingOpt{31020};
/// (tech id, `E_BUILDING_OPT`, counted cost list).
inline constexpr Command<CodeReply> HomeTechOpt{31021};
/// (building type, number among its type or 0 for all of them).
inline constexpr Command<CodeReply> HomeCollect{31022};
/// (count).
inline constexpr Command<CodeReply> HomeMakeSoldier{31023};
/// (protection hours of parameter 106).
inline constexpr Command<CodeReply> HomeTurnSafe{31024};
/// The slots that changed.
inline constexpr Command<s2c_training_slots> TrainingSlots{31008};
/// (slot position).
inline constexpr Command<CodeReply> TrainingUnlock{31030};
/// (slot position, attendant, or 0 to take it out).
inline constexpr Command<CodeReply> TrainingSelect{31031};
/// (attendant, cards).
inline constexpr Command<CodeReply> TrainingUseCard{31032};
inline constexpr Command<s2c_scene_pos> ScenePos{11200};
inline constexpr Command<s2c_scene_players> ScenePlayers{11202};
/// The login has run its course on the server.
inline constexpr Command<CodeReply> LoginCompleted{11018};
}  // namespace cmd
