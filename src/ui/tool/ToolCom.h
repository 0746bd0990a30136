#pragma once

#include "lib/BaseCom.h"
#include "types/AttrTriple.h"

/// Uses, composes and decomposes items, and opens the bag.
class ToolCom : public BaseCom {
public:
    void openGainWayUI(const AttrTriple& wanted);
    void openToolUI(int page = 0);
    void openToolDescUI(const AttrTriple& thing);
    void reqToolList(Task done = {});
};
