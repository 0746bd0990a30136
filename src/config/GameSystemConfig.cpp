/*
 * Maps function types to row ids and decides how far a function has opened for a player, asking
 * the caller's callbacks for what the tables cannot tell.
 */
#include "config/GameSystemConfig.h"

namespace {

std::map<E_SYSTEM_TYPE, int> mapTypesToIds() {
    std::map<E_SYSTEM_TYPE, int> ids;
    for (const GameSystemRow& row : GameSystemConfig) {
        // The first row of a type holds until one whose id equals the type's number replaces it:
        // for type 30, rows 12, 30 and 45 give 30.
        if (!ids.contains(row.type) || row.id == toInt(row.type)) ids[row.type] = row.id;
    }
    return ids;
}

}  // namespace

const Derived<std::map<E_SYSTEM_TYPE, int>> SystemIdByType{mapTypesToIds};

std::optional<int> SystemGate::systemId() const {
    if (!type) return id;
    const int* found = SystemIdByType.find(*type);
    return found ? std::optional(*found) : std::nullopt;
}

Opening openingOf(int systemId, const FunctionStanding& standing) {
    const GameSystemRow* row = GameSystemConfig.find(systemId);
    if (!row) return Opening::Unknown;
    // Must come before the conditions, or a listed function would close again when one stops
    // holding.
    if (row->from_server != OpenedBy::Client && standing.listed(systemId)) return Opening::Open;
    if (!standing.meets(row->condition)) return Opening::Unmet;
    if (row->pre_sys_id != 0 && !standing.open(row->pre_sys_id)) return Opening::WaitsForPreFunction;
    return row->from_server == OpenedBy::Client ? Opening::Open : Opening::Due;
}
