#pragma once

#include "engine/widget/CheckBox.h"

/// Check boxes of which one at most is selected. Indices count from 1. A box leaves the group when it leaves the
/// stage, and its place stays empty.
class RadioGroup : public Owner {
public:
    explicit RadioGroup(const std::vector<Weak<CheckBox>>& boxes = {});
    RadioGroup(const RadioGroup&) = delete;

    /// With an index, it replaces what is there.
    void addRadioButton(CheckBox& box, std::optional<int> index = {});
    /// Selects by index, by extra data or the box itself, and unselects all others; with `fire` its handler hears it.
    void setSelectedNode(int index, bool fire = true);
    void setSelectedNode(std::string_view exData, bool fire = true);
    void setSelectedNode(CheckBox& box, bool fire = true);
    /// The later entries move down one place.
    void eraseRadio(int index);
    void eraseRadio(CheckBox& box);
    void removeAllRadio();
    const std::vector<Weak<CheckBox>>& getGroup() const { return boxes_; }

    /// On at first: the selected box takes no touches.
    bool isAutoShield() const { return autoShield_; }
    void setAutoShield(bool shields) { autoShield_ = shields; }
    CheckBox* getSelected() const { return selected_.get(); }
    /// A member has gained the focus.
    void onCbSelected(CheckBox& box);

private:
    void select(FunctionRef<bool(const CheckBox&, int index)> matches, bool fire);

    std::vector<Weak<CheckBox>> boxes_;
    Weak<CheckBox> selected_;
    bool autoShield_ = true;
};
