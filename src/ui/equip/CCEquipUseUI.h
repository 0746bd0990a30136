#pragma once

#include "ui/common/UIer.h"
#include "ui/equip/EquipData.h"
#include "util/component/ScrollViewListControlorV.h"

/// The pieces in the bag that fit a slot, best first, below the one that is worn.
class CCEquipUseUI : public UIer {
public:
    CCEquipUseUI(int position, int slot);

private:
    void fillRow(Node& row, const EquipData& piece);

    int position_;
    ScrollViewListControlorV<EquipData> pieces_;
};
