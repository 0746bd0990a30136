#pragma once

#include "util/component/ScrollViewGridControlorV.h"

/// The grid of a bag: what it holds from the top left, five to a row on a phone and more where the screen is wider,
/// then empty places to the foot of the view, as the item bag shows them. An empty place shows its cell's slot picture
/// ("imgSlot") alone and takes no touch. While the bag holds nothing its hint shows in place of the grid.
class BagRows : public GridRows {
public:
    static constexpr int kCellsInRow = 5;

    /// Shows a cell as a place that holds something, all its parts but the slot shown for its filling to choose from,
    /// or as an empty one.
    static void showPlace(Node& cell, bool holds);

protected:
    void attachTo(Node& view, const RowSource& cells, Node* emptyHint);
    void itemsChanged(int first, int last) override;

private:
    Weak<Node> hint_;
};

/// A bag's grid of items:
///
///     pieces_.attach(at("lv"), {at("panItem")}, {this, &EquipToolUI::fillCell}, &at("panTips"));
template <class Item>
class BagGrid : public ListControlor<Item, BagRows> {
public:
    using Update = typename ListControlor<Item, BagRows>::Update;

    /// `update` fills a place that holds an item, after every part of the cell has been shown.
    void attach(Node& view, const RowSource& cells, Update update, Node* emptyHint) {
        ListControlor<Item, BagRows>::attach(view, cells,
                                             {this,
                                              [update](Node& cell, const Item& item, int index) {
                                                  BagRows::showPlace(cell, true);
                                                  update(cell, item, index);
                                              }},
                                             emptyHint);
    }
};
