/*
 * Keeps a numbered list of check boxes and which of them is selected. Choosing one takes the focus
 * from the rest and gives it to the match through CheckBoxBinding; the selection itself is
 * recorded only in onCbSelected. Slots are weak and may be empty, so loops over them test each
 * before use.
 */
#include "ui/common/radioUtil/RadioGroup.h"

#include <algorithm>

#include "ui/common/CheckBoxBinding.h"

RadioGroup::RadioGroup(const std::vector<Weak<CheckBox>>& boxes) {
    for (const Weak<CheckBox>& box : boxes) addRadioButton(*box);
}

// Places count from 1, and by default the box goes to the end. With 2 boxes, an index of 5 leaves
// slots 3 and 4 empty; an occupied slot is overwritten.
void RadioGroup::addRadioButton(CheckBox& box, std::optional<int> index) {
    const size_t place = index ? size_t(std::max(*index, 1)) : boxes_.size() + 1;
    boxes_.resize(std::max(boxes_.size(), place));
    boxes_[place - 1] = box;
    CheckBoxBinding::of(box).setGroup(this);
}

void RadioGroup::setSelectedNode(int index, bool fire) {
    select([index](const CheckBox&, int own) { return own == index; }, fire);
}

void RadioGroup::setSelectedNode(std::string_view exData, bool fire) {
    select([exData](const CheckBox& box, int) { return box.getExData() == Value(exData); }, fire);
}

void RadioGroup::setSelectedNode(CheckBox& box, bool fire) {
    select([&box](const CheckBox& member, int) { return &member == &box; }, fire);
}

void RadioGroup::select(FunctionRef<bool(const CheckBox&, int index)> matches, bool fire) {
    // Matches are collected first because a handler run by reportSelected() could change boxes_
    // during the loop. The strong references keep them alive until all have been reported.
    std::vector<Ref<CheckBox>> chosen;
    int index = 0;
    for (const Weak<CheckBox>& box : boxes_) {
        ++index;
        if (box && matches(*box, index)) {
            chosen.push_back(box.get());
        } else if (box) {
            CheckBoxBinding::of(*box).setFocus(false);
        }
    }
    if (chosen.empty()) selected_.reset();
    for (const Ref<CheckBox>& box : chosen) {
        CheckBoxBinding::of(*box).setFocus(true);
        if (fire) CheckBoxBinding::of(*box).reportSelected();
    }
}

// Closes the gap, so later boxes move down by one. The overload that takes a box empties its slot
// instead, and the other indices stay valid.
void RadioGroup::eraseRadio(int index) {
    if (index < 1 || index > int(boxes_.size())) return;
    if (boxes_[size_t(index - 1)] == selected_) selected_.reset();
    boxes_.erase(boxes_.begin() + index - 1);
}

void RadioGroup::eraseRadio(CheckBox& box) {
    if (selected_.get() == &box) selected_.reset();
    CheckBoxBinding::of(box).setGroup(nullptr);
    std::ranges::replace(boxes_, Weak<CheckBox>(box), Weak<CheckBox>());
}

void RadioGroup::removeAllRadio() {
    boxes_.clear();
    selected_.reset();
}

void RadioGroup::onCbSelected(CheckBox& box) {
    // The new selection is stored before the old box loses its focus, so code run by that change
    // already sees the new one. Selecting the same box again leaves its focus alone.
    const Weak<CheckBox> previous = std::exchange(selected_, box);
    if (previous && previous.get() != &box) CheckBoxBinding::of(*previous).setFocus(false);
}
