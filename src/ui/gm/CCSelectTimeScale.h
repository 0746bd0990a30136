#pragma once

#include "ui/common/UIer.h"

/// Picks how many times as fast the game runs, from 1 to 12; the choice holds until the next one.
class CCSelectTimeScale : public UIer {
public:
    CCSelectTimeScale();
};
