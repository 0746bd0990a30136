#pragma once

#include "lib/BaseCom.h"

/// Leads from the making of a role into the game.
class RcCom : public BaseCom {
public:
    void play();
};
