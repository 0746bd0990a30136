#pragma once

#include "ui/common/radioUtil/RadioGroup.h"

struct RadioParams {
    /// Hears the members that have no handler of their own.
    CheckBox::Handler callback = {};
    /// Takes in the check boxes at any depth, not only the container's own children.
    bool bRecursion = false;
};

/// Turns the check boxes in a panel or list into tabs: one has the focus, and cannot be tapped again.
class RadioDecorator : public Component {
public:
    using Component::Component;
    /// No tab has the focus afterwards.
    static RadioDecorator& decorate(Node& container, RadioParams params = {});

    /// In the order in which they were added.
    std::vector<Ref<CheckBox>> getRadioChildren() const;
    std::vector<Ref<CheckBox>> getVisibleChildren() const;
    /// The key is tried as a child's name, its tag, the number in "cb2" or "cb_2", and a position counted from 1.
    /// One that matches nothing changes nothing.
    void setRadioSelected(const Value& key, bool fire = true);
    void setRadioSelected(CheckBox& member, bool fire = true);
    /// The tab that has the focus; during a tap's callback, still the earlier one.
    CheckBox* getPreButton() const { return group_.getSelected(); }
    void clearFocus();
    void setEnabled(bool enabled);

    /// Adds it to the container; without a handler of its own it reports to the decorator's.
    void addRadioButton(const Ref<CheckBox>& box);
    void removeAllButtons();
    /// Leaves exactly `count` tabs, adding copies of the model where needed, and fills each; indices count from 0.
    void updateRadioItems(int count, FunctionRef<void(CheckBox& tab, int index)> fill, const CheckBox& model);

private:
    CheckBox* findMember(const Value& key) const;
    void join(CheckBox& box);

    RadioGroup group_;
    CheckBox::Handler callback_;
    bool recursive_ = false;
};
