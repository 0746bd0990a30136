#pragma once

#include "ui/common/UIer.h"

class CCChampionCom;

/// The bet on a championship fight: the two players with their wealth and power, and the bet button.
class CCChampionBet : public UIer {
public:
    explicit CCChampionBet(CCChampionCom* ctrler);
};
