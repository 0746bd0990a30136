#pragma once

#include "util/component/ListControlor.h"

class ListView;

/// One row for each item in a list view, which holds nothing else: for short lists.
class ListViewRows : public ListRows {
public:
    using Source = RowSource;

    /// Null for a position without an item.
    Node* getRow(int index) const;
    bool isAttached() const { return bool(list_); }

protected:
    ListViewRows();
    ~ListViewRows() override;

    void attachTo(Node& listView, const RowSource& rows);
    void itemsChanged(int first, int last) override;
    /// Adds or removes rows at the end.
    void fitRows(int count);
    ListView& list() const;

    RowSource source_;
    std::vector<Ref<Node>> rows_;

private:
    Weak<ListView> list_;
};

template <class Item>
using ListViewControlor = ListControlor<Item, ListViewRows>;
