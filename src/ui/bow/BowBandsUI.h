#pragma once

#include "ui/common/UIer.h"

struct BowAwardBand;

/// What the arena's award views share: the own place (and score), one row per award band with its rewards two to a
/// line, the band holding the own place marked, and the button to the board of its kind.
class BowBandsUI : public UIer {
public:
    struct Kind {
        std::string layout;
        std::vector<BowAwardBand> bands;
        std::string placeText;
        /// Absent hides the score.
        std::optional<int64_t> score;
        std::optional<int> markedBand;
        int board = 0;
    };

    BowBandsUI(BaseCom* ctrler, Kind kind);

    void init();
    void initDetail();
    void initListView();
    void initItemWithData(Node& row, const BowAwardBand& band);
    void initAward(Node& row, const BowAwardBand& band);
    void onBtnRankClicked();
    void onCloseClicked() { destroy(); }

private:
    Kind kind_;
};
