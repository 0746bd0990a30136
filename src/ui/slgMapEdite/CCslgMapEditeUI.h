#pragma once

#include "ui/common/UIer.h"

/// The editor of world-map templates.
class CCslgMapEditeUI : public UIer {
public:
    CCslgMapEditeUI();
};
