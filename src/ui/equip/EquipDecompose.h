#pragma once

#include "ui/common/UIer.h"
#include "ui/equip/EquipData.h"
#include "util/component/ScrollViewGridControlorV.h"

/// Shows the pieces that are better than what is worn, so that they can be kept from decomposing.
class EquipDecompose : public UIer {
public:
    EquipDecompose(const EquipList& all, const EquipList& better, const EquipList& rest);

private:
    ScrollViewGridControlorV<EquipData> pieces_;
};
