/*
 * Scrolls queued marquee messages across a banner that removes itself when the queue runs dry.
 * Each finished scroll asks showMsg for the next message, and a message arriving during the
 * fade-out cancels the removal.
 */
#include "ui/marquee/MsgDisplayer.h"

#include "Game.h"
#include "config/SystemParamConfig.h"
#include "engine/action/Actions.h"
#include "engine/layout/Placement.h"
#include "lib/TimeEx.h"
#include "ui/common/UIManager.h"
#include "ui/hud/CCHudMysteryView.h"
#include "ui/marquee/MsgCom.h"
#include "util/RichTextUtil.h"

namespace {

constexpr int kScrollSpeedParam = 26;
constexpr double kFadeInTime = 1;
constexpr double kFadeOutTime = 2;
constexpr double kFreshSeconds = 180;
constexpr double kWidestText = 10000;

}  // namespace

// The speed is at least 1, since scroll divides by it.
MsgDisplayer::MsgDisplayer(BaseCom* ctrler)
    : UIer(ctrler), speed_(std::max(1.0, systemParam<double>(kScrollSpeedParam))) {
    loadLayout("ui/marquee/displayer").setOpacity(0);
    // Must be saved before takeItsPlace, which may overwrite the panel's axes and later restores
    // them from here.
    inLayout_ = at("panel").component<Placement>().axes;
    takeItsPlace();
    fadeIn();
}

void MsgDisplayer::takeItsPlace() {
    const bool overDungeon = Game.uiManager->isOpen<CCHudMysteryView>();
    // Goes on only when the dungeon HUD has opened or closed since the last call, so the layout
    // isn't refreshed for each message.
    if (std::exchange(overDungeon_, overDungeon) == overDungeon) return;
    at("panel").component<Placement>().axes = overDungeon ? at("overDungeon").component<Placement>().axes : inLayout_;
    getRoot().refreshLayout();
}

void MsgDisplayer::showMsg() {
    if (at("msgPan").getNumberOfRunningActions() > 0) return;
    // Stale messages are dropped on the way: one sent at second 1000 still scrolls at 1180 but not
    // at 1181.
    while (const auto message = Game.msgCom->getDB().popMsg(MsgType::SysMsg)) {
        if (TimeUtil.getCurTimeStamp() - double(message->send_time) <= kFreshSeconds) return scroll(*message);
    }
    fadeAway();
}

void MsgDisplayer::scroll(const s2c_marquee_msg& message) {
    // A message that comes while the banner fades brings it back: left to go with the banner, it would vanish half-way
    // across, and, taken from its queue already, never be read.
    if (fadingAway_) fadeIn();
    takeItsPlace();
    Node &window = at("mask"), &line = at("msgPan");
    Game.richTextUtil->createByParams({.content = message.content,
                                       .param = message.param,
                                       .richtext_type = E_CONTENT_TYPE::MARQUEE,
                                       .parentNode = line,
                                       .max_width = kWidestText,
                                       .max_height = window.getContentHeight(),
                                       .auto_fit_width = true});
    // Measured after the text is built. A 300 wide line in a 600 wide window starts with its
    // centre at 750 and travels 900, ending at -150.
    const double distance = window.getContentWidth() + line.getContentWidth();
    line.setPositionX(window.getContentWidth() + line.getContentWidth() / 2);
    line.runSeq({act::moveBy(distance / speed_, {-distance, 0}),
                 act::call({this, [this] { doSthDelay([this] { showMsg(); }); }})});
}

void MsgDisplayer::fadeIn() {
    fadingAway_ = false;
    // Also cancels the pending removal that fadeAway put in the same sequence as its fade.
    getRoot().stopAllActions();
    getRoot().runAction(act::fadeIn(kFadeInTime));
}

void MsgDisplayer::fadeAway() {
    if (std::exchange(fadingAway_, true)) return;
    getRoot().stopAllActions();
    getRoot().runSeq({act::fadeOut(kFadeOutTime), act::call({this, [this] { removeFromParent(); }})});
}
