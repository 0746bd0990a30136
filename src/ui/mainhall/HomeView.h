#pragma once

#include "ui/common/UIer.h"

/// The home city.
class HomeView : public UIer {
public:
    explicit HomeView(BaseCom* ctrler);
};
