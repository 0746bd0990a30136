/*
 * Switches cells between filled and empty places, and swaps the whole grid for a hint when no
 * items are left.
 */
#include "ui/common/BagGrid.h"

#include "engine/widget/ScrollView.h"

namespace {

constexpr std::string_view kSlot = "imgSlot";

}  // namespace

void BagRows::showPlace(Node& cell, bool holds) {
    // What a place holds covers its slot.
    for (const Ref<Node>& part : cell.getChildren()) part->setVisible(holds != (part->getName() == kSlot));
    // A cell that is not a Widget has no touch setting to change.
    if (auto* widget = dynamic_cast<Widget*>(&cell)) widget->setTouchEnabled(holds);
}

void BagRows::attachTo(Node& view, const RowSource& cells, Node* emptyHint) {
    setFillViewArea({this, [](Node& cell, int) { showPlace(cell, false); }});
    GridRows::attachTo(view, cells, AtLeast{kCellsInRow});
    if (emptyHint) hint_ = *emptyHint;
}

void BagRows::itemsChanged(int first, int last) {
    GridRows::itemsChanged(first, last);
    const bool empty = itemCount() == 0;
    view().setVisible(!empty);
    // The hint is optional; without one an empty bag just hides its grid.
    if (hint_) hint_->setVisible(empty);
}
