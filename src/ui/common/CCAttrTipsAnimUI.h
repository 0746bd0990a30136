#pragma once

#include "types/AttrTriple.h"
#include "ui/common/UIer.h"

/// Floats changes of attributes over the screen.
class CCAttrTipsAnimUI : public UIer {
public:
    CCAttrTipsAnimUI();

    void playerAttrTip(const AttrList& changes);
};
