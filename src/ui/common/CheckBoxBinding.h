#pragma once

#include "engine/widget/AlignGroup.h"
#include "engine/widget/CheckBox.h"

class Actor;
class RadioGroup;

struct SelectedAnimParams {
    std::string path;
    std::string ani = {};
    bool isLoop = false;
    Vec2 position = {};
};

/// An entry of a fold-out panel.
struct PackItem {
    std::string name;
    Widget::TouchHandler callback = {};
};

/// The game's side of a check box: the click's sound and announcement, its group, its selection animation and its
/// fold-out panel. `CheckBoxBinding::of(box).onEvent(handler)`
class CheckBoxBinding : public Component {
public:
    enum class PackState { pack = 0, moving = 1, open = 2 };

    using Component::Component;
    static CheckBoxBinding& of(CheckBox& box) { return box.component<CheckBoxBinding>(); }

    /// The handler hears the player's taps, before the look changes. A group that selects the box by code calls the
    /// first handler it was given or, for a tab, the latest.
    void onEvent(CheckBox::Handler handler);
    bool hasHandler() const { return bool(handler_); }
    /// Tells that handler that the box is selected.
    void reportSelected() const { handler_(box(), true); }

    /// Applies the selected or unselected look; a selected box takes the focus from the rest of its group.
    void setFocus(bool selected);
    /// In a group, selecting also calls the handler, and unselecting leaves every member unselected.
    void setSelfSelected(bool selected);
    RadioGroup* getGroup() const { return group_.get(); }
    void setGroup(RadioGroup* group);
    /// Makes it a tab of that group: its taps are not announced to the guide, and it stays a member off stage.
    void becomeTab(RadioGroup& group);

    void addSelectedAnim(const SelectedAnimParams& params, bool hideCross = true);
    /// Lets the box fold its child "panel", with the buttons "child1", "child2"..., open and shut.
    void addPackAttr(const std::vector<PackItem>& items, std::optional<AlignGroupArgs> alignArgs = {},
                     bool open = false);
    PackState getPackState() const { return packState_; }

    void onExit() override;

private:
    CheckBox& box() const { return node().as<CheckBox>(); }
    void movePanel(bool open, double seconds);

    CheckBox::Handler handler_;
    Weak<RadioGroup> group_;
    Weak<Actor> selectedAnim_;
    std::unique_ptr<AlignGroup> packRow_;
    PackState packState_ = PackState::pack;
    bool isTab_ = false;
};
