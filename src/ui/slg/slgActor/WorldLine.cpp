/*
 * Draws a march: a flowing line from start to target, and on it a moving widget that carries the
 * soldiers, their name flags and the cart. recalcShowInfo needs the record and both view
 * positions; it works out where the troop stands by the clock and sets it moving. updateFunc then
 * runs each frame, and through updateSoldierPos the soldiers are built when the widget comes into
 * view and dropped when it leaves. The attack starts with updateAckAction, runs on delays on the
 * widget and ends in endAttack, which calls m_AttackCallBack. Angles are kept in m_CurLineAngle as
 * clockwise degrees from 0 to below 360.
 */
#include "ui/slg/slgActor/WorldLine.h"

#include <cmath>
#include <numbers>

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/WorldMapConfig.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/render/Sprite.h"
#include "engine/text/Utf8.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "ui/common/CoverFade.h"
#include "ui/common/Spine.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/SlgMapObjPool.h"
#include "ui/slg/slgActor/WorldBullet.h"
#include "ui/slg/slgActor/WorldLineAnimate.h"
#include "ui/slg/slgActor/WorldLineAnimateCache.h"

namespace {
constexpr std::string_view kFirstLine = "uires/slg/line_0.png";
/// The line's texture flows towards the target, a twentieth of its width a frame at 30 frames a second.
constexpr Vec2 kLineScroll{0.05 * 64 * 30, 0};
// How far along the line the troop sets out, with a cart and after an attack; recalcShowInfo lets
// the cart go first.
constexpr double kCartOrigin = 140;
constexpr double kAfterAttackOrigin = 120;
/// A march too short for its origin offset starts this far behind its start.
constexpr double kShortMarchBack = 10;

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}
double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

constexpr int kMaxTroops = 3;
constexpr int kMaxColumns = 5;
/// Each troop after the first turns by its angle when the march gathers; all march straight on.
constexpr std::array<double, kMaxTroops> kTeamTurnAngles{0, 0, 0};
constexpr double kColumnSpacing = 34;
// The x of each row inside the troop's panel. The panel's x axis runs along the march, so negative
// values lie behind the front row.
constexpr std::array<double, WorldLine::kRows> kRowsSideways{0, -50, -80, -110};
constexpr std::array<double, WorldLine::kRows> kRowsOther{0, -30, -60, -90};
constexpr std::array<double, WorldLine::kRows> kRowsMonster{0, -45, -90, -135};
/// Troops after the first leave this many seconds after it.
constexpr double kLaterTroopDelay = 4;
/// Below this many seconds into the march, rows appear one after another.
constexpr double kAppearThreshold = 4;
constexpr double kCartDelay = 4;
constexpr double kCartBehind = 50;
constexpr int kCartZ = 86;
constexpr int kNamePanelZ = 99999;
constexpr std::string_view kMonsterSoldier = "slgAttType2";
constexpr int kMonsterRace = 2;
constexpr std::string_view kSwordSoldier = "slgSwordSoldier";
constexpr std::string_view kRaceSoldier = "slgAttType";
/// Rows by soldiers: one row below the first count, two below the second.
constexpr int64_t kOneRowSoldiers = 300;
constexpr int64_t kTwoRowSoldiers = 1000;
/// Hundredths of a second.
constexpr int kFirstSwingMax = 50;
constexpr int kNextSwingMin = 10;
constexpr int kNextSwingMax = 80;
/// A swinging soldier waits this long, so that it does not swing again before its swing has ended.
constexpr double kSwinging = 10;
/// Where a shot leaves the soldier, by the march's direction 1 to 8.
constexpr std::array<Vec2, 8> kMuzzles{Vec2{0, -10}, {20, 10},  {20, 20},  {20, 30},
                                       {0, 35},      {-20, 30}, {-20, 20}, {-20, 10}};

// True for a march that leads to the left, with straight up and straight down included. fmod keeps
// the sign of its argument, so 360 is added before the second one: -100 becomes 260 and is
// mirrored.
bool mirroredAt(double angle) {
    const double turned = std::fmod(std::fmod(angle, 360) + 360, 360);
    return turned >= 90 && turned <= 270;
}

double randomSeconds(int lowHundredths, int highHundredths) {
    return double(service<Random>().between(lowHundredths, highHundredths)) / 100;
}

// Columns count from 1 and are centred on the line: five stand at -68, -34, 0, 34 and 68, two at
// -17 and 17.
double columnOffset(int column, int columns) {
    return (column - (columns + 1) / 2.0) * kColumnSpacing;
}

// Soldiers with a smaller y have to be drawn over those behind them. Below 180 degrees the march
// leads to a smaller y, so the front row is on top; above, the last row is. At 45 degrees column 2
// gets 88 in row 1 and 78 in row 2, at 200 degrees 12 and 22. A column adds at most 5, so it
// cannot outweigh a row's 10.
int soldierZOrder(double angle, int row, int column) {
    if (angle < 90) return 100 - 10 * row - column;
    if (angle < 180) return 100 - 10 * row + column;
    if (angle < 270) return 10 * row + column;
    return 10 * row - column;
}
}  // namespace

void WorldLine::createLineSprite() {
    if (m_LineUVSprite) return;
    m_LineUVSprite = make<Sprite>(kFirstLine);
    // Anchored at its left end, so that the line stretches and turns about the march's start.
    m_LineUVSprite->setAnchorPoint({0, 0.5});
    m_LineUVSprite->setScrollSpeed(kLineScroll);
}

void WorldLine::attachWidget() {
    Node& widget = getWidget();
    widget.setAnchorPoint({0.5, 0});
    // The line itself is the actor's own sprite; the template's picture of one stays hidden.
    if (Node* picture = widget.find("imgLine")) picture->setVisible(false);
    // This panel is a template: AddActorSpine shows a copy of it for each troop, and the template
    // itself stays hidden.
    m_panSpine = widget.find("panSpine");
    if (m_panSpine) {
        m_panSpine->setVisible(false);
        if (Node* name = m_panSpine->find("panName")) {
            name->setLocalZOrder(kNamePanelZ);
            name->setVisible(false);
        }
    }
    m_tSpineList.clear();
    m_teamPans.clear();
    m_panNames.clear();
}

void WorldLine::updateInfo(const WorldLineRecord* record) {
    if (!record) return;
    m_nFrameCount = 0;
    m_nAnimaPause = 0;
    setData(*record);
}

// How far before the line's end the troop stops, growing with the target's size. It also sets the
// width of each troop's panel.
double WorldLine::getTargetOffetLength() const {
    const int size = getData() ? getData()->end_size : 1;
    return size >= 3 ? 200 : size == 2 ? 150 : 80;
}

void WorldLine::setPosition(Vec2 point) {
    getWidget().setPosition(point);
    if (m_LineUVSprite) m_LineUVSprite->setPosition(point);
}

// Nodes that already have a parent are left where they are, so repeated calls do no harm. The
// order passed in is not used: the line and the widget have fixed ones.
void WorldLine::setParentLayout(Node& layerNode, int /*zOrder*/) {
    if (!getWidget().getParent()) layerNode.addChild(&getWidget(), kWidgetZ);
    if (m_LineUVSprite && !m_LineUVSprite->getParent()) layerNode.addChild(m_LineUVSprite, kLineZ);
}

// Places the troop between its origin and its stop by the share of time gone. With a distance of
// 1000, a target of size 1 and a cart, the stop is at 1000 - 80 = 920 and the origin at 140, so
// halfway through its time the troop stands at 140 + 780 / 2 = 530.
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
    // An origin at or beyond the stop would make the troop walk backwards. With a reach of 120 and
    // a cart's offset of 140, it sets out at 110 instead.
    if (reach <= originOffset) originOffset = reach - kShortMarchBack;
    const Vec2 origin = m_ViewStartPos + direction * originOffset;
    // A march that is over, or has no duration, stands at its stop; this also keeps the division
    // away from a total of 0.
    const Vec2 current = elapsed > total || total <= 0 ? stop : origin + (stop - origin) * (elapsed / total);

    Node& widget = getWidget();
    widget.setPosition(fromOrigin ? origin : current);
    updateLine();

    widget.stopAllActions();
    // Rounded up, so 3.2 seconds become a move of 4 and the troop does not arrive before its end
    // time. doAckAction puts it on the stop if the move is still running.
    remaining = std::ceil(remaining);
    m_targetPos = stop;
    if (remaining > 0) widget.runAction(act::moveTo(remaining, stop));
    m_panNames.clear();
    // Hidden first, so that updateSoldierPos takes the widget as just coming into view and calls
    // showActorSpine with the new angle and cart.
    widget.setVisible(false);
    updateSoldierPos(true);
}

void WorldLine::updateLine() {
    const double theta = degrees(std::atan2(m_ViewEndPos.y - m_ViewStartPos.y, m_ViewEndPos.x - m_ViewStartPos.x));
    // atan2 counts counterclockwise and node rotation clockwise, hence the minus. A target
    // straight above has theta 90 and the angle 270.
    m_CurLineAngle = std::fmod(std::fmod(-theta, 360) + 360, 360);
    if (!m_LineUVSprite || !getData()) return;
    m_LineUVSprite->setTexture("uires/slg/line_" + std::to_string(getData()->line_type) + ".png");
    m_LineUVSprite->setTiled(true);
    m_LineUVSprite->setScrollSpeed(kLineScroll);
    // The line covers the whole distance, although the troop stops short of its end.
    m_LineUVSprite->setContentSize({m_nDistance, kLineHeight});
    m_LineUVSprite->setRotation(-theta);
}

// The widget's visibility doubles as the memory of whether soldiers are out, so they are built or
// dropped just when it changes. Unforced calls look once in kCheckEveryFrames frames. Without a
// check function the troop counts as out of view.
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
    const WorldLineRecord* record = getData();
    if (!record || !m_oAnimationCache) return;
    const double elapsed = TimeUtil.getCurTimeStamp() - record->start_time;
    // Monsters march as a single group, which is kept if it is still there; players' troops are
    // built again each time.
    if (isMonsterLine()) {
        if (m_tSpineList.empty()) AddActorSpine(m_bShowCar, elapsed, m_bAtkBack, 1);
        return;
    }
    clearActorSpine();
    const int troops = std::min<int>(kMaxTroops, int(record->soldier_info.size()));
    for (int troop = 1; troop <= troops; ++troop) AddActorSpine(m_bShowCar, elapsed, m_bAtkBack, troop);
}

std::array<double, WorldLine::kRows> WorldLine::rowOffsets() const {
    if (isMonsterLine()) return kRowsMonster;
    const int dir = calcActor8Dir(m_CurLineAngle);
    return dir == 2 || dir == 3 || dir == 4 ? kRowsSideways : kRowsOther;
}

std::vector<WorldLine::SoldierColumn> WorldLine::calcAttTypeList(int troop) const {
    std::vector<SoldierColumn> columns;
    if (isMonsterLine()) {
        for (int c = 0; c < kMaxColumns; ++c) columns.push_back({std::string(kMonsterSoldier), kMonsterRace});
        return columns;
    }
    const WorldLineRecord* record = getData();
    if (!record || troop < 1 || troop > int(record->soldier_info.size())) return columns;
    for (const int id : record->soldier_info[troop - 1].att_tids) {
        // Checked against the columns found so far, so empty places do not use up any of the five.
        if (int(columns.size()) == kMaxColumns) break;
        // An empty place of the line-up, or an attendant the tables do not know, brings no soldier.
        const BaseAttendantRow* attendant = id > 0 ? BaseAttendantConfig.find(id) : nullptr;
        if (!attendant) continue;
        const int race = int(attendant->race);
        const SoldierModel own = int64_t(id);
        // An attendant with an animation of its own marches as itself, the others as the model of
        // their race: race 3 gives slgAttType3. The race is kept either way, as it later chooses
        // the bullet.
        columns.push_back({WorldLineAnimationMap->contains(own)
                               ? own
                               : SoldierModel(std::string(kRaceSoldier) + std::to_string(race)),
                           race});
    }
    return columns;
}

bool WorldLine::isMirrored(int troop) const {
    const double turn = troop >= 1 && troop <= kMaxTroops ? kTeamTurnAngles[troop - 1] : 0;
    return mirroredAt(turn + m_CurLineAngle);
}

// Builds one troop, counted from 1, on a copy of the template panel. The widget is turned along
// the march, so rows and columns are laid out as if it led to the right; soldiers, flag and cart
// are then turned back by the same angle to stand upright.
void WorldLine::AddActorSpine(bool showCart, double elapsed, bool afterAttack, int troop) {
    if (!m_panSpine) return;
    Node& widget = getWidget();
    const Ref<Node> panel = m_panSpine->deepClone();
    panel->setContentWidth(getTargetOffetLength());
    widget.addChild(panel);
    panel->setVisible(true);
    widget.setRotation(m_CurLineAngle);
    // The first troop stands at the middle of the widget, each later one kTroopSpacing further
    // behind.
    panel->setPositionX(-kTroopSpacing * (troop - 1) + widget.getContentWidth() / 2);
    m_teamPans.push_back(panel);

    Weak<Node> namePanel = panel->find("panName");
    if (namePanel) {
        // The flag shows one letter. The name is split by characters and not by bytes, or a letter
        // of several bytes would be cut.
        const std::vector<std::string> letters = utf8::characters(getWorldLineName(troop));
        if (auto* text = namePanel->find<Text>("txtName")) text->setString(letters.empty() ? "" : letters.front());
        namePanel->setRotation(-m_CurLineAngle);
        namePanel->setLocalZOrder(kNamePanelZ);
        namePanel->setVisible(false);
    }
    m_panNames.push_back(namePanel);

    const std::vector<SoldierColumn> columns = calcAttTypeList(troop);
    const int count = int(columns.size());
    const int dir = calcActor8Dir(m_CurLineAngle);
    const std::array<double, kRows> rows = rowOffsets();
    // With a cart or after an attack the threshold lies below the time of any march under way, so
    // its rows show at once.
    const double threshold = showCart || afterAttack ? -1 : kAppearThreshold;
    const bool mirrored = mirroredAt(m_CurLineAngle);
    const double troopDelay = troop > 1 ? kLaterTroopDelay : 0;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= count; ++c) {
            const SoldierColumn& column = columns[c - 1];
            // Attendants form the front row and sword soldiers the rows behind; monsters have
            // their own kind in each row.
            const bool leads = r == 1 || isMonsterLine();
            const Ref<WorldLineAnimate> soldier = make<WorldLineAnimate>(
                leads ? column.model : SoldierModel(std::string(kSwordSoldier)), dir, *m_oAnimationCache);
            if (leads) soldier->atttype = column.race;
            soldier->archSoldier = !leads;
            soldier->index = troop;
            // The soldiers of a march share one clock, which updateFunc moves on, so it is made
            // with the first of them and then kept.
            if (!m_soldierSteps) m_soldierSteps = make<SoldierSteps>();
            soldier->marchWith(*m_soldierSteps);
            m_tSpineList.push_back(soldier);
            panel->addChild(soldier, soldierZOrder(m_CurLineAngle, r, c));
            if (threshold < elapsed) {
                if (namePanel) namePanel->setVisible(true);
            } else {
                soldier->setVisible(false);
                // Rows come a second apart, less the time already gone. One second into the march,
                // row 3 of troop 2 waits 2 + 4 - 1 = 5 seconds, and row 1 of troop 1 does not
                // wait.
                const double delay = std::max(0.0, (r - 1) + troopDelay - elapsed);
                WorldLineAnimate* shown = soldier.get();
                soldier->runSeq({act::delay(delay), act::call(Task(shown, [shown, namePanel] {
                                     shown->setVisible(true);
                                     if (namePanel) namePanel->setVisible(true);
                                 }))});
            }
            soldier->setRotation(-m_CurLineAngle);
            soldier->setPosition(rows[r - 1], columnOffset(c, count));
            soldier->changeAnimation("run");
            soldier->setFlippedX(mirrored);
        }
    }
    if (!showCart) return;
    SlgMapObjPool* objects = pool();
    // A march has one cart: the first troop's call puts it on that troop's panel, and the calls
    // for later troops find it there.
    if (!m_oCarSpine && objects) {
        m_oCarSpine = objects->getMapObjFromPool(SLG_MAP_POOL_OBJ_TYPE::Spine, {std::string("slgCar")});
        if (m_oCarSpine) {
            panel->addChild(m_oCarSpine, kCartZ);
            m_oCarSpine->setRotation(-m_CurLineAngle);
        }
    }
    if (!m_oCarSpine) return;
    Node& cart = *m_oCarSpine;
    cart.stopAllActions();
    if (threshold < elapsed) {
        cart.setVisible(true);
    } else {
        cart.setVisible(false);
        cart.runSeq({act::delay(std::max(0.0, kCartDelay - elapsed)), act::show()});
    }
    cart.setPosition(rows[kRows - 1] - kCartBehind, 0);
    if (auto* spine = dynamic_cast<Spine*>(&cart)) {
        spine->changeAnimation(m_CurLineAngle <= 180 ? "che1" : "che2", true);
        spine->setFlippedX(mirrored);
    }
}

void WorldLine::clearActorSpine() {
    // The cart is borrowed from the pool, so it is taken off its panel and given back before the
    // panels are removed. With the reference cleared, the next AddActorSpine asks for one again.
    if (m_oCarSpine) {
        m_oCarSpine->stopAllActions();
        m_oCarSpine->removeFromParent(false);
        if (pool()) pool()->retMapObjToPool(m_oCarSpine);
        m_oCarSpine = nullptr;
    }
    for (const Ref<WorldLineAnimate>& soldier : m_tSpineList) soldier->removeFromParent();
    m_tSpineList.clear();
    for (const Ref<Node>& panel : m_teamPans) panel->removeFromParent();
    m_teamPans.clear();
    m_nAnimaPause = 0;
    MapActor::clearActorSpine();
}

// Brings the later troops up to the first and turns each about its front end. Soldiers and flags
// are turned back by the march's angle and the troop's own, so that they stay upright. The list
// counts troops from 0 and a soldier's index from 1, hence the + 1 below.
void WorldLine::doTeamSurround() {
    if (m_teamPans.empty()) return;
    const Vec2 head = m_teamPans.front()->getPosition();
    for (size_t troop = 1; troop < m_teamPans.size() && troop < kTeamTurnAngles.size(); ++troop) {
        Node& panel = *m_teamPans[troop];
        const double angle = kTeamTurnAngles[troop];
        panel.setAnchorPoint({1, 0.5});
        panel.setPosition(head.x + panel.getContentWidth(), head.y);
        panel.setRotation(angle);
        for (const Ref<WorldLineAnimate>& soldier : m_tSpineList) {
            if (soldier->index == int(troop) + 1) soldier->setRotation(-m_CurLineAngle - angle);
        }
        if (troop < m_panNames.size() && m_panNames[troop]) m_panNames[troop]->setRotation(-m_CurLineAngle - angle);
    }
}

void WorldLine::pauseSoldierAnima() {
    if (m_nAnimaPause >= int(m_tSpineList.size())) return;
    int paused = 0;
    for (const Ref<WorldLineAnimate>& soldier : m_tSpineList) {
        // Soldiers still waiting to appear are not counted. The count then stays below the size of
        // the list, and a later call can pause those that have appeared since.
        if (!soldier->isVisible()) continue;
        soldier->playAlone();
        soldier->pause();
        ++paused;
    }
    m_nAnimaPause = paused;
}

void WorldLine::resumeSoldierAnima() {
    if (m_nAnimaPause == 0) return;
    for (const Ref<WorldLineAnimate>& soldier : m_tSpineList) soldier->resume();
    m_nAnimaPause = 0;
}

// ---- Queries

int WorldLine::getSoldierLv(int troop) const {
    const WorldLineRecord* record = getData();
    if (!record) return 0;
    if (record->mon_id > 0) return 1;
    if (troop < 1 || troop > int(record->soldier_info.size())) return 0;
    return record->soldier_info[troop - 1].soldier_lv;
}

std::string WorldLine::getWorldLineName(int troop) const {
    const WorldLineRecord* record = getData();
    if (!record) return "";
    if (record->mon_id > 0) {
        const WorldMonsterRow* monster = WorldMonsterConfig.find(record->mon_id);
        return monster ? monster->name : "";
    }
    if (record->soldier_info.empty()) return "";
    // A number out of range takes the nearest troop: with two troops, 5 gives the second one's
    // name. The empty list is ruled out above, as clamp needs an upper bound no lower than 1.
    const int index = std::clamp(troop, 1, int(record->soldier_info.size()));
    return record->soldier_info[index - 1].name;
}

// Gives rows, not soldiers: 299 soldiers make one row, 300 two and 1000 three. An unknown troop
// counts as 0 soldiers and gets one row.
int WorldLine::calcSoldierCount(int troop) const {
    const WorldLineRecord* record = getData();
    int64_t soldiers = 0;
    if (record && troop >= 1 && troop <= int(record->soldier_info.size())) {
        soldiers = record->soldier_info[troop - 1].soldier_num;
    }
    return soldiers < kOneRowSoldiers ? 1 : soldiers < kTwoRowSoldiers ? 2 : 3;
}

// ---- The attack

int WorldLine::targetAnchor() const {
    return Game.slgMapCom->checkActorBlock(m_endGrid).value_or(m_endGrid);
}

void WorldLine::updateAckAction() {
    if (m_beginAck) return;
    doAckAction();
    // The direction is 0 when the target lies to the right of the start, otherwise 1.
    Game.notify(GlobalEvent::SLG_ATK_GRID_DIR,
                Value::map({{"dir", m_ViewStartPos.x < m_ViewEndPos.x ? 0 : 1}, {"grid", targetAnchor()}}));
}

void WorldLine::doAckAction() {
    Node& widget = getWidget();
    widget.stopAllActions();
    widget.setPosition(m_targetPos);
    // Out of view nobody swings or shoots: the attack is just a wait before the callback, and
    // m_beginAck stays unset.
    if (!m_fCheckFunction || !m_fCheckFunction(m_targetPos.x, m_targetPos.y)) {
        changSoldierAnimation(SLG_SOLDIER_ATCION::Idle);
        return endAttack(kOffScreenAttackSeconds);
    }
    // Forced before the loop below, since a widget that comes into view just now has no soldiers
    // yet to receive their first swing.
    updateSoldierPos(true);
    m_beginAck = true;
    m_bWaitDie = false;
    changSoldierAnimation(SLG_SOLDIER_ATCION::Idle);
    // Each soldier starts at its own moment within the first half second, so that they do not
    // strike in step.
    for (const Ref<WorldLineAnimate>& soldier : m_tSpineList) soldier->fAcktCd = randomSeconds(0, kFirstSwingMax);
    widget.runSeq({act::delay(kAttackSeconds), act::call(Task(&widget, [this] { onAttackTimeUp(); }))});
}

void WorldLine::onAttackTimeUp() {
    if (Game.slgMapCom->getAttackPosData(targetAnchor())) return endAttack(0);
    // The target has fallen: the soldiers stand while it dies.
    m_bWaitDie = true;
    changSoldierAnimation(SLG_SOLDIER_ATCION::Idle);
    endAttack(kWaitDieSeconds);
}

void WorldLine::endAttack(double delay) {
    Node& widget = getWidget();
    const Task end(&widget, [this] {
        // Cleared before the callback, so that the callback may start the next attack. With no
        // delay both happen within the call to endAttack.
        m_beginAck = false;
        if (m_AttackCallBack) m_AttackCallBack(getId());
    });
    if (delay <= 0) return end();
    widget.runSeq({act::delay(delay), act::call(end)});
}

void WorldLine::changSoldierAnimation(SLG_SOLDIER_ATCION action) {
    std::string_view name;
    switch (action) {
        case SLG_SOLDIER_ATCION::Idle: name = "idle"; break;
        case SLG_SOLDIER_ATCION::Run: name = "run"; break;
        case SLG_SOLDIER_ATCION::Atk: name = "attack"; break;
        default: fail("WorldLine: soldiers have no action %d", int(action));
    }
    for (const Ref<WorldLineAnimate>& soldier : m_tSpineList) {
        soldier->changeAnimation(name);
        soldier->setFlippedX(isMirrored(soldier->index));
    }
}

void WorldLine::updateSoldierAttack(double dt) {
    if (!m_beginAck || m_bWaitDie) return;
    for (const Ref<WorldLineAnimate>& soldier : m_tSpineList) {
        if (!soldier->fAcktCd) soldier->fAcktCd = randomSeconds(0, kFirstSwingMax);
        // The time runs down to below 0 before the soldier swings. When its swing ends, it draws a
        // new wait of 0.1 to 0.8 seconds.
        if (*soldier->fAcktCd >= 0) {
            *soldier->fAcktCd -= dt;
            continue;
        }
        soldier->fAcktCd = kSwinging;
        WorldLineAnimate* swinging = soldier.get();
        soldier->playAnimationOnce("attack", Task(swinging, [swinging] {
                                       swinging->changeAnimation("idle");
                                       swinging->fAcktCd = randomSeconds(kNextSwingMin, kNextSwingMax);
                                   }));
        const int race = soldier->atttype;
        // The sword rows and races 1, 2 and 4 shoot, kShotDelay after the swing begins; the others
        // strike without a bullet.
        if (soldier->archSoldier || race == 1 || race == 2 || race == 4) {
            soldier->runSeq(
                {act::delay(kShotDelay), act::call(Task(swinging, [this, swinging] { onStartBullet(*swinging); }))});
        }
        soldier->setFlippedX(isMirrored(soldier->index));
    }
}

void WorldLine::onStartBullet(WorldLineAnimate& soldier) {
    const WorldLineRecord* record = getData();
    // Checked at the moment of the shot, as the target may have fallen since the swing began.
    if (!record || Game.slgMapCom->getMapBulletCount() > kMostBullets || m_bWaitDie) return;
    const Vec2 at = soldier.getPosition();
    const double length = at.length();
    // The soldier's place is given along the march's axes and has to be turned into the map's. At
    // an angle of 90 a soldier at (0, 34) gets phi = 90 + 270 = 360 and so stands at (34, 0) from
    // the widget.
    const double phi = radians(degrees(std::atan2(at.y, at.x)) + (360 - m_CurLineAngle));
    const Vec2 muzzle = kMuzzles[calcActor8Dir(m_CurLineAngle) - 1];
    const Vec2 begin = getWidget().getPosition() + Vec2{length * std::cos(phi), length * std::sin(phi)} + muzzle;
    Random& random = service<Random>();
    const bool large = record->end_size >= 3;
    // Shots spread over the target: up to 100 to each side and 80 up on one of size 3 or more,
    // otherwise 20 and 40.
    const Vec2 scatter{double(random.between(large ? -100 : -20, large ? 100 : 20)),
                       double(random.between(0, large ? 80 : 40))};
    const Vec2 end = m_ViewEndPos + scatter;

    SlgBulletInfo bullet;
    bullet.speed = kBulletSpeed;
    bullet.beginPos = begin;
    bullet.endPos = end;
    if (soldier.archSoldier) {
        bullet.flyspine = "slgbulletflyAch";
        bullet.bombSpineName = "shoujiputong";
        bullet.bomScale = 0.3;
    } else if (soldier.atttype > 0) {
        bullet.flyspine = "slgbulletfly" + std::to_string(soldier.atttype);
        // Race 1 keeps the burst and scale that SlgBulletInfo starts with.
        if (soldier.atttype == 2 || soldier.atttype == 4) {
            bullet.bombSpineName = "shoujiputong";
            bullet.bomScale = 0.3;
        }
    }
    bullet.rotation = -degrees(std::atan2(end.y - begin.y, end.x - begin.x));
    bullet.ackPos = record->end_pos;
    Game.notify(GlobalEvent::SLG_START_BULLET, bullet);
}

void WorldLine::updateFocusOnLine() {
    const WorldLineRecord* record = getData();
    // While the march is private and checkTeamBeAck does not hold, its place is sent out on each
    // update, so that a listener can follow it.
    if (!record || !record->bPrivate || Game.slgCom->checkTeamBeAck(SlgNewPlayerBeAckTeam)) return;
    const Vec2 at = getWidget().getPosition();
    Game.notify(GlobalEvent::SLG_FOCUS_WORLD_LINE, Value::map({{"x", at.x}, {"y", at.y}}));
}

void WorldLine::updateFunc(double dt) {
    // One clock moves every soldier's frames on.
    if (m_soldierSteps) m_soldierSteps->advance(dt);
    updateSoldierAttack(dt);
    updateSoldierPos(false);
    updateFocusOnLine();
}

void WorldLine::keepFlagsClearOf(const CoverFade& fade) const {
    const bool lineShown = getWidget().isVisible();
    for (const Weak<Node>& flag : m_panNames) {
        // A flag whose soldiers have not appeared yet is still hidden; it is skipped, so the fade
        // does not bring it out ahead of them.
        if (!flag || !flag->isVisible()) continue;
        // A flag that its line hides comes back shown, to fade from there as its line's place asks.
        if (!lineShown) {
            fade.fadeTowards(*flag, true, false);
            continue;
        }
        // The flag's panel has no size of its own: its picture and its letter are what a cover hides. Its place on
        // the screen is worked out once, for its parts too: a march moves every frame.
        const Affine world = flag->getNodeToWorldTransform();
        const auto onScreen = [&](const Node& node) {
            const Rect own{0, 0, node.getContentWidth(), node.getContentHeight()};
            if (&node == flag.get()) return world.bounds(own);
            if (node.getParent() == flag.get()) return (world * node.getNodeToParentTransform()).bounds(own);
            return node.getGlobalFixedBoundingBox();
        };
        Rect box = onScreen(*flag);
        for (const Ref<Node>& part : flag->getChildren()) {
            // Hidden parts do not widen the box, or a cover over something unseen would fade the
            // flag.
            if (part->isVisible()) box = box.unionWith(onScreen(*part));
        }
        fade.fadeTowards(*flag, !fade.isCovered(box), flag->canSeen());
    }
}

void WorldLine::removeFromParent() {
    m_beginAck = m_bWaitDie = false;
    // Drops the move and the waits of an attack, so that m_AttackCallBack is not called by them
    // after the removal.
    getWidget().stopAllActions();
    MapActor::removeFromParent();
    // The line hangs on the layer beside the widget and does not leave with it. The reference
    // stays, and createLineSprite finds the sprite there for the next march.
    if (m_LineUVSprite) m_LineUVSprite->removeFromParent(false);
    m_panNames.clear();
}
