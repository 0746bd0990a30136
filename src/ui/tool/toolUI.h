#pragma once

#include "ui/common/UIer.h"
#include "ui/tool/ToolData.h"

class ListView;

/// The bag: the stacks of one page in a grid, or the equipment bag in its place.
class toolUI : public UIer {
public:
    explicit toolUI(E_BAG_PAGE page = E_BAG_PAGE::ATTENDANT);

    void setCurState(E_BAG_PAGE page);
    E_BAG_PAGE getCurState() const { return page_; }
    void openEquipUI() { showEquipBag(true); }
    void closeEquipUI() { showEquipBag(false); }

    /// Hides at once, and ends when its rows have been taken apart.
    void destroy(Task closed = {}) override;
    /// "item/ID": the cell of that item's first stack, once it is filled.
    Node* seekGuideWidget(std::string_view path) override;

private:
    static constexpr int kRowsAtOnce = 8;
    /// A new page trims the rows and lets its late cells trickle in; after a change the rows stay where they are.
    enum class Drawing { newPage, bagChanged };

    void showEquipBag(bool shown);
    void onBagChanged();

    void drawGrid(Drawing drawing);
    void fillLateCells(Drawing drawing);
    void fillCellsUpTo(int count);
    Widget& cellAt(int index) const;
    /// The first rows of a page are filled at once, the others trickle in.
    int cellsAtOnce() const { return kRowsAtOnce * columns_; }
    void fillCell(Widget& cell, const ToolData& stack);

    void refreshState();
    void refreshDots();

    E_BAG_PAGE page_ = E_BAG_PAGE::ATTENDANT;
    std::vector<ToolData> stacks_;
    /// So many cells show their stack; the others are waiting or empty.
    int filled_ = 0;
    /// Cells to a row, fixed when the bag opens.
    int columns_ = 0;
    bool showsEquipBag_ = false;
    Weak<ListView> grid_;
    Weak<Node> itemModel_;
    Weak<Node> equipBag_;
};
