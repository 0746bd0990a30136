#pragma once

#include "engine/widget/Widget.h"

/// The championship's winners: a panel as wide as the display and 550 high, whose list waits for winners to show. It
/// goes 0.1 seconds after the world map's contest display changes.
class CCChampionWinner : public Widget {
public:
    CCChampionWinner();

private:
    void close();
};
