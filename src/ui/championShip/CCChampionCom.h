#pragma once

#include "lib/BaseCom.h"

/// The championship across servers: its match, sign-up, bet, fight, award, wealth-rank and winners' views, and the
/// sign-up request. It keeps no state; no message carries the championship's data.
class CCChampionCom : public BaseCom {
public:
    /// The world map's championship entry leads here.
    void openChampionPanel() { openMatchPanel(); }
    void openMatchPanel();
    void openSignPanel();
    void openSignListPanel();
    void openBetPanel();
    void openFightPanel();
    void openFightAreaPanel();
    void openFightResultPanel();
    /// The championship's own award bands, of its personal group, with no rank of the player's known.
    void openAwardPanel();
    /// Asks the board's first hundred places, then shows them.
    void openWealthRankPanel(int rankType = kWealthBoard);
    /// The winners' panel, in the common reward frame.
    void openWinnerPanel();
    void openRulePanel();
    /// Signs up; the sign-up view has checked the ladder place.
    void reqSign();

    /// The board that the wealth ranking shows: the world-map contest's personal one.
    static constexpr int kWealthBoard = 1001;
};
