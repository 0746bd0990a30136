#pragma once

#include "ui/common/UIer.h"
#include "ui/equip/EquipData.h"

/// Raises one piece, a level at a time.
class EquipRefineUI : public UIer {
public:
    EquipRefineUI(const EquipData& piece, std::optional<int> position);

private:
    void updatePanel();
    void refine();

    EquipData piece_;
    std::optional<int> position_;
};
