/*
 * Fills and focuses the tab strip shared by the activity hubs, runs the header's countdown and
 * restores scroll offsets after a redraw. The caller owns the state between calls: the position
 * counted from 1, the weak reference to the focused tab and the weak handle of the countdown. A
 * hub fills the strip, gets back the tab to focus and hands it to `moveFocus`, which undoes the
 * previous focus. Views and rows may go while an action is pending, so the delayed code holds weak
 * references.
 */
#include "ui/activity/ActHubParts.h"

#include <algorithm>
#include <string>

#include "Game.h"
#include "config/ActivityConfig.h"
#include "engine/action/Actions.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/radioUtil/RadioDecorator.h"

namespace act_hub {
namespace {

/// The focused tab's pictures stand this much higher.
constexpr double kFocusLift = 10;
/// Offsets are put back once the redrawn rows are laid out.
constexpr double kRestoreDelay = 0.0001;
// These four parts move together, so that the icon stays in place on its board.
constexpr const char* kFocusParts[] = {"imgBoard", "imgIcon", "imgFocus", "imgUnFocus"};

// The shift is relative to the present position, so each lift needs exactly one lowering by the
// same amount, or the tab drifts.
void lift(CheckBox& tab, double by) {
    for (const char* part : kFocusParts) {
        Node& node = tab.at(part);
        node.setPositionY(node.getPositionY() + by);
    }
}

void showGlow(CheckBox& tab, bool shown) {
    tab.at("effect_img").setVisible(shown);
    tab.at("imgFocus").setVisible(shown);
}

}  // namespace

CheckBox* fill(ListView& strip, CheckBox& model, const std::vector<int>& ids, int& position, FunctionRef<int(int)> red,
               bool showCount) {
    auto& tabs = strip.component<RadioDecorator>();
    // New tabs start unfocused.
    showGlow(model, false);
    tabs.updateRadioItems(
        int(ids.size()),
        [&](CheckBox& tab, int index) {
            // `index` counts from 0, unlike `position`, which counts from 1.
            const int id = ids[size_t(index)];
            const ActivityRow& activity = ActivityConfig.at(id);
            tab.at<ImageView>("imgIcon").loadTexture(ActivityConfig.path(id, &ActivityRow::iconPath));
            tab.at<Text>("txt").setString(activity.name);
            tab.at<Text>("txtFocus").setString(activity.name);
            const int count = red(id);
            tab.at("panRed").setVisible(count > 0);
            tab.at<Text>("panRed/txt").setString(std::to_string(count));
            tab.at("panRed/txt").setVisible(showCount && count > 0);
            tab.setTag(id);
        },
        model);
    strip.doLayout();
    const std::vector<Ref<CheckBox>> members = tabs.getRadioChildren();
    if (members.empty()) return nullptr;
    // A list that shrank below the remembered position focuses its first tab.
    if (position < 1 || position > int(members.size())) position = 1;
    // Position 1 is member 0.
    return members[size_t(position - 1)].get();
}

std::optional<int> positionOf(ListView& strip, const CheckBox& tab) {
    const std::vector<Ref<CheckBox>> members = strip.component<RadioDecorator>().getRadioChildren();
    // Compares addresses, so it finds this very tab and not one that shows the same activity.
    const auto found = std::ranges::find_if(members, [&](const Ref<CheckBox>& member) { return member.get() == &tab; });
    if (found == members.end()) return std::nullopt;
    return int(found - members.begin()) + 1;
}

void moveFocus(Weak<CheckBox>& focused, CheckBox& tab) {
    CheckBox* previous = focused.get();
    // Focusing the focused tab again must not lift it a second time. Going from A to B raises B by
    // 10 and lowers A by 10, back to where it began.
    if (previous != &tab) {
        lift(tab, kFocusLift);
        if (previous) {
            showGlow(*previous, false);
            lift(*previous, -kFocusLift);
        }
        focused = &tab;
    }
    showGlow(tab, true);
}

void scheduleLeftTime(Node& view, Weak<Action>& countdown, int activityId, Node& txtTime) {
    // Stopped before the type is tested, so that switching to an activity without a countdown also
    // ends the old one.
    view.stopAction(countdown);
    countdown = {};
    if (ActivityConfig.at(activityId).time_type != 3) return;
    // The label can go before the view does; the tick then finds nothing and returns.
    Weak<Node> label = &txtTime;
    const auto tick = [activityId, label] {
        auto* text = dynamic_cast<Text*>(label.get());
        if (!text) return;
        const ActTimeText shown = Game.actCom->getShowTime(activityId);
        text->setString(shown.text);
        text->setTextColor(shown.color);
    };
    // Run once by hand, as the first repeat comes a second later.
    tick();
    countdown = view.runAction(act::every(1, {&view, tick}));
}

void redrawKeepingOffsets(Node& view, const std::vector<ListView*>& lists, FunctionRef<bool()> redraw) {
    std::vector<std::pair<Weak<ListView>, Vec2>> offsets;
    // Read before `redraw`, which may move the lists.
    for (ListView* list : lists) offsets.emplace_back(list, list->getInnerContainerPosition());
    // The view has closed, so no action is started on it.
    if (!redraw()) return;
    view.runAction(act::sequence({act::delay(kRestoreDelay), act::call({&view, [offsets] {
                                                                            for (const auto& [list, offset] : offsets) {
                                                                                if (ListView* kept = list.get()) {
                                                                                    kept->setInnerContainerPosition(
                                                                                        offset);
                                                                                }
                                                                            }
                                                                        }})}));
}

}  // namespace act_hub
