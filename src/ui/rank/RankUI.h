#pragma once

#include "ui/common/UIer.h"
#include "ui/common/radioUtil/RadioGroup.h"
#include "ui/rank/RankBoard.h"

class RankCom;
class Text;

/// The rank boards: a tab for each board listed today, the first three places with their heads, the further places
/// in pages of 20 that grow at the list's end, and the player's own place. A place opens the player's card, a
/// talisman on the talisman board its card.
class RankUI : public UIer {
public:
    RankUI(RankCom* ctrler, int boardType);

private:
    void buildTabs();
    void selectBoard(int boardType);
    void askPage();
    void onPageStored(int boardType, int page);
    /// The stored board with only the places of the current page.
    RankBoard currentPage() const;

    void drawFirstPage(const RankBoard& page);
    void drawHeader(const RankBoard& page);
    void drawTop(Node& item, const RankEntry& entry);
    void drawVacantTop(Node& item, int place);
    void appendRows(const RankBoard& page);
    void fillRow(Node& row, const RankEntry& entry, int positionInPage);
    void addSpacerRow();
    void drawOwnLine(const RankBoard& page);
    void appendNextPage(const RankBoard& page);
    void updateNextLabel();
    void showNextPage();

    /// The value that the first three show after the board's caption, and the talisman card it opens, if any.
    void showTopValue(Text& label, const RankEntry& entry);
    /// The title that a place wears: the board's own for the power and arena boards.
    int titleOf(const RankEntry& entry) const;

    RankCom& rank_;
    int m_cur_index;
    int m_cur_page = 1;
    bool m_isEnd = false;
    std::vector<Weak<CheckBox>> m_cb_list;
    RadioGroup m_group;
};
