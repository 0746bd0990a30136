#pragma once

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"

/// The groups of cultivation tasks, numbered as `DhTaskRow::type`.
enum class DhTaskGroup { Chapter = 1, Daily = 2, Challenge = 3 };
inline constexpr DhTaskGroup kDhTaskGroups[] = {DhTaskGroup::Chapter, DhTaskGroup::Daily, DhTaskGroup::Challenge};

/// The server event that a task counts, by `DhTaskRow::event`. The client tells only the world-map one apart.
namespace DhTaskEvent {
/// {0, 0, 0, 0, level, attendants}: attendants that have reached a level.
inline constexpr int AttendantLevel = 8;
/// {building kind * 10 + 1, level}: a building's level.
inline constexpr int BuildingLevel = 116;
/// {exploration dungeon, times}: an exploration dungeon passed.
inline constexpr int MysteryPassed = 167;
/// The name holds the day's special world-map activity.
inline constexpr int WorldActivity = 148;
/// {times}: items used.
inline constexpr int ItemsUsed = 201;
/// {times}: attendant levels gained.
inline constexpr int LevelsGained = 202;
/// {times}: fights won.
inline constexpr int FightsWon = 203;
}  // namespace DhTaskEvent

/// A cultivation task.
struct DhTaskRow {
    int id = 0;
    /// A `DhTaskGroup`.
    int type = 0;
    std::string name;
    /// The rank that it belongs to.
    int dh_limit = 0;
    int event = 0;
    /// The event's arguments; the last is the target.
    std::vector<int64_t> value;
    AttrList award;
    /// {system id, argument} of the go button.
    std::vector<int> Goto;
    std::string desc;
    std::string icon;
    int dh_max = 0;
    int stat_type = 0;
    int pre_id = 0;
    int is_enable = 1;
    FIELDS(id, type, name, dh_limit, event, value, award, Goto, desc, icon, dh_max, stat_type, pre_id, is_enable)

    int64_t target() const { return value.empty() ? 0 : value.back(); }
};

inline const ConfigTable<DhTaskRow> DhTaskConfig{"DhTaskConfig"};

/// A cultivation box, claimable once the cultivation experience has reached `need_dh`.
struct DhTaskAwardRow {
    int id = 0;
    int64_t need_dh = 0;
    AttrList award;
    FIELDS(id, need_dh, award)
};

inline const ConfigTable<DhTaskAwardRow> DhTaskAwardConfig{"DhTaskAwardConfig"};

/// A function that the rank ladder unlocks, as the previews show it.
struct DhSysOpenPreviewRow {
    int id = 0;
    int func_id = 0;
    int order = 0;
    /// One thing shown as an item, or none; without it `show_icon` shows and `show_tips` explains.
    AttrList drop_res;
    std::string show_icon;
    std::string show_tips;
    FIELDS(id, func_id, order, drop_res, show_icon, show_tips)
};

inline const ConfigTable<DhSysOpenPreviewRow> DhSysOpenPreviewConfig{"DhSysOpenPreviewConfig"};
