// The sub-building list of the building upgrade view, which the producing kinds show in place of the lone building:
// each of the six entries selected, collected, finished or activated with jade.
#include <algorithm>
#include <array>

#include "Game.h"
#include "config/GameSystemConfig.h"
#include "config/SlgBuildLvConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "data/GameSystemCom.h"
#include "engine/action/Actions.h"
#include "engine/core/Saturating.h"
#include "engine/input/TouchListener.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "engine/widget/Widget.h"
#include "lib/TimeEx.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/common/decorator.h"
#include "ui/guide/GuideCom.h"
#include "ui/mainhall/CCBuildingActive.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/CCBuildingLevelUpView.h"
#include "ui/role/CurrencyDB.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

// Entries past the sixth are dropped. Positions run from 1 to 6 and pick the holder node by name,
// "panHole1" to "panHole6", so raising this number also needs matching holders in the layout.
constexpr size_t kMaxEntries = 6;
// Width added to a title to get its backing, half of it on either side of the text.
constexpr double kBoardPadding = 15;
constexpr double kSlotGap = 3;
// The jade times are in seconds and add up: jade number n leaves after (n - 1) * 0.1, flies for
// 0.4, and the last one waits another 0.3. With three jades the final step comes at 0.2 + 0.4 +
// 0.3 = 0.9.
constexpr double kJadeInterval = 0.1;
constexpr double kJadeFlight = 0.4;
constexpr double kJadeShrink = 0.5;
constexpr double kAfterLastJade = 0.3;
// Upper bound on how long the mask stays if the completion that normally removes it does not come.
// It has to outlast the jade flight and the opening animation after it.
constexpr double kMaskLife = 5.5;
constexpr double kRedrawAfterActivation = 1;
// Base layer for what is laid over the view: touch light and finger at 100, the activation mask at
// 101, the flying jades at 102.
constexpr int kContentZ = 100;
constexpr const char* kFingerName = "building_figure";

// Dereferences the model without a check, so the methods here may run only while it exists.
CCBuildingCom& home() {
    return *Game.ccBuildingCom;
}

// Gives 0 for a building without an open row. The callers pass that on to the system table and
// handle a missing row there.
int gateOf(int buildingId) {
    const SlgBuildOpenRow* row = SlgBuildOpenConfig.find(buildingId);
    return row ? row->func_id : 0;
}

Vec2 centreOf(const Node& node) {
    return {node.getContentWidth() / 2, node.getContentHeight() / 2};
}

// Builds names such as "imgEmpty3". These names are the link between drawJadeSlots, which creates
// the slots, and showRunJade, which looks them up as targets, so both must count slots from 1.
std::string slotName(std::string_view kind, int64_t slot) {
    return std::string(kind) + std::to_string(slot);
}

}  // namespace

// ---- The area

void CCBuildingLevelUpView::initSubBuildingList() {
    // With one building or none the list stays hidden and no entry is created. The other refresh
    // methods repeat this size test, or find no entries to walk, so they can be called for either
    // kind of view.
    if (buildingList_.size() <= 1) return at("subItemPanel").setVisible(false);
    at("buildingPanel").setVisible(false);
    at("subItemPanel").setVisible(true);
    // Positions are one-based while the list is zero-based: buildingList_[0] becomes position 1.
    // Both maps and the selection use the one-based number.
    for (size_t each = 0; each < std::min(buildingList_.size(), kMaxEntries); ++each) {
        createBuildingItem(int(each) + 1, buildingList_[each]);
    }
    updateNewResPray();
    updateJade();
    initClickEff();
}

// Null means that no entry stands at this position. Callers test for it because clicks, delayed
// calls and animation ends carry a position rather than a node, and look the node up when they
// run.
Node* CCBuildingLevelUpView::getSubBuildingItem(int position) const {
    const auto found = subBuildingItems_.find(position);
    return found == subBuildingItems_.end() ? nullptr : found->second.get();
}

// Clones the template node into its numbered holder, hides the optional parts, and lets the
// refresh methods decide from the model which of them to show again.
void CCBuildingLevelUpView::createBuildingItem(int position, int buildingId) {
    const Ref<Widget> entry = at("subBuildingItem").deepClone<Widget>();
    entry->setName("subBuildingItem" + std::to_string(position));
    Node& hole = at("panHole" + std::to_string(position));
    hole.addChild(entry);
    entry->setAnchorPoint({0, 0});
    entry->setPosition(0, 0);
    // Both maps must be filled before the refresh calls below, which find the node in one and the
    // building id and flags in the other.
    subBuildingItems_[position] = entry;
    subEntries_[position] = SubEntry{.index = position, .id = buildingId};

    const BuildingData data = home().getBuildingData(buildingId);
    entry->setExData(Value(buildingId));
    if (!data.icon.empty()) entry->at<ImageView>("imgIcon").loadTexture(data.icon);
    for (const char* part : {"panJade", "btnOpt", "panLocked", "imgSelect"}) entry->at(part).setVisible(false);
    Node& button = entry->at("btnOpt");
    button.setExData(Value(buildingId));
    for (const char* part : {"imgRes", "imgArraw", "labResNum", "labTxt"}) button.at(part).setVisible(false);
    // A building without an output limit keeps the template's resource picture. Otherwise the
    // first output decides the icon, and further ones are not shown.
    const AttrList output = home().getBuildingLimitByIdAndLimitType(buildingId, E_BUILDING_LIMIT_TYPE::OUTPUT);
    if (!output.empty()) {
        button.at<ImageView>("imgRes").loadTexture(
            Game.attrCom->getIcon({E_ROLE_ATTR_TYPE::RESOURCE, output.front().subtype, 0}));
    }
    // refreshState redraws name and lock by itself only when the building is neither waiting nor
    // being upgraded, so both are called here as well to cover those states. The name must come
    // before the lock, since a locked entry may replace the title with its unmet condition.
    refreshState(position);
    refreshName(position);
    refreshLock(position);
    // The position is captured instead of the node, so the click resolves the entry at that
    // moment.
    onClick(*entry, [this, position] { onSubBuildingSelected(getSubBuildingItem(position)); });
    onClick(button, [this, position] { onOptClicked(position); });
}

void CCBuildingLevelUpView::refreshSubBuildings() {
    if (buildingList_.size() <= 1) return;
    for (const auto& [position, entry] : subEntries_) refreshState(position);
}

// The two calls exclude each other: updateTime returns unless the building is being upgraded, and
// updateCollectOptBtn returns if it is. An entry therefore gets either a new countdown or a new
// stored amount per tick.
void CCBuildingLevelUpView::tickSubBuildings() {
    for (const auto& [position, entry] : subEntries_) {
        updateTime(position);
        updateCollectOptBtn(position);
    }
}

// ---- An entry

void CCBuildingLevelUpView::refreshName(int position) {
    Node* entry = getSubBuildingItem(position);
    if (!entry) return;
    const int id = subEntries_.at(position).id;
    const BuildingData data = home().getBuildingData(id);
    // The numeral follows the position in the list, so entries whose buildings share a name can be
    // told apart.
    const std::string text = data.name + CCBuildingActiveTips::plotNumeral(position);
    auto& title = entry->at<Text>("namePanel/title");
    title.setString(text);
    entry->at<Text>("namePanel/levelBg/labNum").setString(std::to_string(data.lv));
    Node& level = entry->at("namePanel/levelBg");
    // Hiding the badge does not change its geometry, so the layout below still works for a locked
    // building.
    level.setVisible(home().isUnlocked(id));
    // The name's backing follows the text, which starts beside the level badge.
    Node& board = entry->at("namePanel/imgBoard2");
    // Taking the anchor into account gives the true middle and right edge whatever anchor the
    // badge has. With x 10, width 40 and anchor 0.5, the right edge is 10 + 40 * 0.5 = 30, so the
    // backing starts at 32 and the title at 39.5.
    const double middle = level.getPositionY() + level.getContentHeight() * (0.5 - level.getAnchorPoint().y);
    const double levelRight = level.getPositionX() + level.getContentWidth() * (1 - level.getAnchorPoint().x);
    // Relies on the title already holding its new text, because the width is measured from it.
    board.setContentSize({title.getContentWidth() + kBoardPadding, board.getContentHeight()});
    board.setAnchorPoint({0, 0.5});
    board.setPosition(levelRight + 2, middle);
    title.setAnchorPoint({0, 0.5});
    title.setPosition(board.getPositionX() + kBoardPadding / 2, middle);
    // Keeps the full name by building id. The condition text that refreshLock may put into the
    // same title does not reach this map.
    buildingNames_[id] = text;
}

// Draws the locked look in one of three forms. If the system is pre-opened and its condition met,
// the jade slots show; if it is pre-opened but the condition is unmet, the name panel shows that
// condition; if it is not pre-opened, both stay hidden and just the lock is seen.
void CCBuildingLevelUpView::refreshLock(int position) {
    Node* entry = getSubBuildingItem(position);
    if (!entry) return;
    SubEntry& state = subEntries_.at(position);
    const int id = state.id;
    Node& locked = entry->at("panLocked");
    Node& icon = entry->at("imgIcon");
    Node& jade = entry->at("panJade");
    auto& title = entry->at<Text>("namePanel/title");
    locked.setVisible(false);
    icon.setVisible(true);
    if (home().isUnlocked(id)) {
        jade.setVisible(false);
        title.setColor(Color::rgb(0xffffff));
        return;
    }
    const int gate = gateOf(id);
    const bool preOpen = Game.gameSystemCom->checkPreFuncOpen(gate, false);
    const GameSystemRow* system = GameSystemConfig.find(gate);
    const ConditionCheck check = system ? Game.checkConditionList(system->condition) : ConditionCheck{};
    const bool met = bool(check);
    // Slots are rebuilt before the panel's visibility is set, so the panel shows the current
    // progress as soon as it appears.
    drawJadeSlots(*entry, id);
    jade.setVisible(preOpen && met);
    entry->at("namePanel").setVisible(preOpen && !met);
    // The unmet condition is read only here, where the check has failed. The level badge is hidden
    // for a locked building, so text and backing are centred in the panel instead of starting
    // beside the badge.
    if (!met) {
        title.setString(Game.gameSystemCom->getConditionStr(*check.unmet, true));
        Node& board = entry->at("namePanel/imgBoard2");
        Node& names = entry->at("namePanel");
        board.setContentSize({title.getContentWidth() + kBoardPadding, board.getContentHeight()});
        board.setAnchorPoint({0.5, 0.5});
        board.setPosition(centreOf(names));
        title.setAnchorPoint({0.5, 0.5});
        title.setPosition(centreOf(names));
    }
    locked.setVisible(true);
    icon.setVisible(false);
    // Made once per entry and kept in its state, so repeated refreshes do not stack flags.
    // playActivated later plays the opening on this same flag.
    if (!state.lockFlag) {
        const Ref<Spine> flag = Spine::create("building_lock_flag");
        locked.addChild(flag);
        flag->setPosition(locked.getContentWidth() / 2 - 5, locked.getContentHeight() / 2);
        state.lockFlag = flag;
        if (jade.isVisible()) flag->changeAnimation("trigger_act", true);
    }
}

// Rebuilds the row of jade slots: paid ones as icons, the rest as grey empties. With a cost of 5
// and 2 paid, slots 1 and 2 are "imgIcon" and slots 3 to 5 "imgEmpty", each name ending in its
// slot number.
void CCBuildingLevelUpView::drawJadeSlots(Node& entry, int buildingId) {
    Node& panel = entry.at("panJade");
    const auto [need, have] = getActiveProgress(buildingId);
    if (const GameSystemRow* system = GameSystemConfig.find(gateOf(buildingId)); !system || system->active_cost.empty())
        return;
    // Removes the copies of the previous drawing, which would otherwise remain under the same
    // names. Each slot from 2 on was given one of the two names without gaps, so the first number
    // that has neither marks the end.
    for (int64_t slot = 2;; ++slot) {
        Node* icon = panel.find(slotName("imgIcon", slot));
        Node* empty = panel.find(slotName("imgEmpty", slot));
        if (!icon && !empty) break;
        if (icon) icon->removeFromParent();
        if (empty) empty->removeFromParent();
    }
    // The two nodes of slot 1 are the models for the copies. They are hidden rather than removed,
    // and at most one of them is shown again below.
    Node& firstIcon = panel.at("imgIcon1");
    Node& firstEmpty = panel.at("imgEmpty1");
    firstIcon.setVisible(false);
    firstEmpty.setVisible(false);
    auto& label = panel.at<Text>("labNum");
    // The label leads the row, so it counts in the width and is centred together with the slots.
    std::vector<Node*> row{&label};
    double width = label.getContentWidth();
    for (int64_t slot = 1; slot <= need; ++slot) {
        const bool filled = slot <= have;
        Node& model = filled ? firstIcon : firstEmpty;
        Node* shown = &model;
        // Slot 1 uses the model itself; later slots get a renamed copy, since showRunJade finds
        // its targets by these names.
        if (slot > 1) {
            const Ref<Node> copy = model.deepClone();
            copy->setName(slotName(filled ? "imgIcon" : "imgEmpty", slot));
            panel.addChild(copy);
            shown = copy.get();
        }
        // A copy may come from a model that is still hidden. With 1 of 3 paid, "imgEmpty1" stays
        // hidden while slots 2 and 3 are copied from it, so visibility is set on the result.
        shown->setVisible(true);
        common_util::setGray(*shown, !filled);
        row.push_back(shown);
        width += shown->getContentWidth();
    }
    Node& board = panel.at("board");
    // Adds 4 for each member of the row, which is the label plus the slots. A label of 40 and
    // three slots of 30 give 130 + 4 * 4 = 146.
    board.setContentSize({width + 4 * double(need + 1), board.getContentHeight()});
    board.setPositionX(panel.getContentWidth() / 2);
    common_util::compose_and_center_widgets(row, panel, {.gap = kSlotGap});
}

// Brings an entry in line with the model's current state. Waiting shows the place in the queue,
// processing shows the bar, and every other state hides the board and redraws name, lock and
// button as idle.
void CCBuildingLevelUpView::refreshState(int position) {
    Node* entry = getSubBuildingItem(position);
    if (!entry) return;
    const int id = subEntries_.at(position).id;
    const E_BUILDING_STATE state = home().getBuildingState(id);
    Node& board = entry->at("board3");
    auto& desc = entry->at<Text>("board3/labDesc");
    Node& bar = entry->at("board3/progressBar");
    switch (state) {
        case E_BUILDING_STATE::WAITING:
            desc.setString(stringCfgCom.contentfmt("slg_building_upgrade11", home().getBuildingWatingIndex(id)));
            desc.setVisible(true);
            bar.setVisible(false);
            board.setVisible(true);
            updateOptBtn(position, state);
            break;
        case E_BUILDING_STATE::PROCESSING:
            desc.setVisible(false);
            bar.setVisible(true);
            board.setVisible(true);
            // Also sets the button, because updateTime passes the remaining time on to
            // updateOptBtn.
            updateTime(position);
            break;
        default:
            desc.setVisible(false);
            bar.setVisible(false);
            board.setVisible(false);
            refreshName(position);
            refreshLock(position);
            updateOptBtn(position, E_BUILDING_STATE::IDLE);
            break;
    }
}

// Does nothing unless the building is being upgraded, so the tick can call it for every entry.
void CCBuildingLevelUpView::updateTime(int position) {
    Node* entry = getSubBuildingItem(position);
    if (!entry) return;
    const int id = subEntries_.at(position).id;
    if (home().getBuildingState(id) != E_BUILDING_STATE::PROCESSING) return;
    const auto [left, total] = home().getBuildingUpgradeLeftTime(id);
    auto& bar = entry->at<LoadingBar>("board3/progressBar");
    // The bar shows the elapsed share: with 50 left of 200 it stands at 75. A total of zero would
    // divide by zero and is shown as full.
    bar.setPercent(total > 0 ? 100.0 * double(saturatingSub(total, left)) / double(total) : 100);
    bar.at<Text>("progress")
        .setString(left <= 0 ? stringCfgCom.content("slg_building_upgrade_finish")
                             : TimeEx::Get24FormatStr(double(left)));
    // The remaining time must be handed over, as updateOptBtn leaves the button alone for a
    // running upgrade when it is absent.
    updateOptBtn(position, E_BUILDING_STATE::PROCESSING, left);
}

// Chooses what the entry's button offers and records the choice in the flags that onOptClicked
// reads. An omitted state is asked from the model.
void CCBuildingLevelUpView::updateOptBtn(int position, std::optional<E_BUILDING_STATE> state,
                                         std::optional<int64_t> left) {
    Node* entry = getSubBuildingItem(position);
    if (!entry) return;
    SubEntry& flags = subEntries_.at(position);
    // Cleared before any return, so a building without a record or at level 0 keeps no action from
    // an earlier state.
    flags.upgradeFinish = flags.upgradeFree = flags.collect = false;
    const BuildingData* record = home().findBuildingData(flags.id);
    if (!record || record->lv == 0) return;
    Node& button = entry->at("btnOpt");
    const E_BUILDING_STATE now = state.value_or(home().getBuildingState(flags.id));
    switch (now) {
        case E_BUILDING_STATE::IDLE:
        case E_BUILDING_STATE::WAITING: return updateCollectOptBtn(position, now);
        case E_BUILDING_STATE::PROCESSING: {
            if (!left) return;
            button.setVisible(true);
            auto& caption = button.at<Text>("labTxt");
            // The order of the tests matters, since zero also lies within the free time. With a
            // free time of 300, a remaining 0 offers to finish, 200 offers the free speed-up, and
            // 400 hides the button.
            if (*left <= 0) {
                caption.setString(stringCfgCom.content("slg_finsh_now"));
                flags.upgradeFinish = true;
            } else if (*left <= home().getBuildingUpgradeFreeTime()) {
                caption.setString(stringCfgCom.content("slg_building_upgrade_free"));
                flags.upgradeFree = true;
            } else {
                button.setVisible(false);
                return;
            }
            caption.setVisible(true);
            button.at("imgArraw").setVisible(true);
            button.at("labResNum").setVisible(false);
            button.at("imgRes").setVisible(false);
            // This runs again on each tick, so the flag makes sure the shake is started once and
            // not anew every time. updateCollectOptBtn clears it when it stops the shake.
            if (!flags.shaking) {
                startSharkAction(button);
                flags.shaking = true;
            }
            return;
        }
        default: button.setVisible(false);
    }
}

// Turns the button into the collect button with the stored amount, shown only while something is
// stored. Skipped during an upgrade, when the button belongs to finishing or speeding up.
void CCBuildingLevelUpView::updateCollectOptBtn(int position, std::optional<E_BUILDING_STATE> state) {
    Node* entry = getSubBuildingItem(position);
    if (!entry) return;
    SubEntry& flags = subEntries_.at(position);
    const BuildingData* record = home().findBuildingData(flags.id);
    if (!record || record->lv == 0) return;
    if (state.value_or(home().getBuildingState(flags.id)) == E_BUILDING_STATE::PROCESSING) return;
    Node& button = entry->at("btnOpt");
    const auto [stored, cap] = home().getBuildingOutput(flags.id);
    button.at<Text>("labResNum").setString(std::to_string(stored));
    button.setVisible(stored > 0);
    flags.collect = true;
    button.at("labTxt").setVisible(false);
    button.at("imgArraw").setVisible(false);
    button.at("labResNum").setVisible(true);
    button.at("imgRes").setVisible(true);
    if (flags.shaking) {
        // Stopping the shake can leave the button at whatever angle it had reached, so the
        // rotation is set back by hand.
        button.stopAllActions();
        button.setRotation(0);
        flags.shaking = false;
    }
}

// Acts on the flags left by the last button update, not on a fresh look at the state. Finishing
// and the free speed-up are tested before collecting.
void CCBuildingLevelUpView::onOptClicked(int position) {
    Node* entry = getSubBuildingItem(position);
    if (!entry) return;
    const SubEntry& flags = subEntries_.at(position);
    if (flags.upgradeFinish) return home().reqBuildingUpgrade(flags.id, E_BUILDING_OPT::FINISH);
    if (flags.upgradeFree) return home().reqBuildingUpgrade(flags.id, E_BUILDING_OPT::SPEED_UP);
    if (!flags.collect) return;
    if (!home().checkBuildingResCanBeCollect(flags.id)) {
        return Game.tipMsg(stringCfgCom.content("slg_building_res_full"));
    }
    onCollect(entry->at("btnOpt"));
}

// ---- Selection

void CCBuildingLevelUpView::onSubBuildingSelected(Node* entry, std::optional<int> /*position*/) {
    // A null entry means the current selection is applied again. A given entry that is unknown or
    // already selected changes nothing.
    int position = buildingIndex_;
    if (entry) {
        const auto found =
            std::ranges::find_if(subBuildingItems_, [entry](const auto& each) { return each.second.get() == entry; });
        if (found == subBuildingItems_.end()) return;
        position = found->first;
        if (position == buildingIndex_) return;
        const int id = subEntries_.at(position).id;
        // A locked building is not selected. Its click goes to the condition check, which is
        // handed the activation as its follow-up task.
        if (!home().isUnlocked(id)) {
            Game.gameSystemCom->checkSystemCondition(
                gateOf(id), true, Task(this, [this, id, position] { checkActiveBuilding(id, position); }));
            return;
        }
    }
    // Worked out before selectBuilding runs, so the answer does not depend on what that call does
    // to extParam_. An empty extParam_ equals no position.
    const bool pointed = extParam_ == position;
    selectBuilding(position);
    for (const auto& [each, item] : subBuildingItems_) {
        if (Node* shown = item.get()) shown->at("imgSelect").setVisible(each == position);
    }
    if (pointed) initFigureAction();
}

// Stores the centre of the selected entry's resource icon in global coordinates. Without a
// selected entry the earlier position stays.
void CCBuildingLevelUpView::updateResCollectPos() {
    if (buildingList_.size() <= 1) return;
    if (Node* entry = getSubBuildingItem(buildingIndex_)) {
        collectPos_ = entry->at("btnOpt/imgRes").getGlobalFixedBoundingBox().center();
    }
}

// Places the pointing finger on the entry named by extParam_, or takes it away when that is empty.
// A running guide gets no second pointer.
void CCBuildingLevelUpView::initFigureAction() {
    if (buildingList_.size() <= 1) return;
    Node& root = getRoot();
    if (!extParam_) {
        root.removeChildByName(kFingerName);
        return;
    }
    Node* entry = getSubBuildingItem(*extParam_);
    if (!entry || Game.guideCom->isGuiding()) return;
    // The old finger is removed by name first, so repeated calls leave one finger.
    root.removeChildByName(kFingerName);
    const Ref<Spine> finger = Spine::create("zhiyin");
    finger->setName(kFingerName);
    root.addChild(finger, kContentZ);
    finger->setPosition(root.convertToNodeSpace(entry->at("imgIcon").getGlobalFixedBoundingBox().center()));
}

// ---- The counters

void CCBuildingLevelUpView::updateJade() {
    // Writes the amount really held, which also replaces the reduced number that showRunJade
    // displays ahead of the payment.
    if (buildingList_.size() <= 1) return;
    Node& counter = at("subItemPanel/panJade");
    const int64_t held = Game.currencyDB->getJade();
    counter.at<Text>("labNum").setString(std::to_string(held));
    decorator::initTinyIconAndTips(counter.at("imgIcon"),
                                   {E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::MYSTERY_JADE), held});
}

void CCBuildingLevelUpView::updateNewResPray() {
    if (buildingList_.size() <= 1) return;
    auto& label = at<Text>("labPray");
    // The first building stands for the whole list here. The label is hidden before the checks, so
    // each early return leaves it hidden.
    const int first = buildingList_.front();
    label.setVisible(false);
    if (!CCBuildingCom::isCanOutputByBuildingId(first)) return;
    const AttrList output = home().getBuildingLimitByIdAndLimitType(first, E_BUILDING_LIMIT_TYPE::OUTPUT);
    if (output.empty()) return;
    const int64_t gain = home().getNewerPrayRes(output.front().subtype);
    label.setVisible(gain > 0);
    if (gain > 0) label.setString(stringCfgCom.contentfmt("lsg_building_pray", gain));
}

// ---- The touch light

void CCBuildingLevelUpView::initClickEff() {
    // One light serves all entries. It is a child of the view, so a touch must be converted into
    // the view's space before the light is placed.
    const Ref<Spine> light = Spine::create("building_light", {.scale = 0.7});
    light->setVisible(false);
    addChild(light, kContentZ);
    touchLight_ = light;
    auto& listener = at("subItemPanel/panTouch").addComponent<TouchListener>(false);
    listener.watchesDescendants = true;
    listener.onBegan = {this, [this](const Touch& touch) { return onTouchBegan(touch); }};
    listener.onMoved = {this, [this](const Touch& touch) { onTouchMoved(touch); }};
    listener.onEnded = {this, [this](const Touch& touch) { onTouchEnded(touch); }};
    listener.onCancelled = {this, [this](const Touch& touch) { onTouchCanceled(touch); }};
}

// Compares global boxes with the global touch point and stops at the first entry hit. The result
// is true even when no entry was hit.
bool CCBuildingLevelUpView::onTouchBegan(const Touch& touch) {
    Node* light = touchLight_.get();
    if (!light) return true;
    for (const auto& [position, entry] : subBuildingItems_) {
        Node* shown = entry.get();
        if (!shown || !shown->getGlobalFixedBoundingBox().contains(touch.location)) continue;
        light->setPosition(convertToNodeSpace(touch.location));
        light->setVisible(true);
        break;
    }
    return true;
}

// Any movement hides the light, so it marks a resting press and not a drag.
void CCBuildingLevelUpView::onTouchMoved(const Touch& /*touch*/) {
    if (Node* light = touchLight_.get()) light->setVisible(false);
}

void CCBuildingLevelUpView::onTouchEnded(const Touch& /*touch*/) {
    if (Node* light = touchLight_.get()) light->setVisible(false);
}

void CCBuildingLevelUpView::onTouchCanceled(const Touch& /*touch*/) {
    if (Node* light = touchLight_.get()) light->setVisible(false);
}

// ---- Activation

int64_t CCBuildingLevelUpView::getJadeCost(int buildingId) const {
    const GameSystemRow* system = GameSystemConfig.find(gateOf(buildingId));
    return system && !system->active_cost.empty() ? system->active_cost.front().num : 0;
}

// The first number is the jade needed in total, the second what has already been put in.
std::pair<int64_t, int64_t> CCBuildingLevelUpView::getActiveProgress(int buildingId) const {
    return {getJadeCost(buildingId), home().getJadeProgress(buildingId)};
}

// Starts the activation: the jade flies first, then the request is sent and the mask taken down.
// The mask may be absent here, as none is made when nothing is missing.
void CCBuildingLevelUpView::checkActiveBuilding(int buildingId, int position) {
    showRunJade(buildingId, Task(this, [this, buildingId, position] {
                    doActiveBuilding(buildingId, position);
                    if (Node* mask = activeMask_.get()) mask->removeFromParent();
                    activeMask_ = nullptr;
                }));
}

// Flies the jade that can be paid now and then calls done. Needing 5 with 2 paid and 10 held gives
// missing 3, use 3, rest 7; with 2 held it gives use 2, rest 0, and the cost is not covered.
void CCBuildingLevelUpView::showRunJade(int buildingId, Task done) {
    const auto [need, have] = getActiveProgress(buildingId);
    const int64_t jade = Game.currencyDB->getJade();
    const int64_t missing = saturatingSub(int64_t(need), int64_t(have));
    // Tested before the jade held, so a building already paid in full can be activated with no
    // jade left. Without jade for a missing part, a tip is shown and done is not called.
    if (missing <= 0) return done();
    const int64_t use = std::min(missing, jade);
    const int64_t rest = std::max<int64_t>(saturatingSub(jade, use), 0);
    if (jade <= 0) return Game.tipMsg(stringCfgCom.content("slg_building_active_tips"));
    const auto found =
        std::ranges::find_if(subEntries_, [buildingId](const auto& each) { return each.second.id == buildingId; });
    if (found == subEntries_.end()) return;
    const int position = found->first;
    Node* entry = getSubBuildingItem(position);
    if (!entry) return;

    // Set after the early returns, so it marks a flight that has really begun. doActiveBuilding
    // clears it when it sends the request; until then destroy takes over that duty.
    flyingPlot_ = buildingId;
    Node& counter = at("subItemPanel/panJade");
    // Only the display is lowered here; the currency data is left as it is until the model changes
    // it.
    counter.at<Text>("labNum").setString(std::to_string(rest));
    Node& squash = counter.at("board");
    // Repeats without end while the jade leaves. The first landing stops it.
    squash.runAction(
        act::repeatForever(act::sequence({act::scaleTo(0.01, 1.05, 0.9), act::delay(0.01), act::scaleTo(0.01, 1, 1)})));
    if (!activeMask_) {
        const Ref<CCBuildingActiveMask> mask = make<CCBuildingActiveMask>();
        mask->transparent();
        addChild(mask, kContentZ + 1);
        mask->runSeq({act::delay(kMaskLife), act::removeSelf()});
        activeMask_ = mask;
    }
    Node& source = counter.at("imgIcon");
    const Vec2 start = convertToNodeSpace(source.getGlobalFixedBoundingBox().center());
    // False for a part payment, in which case the opening animation is skipped at the end.
    const bool covers = use + have >= need;
    for (int64_t i = 1; i <= use; ++i) {
        // Aims at the slots after the paid ones: with 2 already in, the first jade goes to
        // "imgEmpty3". If no slot is found, the end point is the start point.
        Node* slot = entry->find(slotName("imgEmpty", i + have));
        if (!slot && i + have == 1) slot = entry->find("imgEmpty1");
        // From here to the end of the loop this name means the flying picture and hides the amount
        // held declared above.
        const Ref<ImageView> jade = make<ImageView>();
        jade->loadTexture(static_cast<ImageView&>(source).getTexturePath());
        jade->setContentSize(source.getContentSize());
        jade->setAnchorPoint({0.5, 0.5});
        jade->setVisible(false);
        addChild(jade, kContentZ + 2);
        jade->setPosition(start);
        const Vec2 end = slot ? convertToNodeSpace(slot->getGlobalFixedBoundingBox().center()) : start;
        // The arc rises by 10 with each jade, 60 for the first and 70 for the second, so they do
        // not follow one another on the same path.
        const Ref<Action> path = common_util::besierAction(
            *jade, {.startPt = start, .endPt = end, .height = 50 + 10 * double(i), .angle = 90, .time = kJadeFlight});
        // Held weakly because a refresh during the flight can rebuild the slots through
        // drawJadeSlots. The glow is then left out.
        Weak<Node> aim = slot;
        const bool last = i == use;
        // Each jade waits its turn, flies while shrinking to half size, and lights its slot on
        // landing. Only the last one carries the extra wait and the completion; the others pass
        // empty actions in those places, so done is called once per flight.
        jade->runSeq({act::delay(double(i - 1) * kJadeInterval), act::show(),
                      act::spawn({act::eased(path, ease::out(0.5)), act::scaleTo(kJadeShrink, 0.5)}),
                      act::call(Task(this,
                                     [this, aim] {
                                         // The counter may be caught in the middle of its squash,
                                         // so the scale is restored after stopping it.
                                         Node& board = at("subItemPanel/panJade/board");
                                         board.stopAllActions();
                                         board.setScale(1);
                                         if (Node* lit = aim.get()) {
                                             common_util::setGray(*lit, false);
                                             const Ref<Spine> glow =
                                                 Spine::create("jade_light", {.isLoop = false, .scale = 0.9});
                                             lit->addChild(glow);
                                             glow->setPosition(centreOf(*lit));
                                             glow->playAnimationOnce("animation", true);
                                         }
                                     })),
                      last ? act::delay(kAfterLastJade) : Ref<Action>(),
                      last ? act::call(Task(this,
                                            [this, position, covers, done] {
                                                // The completion is passed on to the opening
                                                // animation, which calls it at its own end, so the
                                                // request waits until the building has appeared.
                                                if (covers) return playActivated(position, done);
                                                // What was put in so far is sent all the same.
                                                done();
                                            }))
                           : Ref<Action>(),
                      act::removeSelf()});
    }
}

// Plays the opening in a chain: the flag's animation, then the digging, then the icon growing in,
// then done. Each step looks the entry up again, and each early exit still calls done, since the
// activation request depends on it.
void CCBuildingLevelUpView::playActivated(int position, Task done) {
    Node* entry = getSubBuildingItem(position);
    SubEntry& state = subEntries_.at(position);
    auto* flag = dynamic_cast<Spine*>(state.lockFlag.get());
    if (!entry || !flag) return done();
    // Both panels end at zero opacity. The name panel fades back in below, while the jade panel
    // gets its opacity back in the delayed redraw of doActiveBuilding.
    entry->at("panJade").runAction(act::fadeOut(0.1));
    entry->at("namePanel").runAction(act::fadeOut(0.1));
    flag->playAnimationOnce("res_act", false, Task(this, [this, position, done] {
                                Node* shown = getSubBuildingItem(position);
                                if (!shown) return done();
                                Node& holder = shown->at("panDigSpine");
                                const Ref<Spine> dig = Spine::create("slghoe", {.isLoop = false});
                                holder.addChild(dig);
                                dig->setPosition(holder.getContentWidth() / 2 + 20, holder.getContentHeight() / 2);
                                dig->playAnimationOnce(
                                    "animation", true, Task(this, [this, position, done] {
                                        Node* item = getSubBuildingItem(position);
                                        if (!item) return done();
                                        Node& icon = item->at("imgIcon");
                                        icon.setVisible(true);
                                        // The icon starts at scale zero to grow in. done follows
                                        // once it has reached full size.
                                        icon.setScale(0);
                                        Node& locked = item->at("panLocked");
                                        icon.runSeq({act::scaleTo(0.1, 1), act::call(Task(this, [this, &locked, done] {
                                                         playUpgradeAnimation(-20, &locked);
                                                         done();
                                                     }))});
                                        // Puts the building's name back where the lock had hidden
                                        // the panel. It must run before the badge is raised below,
                                        // because it derives the height of title and backing from
                                        // the badge's position.
                                        refreshName(position);
                                        Node& names = item->at("namePanel");
                                        names.setVisible(true);
                                        names.setOpacity(0);
                                        names.runAction(act::fadeIn(0.2));
                                        Node& level = item->at("namePanel/levelBg");
                                        // Shown by hand because refreshName ties the badge to the
                                        // unlocked state, and the request that unlocks the
                                        // building goes out only with done.
                                        level.setVisible(true);
                                        // Raised by 20 and then moved down by 20, so the badge
                                        // drops in and ends where it began.
                                        level.setPositionY(level.getPositionY() + 20);
                                        level.runAction(act::moveBy(0.2, {0, -20}));
                                    }));
                            }));
}

// Sends the activation and opens the result if the building has reached level 1. A part payment
// that leaves it at level 0 brings neither tips nor selection.
void CCBuildingLevelUpView::doActiveBuilding(int buildingId, int position) {
    // Cleared before the request goes out, so closing the view afterwards does not send a second
    // one.
    flyingPlot_.reset();
    home().reqBuildingUpgrade(buildingId, E_BUILDING_OPT::ACTIVE, {},
                              {this, [this, buildingId, position](int) {
                                   if (home().getBuildingData(buildingId).lv >= 1) {
                                       const int type = CCBuildingCom::getBuildingType(buildingId);
                                       home().openBuildingActiveTips(
                                           BUILDING_TYPE_MAP(E_BUILDING_TYPE(type)).value_or(E_BUILDING::DONGFU),
                                           buildingId);
                                       // By now the building counts as built, so the entry can be
                                       // selected in place of the locked one it was.
                                       onSubBuildingSelected(getSubBuildingItem(position));
                                   }
                               }});
    // A refused activation brings no completion, so the entry, which may already show the icon and level, is
    // drawn again from the model once the reply has had time to come.
    doSthDelay(
        [this, position] {
            // The entry is looked up again after the delay and may be missing by then.
            Node* entry = getSubBuildingItem(position);
            if (!entry) return;
            for (const char* part : {"panJade", "namePanel"}) {
                // A fade still running would overwrite the opacity, so it is stopped first. Full
                // opacity undoes the fades of playActivated, and refreshState then decides which
                // panels are visible.
                entry->at(part).stopAllActions();
                entry->at(part).setOpacity(255);
            }
            refreshState(position);
        },
        kRedrawAfterActivation);
}

// The pending building is taken out as it is read, so a repeated call finds nothing left to send.
void CCBuildingLevelUpView::destroy(Task closed) {
    // The flight only shows the payment. Closed before it lands, the view asks for the activation that its end would
    // have asked for; the model owns the request, and the pushes that answer it redraw the city. An account that is
    // leaving asks for nothing more.
    if (const std::optional<int> plot = std::exchange(flyingPlot_, std::nullopt); plot && !Game.uiManager->clearing()) {
        // Sent without a reply handler, because the view that would show the result is closing.
        home().reqBuildingUpgrade(*plot, E_BUILDING_OPT::ACTIVE);
    }
    UIer::destroy(closed);
}
