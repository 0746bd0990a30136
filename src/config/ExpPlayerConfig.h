#pragma once

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"

/// A player level. What the game shows as the level is the cultivation rank, `DhConfig`.
struct ExpPlayerRow {
    int lv = 0;
    int64_t exp = 0;
    int mana_exp = 0;
    int mana_seyen = 0;
    int shop_seyen = 0;
    int shop_silver = 0;
    int upper_hand = 0;
    AttrList attr;
    FIELDS(lv, exp, mana_exp, mana_seyen, shop_seyen, shop_silver, upper_hand, attr)
};

inline const ConfigTable<ExpPlayerRow> ExpPlayerConfig{"ExpPlayerConfig"};
