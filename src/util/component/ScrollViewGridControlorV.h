#pragma once

#include "util/component/RecycledRows.h"

/// Cells of one size, so many to a row, from the top left.
class GridRows : public RecycledRows {
public:
    /// So many cells to a row at least, and more where the view is wide enough for them.
    struct AtLeast {
        int cells = 1;
    };

    /// From the next change on, empty cells, drawn by `drawBlank`, fill the view.
    void setFillViewArea(Callback<void(Node& cell, int index)> drawBlank) { drawBlank_ = drawBlank; }
    int calcFullContentMinCount() const { return int(std::ceil(viewLength() / lineLength())) * perLine(); }

protected:
    void attachTo(Node& scrollView, const RowSource& cells, int perRow = 1) {
        setUp(scrollView, cells, Dir::vertical, perRow);
    }
    void attachTo(Node& scrollView, const RowSource& cells, AtLeast perRow) {
        setUp(scrollView, cells, Dir::vertical, perRow.cells, true);
    }
    int cellCount() const override { return std::max(itemCount(), drawBlank_ ? calcFullContentMinCount() : 0); }
    void fillBlank(Node& cell, int index) override { drawBlank_(cell, index); }

private:
    Callback<void(Node&, int)> drawBlank_;
};

template <class Item>
using ScrollViewGridControlorV = ListControlor<Item, GridRows>;
