/*
 * Shows a vertical list of rows with different heights, with nodes only for items in or near the
 * visible part. itemsChanged sums the heights into `edges_`, where entry i is the lower edge of
 * item i measured from the top, and rows are found and placed by that table. Scheduled calls of
 * updateViewRange then drop rows that left the range and fill those that entered. attachTo has to
 * run first, as it sets the view and the row kinds.
 */
#include "util/component/MultiSizeItemScrollViewListControlorV.h"

#include "engine/widget/ScrollView.h"

MixedRows::MixedRows() = default;
MixedRows::~MixedRows() = default;

void MixedRows::attachTo(Node& scrollView, const Source& kinds) {
    view_ = scrollView.as<ScrollView>();
    kinds_ = kinds;
    itemsChanged(1, 0);
}

void MixedRows::itemsChanged(int, int) {
    const bool hadItems = edges_.size() > 1;
    const double position = view_->getInnerContainerPosition().y;
    viewSize_ = view_->getContentSize();
    edges_.resize(1);
    for (int index = 1; index <= itemCount(); ++index)
        edges_.push_back(edges_.back() + kinds_.at(kindOf(index)).itemSize().height);
    view_->setInnerContainerSize({0, contentHeight()});
    // Uses the position read before the resize, raised if needed so that shorter content is not
    // scrolled past its top.
    if (hadItems && position <= 0)
        view_->setInnerContainerPosition({0, std::max(position, viewSize_.height - contentHeight())});
    view_->scheduleUpdate({this, &MixedRows::updateViewRange});
    rebuild();
}

void MixedRows::jumpToItem(int index, double ratio) {
    const int count = int(edges_.size()) - 1;
    const double top = edges_[std::clamp(index - 1, 0, count)], height = edges_[std::clamp(index, 0, count)] - top;
    const double offset = edges_.back() - top - (1 - ratio) * (viewSize_.height - height);
    view_->setInnerContainerPosition({0, -std::clamp(offset, 0.0, contentHeight() - viewSize_.height)});
    // The rows that stay in view are kept, with whatever they play.
    updateViewRange();
}

void MixedRows::rebuild() {
    for (const auto& [index, row] : std::exchange(rows_, {})) row->removeFromParent();
    updateViewRange();
}

void MixedRows::updateViewRange() {
    // itemsChanged stores the new size before it comes back here, so this recursion ends after one
    // round.
    if (view_->getContentSize() != viewSize_) return itemsChanged(1, itemCount());
    const int count = int(edges_.size()) - 1;
    const double above = contentHeight() + view_->getInnerContainerPosition().y - viewSize_.height;
    // With edges 0, 100, 250 and 300 and 120 scrolled away above, two edges are not beyond 120, so
    // item 2 is the first in view.
    const int first = std::clamp(int(std::ranges::upper_bound(edges_, above) - edges_.begin()), 1, std::max(count, 1));
    // Counted from the first row's lower edge, since most of that row may be out of view.
    const double reach = edges_[std::min(first, count)] + viewSize_.height;
    const int last = std::min(count, int(std::ranges::lower_bound(edges_, reach) - edges_.begin()));

    std::erase_if(rows_, [&](const auto& entry) {
        const bool gone = entry.first < first || entry.first > last;
        if (gone) entry.second->removeFromParent();
        return gone;
    });
    // The count is read again on each pass, since filling a row may replace the list.
    for (int index = first; index <= std::min(last, itemCount()); ++index) {
        if (rows_.contains(index)) continue;
        const RowSource& source = kinds_.at(kindOf(index));
        Node& row = view_->add(rows_[index] = source.makeRow());
        row.align({0.5, 0}, {viewSize_.width / 2, contentHeight() - edges_[index] + source.gap() / 2});
        fillRow(row, index);
    }
}
