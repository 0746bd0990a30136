#include "ui/ghostDup/GhostDupDB.h"

#include "config/GhostDupConfig.h"
#include "engine/core/Findings.h"

GAME_MODULE(GhostDupDB)

AttendantList GhostDupDB::getAttendantList() const {
    notYetBuilt("GhostDupDB::getAttendantList");
    return {};
}

std::vector<TalismanData> GhostDupDB::getTalismanList() const {
    notYetBuilt("GhostDupDB::getTalismanList");
    return {};
}

std::vector<int> GhostDupDB::getCurDeployAttendantQueue() const {
    notYetBuilt("GhostDupDB::getCurDeployAttendantQueue");
    return std::vector<int>(5, 0);
}

std::vector<int64_t> GhostDupDB::getCurDeployTalismanQueue() const {
    notYetBuilt("GhostDupDB::getCurDeployTalismanQueue");
    return std::vector<int64_t>(3, 0);
}

int GhostDupDB::getDeployAttendantOpenId(int position) {
    for (const GhostDupRow& floor : GhostDupConfig) {
        if (floor.bat_att_num == position) return floor.id;
    }
    return 1;
}

int GhostDupDB::getDeployTalismanOpenId(int slot) {
    for (const GhostDupRow& floor : GhostDupConfig) {
        if (floor.bat_tal_num == slot) return floor.id;
    }
    return 0;
}

std::optional<int> GhostDupDB::getDeployHaloOpenId() {
    for (const GhostDupRow& floor : GhostDupConfig) {
        if (floor.open_restrain == 1) return floor.id;
    }
    return std::nullopt;
}

bool GhostDupDB::checkThisDupCanShip(int /*floor*/) const {
    notYetBuilt("GhostDupDB::checkThisDupCanShip");
    return false;
}

int GhostDupDB::getRedNum() const {
    notYetBuilt("GhostDupDB::getRedNum");
    return 0;
}
