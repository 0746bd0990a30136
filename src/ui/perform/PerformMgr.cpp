/*
 * Routes tips, flying items and power changes to two views that are opened on demand and closed
 * again from the frame update. The message lock drops unforced tips and flying items, but holds
 * power changes and merges them until it is lifted.
 */
#include "ui/perform/PerformMgr.h"

#include "Game.h"
#include "data/LogicCom.h"
#include "engine/core/Saturating.h"
#include "ui/common/UIManager.h"
#include "ui/hud/HudView.h"
#include "ui/perform/PerformView.h"
#include "ui/perform/TipsView.h"
#include "ui/tool/ToolData.h"

GAME_MODULE(PerformMgr)

PerformMgr::PerformMgr() {
    registerEventListener(GlobalEvent::ON_ROLE_ATTR_ADD,
                          [this](const Event& event) { onAttrAdded(event.data.as<RoleAttrAdd>()); });
    scheduleUpdate();
}

void PerformMgr::pushMsg(const std::string& text, Task done, bool force, std::optional<double> stayTime) {
    Node* scene = Game.getNowScenceObj();
    if (!scene || (isLockMsg_ && !force)) return;

    // An open tips view is reused and moved to the present scene if it hangs in another. The Ref
    // keeps it alive while it has no parent.
    const Ref<TipsView> tips = isOpen<TipsView>() ? *getView<TipsView>() : openView<TipsView>(this);
    if (tips->getParent() && tips->getParent() != scene) {
        tips->removeFromParent(false);
        scene->addChild(tips);
    }
    tips->showMsg(text, done, stayTime);
}

void PerformMgr::showFlyTools(const ToolAdd& gain) {
    if (isLockMsg_ || Game.uiManager->isHasPopUi()) return;
    const HudView* hud = Game.uiManager->getLayer<HudView>();
    if (Node* target = hud ? hud->getWidget(AttrTriple(gain.type, 0)) : nullptr) performView().flyTools(gain, *target);
}

void PerformMgr::setMsgLock(bool locked) {
    // Setting the present state again returns early, so a repeated lock does not lose the held
    // change.
    if (std::exchange(isLockMsg_, locked) == locked) return;
    const std::optional<RoleAttrAdd> held = std::exchange(heldPower_, {});
    if (held && !locked) performView().playPowerUp(*held);
}

void PerformMgr::update(double dt) {
    if (auto* tips = getView<TipsView>()) tips->keepClear(dt);
    call(&TipsView::tryClose);
    if (auto* view = getView<PerformView>(); view && view->shouldClose()) view->removeFromParent();
}

// Drops a held power change without playing it, unlike unlocking through setMsgLock().
void PerformMgr::clear() {
    isLockMsg_ = false;
    powerEff_ = true;
    heldPower_.reset();
}

void PerformMgr::onAttrAdded(const RoleAttrAdd& change) {
    if (change.old_value <= 0 || !change.is(E_BASE_ATTR::POWER)) return;
    // The command waits until power effects are enabled; the lock is then checked when it runs,
    // not when the event arrives.
    Game.logicCom->addCmd({this, [this] { return powerEff_; }}, {this, [this, change] { showPowerChange(change); }});
}

void PerformMgr::showPowerChange(RoleAttrAdd change) {
    if (!isLockMsg_) return performView().playPowerUp(change);
    // Changes from 100 to 120 and then to 150 are held as one from 100 to 150, with val 50.
    if (heldPower_) {
        change.old_value = heldPower_->old_value;
        change.val = saturatingSub(change.value, change.old_value);
    }
    heldPower_ = change;
}

PerformView& PerformMgr::performView() {
    return isOpen<PerformView>() ? *getView<PerformView>() : openView<PerformView>(this);
}
