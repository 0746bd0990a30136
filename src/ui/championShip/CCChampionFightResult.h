#pragma once

#include "ui/common/UIer.h"

class CCChampionCom;

/// The results of a championship's rounds, by tab.
class CCChampionFightResult : public UIer {
public:
    explicit CCChampionFightResult(CCChampionCom* ctrler);
};
