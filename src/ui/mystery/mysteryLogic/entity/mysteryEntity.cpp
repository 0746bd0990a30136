/*
 * Gives a dungeon map entity its shared behaviour: it builds the figure's skeleton under a holder
 * node, plays actions by type, walks timed points and tells the instance which map node it blocks.
 * onAddToDup supplies the instance pointer that scene, block and movement work depends on, and
 * onRemoveFromDup clears it. Walks run as actions on the entity itself, while next-frame work runs
 * on the holder and so outlasts a stopped walk. While m_bRunning is set, doAction ignores
 * requests, so code that ends a walk clears the flag before asking for another action. The factory
 * at the end turns a kind and its arguments into the matching subclass.
 */
#include "ui/mystery/mysteryLogic/entity/mysteryEntity.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Game.h"
#include "config/EffMgrConfig.h"
#include "config/MysteryConfig.h"
#include "config/MysteryEntityConfig.h"
#include "engine/action/Actions.h"
#include "engine/core/Services.h"
#include "engine/scene/DepthSorter.h"
#include "engine/text/Label.h"
#include "engine/widget/Widget.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "ui/common/Spine.h"
#include "ui/common/clicks.h"
#include "ui/mystery/CCMysteryScene.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/entity/mysteryAward.h"
#include "ui/mystery/mysteryLogic/entity/mysteryComTrigger.h"
#include "ui/mystery/mysteryLogic/entity/mysteryMonster.h"
#include "ui/mystery/mysteryLogic/entity/mysteryNpc.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"
#include "ui/role/PlayerCom.h"
#include "util/RichTextUtil.h"

namespace {

// In seconds. It is shorter than a frame at ordinary frame rates, so a delay of this length is due
// at the next update.
constexpr double kNextFrame = 0.001;
/// The speech bubble and the progress bar stand this far above the entity's top.
constexpr double kOverHead = 25;

/// The upper bounds of the direction sectors, clockwise from the right with y pointing up.
constexpr std::pair<double, int> kSectors[] = {{12, 3},  {78, 2},  {102, 1}, {168, 8}, {192, 7},
                                               {258, 6}, {282, 5}, {348, 4}, {360, 3}};

}  // namespace

mysteryEntity::mysteryEntity(MS_ENTITY_TYPE type, int64_t logicId, int direction)
    : m_nEntityType(type), m_nLogicId(logicId), m_nDir(std::max(1, direction)) {
    // Anchoring at the middle of the bottom edge makes the entity's position the point where the
    // figure stands.
    setAnchorPoint({0.5, 0});
    // The holder outlives the skeletons swapped inside it, so the scale set on it carries over to
    // the next one.
    m_panSpine = make<Node>();
    m_panSpine->setContentSize({1, 1});
    m_panSpine->setPosition(0, 0);
    addChild(m_panSpine, int(ENTITY_CHILD_ZORDER::eEntity_Spine));
}

mysteryEntity::~mysteryEntity() = default;

// A width of 120 puts the holder at x = 60. The name, click panel, bubble and bars read the size
// when they are created, so it has to be set before them.
void mysteryEntity::setEntitySize(Size size) {
    setContentSize(size);
    m_panSpine->setPosition(size.width / 2, 0);
}

// {80} gives 80 by 100, and entries after the second are ignored.
Size mysteryEntity::sizeOfRow(const std::vector<int>& size) {
    return {double(size.size() > 0 ? size[0] : 100), double(size.size() > 1 ? size[1] : 100)};
}

void mysteryEntity::fitBattleFigure(std::string_view effect, double scale) {
    constexpr std::string_view kBattleFigures = "battle/model";
    const EffMgrRow* row = EffMgrConfig.find(effect);
    const bool battleFigure = row && row->file_name.starts_with(kBattleFigures);
    // The scale is assigned, not multiplied onto the present one, so repeated calls do not
    // compound. A battle figure at scale 1.5 gets 1.5 * 0.32 = 0.48; an effect without a row keeps
    // 1.5.
    m_panSpine->setScale(battleFigure ? scale * kMapFigureScale : scale);
}

// ---- Name and speech

void mysteryEntity::initEntityName() {
    if (m_olabName) return;
    m_olabName = make<Label>("", 20);
    m_olabName->setAnchorPoint({0.5, 0});
    m_olabName->setPosition(getContentWidth() / 2, getContentHeight());
    addChild(m_olabName, int(ENTITY_CHILD_ZORDER::eEntity_Name));
}

void mysteryEntity::setName(const std::string& text, Color color, Color outline) {
    // Without a label from initEntityName the text is dropped, not kept for later.
    if (!m_olabName) return;
    m_olabName->setString(text);
    m_olabName->setTextColor(color);
    m_olabName->enableOutline(outline, 1);
}

// The first call copies the scene's bubble and notes the sizes of its board and content. Later
// calls put those sizes back, since say resizes both, and move the bubble to the new height.
// Without a given height, an entity 100 high gets its bubble at 125.
void mysteryEntity::initSayComponent(std::optional<double> y) {
    const double at = y.value_or(getContentHeight() + kOverHead);
    if (m_sayComponent) {
        if (Node* board = m_sayComponent->getChildByName("board")) board->setContentSize(sayBoardSize_);
        if (Node* content = m_sayComponent->getChildByName("panContentTip")) content->setContentSize(sayContentSize_);
        m_sayComponent->setPositionY(at);
        return;
    }
    m_sayComponent = copySceneTemplate(&CCMysteryScene::getSayComponent, at, int(ENTITY_CHILD_ZORDER::eEntity_Say));
    if (!m_sayComponent) return;
    if (Node* board = m_sayComponent->getChildByName("board")) sayBoardSize_ = board->getContentSize();
    if (Node* content = m_sayComponent->getChildByName("panContentTip")) sayContentSize_ = content->getContentSize();
}

void mysteryEntity::say(std::optional<double> y, const std::string& text, double seconds, int noBoard) {
    // An entity off the map cannot copy the template, but a bubble made earlier can still speak.
    if (!m_oDupIntance && !m_sayComponent) return;
    const std::string decorated = Game.playerCom->decorateStr(text);
    initSayComponent(y);
    if (!m_sayComponent) return;
    Node* board = m_sayComponent->getChildByName("board");
    Node* board2 = m_sayComponent->getChildByName("board_2");
    Node* content = m_sayComponent->getChildByName("panContentTip");
    if (board) board->setContentSize({275, 65});
    if (content) {
        content->setContentSize({240, 38});
        content->removeAllChildren();
    }
    // The previous message's fade-out and hide may still be pending and would cut the new message
    // short.
    m_sayComponent->stopAllActions();
    const bool boardless = noBoard > 0;
    if (board) board->setVisible(!boardless);
    if (board2) board2->setVisible(!boardless);
    // Only the default height is lowered, from 125 to 105 for an entity 100 high. The shift does
    // not add up over calls, because initSayComponent has just set the height afresh.
    if (boardless && !y) m_sayComponent->setPositionY(m_sayComponent->getPositionY() - 20);
    // A lone emoji code, with or without brackets, is shown as its animation.
    std::string copy = text;
    std::ranges::replace(copy, '[', '|');
    std::ranges::replace(copy, ']', '|');
    std::vector<std::string> pieces;
    // Splits at the bars and skips empty pieces: "[012]" has become "|012|" and yields just "012",
    // while "hi[012]" yields two pieces and goes to the rich text. find's "not found" is cut to
    // the text's length, so the last piece is taken too and the next start lies past the end,
    // which stops the loop.
    for (size_t start = 0; start <= copy.size();) {
        const size_t end = std::min(copy.find('|', start), copy.size());
        if (end > start) pieces.push_back(copy.substr(start, end - start));
        start = end + 1;
    }
    const auto isEmoji = [](const std::string& piece) {
        // The casts matter because isdigit is undefined for negative char values, which bytes of
        // non-ASCII text can have.
        return piece.size() == 3 && piece[0] == '0' && std::isdigit((unsigned char)piece[1]) &&
               std::isdigit((unsigned char)piece[2]);
    };
    if (content) {
        if (pieces.size() == 1 && isEmoji(pieces[0])) {
            const Ref<Spine> emoji = Spine::create(
                "", {.ani = "animation", .file_name = formatText("uieffect/emoji/%s/skeleton", pieces[0])});
            content->addChild(emoji);
            emoji->fixParentCenterPos();
        } else {
            // The content takes the text's size, and the board keeps its margins around it.
            Game.richTextUtil->createByParams({.content = decorated,
                                               .richtext_type = E_CONTENT_TYPE::CONTENT_FOR_CHAT,
                                               .parentNode = content,
                                               .auto_fit_width = true,
                                               .bgNode = board});
        }
    }
    m_sayComponent->show();
    // The fade-in of zero seconds brings back the opacity that an earlier fade-out took away.
    m_sayComponent->runSeq({act::fadeIn(0), act::delay(seconds), act::fadeOut(0.2), act::hide()});
}

// ---- Facing

void mysteryEntity::setSpineFlippedX(bool flipped) {
    if (m_Spine) m_Spine->setFlippedX(flipped);
}

// The sign is turned because atan2 counts anticlockwise while the sectors run clockwise. A target
// straight below gives atan2 = -90 and so 90; one straight above gives -90, wrapped to 270. Equal
// points give 0, the same as a target to the right.
double mysteryEntity::calcAngleByPt(Vec2 from, Vec2 to) {
    const double degrees = -std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi;
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

int mysteryEntity::calcDirByAngle(double degrees) {
    double angle = std::fmod(degrees, 360.0);
    if (angle < 0) angle += 360;
    // The first bound not below the angle wins, so the table must stay in ascending order: 30
    // gives 2, 90 gives 1, 270 gives 5. The sector to the right straddles zero and therefore has
    // two entries, up to 12 and from 348 on. Straight directions span 24 degrees, diagonal ones
    // 66.
    for (const auto& [bound, direction] : kSectors) {
        if (angle <= bound) return direction;
    }
    // Wrapped angles all find a sector above; only NaN, which fails every comparison, gets here.
    return 3;
}

int mysteryEntity::spineSubFileOfDir(int direction) {
    // A direction outside 1 to 8 shows the art facing the viewer.
    if (direction < 1 || direction > 8) return 1;
    // 6 gives 4, 7 gives 3 and 8 gives 2; setEntitySpine adds the mirroring.
    return direction <= 5 ? direction : 10 - direction;
}

void mysteryEntity::changeDirctionByPt(Vec2 point) {
    const int direction = calcDirByPtToPt(getPosition(), point);
    // Turning can mean building a new skeleton, so an unchanged direction stops here.
    if (direction == m_nDir) return;
    changeDirction(direction);
    // A rebuilt skeleton plays nothing yet, so the current action has to be started on it again.
    restoreAction();
}

// Sets the facing without resuming the animation; a caller that turns a figure in mid-action
// follows up with restoreAction, as changeDirctionByPt does.
void mysteryEntity::changeDirction(int direction) {
    m_nDir = direction;
    setEntitySpine(m_strSpineName);
}

void mysteryEntity::setEntitySpine(const std::string& effectName) {
    m_strSpineName = effectName;
    const EffMgrRow* row = EffMgrConfig.find(effectName);
    // An effect with sub-files has separate art per direction and needs a new skeleton for each
    // turn. One without them keeps its skeleton, and a turn changes only the mirroring.
    const bool directional = row && !row->sub_file_list.empty();
    if (directional || !m_Spine) {
        const Ref<Spine> built = Spine::create(effectName, {.sub_file_idx = spineSubFileOfDir(m_nDir)});
        m_panSpine->addChild(built);
        built->setPosition(0, 0);
        built->hide();
        // The old skeleton is held by a strong reference until the swap, the new one only weakly,
        // as it may itself be replaced first. With two turns in one frame, the first task removes
        // the oldest skeleton and the second removes the one in between.
        const Ref<Spine> previous = m_Spine;
        m_Spine = built;
        // The new figure shows as the old one goes, so that it never vanishes for a frame.
        nextFrame({this, [previous, shown = Weak<Spine>(built.get())] {
                       if (previous && previous.get() != shown.get()) previous->removeFromParent();
                       if (shown) shown->show();
                   }});
    }
    // Comes after the build because it acts on whichever skeleton m_Spine now holds.
    setSpineFlippedX(isMirroredDir(m_nDir));
}

// ---- Life on the map

void mysteryEntity::onAddToDup(MysteryInstance& instance, int x, int y, int blockNode) {
    // Has to come first: setBlockPosId retains the node through this pointer, and onBorn overrides
    // may query the instance.
    m_oDupIntance = &instance;
    setPosition(x, y);
    setBlockPosId(blockNode);
    onBorn();
    if (isSortZOrder()) {
        // The group is remembered so that leaving the sorter, or returning to it after a ride,
        // names the same group.
        sortGroup_ = instance.getDupId();
        service<DepthSorter>().add(*sortGroup_, *this);
    }
    if (instance.isSceneAllReady() && m_nEntityType != MS_ENTITY_TYPE::ePlayer) {
        nextFrame({this, [this] {
                       // The entity may have left the map in the meantime, so the pointer is
                       // tested again.
                       if (m_oDupIntance) {
                           Game.mysteryLogicCom->reqUpdateEntity(m_nLogicId, int(getPositionX()), int(getPositionY()));
                       }
                   }});
    }
}

void mysteryEntity::onBorn() {
    if (m_Spine) m_Spine->hideFirstFrame();
    // If there is no born animation, doAction runs the callback at once and the entity goes
    // straight to idle.
    doAction(MS_ENTITY_ACT_TYPE::eBorn, false, {this, [this] { onAfterBorn(); }});
}

void mysteryEntity::onAfterBorn() {
    // An empty type means that no typed action has played yet. Any type other than born means that
    // something newer has started, which idle must not replace.
    if (!m_nCurActionType || *m_nCurActionType == MS_ENTITY_ACT_TYPE::eBorn) doAction(MS_ENTITY_ACT_TYPE::eIdle, true);
}

void mysteryEntity::die() {
    // Cleared before onDie, so that the entity already counts as dead while its death animation
    // plays.
    m_bAlive = false;
    onDie();
}

void mysteryEntity::onDie() {
    if (m_oDupIntance) m_oDupIntance->updateEntityExtData(m_nLogicId, MS_ENTITY_STATE::eDie);
    // The node opens as the death starts, not when its animation ends.
    setBlockPosId(0);
    endWalk();
    // The removal hangs on the callback, which doAction also runs when there is no death
    // animation, so such an entity still leaves the map.
    doAction(MS_ENTITY_ACT_TYPE::eDie, false, {this, [this] {
                                                   if (m_oDupIntance) m_oDupIntance->removeEntityByLogicId(m_nLogicId);
                                               }});
}

void mysteryEntity::setBlockPosId(int node) {
    // Setting the same node again must not retain it twice, since it would be released only once.
    if (node == m_nBlockPosId) return;
    if (m_nBlockPosId > 0) {
        const int freed = m_nBlockPosId;
        if (m_oDupIntance) m_oDupIntance->releaseEntityBlock(freed);
        // Zeroed before the hook runs, so an override finds the node already given up. A change
        // from 5 to 8 releases 5, reports 5 to the hook, then retains 8.
        m_nBlockPosId = 0;
        onEntityBlockCancle(freed);
    }
    if (node > 0) {
        m_nBlockPosId = node;
        if (m_oDupIntance) m_oDupIntance->retainEntityBlock(node);
    }
}

void mysteryEntity::onRemoveFromDup() {
    // The sorter was handed this entity when it joined the map, so it has to let go before the
    // entity leaves. Clearing the group afterwards keeps a second call from removing it again.
    if (sortGroup_) service<DepthSorter>().remove(*sortGroup_, *this);
    sortGroup_.reset();
    m_oDupIntance = nullptr;
}

// ---- Movement

void mysteryEntity::moveBySpeed(double speed, const std::vector<Vec2>& points, bool focus, bool immediate,
                                Task onArrive) {
    if (points.empty()) return;
    if (immediate) {
        setPosition(points.back());
        onArrive();
        return;
    }
    std::vector<MysteryMoveSegment> segments;
    Vec2 from = getPosition();
    for (const Vec2& point : points) {
        // Each leg is measured from the end of the one before. From (0, 0) to (300, 400) is 500
        // units, so at speed 250 it takes 2 seconds; a speed of zero or less gives 0 seconds
        // instead of a division by zero.
        const double length = std::hypot(point.x - from.x, point.y - from.y);
        segments.push_back({speed > 0 ? length / speed : 0, point});
        from = point;
    }
    movetoPtList(segments, focus, false, std::move(onArrive));
}

void mysteryEntity::movetoPtList(const std::vector<MysteryMoveSegment>& segments, bool focus, bool immediate,
                                 Task onArrive) {
    if (!m_oDupIntance || segments.empty()) return;
    if (immediate) {
        setPosition(segments.back().point);
        return;
    }
    // The server learns the destination before the figure walks; a carrier's moves are its own.
    if (m_nEntityType != MS_ENTITY_TYPE::ePlayer && !isCarryEntity()) {
        const Vec2 end = segments.back().point;
        Game.mysteryLogicCom->reqUpdateEntity(m_nLogicId, int(end.x), int(end.y));
    }
    // Drops an earlier walk with all its steps, its arrival callback included.
    stopAllActions();
    // Must come before the flag is set, or doAction would ignore it. When a walk replaces another,
    // the flag is still on and the call does nothing, but the run loop is already playing.
    doAction(MS_ENTITY_ACT_TYPE::eRun, true);
    m_bRunning = true;
    std::vector<Ref<Action>> steps;
    CCMysteryScene* scene = m_oDupIntance->getDupScene();
    if (focus && scene) steps.push_back(act::call({this, [this] { focusCamera(true); }}));
    for (const MysteryMoveSegment& segment : segments) {
        // The turn is a step of its own because the direction is worked out from where the entity
        // stands when that leg begins.
        steps.push_back(act::call({this, [this, point = segment.point] { changeDirctionByPt(point); }}));
        steps.push_back(act::moveTo(segment.seconds, segment.point));
    }
    steps.push_back(act::call({this, [this, focus] {
                                   // Cleared first, since doAction would otherwise refuse the idle
                                   // action.
                                   m_bRunning = false;
                                   doAction(MS_ENTITY_ACT_TYPE::eIdle, true);
                                   if (focus) focusCamera(false);
                               }}));
    // Runs last, after idle has begun, so that an action or walk started by the callback is not
    // overridden by idle.
    if (onArrive) steps.push_back(act::call(std::move(onArrive)));
    runSeq(std::move(steps));
}

void mysteryEntity::focusCamera(bool follow) {
    // Looked up again at each call, because the entity can leave the map between the start and the
    // end of a walk.
    if (!m_oDupIntance || !m_oDupIntance->getDupScene()) return;
    m_oDupIntance->getDupScene()->focusOnWidget(follow ? this : nullptr);
}

void mysteryEntity::moveToNode(double seconds, int node, bool focus, bool immediate, Task onArrive) {
    if (!m_oDupIntance) return;
    const std::optional<MysteryPoint> at = m_oDupIntance->getConfig().getNodePos(node);
    // A node that the dungeon's configuration does not know leaves the entity where it is.
    if (!at) return;
    const Vec2 point{double(at->x), double(at->y)};
    const auto arrive = [this, node, onArrive] {
        // The instance learns of the arrival before the caller's callback runs.
        if (m_oDupIntance) m_oDupIntance->onEntityMoveToNode(*this, node);
        onArrive();
    };
    if (immediate) {
        setPosition(point);
        if (focus && m_oDupIntance->getDupScene()) m_oDupIntance->getDupScene()->focusOnMap(point);
        // The position changes now but the arrival waits a frame, so onArrive does not run inside
        // this call.
        nextFrame({this, arrive});
        return;
    }
    movetoPtList({{seconds, point}}, focus, false, {this, arrive});
}

void mysteryEntity::endWalk() {
    if (!m_bRunning) return;
    // Stops only the entity's own actions; tasks delayed on the holder or on the skeleton stay.
    // Unlike stopMove it starts no idle action, leaving the caller to choose what plays next.
    stopAllActions();
    m_bRunning = false;
}

void mysteryEntity::nextFrame(Task task) {
    // On the skeleton holder, so that stopping the entity's moves drops none of them.
    m_panSpine->doSthDelay(std::move(task), kNextFrame);
}

void mysteryEntity::stopMove() {
    m_bRunning = false;
    doAction(MS_ENTITY_ACT_TYPE::eIdle, true);
}

// ---- Actions

void mysteryEntity::setEntityActionName(const std::map<MS_ENTITY_ACT_TYPE, std::string>& names) {
    for (const auto& [type, name] : names) m_SpineActList[type] = name;
}

// No entry and an empty name mean the same to doAction and restoreAction: there is nothing to
// play.
std::optional<std::string> mysteryEntity::getEntityActionName(MS_ENTITY_ACT_TYPE type) const {
    const auto found = m_SpineActList.find(type);
    if (found == m_SpineActList.end()) return std::nullopt;
    return found->second;
}

void mysteryEntity::playOnce(const std::string& name, Task onDone) {
    // Needs a skeleton; the callers here test m_Spine beforehand.
    m_Spine->playAnimationOnce(name, false, std::move(onDone));
}

void mysteryEntity::doAction(MS_ENTITY_ACT_TYPE type, bool loop, Task onDone) {
    if (m_bRunning) return;
    const std::optional<std::string> name = getEntityActionName(type);
    if (!m_Spine || !name || name->empty()) {
        // Runs inside the call and leaves the current type as it was, so work that waits for the
        // action, such as a removal after death, still happens.
        onDone();
        return;
    }
    m_nCurActionType = type;
    m_bActionLoop = loop;
    // Kept in a member so that restoreAction can pass it on to a rebuilt skeleton. A new action
    // overwrites the callback of the one before it.
    m_fActionCb = std::move(onDone);
    if (loop) {
        m_Spine->changeAnimation(*name, true);
        return;
    }
    playOnce(*name, {this, [this] {
                         // Emptying the member first lets the callback run once at most. Waiting a
                         // frame keeps it, and any removal of the entity it makes, out of the
                         // skeleton's own notification.
                         Task pending = std::exchange(m_fActionCb, {});
                         if (pending) nextFrame(std::move(pending));
                     }});
}

// Does not test m_bRunning, because changeDirctionByPt needs it in the middle of a walk to resume
// the run loop on the new skeleton. An action played once starts over and keeps its waiting
// callback.
void mysteryEntity::restoreAction() {
    if (!m_Spine || !m_nCurActionType) return;
    const std::optional<std::string> name = getEntityActionName(*m_nCurActionType);
    if (!name || name->empty()) return;
    if (m_bActionLoop) {
        m_Spine->changeAnimation(*name, true);
        return;
    }
    playOnce(*name, {this, [this] {
                         Task pending = std::exchange(m_fActionCb, {});
                         if (pending) nextFrame(std::move(pending));
                     }});
}

// Plays an animation that has no action type. The current type is not updated, so a turn in the
// meantime resumes the last typed action instead of this one.
void mysteryEntity::doActionByName(const std::string& name, bool loop, double seconds, bool force) {
    if (m_bRunning) {
        if (!force) return;
        // Forcing gives up the walk with its remaining steps, the arrival callback among them.
        m_bRunning = false;
        stopAllActions();
    }
    if (!m_Spine) return;
    if (loop) {
        m_Spine->changeAnimation(name, true);
        // With zero or fewer seconds the loop goes on until something else is played.
        if (seconds > 0) {
            m_Spine->doSthDelay({this, [this] { doAction(MS_ENTITY_ACT_TYPE::eIdle, true); }}, seconds);
        }
        return;
    }
    playOnce(name, {this, [this] { doAction(MS_ENTITY_ACT_TYPE::eIdle, true); }});
}

// ---- Clicks

void mysteryEntity::setClickHandle() {
    if (!m_oClickPan) {
        m_oClickPan = make<Widget>();
        // Reaches 40 below the foot: an entity 100 high gets a panel 140 high, from -40 to 100.
        m_oClickPan->setContentSize({getContentWidth(), getContentHeight() + 40});
        m_oClickPan->setAnchorPoint({0, 0});
        m_oClickPan->setPosition(0, -40);
        addChild(m_oClickPan, int(ENTITY_CHILD_ZORDER::eEntity_Spine));
    }
    m_oClickPan->setTouchEnabled(true);
    bindClickFunc(*m_oClickPan, {this, [this](Widget&, TouchType) { onClickPanel(); }});
}

void mysteryEntity::onClickPanel() {
    const double now = TimeEx::getCurTimeStamp();
    // A dropped click does not renew the time, so the wait counts from the last accepted one: of
    // clicks at 0, 0.5 and 0.8 seconds the first and third pass.
    if (__lastClickPanTime && now - *__lastClickPanTime < kClickGuard) return;
    __lastClickPanTime = now;
    // Goes out before the entity's own handling, and also for entities whose onEntityClick does
    // nothing.
    Game.dispatchCustomEvent(GlobalEvent::MYSTERY_CLICK_ENTITY, Value(m_nLogicId));
    onEntityClick();
}

void mysteryEntity::setClickEnabled(bool enabled) {
    if (m_oClickPan) m_oClickPan->setTouchEnabled(enabled);
}

bool mysteryEntity::isClickEnabled() const {
    return m_oClickPan && m_oClickPan->isTouchEnabled();
}

// ---- Carriers

Vec2 mysteryEntity::footOnScreen() const {
    const Vec2 anchor = getAnchorPoint();
    // The anchor is a fraction of the size: a 100 by 200 entity anchored at (0.5, 0) converts its
    // local point (50, 0).
    return convertToWorldSpace({anchor.x * getContentWidth(), anchor.y * getContentHeight()});
}

void mysteryEntity::attachToEntity(mysteryEntity& carrier) {
    if (!carrier.isCarryEntity()) return;
    stopMove();
    // A rider is placed within its carrier and leaves the sorting. sortGroup_ stays set, so that
    // dettachFromEntity can join the same group again.
    if (sortGroup_) service<DepthSorter>().remove(*sortGroup_, *this);
    // Taken while the old parent is still in place, because the conversion goes through the
    // parents.
    const Vec2 world = footOnScreen();
    // Keeps the entity alive between the two parents, when no node owns it.
    const Ref<Node> self(this);
    removeFromParent(false);
    carrier.addChild(self, 999);
    m_bIsInCarry = true;
    setPosition(carrier.convertToNodeSpace(world));
}

void mysteryEntity::dettachFromEntity() {
    auto* carrier = dynamic_cast<mysteryEntity*>(getParent());
    // The rider goes to the layer the carrier stands on, so a carrier without a parent leaves
    // nowhere to put it.
    if (!carrier || !carrier->isCarryEntity() || !carrier->getParent()) return;
    Node& layer = *carrier->getParent();
    m_bIsInCarry = false;
    const Vec2 world = footOnScreen();
    const Ref<Node> self(this);
    removeFromParent(false);
    layer.addChild(self);
    setPosition(layer.convertToNodeSpace(world));
    if (sortGroup_) service<DepthSorter>().add(*sortGroup_, *this);
}

// ---- Progress bar

void mysteryEntity::initProgressCompent() {
    // A copy that failed off the map leaves this empty, so a later call tries again.
    if (m_oPanProgress) return;
    m_oPanProgress = copySceneTemplate(&CCMysteryScene::getPregressComponent, getContentHeight() + kOverHead,
                                       int(ENTITY_CHILD_ZORDER::eEntity_Progress));
}

// The getter is chosen by member pointer, so the bubble, the progress bar and a monster's stars
// share the same checks and placing.
Ref<Node> mysteryEntity::copySceneTemplate(Node* (CCMysteryScene::*which)() const, double y, int zOrder) {
    if (!m_oDupIntance || !m_oDupIntance->getDupScene()) return nullptr;
    Node* source = (m_oDupIntance->getDupScene()->*which)();
    if (!source) return nullptr;
    const Ref<Node> copy = source->clone();
    copy->setTemplate(false);
    copy->setPosition(getContentWidth() / 2, y);
    addChild(copy, zOrder);
    return copy;
}

void mysteryEntity::setFigureActions(const std::string& born, const std::string& idle, const std::string& run,
                                     const std::string& die) {
    setEntityActionName({{MS_ENTITY_ACT_TYPE::eBorn, born},
                         {MS_ENTITY_ACT_TYPE::eIdle, idle},
                         {MS_ENTITY_ACT_TYPE::eRun, run},
                         {MS_ENTITY_ACT_TYPE::eDie, die}});
}

// ---- Factory

Ref<mysteryEntity> mysteryEntityFactory::getDupEntity(MS_ENTITY_TYPE type, int64_t logicId,
                                                      const Value::List& arguments) {
    // A missing argument reads as 0, so a short list never reaches past its end.
    const auto argument = [&](size_t index) { return index < arguments.size() ? arguments[index].asInt() : 0; };
    switch (type) {
        case MS_ENTITY_TYPE::ePlayer: {
            // A player takes its first argument as a whole value, not as a number to look up in a
            // table.
            const Value data = arguments.empty() ? Value() : arguments[0];
            return make<mysteryPlayer>(type, logicId, data);
        }
        case MS_ENTITY_TYPE::eMonster:
            // An id without a row yields null instead of a half-built entity, so callers have to
            // test the result; the other table-based kinds do the same.
            if (const MysteryMonsterRow* row = mysteryMonsterConfig.find(argument(0)))
                return make<mysteryMonster>(type, logicId, *row, argument(1));
            return nullptr;
        case MS_ENTITY_TYPE::eAward:
            if (const MysteryAwardRow* row = mysteryAwardConfig.find(argument(0)))
                return make<mysteryAward>(type, logicId, *row);
            return nullptr;
        case MS_ENTITY_TYPE::eNpc:
            if (const MysteryNpcRow* row = mysteryNpcConfig.find(argument(0)))
                return make<mysteryNpc>(type, logicId, *row, argument(1));
            return nullptr;
        case MS_ENTITY_TYPE::eComTrigger:
            if (const MysteryComTriggerRow* row = mysteryComTriggerConfig.find(argument(0))) {
                return make<mysteryComTrigger>(type, logicId, *row, MS_COM_TRIGGER_TYPE(argument(1)), argument(2),
                                               argument(3), argument(4));
            }
            return nullptr;
    }
    return nullptr;
}
