#pragma once

#include <set>

#include "ui/common/BagGrid.h"
#include "ui/common/UIer.h"
#include "ui/talisman/TalismanData.h"

class CheckBox;

/// The quality ticks of decomposing, qualities 1 to 5. They outlast the bag, so that the next one starts with them.
struct TalismanDecomposeTicks {
    std::array<bool, 5> ticked = {true, true, false, false, false};
};

/// Every owned talisman in a grid, by position; the player ticks which to lock, or picks star-1 talismans to decompose,
/// one by one or by quality.
class TalismanBagUI : public UIer {
public:
    TalismanBagUI();

private:
    void selectTab(int position);
    const TalismanList& getTalismanList();
    void updatePanel();
    void updateDataList();
    void fillCell(Node& cell, const TalismanData* talisman);
    void onTickCell(CheckBox& box, bool selected);
    void onTapMark(int64_t id);
    void onListChanged();

    void enterDecompose();
    void leaveDecompose();
    void enterLock();
    /// One quality, or all five.
    void updateDecomposeSelectionPanelByQuality(std::optional<int> quality = {});
    void showQualityCounts();
    void onBtnRunDecompose();
    void doDecompose();
    void onBtnLock();

    static bool isDecomposable(const TalismanData& talisman);

    int m_pos = 0;
    bool m_decomposeMode = false;
    bool m_lockMode = false;
    std::set<int64_t> m_sel_decompose_tal_lst;
    std::set<int64_t> m_sel_lock_tal_lst;
    std::map<int, TalismanList> m_talisman_pos_map;
    /// The ids of the talismans shown.
    BagGrid<int64_t> cells_;
};
