#pragma once

#include "ui/common/UIer.h"

class CCChampionCom;

/// The championship's match view: its round tabs, the bracket list and the award, rule and bet buttons.
class CCChampionMatch : public UIer {
public:
    explicit CCChampionMatch(CCChampionCom* ctrler);
};
