/*
 * Shows one tip built from a copy of the tip layout's panel and keeps it registered with the
 * `GameCom` stack from entering to leaving the scene.
 */
#include "ui/common/MsgTip.h"

#include "engine/action/Actions.h"
#include "ui/common/MsgTipUI.h"
#include "ui/common/display.h"
#include "ui/common/layouts.h"

MsgTip::MsgTip(const MsgTipParams& params, GameCom& stack) : UIer(&stack), params_(params), stack_(stack) {
    setRepeat(true);
    setScale(params.scale);
    Node& panel = add(createLayoutNode("ui/common/msgTipUI")->at("panContent").deepClone());
    fillTipPanel(panel, params.content);
}

Rect MsgTip::getRect() const {
    // A panel of 400 by 60 at scale 0.5 and position (300, 200) gives a rectangle of 200 by 30
    // from (200, 185).
    const Size size = at("panContent").getContentSize() * getScale();
    return {getPositionX() - size.width / 2, getPositionY() - size.height / 2, size.width, size.height};
}

void MsgTip::onEnter() {
    constexpr double kFadeTime = 0.5;
    UIer::onEnter();
    setPosition(display::center());
    at("panContent").setPosition(0, 0);
    stack_->addTips(*this);
    // A negative duration sets no timer, so the tip stays until something else destroys it.
    if (params_.dur >= 0)
        runSeq({act::delay(params_.dur), act::fadeOut(kFadeTime), act::call({this, [this] { destroy(); }})});
}

void MsgTip::onExit() {
    UIer::onExit();
    stack_->removeTips(*this);
    params_.callback();
}
