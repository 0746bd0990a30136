#pragma once

#include "util/ListViewControlor.h"

/// A list view of lines, each a copy of a template with the cells "panItem_1", "panItem_2"... or of another prefix.
class ListViewLines : public ListViewRows {
public:
    /// How a cell without an item is drawn; unset, it is hidden.
    void setBlank(Callback<void(Node& cell)> drawBlank) { drawBlank_ = drawBlank; }
    /// From the next change on, empty lines fill the view.
    void setFillViewArea(bool fills) { fills_ = fills; }
    int calcLineNum() const { return (itemCount() + perLine_ - 1) / perLine_; }
    Node* getCell(int index) const;

protected:
    void attachTo(Node& listView, const RowSource& lines, int perLine, std::string_view cellPrefix = "panItem_");
    void itemsChanged(int first, int last) override;

private:
    Callback<void(Node&)> drawBlank_;
    std::string cellPrefix_;
    int perLine_ = 1;
    bool fills_ = false;
    std::optional<int> minFillCnt_;
};

template <class Item>
using ListViewGridControlor = ListControlor<Item, ListViewLines>;
