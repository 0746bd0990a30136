/*
 * Builds and refreshes the upper half of an upgrade screen: the resource bar, the building's
 * figure, its stock, its prosperity and its protection time. The constructor settles which
 * building is selected, wires clicks and listeners, then calls selectBuilding, which redraws the
 * panels through refreshBuildingInfo. After that a clock, resource events and server notices each
 * redraw only some parts. A list of one building uses the building panel; with more, the panel
 * methods return early and the sub-building list stands in for them. Shared state is
 * buildingIndex_, counted from 1, and closing_, which stops delayed refreshes once an upgrade has
 * closed the view.
 */
#include "ui/mainhall/CCBuildingLevelUpView.h"

#include <string>

#include "Game.h"
#include "config/HomeViewConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "data/GameSystemCom.h"
#include "engine/action/Actions.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/home.h"
#include "protocol/item.h"
#include "types/GlobalEvent.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/common/decorator.h"
#include "ui/hud/HudView.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/home_views.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/CurrencyDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/tool/ToolCom.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

using enum E_BUILDING_SOURCE;

constexpr int kGrassSystem = 1009;
constexpr int kCrystalSystem = 1008;
constexpr int kRankRise = 11091;
constexpr int kPlayerAttrs = 11001;
constexpr double kRefreshAfterUpgrade = 0.3;
constexpr double kFigureDelay = 0.001;
constexpr double kPointerDelay = 0.01;
constexpr double kUpgradeEffectTime = 0.6;
constexpr double kUpgradeEffectLift = 40;
constexpr int kCollectEffectZ = 999;

// Dereferences without a check, so the component must exist for as long as this view runs.
CCBuildingCom& home() {
    return *Game.ccBuildingCom;
}

}  // namespace

// The list must hold at least one building: front() is read below, and std::clamp needs its upper
// bound to be no less than 1.
CCBuildingLevelUpView::CCBuildingLevelUpView(BaseCom* ctrler, std::vector<int> buildings, std::optional<int> selected,
                                             std::optional<int> extParam)
    : UIer(ctrler), buildingList_(std::move(buildings)), extParam_(extParam) {
    const int type = CCBuildingCom::getBuildingType(buildingList_.front());
    // The remembered position may come from a longer list, so it is clamped: 5 remembered for a
    // list of 3 gives 3.
    buildingIndex_ = std::clamp(home().getLastSelectedBuildingIndex(type), 1, int(buildingList_.size()));
    if (selected) {
        // An explicit choice is a building id, not a position. An id that is not in the list
        // leaves the remembered position in force.
        const auto found = std::ranges::find(buildingList_, *selected);
        if (found != buildingList_.end()) buildingIndex_ = int(found - buildingList_.begin()) + 1;
    } else {
        // Without an explicit choice, the first building being processed takes precedence over the
        // remembered position.
        for (size_t each = 0; each < buildingList_.size(); ++each) {
            if (home().getBuildingState(buildingList_[each]) == E_BUILDING_STATE::PROCESSING) {
                buildingIndex_ = int(each) + 1;
                break;
            }
        }
    }

    loadLayout("ui/mainhall/CCBuildingLevelUpView", ViewType::fullScr);
    descTextSize_ = at<Text>("infoPanel/labDesc").getFontSize();
    // Collected resources fly from the view's centre until a better origin is known; onCollect
    // replaces it with the centre of the tapped icon.
    collectPos_ = Vec2{getContentWidth() / 2, getContentHeight() / 2};
    onClick("mainPanel/btnClose", [this] { destroy(); });
    onClick("mainPanel/bg", [this] { destroy(); });
    // Touch is enabled once for all five slots. Slots 1 to 4 get their handlers in
    // refreshTopPanel, because what they show can change; slot 5 gets its own just below.
    for (int slot = 1; slot <= 5; ++slot) {
        auto& item = at<Widget>("resItem" + std::to_string(slot));
        item.setTouchEnabled(true);
    }
    onClick("btnAdd", [] { Game.rcgCom->openRcgView(); });
    onClick("resItem5", [] { Game.rcgCom->openRcgView(); });
    onClick("btnTips", [] { common_util::openComContentUI({stringCfgCom.content("slg_building_df_tips")}); });
    onClick("hpProgressPanel/arraw", [] { home().checkBuyLingqi(); });
    onClick("btnCollect", [this](Widget& button) { onCollect(button); });
    startSharkAction(at("btnCollect"));
    initSubBuildingList();
    // Exactly one of the two panels shows, since the list is never empty.
    at("subItemPanel").setVisible(buildingList_.size() > 1);
    at("buildingPanel").setVisible(buildingList_.size() == 1);

    listenCustomEvent(GlobalEvent::ON_BUILDING_UPGRADE,
                      [this](const Event& event) { onUpgradeEvent(event.data.as<BuildingOptRecord>()); });
    // The bar is redrawn first, then the stock, and the flight to the bar's slots starts on every
    // resource update, not only after a tap on the collect button.
    listenCustomEvent(GlobalEvent::ON_RESOURCES_UPDATE, [this] {
        refreshTopPanel();
        refreshOutput();
        playAddResAnimation();
        refreshConditonList();
    });
    listenCustomEvent(GlobalEvent::ON_CURRENCY_CHANGE, [this] { refreshTopPanel(); });
    // A notice whose data holds no BuildingOptRecord is ignored.
    onNotify({cmd::HomeBuildingOpt}, [this](const EventData& data) {
        if (const auto* record = data.find<BuildingOptRecord>()) onBuildingOpt(*record);
    });
    onNotify(cmd::HomeNewerPray, [this] { updateNewResPray(); });
    onNotify({Topic(kRankRise)}, [this] {
        refreshConditonList();
        refresUpgradeState();
    });
    onNotify({Topic(kPlayerAttrs)}, [this] { updateJade(); });

    // Has to follow loadLayout and initSubBuildingList, as it draws into the widgets that they set
    // up.
    selectBuilding(buildingIndex_);
    refreshTopPanel();
    scheduleUpdate(kTick);
    doSthDelay([this] { initFigureAction(); }, kPointerDelay);
}

// Turns the position counted from 1 into a vector index: position 1 reads element 0. at() throws
// if the position is outside the list.
int CCBuildingLevelUpView::getCurBuildingId() const {
    return buildingList_.at(size_t(buildingIndex_ - 1));
}

void CCBuildingLevelUpView::selectBuilding(int position) {
    // Set before the refresh, because the panels find their building through getCurBuildingId().
    buildingIndex_ = position;
    refreshBuildingInfo();
    home().setLastSelectedBuildingIndex(CCBuildingCom::getBuildingType(buildingList_.front()), position);
    // The extra parameter is used up once the position it names is selected. An empty optional
    // never equals a position, so nothing happens without one.
    if (extParam_ == position) extParam_.reset();
    updateResCollectPos();
}

void CCBuildingLevelUpView::refreshBuildingInfo() {
    // Comes before refreshProsperity, which fills the prosperity panel but leaves the decision to
    // show it to initBuildingPanel.
    initBuildingPanel();
    initInfoPanel();
    refreshProsperity();
    updateSafeTime();
    refreshCollectInfo();
}

// ---- The top bar

void CCBuildingLevelUpView::refreshTopPanel() {
    // Open resources fill the slots without gaps: with grass closed and crystal open, crystal
    // takes slot 3 and slot 4 is hidden. playAddResAnimation counts slots in the same order, so a
    // change here must be made there too.
    std::vector<E_BUILDING_SOURCE> shown{SPRING, LEAF};
    if (Game.gameSystemCom->isOpenBySystemId(kGrassSystem)) shown.push_back(GRASS);
    if (Game.gameSystemCom->isOpenBySystemId(kCrystalSystem)) shown.push_back(CRYSTAL);
    for (size_t slot = 0; slot < 4; ++slot) {
        auto& item = at<Widget>("resItem" + std::to_string(slot + 1));
        item.setVisible(slot < shown.size());
        if (slot >= shown.size()) continue;
        const int kind = toInt(shown[slot]);
        const AttrTriple resource{E_ROLE_ATTR_TYPE::RESOURCE, kind, home().getResourceNum(kind)};
        decorator::initTinyIconAndTips(item.at("imgIcon"), resource);
        item.at<Text>("labNum").setString(common_util::unitConvert(Value(resource.num)));
        // The lambda holds its own copy of the resource, with the amount as it was at this
        // refresh.
        onClick(item, [resource] { Game.toolCom->openGainWayUI(resource); });
    }
    auto& wallet = at("resItem5");
    decorator::initTinyIconAndTips(wallet.at("imgIcon"),
                                   {E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::GOLD_AND_DIAMOND), 0});
    wallet.at<Text>("labNum").setString(common_util::unitConvert(Value(Game.currencyDB->getGoldAndDiamond())));
}

// ---- The building panel

void CCBuildingLevelUpView::initBuildingPanel() {
    if (buildingList_.size() > 1) return;
    const BuildingData data = home().getBuildingData(getCurBuildingId());
    // Without this, each refresh would stack another figure in the area. The weak reference is
    // null on the first call.
    if (Node* previous = buildingAnimation_.get()) previous->removeFromParent();
    std::string name = data.animation;
    if (CCBuildingCom::isCanOutputByBuildingId(data.id)) {
        // Removes every "01" from the animation name of a producing building, so "a01_b01" becomes
        // "a_b". The search restarts from the beginning each time, so a "01" formed by an erase
        // goes as well.
        for (size_t at = name.find("01"); at != std::string::npos; at = name.find("01")) name.erase(at, 2);
    }
    Node& area = at("building/anmPanel");
    if (!name.empty()) {
        const Ref<Spine> figure = Spine::create(name);
        // The scale is stored in ten-thousandths: 8500 draws the figure at 0.85.
        figure->setScale(data.scale / 10000.0);
        // Stays hidden until the delayed step has placed it, so that it is not seen jumping into
        // position.
        figure->setVisible(false);
        area.addChild(figure);
        buildingAnimation_ = figure;
        // The delay runs on the figure itself, so the step belongs to the node it moves. The raw
        // pointer keeps the figure's pending action from holding a reference to its own figure.
        figure->doSthDelay(Task(figure.get(),
                                [this, shown = figure.get()] {
                                    shown->fixParentCenterPos();
                                    // The bone's position is in the figure's unscaled units. At
                                    // scale 0.5 a bone at (0, 200) gives (0, 100), and subtracting
                                    // that brings the bone, rather than the figure's origin, to
                                    // the point where the figure was centred.
                                    const Vec2 bone = shown->getBonePosition("half_body") * shown->getScale();
                                    shown->setPosition(shown->getPosition() - bone);
                                    shown->setVisible(true);
                                    fitBuildingFigure();
                                }),
                           kFigureDelay);
    }
    const bool cave = data.type == toInt(E_BUILDING_TYPE::DONGFU);
    at("hpProgressPanel").setVisible(cave && home().isShowHpBar());
    at("btnTips").setVisible(cave);
}

void CCBuildingLevelUpView::refreshProsperity() {
    if (buildingList_.size() > 1) return;
    if (CCBuildingCom::getBuildingType(getCurBuildingId()) != toInt(E_BUILDING_TYPE::DONGFU)) return;
    Node& panel = at("hpProgressPanel");
    const int64_t current = home().getCurProsperity();
    const int64_t total = home().getTotalProsperity();
    auto& bar = panel.at<LoadingBar>("progressBar");
    // A total of zero shows an empty bar instead of dividing by zero; 150 of 200 gives 75.
    bar.setPercent(total > 0 ? 100.0 * double(current) / double(total) : 0);
    bar.at<Text>("progress").setString(stringCfgCom.contentfmt("slg_building_upgrade13", current, total));
    const int64_t untilFull = home().getProsperityNextRecoverFullTime();
    // The recovery text, its background and the arrow show only while some recovery time is left.
    for (const char* part : {"bg", "desc", "arraw"}) panel.at(part).setVisible(untilFull > 0);
    panel.at<Text>("desc").setString(
        TimeEx::Get24FormatStr(double(std::max<int64_t>(untilFull, 0)), stringCfgCom.content("slg_prosperity_time")));
}

void CCBuildingLevelUpView::updateSafeTime() {
    Node& panel = at("panTime");
    const int64_t left = home().getSafeLeftTime();
    const bool cave = CCBuildingCom::getBuildingType(getCurBuildingId()) == toInt(E_BUILDING_TYPE::DONGFU);
    // Both paths meet here: a list of several buildings hides the panel, as does a protection that
    // has run out.
    panel.setVisible(cave && left > 0 && buildingList_.size() == 1);
    if (!panel.isVisible()) return;
    auto& label = panel.at<Text>("lab");
    // The new player's text names a level instead of a time, so it takes precedence over any
    // countdown.
    if (const auto [novice, level] = Game.slgCom->checkIsNewPlayerState(); novice) {
        return label.setString(stringCfgCom.contentfmt("slg_building_upgrade16", level));
    }
    // The comparison is strict: a time of exactly kForeverSafeTime still counts down.
    const std::string time =
        left > kForeverSafeTime ? stringCfgCom.content("common_forever") : home_views::durationText(left);
    label.setString(stringCfgCom.contentfmt("slg_building_safe_time", time));
}

void CCBuildingLevelUpView::refreshCollectInfo() {
    if (buildingList_.size() > 1) return;
    const int id = getCurBuildingId();
    Node& panel = at("collectPan");
    // refreshOutput returns early for the same buildings, so the panel hidden here stays hidden
    // through later ticks.
    if (!CCBuildingCom::isCanOutputByBuildingId(id)) return panel.setVisible(false);
    const AttrList output = home().getBuildingLimitByIdAndLimitType(id, E_BUILDING_LIMIT_TYPE::OUTPUT);
    // Only the first output decides the icon; an empty list falls back to subtype 0.
    const int resource = output.empty() ? 0 : output.front().subtype;
    decorator::initTinyIconAndTips(panel.at("img1"), {E_ROLE_ATTR_TYPE::RESOURCE, resource, 0}, CellTap::none);
    refreshOutput();
}

void CCBuildingLevelUpView::refreshOutput() {
    // This is the one refresh that passes the work on for a list of several buildings instead of
    // just returning.
    if (buildingList_.size() > 1) return tickSubBuildings();
    const int id = getCurBuildingId();
    if (!CCBuildingCom::isCanOutputByBuildingId(id)) return;
    Node& panel = at("collectPan");
    const auto [stored, cap] = home().getBuildingOutput(id);
    panel.at<Text>("labNum").setString(formatText("%s/%s", stored, cap));
    // An empty stock hides the whole panel, and the next tick that finds something stored brings
    // it back.
    panel.setVisible(stored > 0);
}

// ---- Clocks, events and notices

void CCBuildingLevelUpView::updateFunc(double /*dt*/) {
    // Runs every kTick seconds and touches only what changes with time. The figure is left out on
    // purpose: initBuildingPanel creates a new Spine on each call, which would be five a second.
    updateQueueRows();
    refreshTime();
    refreshProsperity();
    updateSafeTime();
    refreshOutput();
}

void CCBuildingLevelUpView::onUpgradeEvent(const BuildingOptRecord& record) {
    if (closing_ || isDirty()) return;
    // The burst plays only for the selected building, while the delayed refresh below runs for any
    // upgraded one.
    if (record.id == getCurBuildingId()) playUpgradeAnimation();
    // Delays on the view end with it, so a closed view is never refreshed.
    doSthDelay(
        [this] {
            // Checked again because an upgrade notice can start closing the view within the 0.3
            // seconds of the delay.
            if (closing_ || isDirty()) return;
            refreshBuildingInfo();
            refreshSubBuildings();
        },
        kRefreshAfterUpgrade);
}

void CCBuildingLevelUpView::onBuildingOpt(const BuildingOptRecord& record) {
    refreshSubBuildings();
    switch (E_BUILDING_OPT(record.opt)) {
        case E_BUILDING_OPT::CANCEL:
            refresCost();
            refreshConditonList();
            refresUpgradeState();
            refreshTime();
            break;
        case E_BUILDING_OPT::UPGRADE: {
            const auto processing = home().getProcessingBuildingList();
            // Chooses the message by who heads the processing list: if its first entry is 7 and
            // the selected building is 3, another building is ahead and the first key is used. An
            // empty list counts as no other.
            const bool another = !processing.empty() && processing.front().id != getCurBuildingId();
            // A plot's entry names its numeral; a building without plots is named as it stands.
            const auto name = buildingNames_.find(getCurBuildingId());
            Game.tipMsg(stringCfgCom.contentfmt(
                another ? "slg_building_upgrade9" : "slg_building_upgrade8",
                name == buildingNames_.end() ? home().getBuildingData(getCurBuildingId()).name : name->second));
            // Set before destroy(), so that a refresh still pending from onUpgradeEvent finds it
            // and returns.
            closing_ = true;
            destroy();
            break;
        }
        default: break;
    }
}

// ---- Effects

void CCBuildingLevelUpView::playUpgradeAnimation(double xOffset, Node* parent) {
    Node& host = parent ? *parent : at("building");
    const HomeViewRow* cave = HomeViewConfig.find(toInt(E_BUILDING::DONGFU));
    const Ref<Spine> burst = Spine::create("building_up", {.isLoop = false});
    // The cave's row gives the scale in hundredths for every building; without the row, 100 gives
    // a scale of 1.
    burst->setScale((cave ? cave->scale1 : 100) / 100.0);
    host.addChild(burst);
    burst->setPosition(host.getContentWidth() / 2 + xOffset, host.getContentHeight() / 2 - kUpgradeEffectLift);
    // The burst removes itself after 0.6 seconds, so callers need not keep or clean it up.
    burst->runSeq({act::delay(kUpgradeEffectTime), act::removeSelf()});
}

void CCBuildingLevelUpView::startSharkAction(Node& node) {
    // Keeps a second call from stacking a second endless loop. It also ends any other action
    // running on the node.
    node.stopAllActions();
    // One round swings for 0.8 seconds, returns to 0 degrees and rests for 2, so it repeats every
    // 2.8 seconds.
    node.runAction(
        act::repeatForever(act::sequence({act::rotateTo(0.1, 15), act::rotateTo(0.2, -15), act::rotateTo(0.2, 15),
                                          act::rotateTo(0.2, -15), act::rotateTo(0.1, 0), act::delay(2)})));
}

void CCBuildingLevelUpView::onCollect(Node& button) {
    // A button that carries a number collects for that building id; one without it collects for
    // the selected building.
    const Value tagged = button.getExData();
    const int id = tagged.isNumber() ? tagged.asInt() : getCurBuildingId();
    if (!home().checkBuildingResCanBeCollect(id)) return Game.tipMsg(stringCfgCom.content("slg_building_res_full"));
    const Ref<Spine> burst = Spine::create("collect_click", {.isLoop = false});
    addChild(burst, kCollectEffectZ);
    const Rect box = button.getGlobalFixedBoundingBox();
    burst->setPosition(convertToNodeSpace({box.center().x, box.top()}));
    burst->playAnimationOnce("animation", true);
    // Buttons name their icon differently, so both names are tried. The position has to be stored
    // before the request, as playAddResAnimation reads it when the resources update.
    Node* icon = button.find("imgRes");
    if (!icon) icon = button.find("img1");
    if (icon) collectPos_ = icon->getGlobalFixedBoundingBox().center();
    home().reqCollect(id, false);
}

void CCBuildingLevelUpView::playAddResAnimation() {
    HudView* hud = Game.uiManager->getLayer<HudView>();
    if (!hud) return;
    // Each resource flies to the slot that shows it; one that is not shown, to the first.
    HudView::ResourcePanels targets{};
    // The default covers resources whose system is closed, so no target is left null.
    targets.fill(&at("resItem1"));
    int slot = 0;
    for (const auto resource : {SPRING, LEAF, GRASS, CRYSTAL}) {
        const bool shown = resource == SPRING || resource == LEAF ||
                           Game.gameSystemCom->isOpenBySystemId(resource == GRASS ? kGrassSystem : kCrystalSystem);
        // The index follows the resource's own number, the slot only the shown ones. With grass
        // closed, crystal flies to resItem3 while grass keeps the default resItem1.
        if (shown) targets[size_t(toInt(resource) - 1)] = &at("resItem" + std::to_string(++slot));
    }
    hud->playAddResAnimation(&getRoot(), collectPos_, targets);
    // Runs after the flight has been given its origin, so the position can be set anew for the
    // next one.
    updateResCollectPos();
}
