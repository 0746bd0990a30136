#pragma once

/// The kinds of saved line-up. A daily dungeon's are numbered from its group id * 100.
enum class E_DEPLOY_TYPE {
    ATTENDANT = 0,
    BOW = 1,
    BOW_ATK = 4,
    BOW_SS_DEF = 5,
    BOW_SS_ATK = 6,
    MONSTER_DUP = 7,
    LING_SHAN = 8,
    SLG_TREASURE = 9,
};
