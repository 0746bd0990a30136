#pragma once

#include "ui/common/UIer.h"

class CCChampionCom;

/// A championship fight's rounds, with the two players and the time.
class CCChampionFight : public UIer {
public:
    explicit CCChampionFight(CCChampionCom* ctrler);
};
