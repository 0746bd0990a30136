#pragma once

#include "ui/common/UIer.h"
#include "ui/equip/EquipData.h"

/// Makes god pieces for a line-up position, and raises their step.
class CCEquipGodUpgradeUI : public UIer {
public:
    explicit CCEquipGodUpgradeUI(int position);

private:
    /// A slot's god piece, and what it can become; neither need exist.
    struct Prospect {
        std::optional<EquipData> current, next;
        int64_t cost = 0;
        bool recommended = false;
    };

    Prospect prospectOf(int slot) const;
    void updatePanel();

    int position_;
    int slot_ = 1;
};
