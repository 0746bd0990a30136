#pragma once

#include <map>

#include "util/component/ListControlor.h"

class ScrollView;

/// Rows of several kinds, each with its own height, from the top down. Only the rows in view exist.
class MixedRows : public ListRows {
public:
    /// By kind.
    using Source = std::map<int, RowSource>;

    /// With ratio 1 the item lies just below the view; with 0, one of its heights below the view's top.
    void jumpToItem(int index, double ratio = 0);
    /// The rows that exist, by position.
    const std::map<int, Ref<Node>>& getItems() const { return rows_; }

protected:
    MixedRows();
    ~MixedRows() override;

    void attachTo(Node& scrollView, const Source& kinds);
    void itemsChanged(int first, int last) override;
    virtual int kindOf(int index) const = 0;

private:
    void rebuild();
    void updateViewRange();
    double contentHeight() const { return std::max(edges_.back(), viewSize_.height); }

    Weak<ScrollView> view_;
    Source kinds_;
    /// From the top of the content down to each item's lower edge, after a first 0.
    std::vector<double> edges_{0};
    std::map<int, Ref<Node>> rows_;
    Size viewSize_;
};

/// Its items name their kind in the field `widget_type`.
template <class Item>
class MultiSizeItemScrollViewListControlorV : public ListControlor<Item, MixedRows> {
    int kindOf(int index) const override { return int(this->getDataList().at(index - 1).widget_type); }
};
