/*
 * Covers a long list with a small pool of widgets that are refilled as the view scrolls. `setUp`
 * empties the pool and calls `itemsChanged`, which sizes the content, fits the pool and has
 * `updateViewRange` run for each frame. That finds the first line to show and hands its positions
 * to `bind`, which redraws just the widgets whose position has changed. `firstLine_` and the
 * slots' `index` remember what was drawn, so whatever must redraw has to reset them.
 */
#include "util/component/RecycledRows.h"

#include "engine/widget/ScrollView.h"

namespace {

int linesFor(int cells, int perLine) {
    // Rounds up: 7 cells at 3 a line make (7 + 2) / 3 = 3 lines, and 0 cells make none.
    return (cells + perLine - 1) / perLine;
}

}  // namespace

int cellsAcross(int least, double room, double cell) {
    return cell > 0 ? std::max(least, int(room / cell)) : least;
}

RecycledRows::RecycledRows() = default;
RecycledRows::~RecycledRows() = default;

ScrollView& RecycledRows::view() const {
    return *view_;
}

void RecycledRows::setUp(Node& view, const RowSource& source, Dir direction, int perLine, bool widens) {
    for (const Slot& slot : std::exchange(slots_, {})) slot.row->removeFromParent();
    view_ = view.as<ScrollView>();
    view_->setDirection(direction);
    source_ = source;
    vertical_ = direction == Dir::vertical;
    leastPerLine_ = perLine_ = std::max(perLine, 1);
    widens_ = widens;
    itemsChanged(1, 0);
}

void RecycledRows::itemsChanged(int, int) {
    viewSize_ = view_->getContentSize();
    cellSize_ = source_.itemSize();
    // A row that the layout sizes by its list is as broad as the list, and not as the view that holds its template.
    if (const auto breadth = source_.breadthIn(vertical_ ? viewSize_.width : viewSize_.height, vertical_);
        breadth && perLine_ == 1)
        (vertical_ ? cellSize_.width : cellSize_.height) = *breadth;
    const double cellAcross = vertical_ ? cellSize_.width : cellSize_.height;
    if (widens_) perLine_ = cellsAcross(leastPerLine_, vertical_ ? viewSize_.width : viewSize_.height, cellAcross);
    // `GridRows` works its count out from the line length and `perLine_`, so both must be settled
    // by now.
    cells_ = cellCount();
    const int lines = linesFor(cells_, perLine_);
    contentLength_ = std::max(lines * lineLength(), viewLength());
    view_->setInnerContainerSize(vertical_ ? Size{0, contentLength_} : Size{contentLength_, 0});

    // The extra line serves a view that cuts a line at both edges: a view of 500 with lines of 120
    // takes 5 + 1 = 6.
    poolLines_ = std::min(lines, int(std::ceil(viewLength() / lineLength())) + 1);
    const size_t wanted = std::min(cells_, poolLines_ * perLine_);
    for (; slots_.size() > wanted; slots_.pop_back()) slots_.back().row->removeFromParent();
    while (slots_.size() < wanted) view_->addChild(slots_.emplace_back(Slot{source_.makeRow()}).row);

    // Positions start at 1, so 0 matches none and every cell in range is filled anew.
    for (Slot& slot : slots_) slot.index = 0;
    firstLine_ = -1;
    view_->scheduleUpdate({this, &RecycledRows::updateViewRange});
    updateViewRange();
}

void RecycledRows::followViewSize() {
    if (view_->getContentSize() != viewSize_) itemsChanged(1, itemCount());
}

double RecycledRows::scrolled() const {
    const Vec2 position = view_->getInnerContainerPosition();
    // The content's y rises from view minus content at the top to 0 at the end: with lengths 400
    // and 1000, y = -600 gives 0.
    return vertical_ ? contentLength_ + position.y - viewLength() : -position.x;
}

void RecycledRows::jumpToOffset(double offset) {
    view_->setInnerContainerPosition(vertical_ ? Vec2{0, offset + viewLength() - contentLength_} : Vec2{-offset, 0});
    // A cell that shows the same item after the jump is left as it is, with whatever it plays.
    firstLine_ = -1;
    updateViewRange();
}

void RecycledRows::updateViewRange() {
    followViewSize();
    onRangeChecked();
    // The upper bound cannot fall below 0, as the pool has no more lines than the content.
    const int first =
        std::clamp(int(std::ceil(scrolled() / lineLength())) - 1, 0, linesFor(cells_, perLine_) - poolLines_);
    if (std::exchange(firstLine_, first) == first) return;
    // Filling a row may lead back here through a jump or a change of items; the loop stops if that
    // moved `firstLine_`.
    for (int index = first * perLine_ + 1; first == firstLine_ && index <= (first + poolLines_) * perLine_; ++index)
        bind(index);
}

// A cell's widget follows from its position alone, so the widget that leaves on one side is the one that enters.
void RecycledRows::bind(int index) {
    const size_t slot = (index - 1) % (poolLines_ * perLine_);
    // With few cells the last line has places without a slot: 5 cells at 3 a line leave none for
    // position 6.
    if (slot >= slots_.size() || std::exchange(slots_[slot].index, index) == index) return;
    Node& row = *slots_[slot].row;
    row.setVisible(index <= cells_);
    if (index > cells_) return;
    row.align({0, 0}, positionOf(index));
    index <= itemCount() ? fillRow(row, index) : fillBlank(row, index);
}

// The lines are centred across the view, and each cell in its share of the gaps.
Vec2 RecycledRows::positionOf(int index) const {
    const int line = (index - 1) / perLine_, place = (index - 1) % perLine_;
    const Vec2 inset{source_.gap() / 2, source_.gap() / 2};
    if (!vertical_) return inset + Vec2{line * lineLength(), (viewSize_.height - cellSize_.height) / 2};
    const double left = (viewSize_.width - perLine_ * cellSize_.width) / 2;
    return inset + Vec2{left + place * cellSize_.width, contentLength_ - (line + 1) * lineLength()};
}

Node* RecycledRows::getRow(int index) const {
    const auto slot = std::ranges::find(slots_, index, &Slot::index);
    return index <= cells_ && slot != slots_.end() ? slot->row.get() : nullptr;
}

std::vector<Node*> RecycledRows::getItems() const {
    std::vector<Node*> rows;
    for (int offset = 1; offset <= poolLines_ * perLine_; ++offset) {
        if (Node* row = getRow(firstLine_ * perLine_ + offset)) rows.push_back(row);
    }
    return rows;
}
