#pragma once

#include "protocol/Command.h"
#include "types/AttrTriple.h"
#include "types/CommType.h"
#include "types/GainSource.h"

/// A stack in the bag.
struct ItemRecord {
    int64_t id = 0;
    int tid = 0;
    int64_t num = 0;
    /// Where it differs from the catalogue's.
    std::optional<E_COLOR_TYPE> color = {};
    AttrList attr_list = {};
    /// It cannot be used before this time; 0 for no restriction.
    int64_t time_can_use = 0;
    FIELDS(id, tid, num, color, attr_list, time_can_use)
};

struct DeletedItem {
    int64_t id = 0;
    int tid = 0;
    FIELDS(id, tid)
};

/// The whole bag.
struct s2c_item_list {
    int code = 0;
    std::vector<ItemRecord> item_list;
    FIELDS(code, item_list)
};

struct s2c_item_update {
    /// New or changed stacks, with their absolute counts.
    std::vector<ItemRecord> update_items = {};
    std::vector<DeletedItem> del_items = {};
    std::optional<E_SOURCE> source = {};
    FIELDS(update_items, del_items, source)
};

namespace ItemCode {
inline constexpr int NotUsable = 13001001;
inline constexpr int StillLocked = 13001002;
inline constexpr int ConditionsUnmet = 13001003;
inline constexpr int CounterIsFull = 13001004;
inline constexpr int NoSuchChoice = 13005001;
}  // namespace ItemCode

namespace cmd {
inline constexpr Command<s2c_item_list> ItemList{13000};
/// {stack id, count}; for chips, the count is that of the compositions.
inline constexpr Command<CodeReply> UseItemById{13001};
/// {tid, count}
inline constexpr Command<CodeReply> UseItemByTid{13002};
inline constexpr Command<s2c_item_update> ItemUpdate{13004};
/// {tid, count, kind of the choice, its id}
inline constexpr Command<CodeReply> ExchangeItem{13005};
}  // namespace cmd
