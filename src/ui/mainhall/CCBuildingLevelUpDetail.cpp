// The detail panel of the building upgrade view: name, levels and description, the conditions of the next level,
// its time and price, and the two buttons, whose meaning follows the building's place in the queue.
#include "Game.h"
#include "config/HomeViewConfig.h"
#include "config/StringTable.h"
#include "config/VipConfig.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "types/Palette.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/CCBuildingLevelUpView.h"
#include "ui/mainhall/home_views.h"
#include "ui/role/PlayerDB.h"
#include "ui/roleDh/RoleDhCom.h"
#include "ui/tool/ToolCom.h"
#include "util/common_util.h"

namespace {

using enum E_BUILDING_CONDTION_TYPE;
using enum E_BUILDING_STATE;

// Inclusive: 100000 is still written out, and 100001 goes through unitConvert.
constexpr int64_t kPlainUpTo = 100'000;
constexpr int kRankViewTab = 2;
/// The list shows so many rows while it has at most two, and otherwise more.
constexpr int kShortListRows = 3;
constexpr int kLongListRows = 5;
constexpr double kSubListLeast = 200;
constexpr double kSubListMargin = 400;
constexpr double kMarkScale = 0.5;
/// Between the building's figure and the cave's bar or protection time.
constexpr double kFigureGap = 4;

CCBuildingCom& home() {
    return *Game.ccBuildingCom;
}

std::string amountText(int64_t amount) {
    return amount > kPlainUpTo ? common_util::unitConvert(Value(amount)) : std::to_string(amount);
}

// Such a condition carries a rank id in num, so addNormalRow shows that rank's name and leads to
// the rank view instead of the ways to gain an item.
bool isRankCondition(const AttrTriple& condition) {
    return condition.type == E_ROLE_ATTR_TYPE::PLAYER && condition.subtype == toInt(E_BASE_ATTR::DH_ID);
}

int64_t heldOf(const AttrTriple& thing) {
    // An attribute without a number counts as 0, so its row is unmet for any positive need.
    return Game.attrCom->getAttrNum(thing).value_or(0);
}

Button& button(Node& parent, std::string_view name) {
    return parent.at<Button>(name);
}

}  // namespace

// Fills the whole panel for the current building. Each part called here reads the building data
// again for itself, so it can also be refreshed alone.
void CCBuildingLevelUpView::initInfoPanel() {
    const BuildingData data = home().getBuildingData(getCurBuildingId());
    refreshConditonList();
    refresCost();
    refresUpgradeState();
    refreshTime();

    Node& info = at("infoPanel");
    info.at<Text>("labName").setString(data.name);
    const std::string level = stringCfgCom.content("common_lv_2");
    info.at<Text>("nowLv").setString(formatText("%s:%s", level, data.lv));
    info.at<Text>("nextLv").setString(formatText("%s:%s", level, saturatingAdd(data.lv, 1)));
    const bool top = data.lv >= CCBuildingCom::getBuildingMaxLevel();
    info.at("nextLv").setVisible(!top);
    info.at("img").setVisible(!top);
    auto& desc = info.at<Text>("labDesc");
    desc.setFontSize(descTextSize_);
    // A description with a '#' in it goes through changeString; any other is set as plain text.
    if (data.desc.find('#') != std::string::npos) {
        changeString(desc, data.desc);
    } else {
        desc.setString(data.desc);
    }
    onClick("Button_3", [id = data.id] { home().openBuildingTips(id); });
    // Without a whole minute of free time there is nothing to promise.
    const int64_t freeMinutes = home().getBuildingUpgradeFreeTime() / 60;
    // The division above drops the rest: 150 s promise 2 minutes, and 59 s give 0 and hide the
    // line.
    auto& tips = at<Text>("optPanel/labTips");
    tips.setVisible(freeMinutes > 0);
    tips.setString(stringCfgCom.contentfmt("slg_building_free_tips", freeMinutes));
}

// ---- Conditions

void CCBuildingLevelUpView::refreshConditonList() {
    auto& list = at<ListView>("panelDetail/listView");
    // The rows and queueRows_ are emptied together, since queueRows_ refers to rows of this list.
    list.removeAllItems();
    queueRows_.clear();
    const BuildingData data = home().getBuildingData(getCurBuildingId());
    // At the highest level there are no next conditions, so a copy of panTips takes their place.
    // Passing kLongListRows, which is more than two, picks the tall list although it holds a
    // single item.
    if (data.lv >= CCBuildingCom::getBuildingMaxLevel()) {
        list.pushBackCustomItem(at("panTips").deepClone<Widget>());
        return refreshDetailPanelSize(kLongListRows);
    }
    // Other buildings' running upgrades come first, then attributes, buildings and resources. The
    // building on show is left out, as its own upgrade is handled by the two buttons in optPanel.
    for (const UpgradeQueueItem& item : home().getProcessingBuildingList()) {
        if (item.id != data.id) addQueueRow(list, item.id);
    }
    for (const AttrTriple& condition : data.up_condition) addNormalRow(list, condition);
    for (const LevelNeed& need : data.up_need_builds) addBuildingRow(list, need);
    for (const AttrTriple& resource : data.up_need_resources) addResourceRow(list, resource);
    const auto rows = list.getItems();
    // The last row goes without its bar, so this has to wait until every row is in the list. The
    // list may also be empty, hence the check.
    if (!rows.empty()) rows.back()->at("bar").setVisible(false);
    refreshDetailPanelSize(int(rows.size()));
}

// Makes what the four kinds of row have in common: colours, mark and button, all following met.
// The list holds the row afterwards, so the returned reference is good for as long as the row
// stays in it. The list has to be a ListView, or the cast throws.
Node& CCBuildingLevelUpView::createStateItem(Node& list, E_BUILDING_CONDTION_TYPE kind, bool met) {
    const Ref<Widget> row = at("stateItem").deepClone<Widget>();
    row->setTag(toInt(kind));
    dynamic_cast<ListView&>(list).pushBackCustomItem(row);
    for (const char* label : {"labName", "labDesc"}) {
        row->at<Text>(label).setTextColor(met ? palette::GREEN : palette::RED);
    }
    // This widget is only a mark here, so it takes no touches. It tells the state by its look:
    // enabled for an unmet condition, disabled for a met one. Queue rows keep the look of the
    // layout.
    auto& mark = row->at<Widget>("btnCancel");
    mark.setScale(kMarkScale);
    mark.setTouchEnabled(false);
    if (kind != QUEUE) mark.changeEnabled(!met);
    row->at("btnSpeedUp").setVisible(!met);
    return *row;
}

void CCBuildingLevelUpView::addQueueRow(Node& list, int buildingId) {
    const BuildingData other = home().getBuildingData(buildingId);
    // A running upgrade is passed as unmet, so the row is red and its button is visible.
    Node& row = createStateItem(list, QUEUE, false);
    row.at<ImageView>("imgIcon").loadTexture(other.icon2);
    row.at<Text>("labName").setString(other.name);
    button(row, "btnSpeedUp").setTitleString(stringCfgCom.content("slg_building_upgrade5"));
    onClick(row.at("btnSpeedUp"), [this, buildingId] { onHurry(buildingId); });
    // The list owns the row and queueRows_ holds just a weak reference. The call below writes the
    // time text, which the new row does not have yet, and can be repeated as time passes.
    queueRows_.emplace_back(buildingId, Weak<Node>(&row));
    updateQueueRows();
}

void CCBuildingLevelUpView::addNormalRow(Node& list, const AttrTriple& condition) {
    const bool met = heldOf(condition) >= condition.num;
    Node& row = createStateItem(list, NORMAL, met);
    row.at<ImageView>("imgIcon").loadTexture(Game.attrCom->getIcon(condition));
    row.at<Text>("labName").setString(Game.attrCom->getName(condition));
    row.at<Text>("labDesc").setString(isRankCondition(condition) ? Game.playerDB->getDHName(int(condition.num))
                                                                 : Game.gameSystemCom->getConditionStr(condition));
    // createStateItem has hidden the button of a met row, so it needs neither caption nor handler.
    if (met) return;
    button(row, "btnSpeedUp").setTitleString(stringCfgCom.content("task_goto"));
    onClick(row.at("btnSpeedUp"), [condition] {
        if (isRankCondition(condition)) return Game.dhCom->openRoleDhView(kRankViewTab);
        Game.toolCom->openGainWayUI(condition);
    });
}

// Only the first building of the needed type counts: at level 4 against a need of 5 the row is
// unmet, even if another building of that type stood higher.
void CCBuildingLevelUpView::addBuildingRow(Node& list, const LevelNeed& need) {
    const int first = home().getFirstBuildingId(need.id);
    const BuildingData other = home().getBuildingData(first);
    Node& row = createStateItem(list, BUILDING, other.lv >= need.lv);
    row.at<ImageView>("imgIcon").loadTexture(other.icon2);
    row.at<Text>("labName").setString(other.name);
    row.at<Text>("labDesc").setString(stringCfgCom.contentfmt("slg_building_limit_lv", need.lv));
    onClick(row.at("btnSpeedUp"), [this, type = need.id, first] {
        // For a building that is still locked the click leads to the function named by its scene's
        // configuration. If the type maps to no scene, or the scene names no function, the click
        // does nothing.
        if (!home().isUnlocked(first)) {
            const auto entry = BUILDING_TYPE_MAP(E_BUILDING_TYPE(type));
            const HomeViewRow* scene = entry ? HomeViewConfig.find(toInt(*entry)) : nullptr;
            if (scene && !scene->funcid.empty()) Game.gameSystemCom->Goto(scene->funcid);
            return;
        }
        // The other building's panel is opened before this view closes, and closing_ is set before
        // destroy() so that it already holds while the view is being taken down.
        home().openLevelUpPanelBySlgBuildgingType(type, first);
        closing_ = true;
        destroy();
    });
}

void CCBuildingLevelUpView::addResourceRow(Node& list, const AttrTriple& resource) {
    const int64_t held = heldOf(resource);
    // The comparison uses the exact numbers; only the text is shortened. With 250000 held and
    // 80000 needed, the first goes through unitConvert and the second stands in full.
    Node& row = createStateItem(list, RESOURCE, held >= resource.num);
    row.at<ImageView>("imgIcon").loadTexture(Game.attrCom->getIcon(resource));
    row.at<Text>("labName").setString(Game.attrCom->getName(resource));
    row.at<Text>("labDesc").setString(
        stringCfgCom.contentfmt("slg_building_limit_need", amountText(held), amountText(resource.num)));
    button(row, "btnSpeedUp").setTitleString(stringCfgCom.content("slg_get_source"));
    onClick(row.at("btnSpeedUp"), [resource] { Game.toolCom->openGainWayUI(resource); });
}

void CCBuildingLevelUpView::updateQueueRows() {
    for (const auto& [id, weak] : queueRows_) {
        Node* row = weak.get();
        // The row may have left the list since it was recorded; its weak reference is then empty.
        if (!row) continue;
        const int64_t left = home().getBuildingUpgradeLeftTime(id).first;
        row->at<Text>("labDesc").setString(
            stringCfgCom.contentfmt("slg_building_grade_process", home_views::durationText(left)));
        // The tests come in the same order as in onHurry, so the button names what its click does:
        // finish when no time is left, then the free case, then the speed-up view.
        const char* caption = left <= 0                            ? "slg_building_upgrade_finish"
                              : home().isFreeToCompleteUpgrade(id) ? "slg_building_upgrade_free"
                                                                   : "slg_building_upgrade5";
        button(*row, "btnSpeedUp").setTitleString(stringCfgCom.content(caption));
    }
}

// Sets the list's height by the number of rows, grows panelDetail by the same change and lets the
// panels above give way. With rows 80 high, two rows give a list of 240 and four give 400, so
// going from the one to the other adds 160 to both list and panel.
void CCBuildingLevelUpView::refreshDetailPanelSize(int rows) {
    auto& list = at<ListView>("panelDetail/listView");
    const double rowHeight = at("stateItem").getContentHeight();
    double height = rowHeight * (rows <= 2 ? kShortListRows : kLongListRows);
    // With more than one building to choose from, the height is also capped by the place of
    // labPray, measured inside panelDetail. At 700 the cap is 300; at 500 the difference would be
    // 100, so kSubListLeast makes it 200.
    if (buildingList_.size() > 1) {
        Node& detail = at("panelDetail");
        const Node& pray = at("labPray");
        const double prayY = detail.convertToNodeSpace(pray.getGlobalFixedBoundingBox().center()).y;
        height = std::min(height, std::max(kSubListLeast, prayY - kSubListMargin));
    }
    // The first call compares with the height from the layout, later ones with the height set
    // last. Only the difference goes to the panel, so a second call with the same result does not
    // grow it again.
    const double before = listHeight_.value_or(list.getContentHeight());
    listHeight_ = height;
    const double change = height - before;
    Node& detail = at("panelDetail");
    if (change != 0) {
        list.setContentSize({list.getContentWidth(), height});
        detail.setContentSize({detail.getContentWidth(), detail.getContentHeight() + change});
    }
    // The area above keeps its top edge and reaches down to the detail panel, so that what the one gains the other
    // gives up.
    const double detailTop = detail.getBoundingBox().top();
    for (const char* upper : {"subItemPanel", "buildingPanel"}) {
        Node& area = at(upper);
        // An area with its top at 1200 over a detail panel with its top at 560 gets a height of
        // 640. If the detail panel reaches above the area's top, the height is 0 and not negative.
        const double room = area.getBoundingBox().top() - detailTop;
        area.setContentSize({area.getContentWidth(), std::max(room, 0.0)});
    }
    // This comes last because it measures buildingPanel, whose height has just changed.
    fitBuildingFigure();
}

// Shrinks and shifts the building's area so that the figure stays within the free height of its
// panel. The former scale and shift are undone first, since otherwise each call would build on the
// result of the one before.
void CCBuildingLevelUpView::fitBuildingFigure() {
    Node& panel = at("buildingPanel");
    Node& area = panel.at("building");
    // Back to where the layout puts it, whole.
    area.setScale(1);
    area.shiftBy(-area.getShift());
    // Until the figure stands on its place it is not measured; its placing fits it then.
    auto* figure = dynamic_cast<SkeletonNode*>(buildingAnimation_.get());
    if (!figure || !figure->isVisible()) return;
    const Rect pose = figure->getPoseBounds();
    if (pose.isEmpty()) return;
    // The corners of the pose go through world space into the panel's own space, where floor and
    // ceiling are measured too.
    const Vec2 low = panel.convertToNodeSpace(figure->convertToWorldSpace(pose.origin()));
    const Vec2 high = panel.convertToNodeSpace(figure->convertToWorldSpace({pose.right(), pose.top()}));
    // The room between the prosperity bar and the protection time, when the cave shows them; the latter comes and
    // goes with the protection, so the cave always keeps its room.
    double floor = 0, ceiling = panel.getContentHeight();
    if (const Node& bar = panel.at("hpProgressPanel"); bar.isVisible()) floor = bar.getBoundingBox().top() + kFigureGap;
    if (CCBuildingCom::getBuildingType(getCurBuildingId()) == toInt(E_BUILDING_TYPE::DONGFU)) {
        ceiling = panel.at("panTime").getBoundingBox().y - kFigureGap;
    }
    // Nothing is done when there is no room at all or when the figure already fits. A figure that
    // is short enough but stands too low or too high goes on with a scale of 1 and is only
    // shifted.
    if (ceiling <= floor || (low.y >= floor && high.y <= ceiling)) return;
    // Too short: smaller, never larger, with the figure in the middle of the room. The area scales about its centre.
    const double scale = std::min(1.0, (ceiling - floor) / (high.y - low.y));
    const double centre = area.getBoundingBox().center().y;
    // Scaling about the centre also moves the figure's middle. Take a floor of 50, a ceiling of
    // 350, a figure from 20 to 420 and a centre of 200: the scale is 300 / 400 = 0.75, the middle
    // lands at 200 + 0.75 * 20 = 215, and the shift of -15 puts the figure exactly between 50 and
    // 350.
    const double middle = centre + scale * ((low.y + high.y) / 2 - centre);
    area.setScale(scale);
    area.shiftBy({0, (floor + ceiling) / 2 - middle});
}

// ---- Cost, time and buttons

void CCBuildingLevelUpView::refresCost() {
    Node& panel = at("optPanel/costPanel");
    const int64_t cost = home().getBuildingUpgradeRightNowCost(getCurBuildingId());
    decorator::initTinyIconAndTips(panel.at("imgIcon"),
                                   {E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::GOLD_AND_DIAMOND), cost});
    // A cost of 0 or less is shown as the word for free, matching onImmediateUpgrade, which then
    // sends without asking.
    panel.at<Text>("labNum").setString(cost <= 0 ? stringCfgCom.content("common_free") : std::to_string(cost));
}

// Gives both buttons their caption and handler anew for each state, because their roles change:
// btnLvUp cancels a waiting upgrade but hurries a running one, and btnLvUpNow is the one that
// cancels then. It has to run again after each change of state, or the clicks keep their old
// meaning.
void CCBuildingLevelUpView::refresUpgradeState() {
    const BuildingData data = home().getBuildingData(getCurBuildingId());
    Node& panel = at("optPanel");
    auto& now = button(panel, "btnLvUpNow");
    auto& main = button(panel, "btnLvUp");
    auto& time = panel.at<Text>("timePanel/labTime");
    switch (home().getBuildingState(data.id)) {
        case WAITING:
            time.setString(stringCfgCom.contentfmt("slg_building_upgrade7", home().getBuildingWatingIndex(data.id)));
            now.setTitleString(stringCfgCom.content("slg_building_upgrade3"));
            now.changeEnabled(false);
            // The empty handler replaces the one that an earlier state may have bound.
            onClick(now, [] {});
            main.setTitleString(stringCfgCom.content("slg_building_upgrade4"));
            main.changeEnabled(true);
            onClick(main, [this] { onCancelUpgrade(); });
            break;
        case PROCESSING:
            panel.at("timePanel").setVisible(true);
            panel.at("costPanel").setVisible(false);
            now.setTitleString(stringCfgCom.content("cancel"));
            onClick(now, [this] { onCancelUpgrade(); });
            main.changeEnabled(true);
            onClick(main, [this, id = data.id] { onHurry(id); });
            // Adds what depends on the time left: the time itself, the caption of btnLvUp and
            // whether btnLvUpNow can still cancel.
            refreshTime();
            break;
        default:
            panel.at("timePanel").setVisible(true);
            panel.at("costPanel").setVisible(true);
            time.setString(home_views::durationText(data.needTime));
            now.setTitleString(stringCfgCom.content("slg_building_upgrade3"));
            // The level is tested here besides the conditions, so that the button is disabled at
            // the highest level.
            now.changeEnabled(home().chechBuildingUpgradeCondition(data.id) &&
                              data.lv < CCBuildingCom::getBuildingMaxLevel());
            onClick(now, [this] { onImmediateUpgrade(); });
            main.setTitleString(stringCfgCom.content("slg_building_upgrade2"));
            main.changeEnabled(home().isCanUpgrade(data.id));
            onClick(main, [this] { onQueuedUpgrade(); });
            break;
    }
}

// For btnLvUp, recognised by its address, the building's state decides: the guide may skip the
// button once the upgrade waits or runs. Other widgets are left to the base class.
bool CCBuildingLevelUpView::checkViewGuideCanSkip(Node& widget, int guideId) {
    if (&widget != &at("optPanel/btnLvUp")) return UIer::checkViewGuideCanSkip(widget, guideId);
    const E_BUILDING_STATE state = home().getBuildingState(getCurBuildingId());
    return state == WAITING || state == PROCESSING;
}

void CCBuildingLevelUpView::refreshTime() {
    const int id = getCurBuildingId();
    // In the other states the time and the captions belong to refresUpgradeState, and a refresh
    // from here would overwrite them.
    if (home().getBuildingState(id) != PROCESSING) return;
    Node& panel = at("optPanel");
    const int64_t left = home().getBuildingUpgradeLeftTime(id).first;
    panel.at<Text>("timePanel/labTime").setString(home_views::durationText(left));
    // With no time left there is nothing to cancel any more; btnLvUp then offers to finish.
    button(panel, "btnLvUpNow").changeEnabled(left > 0);
    const char* caption = left <= 0                            ? "slg_building_upgrade_finish"
                          : home().isFreeToCompleteUpgrade(id) ? "slg_building_upgrade_free"
                                                               : "slg_building_upgrade5";
    button(panel, "btnLvUp").setTitleString(stringCfgCom.content(caption));
}

// ---- Actions

void CCBuildingLevelUpView::onHurry(int buildingId) {
    const int64_t left = home().getBuildingUpgradeLeftTime(buildingId).first;
    // Serves the queue rows and btnLvUp alike. The time is read at the click, so an upgrade that
    // has run out since the caption was written is finished rather than hurried. Only an upgrade
    // that is neither over nor free opens the speed-up view.
    if (left <= 0) return home().reqBuildingUpgrade(buildingId, E_BUILDING_OPT::FINISH);
    if (home().isFreeToCompleteUpgrade(buildingId))
        return home().reqBuildingUpgrade(buildingId, E_BUILDING_OPT::SPEED_UP);
    home().openBuildingSpeedUpView(1, buildingId);
}

void CCBuildingLevelUpView::onImmediateUpgrade() {
    const BuildingData data = home().getBuildingData(getCurBuildingId());
    const int64_t cost = home().getBuildingUpgradeRightNowCost(data.id);
    // The tasks are tied to home() and capture only values, so they use nothing of this view if it
    // closes while the dialog is open.
    const Task send{&home(), [id = data.id] { home().reqBuildingUpgrade(id, E_BUILDING_OPT::UPGRADE_FINISH); }};
    if (cost <= 0) return send();
    // The price is checked at the moment of confirming, not when the dialog opens. The same task
    // serves as callback2 and as directCallback, so neither way reaches the request without the
    // check.
    const Task confirmed{
        &home(), [cost, send] {
            const AttrList price{{E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::GOLD_AND_DIAMOND), cost}};
            if (Game.checkEnoughAndTips(price)) send();
        }};
    home().tryShowModalDialog(
        {.content = stringCfgCom.contentfmt("slg_building_upgrade1", cost, data.name, saturatingAdd(data.lv, 1)),
         .callback1 = {this, [](bool) {}},
         .callback2 = {&home(), [confirmed](bool) { confirmed(); }},
         .directCallback = confirmed},
        "ccbuilding_upgrade");
}

void CCBuildingLevelUpView::onQueuedUpgrade() {
    const int id = getCurBuildingId();
    // The size becomes an int before 1 is taken off, so an empty queue gives -1 and not a huge
    // unsigned number; three entries give 2.
    const int used = int(home().getBuildingQueue().size()) - 1;
    Game.tinyCom->openBuyTimesByVipPrvge(
        VipPerk::kHome, VipPerk::kBuildingQueues, used,
        {&home(), [id](int, int) { home().reqBuildingUpgrade(id, E_BUILDING_OPT::UPGRADE); }},
        {.contentFmt = stringCfgCom.content("slg_building_tips"), .tips = stringCfgCom.content("slg_building_tips1")});
}

void CCBuildingLevelUpView::onCancelUpgrade() {
    // The id is fixed before the dialog opens, so a confirmation cancels the building it was asked
    // for even if another one has been chosen since. Both the waiting and the running state cancel
    // through here.
    const int id = getCurBuildingId();
    Game.tinyCom->showModalDialog(
        {.content = stringCfgCom.content("slg_building_upgrade6"),
         .callback1 = {this, [](bool) {}},
         .callback2 = {&home(), [id](bool) { home().reqBuildingUpgrade(id, E_BUILDING_OPT::CANCEL); }}});
}
