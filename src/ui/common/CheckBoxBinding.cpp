/*
 * Joins a check box to its sound, handler, radio group and panel. A tap runs the sound, the
 * announcement, the handler and then `setFocus`, which updates the look and tells the group;
 * selection by code enters through `setSelfSelected` and ends in the same `setFocus`. The fold-out
 * panel is built on `onEvent` too, with `packState_` telling whether a move is under way.
 */
#include "ui/common/CheckBoxBinding.h"

#include "Game.h"
#include "engine/action/Actions.h"
#include "engine/widget/Button.h"
#include "ui/common/Actor.h"
#include "ui/common/clicks.h"
#include "ui/common/radioUtil/RadioGroup.h"
#include "util/sound_util.h"

namespace {
constexpr std::string_view kClickSound = "all>click";
constexpr double kFoldSeconds = 0.3;
}  // namespace

void CheckBoxBinding::onEvent(CheckBox::Handler handler) {
    if (!handler_ || isTab_) handler_ = handler;
    box().keepTouchHightLight();
    // `announces` is fixed when the listener is made, so `becomeTab` has to come before `onEvent`
    // for the taps to stay unannounced.
    box().addEventListener({this, [this, handler, announces = !isTab_](CheckBox& tapped, bool selected) {
                                common_util::playSoundByConfig(kClickSound);
                                if (announces) Game.dispatchClickEvent(tapped);
                                handler(tapped, selected);
                                setFocus(selected);
                                // Without auto shield a selected box still takes touches, and a
                                // tap on it toggles it off; this sets the box's own state back to
                                // selected.
                                if (group_ && !group_->isAutoShield()) tapped.setSelected(true);
                            }});
}

void CheckBoxBinding::setFocus(bool selected) {
    box().showFocus(selected);
    if (selectedAnim_) {
        selectedAnim_->setVisible(selected);
        if (selected) selectedAnim_->playSeq({"2", "1"});
    }
    if (!group_) return;
    // With auto shield the selected box takes no touches until it loses the focus, so a tap cannot
    // unselect it.
    if (group_->isAutoShield()) box().setTouchEnabled(!selected);
    if (selected) group_->onCbSelected(box());
}

void CheckBoxBinding::setSelfSelected(bool selected) {
    if (group_) group_->setSelectedNode(box(), selected);
    setFocus(selected);
}

void CheckBoxBinding::setGroup(RadioGroup* group) {
    group_ = group;
}

void CheckBoxBinding::becomeTab(RadioGroup& group) {
    isTab_ = true;
    setGroup(&group);
    selectedAnim_.reset();
    box().setAutoHideBg(false);
    box().keepTouchHightLight();
}

void CheckBoxBinding::onExit() {
    if (group_ && !isTab_) group_->eraseRadio(box());
}

void CheckBoxBinding::addSelectedAnim(const SelectedAnimParams& params, bool hideCross) {
    auto& actor = box().emplace<Actor>(params.path);
    actor.setPosition(params.position);
    actor.changeAnimation(params.ani, params.isLoop);
    if (hideCross) box().loadTextureFrontCross("");
    selectedAnim_ = actor;
}

void CheckBoxBinding::addPackAttr(const std::vector<PackItem>& items, std::optional<AlignGroupArgs> alignArgs,
                                  bool open) {
    std::vector<Weak<Node>> buttons;
    for (const PackItem& item : items) {
        // The count is read before the push, so the first item fills "child1" and the third
        // "child3"; the panel needs a button for each item.
        auto& button = box().at<Button>(formatText("panel/child%d", buttons.size() + 1));
        button.setTitleString(item.name);
        if (item.callback) bindClickFunc(button, item.callback);
        buttons.push_back(button);
    }
    if (alignArgs) packRow_ = std::make_unique<AlignGroup>(buttons, *alignArgs);
    box().showFocus(open);
    // A move of zero seconds puts the panel in its first position by the same path as a tap, so
    // that `settle` also sets `packState_`.
    movePanel(open, 0);
    onEvent({this, [this](CheckBox&, bool selected) {
                 if (packState_ != PackState::moving) movePanel(selected, kFoldSeconds);
             }});
}

void CheckBoxBinding::movePanel(bool open, double seconds) {
    packState_ = PackState::moving;
    // Touches stay off until `settle` runs at the end of the sequence, so a tap cannot start a
    // second move halfway.
    box().setTouchEnabled(false);
    const auto settle = [this, open] {
        packState_ = open ? PackState::open : PackState::pack;
        box().setTouchEnabled(true);
    };
    box().at("panel").runSeq({open ? act::open(seconds) : act::pack(seconds), act::call({this, settle})});
}
