/*
 * Shows the state of a running mystery dungeon over the scene and lets the player pause, leave or
 * inspect items. The constructor wires the buttons and subscribes to notifications and global
 * events, whose handlers read the values from the running instance or from MysteryLogicCom. The
 * members kept here, such as soldierShown_, leftCountShown_ and folded_, describe what is on the
 * screen, and the animations move that picture towards the real values. onEnter() draws the
 * numbers afresh, and the two number notifications are ignored while the view is paused.
 */
#include "ui/hud/CCHudMysteryView.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "config/MysteryConfig.h"
#include "config/MysteryEntityConfig.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "data/TransSceneCom.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/core/Services.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "types/MysteryType.h"
#include "ui/common/Actor.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/common/rising_figure.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"
#include "ui/recharge/RechargeCom.h"
#include "util/track_util.h"
#include "util/view_util.h"

namespace {

// The panels hold items named panTagetItem1 to panTagetItem3; conditions beyond the third are not
// drawn.
constexpr int kMaxPassCdnItems = 3;
constexpr Color kCdnMet{0x56, 0xb6, 0x00, 255};
constexpr Color kCdnNotMet{0x7f, 0x7f, 0x7f, 255};
constexpr Color kCdnNotMetInSettings{0xff, 0xff, 0xff, 255};
constexpr double kFlagGap = 20;
constexpr double kTitlePadding = 100;
constexpr double kTitleLeast = 250;
constexpr double kSoldierRun = 0.5;
constexpr double kRollStep = 0.5;
constexpr double kRollPause = 0.01;
// Free slots appended after the held items, where flyItem() can land a new one.
constexpr int kEmptySlots = 5;
constexpr double kFoldSeconds = 0.2;
// Marks the soldier tween, so that updateSoldierNum() can stop it and leave the panel's other
// actions running.
constexpr int kSoldierRunTag = 7116;
constexpr int kFlyZOrder = 40;

MysteryInstance* instance() {
    return Game.mysteryLogicCom->getCurInstance();
}

// Outside a dungeon, where the id is 0 or less, nothing is recorded. A dungeon without a table row
// is recorded with an empty name.
void pushTrack(TRACK_TYPE type) {
    const int dungeonId = Game.mysteryLogicCom->getCurMysteryId();
    if (dungeonId <= 0) return;
    const MysteryRow* row = MysteryConfig.find(dungeonId);
    track_util::pushActionTrack(TRACK_SYS_ID::Mystery, type, {dungeonId, row ? row->name : std::string()});
}

// Splits at commas and drops empty names. For "a,,b" the ranges are 0 to 1, 2 to 2 and 3 to 4, so
// the result is "a" and "b". At the end, find() gives npos, which min() cuts to the length; start
// then passes the length and the loop stops. An empty text gives an empty list.
std::vector<std::string> splitActs(const std::string& acts) {
    std::vector<std::string> names;
    for (size_t start = 0; start <= acts.size();) {
        const size_t end = std::min(acts.find(',', start), acts.size());
        if (end > start) names.push_back(acts.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// The list must not be empty, since the index is drawn from 0 to size - 1. The reference points
// into the list, so a call with a braced list has to use the result within the same expression.
template <class T>
const T& pick(const std::vector<T>& choices) {
    return choices[size_t(service<Random>().between(0, int64_t(choices.size()) - 1))];
}

}  // namespace

CCHudMysteryView::CCHudMysteryView() {
    loadLayout("ui/hud/CCHudMysteryView");
    storeViewType(ViewType::partScr);
    updateFirstRecharge();
    onClick("btnSet", [this] {
        // The dungeon is paused before the settings open; btnBack is the counterpart that hides
        // them and resumes it.
        Game.mysteryLogicCom->tryToPauseDup();
        openSettings();
    });
    onClick("panFirstRcg", [] { Game.rcgCom->openFrcgView(); });
    Node& settings = at("panQuit");
    onClick(settings.at("btnBack"), [this] {
        at("panQuit").hide();
        Game.mysteryLogicCom->resumeDup();
    });
    onClick(settings.at("btnQuit"), [this] {
        // The first callback does nothing, so the settings stay open and the dungeon stays paused.
        // The second hides the panel and requests the quit.
        Game.tinyCom->showModalDialog({.content = stringCfgCom.content("mystery_dup_tips8"),
                                       .callback1 = {this, [](bool) {}},
                                       .callback2 = {this, [this](bool) {
                                                         at("panQuit").hide();
                                                         Game.mysteryLogicCom->reqQuitMysteryDup();
                                                         pushTrack(TRACK_TYPE::eMystery_giveup);
                                                     }}});
    });
    onClick(settings.at("btnPause"), [this] {
        at("panQuit").hide();
        Game.transSceneCom->transToScene("HomeView");
        Game.mysteryLogicCom->leaveSceneAfterPause();
        pushTrack(TRACK_TYPE::eMystery_pasue);
    });
    // The new player's dungeon can only be left by passing it.
    const MysteryInstance* running = instance();
    // A pass state that is not known yet counts as not passed. The check is made once, when the
    // view is built.
    const bool opening = running && running->getDupId() == NEW_PLAYER_MYSTERY_ID &&
                         !Game.mysteryCom->checkMysteryThru(NEW_PLAYER_MYSTERY_ID).value_or(false);
    settings.at<Button>("btnQuit").changeEnabled(!opening);
    settings.at<Button>("btnPause").changeEnabled(!opening);

    onClick("btnSoldierTips", [] { common_util::openComContentUI({stringCfgCom.content("mystery_soldier_help")}); });
    onClick("panClick", [] { common_util::openComContentUI({stringCfgCom.content("mystery_scene_left_count")}); });
    onClick("imgBtn", [this] { foldToolList(); });
    Node& tool = at("panTool");
    // Taken before the first fold, because foldToolList() moves these nodes and needs the open
    // places to bring them back.
    toolListOpenX_ = tool.at("toolList").getPositionX();
    toolBgOpenX_ = tool.at("imgBg").getPositionX();
    if (Node* steps = find<Node>("panLeftCount/panSpine")) {
        const Ref<Spine> spine = Spine::create("mystery_action", {.isLoop = true});
        steps->addChild(spine);
        spine->fixParentCenterPos();
    }
    updateSoldierNum();
    updateToolList();

    onNotify(cmd::MysterySoldierNum, [this] {
        if (!isPaused()) updateSoldierNum();
    });
    onNotify(cmd::MysteryLeftCount, [this] {
        if (!isPaused()) rollLeftCount();
    });
    const auto listen = [this](std::string_view name, auto handler) {
        eventDispatcher().addListener(name, {this, handler});
    };
    listen(GlobalEvent::MYSTERY_SCENE_READY, [this](const Event&) { updatePassCdnItems(); });
    listen(GlobalEvent::MYSTERY_SCENE_RESUME, [this](const Event&) { updatePassCdnItems(); });
    listen(GlobalEvent::MYSTERY_PASS_CDN_SHOW, [this](const Event&) { showPassCdn(); });
    listen(GlobalEvent::MYSTERY_PASS_CDN_CHANGE, [this](const Event& event) {
        std::vector<PassCdnChange> changes;
        // Data that is not a list leaves this empty, and showPassCdn() then shows the conditions
        // without animating a change.
        if (event.data.value().isList()) {
            for (const Value& change : event.data.value().items()) {
                changes.push_back(
                    {.idx = change["idx"].asInt(), .old = change["old"].asBool(), .cur = change["cur"].asBool()});
            }
        }
        showPassCdn(changes);
    });
    listen(GlobalEvent::MYSTERY_TITLE_ACTION, [this](const Event& event) {
        const Value& order = event.data.value();
        showTitle(order["strContent"].text(), order["style"].asInt(1));
    });
    listen(GlobalEvent::MYSTERY_ADD_NEW_ITEM, [this](const Event& event) {
        if (const auto* items = event.data.find<std::vector<MysteryItemData>>()) addNewItems(*items);
    });
    listen(GlobalEvent::MYSTERY_DEL_ITEM, [this](const Event&) { updateToolList(); });
    listen(GlobalEvent::MYSTERY_ADD_STATE_EFFECT,
           [this](const Event& event) { updateStateEffect(event.data.value().asInt()); });
    listen(GlobalEvent::MYSTERY_DEL_STATE_EFFECT, [this](const Event&) { updateStateEffect(0); });
    listen(GlobalEvent::ON_SYSTEM_OPEN, [this](const Event&) { updateInfoVisible(); });
    listen(GlobalEvent::ON_RCG_SUCCESS, [this](const Event&) { updateFirstRecharge(); });
}

// Catches up with what was missed while the view was away: soldiers, step count and the player's
// state are read again. paused_ is cleared first.
void CCHudMysteryView::onEnter() {
    UIer::onEnter();
    paused_ = false;
    updateSoldierNum();
    initLeftCount();
    if (MysteryInstance* running = instance()) {
        if (mysteryPlayer* player = running->getCurOperPlayer()) updateStateEffect(player->getPlayerCurState());
    }
    updateInfoVisible();
}

void CCHudMysteryView::onExit() {
    paused_ = true;
    UIer::onExit();
}

// Hiding counts as pausing, so paused_ has to follow the visibility here just as it does in
// onEnter() and onExit().
void CCHudMysteryView::setShown(bool shown) {
    setVisible(shown);
    paused_ = !shown;
}

void CCHudMysteryView::updateInfoVisible() {
    at("panInfoContent").setVisible(Game.gameSystemCom->isOpenBySystemId(2));
}

// ---- Script orders

void CCHudMysteryView::showBlackPanel() {
    at("panBlack").show();
}

void CCHudMysteryView::hideBlackPanel() {
    at("panBlack").hide();
}

// Plays the named animations one after another at a screen point, which is converted into the
// layer's own space. An empty list returns before the spine is created, because the removal hangs
// on the end of the sequence.
void CCHudMysteryView::addTopEffect(const std::string& spineName, Vec2 screenPoint, const std::string& acts) {
    const std::vector<std::string> names = splitActs(acts);
    if (names.empty()) return;
    Node& layer = at("panTopEffect");
    const Ref<Spine> effect = Spine::create(spineName, {.isLoop = false});
    effect->hideFirstFrame();
    effect->setPosition(layer.convertToNodeSpace(screenPoint));
    layer.addChild(effect);
    effect->playSeq(names, {effect.get(), [node = effect.get()] {
                                // The removal is put off through doSthDelay(), so the node is not
                                // taken away while it is still reporting its own end.
                                node->doSthDelay(Task(node, [node] { node->removeFromParent(); }));
                            }});
}

// ---- Pass conditions

void CCHudMysteryView::fillPassCdnItem(Node& item, int index, bool inSettings) {
    const MysteryInstance* running = instance();
    const PassCdnData* record = running ? running->getPassCdnDataByIdx(index) : nullptr;
    const MysteryRow* row = running ? MysteryConfig.find(running->getDupId()) : nullptr;
    if (!record || !row) return;
    if (auto* icon = item.find<Node>("icon")) icon->setGray(!record->done);
    auto* label = item.find<Text>("labDes");
    if (!label) return;
    const double before = label->getContentWidth();
    label->setString(index <= int(row->cdn_des.size()) ? row->cdn_des[index - 1] : std::string());
    const double width = label->getContentWidth();
    // Anchored at its centre, the label keeps its left end.
    label->setPositionX(label->getPositionX() + (width - before) / 2);
    if (auto* flag = item.find<Node>("imgFlag")) {
        // The flag keeps kFlagGap from the label's right end: for a label at 120 and 100 wide that
        // is 120 + 50 + 20 = 190. A flag already further right stays where it is.
        const double least = label->getPositionX() + width / 2 + kFlagGap;
        if (flag->getPositionX() < least) flag->setPositionX(least);
    }
    label->setTextColor(record->done ? kCdnMet : (inSettings ? kCdnNotMetInSettings : kCdnNotMet));
}

void CCHudMysteryView::updatePassCdnItems() {
    const MysteryInstance* running = instance();
    const MysteryRow* row = running ? MysteryConfig.find(running->getDupId()) : nullptr;
    if (!row) return;
    Node& panel = at("panTargetInfo");
    const int count = std::min(int(row->condition.size()), kMaxPassCdnItems);
    for (int index = 1; index <= count; ++index) {
        if (Node* item = panel.find<Node>(formatText("panTagetItem%d", index))) fillPassCdnItem(*item, index, false);
    }
}

// Unfolds the panel, applies the changes, holds and folds it: 0.3 + 0.5 + 3 + 0.1 = 3.9 s in all.
// A call during that time stops the running sequence and starts again from scale 0.
void CCHudMysteryView::showPassCdn(const std::vector<PassCdnChange>& changes) {
    Node& panel = at("panTargetInfo");
    panel.stopAllActions();
    panel.show();
    panel.setScale(0);
    std::vector<Ref<Action>> steps{act::scaleTo(0.3, 1), act::delay(0.5)};
    if (!changes.empty()) {
        // The changes are copied into the call, since it runs 0.8 s later, when the event that
        // brought them is over.
        steps.push_back(act::call({this, [this, changes] {
                                       for (const PassCdnChange& change : changes) changePassCdnItem(change);
                                   }}));
    }
    steps.push_back(act::delay(3));
    steps.push_back(act::scaleTo(0.1, 0));
    panel.runSeq(std::move(steps));
}

// An index outside the drawn items is ignored. Label and icon shrink, switch colour or gray at
// their smallest, and grow again, so the switch falls in the middle of the pulse. The icon ends at
// scale 0.7, the label at 1.
void CCHudMysteryView::changePassCdnItem(const PassCdnChange& change) {
    if (change.idx < 1 || change.idx > kMaxPassCdnItems) return;
    Node* item = at("panTargetInfo").find<Node>(formatText("panTagetItem%d", change.idx));
    if (!item) return;
    auto* label = item->find<Text>("labDes");
    Node* icon = item->find<Node>("icon");
    item->stopAllActions();
    if (label) {
        label->stopAllActions();
        const Color color = change.cur ? kCdnMet : kCdnNotMet;
        label->runSeq({act::scaleTo(0.1, 0.7), act::call({label, [label, color] { label->setTextColor(color); }}),
                       act::scaleTo(0.1, 1)});
    }
    if (icon) {
        icon->stopAllActions();
        const bool gray = !change.cur;
        icon->runSeq(
            {act::scaleTo(0.1, 0.5), act::call({icon, [icon, gray] { icon->setGray(gray); }}), act::scaleTo(0.1, 0.7)});
    }
    // The burst is for a condition that is now met; one that is lost gets the pulse alone.
    if (!change.cur) return;
    const Ref<Spine> effect = Spine::create("mysterycdndone", {.isLoop = false});
    item->addChild(effect);
    effect->fixParentCenterPos();
    effect->setPositionX(20);
    effect->playAnimationOnce("animation", true);
}

void CCHudMysteryView::showTitle(const std::string& text, int style) {
    Node* title = nullptr;
    if (style == 1) {
        title = &at("panTitle");
        auto& label = title->at<Text>("txtTitleName");
        label.setString(text);
        Node& band = title->at("ImgIcon");
        // The band follows the text but keeps a least width: a text of 120 needs 220 and gets 250,
        // and a text of 200 gets 300.
        band.setContentSize({std::max(label.getContentWidth() + kTitlePadding, kTitleLeast), band.getContentHeight()});
    } else {
        title = &at("panTitle2");
        title->at<Text>("txtTitleName").setString(text);
    }
    title->show();
    title->stopAllActions();
    // Lets the title's children fade along with it.
    title->setCascadeOpacityEnabled(true);
    title->setOpacity(0);
    title->runSeq({act::fadeIn(0.3), act::delay(1.5), act::fadeOut(0.3)});
}

// The conditions are filled in on each opening, since they may have been met or lost since the
// last one. A dungeon without conditions hides the whole target box.
void CCHudMysteryView::openSettings() {
    const MysteryInstance* running = instance();
    if (!running) return;
    Node& settings = at("panQuit");
    const MysteryRow* row = MysteryConfig.find(running->getDupId());
    Node& targets = settings.at("panTargetInfo");
    const int count = row ? std::min(int(row->condition.size()), kMaxPassCdnItems) : 0;
    targets.setVisible(count > 0);
    for (int index = 1; index <= count; ++index) {
        if (Node* item = targets.find<Node>(formatText("panTagetItem%d", index))) fillPassCdnItem(*item, index, true);
    }
    settings.show();
}

// ---- First recharge

void CCHudMysteryView::updateFirstRecharge() {
    Node& button = at("panFirstRcg");
    const RechargeCom& recharge = *Game.rcgCom;
    if (!recharge.isOpenFrcgSys() || recharge.getCanGetAwardDay() == -1 ||
        (recharge.isFirstAwardGot(1, 1) && recharge.isFirstAwardGot(2, 1))) {
        button.hide();
        return;
    }
    if (!firstRechargeActor_) {
        const Ref<Actor> actor =
            Actor::create("new_first_rcg", {.ani = pick<std::string>({"animation1", "animation2"})});
        button.at("panSpine").addChild(actor);
        actor->setPosition(0, 0);
        firstRechargeActor_ = actor.get();
        decorator::setBtnSpineClickHandle(button, *actor, {this, [] { Game.rcgCom->openFrcgView(); }});
    }
    button.show();
    const bool red = recharge.getRedNum() > 0 || recharge.getFRcgRed();
    // The animation is drawn again when the red state changes, so repeated calls do not restart a
    // running one.
    if (firstRechargeRed_ != red && firstRechargeActor_) {
        firstRechargeRed_ = red;
        const std::vector<std::string> choices = red ? std::vector<std::string>{"animation2-1", "animation2-2"}
                                                     : std::vector<std::string>{"animation1-1", "animation1-2"};
        firstRechargeActor_->randomPlayAnimation(choices);
    }
}

// ---- Soldiers

void CCHudMysteryView::showSoldiers(int shown, int total) {
    Node& panel = at("panSoldier");
    // A total of 0 shows an empty bar, not a division by nothing.
    panel.at<LoadingBar>("loadSoldier").setPercent(total > 0 ? double(shown) / total * 100 : 0);
    panel.at<Text>("txtSoldier").setString(formatText("%d/%d", shown, total));
}

void CCHudMysteryView::updateSoldierNum() {
    const MysteryInstance* running = instance();
    if (!running || soldierHidden_) return;
    // A dungeon that costs no soldiers hides the panel, and soldierHidden_ makes later calls
    // return at once.
    if (!running->isCostSoldier()) {
        soldierHidden_ = true;
        at("panSoldier").hide();
        return;
    }
    const auto [left, total] = running->getSoldierNum();
    // The first count is set without animation, as there is no earlier number to run from.
    if (!soldierShown_) {
        soldierShown_ = left;
        showSoldiers(left, total);
        return;
    }
    // The change is measured from the number on the screen, not from the last count received. If a
    // run towards 90 is stopped at 95 and the new count is 80, the change is -15. The subtraction
    // saturates, so far-apart counts cannot overflow.
    const int change = saturatingSub(left, *soldierShown_);
    if (change == 0) return;
    Node& panel = at("panSoldier");
    // The old run would otherwise keep writing its own values over those of the new one.
    panel.stopActionByTag(kSoldierRunTag);
    const double start = *soldierShown_;
    panel.runAction(act::tagged(
        kSoldierRunTag, act::tween(kSoldierRun, 0, kSoldierRun,
                                   {this, [this, start, change, total](double elapsed) {
                                        // From 100 with a change of -10, at 0.25 s the value is
                                        // 100 - 10 / 0.5 * 0.25 = 95. At the end of the run start
                                        // + change is used directly, so the last number carries no
                                        // rounding from the division.
                                        const double value = elapsed >= kSoldierRun
                                                                 ? start + change
                                                                 : start + change / kSoldierRun * elapsed;
                                        // Taking off 1e-9 keeps a tiny floating-point excess from
                                        // being rounded up: 95.0000000001 shows as 95, not 96. The
                                        // result is also held at the total.
                                        const int shown = std::min(clampedTo<int>(std::ceil(value - 1e-9)), total);
                                        // Stored at every tick, so that a run which is interrupted
                                        // can be continued from the number on the screen.
                                        soldierShown_ = shown;
                                        showSoldiers(shown, total);
                                    }})));
    // The change rises over the text in red, within the soldier panel: the player's head stands just above it.
    riseWithin(panel, panel.at<Text>("txtSoldier"),
               {.text = formatText("%+d", change),
                .colour = {0xe0, 0x30, 0x30, 255},
                .lift = 10,
                .rise = {.range = 50, .time = 0.5, .fade_time = 0.6},
                .name = "txtSoldierChange"});
}

// Holds one effect at a time: the old one is removed first, even when the new state has none.
// State 0, a state without a row or a row without hp_spine leaves the place empty.
void CCHudMysteryView::updateStateEffect(int state) {
    if (stateEffect_) stateEffect_->removeFromParent();
    stateEffect_ = nullptr;
    if (state == 0) return;
    const MysteryStateEffectRow* row = mysteryStateEffectConfig.find(state);
    if (!row || row->hp_spine.empty()) return;
    Node& layer = at("panSoldier").at("panLoadSpine");
    const Ref<Spine> effect = Spine::create(row->hp_spine);
    layer.addChild(effect);
    effect->fixParentCenterPos();
    stateEffect_ = effect.get();
}

// ---- Remaining steps

void CCHudMysteryView::layoutLeftDigits() {
    std::vector<Node*> shown;
    for (const Weak<Text>& digit : leftDigits_) {
        if (digit) shown.push_back(digit.get());
    }
    common_util::compose_and_center_widgets(shown, at("panLeftCount").at("panNum"));
}

// Rebuilds the number without animation, one label per character.
void CCHudMysteryView::initLeftCount() {
    const MysteryInstance* running = instance();
    if (!running) return;
    Node& digits = at("panLeftCount").at("panNum");
    digits.removeAllChildren();
    leftDigits_.clear();
    const Node& model = at("panLeftCount").at("labNum");
    const std::string text = std::to_string(running->getLeftCount());
    for (char character : text) {
        const Ref<Text> digit = model.clone()->as<Text>();
        digit->setTemplate(false);
        digit->setString(std::string(1, character));
        digit->setPositionY(digits.getContentHeight() / 2);
        digits.addChild(digit);
        leftDigits_.push_back(digit.get());
    }
    layoutLeftDigits();
    leftCountShown_ = running->getLeftCount();
    // A roll in progress has just lost its labels. Were the flag left set, rollLeftCount() would
    // return at once from then on.
    rolling_ = false;
}

// Moves the shown number by one towards the real one and calls itself again until they agree: from
// 12 to 9 it shows 11, 10 and 9, about half a second each. The target is read again in each round,
// so a count that changes meanwhile is followed without a queue. While rolling_ is set, further
// calls return.
void CCHudMysteryView::rollLeftCount() {
    const MysteryInstance* running = instance();
    if (!running || rolling_ || leftCountShown_ == 0) return;
    const int target = running->getLeftCount();
    if (target == leftCountShown_) return;
    const bool up = target > leftCountShown_;
    const int next = leftCountShown_ + (up ? 1 : -1);
    const std::string oldText = std::to_string(leftCountShown_);
    const std::string newText = std::to_string(next);
    Node& digits = at("panLeftCount").at("panNum");
    const Node& model = at("panLeftCount").at("labNum");
    const double height = model.getContentHeight() > 0 ? model.getContentHeight() : digits.getContentHeight();
    const double middle = digits.getContentHeight() / 2;
    // Counting up, the old digits leave upwards and the new come from below; counting down, the reverse.
    const double away = up ? height : -height;
    rolling_ = true;
    std::vector<Weak<Text>> labels(newText.size());
    std::vector<Ref<Text>> arriving;
    const size_t positions = std::max(oldText.size(), newText.size());
    // Digits are compared from the left. From 12 to 11 the first label stays and the second rolls.
    // From 10 to 9 the 1 gives way to the 9, and the 0 leaves without a successor.
    for (size_t position = 0; position < positions; ++position) {
        const bool hasOld = position < oldText.size();
        const bool hasNew = position < newText.size();
        Text* old = hasOld && position < leftDigits_.size() ? leftDigits_[position].get() : nullptr;
        // A digit is kept only if its label still exists; otherwise a new one comes in, even for
        // the same character.
        if (hasOld && hasNew && oldText[position] == newText[position] && old) {
            labels[position] = old;
            continue;
        }
        if (old) old->runSeq({act::moveBy(kRollStep, {0, away}), act::removeSelf()});
        if (!hasNew) continue;
        const Ref<Text> digit = model.clone()->as<Text>();
        digit->setTemplate(false);
        digit->setString(std::string(1, newText[position]));
        // Starts one height away, on the side opposite to where the old digit goes, so both move
        // in the same direction.
        digit->setPositionY(middle - away);
        digits.addChild(digit);
        labels[position] = digit.get();
        arriving.push_back(digit);
    }
    // The new count's labels are centred at once; the leaving ones keep their places.
    std::vector<Node*> placed;
    for (const Weak<Text>& label : labels) {
        if (label) placed.push_back(label.get());
    }
    // Has to come before the moves are made, because they read each digit's x from this layout.
    common_util::compose_and_center_widgets(placed, digits);
    const auto finish = [this, labels, next] {
        leftDigits_ = labels;
        leftCountShown_ = next;
        // Cleared before the next round is scheduled, since rollLeftCount() returns while it is
        // set.
        rolling_ = false;
        doSthDelay([this] { rollLeftCount(); }, kRollPause);
    };
    if (arriving.empty()) {
        finish();
        return;
    }
    for (size_t index = 0; index < arriving.size(); ++index) {
        Text& digit = *arriving[index];
        std::vector<Ref<Action>> steps{act::moveTo(kRollStep, {digit.getPositionX(), middle})};
        // The last arriving digit alone carries the finish, so the round is closed once; the
        // digits all take the same time.
        if (index + 1 == arriving.size()) steps.push_back(act::call({this, finish}));
        digit.runSeq(std::move(steps));
    }
}

// ---- Items

void CCHudMysteryView::foldToolList(Task done) {
    Node& tool = at("panTool");
    Node& list = tool.at("toolList");
    Node& background = tool.at("imgBg");
    auto& icon = tool.at("imgBtn").at<ImageView>("icon");
    const double listX = folded_ ? toolListOpenX_ : tool.getContentWidth() + list.getContentWidth();
    const double bgX = folded_ ? toolBgOpenX_ : tool.getContentWidth() + background.getContentWidth();
    icon.loadTexture(folded_ ? "uires/mystery/map_spirit/btn_mj_5.png" : "uires/mystery/map_spirit/btn_mj_4.png");
    // Switched at once and not on arrival, so a tap during the movement turns it round from where
    // the list stands.
    folded_ = !folded_;
    list.stopAllActions();
    background.stopAllActions();
    std::vector<Ref<Action>> steps{act::moveTo(kFoldSeconds, {listX, list.getPositionY()})};
    if (done) steps.push_back(act::call(std::move(done)));
    list.runSeq(std::move(steps));
    background.runAction(act::moveTo(kFoldSeconds, {bgX, background.getPositionY()}));
}

// Fills a slot or empties it. The itemId stored on the slot is what flyItem() searches by, with
// nil marking a free slot, so it must be set in both cases.
void CCHudMysteryView::fillToolSlot(Node& slot, std::optional<int> itemId) {
    auto& icon = slot.at<ImageView>("imgIcon");
    auto& count = slot.at<Text>("labNum");
    slot.at("imgEmpty").setVisible(!itemId);
    if (!itemId) {
        icon.hide();
        count.hide();
        slot.setExData("itemId", Value());
        return;
    }
    // The size from the layout is put back after the texture is loaded, so the icon does not take
    // on the picture's own size.
    const Size size = icon.getContentSize();
    const MysteryItemRow* row = MysteryItemConfig.find(*itemId);
    icon.loadTexture(row ? row->iconPath() : std::string());
    icon.setContentSize(size);
    icon.show();
    const int held = Game.mysteryLogicCom->getCurMysteryItemCount(*itemId).value_or(0);
    count.setString(std::to_string(held));
    // A single item shows its icon without a number.
    count.setVisible(held > 1);
    slot.setExData("itemId", Value(*itemId));
}

// Rebuilds the whole list by ascending id and adds the free slots behind it: three items give
// eight slots. Handles to the old slots are dead afterwards, which is why flyItem() holds its
// target weakly. Free slots get no click handler.
void CCHudMysteryView::updateToolList() {
    auto& list = at("panTool").at<ListView>("toolList");
    list.removeAllItems();
    std::vector<MysteryItemData> items =
        Game.mysteryLogicCom->getCurMysteryItems().value_or(std::vector<MysteryItemData>{});
    std::ranges::sort(items, {}, &MysteryItemData::id);
    const Node& model = at("panItem");
    const auto addSlot = [&](std::optional<int> itemId) {
        const Ref<Widget> slot = model.clone()->as<Widget>();
        slot->setTemplate(false);
        fillToolSlot(*slot, itemId);
        if (itemId) onClick(*slot, [id = *itemId] { Game.mysteryLogicCom->openMysteryToolDescUI(id); });
        list.pushBackCustomItem(slot);
    };
    for (const MysteryItemData& item : items) addSlot(item.id);
    for (int empty = 0; empty < kEmptySlots; ++empty) addSlot(std::nullopt);
    list.doLayout();
}

void CCHudMysteryView::addNewItems(const std::vector<MysteryItemData>& items) {
    // One unfold carries the whole batch.
    const bool unfold = folded_;
    // Shared with the unfold's callback, which runs after this function has returned.
    auto waiting = std::make_shared<std::vector<Task>>();
    for (const MysteryItemData& item : items) {
        const Ref<Node> copy = at("panItem").clone();
        copy->setTemplate(false);
        fillToolSlot(*copy, item.id);
        copy->at("imgEmpty").hide();
        // The flying copy shows the bare icon; the count belongs to the slot it lands in.
        copy->at("labNum").hide();
        copy->setAnchorPoint({0.5, 0.5});
        copy->setPosition(getRoot().getContentWidth() / 2, getRoot().getContentHeight() / 2);
        getRoot().addChild(copy, kFlyZOrder);
        if (!unfold) {
            flyItem(copy, item.id);
            continue;
        }
        copy->hide();
        waiting->push_back({this, [this, copy, id = item.id] {
                                copy->show();
                                flyItem(copy, id);
                            }});
    }
    if (unfold && !waiting->empty()) {
        foldToolList({this, [waiting] {
                          for (Task& fly : *waiting) fly();
                      }});
    }
}

// Pops the copy up in 0.1 s, holds it for 0.4 s and then flies it for 0.5 s, so it lands about a
// second after the start.
void CCHudMysteryView::flyItem(Ref<Node> copy, int itemId) {
    copy->setCascadeOpacityEnabled(true);
    copy->setOpacity(128);
    copy->setScale(0);
    // The target is looked up at take-off and not when the copy is made, because another landing
    // may have rebuilt the list by then. A slot that already holds the item is preferred to the
    // first free one; with neither, the copy stays in place and the list is rebuilt.
    const auto seek = [this, copy, itemId] {
        auto& list = at("panTool").at<ListView>("toolList");
        const std::vector<Ref<Widget>> slots = list.getItems();
        Node* target = nullptr;
        for (const Ref<Widget>& slot : slots) {
            if (slot->getExData("itemId").asInt(-1) == itemId) {
                target = slot.get();
                break;
            }
        }
        const bool toEmpty = !target;
        if (!target) {
            for (const Ref<Widget>& slot : slots) {
                if (slot->getExData("itemId").isNil()) {
                    target = slot.get();
                    break;
                }
            }
        }
        Vec2 point = copy->getPosition();
        if (target) {
            const Vec2 world =
                target->convertToWorldSpace({target->getContentWidth() / 2, target->getContentHeight() / 2});
            point = getRoot().convertToNodeSpace(world);
            const double rightEnd =
                getRoot().convertToNodeSpace(list.convertToWorldSpace({list.getContentWidth(), 0})).x;
            // In a scrolled or long list the slot may lie outside the visible part. With the slot
            // at 900 and the list's right end at 760, the copy flies to 760.
            point.x = std::min(point.x, rightEnd);
        }
        // The slot can disappear during the flight, so the landing checks the handle again.
        const Weak<Node> landing(target);
        copy->runSeq({act::moveTo(0.5, point),
                      act::call({this,
                                 [this, toEmpty, landing, itemId] {
                                     // A new item, or a slot that is gone, needs the whole list
                                     // rebuilt, which also sorts the item into its place. For an
                                     // item already listed it is enough to refresh the count in
                                     // its slot.
                                     if (toEmpty || !landing) {
                                         updateToolList();
                                     } else {
                                         fillToolSlot(*landing, itemId);
                                     }
                                 }}),
                      act::removeSelf()});
    };
    copy->runSeq({act::spawn({act::fadeIn(0.1), act::scaleTo(0.1, 1)}), act::delay(0.4), act::call({this, seek})});
}
