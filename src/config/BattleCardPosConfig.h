#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Geometry.h"
#include "types/BattleType.h"

/// A card's place as written: y counts from the bottom for the own side and from the top for the enemy; flag 0 puts
/// the card behind the leader figure while another card acts.
struct BattleCardPlace {
    double x = 0;
    double y = 0;
    int flag = 1;
    FIELDS(x, y, flag)
};

/// A card's place on the screen, and whether it stands behind the leader figure.
struct BattleCardPoint {
    Vec2 pos;
    bool b = false;
};

/// The places of both sides' five cards, by the leader's card layout.
struct BattleCardPosRow {
    int id = 0;
    BattleCardPlace p1, p2, p3, p4, p5, p6, p7, p8, p9, p10;
    FIELDS(id, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10)

    /// Card 1 to 5 of a side on a screen of that height; nothing for another number.
    std::optional<BattleCardPoint> place(EBatSide side, int card, double screenHeight) const;
};

inline const ConfigTable<BattleCardPosRow> BattleCardPosConfig{"BattleCardPosConfig"};
