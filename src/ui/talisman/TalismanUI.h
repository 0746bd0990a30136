#pragma once

#include "ui/common/UIer.h"
#include "ui/talisman/TalismanData.h"

/// The talisman catalogue: every template of one position, fully grown, dark while the player owns none of it. A card
/// whose chips are complete combines the talisman; any other opens its card.
class TalismanUI : public UIer {
public:
    static constexpr int kLeastCells = 12;
    static constexpr int kCellsARow = 3;
    /// Between the appearance of one card and the next.
    static constexpr double kStagger = 1.0 / 30;

    explicit TalismanUI(BaseCom* ctrler, int position = 1);
    void onClose() override;

private:
    void readRecords();
    void buildList();
    void refreshCells();
    void fillCell(Node& cell, const TalismanData& talisman);
    void showTabs();
    void showTabDots();
    void choosePosition(int position);
    void onCard(const TalismanData& talisman);

    int position_;
    TalismanList records_;
};
