#include "ui/equip/EquipCom.h"

GAME_MODULE(EquipCom)

void EquipCom::openEquipDetailUI(const EquipData&, std::optional<int>, bool) {
    notYetBuiltOpener("EquipCom::openEquipDetailUI");
}

void EquipCom::reqEquipInfo() {
    notYetBuilt("EquipCom::reqEquipInfo");
}

void EquipCom::reqEquipDeployInfo() {
    notYetBuilt("EquipCom::reqEquipDeployInfo");
}

void EquipCom::openCCEquipDeployUI(int, bool, Node&) {
    notYetBuiltOpener("EquipCom::openCCEquipDeployUI");
}
