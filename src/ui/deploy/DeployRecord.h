#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/rec_attr.h"

/// A saved line-up, or the line-up of a world-map troop. A record that was never received has empty lists.
struct DeployRecord {
    /// The line-up kind, or the troop id.
    int m_type = 0;
    /// As the server computed them.
    int64_t power = 0;
    int64_t uphand = 0;
    std::vector<rec_attr> attr;
    /// Attendant template ids by position 1..5 (index 0 is position 1); 0 for an empty one.
    std::vector<int> pos;
    /// Talisman ids by slot 1..3: the instance id, or the template id of a talisman that has none; 0 for an empty one.
    std::vector<int64_t> talisman_list;
};

/// What stands at a position or slot counted from 1; 0 for one beyond the list.
template <class T>
T entryAtPlace(const std::vector<T>& list, int place) {
    return place >= 1 && size_t(place) <= list.size() ? list[size_t(place - 1)] : T{};
}

/// The stored line-ups are shared with the rules objects that edit them: an edit shows at once in the client's copy,
/// and a newly received record replaces the old one without touching what an open editor holds.
using DeployRecordRef = std::shared_ptr<DeployRecord>;
