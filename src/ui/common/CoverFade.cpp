#include "ui/common/CoverFade.h"

#include <algorithm>

#include "engine/widget/Widget.h"

void CoverFade::watchView(const Affine& view) {
    if (view == view_) return;
    view_ = view;
    renew();
}

void CoverFade::startPass(double dt) {
    shapeEpoch_ = Node::takeShapeEpoch();
    step_ = placed_ ? 255 * dt / kFade : 255;
    placed_ = true;
    if (cover_ != lastCover_) {
        lastCover_ = cover_;
        renew();
    }
}

bool CoverFade::isCovered(const Rect& box) const {
    return std::ranges::any_of(cover_, [&box](const Rect& part) {
        const Rect cover = box.intersection(part);
        return cover.width > kSliver && cover.height > kSliver;
    });
}

void CoverFade::fadeTowards(Node& node, bool shown, bool inSight) const {
    const double wanted = shown ? 255 : 0;
    const double change = inSight ? step_ : 255;
    const double now = node.getOpacity();
    if (now != wanted) node.setOpacity(now + std::clamp(wanted - now, -change, change));
}

bool CoverFade::fade(const Part& part) const {
    Node* panel = part.panel.get();
    if (!panel) return false;
    Rect box = panel->getGlobalFixedBoundingBox();
    bool first = true;
    for (const Weak<Node>& each : part.boxes) {
        const Node* node = each.get();
        if (node && (first || node->isVisible())) {
            box = first ? node->getGlobalFixedBoundingBox() : box.unionWith(node->getGlobalFixedBoundingBox());
        }
        first = false;
    }
    for (const Weak<Widget>& button : part.buttons) {
        if (const Node* shown = button.get(); shown && shown->isVisible()) {
            box = box.unionWith(shown->getGlobalFixedBoundingBox());
        }
    }
    const bool shown = !isCovered(box);
    const bool inSight = panel->canSeen();
    for (const Weak<Node>& faded : part.faded) {
        if (Node* each = faded.get()) fadeTowards(*each, shown, inSight);
    }
    for (const Weak<Widget>& button : part.buttons) {
        if (Widget* each = button.get(); each && each->isTouchEnabled() != shown) each->setTouchEnabled(shown);
    }
    return shown;
}
