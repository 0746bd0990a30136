/*
 * Looks up where a card stands in a battle layout and brings both sides to heights measured from
 * the bottom.
 */
#include "config/BattleCardPosConfig.h"

std::optional<BattleCardPoint> BattleCardPosRow::place(EBatSide side, int card, double screenHeight) const {
    if (card < 1 || card > 5) return std::nullopt;
    const bool enemy = side != EBatSide::ME;
    const std::array own = {&p1, &p2, &p3, &p4, &p5};
    const std::array other = {&p6, &p7, &p8, &p9, &p10};
    const BattleCardPlace& written = *(enemy ? other : own)[size_t(card - 1)];
    // An enemy card written at 200 on a screen 1000 high stands at 800.
    return BattleCardPoint{{written.x, enemy ? screenHeight - written.y : written.y}, written.flag == 0};
}
