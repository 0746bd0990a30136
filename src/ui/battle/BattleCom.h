#pragma once

#include "lib/BaseCom.h"

/// Enters, plays back and leaves battles.
class BattleCom : public BaseCom {
public:
    void EnterBattleScene();
    void refreshIsOpenBarrage();
};
