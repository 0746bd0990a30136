/*
 * Flies a projectile from begin to end and plays its burst there. startBullet runs the move, whose
 * end calls bulletExplode, and the burst's end leads to bomFinish and the record's callback. One
 * pooled effect at a time is held in m_oEffect, so each stage returns the old one before taking
 * the next.
 */
#include "ui/slg/slgActor/WorldBullet.h"

#include "Game.h"
#include "engine/action/Actions.h"
#include "types/GlobalEvent.h"
#include "ui/common/Spine.h"
#include "ui/slg/SlgMapObjPool.h"

namespace {
constexpr std::string_view kClip = "animation";
}  // namespace

Ref<Node> WorldBullet::takeEffect(const std::string& name) {
    if (!pool() || name.empty()) return nullptr;
    Ref<Node> effect = pool()->getMapObjFromPool(SLG_MAP_POOL_OBJ_TYPE::Spine, {name});
    if (!effect) return nullptr;
    getWidget().addChild(effect);
    if (auto* spine = dynamic_cast<Spine*>(effect.get())) spine->fixParentCenterPos();
    return effect;
}

void WorldBullet::returnEffect() {
    if (!m_oEffect) return;
    m_oEffect->stopAllActions();
    m_oEffect->removeFromParent(false);
    if (pool()) pool()->retMapObjToPool(m_oEffect);
    m_oEffect = nullptr;
}

void WorldBullet::startBullet() {
    const SlgBulletInfo* info = getData();
    if (!info) return;
    Node& widget = getWidget();
    // Drops a move or a pending finish of an earlier flight, which would otherwise end this one
    // early.
    widget.stopAllActions();
    returnEffect();
    const double distance = (info->endPos - info->beginPos).length();
    // From (0, 0) to (300, 400) at 320 the flight takes 500 / 320 = 1.5625 seconds; a speed of 0
    // or less gives 0 seconds.
    const double seconds = info->speed > 0 ? distance / info->speed : 0;
    m_oEffect = takeEffect(info->flyspine);
    if (auto* spine = dynamic_cast<Spine*>(m_oEffect.get())) spine->changeAnimation(kClip, true);
    widget.setPosition(info->beginPos);
    if (m_oEffect) m_oEffect->setRotation(info->rotation.value_or(0));
    widget.runSeq({act::moveTo(seconds, info->endPos), act::call(Task(&widget, [this] { bulletExplode(); }))});
}

void WorldBullet::bulletExplode() {
    const SlgBulletInfo* info = getData();
    if (!info) return;
    returnEffect();
    const int ackPos = info->ackPos;
    m_oEffect = takeEffect(info->bombSpineName);
    Node& widget = getWidget();
    // Puts bomFinish off to the widget's own actions, so the effect is not returned to the pool
    // from inside its own end callback.
    const Task finish(&widget, [this, &widget] {
        widget.runSeq({act::delay(0), act::call(Task(&widget, [this] { bomFinish(); }))});
    });
    if (auto* spine = dynamic_cast<Spine*>(m_oEffect.get())) {
        spine->setScale(info->bomScale);
    } else if (m_oEffect) {
        m_oEffect->setScale(info->bomScale);
    }
    // The hit is told as the burst begins; the bullet leaves once the burst has played.
    Game.notify(GlobalEvent::SLG_BULLET_EXPLODE, ackPos);
    if (auto* spine = dynamic_cast<Spine*>(m_oEffect.get())) {
        spine->playAnimationOnce(kClip, false, finish);
    } else {
        // Without a skeletal burst nothing would report an end, so the finish is started here.
        finish();
    }
}

void WorldBullet::bomFinish() {
    returnEffect();
    const SlgBulletInfo* info = getData();
    if (info && info->explodeCallback) {
        // Copied first: the callback may take the bullet off the map, which drops the record and
        // the function stored in it.
        const std::function<void()> callback = info->explodeCallback;
        callback();
    }
}

void WorldBullet::removeFromParent() {
    getWidget().stopAllActions();
    returnEffect();
    MapActor::removeFromParent();
}
