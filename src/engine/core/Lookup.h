#pragma once

#include <type_traits>

/// What the map holds under the key, or a value made by default when it holds none: a read that adds no entry, as
/// `operator[]` would.
template <class Map, class Key>
const typename Map::mapped_type& readAt(const Map& map, const Key& key) {
    static const std::remove_cvref_t<typename Map::mapped_type> none{};
    const auto found = map.find(key);
    return found == map.end() ? none : found->second;
}
