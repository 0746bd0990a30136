/*
 * Runs one building on the home map: it binds named child nodes of a layout, listens for game
 * events and redraws itself from the state held by the shared Game components. refreshUpgradePanel
 * is the centre of the redraw, since it picks the bubble and stores the ids that updateProgress,
 * onSpeedUp, getActiveProgress and playProcessAnimation read afterwards. Resource drops are added
 * by updateOutput, remembered when tapped and cleared by onCollect. Activation with jade is a
 * chain of timed steps, showRunJade, takeOff, land and endActive, with the server request made
 * near its end. Flags such as canClickActive_, canUpdateState_ and isCanClick_ hold back taps or
 * redraws while such steps run, so a path that lowers one has to raise it again.
 */
#include "ui/mainhall/CCBuilding.h"

#include "Game.h"
#include "config/EffMgrConfig.h"
#include "config/GameSystemConfig.h"
#include "config/HomeViewConfig.h"
#include "config/MysteryConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "data/GameSystemCom.h"
#include "engine/action/Actions.h"
#include "engine/core/Findings.h"
#include "engine/core/Saturating.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "engine/widget/Widget.h"
#include "lib/ActionEx.h"
#include "lib/TimeEx.h"
#include "protocol/limits.h"
#include "types/ContentType.h"
#include "types/GlobalEvent.h"
#include "types/SystemFuncType.h"
#include "ui/bow/BowDB.h"
#include "ui/common/ColorComp.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/common/clicks.h"
#include "ui/common/display.h"
#include "ui/guide/GuideCom.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/league/LeagueDB.h"
#include "ui/lingshan/LingShanCom.h"
#include "ui/mainhall/BuildingData.h"
#include "ui/mainhall/CCBuildingActive.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/CCJuLingTaiCom.h"
#include "ui/mainhall/HomeView.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/role/CurrencyDB.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/wards/TavernDB.h"
#include "util/RichTextUtil.h"
#include "util/common_util.h"
#include "util/sound_util.h"
#include "util/view_util.h"

namespace {

using enum E_BUILDING;

/// The bubble stands just over the plate, where a producer's drops lie too: it is read over them.
constexpr int kDropPanelZ = 999;
constexpr int kBubbleZ = 1000;
constexpr int kFingerZ = 1000;
constexpr int kCollectEffectZ = 9999;
constexpr int kPopZ = 100;
constexpr double kDropSize = 100;
constexpr double kDropRise = 50;
constexpr double kDropFlight = 0.5;
constexpr double kDropArc = 200;
constexpr double kBurstTime = 0.6;
// Shared by two waits: the pause between a jade change and updateOpenState, and the time
// doReqActiveBuilding holds redraws back. A new value moves both.
constexpr double kJadeDelay = 0.5;
constexpr double kJadeGap = 3, kSlotGap = 5;
constexpr int kRankStory = 10073;
constexpr double kReleaseDelay = 0.5;
constexpr double kScrollTime = 0.2;
constexpr double kTurnBackDelay = 0.6;
constexpr double kMaskLife = 4;
constexpr int kMaskZ = 10000;
// The gap between jades in flight. takeOff and land both stagger by it, and takeOff also uses it
// to work out when the last jade has risen.
constexpr double kJadeInterval = 0.1;
/// The copies that one jade gain flies at most: a run's moons give a jade each, a few at a time.
constexpr int64_t kMostJadeFlights = 10;
constexpr double kRiseTime = 0.8;
constexpr double kFlyStartScale = 0.1;
constexpr double kLandingDelay = 0.5;
constexpr double kLandTime = 0.7;
constexpr double kAfterLanding = 0.5;
constexpr double kFadeTime = 0.2;
constexpr double kResumeDelay = 0.5;
constexpr const char* kJadeIcon = "uires/mystery/map_spirit/icon_tonglingyu.png";
constexpr double kLeagueDelay = 0.1;
constexpr double kShieldCastDelay = 0.4;
constexpr double kShieldTipDelay = 1.5;
// Caps the counts put into the tip text, so 120 attempts left are shown as 99.
constexpr int kMaxCount = 99;
// Ids of two system parameters, each a list of numbers with one entry per resource. updateOutput
// reads the first while getNewerPrayRes is above zero for the resource and the second otherwise.
constexpr int kUnitOnPrayer = 246, kUnitUsually = 247;
constexpr int kLeagueTaskSystem = 3025;
// The league commands that make the SHANMEN building work out its tip again. Keep the declared
// size equal to the number of entries: a larger size would be filled up with zeros.
constexpr std::array<int, 13> kLeagueCommands{27000, 27008, 27009, 27010, 27017, 27018, 27030,
                                              27121, 27130, 27132, 27133, 27134, 27135};
constexpr int kPlayerAttributes = 11001, kBuildingOpt = 31020, kTrainingSlots = 31008, kAttendantExp = 18023;

// An effect without a row in EffMgrConfig falls back to the clip called "animation".
std::string clipOf(std::string_view effect) {
    const EffMgrRow* row = EffMgrConfig.find(effect);
    return row ? row->anim_name : std::string("animation");
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, for an empty one is found at each
// position and the loop would not end.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

/// The fill stage of a producing building: "01" empty to "04" nearly full.
std::string_view fillStage(double share) {
    if (share <= 0) return "01";
    // The upper bounds belong to the lower stage: 0.3 still gives "02" and 0.8 still gives "03",
    // so "04" needs a share above 0.8.
    if (share <= 0.3) return "02";
    if (share <= 0.8) return "03";
    return "04";
}

// The centre in the node's own space, which suits the position of a child of that node but not of
// a sibling.
Vec2 centreOf(const Node& node) {
    const Size size = node.getContentSize();
    return {size.width / 2, size.height / 2};
}

}  // namespace

// The order of the calls counts. bindParts has to come before updateNameLv and updateOpenState,
// because it records the board's original size and creates the skeleton that they change or
// replay.
CCBuilding::CCBuilding(Node& root, const HomeViewRow& row, Options options)
    : Component(root), row_(row), options_(options), type_(E_BUILDING(row.id)), bvisible_(root.isVisible()) {
    if (type_ == JIJIE) {
        if (Node* holder = part("anmPanel")) holder->setExData(Value::list({Value(getAnimationName())}));
    }
    // With false, a protection that is still running when the building is made shows at once,
    // without the casting clip.
    if (type_ == DONGFU) addHuZhaoAnimation(false);
    bindParts();
    updateNameLv();
    updateOpenState();
    listen();
    playBubble();
    if (Node* tips = part("panTips/btnTips")) {
        startSharkAction(*tips);
        bindClickFunc(*tips, {this, [this](Widget& sender, TouchType) { onTips(&sender); }});
    }
    if (part("upgradePanel")) {
        for (const std::string_view name : {"upgradePanel/btnSpeedUp", "upgradePanel/btnCollect"}) {
            if (Node* button = part(name)) startSharkAction(*button);
        }
    }
    if (Node* bubble = part("upgradePanel")) {
        bubble->setLocalZOrder(kBubbleZ);
        if (Node* speedUp = part("upgradePanel/btnSpeedUp")) {
            bindClickFunc(*speedUp, {this, [this](Widget&, TouchType) { onSpeedUp(); }});
        }
        if (Node* train = part("upgradePanel/btnCollect")) {
            bindClickFunc(*train, {this, [this](Widget&, TouchType) { onTrain(); }});
        }
        refreshUpgradePanel();
    }
    updateJadeProgress();
    onEvent();
    // Runs while isFirstInit_ is still true, so the drops already due lie in their places from the
    // start. Once the flag falls, new drops fly out of the building instead.
    updateOutput();
    isFirstInit_ = false;
}

// The callers test the result for null, so a layout may lack a part and the building then goes
// without what that part would show.
Node* CCBuilding::part(std::string_view path) const {
    return node().find(path);
}

// Falls back to the whole building when the layout has no panel for the animation.
Node& CCBuilding::getDisplayNode() const {
    Node* panel = part("anmPanel");
    return panel ? *panel : node();
}

void CCBuilding::bindParts() {
    // Kept because updateOpenState widens the board to fit the text of an unmet condition;
    // updateNameLv puts this size back when the name returns.
    if (Node* board = part("namePanel/board")) boardSize_ = board->getContentSize();
    if (auto* root = dynamic_cast<Widget*>(&node())) root->setTouchEnabled(false);
    if (type_ == JIJIE) {
        if (Node* holder = part("anmPanel")) {
            const std::string name = getAnimationName();
            if (!name.empty()) {
                const Ref<Spine> skeleton = Spine::create(name);
                holder->add(skeleton).fixParentCenterPos();
                skeleton_ = skeleton;
                ColorComp::decorate(*skeleton);
            }
        }
    } else if (const std::string name = getAnimationName(); !name.empty()) {
        if (Node* holder = part("anmPanel")) {
            const Ref<Spine> skeleton = Spine::create(name, {.ani = clipOf(name)});
            holder->add(skeleton).fixParentCenterPos();
            skeleton_ = skeleton;
            // A building that is not open stands in the clip "animation0". play makes the same
            // choice for a single animation.
            if (!isOpen()) skeleton->changeAnimation("animation0", true);
        }
    }
    // Comes after the clip choice above, so a non-empty entry_animation of the last unlocked
    // dungeon replaces whichever clip was set there. A missing row or an empty name leaves that
    // clip running.
    if (type_ == MYSTERY) {
        if (Spine* skeleton = skeleton_.get()) {
            if (const MysteryRow* dungeon = MysteryConfig.find(Game.mysteryCom->getLastUnlockedId())) {
                if (!dungeon->entry_animation.empty()) skeleton->changeAnimation(dungeon->entry_animation, true);
            }
        }
    }
    if (Node* lock = part("panLock")) {
        if (auto* widget = dynamic_cast<Widget*>(lock)) {
            // Lets a touch that lands on the lock travel on to the nodes beneath it as well.
            widget->setSwallowTouches(false);
            bindClickFunc(*widget, {this, [this](Widget& sender, TouchType) { onClicked(&sender); }});
        }
    }
}

void CCBuilding::changeVisible(bool visible) {
    // bvisible_ and the node are set together here. Changing the node's visibility directly would
    // leave the stored flag behind.
    bvisible_ = visible;
    node().setVisible(visible);
}

// ---- Open, locked and activatable

int CCBuilding::systemId() const {
    // The first funcid stands for the building in the system queries below. Without one the id is
    // 0.
    return row_.funcid.empty() ? 0 : row_.funcid.front();
}

bool CCBuilding::hasLevels() const {
    return row_.is_can_upgrade == 1;
}

bool CCBuilding::isSubBuilding(int id) const {
    return std::ranges::find(row_.sub_buildings, id) != row_.sub_buildings.end();
}

bool CCBuilding::isOpen() const {
    return Game.gameSystemCom->checkSystemOpenBySysId(systemId(), false);
}

bool CCBuilding::isNeedActive() const {
    const GameSystemRow* system = GameSystemConfig.find(systemId());
    return system && system->from_server == OpenedBy::Activation;
}

bool CCBuilding::isCanActive() const {
    return Game.gameSystemCom->checkSystemCondition(systemId(), false);
}

// A system without a predecessor answers false as well. In updateOpenState that keeps the name
// plate of a closed building hidden, the same as when the predecessor is still closed.
bool CCBuilding::isPreBuildingOk() const {
    const GameSystemRow* system = GameSystemConfig.find(systemId());
    return system && system->pre_sys_id != 0 && Game.gameSystemCom->isOpenBySystemId(system->pre_sys_id);
}

// Returns the id of the sub-building with the highest level. A tie keeps the earlier one: levels
// 0, 2, 2 give the second id. When none is above level 0 the first id is returned, and 0 when
// there are no sub-buildings.
int CCBuilding::getBuildingMaxLvAndId() const {
    if (row_.sub_buildings.empty()) return 0;
    int best = row_.sub_buildings.front();
    int bestLevel = 0;
    for (const int id : row_.sub_buildings) {
        const int level = Game.ccBuildingCom->getBuildingData(id).lv;
        if (level > bestLevel) {
            best = id;
            bestLevel = level;
        }
    }
    return best;
}

void CCBuilding::updateNameLv() {
    if (type_ == SHANMEN) {
        // The league level is raised to at least 1, so the badge does not read 0.
        level_ = std::max(1, int(Game.leagueDB->getCurLeagueLv()));
    } else if (hasLevels()) {
        level_ = 0;
        // The badge shows the best level among the sub-buildings, the same figure by which
        // getBuildingMaxLvAndId picks its id.
        for (const int id : row_.sub_buildings) level_ = std::max(level_, Game.ccBuildingCom->getBuildingData(id).lv);
    }
    if (!row_.name.empty()) {
        if (auto* name = part<Text>("namePanel/name")) name->setString(row_.name);
        // Undoes the widening done for a condition text. The width is above zero only if bindParts
        // found a board to measure.
        if (Node* board = part("namePanel/board"); board && boardSize_.width > 0) board->setContentSize(boardSize_);
    }
    if (Node* badge = part("namePanel/lvPanel")) {
        // SHANMEN shows its badge to league members alone, since its level is the level of the
        // league; the others need levels of their own.
        const bool shown = type_ == SHANMEN ? isOpen() && Game.playerDB->isInLeague() : isOpen() && hasLevels();
        badge->setVisible(shown);
        if (auto* lv = part<Text>("namePanel/lvPanel/lv")) lv->setString(std::to_string(level_));
    }
}

void CCBuilding::updateOpenState() {
    // While an activation request is fresh, doReqActiveBuilding holds redraws back; its timer
    // calls this method again, so nothing skipped here is lost.
    if (!canUpdateState_) return;
    // Has to come first: it sets activeBuildingId_, which getActiveProgress needs for the jade
    // already paid, and it shows or hides the same panels that the rest of this method decides on.
    refreshUpgradePanel();
    onEvent();
    Node* namePanel = part("namePanel");
    auto* name = part<Text>("namePanel/name");
    Node* jade = part("panJade");
    Node* lock = part("panLock");
    if (isOpen()) {
        if (name) name->setColor(Color::rgb(0xffffff));
        updateNameLv();
        if (namePanel) namePanel->show();
        // On an open building the jade panel is a purse display, which MYSTERY alone has;
        // elsewhere it shows the price of activation.
        if (jade) jade->setVisible(type_ == MYSTERY);
        if (lock) lock->hide();
        return;
    }
    const GameSystemRow* system = GameSystemConfig.find(systemId());
    // A system without a row or without conditions counts as having them met.
    const bool conditionsMet = !system || system->condition.empty() || bool(Game.checkConditionList(system->condition));
    if (system && !system->condition.empty()) {
        if (const ConditionCheck check = Game.checkConditionList(system->condition); !check) {
            if (name) {
                // The text of the first unmet condition takes the place of the name, and the board
                // is stretched to it plus 10: a text 120 wide gives a board 130 wide. Once the
                // conditions are met, updateNameLv restores both.
                name->setString(Game.gameSystemCom->getConditionStr(*check.unmet, true));
                if (Node* board = part("namePanel/board")) {
                    board->setContentSize({name->getContentWidth() + 10, board->getContentHeight()});
                }
            }
        } else {
            updateNameLv();
        }
    }
    bool jadeShown = false;
    // A building with a jade price shows its lock and price when its predecessor is open and the
    // conditions are met. The name plate gives way to them.
    if (const auto [cost, paid] = getActiveProgress(); cost > 0 && jade) {
        const bool lockShown = isPreBuildingOk() && conditionsMet;
        jade->setVisible(lockShown);
        jadeShown = lockShown;
        if (lock) {
            lock->setVisible(lockShown);
            if (namePanel) namePanel->setVisible(!lockShown);
            // The lock's skeleton is made once and then kept; updateJadeProgress switches its clip
            // as the jade held changes.
            if (!lockSkeleton_) {
                const Ref<Spine> skeleton = Spine::create("dungeon3", {.ani = "animation4"});
                lock->add(skeleton).fixParentCenterPos();
                lockSkeleton_ = skeleton;
            }
        }
        updateJadeProgress();
    }
    // The final word on the plate, overriding the settings above: it needs an open predecessor and
    // no jade price on show.
    if (namePanel) namePanel->setVisible(isPreBuildingOk() && !jadeShown);
}

// ---- Animations

std::string CCBuilding::getAnimationName() const {
    // The name depends on live state, so the same building can answer differently from one call to
    // the next. changeAnimation asks again after each change; an empty result means that no
    // animation is played.
    const std::string first = row_.spine.empty() ? std::string() : row_.spine.front();
    switch (type_) {
        case DAOHANG: {
            // Genders count from 1 while the list counts from 0: gender 1 takes entry 0. A gender
            // outside the list gives an empty name.
            const size_t gender = size_t(Game.playerDB->getGender());
            return gender >= 1 && gender <= row_.spine.size() ? row_.spine[gender - 1] : std::string();
        }
        case DONGFU: return Game.ccBuildingCom->getBuildingData(getBuildingMaxLvAndId()).animation;
        case GUSHU:
        case ZIKUANG:
        case XIANCAO:
        case XIANQUAN: {
            const int id = getBuildingMaxLvAndId();
            // The look follows how full the store is: at a share of 0.5, fillStage gives "03", and
            // each "01" in the sub-building's animation name becomes "03".
            return replaceAll(Game.ccBuildingCom->getBuildingData(id).animation, "01",
                              fillStage(Game.ccBuildingCom->getBuildingOutputPercent(id)));
        }
        case PEN:
        case BOOK: {
            const bool studying =
                Game.ccBuildingCom->getAllTechStateAndId(techTree()).first == E_BUILDING_STATE::PROCESSING;
            return studying ? replaceAll(first, "01", "02") : first;
        }
        case LUOQINGHE: {
            const auto studying = [](int tree) {
                const auto [state, tech] = Game.ccBuildingCom->getAllTechStateAndId(tree);
                // Both tests are needed: a technology whose time has run out stays in PROCESSING
                // until it is collected, and the resting pose should return at zero.
                return state == E_BUILDING_STATE::PROCESSING &&
                       Game.ccBuildingCom->getTechUpgradeLeftTime(tech).first > 0;
            };
            // Tree 2 is asked first, so its clip wins when both trees are being studied.
            if (studying(2)) return "lqh_kanshu";
            if (studying(1)) return "lqh_huafu";
            return first;
        }
        default: return first;
    }
}

void CCBuilding::play(const std::vector<std::string>& names, Task done) {
    Spine* skeleton = skeleton_.get();
    // done is not called on this path, so nothing that must happen may depend on it while the
    // building has no skeleton.
    if (!skeleton || names.empty()) return;
    // A single name is looped and done runs at once, without waiting for the clip. With several
    // names the clips play in turn, whether or not the building is open, and done is handed to the
    // sequence.
    if (names.size() == 1) {
        skeleton->changeAnimation(isOpen() ? clipOf(names.front()) : std::string("animation0"), true);
        return done();
    }
    std::vector<std::string> clips;
    for (const std::string& name : names) clips.push_back(clipOf(name));
    skeleton->playSeq(clips, done);
}

void CCBuilding::changeAnimation() {
    // Shares the hold with updateOpenState, so that the look and the panels change together after
    // an activation.
    if (!canUpdateState_) return;
    updateNameLv();
    if (const std::string name = getAnimationName(); !name.empty()) play({name});
}

void CCBuilding::playUpgradeAnimation() {
    const Ref<Spine> burst = Spine::create("building_up", {.isLoop = false});
    // scale1 is a percentage: 150 gives a scale of 1.5. pos1 holds x and y in the building's
    // space, and a shorter list puts the burst at the origin.
    burst->setScale(row_.scale1 / 100.0);
    const Vec2 at = row_.pos1.size() >= 2 ? Vec2{double(row_.pos1[0]), double(row_.pos1[1])} : Vec2{};
    node().addChild(burst);
    burst->setPosition(at);
    burst->runSeq({act::delay(kBurstTime), act::removeSelf()});
}

// ---- Events

template <class Handler>
void CCBuilding::on(std::string_view event, Handler handler) {
    // The handler is copied into the listener and runs long after listen has returned, so it must
    // not hold references to local variables.
    node().listenCustomEventWithSceneGraphPriority(
        event, {this, [this, handler](const Event& heard) { handler(heard.data); }});
}

void CCBuilding::listen() {
    using namespace GlobalEvent;
    on(on_system_state_update, [this](const EventData&) { onSystemStateUpdate(); });
    on(ON_SYSTEM_OPEN, [this](const EventData&) { updateOpenState(); });
    on(ON_ROLE_JADE_CHANGE,
       [this](const EventData&) { node().doSthDelay(Task(this, [this] { updateOpenState(); }), kJadeDelay); });
    if (type_ == SHANMEN) {
        // The handlers below copy this lambda rather than refer to it, because they outlive this
        // call.
        const auto refreshLevel = [this] { node().doSthDelay(Task(this, [this] { updateNameLv(); }), kLeagueDelay); };
        on(ON_LEAGUE_LEVEL_UP, [refreshLevel](const EventData&) { refreshLevel(); });
        on(ON_LEAGUE_CHANGE, [this, refreshLevel](const EventData&) {
            refreshLevel();
            onEvent();
        });
    }
    if (type_ == JIJIE) {
        for (const std::string_view event : {WARDS_LEFT_TIME_UPDATE, ON_TOOL_UPDATE, NOTIFY_HUD}) {
            on(event, [this](const EventData&) { onEvent(); });
        }
    }
    if (type_ == DOUFATAI) {
        for (const std::string_view event : {ON_GET_PLAYER_DATA, NOTIFY_HUD}) {
            on(event, [this](const EventData&) { onEvent(); });
        }
    }
    if (hasLevels()) {
        on(ON_BUILDING_UPGRADE_OPT, [this](const EventData&) { onSystemStateUpdate(); });
        on(ON_BUILDING_UPGRADE, [this](const EventData& data) {
            // The event is heard by each building that has levels, so the id decides whose burst
            // it is.
            if (const auto* record = data.find<BuildingOptRecord>(); record && isSubBuilding(record->id)) {
                playUpgradeAnimation();
            }
        });
        on(ON_BUILDING_COLLECT, [this](const EventData& data) {
            if (const auto* record = data.find<BuildingCollectRecord>()) onCollect(*record);
        });
        on(ON_BUILDING_QUEUE_UPDATE, [this](const EventData&) { refreshUpgradePanel(); });
        on(ON_BUILDING_OUTPUT_CHANGE, [this](const EventData& data) {
            if (const auto* change = data.find<BuildingOutputChange>()) updateOutput(change);
        });
    }
    if (isTechBuilding() || type_ == LUOQINGHE) {
        on(ON_TECH_UPGRADE_OPT, [this](const EventData&) { onTechUpgradeOpt(); });
    }
    if (isTechBuilding()) {
        on(ON_TECH_QUEUE_UPDATE, [this](const EventData&) { refreshUpgradePanel(); });
        on(ON_TECH_UPGRADE, [this](const EventData& data) {
            const auto* record = data.find<BuildingOptRecord>();
            if (record && Game.ccBuildingCom->getTechData(record->id).type == techTree()) playUpgradeAnimation();
        });
    }
    if (type_ == LUOQINGHE) {
        // A change in the queue alters the pose as well as the bubble here, so this goes through
        // onTechUpgradeOpt, where the technology buildings refresh just their panel.
        on(ON_TECH_QUEUE_UPDATE, [this](const EventData&) { onTechUpgradeOpt(); });
        on(ON_MAKE_SOLDIER, [this](const EventData&) { onMakeSoldier(); });
        on(ON_ADD_SAFE_TIME, [this](const EventData&) { onAddSafeTime(); });
    }
    if (type_ == DONGFU) {
        // With the safe time at zero, the call finds nothing left to protect and removes the
        // shield.
        on(ON_SAFE_TIME_FINISH, [this](const EventData&) { addHuZhaoAnimation(false); });
    }
}

void CCBuilding::onSystemStateUpdate(const EventData&) {
    // Buildings with levels also come here on ON_BUILDING_UPGRADE_OPT, so this has to cope with a
    // changed queue as well as with a system that has just opened.
    updateOpenState();
    playBubble();
    refreshUpgradePanel();
    if (hasLevels() || isTechBuilding()) changeAnimation();
}

void CCBuilding::onTechUpgradeOpt(const EventData&) {
    refreshUpgradePanel();
    changeAnimation();
}

void CCBuilding::notify(Topic topic, const EventData& data) {
    const bool leagueCommand = std::ranges::find(kLeagueCommands, topic.cmd) != kLeagueCommands.end();
    if (type_ == SHANMEN) {
        // A topic carries a command or a name. Command 0 is left out, so a topic known by its name
        // alone cannot match the list of commands.
        if ((topic.cmd != 0 && leagueCommand) || topic.name == GlobalEvent::ON_LEAGUE_GIFT_UPDATE) onEvent();
        return;
    }
    if (type_ == JULINGTAI && (topic.cmd == kTrainingSlots || topic.cmd == kAttendantExp)) return refreshUpgradePanel();
    if (topic.cmd == kPlayerAttributes) return updateJadeProgress();
    if (topic.cmd == kBuildingOpt) {
        const auto* record = data.find<BuildingOptRecord>();
        // Reacts to an ACTIVE reply for the very sub-building whose price is on show. Other
        // operations on it do not change the jade paid.
        if (record && record->id == activeBuildingId_ && record->opt == toInt(E_BUILDING_OPT::ACTIVE)) {
            return updateJadeProgress();
        }
    }
    if (type_ == MYSTERY && topic.name == GlobalEvent::MYSTER_GET_JADE_SHOW) onShowGetJade(data);
}

// ---- Clicks

void CCBuilding::onClicked(Node* sender) {
    // Taps are ignored while a reaction plays; onMakeSoldier and onAddSafeTime lower this flag and
    // raise it again by timer.
    if (!isCanClick_) return;
    // The finger goes but extClickParam_ stays, so a later refreshFinger can point here again.
    if (Node* finger = node().getChildByName("building_figure")) finger->removeFromParent();
    fingerSpine_ = nullptr;
    const std::optional<int> p = extClickParam_;
    const int system = systemId();
    if (isOpen()) {
        if (isTechBuilding()) {
            // One number carries two values: 305 is passed on as 3 and 5.
            if (p) return Game.ccBuildingCom->openTechTreePanel(techTree(), *p / 100, *p % 100);
            return Game.ccBuildingCom->openTechTreePanel(techTree());
        }
        // The two special panels are tested before hasLevels, because a row marked as upgradable
        // would otherwise lead to the common level-up panel.
        if (type_ == LUOQINGHE) return Game.ccBuildingCom->openFishOptPanel(p);
        if (type_ == JULINGTAI) return Game.ccJuLingTaiCom->openJuLingTaiOpt(p, node().getWorldPosition());
        if (hasLevels()) return Game.ccBuildingCom->openLevelUpPanel(type_, std::nullopt, p);
        Game.gameSystemCom->Goto(p ? std::vector<int>{system, *p} : std::vector<int>{system}, true);
        // A tap on the tip, as opposed to the building, goes on to the league tasks when one is
        // waiting. This follows the general Goto, so the league view is asked for first.
        if (type_ == SHANMEN && sender && sender->getName() == "btnTips" && Game.leagueDB->isLeagueTaskRed()) {
            Game.gameSystemCom->Goto({kLeagueTaskSystem, 0}, true);
        }
        return;
    }
    // A closed building whose conditions are met starts the jade payment instead of reporting why
    // it is closed.
    if (isNeedActive() && isCanActive()) {
        doActiveBuilding();
        if (Node* lock = part("panLock")) Game.dispatchClickEvent(*lock);
        return;
    }
    Game.gameSystemCom->checkSystemOpenBySysId(system, true);
}

void CCBuilding::onTips(Node* sender) {
    onClicked(sender);
}

void CCBuilding::setClickParam(std::optional<int> param) {
    if (!extClickParam_ && !param) return;
    // During a jade flight the parameter is left as it was, so the finger neither appears nor
    // vanishes halfway through an activation.
    if (!canClickActive_) return;
    extClickParam_ = param;
    refreshFinger();
}

void CCBuilding::refreshFinger() {
    if (!extClickParam_) {
        node().removeChildByName("building_figure");
        fingerSpine_ = nullptr;
        return;
    }
    // One finger at a time: a new parameter does not move the one already shown.
    if (fingerSpine_) return;
    std::optional<Vec2> at;
    // Parameter 0 points at something to pick up: the first drop of an open building, or the
    // button of one that can be activated. If neither is there, no finger is made. Other values
    // point at the building's centre, shifted for some types.
    if (*extClickParam_ == 0) {
        if (isOpen()) {
            if (!dropOutRes_.empty()) {
                const Node& drop = *dropOutRes_.begin()->second;
                at = node().convertToNodeSpace(drop.getWorldPosition());
            }
        } else if (isCanActive()) {
            if (Node* collect = part("upgradePanel/btnCollect"); collect && collect->getParent()) {
                const Size size = collect->getContentSize();
                const Rect box = collect->getBoundingBox();
                // The bounding box is given in the space of the button's parent, hence the
                // conversion through that parent. A button of 90 by 60 whose box starts at (100,
                // 50) gives the point (115, 80).
                const Vec2 inParent{box.x + size.width / 2 - 30, box.y + size.height / 3 + 10};
                at = node().convertToNodeSpace(collect->getParent()->convertToWorldSpace(inParent));
            }
        }
    } else {
        Vec2 offset;
        if (type_ == BOOK) offset = {-25, -40};
        if (type_ == PEN) offset = {0, -30};
        if (type_ == LUOQINGHE) offset = {10, -30};
        if (type_ == JULINGTAI) offset = {20, -20};
        at = centreOf(node()) + offset;
    }
    // No finger is added while a guide is running. fingerSpine_ stays empty, so a later call can
    // still make one.
    if (!at || Game.guideCom->isGuiding()) return;
    const Ref<Spine> finger = Spine::create("zhiyin");
    finger->setName("building_figure");
    finger->setAnchorPoint({0.5, 0.5});
    finger->setPosition(*at);
    node().addChild(finger, kFingerZ);
    fingerSpine_ = finger;
}

void CCBuilding::updateFunc(double /*dt*/) {
    // Moves the countdown of the current bubble; which bubble is shown is settled in
    // refreshUpgradePanel.
    updateProgress();
}

// ---- The upgrade bubble

void CCBuilding::showBubble(Bubble mode, bool flag, int place) {
    // The meaning of flag depends on the mode. For ACTIVE it says that an upgrade is running too,
    // so the progress bar stays; for PROCESSING it says that the upgrade can be completed for
    // free. place is the position in the queue and matters to WAITING alone.
    Node* bubble = part("upgradePanel");
    if (!bubble) return;
    bubble_ = mode;
    const auto set = [this](std::string_view path, bool shown) {
        if (Node* each = part(path)) each->setVisible(shown);
    };
    bubble->setVisible(mode != Bubble::IDLE);
    if (mode == Bubble::IDLE) return;
    if (mode == Bubble::ACTIVE) {
        set("upgradePanel/btnSpeedUp", false);
        set("upgradePanel/btnCollect", type_ == JULINGTAI);
        set("upgradePanel/progressBar", flag);
        set("upgradePanel/board", flag);
        set("upgradePanel/labDesc", false);
        // The plate that calls a new plot to be opened; the platform's seat button stands alone.
        set("upgradePanel/boardRes", type_ != JULINGTAI);
        // Here the price in jade replaces the name plate. The JULINGTAI button calls for training
        // instead, so it has no price to show.
        if (type_ != JULINGTAI && part("panJade")) {
            set("panJade", true);
            set("namePanel", false);
            updateJadeProgress();
        }
        return;
    }
    if (mode == Bubble::PROCESSING) {
        set("upgradePanel/btnSpeedUp", flag);
        set("upgradePanel/btnSpeedUp/img3", flag);
        set("upgradePanel/btnCollect", false);
        set("upgradePanel/progressBar", true);
        set("upgradePanel/board", true);
        set("upgradePanel/labDesc", false);
        set("upgradePanel/boardRes", false);
        if (auto* free = part<Text>("upgradePanel/btnSpeedUp/labFree")) {
            free->setString(stringCfgCom.content("slg_building_upgrade_free"));
        }
        // Fills in the bar at once instead of at the next tick. It reads curOptBuildingId_, so the
        // caller has to set that id before asking for this mode.
        return updateProgress();
    }
    set("upgradePanel/btnSpeedUp", false);
    set("upgradePanel/btnCollect", false);
    set("upgradePanel/progressBar", false);
    set("upgradePanel/board", true);
    set("upgradePanel/labDesc", true);
    set("upgradePanel/boardRes", false);
    if (auto* desc = part<Text>("upgradePanel/labDesc")) {
        desc->setString(stringCfgCom.contentfmt("slg_building_upgrade11", place));
    }
}

void CCBuilding::refreshUpgradePanel() {
    // Starts from a clean slate: panels hidden, bubble idle and the three ids at 0, which means
    // none. What follows then sets what the present state calls for, so nothing from the previous
    // state can linger.
    if (!canUpdateState_ || !part("upgradePanel")) return;
    if (Node* jade = part("panJade")) jade->setVisible(type_ == MYSTERY);
    if (Node* lock = part("panLock")) lock->hide();
    showBubble(Bubble::IDLE);
    curOptBuildingId_ = activeBuildingId_ = freeBuildingId_ = 0;
    CCBuildingCom& home = *Game.ccBuildingCom;

    if (!isOpen()) {
        if (isNeedActive() && isCanActive()) {
            // The first sub-building is the one that activation opens. Types without sub-buildings
            // keep 0, and getActiveProgress then counts nothing as paid.
            activeBuildingId_ = row_.sub_buildings.empty() ? 0 : row_.sub_buildings.front();
            for (const std::string_view name : {"panJade", "panLock"}) {
                if (Node* each = part(name)) each->show();
            }
            if (Node* name = part("namePanel")) name->hide();
        }
        return;
    }
    if (isTechBuilding()) {
        const auto [state, tech] = home.getAllTechStateAndId(techTree());
        curOptBuildingId_ = tech;
        // The bubble comes after curOptBuildingId_ has been set, because the PROCESSING mode reads
        // it at once through updateProgress.
        if (state == E_BUILDING_STATE::WAITING) showBubble(Bubble::WAITING, false, home.getTechWatingIndex(tech));
        if (state == E_BUILDING_STATE::PROCESSING) {
            showBubble(Bubble::PROCESSING, home.isFreeToCompleteTecUpgrade(tech));
        }
        return playProcessAnimation();
    }

    // One pass over the sub-buildings gathers three things: the first that calls for attention,
    // whether an upgrade is running and the first in the queue. The bubble is chosen after the
    // loop, except when a free completion ends it early.
    bool marked = false;
    bool processing = false;
    int waiting = 0;
    for (const int id : row_.sub_buildings) {
        // A single sub-building is opened together with its system, so a call to activate one
        // makes sense from the second on. The first candidate wins.
        if (row_.sub_buildings.size() > 1 && !marked && home.isCanActive(id)) {
            marked = true;
            activeBuildingId_ = id;
        } else if (type_ == JULINGTAI && !marked) {
            std::string text;
            // The reasons are ranked: attendants with full experience, then finished training,
            // then attendants in need of training. The first that applies gives the button its
            // text, and an empty text means no call for attention.
            if (Game.ccJuLingTaiCom->getTrainFullExpAttNum() > 0) {
                text = stringCfgCom.content("slg_jlt_full");
            } else if (Game.ccJuLingTaiCom->getTrainOverAttNum() > 0) {
                text = stringCfgCom.content("slg_jlt_over");
            } else if (Game.ccJuLingTaiCom->getNeedTrainNum() > 0) {
                text = stringCfgCom.content("slg_jlt_free");
            }
            if (auto* label = part<Text>("upgradePanel/btnCollect/labNum")) label->setString(text);
            if (!text.empty()) {
                marked = true;
                activeBuildingId_ = id;
            }
        }
        const E_BUILDING_STATE state = home.getBuildingState(id);
        if (state == E_BUILDING_STATE::PROCESSING) {
            processing = true;
            if (curOptBuildingId_ == 0) curOptBuildingId_ = id;
            // A free completion outranks the rest and ends the search. It may belong to a later
            // sub-building than curOptBuildingId_, which is why it has an id of its own that
            // onSpeedUp prefers.
            if (home.isFreeToCompleteUpgrade(id)) {
                freeBuildingId_ = id;
                playProcessAnimation();
                return showBubble(Bubble::PROCESSING, true);
            }
        } else if (state == E_BUILDING_STATE::WAITING && waiting == 0) {
            waiting = id;
        }
    }
    // Called after the loop because it depends on curOptBuildingId_; it also takes the effect away
    // when no upgrade was found.
    playProcessAnimation();
    if (!marked && processing) return showBubble(Bubble::PROCESSING, false);
    if (marked) showBubble(Bubble::ACTIVE, processing);
    // Comes last, so with a building in the queue and none in progress the queue text replaces the
    // ACTIVE bubble set just above.
    if (!processing && waiting != 0) showBubble(Bubble::WAITING, false, home.getBuildingWatingIndex(waiting));
}

void CCBuilding::updateProgress() {
    // Id 0 means that refreshUpgradePanel found nothing running, so the tick leaves the bubble
    // alone.
    if (curOptBuildingId_ == 0) return;
    CCBuildingCom& home = *Game.ccBuildingCom;
    std::pair<int64_t, int64_t> left;
    bool free = false;
    E_BUILDING_STATE state{};
    if (isTechBuilding()) {
        left = home.getTechUpgradeLeftTime(curOptBuildingId_);
        free = home.isFreeToCompleteTecUpgrade(curOptBuildingId_);
        state = home.getTechState(curOptBuildingId_);
    } else {
        left = home.getBuildingUpgradeLeftTime(curOptBuildingId_);
        free = freeBuildingId_ != 0 ? home.isFreeToCompleteUpgrade(freeBuildingId_)
                                    : home.isFreeToCompleteUpgrade(curOptBuildingId_);
        state = home.getBuildingState(curOptBuildingId_);
    }
    // The state may have moved on since the bubble was chosen. The next refresh puts the bubble
    // right; until then the buttons are not touched.
    if (state != E_BUILDING_STATE::PROCESSING) return;
    const auto set = [this](std::string_view path, bool shown) {
        if (Node* each = part(path)) each->setVisible(shown);
    };
    const Node* collect = part("upgradePanel/btnCollect");
    // The training button stays as showBubble left it, except that it makes way for a free
    // completion. Once hidden it stays so until the next refresh.
    const bool collectShown = collect && collect->isVisible() && !free;
    set("upgradePanel/btnSpeedUp", free);
    set("upgradePanel/btnCollect", collectShown);
    // The pair holds the seconds left and the full duration. At zero the bar and its board go, and
    // the button changes from the free label to its image.
    const auto [seconds, total] = left;
    set("upgradePanel/btnSpeedUp/img3", seconds <= 0);
    set("upgradePanel/btnSpeedUp/labFree", seconds > 0);
    set("upgradePanel/progressBar", seconds > 0);
    set("upgradePanel/board", seconds > 0);
    // A total of zero would make the division below meaningless.
    if (seconds <= 0 || total <= 0) return;
    if (auto* bar = part<LoadingBar>("upgradePanel/progressBar")) {
        // The bar grows with the time spent: 30 seconds left of 120 give 75 percent.
        bar->setPercent(double(total - seconds) * 100 / double(total));
    }
    if (auto* label = part<Text>("upgradePanel/progressBar/progress"))
        label->setString(TimeEx::Get24FormatStr(seconds));
}

void CCBuilding::onSpeedUp() {
    if (!isOpen()) return;
    CCBuildingCom& home = *Game.ccBuildingCom;
    if (isTechBuilding()) {
        const bool due = home.getTechUpgradeLeftTime(curOptBuildingId_).first <= 0;
        // The same button serves two requests: an upgrade whose time is up is finished, and one
        // still running is sped up.
        return home.reqTechUpgrade(curOptBuildingId_, due ? E_BUILDING_OPT::FINISH : E_BUILDING_OPT::SPEED_UP);
    }
    const int id = freeBuildingId_ != 0 ? freeBuildingId_ : curOptBuildingId_;
    if (id == 0) return;
    const bool due = home.getBuildingUpgradeLeftTime(id).first <= 0;
    home.reqBuildingUpgrade(id, due ? E_BUILDING_OPT::FINISH : E_BUILDING_OPT::SPEED_UP);
}

void CCBuilding::onTrain() {
    // The button has been found, so the pointing finger is dropped before the view opens.
    setClickParam(std::nullopt);
    if (type_ == JULINGTAI && isOpen()) Game.ccJuLingTaiCom->openJuLingTaiView();
}

void CCBuilding::playProcessAnimation() {
    const bool working =
        curOptBuildingId_ != 0 &&
        (isTechBuilding() ? Game.ccBuildingCom->getTechState(curOptBuildingId_)
                          : Game.ccBuildingCom->getBuildingState(curOptBuildingId_)) == E_BUILDING_STATE::PROCESSING;
    // The effect is found by its name, so there is at most one. Repeated refreshes neither add a
    // second nor restart the one that is playing.
    Node* effect = node().getChildByName("building_process");
    if (!working) {
        if (effect) effect->removeFromParent();
        return;
    }
    if (effect) return;
    const Ref<Spine> process = Spine::create("building_process");
    process->setName("building_process");
    process->setAnchorPoint({0.5, 0.5});
    process->setScale(row_.scale1 / 100.0);
    node().addChild(process);
    process->setPosition(row_.pos1.size() >= 2 ? Vec2{double(row_.pos1[0]), double(row_.pos1[1])} : Vec2{});
}

// ---- Resource drops

void CCBuilding::updateOutput(const BuildingOutputChange* change) {
    // This method adds drops until the number fits the stored output and does not take any away;
    // onCollect does that. Without a change record it checks the building's own output, and with
    // one it ignores other building types.
    if (row_.sub_buildings.empty()) return;
    const int first = row_.sub_buildings.front();
    if (!CCBuildingCom::isCanOutputByBuildingId(first)) return;
    const int type = CCBuildingCom::getBuildingType(first);
    if (change && change->type != type) return;
    const auto [output, capacity] = Game.ccBuildingCom->getBuildingTypeOutput(type);
    if (capacity <= 0) return;
    const auto resource = E_BUILDING_OUTPUT_MAP(E_BUILDING_TYPE(type));
    if (!resource) return;
    const int r = toInt(*resource);
    const int param = Game.ccBuildingCom->getNewerPrayRes(r) <= 0 ? kUnitUsually : kUnitOnPrayer;
    const auto units = systemParam<std::vector<double>>(param);
    // Resources count from 1 and the list from 0. A resource beyond the end of the list gets 0,
    // which means no drops and also avoids the division by zero below.
    const double unit = size_t(r) <= units.size() ? units[size_t(r - 1)] : 0;
    if (unit <= 0) return;
    const int wanted =
        std::min(clampedTo<int>(std::floor(double(output) / double(capacity) * 10000 / unit)), kMaxDrops);
    while (int(dropOutRes_.size()) < wanted) showDropRes(r, !isFirstInit_);
}

void CCBuilding::showDropRes(int resource, bool animate) {
    Node* panel = part("collectAnmPanel");
    if (!panel) return;
    // Slots run from 1 to kMaxDrops, and a random one of those not taken is used, so two drops do
    // not share a hole.
    std::vector<int> free;
    for (int slot = 1; slot <= kMaxDrops; ++slot) {
        if (!dropOutRes_.contains(slot)) free.push_back(slot);
    }
    if (free.empty()) return;
    const Ref<Widget> drop = make<Widget>();
    drop->setName("collect");
    drop->setContentSize({kDropSize, kDropSize});
    const double scale = common_util::rand(0.5, 0.8);
    const Ref<Spine> skeleton = Spine::create("building_res_drop", {.ani = std::to_string(resource)});
    drop->add(skeleton).fixParentCenterPos();
    panel->addChild(drop);
    panel->setLocalZOrder(kDropPanelZ);
    drop->setAnchorPoint({0.5, 0.5});
    drop->setPosition({panel->getContentWidth() / 2, kDropRise});
    const int slot = free[size_t(common_util::randomInt(0, int(free.size()) - 1))];
    // Three records are kept: the drop by its slot, and its resource and skeleton by its address.
    // The last two let getDropOutResFlyNodes describe a drop after onCollect has emptied
    // dropOutRes_.
    dropOutRes_[slot] = drop;
    dropTypes_[drop.get()] = resource;
    dropSpines_[drop.get()] = skeleton;
    // The layout names its holes "hole1", "hole2" and so on. Without the matching hole the drop
    // stays at its starting point.
    const Node* hole = panel->find("hole" + std::to_string(slot));
    const Vec2 target = hole ? hole->getPosition() : drop->getPosition();
    // Drops found at the start are simply put in place. Later ones grow from nothing to their
    // random scale while they fly an arc to the hole, both in the same half second.
    if (!animate) {
        drop->setPosition(target);
        drop->setScale(scale);
    } else {
        const Ref<Spine> pop = Spine::create("building_pop", {.isLoop = false});
        panel->add(pop, kPopZ).fixParentCenterPos();
        pop->playAnimationOnce(clipOf("building_pop"), true);
        drop->setScale(0);
        drop->runAction(act::scaleTo(kDropFlight, scale));
        common_util::parabolaTo(*drop, {.endPt = target, .height = kDropArc, .time = kDropFlight});
    }
    drop->setTouchEnabled(true);
    drop->setSwallowTouches(true);
    bindClickFunc(*drop, {this, [this](Widget& sender, TouchType) { onDropTapped(sender); }});
}

// A tap on one drop collects for the whole building, and the request names the first sub-building.
void CCBuilding::onDropTapped(Node& drop) {
    if (row_.sub_buildings.empty()) return;
    const int first = row_.sub_buildings.front();
    if (!Game.ccBuildingCom->checkBuildingResCanBeCollect(first)) {
        return Game.tipMsg(stringCfgCom.content("slg_building_res_full"));
    }
    const double now = TimeUtil.getCurTimeStamp();
    // Quick taps on neighbouring drops would each send a request, so those within kCollectThrottle
    // of the last accepted tap are dropped. A stored time of 0 means that there was no earlier
    // tap.
    if (lastClickTime_ > 0 && now - lastClickTime_ <= kCollectThrottle) return;
    lastClickTime_ = now;
    const Ref<Spine> burst = Spine::create("collect_click", {.isLoop = false});
    burst->setName("anm_collect");
    node().addChild(burst, kCollectEffectZ);
    burst->setPosition(node().convertToNodeSpace(drop.getWorldPosition()));
    burst->playAnimationOnce(clipOf("collect_click"), true);
    // Copied before the request is made, because onCollect empties dropOutRes_ and the drops are
    // still needed afterwards for the flight to the counter.
    tmpFlyDropresNode_ = dropOutRes_;
    Game.ccBuildingCom->reqCollect(first, true);
    for (const auto& [slot, each] : dropOutRes_) Game.dispatchClickEvent(*each);
    common_util::playSoundByConfig("collect");
}

void CCBuilding::onCollect(const BuildingCollectRecord& record) {
    if (!isSubBuilding(record.id)) return;
    // After a collection of everything the drops stay in the scene for the flight that uses
    // getDropOutResFlyNodes. Otherwise they are removed here.
    if (!record.isAll) {
        for (const auto& [slot, drop] : dropOutRes_) drop->removeFromParent();
    }
    dropOutRes_.clear();
    // Any output that remains is turned into drops again at once.
    updateOutput();
}

Vec2 CCBuilding::getCollectBtnWPos() const {
    const Node* panel = part("collectAnmPanel");
    return panel ? panel->getWorldPosition() : Vec2{};
}

std::vector<ResourceDrop> CCBuilding::getDropOutResFlyNodes() const {
    std::vector<ResourceDrop> drops;
    // Reads the copy made at the tap, not the live drops. A drop without a record gets resource 0
    // and an empty skeleton reference.
    for (const auto& [slot, drop] : tmpFlyDropresNode_) {
        const auto type = dropTypes_.find(drop.get());
        const auto spine = dropSpines_.find(drop.get());
        drops.push_back({drop, spine == dropSpines_.end() ? Weak<Spine>() : spine->second,
                         type == dropTypes_.end() ? 0 : type->second});
    }
    return drops;
}

// ---- Tips and speech bubbles

void CCBuilding::onEvent() {
    // Works out the tip afresh from the current red marks, so it can be called for any event.
    // Types not named below end with the tip hidden. A building that has a tip panel also gets its
    // animation renewed at the end.
    Node* tips = part("panTips");
    if (!tips) return;
    auto* label = part<Text>("panTips/btnTips/labNum");
    std::string text;
    bool shown = false;
    if (type_ == DOUFATAI) {
        const int64_t count = std::min<int64_t>(Game.bowDB->getBowTotalLeftTimes(), kMaxCount);
        const bool lineUp = Game.bowDB->checkDeployTotalRed() || Game.bowDB->checkDeployTotalRed(E_SYSTEM_TYPE::BOW);
        const bool treasure = Game.lingshanCom->CheckHasAwardCanGain();
        // An unfinished line-up outranks a waiting reward, and both outrank the number of attempts
        // left. The tip appears if at least one of the three applies.
        if (lineUp) {
            text = stringCfgCom.content("defend_optimize_tips");
        } else if (treasure) {
            text = stringCfgCom.content("ling_shan_tips7");
        } else {
            text = stringCfgCom.contentfmt("home_tips_5", count);
        }
        shown = isOpen() && (count >= 1 || lineUp || treasure);
    } else if (type_ == JIJIE) {
        const int64_t count = std::min<int64_t>(Game.tavernDB->getTavernRedNum(), kMaxCount);
        text = stringCfgCom.contentfmt("home_tips_5", count);
        shown = isOpen() && count > 0;
    } else if (type_ == SHANMEN) {
        const LeagueDB& league = *Game.leagueDB;
        const bool task = league.isLeagueTaskRed();
        const bool donate = league.isCanDonate();
        const bool skill = league.isShowLeagueSkillRed();
        const bool gift = league.isLeagueGiftRed();
        const bool invite = !Game.playerDB->isInLeague() && !league.getLeagueInviteList().empty();
        // An open task has no text: the icon, shown for this case alone, speaks for it. The other
        // reasons follow in order of rank, and the first that applies gives the text.
        if (task) {
        } else if (donate) {
            text = stringCfgCom.content("league_donate");
        } else if (skill) {
            text = stringCfgCom.content("league_skill");
        } else if (gift) {
            text = stringCfgCom.content("league_gift");
        } else if (invite) {
            text = stringCfgCom.content("league_tips_22");
        }
        if (Node* icon = part("panTips/btnTips/icon")) icon->setVisible(task);
        shown = task || donate || skill || gift || invite;
    }
    if (label) label->setString(text);
    tips->setVisible(shown);
    changeAnimation();
}

void CCBuilding::playBubble(std::optional<std::string> forced) {
    Node* dialog = part("panDialog");
    if (type_ != LUOQINGHE || !dialog) return;
    // Ends the running cycle of bubbles, so that a new call replaces it rather than running beside
    // it.
    dialog->stopAllActions();
    dialog->setVisible(isOpen());
    if (!isOpen()) return;
    // The forced text is held through a shared pointer because the callback is copied: once one
    // copy has used the text, it is gone for the others too. Bubbles after the first then take a
    // random line.
    const auto fill = [this, forced = std::make_shared<std::optional<std::string>>(std::move(forced))](Node& bubble) {
        Node* content = part("panDialog/panContent");
        Node* back = part("panDialog/imgBk");
        if (!content) return;
        std::string text;
        if (*forced) {
            text = std::move(**forced);
            // Moving the string out leaves the optional still holding a value, so without the
            // reset the next bubble would come out as a forced empty text.
            forced->reset();
        } else {
            const bool studying = Game.ccBuildingCom->getAllTechStateAndId(1).first == E_BUILDING_STATE::PROCESSING ||
                                  Game.ccBuildingCom->getAllTechStateAndId(2).first == E_BUILDING_STATE::PROCESSING;
            const std::string stem = studying ? "slg_lqh_tech_maopao" : "slg_lqh_xiuxi_maopao";
            // Picks one of five numbered strings, for example "slg_lqh_tech_maopao3" while a
            // technology is being studied.
            text = stringCfgCom.content(stem + std::to_string(common_util::randomInt(1, 5)));
        }
        // The text is fitted in width, so both boxes go back to their base size first; otherwise
        // the width of the previous line would carry over.
        content->setContentSize({200, 30});
        if (back) back->setContentSize({209, 42});
        Game.richTextUtil->createByParams({.content = text,
                                           .richtext_type = E_CONTENT_TYPE::CONTENT_LQH_BUBLLE,
                                           .parentNode = content,
                                           .auto_fit_width = true,
                                           .bgNode = back});
        bubble.show();
    };
    ActionEx::FadeInAndFadeOut(*dialog,
                               {.time = 0.1, .delay_time_1 = 5, .delay_time_2 = 30, .beginCallback = {this, fill}});
}

void CCBuilding::onMakeSoldier() {
    playBubble(stringCfgCom.contentfmt("slg_lqh_make_soldier", Game.playerCom->getDefaultNick()));
    // Plays the reaction once and then goes on with the pose that fits the current state, which is
    // read before the sequence starts.
    if (const std::string current = getAnimationName(); !current.empty()) play({"lqh_huahua", current});
    isCanClick_ = false;
    node().doSthDelay(Task(this, [this] { isCanClick_ = true; }), kSoldierReaction);
}

void CCBuilding::onAddSafeTime() {
    isCanClick_ = false;
    if (const std::string current = getAnimationName(); !current.empty()) play({"lqh_huzhao", current});
    // The safe time is added at this building, but the shield belongs to DONGFU, so that one is
    // looked up once the casting gesture has had time to play. The home view may have closed by
    // then, and the message is shown either way.
    node().doSthDelay(Task(this,
                           [] {
                               if (auto* home = Game.uiManager->getLayer<HomeView>()) {
                                   if (CCBuilding* cave = home->getBuilding(DONGFU)) cave->addHuZhaoAnimation(true);
                               }
                               Game.tipMsg(stringCfgCom.content("slg_add_huzhao_time"));
                           }),
                      kShieldTipDelay);
    node().doSthDelay(Task(this, [this] { isCanClick_ = true; }), kShieldReaction);
}

void CCBuilding::addHuZhaoAnimation(bool cast) {
    auto* shield = dynamic_cast<Spine*>(node().getChildByName("anm_huzhao"));
    // No time left means no shield, whatever cast says. The call therefore serves to remove the
    // shield too.
    if (Game.ccBuildingCom->getSafeLeftTime() <= 0) {
        if (shield) shield->removeFromParent();
        return;
    }
    const auto playCast = [this](Spine& target) {
        node().doSthDelay(Task(this,
                               [this] {
                                   // Looked up again by name after the delay, since the shield may
                                   // have been removed in the meantime.
                                   auto* ready = dynamic_cast<Spine*>(node().getChildByName("anm_huzhao"));
                                   if (!ready) return;
                                   ready->show();
                                   ready->playSeq({"shifa", "animation"});
                               }),
                          kShieldCastDelay);
        (void)target;
    };
    // A shield already in place plays the casting again, regardless of cast, and no second one is
    // made.
    if (shield) return playCast(*shield);
    const Ref<Spine> made = Spine::create("slghuzhao");
    made->setName("anm_huzhao");
    made->setAnchorPoint({0.5, 0.5});
    node().addChild(made);
    made->setPosition(centreOf(node()));
    if (cast) {
        // Hidden until the delayed casting begins; otherwise the finished shield would be seen
        // before it is cast.
        made->hide();
        playCast(*made);
    }
}

void CCBuilding::startSharkAction(Node& button) {
    // The angles are absolute and end at 0, so the button does not drift over many rounds. One
    // round takes 0.8 seconds of swinging and 2 seconds of rest.
    button.runAction(
        act::repeatForever(act::sequence({act::rotateTo(0.1, 15), act::rotateTo(0.2, -15), act::rotateTo(0.2, 15),
                                          act::rotateTo(0.2, -15), act::rotateTo(0.1, 0), act::delay(2)})));
}

void CCBuilding::flash() {
    Spine* skeleton = skeleton_.get();
    if (!skeleton) return;
    ColorComp& tween = ColorComp::decorate(*skeleton);
    const std::vector<ColorComp::Keyframe> second{
        {0, 0, 0, 0},
        {1.0 / 24, 0.06, 0, 48.0 / 255},
        {2.0 / 24, 0.13, 0, 96.0 / 255},
        {3.0 / 24, 0.19, 0, 144.0 / 255},
        {4.0 / 24, 1, 0.75, 0},
        {5.0 / 24, 0.44, 0, 143.0 / 255},
        {6.0 / 24, 0.63, 0, 95.0 / 255},
        {7.0 / 24, 0.89, 0, 48.0 / 255},
        {8.0 / 24, 1, 0, 0},
    };
    tween.play({{0, 1, 0, 0}, {0.125, 1, 0.5, 0}, {0.375, 1, 0.85, 0}});
    // Scheduled on the skeleton itself, since that is the node whose raw pointer the delayed step
    // uses.
    skeleton->doSthDelay(Task(skeleton, [skeleton, second] { ColorComp::decorate(*skeleton).play(second); }), 0.001);
}

void CCBuilding::repairDone() {
    flash();
}

void CCBuilding::repairFail() {
    flash();
}

// ---- Activation with jade

std::pair<int64_t, int64_t> CCBuilding::getActiveProgress() const {
    // Takes the first jade entry among the activation costs; without one the cost is 0, which
    // callers read as no jade price.
    int64_t cost = 0;
    if (const GameSystemRow* system = GameSystemConfig.find(systemId())) {
        for (const AttrTriple& each : system->active_cost) {
            if (each.type == E_ROLE_ATTR_TYPE::ASSETS && each.subtype == toInt(E_CURRENCY_ATTR::MYSTERY_JADE)) {
                cost = each.num;
                break;
            }
        }
    }
    // The jade already paid is known per sub-building, so it depends on activeBuildingId_ from the
    // last refreshUpgradePanel. A cost of 5 with 2 paid gives {5, 2}, and buildings without levels
    // report 0 paid.
    const int64_t paid =
        hasLevels() && activeBuildingId_ != 0 ? Game.ccBuildingCom->getJadeProgress(activeBuildingId_) : 0;
    return {cost, paid};
}

Node* CCBuilding::jadeCounter() const {
    return part("panJade/panJadeItem");
}

void CCBuilding::updateJadeProgress() {
    Node* holder = part("panJade");
    if (!holder) return;
    Node* counter = jadeCounter();
    // The counter is cloned on first use under the name that jadeCounter looks for, so later calls
    // find it and no second one is added.
    if (!counter) {
        if (!options_.panJadeItem) return;
        const Ref<Node> made = options_.panJadeItem->deepClone();
        made->setName("panJadeItem");
        made->setAnchorPoint({0.5, 0.5});
        holder->addChild(made);
        made->setPosition(centreOf(*holder));
        counter = made.get();
    }
    auto* number = counter->find<Text>("labNum");
    Node* jade = counter->find("imgJade");
    Node* first = counter->find("imgIcon1");
    Node* board = counter->find("board");
    if (!number || !jade || !first) return;
    const int64_t held = Game.currencyDB->getJade();
    // MYSTERY shows how many jades the player holds. The other buildings show one icon for each
    // jade of the price.
    if (type_ == MYSTERY) {
        number->setString(std::to_string(held));
        number->show();
        jade->show();
        first->hide();
        if (board) board->hide();
        common_util::compose_and_center_widgets({jade, number}, *counter, {.gap = kJadeGap});
        return;
    }
    number->hide();
    jade->hide();
    const auto [cost, paid] = getActiveProgress();
    if (Spine* lock = lockSkeleton_.get()) {
        // The lock changes its clip once the jade held covers the rest: a cost of 5 with 2 paid
        // needs 3 in hand. The last clip is remembered because starting the same loop again at
        // each update would make it jump.
        const std::string clip = cost - paid <= held ? "animation2" : "animation4";
        if (clip != lockClip_) lock->changeAnimation(clip, true);
        lockClip_ = clip;
    }
    // Clears the icons of the previous price. They are numbered without gaps from 2, so the first
    // missing name ends the search.
    for (int extra = 2;; ++extra) {
        Node* copy = counter->find("imgIcon" + std::to_string(extra));
        if (!copy) break;
        copy->removeFromParent();
    }
    // Set before the copies are made, since they are cloned from this icon.
    first->setVisible(cost > 0);
    std::vector<Node*> slots;
    for (int64_t slot = 1; slot <= cost; ++slot) {
        Node* shown = first;
        if (slot > 1) {
            const Ref<Node> copy = first->deepClone();
            copy->setName("imgIcon" + std::to_string(slot));
            counter->addChild(copy);
            shown = copy.get();
        }
        // Icons up to the paid number are in colour and the rest are grey: with 2 of 5 paid, icons
        // 3 to 5 are grey. land finds its targets by the names given here.
        common_util::setGray(*shown, slot > paid);
        slots.push_back(shown);
    }
    if (!slots.empty()) common_util::compose_and_center_widgets(slots, *counter, {.gap = kSlotGap});
}

void CCBuilding::doActiveBuilding() {
    // Activation has no effect until this story step has been completed.
    if (!Game.storyCom->isCompleted(kRankStory)) return;
    showRunJade(Task(this, [this] { doReqActiveBuilding(); }));
}

void CCBuilding::releaseActive() {
    // Gives the taps back after a short pause, so a quick double tap does not start a second
    // attempt.
    node().doSthDelay(Task(this, [this] { canClickActive_ = true; }), kReleaseDelay);
}

void CCBuilding::showRunJade(Task pay) {
    // One activation at a time. From here on, each way out has to lead to releaseActive or to the
    // end of endActive, or the building could no longer be activated.
    if (!canClickActive_) return;
    canClickActive_ = false;
    const auto [cost, paid] = getActiveProgress();
    const int64_t held = Game.currencyDB->getJade();
    const int64_t missing = cost - paid;
    // Part of the price can be paid: with a cost of 5, 2 paid and 2 held, 3 are missing and 2 are
    // spent, and the request is still sent after the flight.
    const int64_t spent = std::min(missing, held);
    // Nothing is left to pay, so the request goes out without a flight.
    if (missing <= 0) {
        pay();
        return releaseActive();
    }
    if (held <= 0) {
        Game.tipMsg(stringCfgCom.content("slg_building_active_tips"));
        return releaseActive();
    }
    // Every early stop gives the taps back, so that the building can be tried again.
    auto* scene = Game.uiManager->getLayer<HomeView>();
    Node* source = options_.anmTarget ? options_.anmTarget->find("panJade/panJadeItem") : nullptr;
    if (!scene || !source || !jadeCounter()) return releaseActive();
    // The guide rests while the view scrolls and the jades fly. The ways out from here on resume
    // it: the early return in takeOff and the end of endActive.
    Game.guideCom->pauseGuideUpdate();
    const bool covers = spent >= missing;
    // The view first moves to the building whose counter the jades leave from, and the flight
    // starts when the scroll is over.
    scene->moveToWidget(
        *options_.anmTarget,
        HomeScroll{kScrollTime, Task(this, [this, paid, spent, covers, pay] { takeOff(paid, spent, covers, pay); })});
}

void CCBuilding::takeOff(int64_t paid, int64_t spent, bool covers, Task pay) {
    Scene* running = display::getRunningScene();
    Node* source = options_.anmTarget ? options_.anmTarget->find("panJade/panJadeItem") : nullptr;
    // Checked again because the scroll took time, in which the scene or the source may have gone.
    if (!running || !source) {
        Game.guideCom->resumeGuideUpdate();
        return releaseActive();
    }
    if (!activeMask_) {
        const Ref<CCBuildingActiveMask> mask = make<CCBuildingActiveMask>();
        running->addChild(mask, kMaskZ);
        // The mask removes itself after kMaskLife, so that it cannot cover the screen for good if
        // the landing does not come about.
        mask->runSeq({act::delay(kMaskLife), act::removeSelf()});
        activeMask_ = mask;
    }
    // Scrolls back to this building while the jades are still in the air, so that it is in view
    // when they land.
    node().doSthDelay(Task(this,
                           [this] {
                               if (auto* scene = Game.uiManager->getLayer<HomeView>()) {
                                   scene->moveToWidget(node(), HomeScroll{kScrollTime});
                               }
                           }),
                      kTurnBackDelay);
    const int64_t held = Game.currencyDB->getJade();
    if (auto* number = source->find<Text>("labNum"))
        number->setString(std::to_string(lackOf(held, spent)));
    const Vec2 start = source->find("imgIcon1") ? source->find("imgIcon1")->getGlobalFixedBoundingBox().center()
                                                : source->getGlobalFixedBoundingBox().center();
    const Size screen = running->getContentSize();
    static constexpr std::array<double, 7> kScatter{25, -25, -3, -10, 40, 0, 10};
    std::vector<Ref<Node>> jades;
    // The jades rise one after another to points scattered round the middle of the screen. spent
    // is at least 1 here, since showRunJade has turned away an empty purse and a settled price.
    for (int64_t i = 1; i <= spent; ++i) {
        const Ref<ImageView> jade = make<ImageView>();
        jade->loadTexture(kJadeIcon);
        jade->setName("flyingJade");
        running->addChild(jade, kMaskZ + 1);
        jade->setPosition(start);
        jade->setScale(kFlyStartScale);
        jade->setVisible(false);
        jades.push_back(jade);
        const Vec2 end{screen.width / 2 + kScatter[size_t(rand()) % kScatter.size()],
                       screen.height / 2 + kScatter[size_t(rand()) % kScatter.size()]};
        // Each arc is 10 higher than the one before, 260 for the first and 280 for the third,
        // which keeps the jades apart.
        const Ref<Action> path = common_util::besierAction(
            *jade, {.startPt = start, .endPt = end, .height = 250 + 10 * double(i), .angle = 200, .time = kRiseTime});
        std::vector<Ref<Action>> steps{act::delay(double(i - 1) * kJadeInterval), act::show(),
                                       act::spawn({act::eased(path, ease::out(0.8)), act::scaleTo(kRiseTime, 1)})};
        jade->runSeq(std::move(steps));
    }
    // The start of the last jade plus its rise: 3 jades take 2 * 0.1 + 0.8 = 1 second. The landing
    // must not begin earlier, or it would move jades that are still rising.
    const double lastArrival = double(spent - 1) * kJadeInterval + kRiseTime;
    node().doSthDelay(Task(this, [this, jades, paid, covers, pay] { land(jades, paid, covers, pay); }), lastArrival);
}

void CCBuilding::land(std::vector<Ref<Node>> jades, int64_t paid, bool covers, Task pay) {
    node().doSthDelay(Task(this,
                           [this] {
                               if (auto* mask = dynamic_cast<CCBuildingActiveMask*>(activeMask_.get())) {
                                   mask->transparent();
                               }
                           }),
                      kLandingDelay);
    Node* counter = jadeCounter();
    for (size_t i = 0; i < jades.size(); ++i) {
        // The flights fill the icons behind those already paid: with 2 paid, the first jade goes
        // to imgIcon3.
        const int64_t slot = paid + int64_t(i) + 1;
        Node* target =
            counter ? counter->find(slot == 1 ? std::string("imgIcon1") : "imgIcon" + std::to_string(slot)) : nullptr;
        // The last jade alone carries the callback, so endActive runs once, after the others have
        // set off.
        const bool last = i + 1 == jades.size();
        runTargetNode({.flyNode = jades[i],
                       .targetNode = target,
                       .delay = double(i) * kJadeInterval,
                       .index = int(i) + 1,
                       .callback = last ? Task(this, [this, covers, pay] { endActive(covers, pay); }) : Task()});
    }
}

void CCBuilding::endActive(bool covers, Task pay) {
    // Common end of both ways out: taps return, the mask goes and the guide resumes a little
    // later.
    const auto finish = [this] {
        canClickActive_ = true;
        if (Node* mask = activeMask_.get()) mask->removeFromParent();
        activeMask_ = nullptr;
        node().doSthDelay(Task(this, [] { Game.guideCom->resumeGuideUpdate(); }), kResumeDelay);
    };
    Spine* lock = lockSkeleton_.get();
    // A partial payment, or a building without a lock skeleton, has no unlocking clip to wait for,
    // so the request goes out at once. The burst is kept for a price paid in full.
    if (!covers || !lock) {
        pay();
        if (covers) playUpgradeAnimation();
        return finish();
    }
    if (Node* counter = jadeCounter()) counter->runAction(act::fadeOut(kFadeTime));
    // Recorded so that updateJadeProgress knows the lock has left its former loop and sets a clip
    // again if the lock is still needed.
    lockClip_ = "animation3";
    // The request waits for the lock to break open, so the reply does not redraw the building in
    // the middle of the clip.
    lock->playAnimationOnce("animation3", false, Task(this, [this, pay, finish] {
                                pay();
                                playUpgradeAnimation();
                                if (Node* panel = part("panLock")) panel->hide();
                                finish();
                            }));
}

void CCBuilding::runTargetNode(JadeFlight flight) {
    Node& fly = *flight.flyNode;
    Node* target = flight.targetNode;
    // Start and end are taken in world space and then turned into the space of the jade's parent,
    // because the target sits under another node. Without a target the jade ends where it began.
    const Vec2 start = fly.getParent() ? fly.getParent()->convertToWorldSpace(fly.getPosition()) : fly.getPosition();
    const Vec2 end = target ? target->getGlobalFixedBoundingBox().center() : start;
    Node* parent = fly.getParent();
    const Vec2 from = parent ? parent->convertToNodeSpace(start) : start;
    const Vec2 to = parent ? parent->convertToNodeSpace(end) : end;
    const Ref<Action> path = common_util::besierAction(
        fly, {.startPt = from, .endPt = to, .height = 50 + 10 * double(flight.index), .angle = 90, .time = kLandTime});
    // Held weakly, for updateJadeProgress may remove the numbered icons and build new ones while
    // the jade is in flight.
    Weak<Node> aim = target;
    fly.runSeq({act::delay(flight.delay), act::show(),
                act::spawn({act::eased(path, ease::out(0.7)), act::scaleTo(kLandTime, flight.endScale)}),
                act::call(Task(&fly,
                               [&fly, aim, flight] {
                                   fly.hide();
                                   if (Node* lit = aim.get()) {
                                       // The icon turns to colour on arrival, ahead of the reply
                                       // that confirms the payment.
                                       common_util::setGray(*lit, false);
                                       const Ref<Spine> glow = Spine::create("jade_light", {.isLoop = false});
                                       glow->setScale(flight.effectScale);
                                       lit->addChild(glow);
                                       glow->setPosition(centreOf(*lit) + flight.effectOffset);
                                       glow->playAnimationOnce("animation", true);
                                   }
                               })),
                act::delay(kAfterLanding), act::call(flight.callback), act::removeSelf()});
}

void CCBuilding::doReqActiveBuilding() {
    // Shared by both kinds of request. The tip needs the building to be open, which a partial
    // payment does not bring about.
    const auto complete = [this](std::optional<int> id) {
        if (isOpen()) Game.ccBuildingCom->openBuildingActiveTips(type_, id);
        updateOpenState();
        changeAnimation();
    };
    // These four types are opened as systems. The others send the id of a sub-building, chosen
    // earlier by refreshUpgradePanel.
    if (type_ == BOOK || type_ == PEN || type_ == JIJIE || type_ == SHANMEN) {
        Game.gameSystemCom->reqBuildingOpen(systemId(), Task(this, [complete] { complete({}); }));
    } else {
        Game.ccBuildingCom->reqBuildingUpgrade(activeBuildingId_, E_BUILDING_OPT::ACTIVE, {},
                                               {this, [complete](int id) { complete(id); }});
    }
    // A reply within this time leaves the redraw to the end of it.
    canUpdateState_ = false;
    node().doSthDelay(Task(this,
                           [this] {
                               canUpdateState_ = true;
                               // Catches up on what was held back, whether or not the reply has
                               // come by now.
                               updateOpenState();
                               changeAnimation();
                           }),
                      kJadeDelay);
}

void CCBuilding::onShowGetJade(const EventData& data) {
    if (type_ != MYSTERY) return;
    const auto* record = data.find<JadeGainShow>();
    Node* counter = jadeCounter();
    Scene* running = display::getRunningScene();
    if (!record || !counter || !running) return;
    Node* model = record->node.get();
    Node* target = counter->find("imgJade");
    if (!model || !target) return;
    // A copy for each jade of an ordinary gain; a larger one flies no more, for its number shows on the counter.
    const int64_t count = std::min(record->num.value_or(1), kMostJadeFlights);
    // Without a number one jade flies; a gain of 25 sends 10, and a gain of 0 sends none.
    for (int64_t i = 1; i <= count; ++i) {
        const Ref<Node> copy = model->deepClone();
        running->addChild(copy, kMaskZ + 1);
        copy->setPosition(record->pos);
        // No callback is given, because nothing waits for these jades: they are for show, and the
        // counter gets its number elsewhere.
        runTargetNode({.flyNode = copy,
                       .targetNode = target,
                       .delay = double(i - 1) * kJadeInterval,
                       .index = 1,
                       .endScale = 0.3,
                       .effectScale = 5,
                       .effectOffset = {10, 0}});
    }
}
