#pragma once

#include "ui/common/UIer.h"

class CCChampionCom;

/// The championship's fight areas: the left list of areas and the right list of their fights.
class CCChampionFightArea : public UIer {
public:
    explicit CCChampionFightArea(CCChampionCom* ctrler);
};
