#include "config/GameSystemConfig.h"

namespace {

std::map<E_SYSTEM_TYPE, int> mapTypesToIds() {
    std::map<E_SYSTEM_TYPE, int> ids;
    for (const GameSystemRow& row : GameSystemConfig) {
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
