#include "ui/equip/EquipDB.h"

GAME_MODULE(EquipDB)

void EquipDB::fixEquipLstData() {
    notYetBuilt("EquipDB::fixEquipLstData");
}

void EquipDB::fixEquipData(EquipData&, bool) const {
    notYetBuilt("EquipDB::fixEquipData");
}

void EquipDB::onProtocol(const s2c_item_update& /*push*/) {
    notYetBuilt("EquipDB::onProtocol");
}

bool EquipDB::checkEquipToolRedDot() const {
    notYetBuilt("EquipDB::checkEquipToolRedDot");
    return false;
}

std::vector<int> EquipDB::getToolBuyItemId() const {
    notYetBuilt("EquipDB::getToolBuyItemId");
    return {};
}

WornEquipTotals EquipDB::getAllEquitedEquipTotalLv(std::optional<E_COLOR_TYPE> /*color*/) const {
    notYetBuilt("EquipDB::getAllEquitedEquipTotalLv");
    return {};
}

bool EquipDB::calcEquipAllRed() const {
    notYetBuilt("EquipDB::calcEquipAllRed");
    return false;
}
