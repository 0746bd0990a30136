#pragma once

#include "ui/common/UIer.h"

/// The editor of exploration dungeons.
class CCDupEditeTabUI : public UIer {
public:
    CCDupEditeTabUI();
};
