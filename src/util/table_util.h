#pragma once

#include <algorithm>
#include <map>
#include <vector>

/// The few container helpers that the standard library lacks.
namespace table_util {

template <class List, class Item>
bool isExist(const List& list, const Item& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

/// The first item whose member equals the value, or null: `findBy(mails, &Mail::id, id)`.
template <class List, class Member, class Key>
auto* findBy(List& list, Member member, const Key& value) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& item) { return item.*member == value; });
    return found == list.end() ? nullptr : &*found;
}

/// The entry of a map, or null.
template <class Map>
auto* findIn(Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

/// The entry of a map, or the fallback.
template <class Map>
typename Map::mapped_type valueOr(const Map& map, const typename Map::key_type& key,
                                  typename Map::mapped_type fallback = {}) {
    const auto* found = findIn(map, key);
    return found ? *found : fallback;
}

/// The item at a position that counts from 1, or null.
template <class List>
auto* atPosition(List& list, int64_t position) {
    return position >= 1 && position <= std::ssize(list) ? &list[position - 1] : nullptr;
}

template <class Item>
std::vector<Item> mergeList(std::vector<Item> first, const std::vector<Item>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

/// Maps one member of each item to another; a later item with the same key wins.
template <class Item, class Key, class Mapped>
std::map<Key, Mapped> convertIdValueListToKV(const std::vector<Item>& list, Key Item::*key, Mapped Item::*value) {
    std::map<Key, Mapped> map;
    for (const Item& item : list) map[item.*key] = item.*value;
    return map;
}

}  // namespace table_util
