/*
 * Moves a player's figure over the dungeon's nodes with its followers trailing behind, and keeps
 * its name, body, state effect and step badge up to date. A tap's walk asks the server and starts
 * in the reply, while an ordered walk starts at once; both turn a node path into points, send the
 * followers off, then walk the figure. On arrival the instance is told first, and the caller's
 * task runs after it. Follower ranks count from 1, and a rank sets how far short of the figure's
 * goal that follower stops. A node or state of 0 stands for none.
 */
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"

#include <cmath>

#include "Game.h"
#include "config/MysteryEntityConfig.h"
#include "engine/core/Saturating.h"
#include "engine/text/Label.h"
#include "types/GainSource.h"
#include "types/GlobalEvent.h"
#include "ui/common/GetGoodsView.h"
#include "ui/common/Spine.h"
#include "ui/mystery/CCMysteryScene.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/role/PlayerDB.h"
#include "util/sound_util.h"

namespace {

const Color kNameColor = Color{158, 255, 71};
const Color kNameOutline = Color{3, 37, 12};

Vec2 pointOf(const MysteryPoint& point) {
    return {double(point.x), double(point.y)};
}

// Sums the straight stretches between neighbouring points: (0,0), (3,4), (3,10) gives 5 + 6 = 11.
// Fewer than two points give 0, which callers must not use as a divisor for a speed.
double lengthOf(const std::vector<Vec2>& points) {
    double total = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    }
    return total;
}

}  // namespace

mysteryPlayer::mysteryPlayer(MS_ENTITY_TYPE type, int64_t logicId, Value data) : mysteryEntity(type, logicId) {
    m_Data = std::move(data);
    setEntitySize({100, 130});
    // The player's figures are the battle's.
    m_panSpine->setScale(kMapFigureScale);
    init();
}

void mysteryPlayer::init() {
    updatePlayerSpine();
    setEntityActionName({{MS_ENTITY_ACT_TYPE::eAttack, "attack"},
                         {MS_ENTITY_ACT_TYPE::eIdle, "idle"},
                         {MS_ENTITY_ACT_TYPE::eRun, "run"}});
    registerEvents();
    initEntityName();
    setName(m_Data["name"].text(), kNameColor, kNameOutline);
}

// Replaces the data and the name label alone. The body stays as it is, so a changed `nGender`
// shows after the next updatePlayerSpine().
void mysteryPlayer::updatePlayerData(Value data) {
    m_Data = std::move(data);
    setName(m_Data["name"].text(), kNameColor, kNameOutline);
}

// A player figure's logic id is compared with the player's uid, so the constructor must be given
// the uid as `logicId`.
bool mysteryPlayer::isOwnFigure() const {
    return Game.playerDB->getPlayerUid() == m_nLogicId;
}

// ---- State

void mysteryPlayer::updateCurState(int state, int leftSteps) {
    // State and step count are compared separately, so repeating the same values does nothing.
    // Going from state 2 to 5 reports 2 as removed, then 5 as added; going to 0 reports the
    // removal alone. m_curState has to be set before onUpdateStateSpine(), which reads it to
    // choose the new spine.
    if (state != m_curState) {
        if (m_curState != 0) onDelStateEffect(m_curState);
        if (state != 0) onAddStateEffect(state);
        m_curState = state;
        onUpdateStateSpine();
    }
    if (leftSteps != m_curState_left_step) {
        m_curState_left_step = leftSteps;
        updateShowStateStep();
    }
}

void mysteryPlayer::onAddStateEffect(int state) {
    if (isOwnFigure()) Game.dispatchCustomEvent(GlobalEvent::MYSTERY_ADD_STATE_EFFECT, state);
}

void mysteryPlayer::onDelStateEffect(int state) {
    if (isOwnFigure()) Game.dispatchCustomEvent(GlobalEvent::MYSTERY_DEL_STATE_EFFECT, state);
}

void mysteryPlayer::onUpdateStateSpine() {
    // The old effect goes first, so a state without a config row or without a spine name leaves
    // the figure with no effect rather than with the former one.
    if (m_curStateSpine) m_curStateSpine->removeFromParent();
    m_curStateSpine = nullptr;
    const MysteryStateEffectRow* row = m_curState != 0 ? mysteryStateEffectConfig.find(m_curState) : nullptr;
    if (!row || row->spine.empty()) return;
    m_curStateSpine = Spine::create(row->spine);
    m_panSpine->addChild(m_curStateSpine);
}

// The badge is copied on first need and then reused. If the copy yields nothing, the member stays
// null and the next change of steps tries again.
void mysteryPlayer::intStateLeftStepCompent() {
    if (!m_statestepCompent) {
        m_statestepCompent = copySceneTemplate(&CCMysteryScene::getLeftStepCompent, getContentHeight() + 15, 999);
    }
}

void mysteryPlayer::updateShowStateStep() {
    intStateLeftStepCompent();
    if (!m_statestepCompent) return;
    // The server counts the step being taken as left.
    const int shown = saturatingSub(m_curState_left_step, 1);
    // With 3 steps left the badge reads 2; with 1 left it is hidden, as the last step is already
    // being taken. The saturating subtraction keeps the smallest int from wrapping to a large
    // positive number.
    m_statestepCompent->setVisible(shown > 0);
    if (shown <= 0) return;
    if (auto* text = dynamic_cast<TextBlock*>(m_statestepCompent->getChildByName("labText"))) text->setString(shown);
}

// ---- Body

void mysteryPlayer::updatePlayerSpine() {
    setEntitySpine(defaultBodyOf(m_Data["nGender"].asInt()));
    doAction(MS_ENTITY_ACT_TYPE::eIdle, true);
}

// Idle is started again after the swap so that the new spine does not depend on what the former
// one was playing. The change is not stored: the next updatePlayerSpine() brings back the default
// body.
void mysteryPlayer::changeBody(const std::string& effectName) {
    setEntitySpine(effectName);
    doAction(MS_ENTITY_ACT_TYPE::eIdle, true);
}

void mysteryPlayer::registerEvents() {
    listenCustomEventWithSceneGraphPriority(GlobalEvent::GET_GOODS_VIEW_CLOSE,
                                            {this, [this](const Event& event) { onGetGoodsViewClose(event); }});
    listenCustomEventWithSceneGraphPriority(GlobalEvent::MYSTETY_GETED_JADE,
                                            {this, [this](const Event& event) { onGetJadeClose(event); }});
}

// Resumes a postponed walk once the reward popup has closed. Closing a popup from another source,
// or an event with other data, leaves the postponed node waiting.
void mysteryPlayer::onGetGoodsViewClose(const Event& event) {
    const GetGoodsClosed* closed = event.data.find<GetGoodsClosed>();
    if (closed && closed->source == E_SOURCE::MYSTERY_DUP_AWARD) doWaitMovePos();
}

void mysteryPlayer::onGetJadeClose(const Event& /*event*/) {
    doWaitMovePos();
}

// ---- Walks

std::vector<Vec2> mysteryPlayer::pathPoints(const std::vector<int>& path) const {
    std::vector<Vec2> points;
    if (!m_oDupIntance) return points;
    const MysteryConfigHelper& config = m_oDupIntance->getConfig();
    int previous = m_nCurPosId;
    // The path lists the destination first, so it is read backwards. From node 3 the path {7, 5}
    // gives the points of road 3 to 5 and then those of 5 to 7; `previous` carries the end of one
    // road over as the start of the next.
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
        for (const MysteryPoint& point : config.calcNodePathPt(previous, *step).points)
            points.push_back(pointOf(point));
        previous = *step;
    }
    return points;
}

void mysteryPlayer::walkPoints(const std::vector<Vec2>& points, int node, bool focus, bool immediate, Task onArrive) {
    moveBySpeed(kSpeed, points, focus, immediate, {this, [this, node, onArrive] {
                                                       if (m_oDupIntance)
                                                           m_oDupIntance->onEntityMoveToNode(*this, node);
                                                       onArrive();
                                                   }});
    // The begin node is the current node at this moment, so the caller must not have moved it to
    // the destination beforehand.
    Game.dispatchCustomEvent(GlobalEvent::MYSTERY_MOVE_TO, Value::map({{"beginId", m_nCurPosId}, {"endId", node}}));
}

// True means that the request was sent, not that the figure is walking. On false nothing was sent
// and `onArrive` is not called.
bool mysteryPlayer::moveToNode2(int node, bool focus, bool immediate, Task onArrive) {
    if (m_bIsInCarry || m_bRunning || !m_oDupIntance || m_nCurPosId == node) return false;
    const std::optional<std::vector<int>> path = m_oDupIntance->checkCanMoveToNode(m_nCurPosId, node);
    if (!path || path->empty()) return false;
    Game.mysteryLogicCom->reqPlayerMove(*path, {this, [this, path = *path, node, focus, immediate, onArrive] {
                                                    // The instance may be gone by the time the reply
                                                    // comes, so it is checked again. The points are
                                                    // worked out here rather than before the request, so
                                                    // that they start from the node that is current now.
                                                    if (!m_oDupIntance) return;
                                                    if (!m_oDupIntance->getConfig().getNodePos(node)) return;
                                                    const std::vector<Vec2> points = pathPoints(path);
                                                    // The followers' trails run through the figure's
                                                    // present position, so they are laid out before its
                                                    // own walk begins.
                                                    followersMoveToPtList(points, immediate);
                                                    walkPoints(points, node, focus, immediate, onArrive);
                                                }});
    return true;
}

// Takes the same road and the same checks as moveToNode2(), but sends no request, since the server
// gave the order. The view follows the figure.
void mysteryPlayer::onMoveToNode(int node) {
    if (m_bIsInCarry || m_bRunning || !m_oDupIntance || m_nCurPosId == node) return;
    if (!m_oDupIntance->getConfig().getNodePos(node)) return;
    const std::optional<std::vector<int>> path = m_oDupIntance->checkCanMoveToNode(m_nCurPosId, node);
    if (!path || path->empty()) return;
    const std::vector<Vec2> points = pathPoints(*path);
    followersMoveToPtList(points, false);
    walkPoints(points, node, true, false, {});
}

void mysteryPlayer::moveToNode(double seconds, int node, bool focus, bool immediate, Task onArrive) {
    if (m_bIsInCarry || m_bRunning || !m_oDupIntance) return;
    const std::optional<std::vector<int>> path = m_oDupIntance->checkCanMoveToNode(m_nCurPosId, node);
    if (!path || !m_oDupIntance->getConfig().getNodePos(node) || !m_oDupIntance->getConfig().getNodeConfig(m_nCurPosId))
        return;
    const MysteryNodePath road = m_oDupIntance->getConfig().calcNodePathPt(m_nCurPosId, node);
    std::vector<Vec2> points;
    for (const MysteryPoint& point : road.points) points.push_back(pointOf(point));
    followersMove(node, immediate);
    // The speed is rounded up, so the walk takes at most the given time: 500 in 1.5 seconds gives
    // 334 instead of 333.3. Without a time the normal walking speed is used. The followers keep to
    // kSpeed either way.
    const double speed = seconds > 0 ? std::ceil(road.distance / seconds) : kSpeed;
    moveBySpeed(speed, points, focus, immediate, {this, [this, node, onArrive] {
                                                      if (m_oDupIntance) m_oDupIntance->onEntityMoveToNode(*this, node);
                                                      onArrive();
                                                  }});
}

void mysteryPlayer::doWaitMovePos() {
    if (!m_nWaitToMovePos) return;
    // The wait is cleared before the walk is tried, so a second closing event cannot start it
    // again. If moveToNode2() refuses, the postponed walk is dropped.
    const int node = *std::exchange(m_nWaitToMovePos, std::nullopt);
    moveToNode2(node, true);
}

// Does nothing for a figure that has no current node yet, or when the target node is blocked. The
// base class's moveToNode() is called by name because the override here would look for a road.
void mysteryPlayer::transToNode(int node, double seconds) {
    if (m_nCurPosId == 0 || !m_oDupIntance || m_oDupIntance->checkNodeIsBlock(node)) return;
    const std::optional<MysteryPoint> at = m_oDupIntance->getConfig().getNodePos(node);
    if (!at) return;
    if (seconds <= 0) {
        // The arrival, and with it the current node, comes next frame: the followers line up along the road from
        // the node the figure left.
        mysteryEntity::moveToNode(0, node, false, true);
        followersMove(node, true);
        return;
    }
    mysteryEntity::moveToNode(seconds, node, false, false);
    moveAllFollowerByTime(seconds, pointOf(*at));
}

void mysteryPlayer::moveToMapPos(Vec2 point, double seconds, bool focus, bool noFollowers) {
    movetoPtList({{seconds, point}}, focus);
    if (!noFollowers) moveAllFollowerByTime(seconds, point);
}

// ---- Followers

void mysteryPlayer::addFollowerByLogicId(int64_t logicId) {
    if (!m_oDupIntance) return;
    if (mysteryEntity* entity = m_oDupIntance->getEntityByLogicId(logicId)) addFollower(*entity);
}

// Ranks follow the order of joining. An entity that already follows is left alone, as a second
// entry would give it two ranks and two competing walks.
void mysteryPlayer::addFollower(mysteryEntity& follower) {
    if (getFollowIdx(follower.getLogicId())) return;
    m_tFollower.emplace_back(&follower);
    follower.setBlockPosId(0);
}

std::optional<int> mysteryPlayer::getFollowIdx(int64_t logicId) const {
    for (size_t i = 0; i < m_tFollower.size(); ++i) {
        if (m_tFollower[i]->getLogicId() == logicId) return int(i) + 1;
    }
    return std::nullopt;
}

// With A (0,0), B (100,0) and length 60 the share is 0.6 and the result (40,0). A length beyond
// the distance goes past A on the same line: 120 gives (-20,0). When A and B coincide there is no
// direction, and A is returned to avoid dividing by zero.
Vec2 mysteryPlayer::calcTargetLenPt(Vec2 a, Vec2 b, double length) {
    const double distance = std::hypot(b.x - a.x, b.y - a.y);
    if (distance <= 0) return a;
    const double share = length / distance;
    return {b.x - (b.x - a.x) * share, b.y - (b.y - a.y) * share};
}

// Walks back from the end, using up the rank's distance stretch by stretch. For (0,0), (100,0),
// (100,50) and rank 1, the last stretch of 50 leaves 10 of the 60, so the trail is (0,0), (90,0).
// The check for an empty list must stay first, because size() - 1 would wrap around.
std::vector<Vec2> mysteryPlayer::calFollowPos(int rank, const std::vector<Vec2>& points) {
    if (points.empty()) return {};
    double left = getFollowLen(rank);
    for (size_t k = points.size() - 1; k >= 1; --k) {
        const double length = std::hypot(points[k].x - points[k - 1].x, points[k].y - points[k - 1].y);
        if (left < length) {
            std::vector<Vec2> trail(points.begin(), points.begin() + k);
            trail.push_back(calcTargetLenPt(points[k - 1], points[k], left));
            return trail;
        }
        left -= length;
    }
    return {points.front()};
}

std::optional<Vec2> mysteryPlayer::recalFollowPos(int rank) const {
    if (rank < 1 || rank > int(m_tFollower.size())) return std::nullopt;
    Vec2 reference = getPosition();
    // The follower is placed on the line from the last node to the figure, on the side it came
    // from. Without a last node both ends are the figure's position, so the place is the figure's
    // own.
    if (m_nLastPosId > 0) {
        if (!m_oDupIntance) return std::nullopt;
        const std::optional<MysteryPoint> last = m_oDupIntance->getConfig().getNodePos(m_nLastPosId);
        if (!last) return std::nullopt;
        reference = pointOf(*last);
    }
    return calcTargetLenPt(reference, getPosition(), getFollowLen(rank));
}

void mysteryPlayer::followerRetToPt(int64_t logicId, bool immediate) {
    const std::optional<int> rank = getFollowIdx(logicId);
    if (!rank) return;
    if (const std::optional<Vec2> place = recalFollowPos(*rank)) moveFollower(*rank, *place, false, immediate);
}

// Each follower goes from where it stands through the figure's position and on along the figure's
// points, cut short by its rank. With the figure at x = 0 walking to 300, the second follower at
// -120 ends at 300 - 120 = 180.
void mysteryPlayer::followersMoveToPtList(const std::vector<Vec2>& points, bool immediate) {
    const Vec2 figure = getPosition();
    for (size_t i = 0; i < m_tFollower.size(); ++i) {
        const Ref<mysteryEntity> follower = m_tFollower[i];
        std::vector<Vec2> path{follower->getPosition(), figure};
        path.insert(path.end(), points.begin(), points.end());
        const std::vector<Vec2> trail = calFollowPos(int(i) + 1, path);
        // On arrival the follower turns towards the figure's position at that time, and its own
        // place is reported to the server, rounded up.
        follower->moveBySpeed(kSpeed, trail, false, immediate, {follower.get(), [this, follower = follower.get()] {
                                                                    follower->changeDirctionByPt(getPosition());
                                                                    Game.mysteryLogicCom->reqUpdateEntity(
                                                                        follower->getLogicId(),
                                                                        int(std::ceil(follower->getPositionX())),
                                                                        int(std::ceil(follower->getPositionY())));
                                                                }});
    }
}

void mysteryPlayer::followersMove(int node, bool immediate) {
    if (!m_oDupIntance) return;
    const MysteryConfigHelper& config = m_oDupIntance->getConfig();
    const std::optional<MysteryPoint> at = config.getNodePos(node);
    if (!at) return;
    std::vector<Vec2> points;
    // Neighbouring nodes are joined by their road. Otherwise, or before the figure has a node, the
    // followers head straight for the target point.
    if (m_nCurPosId != 0 && config.checkIsNearNode(m_nCurPosId, node)) {
        for (const MysteryPoint& point : config.calcNodePathPt(m_nCurPosId, node).points)
            points.push_back(pointOf(point));
    } else {
        points.push_back(pointOf(*at));
    }
    followersMoveToPtList(points, immediate);
}

// Ranks outside 1 to the number of followers are ignored. The route handed over begins at the
// figure's position, not at the follower's, and ends exactly on `point` with no rank distance
// taken off.
void mysteryPlayer::moveFollower(int rank, Vec2 point, bool focus, bool immediate) {
    if (rank < 1 || rank > int(m_tFollower.size())) return;
    m_tFollower[rank - 1]->moveBySpeed(kSpeed, {getPosition(), point}, focus, immediate);
}

void mysteryPlayer::moveFollowerByLogicId(int64_t logicId, Vec2 point, bool focus) {
    if (const std::optional<int> rank = getFollowIdx(logicId)) moveFollower(*rank, point, focus);
}

// All share the time rather than the speed, so a follower with a longer trail moves faster. One
// whose whole trail is shorter than its rank's distance gets a single point back and stays where
// it is.
void mysteryPlayer::moveAllFollowerByTime(double seconds, Vec2 point) {
    const Vec2 figure = getPosition();
    for (size_t i = 0; i < m_tFollower.size(); ++i) {
        mysteryEntity& follower = *m_tFollower[i];
        moveFollowerByTime(follower, seconds, calFollowPos(int(i) + 1, {follower.getPosition(), figure, point}));
    }
}

// Unlike moveAllFollowerByTime(), this sends the follower onto the point itself. The speed is
// measured from the figure's position because the route starts there.
void mysteryPlayer::moveFollowerByLogicIdAndTime(int64_t logicId, double seconds, Vec2 point) {
    const std::optional<int> rank = getFollowIdx(logicId);
    if (!rank) return;
    const Vec2 figure = getPosition();
    const double stretch = std::hypot(point.x - figure.x, point.y - figure.y);
    const double speed = seconds > 0 ? stretch / seconds : 0;
    m_tFollower[*rank - 1]->moveBySpeed(speed, {figure, point}, false, seconds <= 0);
}

void mysteryPlayer::moveFollowerByTime(mysteryEntity& follower, double seconds, const std::vector<Vec2>& points) {
    const double length = lengthOf(points);
    // A single point or a zero length gives nothing to walk and would lead to a speed of 0.
    if (points.size() < 2 || length <= 0) return;
    if (seconds <= 0) {
        follower.moveBySpeed(0, points, false, true);
        return;
    }
    // A trail of 210 in 0.6 seconds gives a speed of 350.
    follower.moveBySpeed(length / seconds, points, false, false);
}

// ---- Attack

void mysteryPlayer::initEffect() {
    if (m_AckSpine) return;
    m_AckSpine = Spine::create("mystery_thunder1", {.isLoop = false});
    m_AckSpine->setPosition(getContentWidth() / 2, 0);
    m_AckSpine->hide();
    addChild(m_AckSpine, 400);
}

void mysteryPlayer::doAttackAction() {
    initEffect();
    m_AckSpine->hideFirstFrame();
    m_AckSpine->playAnimationOnce("born", false, {m_AckSpine.get(), [spine = m_AckSpine.get()] { spine->hide(); }});
    // The attack plays once, so its end has to start the idle loop again. The thunder effect hides
    // itself separately, when its own animation ends.
    doAction(MS_ENTITY_ACT_TYPE::eAttack, false, {this, [this] { doAction(MS_ENTITY_ACT_TYPE::eIdle, true); }});
    common_util::playSoundByConfig("mystery_thunder");
}
