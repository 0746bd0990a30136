#include "ui/equip/EquipToolUI.h"

#include "lib/BaseCom.h"

EquipToolUI::EquipToolUI() {
    notYetBuiltOpener("EquipToolUI");
}
