#pragma once

#include "lib/BaseCom.h"

/// Controls the home-city view.
class HallCom : public BaseCom {
public:
    void preload() override;
};
