#include "ui/hud/HudShownBoxes.h"

#include "Game.h"
#include "engine/render/Sprite.h"
#include "engine/widget/Panel.h"
#include "engine/widget/SkinnedWidget.h"
#include "engine/widget/Text.h"
#include "ui/common/UIManager.h"
#include "ui/hud/HudView.h"

namespace {

/// Whether the node itself draws something, its children aside.
bool paintsItself(const Node& node) {
    if (const auto* text = dynamic_cast<const TextBlock*>(&node)) return !text->getString().empty();
    if (const auto* skinned = dynamic_cast<const SkinnedWidget*>(&node)) return skinned->hasSkin();
    if (const auto* panel = dynamic_cast<const Panel*>(&node)) {
        return !panel->getBackGroundImage().empty() || panel->getBackGroundColor().a > 0;
    }
    return dynamic_cast<const Sprite*>(&node) != nullptr;
}

void collectPainted(const Node& node, std::vector<Rect>& boxes) {
    if (!node.isVisible() || node.getOpacity() == 0) return;
    if (paintsItself(node)) boxes.push_back(node.getGlobalFixedBoundingBox());
    for (const Ref<Node>& child : node.getChildren()) collectPainted(*child, boxes);
}

/// Calls `visit` with each HUD in sight, in the order of the views.
template <class F>
void forEachHudInSight(F visit) {
    for (const Weak<UIer>& view : Game.uiManager->getViews()) {
        // The whole view: its layout and the overlays of the map and the dungeons over it.
        if (auto* hud = dynamic_cast<HudView*>(view.get()); hud && hud->canSeen()) {
            if (!visit(*hud)) return;
        }
    }
}

}  // namespace

bool HudShownBoxes::stillHolds(const std::vector<Rect>& boxes) const {
    if (&boxes != filled_) return false;
    // What a HUD's painted boxes are worked out from: its place on the screen, and the shape and tint of its subtree,
    // which the stamps tell; a node that came or went stamps its parent's shape.
    size_t next = 0;
    bool same = true;
    forEachHudInSight([&](const HudView& hud) {
        same = next < seen_.size() && seen_[next].hud.get() == &hud && hud.getShapeStamp() <= epoch_ &&
               hud.getTintStamp() <= epoch_ && hud.getNodeToWorldTransform() == seen_[next].toWorld;
        ++next;
        return same;
    });
    return same && next == seen_.size();
}

void HudShownBoxes::collectInto(std::vector<Rect>& boxes) {
    if (stillHolds(boxes)) return;
    // Taken first, so that a change made while the boxes are gathered, as a text laid out when asked its size, is
    // seen by the next call.
    epoch_ = Node::takeShapeEpoch();
    filled_ = &boxes;
    boxes.clear();
    seen_.clear();
    forEachHudInSight([&](HudView& hud) {
        collectPainted(hud, boxes);
        seen_.push_back({hud, hud.getNodeToWorldTransform()});
        return true;
    });
}
