/*
 * Lays out several items per line by mapping each item position to a line and a numbered cell
 * within it.
 */
#include "util/ListViewGridControlor.h"

#include "engine/widget/ListView.h"

void ListViewLines::attachTo(Node& listView, const RowSource& lines, int perLine, std::string_view cellPrefix) {
    ListViewRows::attachTo(listView, lines);
    perLine_ = std::max(perLine, 1);
    cellPrefix_ = cellPrefix;
}

Node* ListViewLines::getCell(int index) const {
    const Node* line = index >= 1 ? getRow((index - 1) / perLine_ + 1) : nullptr;
    return line ? &line->at(cellPrefix_ + std::to_string((index - 1) % perLine_ + 1)) : nullptr;
}

void ListViewLines::itemsChanged(int first, int) {
    if (fills_ && !minFillCnt_) {
        minFillCnt_ = int(std::ceil(list().getContentHeight() / std::max(source_.itemSize().height, 1.0)));
    }
    // Cells of newly added lines start past the old rows and need drawing even if the change
    // begins later.
    first = std::min(first, int(rows_.size()) * perLine_ + 1);
    fitRows(std::max(calcLineNum(), fills_ ? *minFillCnt_ : 0));
    for (int index = first; Node* cell = getCell(index); ++index) {
        cell->setVisible(index <= itemCount() || drawBlank_);
        index <= itemCount() ? fillRow(*cell, index) : drawBlank_(*cell);
    }
}
