#pragma once

#include "util/component/RecycledRows.h"

/// Rows of one height, from the top down.
class VerticalRows : public RecycledRows {
public:
    /// Shows the item that follows the first `skipped` at `ratio` of the view: 0 is its top, 1 its bottom.
    void jumpToItem(int skipped, double ratio = 0) {
        followViewSize();
        const double offset = skipped * lineLength() - ratio * (viewLength() - lineLength());
        jumpToOffset(std::clamp(offset, 0.0, contentLength() - viewLength()));
    }

protected:
    void attachTo(Node& scrollView, const RowSource& rows) { setUp(scrollView, rows, Dir::vertical, 1); }
};

template <class Item>
using ScrollViewListControlorV = ListControlor<Item, VerticalRows>;
