/*
 * Draws the cultivation screen with its two pages, the current rank with its worship box and the
 * next rank with its tasks, and plays the claims, gains and rises on them. curState_ picks the
 * page and updatePanState redraws it; server topics arriving in notify refresh single parts. A
 * claim runs from onSubmit through the reward popup to checkShowGetExp and ends in
 * scaleRemoveItem, and in between updateTaskListNow_ is false and keeps the list from being
 * redrawn. A rise runs from onUpgradeDh through onDhUpgraded to one of two animations and lands on
 * the first page. Both hold the guide while they play, and whichever way they end must release it.
 */
#include "ui/roleDh/RoleDhView.h"

#include <cmath>

#include "Game.h"
#include "config/ActivityContentConfig.h"
#include "config/DhConfig.h"
#include "config/DhTaskConfig.h"
#include "config/GameSystemConfig.h"
#include "config/GuideConfig.h"
#include "config/RechargeConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "data/LocalDB.h"
#include "engine/action/Actions.h"
#include "engine/core/Saturating.h"
#include "engine/render/ProgressTimer.h"
#include "engine/text/Lettering.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/result_code.h"
#include "types/GlobalEvent.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/GuideKeys.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/dungeon/DungeonDB.h"
#include "ui/guide/GuideCom.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/role/RoleData.h"
#include "ui/roleDh/DhAddExpEffectCtrl.h"
#include "ui/roleDh/dh_lines.h"
#include "util/common_util.h"
#include "util/sound_util.h"

namespace {

// The prayer row's jump: its go list holds this one number, which the row's button hands to Goto
// like any task's.
constexpr int kPrayJump = 30;
constexpr int kRowGap = 10;
constexpr double kLineHeight = 22;
// The ways of gaining experience are listed for ranks above this one, so 1300 itself does not show
// them yet.
constexpr int kGainWaysAbove = 1300;
constexpr double kGainSettles = 0.05;
/// A claimed task's row rises, then shrinks away.
constexpr double kRowRises = 0.2, kRowShrinks = 0.3;
/// How far the words of a gain float up.
constexpr double kAddExpRise = 100;
/// What the list gains when no feature is previewed above it.
constexpr double kSysPreviewRoom = 115;
/// The row of a gift bag that stays claimed rather than sold out.
constexpr int kLastingGift = 21401;
// Kinds of activity content that get their own treatment: the first is bought through a recharge,
// the second shows what is left for today, the third is paid with the attribute named in its
// param. The rest just jump to their place.
constexpr int kMoneyPack = 9;
constexpr int kDailyPack = 11;
constexpr int kPricedPack = 15;
const Color kGreen{86, 182, 0};
/// The gift bag's count stands on a dark plate, so its purple is a light one.
const Color kPurple = Color::rgb(0xd4b8f7);
/// Where each pearl hops first, around the start.
constexpr Vec2 kPearlOffsets[] = {{26, 35}, {-10, 10}, {35, 20}, {15, 5}, {-36, 18}};
// showCollect numbers the pearls from 1 to this, and the last one triggers what follows the
// flight.
constexpr int kPearls = 5;
constexpr const char* kRingImage = "uires/role/bd_ylszl8.png";

PlayerDB& player() {
    return *Game.playerDB;
}

}  // namespace

// Gives one number for the two kinds of row that have a state. Titles and ways of gaining give 0,
// so they are never taken for the claimable row that updateDhTaskView looks for.
int DhListRow::state() const {
    if (widget_type == Task) return int(task.state);
    if (widget_type == GiftBag) return int(content.state);
    return 0;
}

RoleDhView::RoleDhView(BaseCom* ctrler, int state) : UIer(ctrler) {
    // A caller may ask for one of the two pages; any other value leaves the choice to
    // getDefaultState.
    curState_ = state == curDh || state == nextDh ? state : getDefaultState();
    loadLayout("ui/role/RoleDhView");
    // The first gain is measured from the experience at opening, so this has to be set before a
    // gain can be shown.
    oldDhExp_ = player().getDHExp();
    bindWidgets();
    // Remembered so that notify can tell an update of these bags from the updates of other
    // activities.
    for (const int id : Game.dhCom->getGiftContentIds()) giftActContentIdsMap_.insert(id);
    updatePanState();
    listenCustomEvent(GlobalEvent::ON_ROLE_ATTR_ADD, &RoleDhView::onGetDhExp);
    listenCustomEvent(GlobalEvent::VIEW_CLOSE_EVENT, &RoleDhView::onViewClose);
}

// The page is remembered per player, so accounts on one device don't share it; without a uid the
// key ends in 0.
std::string RoleDhView::stateKey() {
    return formatText("dh_task_view_state%s", player().getPlayerUid().value_or(0));
}

// Pearls count from 1 and the offsets are picked by remainder. Of the five, pearl 2 takes {-10,
// 10}, while pearl 5 has remainder 0 and takes the first, {26, 35}, as pearl 1 does.
Vec2 RoleDhView::pearlOffset(int pearl) {
    return DhAddExpEffectCtrl::offsetIn(kPearlOffsets, pearl);
}

// Something waiting for the player overrides the remembered page, and worship goes before prayer
// and claimable tasks. The page chosen that way is remembered in turn.
int RoleDhView::getDefaultState() {
    if (player().isSHowWorshipRed()) {
        Game.localDB->setIntForKey(stateKey(), curDh);
        return curDh;
    }
    if (Game.dhCom->isCanPray() || Game.dhCom->checkDhTaskAwardRed()) {
        Game.localDB->setIntForKey(stateKey(), nextDh);
        return nextDh;
    }
    const int64_t stored = Game.localDB->getIntForKey(stateKey(), curDh);
    // A stored value that isn't the second page is read as the first, so an old or damaged entry
    // can't lead to a page that doesn't exist.
    return stored == nextDh ? nextDh : curDh;
}

void RoleDhView::bindWidgets() {
    panCur_ = at("panCurDh");
    panNext_ = at("panNextDh");
    Node& progress = panNext_->at("panProgress");
    // The layout has just the holder; the ring that updateExpProgress fills is made here and laid
    // over its whole area.
    auto& ring = progress.add(make<ProgressTimer>(kRingImage, ProgressTimer::Type::Radial));
    ring.setContentSize(progress.getContentSize());
    ring.setPosition(progress.getContentWidth() / 2, progress.getContentHeight() / 2);
    ring_ = ring;
    Node& boxHolder = panCur_->at("panSpine");
    auto& box = boxHolder.add(Spine::create("dh_box", {.ani = "idle1"}));
    box.setPosition(boxHolder.getContentWidth() / 2, boxHolder.getContentHeight() / 2);
    worshipBoxSpine_ = box;

    onClick("btnClose", [this] { destroy(); });
    onClick("btnBack", [this] { onChangeState(nextDh); });
    onClick(panCur_->at("panBottom"), [this] { onChangeState(nextDh); });
    onClick(panNext_->at("panCurDh"), [this] { onChangeState(curDh); });
    onClick(panCur_->at("panDhPreview"), [this] { openDhPreview(); });
    onClick(panNext_->at("panDhPreview"), [this] { openDhPreview(); });
    onClick(panNext_->at("btnUpgrade"), [this] { onUpgradeDh(); });
    onClick(panNext_->at("btnLookUp"), [] { Game.dhCom->openDhSysPreview(); });

    // Each kind of row has its own template in the layout. A kind that getSortedTasks, the bags or
    // the gain list can put into the data needs an entry here and a case in updateTaskLvItem.
    std::map<int, RowSource> kinds;
    for (const auto& [kind, name] :
         {std::pair{DhListRow::Title, "panTaskTypeItem"}, std::pair{DhListRow::Task, "panTaskItem"},
          std::pair{DhListRow::GainWay, "gainItem"}, std::pair{DhListRow::GiftBag, "giftBagItem"}}) {
        kinds[kind] = RowSource(at(name), kRowGap);
    }
    taskLvControl_.attach(panNext_->at("taskLv"), kinds, {this, &RoleDhView::updateTaskLvItem});
}

// Two kinds of step may pass: one where seekGuideWidget gave the list itself in place of a button,
// and one whose widget lies on the first page while the second is shown.
bool RoleDhView::checkViewGuideCanSkip(Node& widget, int guideId) {
    // A task's 前往 or 领取 that the player has no more to tap: the step stands for the list, and is done.
    const GuideRow* step = GuideConfig.find(guideId);
    if (step && &widget == &panNext_->at("taskLv") &&
        (guideKeyNumber(step->widgetText(1), "task") || guideKeyNumber(step->widgetText(1), "claim")))
        return true;
    // While a rise plays, the page it leaves is no page that the player has turned.
    return !risePaused_ && curState_ == nextDh && panCur_ && widget.isDescendantOf(*panCur_);
}

// The answer has three forms: the button to tap, the list itself for a step with nothing left to
// tap, which checkViewGuideCanSkip then lets pass, and null for a step that can't be shown now.
Node* RoleDhView::seekGuideWidget(std::string_view path) {
    // "task/ID" is the 前往 of that task's row, "claim/ID" its 领取; a task done already stands for the list, and one
    // claimed already likewise, so that its step passes.
    const std::optional<int> claim = guideKeyNumber(path, "claim");
    const std::optional<int> id = claim ? claim : guideKeyNumber(path, "task");
    if (!id) return UIer::seekGuideWidget(path);
    // The task rows live on the second page, so on the first there is nothing to point at.
    if (curState_ != nextDh) return nullptr;
    // While a claim plays, the rows are about to change: the step waits for the list drawn anew.
    if (!updateTaskListNow_) return nullptr;
    const auto found = std::ranges::find_if(
        taskDataList_, [id](const DhListRow& row) { return row.widget_type == DhListRow::Task && row.task.id == *id; });
    Node& list = panNext_->at("taskLv");
    // A task that is neither listed nor finished has no row yet, and the step gets no widget.
    if (found == taskDataList_.end()) return Game.dhCom->isTaskFinished(*id) ? &list : nullptr;
    // The row of a claimable task hides its 前往, so a step that asks for it has no button left and
    // gets the list.
    if (!claim && found->task.state == TaskState::CanSubmit) return &list;
    // The list control counts its items from 1: the first row of the data is item 1.
    const int index = int(found - taskDataList_.begin()) + 1;
    // The row is brought into the list's view, whole, wherever the list stood.
    taskLvControl_.jumpToItem(index);
    // The row is looked up after the jump, since it may not have been built before it was brought
    // into view.
    const auto row = taskLvControl_.getItems().find(index);
    return row == taskLvControl_.getItems().end() ? nullptr : row->second->find(claim ? "btnSubmit" : "btnGoto");
}

void RoleDhView::onChangeState(int state) {
    // Makes the first page unroll when it is drawn next; updateCurDhView uses the mark up.
    rollIn_ = true;
    curState_ = state;
    Game.localDB->setIntForKey(stateKey(), state);
    updatePanState();
}

// Redraws the whole page that curState_ names. The first page leads back to the second, and the
// second is the one that can be closed, so one of the two buttons is shown. The overlay of a rise
// is hidden here as well.
void RoleDhView::updatePanState() {
    if (curState_ == curDh) {
        updateCurDhView();
    } else {
        updateNextDhView();
    }
    at("btnClose").setVisible(curState_ == nextDh);
    at("btnBack").setVisible(curState_ == curDh);
    at("panJuanzhou").setVisible(false);
}

// ---- Page 1

void RoleDhView::updateCurDhView() {
    panCur_->setVisible(true);
    panNext_->setVisible(false);
    at("panHead").setVisible(true);
    updateDhAward();
    updateDhFuncList(at("funcItem2"), panCur_->at("listView"), player().getCurDHId(), true);
    // The star pops in when the page appears at once; when the page unrolls, the star comes up
    // with the rest of the panel. This reads rollIn_, so it must stand before the reset below.
    updateWarShipState(!rollIn_);
    panCur_->at("panBottom").at("imgRed").setVisible(Game.dhCom->checkNextDhRed());
    // Last of the drawing, because the unrolling ends by flying in the lines that updateDhFuncList
    // has placed.
    if (rollIn_) panelRollIn();
    rollIn_ = false;
}

void RoleDhView::updateDhAward() {
    Node& area = panCur_->at("panAward");
    Node& model = area.at("itemAward");
    // The clones of the last drawing bear the model's name, and the model itself has to stay as
    // the source of new ones. The loop runs over a copy, since removing a child changes the list
    // of children.
    for (const Ref<Node>& childRef : std::vector<Ref<Node>>(area.getChildren())) {
        Node* child = childRef.get();
        if (child != &model && child->getName() == "itemAward") child->removeFromParent();
    }
    const AttrList& worship = DhConfig.get(player().getCurDHId()).worship;
    area.setVisible(!worship.empty());
    // Besides hiding the area, this keeps worship.size() - 1 below from wrapping round, the size
    // being unsigned.
    if (worship.empty()) return;
    const double width = model.getContentWidth();
    // Centres the row. Three cells 80 wide with gaps of 10 take 260; in an area of 400 the first
    // centre lies at 70 + 40 = 110 and the next at 200 and 290.
    const double total = double(worship.size()) * width + double(worship.size() - 1) * kRowGap;
    double x = (area.getContentWidth() - total) / 2 + width / 2;
    for (size_t index = 0; index < worship.size(); ++index) {
        Node& cell = index == 0 ? model : area.add(model.deepClone<Node>());
        cell.setName("itemAward");
        cell.setVisible(true);
        decorator::addToolAttr(cell, worship[index]);
        cell.setPosition(x, model.getPositionY());
        x += width + kRowGap;
    }
}

void RoleDhView::updateWarShipState(bool pop) {
    // Ranks whose worship is still to be collected. While there are some, the panel shows the
    // first of them with its box instead of the current rank, its features and its awards.
    std::vector<int> pending = player().getWorshipList();
    const bool hasPending = !pending.empty();
    Node& info = panCur_->at("panInfo");
    info.at("panBox").setVisible(hasPending);
    info.at("listView").setVisible(!hasPending);
    info.at("panTitle").setVisible(!hasPending);
    if (hasPending) {
        info.at("panAward").setVisible(false);
    } else {
        info.at("panAward").setVisible(!DhConfig.get(player().getCurDHId()).worship.empty());
    }
    updateCurInfo(hasPending ? pending.front() : player().getCurDHId(), pop);
    if (worshipBoxSpine_) worshipBoxSpine_->changeAnimation("idle1", true);
    // The tap handler is set anew at each drawing, with its own copy of the list, so that a tap
    // acts on the rank being shown.
    onClick(info.at("panSpine"), [this, pending] { onWorshipBox(pending); });
}

void RoleDhView::updateCurInfo(int rankId, bool pop) {
    Node& info = panCur_->at("panInfo");
    Node& star = info.at("panStar");
    RoleDhCom::updateDhStarSpine(star, rankId);
    RoleDhCom::updateDhNameSpine(info.at("panDhSpine"), rankId);
    if (pop) {
        // The star starts five times as large and snaps to its size within a tenth of a second.
        star.setScale(5);
        star.runAction(act::scaleTo(0.1, 1));
    }
}

// Unrolls the background from a height of 100 by 60 at each step, then fades the content in and
// sends the lines flying. A full height of 1000 takes 15 steps.
void RoleDhView::panelRollIn() {
    Node& background = panCur_->at("pan_bg");
    Node& body = panCur_->at("panInfo");
    body.setOpacity(0);
    // The target has to be read before the next line overwrites the height.
    const double full = background.getContentHeight();
    background.setContentHeight(100);
    background.stopAllActions();
    background.runAction(act::repeatForever(
        act::sequence({act::call({this,
                                  [this, full] {
                                      Node& bg = panCur_->at("pan_bg");
                                      const double height = std::min(bg.getContentHeight() + 60, full);
                                      bg.setContentHeight(height);
                                      // The repeating action goes on until the full height is
                                      // reached; what follows then runs once, because the action
                                      // is stopped first.
                                      if (height < full) return;
                                      bg.stopAllActions();
                                      panCur_->at("panInfo").runAction(act::fadeIn(0.5));
                                      flyDhFuncList();
                                  }}),
                       act::delay(0.01)})));
}

// Each line is put at x 600 and slides back to the place it had, so the lines must be laid out
// already. They start 0.18 seconds apart: the third sets off at 0.36 and arrives at 0.76.
void RoleDhView::flyDhFuncList() {
    int index = 0;
    for (const Ref<Node>& lineRef : std::vector<Ref<Node>>(panCur_->at("listView").getChildren())) {
        Node* line = lineRef.get();
        const Vec2 place = line->getPosition();
        line->setPosition(600, place.y);
        line->runAction(act::sequence({act::delay(index * 0.18), act::moveTo(0.4, place)}));
        ++index;
    }
}

void RoleDhView::onWorshipBox(std::vector<int> pending) {
    // canClickDhBox_ is false from the tap until the server has answered, so tapping again can't
    // ask for the same worship twice.
    if (!canClickDhBox_) return;
    canClickDhBox_ = false;
    if (pending.empty() || !worshipBoxSpine_) {
        canClickDhBox_ = true;
        return;
    }
    // One tap collects one rank. The redraw after the reply reads the list again and brings up the
    // next one, if there is one.
    const int rankId = pending.front();
    playGetBoxAward(*worshipBoxSpine_, {this, [this, rankId] {
                                            Game.playerCom->reqToGetDHWorship(rankId,
                                                                              {this, [this](int) {
                                                                                   canClickDhBox_ = true;
                                                                                   // The player may have turned the page while waiting,
                                                                                   // and then the box isn't redrawn.
                                                                                   if (curState_ == curDh)
                                                                                       updateWarShipState(false);
                                                                               }});
                                        }});
}

// The follow-up runs 0.6 seconds after the start, by the clock and not by the end of the
// animation. It is an action of the box, so stopping the box's actions earlier drops it.
void RoleDhView::playGetBoxAward(Spine& box, Task then) {
    box.stopAllActions();
    box.changeAnimation("born");
    common_util::playSoundByConfig("dh_box");
    box.runAction(act::sequence({act::delay(0.6), act::call(then)}));
}

// ---- Page 2

void RoleDhView::updateNextDhView() {
    panCur_->setVisible(false);
    panNext_->setVisible(true);
    // Comes before the task list is filled, because it settles the height of the list that the
    // rows are laid out and scrolled in.
    updateSysOpenPreview();
    RoleDhCom::updateDhNameSpine(panNext_->at("Dhname").at("panDhSpine"), player().getCurDHId());
    updateDhTaskView(true);
    panNext_->at("panInfo").at("panBox").setVisible(false);
    updateDhFuncList(at("funcItem1"), panNext_->at("funcList"), player().getCurDHId(), false);
    updateDhExpBottom();
    updateExpProgress();
    RoleDhCom::updateDhStarSpine(panNext_->at("panDh").at("panStar"), player().getCurDHId());
    panNext_->at("panBottom").at("panCurDh").at("imgRed").setVisible(player().isSHowWorshipRed());
    moveTaskInfoList();
}

void RoleDhView::updateSysOpenPreview() {
    Node& panel = panNext_->at("panSysPreview");
    Node& list = panNext_->at("taskLv");
    // The layout's own height and position are kept from the first call. Measuring again later
    // would take an enlarged list for the original and add the panel's room once more at each
    // redraw.
    if (!taskLvBaseHeight_) {
        taskLvBaseHeight_ = list.getContentHeight();
        taskLvBaseY_ = list.getPositionY();
    }
    // The list grows upwards into the room of the panel, its lower edge staying where it is.
    const auto setHeight = [&](double height) {
        list.setContentHeight(height);
        list.setPositionY(taskLvBaseY_ + (height - *taskLvBaseHeight_) * (1 - list.getAnchorPoint().y));
    };
    const std::vector<int> previews = Game.dhCom->getDhSysOpenPreviewList();
    // With nothing to announce the panel goes away and the list takes its room.
    if (previews.empty()) {
        panel.setVisible(false);
        setHeight(*taskLvBaseHeight_ + kSysPreviewRoom);
        return;
    }
    // The panel has space for one feature, so the first of the list is shown.
    const DhSysOpenPreviewRow* row = DhSysOpenPreviewConfig.find(previews.front());
    const GameSystemRow* function = row ? GameSystemConfig.find(row->func_id) : nullptr;
    if (!function) return;
    panel.setVisible(true);
    setHeight(*taskLvBaseHeight_);
    panel.at<ImageView>("imgIcon").loadTexture(function->icon);
    panel.at<Text>("labName").setString(formatText("%s：%s", function->name, function->desc));
    panel.at<Text>("labCondition").setString(Game.dhCom->getDhSysOpenShowCondition(row->func_id));
}

// The button for the rise and the list of features take turns in the same state check, so this
// must run after a change of experience or rank.
void RoleDhView::updateDhExpBottom() {
    const bool canRise = player().checkDHCanUpgrade();
    panNext_->at("btnUpgrade").setVisible(canRise);
    panNext_->at("funcList").setVisible(!canRise);
    const int64_t exp = player().getDHExp();
    int64_t limit = player().getDHExpLimit(player().getCurDHId());
    // Without a limit the experience stands on both sides of the stroke instead of being compared
    // with zero.
    if (limit == 0) limit = exp;
    auto& label = panNext_->at<Text>("labDhExp");
    label.setString(formatText("%s/%s", player().getDHYearAndDay(exp), player().getDHYearAndDay(limit)));
    Node& plate = panNext_->at("imgDh");
    // The plate is fitted to the text with 20 to spare, so the text must be set before it is
    // measured.
    const double width = measureText(label.getString(), label.getFontSize()).width + 20;
    plate.setContentWidth(width);
    label.setPosition(width / 2, plate.getContentHeight() / 2);
    const double left = plate.convertToWorldSpace({}).x;
    // A long text can push the plate over the left edge of the screen; with its edge at -12 it is
    // moved 12 to the right.
    if (left < 0) plate.setPositionX(plate.getPositionX() - left);
}

// The share of the way between two limits: 50 gained on a span from 300 to 500 gives 0.25. A span
// of zero or less counts as full, which also avoids a division by zero. The result may exceed 1,
// so the caller clamps it for the ring.
double RoleDhView::expRatio() const {
    const int64_t progress = player().getNextDhExpProgress();
    const int64_t span = player().getDHExpLimit(player().getCurDHId()) - player().getCurDhExpLimit();
    return span <= 0 ? 1 : double(progress) / double(span);
}

void RoleDhView::updateExpProgress(bool animated, Task done) {
    Node& mark = panNext_->at("panMark");
    mark.setVisible(true);
    const double ratio = expRatio();
    // The run starts at the ratio recorded last, and the new one is recorded at once, not when the
    // run ends. Despite its name markPercent_ holds a ratio from which the ring's percent is made.
    double shown = markPercent_;
    markPercent_ = ratio;
    if (!ring_) return;
    if (!animated) {
        ring_->setPercent(std::min(1.0, ratio) * 100);
        return;
    }
    // A run still going is dropped together with its done, so two runs never move the ring at the
    // same time.
    mark.stopAllActions();
    // The steps share this counter across calls, since it has to outlive this method. It grows by
    // 0.05 a step: from 0.2 to 0.5 takes about six. A target below the start, as after a rise, is
    // jumped to at once.
    auto step = std::make_shared<double>(shown);
    mark.runAction(act::repeatForever(act::sequence({act::call({this,
                                                                [this, step, ratio, done] {
                                                                    *step = *step < ratio
                                                                                ? std::min(*step + 0.05, ratio)
                                                                                : ratio;
                                                                    if (ring_)
                                                                        ring_->setPercent(std::min(1.0, *step) * 100);
                                                                    if (*step < ratio) return;
                                                                    // Ends the repetition before done is called, so that
                                                                    // done runs once for a run.
                                                                    panNext_->at("panMark").stopAllActions();
                                                                    done();
                                                                }}),
                                                     act::delay(0.01)})));
}

void RoleDhView::moveTaskInfoList() {
    Node& block = panNext_->at("panInfo");
    block.stopAllActions();
    // The block starts wholly beneath the lower edge, 20 further down than its own height, and
    // slides up into place.
    block.setPosition(0, -block.getContentHeight() - 20);
    block.runAction(act::moveTo(0.3, {0, 46}));
}

// Fills either page's list of a rank's features: with pixels set, one line under another, as on
// the first page, otherwise two side by side in a container. Rank 0 leaves the list untouched.
void RoleDhView::updateDhFuncList(Node& model, Node& list, int rankId, bool pixels) {
    if (rankId == 0) return;
    list.removeAllChildren();
    const DhRow& rank = DhConfig.get(rankId);
    const bool paired = !pixels;
    Node* pair = nullptr;
    int inPair = 0;
    const auto place = [&](Ref<Node> line) {
        if (!paired) {
            list.add(line);
            return;
        }
        // A container holds two lines; a third opens a new one. Within it the centres lie at half
        // and one and a half line widths, so 100 and 300 for a width of 200.
        if (!pair || inPair >= 2) {
            pair = &list.add(at("funcItemPan").deepClone<Node>());
            inPair = 0;
        }
        line->setPosition(inPair * line->getContentWidth() + line->getContentWidth() / 2,
                          pair->getContentHeight() - line->getContentHeight() / 2);
        pair->setContentHeight(std::max(pair->getContentHeight(), line->getContentHeight()));
        pair->add(line);
        ++inPair;
    };
    for (const DhFuncLine& entry : rank.func_list) {
        Ref<Node> line = model.deepClone<Node>();
        line->at("panAtt").setVisible(false);
        // The height depends on how many lines the text takes: counted from its measured width on
        // the first page, and from its line feeds on the second.
        fitDhFuncLine(*line, entry.des, pixels ? DhLineCount::ByWidth : DhLineCount::ByLineFeeds, kLineHeight);
        place(line);
    }
    if (rank.att_recruit.empty()) return;
    Ref<Node> line = model.deepClone<Node>();
    Node& heads = line->at("panAtt");
    heads.setVisible(true);
    auto& label = line->at<Text>("labDesc");
    label.setString(stringCfgCom.content("dh_task_func"));
    // In pairs the heads take the place of the text, so the line is as high as they are when
    // scaled; in the single column they come in addition to the text's height.
    if (paired) {
        line->setContentHeight(heads.getContentHeight() * heads.getScaleY());
        if (Node* image = line->find("image1")) image->setVisible(false);
        if (Node* image = line->find("image2")) image->setVisible(true);
        label.setString("");
    } else {
        line->setContentHeight(heads.getContentHeight() + model.getContentHeight());
    }
    for (const int tid : rank.att_recruit) {
        Node& head = heads.add(at("attItem").deepClone<Node>());
        decorator::initAttendantHead(head, tid);
        // Captures plain numbers, so the tap doesn't depend on the table row or on this call's
        // variables.
        onClick(head, [rankId, tid] { Game.dhCom->openAttRecurit(rankId, tid); });
    }
    // The heads fill a free second place if the last container has one; otherwise forgetting the
    // container makes place open a new one.
    if (paired && pair && inPair < 2) {
        place(line);
    } else {
        pair = nullptr;
        place(line);
    }
}

void RoleDhView::updateDhTaskView(bool jump) {
    // While a claim plays the list is left alone, or the row being animated would vanish under it.
    // The end of the claim draws the list again and so catches up with the updates skipped here.
    if (!updateTaskListNow_) return;
    Node& info = panNext_->at("panInfo");
    info.at("panTips").setVisible(false);
    std::vector<DhListRow> rows;
    const auto title = [&](const std::string& text) {
        rows.push_back({.widget_type = DhListRow::Title, .titleStr = text});
    };
    // The rows are gathered in the order they are shown: prayer, gift bags, then the tasks group
    // by group. A part without entries gets no title either.
    if (Game.dhCom->isCanPray()) {
        title(stringCfgCom.content("dh_task_title3"));
        rows.push_back(getPrayItem());
    }
    const std::vector<ActContent> bags = Game.dhCom->getDhGiftBagData();
    if (!bags.empty()) {
        title(stringCfgCom.content("dh_task_title5"));
        for (const ActContent& bag : bags) rows.push_back({.widget_type = DhListRow::GiftBag, .content = bag});
    }
    bool anyTask = false;
    for (const DhTaskGroup group : kDhTaskGroups) {
        const std::vector<DhTaskRecord> tasks = Game.dhCom->getSortedTasks(group);
        if (tasks.empty()) continue;
        anyTask = true;
        title(
            stringCfgCom.contentfmt("dh_task_title1", stringCfgCom.content(formatText("dh_task_name%s", int(group)))));
        for (const DhTaskRecord& task : tasks) rows.push_back({.widget_type = DhListRow::Task, .task = task});
    }
    // The ways of gaining stand in for the tasks, so a single task in any group keeps them away.
    if (!anyTask && player().getCurDHId() > kGainWaysAbove) {
        title(stringCfgCom.content("dh_task_title4"));
        for (DhListRow& way : getGainList()) rows.push_back(std::move(way));
    }
    // Kept beside the control's own data because seekGuideWidget and jumpToItem look up rows in it
    // by position; the two must hold the same rows.
    taskDataList_ = rows;
    taskLvControl_.setDataList(rows);
    if (jump) {
        // Scrolls to the first row whose state is 3, which may be a gift bag as well as a task.
        // Without one the list isn't scrolled.
        const auto claimable =
            std::ranges::find_if(taskDataList_, [](const DhListRow& row) { return row.state() == 3; });
        if (claimable != taskDataList_.end()) taskLvControl_.jumpToItem(int(claimable - taskDataList_.begin()) + 1);
    }
    info.at("panTips").setVisible(rows.empty());
}

// Dresses prayer as a task so that it can use the task row. Its state gives it the 前往 button, its
// id stays 0, and isPrayer keeps it from being mistaken for a task of the table.
DhListRow RoleDhView::getPrayItem() {
    return {.widget_type = DhListRow::Task,
            .task = {.state = TaskState::CanGet,
                     .progress = 0,
                     .total = 1,
                     .name = stringCfgCom.content("dh_task_title3"),
                     .go = {kPrayJump}},
            .isPrayer = true};
}

std::vector<DhListRow> RoleDhView::getGainList() const {
    std::vector<DhListRow> open, closed;
    // Splits the ways into open and closed ones and joins them at the end, so the usable ones come
    // first and both keep the order they were given in.
    for (const GainWay& way : Game.attrCom->getGainType(E_BASE_ATTR::DH_EXP)) {
        DhListRow row{.widget_type = DhListRow::GainWay,
                      .way = Game.gameSystemCom->getGameSystemData(way.system_id, way.value),
                      .value = way.value,
                      .star_num = way.star_num == 0 ? 1 : way.star_num};
        if (row.way.m_type == E_SYSTEM_TYPE::GO_TO_ACT) {
            row.is_open = Game.actCom->isOpenAct(row.way.page);
            // A way that leads to an activity is dropped while that is closed; other closed ways
            // stay in the list with their conditions.
            if (!row.is_open) continue;
        } else {
            // A hard dungeon must also have the one before it passed: for the value 12 that is
            // dungeon 11.
            row.is_open = Game.gameSystemCom->checkConditionListAndTips(row.way.condition, {}, false);
            if (row.way.m_type == E_SYSTEM_TYPE::DUP_HARD)
                row.is_open = row.is_open && Game.dungeonCom->isPassDup(way.value - 1);
        }
        (row.is_open ? open : closed).push_back(std::move(row));
    }
    open.insert(open.end(), closed.begin(), closed.end());
    return open;
}

void RoleDhView::updateTaskLvItem(Node& row, const DhListRow& item, int /*index*/) {
    // A row node may have shown another item before, so what a filler adds or switches on under
    // some condition it must also take back.
    switch (item.widget_type) {
        case DhListRow::Title: return createTitleItem(row, item);
        case DhListRow::Task: return createTaskItem(row, item);
        case DhListRow::GiftBag: return initGiftBagItem(row, item);
        case DhListRow::GainWay: return initItemWithData(row, item);
    }
}

void RoleDhView::createTitleItem(Node& row, const DhListRow& item) {
    row.at<Text>("labName1").setString(item.titleStr);
}

void RoleDhView::createTaskItem(Node& row, const DhListRow& item) {
    const DhTaskRecord& task = item.task;
    auto& name = row.at<Text>("labTaskName");
    name.setString(task.name);
    row.at<Text>("labTaskProgress")
        .setString(
            formatText("（%s/%s）", common_util::unitConvert(task.progress), common_util::unitConvert(task.total)));
    row.setTag(item.isPrayer ? 0 : task.id);
    row.at("imgCursor").setVisible(false);
    const bool claimable = task.state == TaskState::CanSubmit;
    row.at("btnSubmit").setVisible(claimable);
    row.at("imgBoard").setVisible(claimable);
    row.at("btnGoto").setVisible(!claimable);
    // The effect of an earlier claimable task would otherwise stay on the row or be doubled.
    if (Node* old = row.getChildByName("dh_submit")) old->removeFromParent();
    if (claimable) {
        name.setTextColor(kGreen);
        auto& effect = row.add(Spine::create("dh_submit"));
        effect.setName("dh_submit");
        effect.setPosition(row.getContentWidth() / 2, row.getContentHeight() / 2 - 5);
    } else {
        // The green of a claimable task is undone with the colour of the template's label.
        name.setTextColor(at<Text>("labTaskName").getTextColor());
    }
    Node& awards = row.at("panAward");
    awards.removeAllChildren();
    for (const AttrTriple& award : task.awards) {
        Node& cell = awards.add(at("taskAwardItem").deepClone<Node>());
        // Experience is written as years and days, other awards as shortened numbers.
        cell.at<Text>("labNum").setString(award.is(E_BASE_ATTR::DH_EXP) ? player().getDHYearAndDay(award.num)
                                                                        : common_util::unitConvert(award.num));
        decorator::initTinyIconAndTips(cell.at("imgIcon"), award);
    }
    // Copied, because the item belongs to the list's data, which may have been replaced by the
    // time of the tap. The row is captured by reference, which holds as long as the button it
    // carries exists.
    const std::vector<int> go = task.go;
    onClick(row.at("btnGoto"), [go] { Game.gameSystemCom->Goto(go); });
    const int id = task.id;
    onClick(row.at("btnSubmit"), [this, &row, id] { onSubmit(row, id); });
}

void RoleDhView::initGiftBagItem(Node& row, const DhListRow& item) {
    const ActContent& content = item.content;
    const int id = content.content_id;
    const ActivityContentRow& config = ActivityContentConfig.get(id);
    const int kind = config.type;
    // The price takes three numbers of param: type, subtype and amount. With fewer there is no
    // price, and reading them would run past the end.
    const std::optional<AttrTriple> price =
        config.param.size() >= 3
            ? std::optional(AttrTriple{E_ROLE_ATTR_TYPE(config.param[0]), config.param[1], config.param[2]})
            : std::nullopt;
    std::string goLabel = stringCfgCom.content("task_goto");
    if (price) goLabel = formatText("%s%s", price->num, Game.attrCom->getName(*price));
    const int64_t limit = config.buy_limit;
    // Purchases beyond the limit show as 0 left and not as a negative number.
    const int64_t left = std::max<int64_t>(config.buysLeft(content.progress), 0);
    const int64_t target = Game.actCom->getTotalStep(id);
    const int64_t shownProgress = std::min(content.progress, target);
    std::string period;
    // Limit type 8 has a text that takes the time left as an argument; the other types that have a
    // key use their text as it stands.
    if (config.buy_limit_type == 8) {
        period = stringCfgCom.contentfmt(packLimitKey(8), content.left_time);
    } else if (const std::string_view key = packLimitKey(config.buy_limit_type); !key.empty()) {
        period = stringCfgCom.content(key);
    }
    std::string progress = stringCfgCom.contentfmt("common_cur_progress", shownProgress, target);
    // A money pack shows its price in yuan and counts purchases, so the text of its period serves
    // as the format for what is left and the limit.
    if (kind == kMoneyPack) {
        goLabel = formatText("￥%s", RechargeConfig.get(config.recharge_id).rmb);
        progress = formatText(period, left, limit);
    }
    row.at<Text>("txtTitle").setString(config.desc);
    auto& go = row.at<Button>("btnGo");
    // The three states each show one thing: the button to go, the mark for finished or the button
    // to claim. The special packs below change this, so they must come after it.
    go.setVisible(content.state == ActState::Got);
    go.setTitleText(goLabel);
    go.at("img").setVisible(false);
    go.at("txt").setVisible(false);
    auto& progressText = row.at<Text>("txtPgs");
    progressText.setString(progress);
    row.at("got").setVisible(content.state == ActState::Finish);
    row.at("btnGet").setVisible(content.state == ActState::CanSubmit);
    row.at("sellOut").setVisible(false);
    row.at("txtRemain").setVisible(false);
    // A priced pack empties the button's title and shows icon and amount inside it, where the
    // title would otherwise lie beneath them.
    if (kind == kPricedPack) {
        go.setTitleText("");
        auto& icon = go.at<ImageView>("img");
        icon.setVisible(true);
        icon.loadTexture(price ? Game.attrCom->getIcon(*price) : "");
        auto& amount = go.at<Text>("txt");
        amount.setVisible(true);
        amount.setString(formatText("   %s", price ? price->num : 1));
        progressText.setString(formatText(period, left, limit));
        // For a used-up pack of this kind one of two marks appears: kLastingGift is shown as
        // claimed, any other as sold out once nothing is left.
        row.at("got").setVisible(content.state == ActState::Finish && id == kLastingGift);
        row.at("sellOut").setVisible(left == 0 && id != kLastingGift && content.state != ActState::Got);
    }
    if (kind == kDailyPack) {
        auto& remain = row.at<Text>("txtRemain");
        remain.setVisible(true);
        remain.setString(formatText("今日剩余(%s/%s)", content.left_time, limit));
    }
    Game.actCom->updateActityItemDesBgStyle(&row.at("board"), id);
    Game.actCom->updateActityItemGotoBtnStyle(&go, id);
    progressText.setTextColor(kPurple);
    // The plate follows the text's width with 25 to spare, so it has to be measured after the
    // packs above have set their final text.
    row.at("panCountbg")
        .at("imgStyle1")
        .setContentWidth(measureText(progressText.getString(), progressText.getFontSize()).width + 25);
    Node& awards = row.at("panAlign");
    awards.removeAllChildren();
    for (const AttrTriple& award : config.award) {
        Node& cell = awards.add(at("itemRwd").deepClone<Node>());
        decorator::addToolAttr(cell, award);
        cell.at("ext").setVisible(false);
    }
    const int64_t expires = content.expire_time;
    // Ends the countdown that an earlier pack may have started on this row; it would go on writing
    // its own time into the label.
    row.stopAllActions();
    // A pack without an end has no time to count down.
    row.at("txtTime").setVisible(expires != 0);
    if (expires != 0) {
        // Runs once at the start and then every second. It is an action of the row, so the
        // reference to the row holds for as long as it runs.
        row.runAction(act::repeatForever(act::sequence(
            {act::call({this,
                        [&row, expires] {
                            // An expired pack stays at zero instead of counting below it.
                            const double remaining = std::max(0.0, double(expires) - TimeUtil.getCurTimeStamp());
                            row.at<Text>("txtTime").setString(
                                stringCfgCom.contentfmt("dh_task_desc4", TimeUtil.Get24FormatStr(remaining)));
                        }}),
             act::delay(1)})));
    }
    onClick(go, [this, item] { onGiftGo(item); });
    onClick(row.at("btnGet"), [id] { Game.actCom->c2sGetReward(id); });
}

void RoleDhView::onGiftGo(const DhListRow& item) {
    const int id = item.content.content_id;
    const ActivityContentRow& config = ActivityContentConfig.get(id);
    // A money pack goes on to the recharge, after the check that it can be bought and the one
    // against its limit: with a limit of 3 a progress of 3 gives the tip instead.
    if (config.type == kMoneyPack) {
        if (!Game.actCom->checkActCanBuy(id)) return;
        if (item.content.progress >= config.buy_limit) return Game.tipMsg("无剩余购买次数");
        return Game.rcgCom->reqRcg(config.recharge_id, true);
    }
    if (config.type == kPricedPack) {
        if (!Game.actCom->checkActCanBuy(id)) return;
        std::string price;
        if (config.param.size() >= 3) {
            const AttrTriple thing{E_ROLE_ATTR_TYPE(config.param[0]), config.param[1], config.param[2]};
            price = formatText("%s%s", thing.num, Game.attrCom->getName(thing));
        }
        // Nothing is claimed here: the request is sent from the dialog's callbacks, either after
        // the question or directly when the dialog isn't needed.
        Game.actCom->tryShowModalDialog({.content = formatText("是否花费%s，购买礼包？", price),
                                         .callback1 = {},
                                         .callback2 = {this, [id](bool) { Game.actCom->c2sGetReward(id); }},
                                         .directCallback = {this, [id] { Game.actCom->c2sGetReward(id); }}},
                                        "asdgf");
        return;
    }
    Game.gameSystemCom->Goto(config.Goto);
}

void RoleDhView::initItemWithData(Node& row, const DhListRow& item) {
    auto& name = row.at<Text>("labName");
    name.setString(item.way.name);
    name.enableBold(true);
    std::string conditions;
    for (const AttrTriple& condition : item.way.condition) conditions += Game.gameSystemCom->getConditionStr(condition);
    auto& label = row.at<Text>("labCondition");
    label.setString(conditions);
    // The conditions are of interest only while they keep the way closed, and the button is
    // disabled for as long.
    label.setVisible(!item.is_open);
    auto& go = row.at<Button>("btnGo");
    go.setEnabled(item.is_open);
    // Removes the stars of the item shown before. The loop runs over a copy, because the children
    // change during it.
    for (const Ref<Node>& childRef : std::vector<Ref<Node>>(row.getChildren())) {
        Node* child = childRef.get();
        if (child->getName() == "starCopy") child->removeFromParent();
    }
    const bool hardRow = item.way.m_type == E_SYSTEM_TYPE::DUP_HARD && item.value != 0 &&
                         std::ranges::any_of(item.way.condition, [](const AttrTriple& c) { return c.subtype == 2; });
    Node& model = row.at(hardRow ? "dupStar" : "star");
    // Both star templates stay hidden; what is seen are clones of the one that fits, three for a
    // hard dungeon and five otherwise.
    row.at("dupStar").setVisible(false);
    row.at("star").setVisible(false);
    const int count = hardRow ? 3 : 5;
    const int lit = hardRow ? Game.dungeonCom->getDB().getHardDupStar(item.value) : item.star_num;
    for (int each = 0; each < count; ++each) {
        Node& star = row.add(model.deepClone<Node>());
        star.setName("starCopy");
        star.setVisible(true);
        // The stars stand side by side with a gap of 2: for a width of 20 they are 22 apart. Those
        // from lit onwards are gray, so with 2 lit the third is the first gray one.
        star.setPosition(model.getPositionX() + each * (model.getContentWidth() + 2), model.getPositionY());
        star.setGray(each >= lit);
    }
    if (hardRow) {
        if (lit >= 3) go.setTitleText("扫荡");
        // Comes second so that it wins: with three stars and no runs left the button offers to buy
        // runs. An unknown number of runs counts as 1, so it offers nothing.
        if (Game.dungeonCom->getCmRemainTimes(item.value).value_or(1) == 0) go.setTitleText("购买次数");
    }
    onClick(go, [this, item] { onGoClicked(item); });
}

void RoleDhView::onGoClicked(const DhListRow& item) {
    // Checked again at the tap, since things may have changed since the row was drawn.
    if (!Game.gameSystemCom->checkConditionListAndTips(item.way.condition)) return;
    const bool hardRow = item.way.m_type == E_SYSTEM_TYPE::DUP_HARD && item.value != 0;
    if (hardRow && Game.dungeonCom->bCanWipeOut(item.value)) {
        // Leaves before destroy, so that the view is still there after buying. The other ways lead
        // elsewhere and close it.
        if (Game.dungeonCom->getCmRemainTimes(item.value).value_or(1) == 0) return buyTimes(item.value);
        Game.dungeonCom->openWipeOutView(item.value, AttrTriple{E_BASE_ATTR::DH_EXP});
    } else {
        item.way.func(item.value);
    }
    destroy();
}

void RoleDhView::buyTimes(int dungeonId) {
    // With no purchases left the player gets a tip, and the dialog isn't opened.
    if (Game.dungeonCom->getRemainBuyTimes(dungeonId) <= 0) return Game.tipMsg(stringCfgCom.content("rcg_tips"));
    Game.tinyCom->showModalDialog(
        {.content = Game.dungeonCom->getAddTimesTips(dungeonId),
         .callback1 = {},
         .callback2 = {&Game, [dungeonId](bool) { Game.dungeonCom->c2sCmAddTimes(dungeonId); }}});
}

void RoleDhView::openDhPreview() {
    Game.dhCom->openDhPreview();
    // Both pages are hidden beneath the preview; onViewClose brings back the one that curState_
    // names.
    panCur_->setVisible(false);
    panNext_->setVisible(false);
}

// Looks at the first id alone and leaves the list where it is if the task isn't listed.
void RoleDhView::jumpToItem(const std::vector<int>& ids) {
    if (ids.empty()) return;
    const int id = ids.front();
    // The row is searched for when this runs and not when it is made, so a delayed jump uses the
    // list of that later moment.
    const auto jump = [this, id] {
        const auto found = std::ranges::find_if(taskDataList_, [id](const DhListRow& row) {
            return row.widget_type == DhListRow::Task && !row.isPrayer && row.task.id == id;
        });
        if (found != taskDataList_.end()) taskLvControl_.jumpToItem(int(found - taskDataList_.begin()) + 1);
    };
    // A claim is playing and the rows are about to change, so the jump waits a second, longer than
    // the half second in which scaleRemoveItem clears the row away.
    if (curSelectedItem_) {
        doSthDelay(jump, 1);
    } else {
        jump();
    }
}

void RoleDhView::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    switch (topic.cmd) {
        case 21021:
        case 21022:
        case 21023:
        // These topics all redraw the list; during a claim updateDhTaskView ignores them, and the
        // end of the claim makes up for it.
        case 11090: return updateDhTaskView();
        case 11093: panNext_->at("panInfo").at("panBox").setVisible(false); return;
        case 11091:
            // Refreshes the parts of the second page that depend on rank and experience one by
            // one, without touching the task list or sliding the block in again.
            RoleDhCom::updateDhNameSpine(panNext_->at("Dhname").at("panDhSpine"), player().getCurDHId());
            updateDhExpBottom();
            updateExpProgress();
            RoleDhCom::updateDhStarSpine(panNext_->at("panDh").at("panStar"), player().getCurDHId());
            updateDhFuncList(at("funcItem1"), panNext_->at("funcList"), player().getCurDHId(), false);
            return;
        case 11016:
            panNext_->at("panBottom").at("panCurDh").at("imgRed").setVisible(player().isSHowWorshipRed());
            return;
        case 21051:
            if (const auto* update = data.find<s2c_activity_update>()) {
                // Other activities use the same topic, so the list is redrawn only if a gift bag
                // shown here is among the changes.
                if (std::ranges::any_of(update->info, [this](const ActContent& c) {
                        return giftActContentIdsMap_.contains(c.content_id);
                    })) {
                    updateDhTaskView();
                }
            }
            return;
        default: return;
    }
}

// ---- Flows

void RoleDhView::onSubmit(Node& row, int taskId) {
    // updateTaskListNow_ being false means that a claim is under way, so a second tap, on this row
    // or another, does nothing until it has ended.
    if (!updateTaskListNow_) return;
    updateTaskListNow_ = false;
    // Remembered for blinkItem and scaleRemoveItem, which mark the row and clear it away once the
    // popup has gone.
    curSelectedItem_ = row;
    holdGuide(claimPaused_, true);
    // A refusal brings no reward to wait for: the claim ends and the list is drawn again.
    Game.dhCom->reqSubmitDhTask(taskId, {this, [this, taskId](int code) {
                                             // The task's source is this screen's to show: the popup covers the view
                                             // until its gain may fly.
                                             if (code == ResultCode::Ok) {
                                                 // After a success the claim stays open: the gain's
                                                 // event sets the flag, closing the popup leads to
                                                 // checkShowGetExp, and scaleRemoveItem finishes.
                                                 return Game.tinyCom->openGetGoodsView(DhTaskConfig.at(taskId).award,
                                                                                       E_SOURCE::DH_TASK);
                                             }
                                             curSelectedItem_ = {};
                                             // Has to be set before the redraw, which otherwise
                                             // returns at once and leaves the old rows standing.
                                             updateTaskListNow_ = true;
                                             updateDhTaskView();
                                             holdGuide(claimPaused_, false);
                                         }});
}

void RoleDhView::onGetDhExp(const Event& event) {
    const auto* change = event.data.find<RoleAttrAdd>();
    // The event reports gains of other attributes too, and those have nothing to show here.
    if (!change || !change->is(E_BASE_ATTR::DH_EXP)) return;
    shouldShowGetDhExpAction_ = true;
    // The reward popup of the same gain opens in a later frame: looking a moment later lets it cover the view first.
    doSthDelay([this] { checkShowGetExp(); }, kGainSettles);
}

void RoleDhView::onViewClose(const Event& event) {
    // The pages were hidden by openDhPreview, so closing that view is what shows the right one
    // again.
    if (event.data.value().toString() == "CCRoleDhPreview") {
        panCur_->setVisible(curState_ == curDh);
        panNext_->setVisible(curState_ == nextDh);
    }
    // Whichever view closes, a gain may have been waiting beneath it. The half second gives the
    // closing view time to leave the top.
    doSthDelay([this] { checkShowGetExp(); }, 0.5);
}

void RoleDhView::checkShowGetExp() {
    const UIManager::TopView top = Game.uiManager->findTopUILayer();
    // The gain is shown when nothing covers this view. Otherwise the flag stays set, and the next
    // closing of a view looks again. As the flag is cleared at the end, several waiting checks
    // show a gain once.
    if (top.count == 0 || top.className != getClassName() || !shouldShowGetDhExpAction_) return;
    // Holds the guide for a second while the pearls fly. guidePaused_ makes sure that one resume
    // follows one pause, and destroy does it if the view goes sooner.
    if (!guidePaused_) {
        if (Game.guideCom) Game.guideCom->pauseGuideUpdate();
        guidePaused_ = true;
        doSthDelay(
            [this] {
                if (Game.guideCom) Game.guideCom->resumeGuideUpdate();
                guidePaused_ = false;
            },
            1);
    }
    // The row is marked first, then the pearls set off, and the row leaves at the same time
    // without waiting for them.
    blinkItem();
    showGetDhAnim({this, [this] {
                       updateDhExpBottom();
                       panNext_->at("panInfo").at("panBox").setVisible(false);
                   }});
    scaleRemoveItem();
    shouldShowGetDhExpAction_ = false;
}

void RoleDhView::blinkItem() {
    if (curSelectedItem_) curSelectedItem_->at("imgCursor").setVisible(true);
}

void RoleDhView::showGetDhAnim(Task followUp) {
    Node& preview = panNext_->at("panSysPreview");
    Node& mark = panNext_->at("panMark");
    // Both points are taken from world space into that of this view, because the pearls are added
    // to the view and not to either panel.
    const Vec2 start = convertToNodeSpace(preview.getWorldPosition() - Vec2{0, 50});
    const Vec2 end = convertToNodeSpace(mark.getWorldPosition() + Vec2{0, mark.getContentHeight() / 2});
    // Measured against the experience at the last showing, so gains that came in while the view
    // was covered appear as one sum: from 1000 to 1250 it is 250. The mark is moved on at once, so
    // the next showing starts from here.
    const int64_t gain = saturatingSub(player().getDHExp(), oldDhExp_);
    oldDhExp_ = player().getDHExp();
    // Sound, floating words, the ring's run and the caller's follow-up wait for the last pearl;
    // the flash waits longer still, for the ring to be full.
    showCollect(start, end, {this, [this, gain, followUp] {
                                 common_util::playSoundByConfig("dh_jindu");
                                 showAddExpTips(gain);
                                 updateExpProgress(true, {this, [this] { showDhExpFull(); }});
                                 followUp();
                             }});
}

void RoleDhView::showCollect(Vec2 start, Vec2 end, Task arrived) {
    for (int pearl = 1; pearl <= kPearls; ++pearl) {
        auto& spine = add(Spine::create("dh_collet"), 100);
        spine.setPosition(start);
        spine.setOpacity(0);
        const Vec2 offset = pearlOffset(pearl);
        const bool last = pearl == kPearls;
        const Task arrive = {this, [this, &spine, last, arrived] {
                                 // The pulse beside the flight lasts 2.4 seconds and would go on
                                 // after the arrival, so it is cut off before the closing
                                 // animation.
                                 spine.stopAllActions();
                                 spine.playAnimationOnce(
                                     "shouji", false,
                                     {&spine, [&spine] {
                                          // The pearl removes itself a second after its last
                                          // animation, so nobody else has to keep track of it.
                                          spine.runAction(act::sequence({act::delay(1), act::removeSelf()}));
                                      }});
                                 if (last) arrived();
                             }};
        std::vector<Ref<Action>> pulse;
        spine.runAction(act::sequence(
            {act::delay(pearl * 0.08),
             act::spawn({act::moveTo(0.5, start + offset + Vec2{0, 50}), act::fadeIn(0.5), act::scaleTo(0.5, 1)}),
             act::spawn({act::sequence({act::delay(0.04), act::moveTo(0.5, end), act::call(arrive)}),
                         act::repeat(act::sequence({act::scaleTo(0.12, 1), act::scaleTo(0.12, 1)}), 10)})}));
    }
}

void RoleDhView::scaleRemoveItem() {
    // Experience may also come from elsewhere, and then there is no claimed row to clear away.
    if (updateTaskListNow_) return;
    if (curSelectedItem_) {
        curSelectedItem_->runAction(act::sequence(
            {act::scaleTo(kRowRises, 1.2),
             act::spawn({act::moveBy(kRowShrinks, {0, 50}), act::scaleTo(kRowShrinks, 1, 0.6)}), act::hide()}));
    }
    // The claim ends on the view's clock and not on the row's, which may leave the list meanwhile.
    doSthDelay(
        [this] {
            // Two gains shortly after one another can both have set this delay; the second finds
            // the claim ended and must not release the guide again.
            if (updateTaskListNow_) return;
            curSelectedItem_ = {};
            updateTaskListNow_ = true;
            updateDhTaskView();
            holdGuide(claimPaused_, false);
        },
        kRowRises + kRowShrinks);
}

void RoleDhView::showAddExpTips(int64_t amount) {
    auto& model = panNext_->at<Text>("labAddExp");
    // Works on a clone, so several gains can float at the same time and the hidden model stays in
    // its place for the next.
    auto& tip = model.getParent()->add(model.deepClone<Text>());
    tip.setVisible(true);
    tip.setString(formatText("+%s", player().getDHYearAndDay(amount)));
    // The words rise as far as the header lets them, since they would pass beneath it.
    const Rect header = at("panHead").getGlobalFixedBoundingBox();
    const double headerBottom = model.getParent()->convertToNodeSpace({header.x, header.y}).y;
    // With 60 free beneath the header the words rise 60, with 180 they rise the full 100, and if
    // they touch it already they stay where they are.
    const double rise = std::clamp(headerBottom - tip.getBoundingBox().top(), 0.0, kAddExpRise);
    tip.runAction(act::sequence({act::spawn({act::moveBy(1, {0, rise}), act::fadeOut(1)}), act::removeSelf()}));
}

void RoleDhView::showDhExpFull() {
    Node& figure = panNext_->at("panFigure");
    // One flash is for experience still below the rank's limit, the other for a limit that has
    // been reached.
    const bool below = player().getDHExp() < player().getDHExpLimit(player().getCurDHId());
    auto& flash = figure.add(Spine::create("dh_exp_full2", {.isLoop = false}));
    flash.setPosition(figure.getContentWidth() / 2, figure.getContentHeight() / 2);
    flash.playAnimationOnce(below ? "animation2" : "animation", true);
}

void RoleDhView::onUpgradeDh() {
    const std::optional<AttrList> conditions = player().getNextDhCondition(player().getCurDHId());
    // Without conditions for a next rank there is nothing to rise to.
    if (!conditions) return;
    // Looked up before the rise is requested and handed through the callbacks, so the box claimed
    // afterwards is the one that was due at the tap.
    const std::optional<int> box = Game.dhCom->getDefaultBoxAwardId();
    const DhRow* next = DhConfig.find(DhConfig.get(player().getCurDHId()).next_id);
    const std::string tip = next ? next->ex_cdn_des : "";
    if (!Game.checkEnoughAndTips(*conditions, {}, tip)) return;
    // Held until the rise has been refused or its animation has led to the first page;
    // showUpgrade, showStarUpgrade or destroy release it.
    holdGuide(risePaused_, true);
    Game.playerCom->reqToDHUpgrade(
        {this, [this, box](int code) {
             if (code != ResultCode::Ok) return holdGuide(risePaused_, false);
             // Without a box the animation starts right away. With one, its award is claimed first
             // and shown in the worship view, and the animation waits until that is closed.
             if (!box) return onDhUpgraded();
             const int boxId = *box;
             Game.dhCom->reqGetBoxAward(boxId,
                                        {this, [this, boxId] {
                                             Game.dhCom->openGethWorshipView(boxId, {this, [this] { onDhUpgraded(); }});
                                         }});
         }});
}

void RoleDhView::onDhUpgraded() {
    if (isDirty()) return;
    const int rankId = player().getCurDHId();
    // Star 1 means that the rank opens a new row of stars, as 2100 does, and gets the scroll; 2200
    // and the like get the star's animation.
    if (RoleDhCom::getDhStar(rankId) == 1) {
        showJuanzhou(rankId);
    } else {
        showStarUpgrade(rankId);
    }
    // The header is hidden during the animation; drawing the first page at its end shows it again.
    at("panHead").setVisible(false);
}

Spine& RoleDhView::checkCreateShowSpine() {
    // Made at the first rise and kept for later ones, shared by both animations. showUpgrade hides
    // it when done, so it has to be made visible again here.
    if (!showSpine_) {
        Node& overlay = at("panJuanzhou");
        auto& spine = overlay.add(Spine::create("dh_juanzhou"));
        spine.setPosition(overlay.getContentWidth() / 2, overlay.getContentHeight() / 2 + 80);
        showSpine_ = spine;
    }
    showSpine_->setVisible(true);
    return *showSpine_;
}

void RoleDhView::showJuanzhou(int rankId) {
    panNext_->setVisible(false);
    Node& overlay = at("panJuanzhou");
    overlay.setVisible(true);
    overlay.at("panStar").setVisible(false);
    const std::vector<std::string> names = DhConfig.get(rankId).name_res3;
    Spine& spine = checkCreateShowSpine();
    // The names are used in order: the first plays now, the second is passed along as its follower
    // if there is one, and the third waits for the tap in showUpgrade.
    if (!names.empty()) spine.changeAnimation(names[0], true, names.size() > 1 ? names[1] : std::string_view{});
    auto& click = overlay.at<Widget>("panClick");
    click.setTouchEnabled(true);
    // The scroll stands until the player taps, and it is the tap that carries the rise on.
    onClick(click, [this, names] { showUpgrade(names); });
}

void RoleDhView::showUpgrade(std::vector<std::string> names) {
    // A second tap during the three seconds would start the animation and its timers over again.
    at("panJuanzhou").at<Widget>("panClick").setTouchEnabled(false);
    if (names.size() > 2 && showSpine_) showSpine_->changeAnimation(names[2]);
    common_util::playSoundByConfig("dh_up");
    doSthDelay(
        [this] {
            // The page appears without unrolling, since it is uncovered by the scroll.
            rollIn_ = false;
            curState_ = curDh;
            updatePanState();
            holdGuide(risePaused_, false);
            // The scroll goes a moment after the page has been drawn, so that no empty screen
            // shows between the two.
            doSthDelay(
                [this] {
                    if (showSpine_) showSpine_->setVisible(false);
                },
                0.05);
        },
        3);
}

void RoleDhView::showStarUpgrade(int rankId) {
    panNext_->setVisible(false);
    Node& overlay = at("panJuanzhou");
    overlay.setVisible(true);
    Node& starHolder = overlay.at("panStar");
    starHolder.setVisible(true);
    // Keeps the star in front of the scroll's spine, which may be added to the overlay after it.
    starHolder.setLocalZOrder(999);
    const int star = RoleDhCom::getDhStar(rankId);
    RoleDhCom::updateDhStarSpine(starHolder, star, true, 1);
    if (auto* stars = dynamic_cast<Spine*>(starHolder.getChildByName("starSpine"))) {
        // Replaces the standing star by the change to it: the name joins the old star and the new,
        // so a rise to star 3 plays "23".
        stars->changeAnimation(formatText("%d%d", star - 1, star));
    }
    const std::vector<std::string> names = DhConfig.get(rankId).name_res3;
    Spine& spine = checkCreateShowSpine();
    doSthDelay([] { common_util::playSoundByConfig("dh_starup"); }, 1);
    // Ends the rise: the overlay goes, the first page unrolls, and the guide is released last,
    // when the widgets it may look for are there.
    const Task finished = {this, [this] {
                               at("panJuanzhou").setVisible(false);
                               rollIn_ = true;
                               curState_ = curDh;
                               updatePanState();
                               holdGuide(risePaused_, false);
                           }};
    // With no animation to wait for, the end is run directly; otherwise the guide would stay held.
    if (names.empty()) return finished();
    spine.playAnimationOnce(names[0], false, finished);
}

void RoleDhView::moveToWidget(Node& widget) {
    // seekGuideWidget has already brought the task's row into view, so scrolling there again is
    // left out. Widgets elsewhere are handled as usual.
    if (isInScvAndGet(widget) == &panNext_->at("taskLv")) return;
    UIer::moveToWidget(widget);
}

// Pauses or resumes the guide only when the flag changes, so repeated calls do no harm and each
// hold is matched by one release. Without a guide the flag stays as it was. Claim and rise have
// separate flags and so can overlap.
void RoleDhView::holdGuide(bool& hold, bool held) {
    if (held == hold || !Game.guideCom) return;
    hold = held;
    if (held) {
        Game.guideCom->pauseGuideUpdate();
    } else {
        Game.guideCom->resumeGuideUpdate();
    }
}

void RoleDhView::destroy(Task closed) {
    // The delayed calls and replies that would release the guide may not come once the view is
    // gone, so the holds still open are released here, before the base class closes the view. A
    // hold that isn't set is passed over.
    if (guidePaused_) {
        if (Game.guideCom) Game.guideCom->resumeGuideUpdate();
        guidePaused_ = false;
    }
    holdGuide(risePaused_, false);
    holdGuide(claimPaused_, false);
    UIer::destroy(closed);
}
