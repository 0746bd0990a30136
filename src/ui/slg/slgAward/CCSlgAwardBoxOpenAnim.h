#pragma once

#include "types/AttrTriple.h"

/// The show of an award chest opening, an item a tap.
class CCSlgAwardBoxOpenAnim {
public:
    static void open(int chestTid, const AttrList& gains);
};
