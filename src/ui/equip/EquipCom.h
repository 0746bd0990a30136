#pragma once

#include "engine/scene/Node.h"
#include "lib/BaseCom.h"
#include "ui/equip/EquipData.h"

/// Wears, refines and decomposes equipment.
class EquipCom : public BaseCom {
public:
    void openEquipDetailUI(const EquipData& equipment, std::optional<int> position = {}, bool disableControls = false);
    void reqEquipInfo();
    void reqEquipDeployInfo();
    void openCCEquipDeployUI(int position, bool showControls, Node& parent);
};
