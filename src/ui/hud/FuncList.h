#pragma once

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

class CheckBox;
class ListView;

/// Makes a panel of the HUD, with the list "lv" and the toggle "cb", the block of entries of `FuncListConfig`.
///
/// Rows hold six cells where nothing else of the HUD stands beside them. A row that would reach over another part of
/// the HUD below the list (the boxes that `keepClearOf` gives) holds only the cells that fit to the right of it, and
/// the list shows no more rows than its height holds: the rest scroll into it, and a row outside it hides its cells,
/// since the list does not clip (its animations reach beyond their cells).
class FuncList : public Component {
public:
    /// `rowModel` holds one "cell".
    static FuncList& decorate(Node& panel, Node& rowModel) { return panel.addComponent<FuncList>(rowModel); }
    FuncList(Node& panel, Node& rowModel);

    /// Decides anew which entries show and how many cells each row holds. Cells keep their places, and are refilled
    /// where the entry has changed.
    void initLv();
    void onEnter() override { initLv(); }
    /// The screen boxes of what the rows must not reach over; asked at each `initLv`.
    void keepClearOf(std::function<std::vector<Rect>()> boxes) { keepOut_ = std::move(boxes); }

private:
    /// How many cells each row that the list's height holds has room for, down to the first row with none.
    std::vector<size_t> roomOfRows() const;
    /// The number of cells of each row, from the top, for that many entries.
    std::vector<size_t> rowShape(size_t entries) const;
    /// The list's screen box where it stands unfolded.
    Rect unfoldedBox() const;
    /// How many cells fit in the row that stands `row` rows below the list's top, from the right, once unfolded.
    size_t cellsBeside(const std::vector<Rect>& keepOut, size_t row) const;
    void addCell(bool startsRow);
    void removeLastCell();
    /// Shows the cells of the rows that lie within the list, and hides the rest.
    void showRowsInView();
    double restingX(bool folded) const;
    void onCbClicked(CheckBox& toggle, bool folded);

    Weak<ListView> list_;
    Weak<Node> rowModel_;
    std::vector<Weak<Node>> cells_;
    /// The row of each cell, counted from 0.
    std::vector<size_t> rowOf_;
    std::function<std::vector<Rect>()> keepOut_;
    size_t rowsInView_ = 1;
};
