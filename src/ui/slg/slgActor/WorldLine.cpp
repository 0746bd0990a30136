#include "ui/slg/slgActor/WorldLine.h"

#include <cmath>
#include <numbers>

#include "engine/action/Actions.h"
#include "engine/core/Findings.h"
#include "engine/render/Sprite.h"
#include "lib/TimeEx.h"

namespace {
constexpr std::string_view kFirstLine = "uires/slg/line_0.png";
/// The line's texture flows towards the target, a twentieth of its width a frame at 30 frames a second.
constexpr Vec2 kLineScroll{0.05 * 64 * 30, 0};
constexpr double kCartOrigin = 140;
constexpr double kAfterAttackOrigin = 120;
/// A march too short for its origin offset starts this far behind its start.
constexpr double kShortMarchBack = 10;

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}
}  // namespace

void WorldLine::createLineSprite() {
    if (m_LineUVSprite) return;
    m_LineUVSprite = make<Sprite>(kFirstLine);
    m_LineUVSprite->setAnchorPoint({0, 0.5});
    m_LineUVSprite->setScrollSpeed(kLineScroll);
}

void WorldLine::attachWidget() {
    Node& widget = getWidget();
    widget.setAnchorPoint({0.5, 0});
    m_panSpine = widget.find("panSpine");
    if (m_panSpine) m_panSpine->setVisible(false);
    m_tSpineList.clear();
}

void WorldLine::updateInfo(const WorldLineRecord* record) {
    if (!record) return;
    m_nFrameCount = 0;
    m_nAnimaPause = 0;
    setData(*record);
}

double WorldLine::getTargetOffetLength() const {
    const int size = getData() ? getData()->end_size : 1;
    return size >= 3 ? 200 : size == 2 ? 150 : 80;
}

void WorldLine::setPosition(Vec2 point) {
    getWidget().setPosition(point);
    if (m_LineUVSprite) m_LineUVSprite->setPosition(point);
}

void WorldLine::setParentLayout(Node& layerNode, int /*zOrder*/) {
    if (!getWidget().getParent()) layerNode.addChild(&getWidget(), kWidgetZ);
    if (m_LineUVSprite && !m_LineUVSprite->getParent()) layerNode.addChild(m_LineUVSprite, kLineZ);
}

void WorldLine::recalcShowInfo(bool showCart, bool fromOrigin, bool afterAttack) {
    const WorldLineRecord* record = getData();
    if (!record) return;
    m_bShowCar = showCart;
    m_bAtkBack = afterAttack;
    scheduleUpdate();
    const Vec2 span = m_ViewEndPos - m_ViewStartPos;
    m_nDistance = span.length();

    const double now = TimeUtil.getCurTimeStamp();
    const double elapsed = std::max(0.0, now - record->start_time);
    const double total = record->end_time - record->start_time;
    double remaining = record->end_time - now;

    const Vec2 direction = m_nDistance > 0 ? span * (1 / m_nDistance) : Vec2{};
    const double reach = std::max(0.0, m_nDistance - getTargetOffetLength());
    const Vec2 stop = m_ViewStartPos + direction * reach;
    double originOffset = showCart ? kCartOrigin : afterAttack ? kAfterAttackOrigin : 0;
    if (reach <= originOffset) originOffset = reach - kShortMarchBack;
    const Vec2 origin = m_ViewStartPos + direction * originOffset;
    const Vec2 current = elapsed > total || total <= 0 ? stop : origin + (stop - origin) * (elapsed / total);

    Node& widget = getWidget();
    widget.setPosition(fromOrigin ? origin : current);
    updateLine();

    widget.stopAllActions();
    remaining = std::ceil(remaining);
    m_targetPos = stop;
    if (remaining > 0) widget.runAction(act::moveTo(remaining, stop));
    widget.setVisible(false);
    updateSoldierPos(true);
}

void WorldLine::updateLine() {
    const double theta = degrees(std::atan2(m_ViewEndPos.y - m_ViewStartPos.y, m_ViewEndPos.x - m_ViewStartPos.x));
    m_CurLineAngle = std::fmod(std::fmod(-theta, 360) + 360, 360);
    if (!m_LineUVSprite || !getData()) return;
    m_LineUVSprite->setTexture("uires/slg/line_" + std::to_string(getData()->line_type) + ".png");
    m_LineUVSprite->setTiled(true);
    m_LineUVSprite->setScrollSpeed(kLineScroll);
    m_LineUVSprite->setContentSize({m_nDistance, kLineHeight});
    m_LineUVSprite->setRotation(-theta);
}

void WorldLine::updateSoldierPos(bool forced) {
    if (!forced) {
        m_nFrameCount = (m_nFrameCount + 1) % kCheckEveryFrames;
        if (m_nFrameCount != 0) return;
    }
    Node& widget = getWidget();
    const Vec2 at = widget.getPosition();
    const bool inView = m_fCheckFunction && m_fCheckFunction(at.x, at.y);
    if (!inView && widget.isVisible()) {
        widget.setVisible(false);
        clearActorSpine();
    } else if (inView && !widget.isVisible()) {
        widget.setVisible(true);
        showActorSpine();
    }
}

void WorldLine::showActorSpine() {
    // The troops' soldiers, their flags and the cart are built by the march's own animation.
    notYetBuilt("WorldLine::showActorSpine");
}

void WorldLine::updateAckAction() {
    if (m_beginAck) return;
    // The soldiers' swings and shots are the march's own animation; until they play, the attack ends at once.
    notYetBuilt("WorldLine::updateAckAction");
    if (m_AttackCallBack) m_AttackCallBack(getId());
}

void WorldLine::updateFunc(double /*dt*/) {
    updateSoldierPos(false);
}

void WorldLine::clearActorSpine() {
    for (const Ref<Node>& soldier : m_tSpineList) soldier->removeFromParent();
    m_tSpineList.clear();
    MapActor::clearActorSpine();
}

void WorldLine::removeFromParent() {
    m_beginAck = m_bWaitDie = false;
    getWidget().stopAllActions();
    MapActor::removeFromParent();
    if (m_LineUVSprite) m_LineUVSprite->removeFromParent(false);
}
