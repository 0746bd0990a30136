/*
 * Makes tabs of the check boxes in a container by entering them in a RadioGroup and giving them a
 * shared handler. The list of tabs is not stored: each operation gathers it afresh from the node
 * tree, so boxes removed from the tree drop out by themselves. The group keeps track of the focus,
 * and CheckBoxBinding carries focus changes and reports for each box.
 */
#include "ui/common/radioUtil/RadioDecorator.h"

#include <algorithm>

#include "engine/widget/ScrollView.h"
#include "ui/common/CheckBoxBinding.h"

namespace {

Node& contentOf(Node& container) {
    // The items of a scroll view are children of its inner container, not of the view itself.
    auto* view = dynamic_cast<ScrollView*>(&container);
    return view ? view->getInnerContainer() : container;
}

// A template is skipped with everything below it. The strong references keep the boxes alive while
// a caller works through the list, even if it removes them from the tree.
void gatherBoxes(const Node& parent, bool recursive, std::vector<Ref<CheckBox>>& found) {
    for (const Ref<Node>& child : parent.getChildren()) {
        if (child->isTemplate()) continue;
        if (auto* box = dynamic_cast<CheckBox*>(child.get())) found.push_back(box);
        if (recursive) gatherBoxes(*child, true, found);
    }
}

}  // namespace

RadioDecorator& RadioDecorator::decorate(Node& container, RadioParams params) {
    auto& tabs = container.component<RadioDecorator>();
    // Must be set before getRadioChildren() below, which reads it.
    tabs.recursive_ = params.bRecursion;
    tabs.callback_ = params.callback;
    // The component is reused when a container is decorated again, so the group is emptied first
    // to keep boxes from being entered twice.
    tabs.group_.removeAllRadio();
    for (const Ref<CheckBox>& box : tabs.getRadioChildren()) {
        tabs.join(*box);
        CheckBoxBinding& binding = CheckBoxBinding::of(*box);
        if (!binding.hasHandler()) binding.onEvent(params.callback);
    }
    return tabs;
}

void RadioDecorator::join(CheckBox& box) {
    group_.addRadioButton(box);
    CheckBoxBinding::of(box).becomeTab(group_);
    CheckBoxBinding::of(box).setFocus(false);
}

std::vector<Ref<CheckBox>> RadioDecorator::getRadioChildren() const {
    std::vector<Ref<CheckBox>> members;
    gatherBoxes(contentOf(node()), recursive_, members);
    // Positions used as keys refer to this order, not to the order of the tree walk.
    std::ranges::sort(members, {}, [](const Ref<CheckBox>& box) { return box->getOrderOfArrival(); });
    return members;
}

std::vector<Ref<CheckBox>> RadioDecorator::getVisibleChildren() const {
    std::vector<Ref<CheckBox>> members = getRadioChildren();
    std::erase_if(members, [](const Ref<CheckBox>& box) { return !box->isVisible(); });
    return members;
}

// The first check box found wins, names before position. The number 2 tries the child named "2",
// the child with tag 2, "cb2", "cb_2" and finally the second tab. Tags and positions are tried
// only for keys that are numbers.
CheckBox* RadioDecorator::findMember(const Value& key) const {
    if (key.isNil()) return nullptr;
    const std::string name = key.toString();
    for (Node* child : {node().getChildByName(name), key.isNumber() ? node().getChildByTag(key.asInt()) : nullptr,
                        node().getChildByName("cb" + name), node().getChildByName("cb_" + name)}) {
        if (auto* box = dynamic_cast<CheckBox*>(child)) return box;
    }
    const std::vector<Ref<CheckBox>> members = getRadioChildren();
    const int position = key.isNumber() ? key.asInt() : 0;
    return position >= 1 && position <= int(members.size()) ? members[size_t(position - 1)].get() : nullptr;
}

void RadioDecorator::setRadioSelected(const Value& key, bool fire) {
    if (CheckBox* member = findMember(key)) setRadioSelected(*member, fire);
}

void RadioDecorator::setRadioSelected(CheckBox& member, bool fire) {
    CheckBoxBinding::of(member).setFocus(true);
    if (fire) CheckBoxBinding::of(member).reportSelected();
}

void RadioDecorator::clearFocus() {
    // Group indices start at 1, so 0 matches no member: all lose the focus and nothing is
    // reported.
    group_.setSelectedNode(0, false);
}

void RadioDecorator::setEnabled(bool enabled) {
    for (const Ref<CheckBox>& box : getRadioChildren()) box->changeEnabled(enabled);
}

void RadioDecorator::addRadioButton(const Ref<CheckBox>& box) {
    node().addChild(box);
    join(*box);
    // A tab added later hears the decorator's handler as the first ones do.
    if (!CheckBoxBinding::of(*box).hasHandler()) CheckBoxBinding::of(*box).onEvent(callback_);
}

void RadioDecorator::removeAllButtons() {
    for (const Ref<CheckBox>& box : getRadioChildren()) {
        // With recursion the list also holds boxes nested deeper; those stay where they are.
        if (box->getParent() == &contentOf(node())) box->removeFromParent();
    }
}

// Existing tabs are reused in order, and `fill` runs for each one that stays. With 3 tabs, a count
// of 5 adds two copies and a count of 2 removes the third tab. A count of zero or less removes
// them all.
void RadioDecorator::updateRadioItems(int count, FunctionRef<void(CheckBox&, int)> fill, const CheckBox& model) {
    std::vector<Ref<CheckBox>> tabs = getRadioChildren();
    for (int index = 0; index < count; ++index) {
        if (index == int(tabs.size())) {
            tabs.push_back(model.deepClone<CheckBox>());
            // A copy of a hidden model would be hidden as well.
            tabs.back()->show();
            addRadioButton(tabs.back());
        }
        fill(*tabs[size_t(index)], index);
    }
    for (size_t surplus = size_t(std::max(count, 0)); surplus < tabs.size(); ++surplus)
        tabs[surplus]->removeFromParent();
}
