#pragma once

#include "lib/BaseCom.h"

/// Recruits attendants in the tavern.
class TavernCom : public BaseCom {
public:
    void openTavernUI(int page = 0);
    void reqTavernData(Task done = {});
};
