/*
 * Puts views, shades and messages in front of the player. `addLayer` is the common way in: it
 * announces a view and then attaches it, and a shade without a parent takes this way too. The two
 * shades are kept in the state, so there is at most one of each. `tipError` looks up a server code
 * and passes it on as a short message, a dialog or the recharge tip, or stays silent.
 */
#include "GameState.h"
#include "config/MsgConfig.h"
#include "data/GameCom.h"
#include "engine/platform/Files.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Pictures.h"
#include "types/ShellEvents.h"
#include "ui/common/CCSnapShootUI.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"
#include "ui/gm/GmInputUI.h"
#include "ui/perform/PerformMgr.h"
#include "ui/recharge/RechargeCom.h"

namespace {

// Black at 175 of 255, about 69 percent opaque.
constexpr Color kShade{0, 0, 0, 175};
constexpr int kNotEnoughGold = 101;

/// Shows the shade, which is made on first use, unless it is shown already.
void showShade(Ref<Node>& shade, Node* parent, int zOrder) {
    if (!shade) shade = make<LayerColor>(kShade);
    // A shade already on stage keeps its parent and order; the arguments of a second call have no
    // effect.
    if (shade->getParent()) return;
    if (parent) {
        parent->addChild(shade, zOrder);
    } else {
        Game.addLayer(shade, zOrder);
    }
}

}  // namespace

void GameClass::addLayer(const Ref<Node>& view, int zOrder, bool centred) {
    ViewOpenEvent opening{.name = {}, .addr = &*view, .viewType = {}};
    // Only a `UIer` has a name and a view type. Any other node is announced with an empty name,
    // which also keeps it out of the release log.
    if (auto* screen = dynamic_cast<UIer*>(view.get())) {
        opening.name = screen->getClassName();
        opening.viewType = screen->getViewType();
        screen->scheduleInner();
    }
    printInfo("addLayer:%s", opening.name);
    // What a replay of recorded touches waits for before it touches the view.
    if (!opening.name.empty()) printRelease("===GameClass view is open: %s", opening.name);
    // Sent before the view is attached below, so a listener must not expect to find it under its
    // new parent yet.
    dispatchCustomEvent(GlobalEvent::VIEW_OPEN_EVENT, opening);

    if (centred) view->setPosition(display::center());
    // The top scene, since one that is about to be replaced would take the view with it.
    Node* parent = zOrder == UIZorder::NetCloseTips ? director().getTopScene() : getNowScenceObj();
    if (!parent) fail("addLayer: there is no scene for %s", opening.name);
    parent->addChild(view, zOrder);
}

void GameClass::addDark(Node* parent, int zOrder) {
    showShade(state_->darkLayer, parent, zOrder);
}

void GameClass::removeDark() {
    // The field is emptied before the layer leaves, so whatever runs during the removal finds no
    // dark layer. The next `addDark` builds a new one.
    if (const Ref<Node> dark = std::exchange(state_->darkLayer, nullptr)) dark->removeFromParent();
}

void GameClass::addMask(Node* parent, int zOrder) {
    showShade(state_->mask, parent, zOrder);
}

void GameClass::removeMask() {
    // The mask stays in the state and is used again, unlike the dark layer.
    if (state_->mask) state_->mask->removeFromParent();
}

void GameClass::openGMView() {
    // The second test keeps a repeated key press from stacking another copy.
    if (GmInputUI::isAllowed() && !uiManager->isOpen<GmInputUI>()) addLayer(make<GmInputUI>(), UIZorder::TipsHeight);
}

void GameClass::openSnapshootUI(std::optional<double> holdTime, Task captured, Task done) {
    CCSnapShootUI::open(holdTime, captured, done);
}

void GameClass::cacheAllClear() {
    files().purgeCachedEntries();
    pictures().forgetAll();
}

void GameClass::tipMsg(const std::string& text, std::optional<double> stayTime, Task done, bool force) {
    // An empty text ends here, so its `done` does not run either.
    if (text.empty()) return;
    printLog("tip", text);
    pfmMgr->pushMsg(text, done, force, stayTime);
}

void GameClass::tipError(int code, std::optional<double> stayTime, Task done) {
    const MsgRow* message = MsgConfig.find(code);
    // An unknown code returns without even a log line.
    if (!message || message->event == MsgEvent::Silent) return;
    // Follows the test above, so this code too stays quiet if its row is missing or silent.
    // Otherwise the recharge tip replaces the row's text.
    if (code == kNotEnoughGold) return rcgCom->showRcgTips();

    printError("GOT SERVER ERROR CODE : errCode =%d Tips = %s", code, message->text);
    // `stayTime` and `done` matter only for this form; the dialog takes neither.
    if (message->event == MsgEvent::Toast) tipMsg(message->text, stayTime, done);
    if (message->event == MsgEvent::Dialog)
        tinyCom->showModalDialog({.content = message->text, .callback2 = {this, [] {}}});
}
