#pragma once

#include "ui/common/UIer.h"
#include "ui/equip/EquipData.h"

/// Shows what decomposing returns, and asks.
class EquipDecomposeTips : public UIer {
public:
    explicit EquipDecomposeTips(const EquipList& pieces);
};
