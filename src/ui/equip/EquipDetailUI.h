#pragma once

#include "ui/common/UIer.h"
#include "ui/equip/EquipData.h"

/// One piece, with what can be done with it where it is.
class EquipDetailUI : public UIer {
public:
    EquipDetailUI(const EquipData& piece, std::optional<int> position, bool readOnly);
};
