/*
 * Loads a layout whose "pan_ani" makes a full turn every 1.5 seconds, and calls `onShow` or
 * `onHide` only when the visibility really changes.
 */
#include "ui/common/SpinnerView.h"

#include "engine/action/Actions.h"

SpinnerView::SpinnerView(BaseCom* ctrler, std::string_view layout) : UIer(ctrler) {
    constexpr double kTurnSeconds = 1.5;
    loadLayout(layout);
    at("pan_ani").runAction(act::repeatForever(act::rotateBy(kTurnSeconds, 360)));
}

void SpinnerView::changeVisible(bool visible) {
    if (visible == isVisible()) return;
    Node::changeVisible(visible);
    visible ? onShow() : onHide();
}
