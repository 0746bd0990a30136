#pragma once

#include "ui/common/UIer.h"

/// Raises all that a position wears by one level or five, as far as the silver reaches.
class EquipRefineAllUI : public UIer {
public:
    explicit EquipRefineAllUI(int position);

private:
    void updatePanel();
    void refine(int levels);

    int position_;
};
