/*
 * Keeps as many row nodes as there are items, growing or shrinking the list at its end and
 * refilling only the rows in the reported range.
 */
#include "util/ListViewControlor.h"

#include "engine/widget/ListView.h"

ListViewRows::ListViewRows() = default;
ListViewRows::~ListViewRows() = default;

ListView& ListViewRows::list() const {
    return *list_;
}

Node* ListViewRows::getRow(int index) const {
    return index >= 1 && index <= std::ssize(rows_) ? rows_[index - 1].get() : nullptr;
}

void ListViewRows::attachTo(Node& listView, const RowSource& rows) {
    // Old rows must leave before list_ and source_ change, so that none from the former template
    // is reused.
    fitRows(0);
    list_ = listView.as<ListView>();
    source_ = rows;
}

void ListViewRows::fitRows(int count) {
    for (; std::ssize(rows_) > count; rows_.pop_back()) rows_.back()->removeFromParent();
    while (std::ssize(rows_) < count) list_->addChild(rows_.emplace_back(source_.makeRow()));
}

void ListViewRows::itemsChanged(int first, int last) {
    fitRows(itemCount());
    for (int index = first; index <= std::min(last, itemCount()); ++index) fillRow(*rows_[index - 1], index);
}
