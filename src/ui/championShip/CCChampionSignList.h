#pragma once

#include "ui/common/UIer.h"

class CCChampionCom;

/// The list of those who signed up for the championship, with the own entry.
class CCChampionSignList : public UIer {
public:
    explicit CCChampionSignList(CCChampionCom* ctrler);
};
