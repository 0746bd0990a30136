/*
 * Builds two lookups from the attendant tables: the groups of each attendant, and the collectible
 * attendants of each gradation.
 */
#include "config/AttendantConfig.h"

#include "config/SmeltConfig.h"  // loaded with the attendant tables, though nothing reads them

namespace {

AttendantGroups collectGroups() {
    AttendantGroups groups;
    for (const AttendantTypeRow& row : AttendantTypeConfig) {
        // Turns the table round, from group to members into member to groups; the set absorbs an
        // attendant listed twice.
        for (const int tid : row.att_list) groups.byAttendant[tid].insert(row.type);
    }
    return groups;
}

std::map<int, std::vector<int>> groupByGradation() {
    std::map<int, std::vector<int>> lists;
    for (const BaseAttendantRow& row : BaseAttendantConfig) {
        if (row.isCollectible()) lists[row.gradation].push_back(row.id);
    }
    return lists;
}

}  // namespace

const Derived<AttendantGroups> AttendantTypeMap{collectGroups};
const Derived<std::map<int, std::vector<int>>> AttendantsByGradation{groupByGradation};

bool AttendantGroups::checkAttType(int tid, int group) const {
    const auto entry = byAttendant.find(tid);
    // An attendant in no group has no entry and belongs to none.
    return entry != byAttendant.end() && entry->second.contains(group);
}
