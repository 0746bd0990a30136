/*
 * Runs the view that shortens a running upgrade, reading its figures from CCBuildingCom and
 * sending its requests back there. initTools fills shown_, onToolSelect picks an entry by 1-based
 * position, and refresSlider turns the pick into a count in selectedNum_ that onUseTool spends, so
 * they run in that order. The view changes no time or stock itself: a notification leads to a
 * fresh read or to closing. closing_ keeps the timer from closing twice and notify from refreshing
 * a view on its way out.
 */
#include "ui/mainhall/CCBuildingSpeedUp.h"

#include <string>

#include "Game.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "engine/core/Saturating.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/ModalDialog.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/UIManager.h"
#include "ui/common/decorator.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/home_views.h"
#include "ui/tool/ToolDB.h"

namespace {

// Keys for CCBuildingCom::getBuildingUpgradeCostTools: type_ 1 reads the first, a tech the second.
constexpr int kBuildingItems = 104;
constexpr int kTechItems = 105;
constexpr int kListWidthInItems = 4;
constexpr double kTickSeconds = 1;
constexpr double kCloseDelay = 0.001;

// Passed to getBuildingFinishSpeedUpCost. CHOSEN also takes the selected item, and the num of its
// first entry becomes the slider's upper end; DIAMONDS is read by its first entry, while ONE_KEY's
// whole list is spent.
enum Mode { DIAMONDS = 1, CHOSEN = 2, ONE_KEY = 3 };

CCBuildingCom& home() {
    return *Game.ccBuildingCom;
}

}  // namespace

CCBuildingSpeedUp::CCBuildingSpeedUp(BaseCom* ctrler, int type, int id) : UIer(ctrler), type_(type), id_(id) {
    loadLayout("ui/mainhall/CCBuildingSpeedUp", ViewType::partScr);
    onClick("topPanel/btnClose", [this] { destroy(); });
    onClick("btnSpeedUp", &CCBuildingSpeedUp::onSpeedUpClicked);
    onClick("btnUse", &CCBuildingSpeedUp::onUseTool);
    onClick("btnOnekey", &CCBuildingSpeedUp::onOneKey);
    // Must come before onToolSelect, which ignores a position outside shown_; the other way round
    // no item would be selected.
    initTools();
    initFreeTime();
    onToolSelect(nullptr);
    updateTime();
    scheduleUpdate(kTickSeconds);
    updateSpeedUpCost();
}

void CCBuildingSpeedUp::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    if (topic.cmd == 0 || closing_) return;
    // The rest may have dropped into the free time through this very change, so closing is tested
    // before the lists are rebuilt.
    if (isFreeNow()) return destroy();
    refresh();
}

bool CCBuildingSpeedUp::isFreeNow() const {
    return type_ == 1 ? home().isFreeToCompleteUpgrade(id_) : home().isFreeToCompleteTecUpgrade(id_);
}

void CCBuildingSpeedUp::refresh() {
    initTools();
    onToolSelect(nullptr);
    updateSpeedUpCost();
    updateTime();
}

void CCBuildingSpeedUp::updateFunc(double /*dt*/) {
    updateTime();
}

void CCBuildingSpeedUp::destroy(Task closed) {
    closing_ = true;
    // A confirmation still open would ask about a view that is gone, so it closes first.
    if (auto* dialog = Game.uiManager->getLayer<ModalDialog>()) dialog->destroy();
    UIer::destroy(closed);
}

// ---- Items

void CCBuildingSpeedUp::initTools() {
    auto& list = at<ListView>("listView");
    list.removeAllItems();
    const AttrList configured = CCBuildingCom::getBuildingUpgradeCostTools(type_ == 1 ? kBuildingItems : kTechItems);
    shown_.clear();
    for (const AttrTriple& item : configured) {
        if (Game.toolDB->getToolNum(item.subtype) > 0) shown_.push_back(item);
    }
    // With none of the items held, the first configured one stands in with its count of 0, so the
    // list still shows what could be used.
    if (shown_.empty() && !configured.empty()) shown_.push_back(configured.front());
    const Node& model = at("panShow");
    // The list is as wide as its entries up to four; a longer one scrolls. Two items give two
    // widths, seven give four.
    const auto across = std::min<size_t>(shown_.size(), kListWidthInItems);
    list.setContentSize({model.getContentWidth() * double(across), model.getContentHeight()});
    for (size_t position = 1; position <= shown_.size(); ++position) {
        const AttrTriple& item = shown_[position - 1];
        const Ref<Widget> entry = model.deepClone<Widget>();
        // The tag is the 1-based position, which onToolSelect maps back to shown_.
        entry->setTag(int(position));
        list.pushBackCustomItem(entry);
        entry->at<Text>("labTime").setString(stringCfgCom.contentfmt("slg_building_grade_time", item.num));
        entry->at<ImageView>("imgIcon").loadTexture(ToolDB::getToolIcon(item.subtype));
        entry->at<ImageView>("imgBoard").loadTexture(ToolDB::getToolColorIcon(item.subtype));
        entry->at<Text>("txtNum").setString(Game.toolDB->getToolNum(item.subtype));
        entry->at("imgSelect").setVisible(position == 1);
        onClick(*entry, [this](Widget& sender) { onToolSelect(&sender); });
    }
    // An item that has been used up loses the selection to the first entry; otherwise the position
    // is kept. The onToolSelect(nullptr) that follows in refresh applies it.
    if (!selectItemData_ || Game.toolDB->getToolNum(selectItemData_->subtype) == 0) selectIdx_ = 1;
}

void CCBuildingSpeedUp::onToolSelect(Node* entry, std::optional<int> position) {
    const int chosen = entry ? entry->getTag() : position.value_or(selectIdx_);
    // Tapping the selected item again leaves the chosen count alone. Calls without an entry pass
    // this test, because after a rebuild the marks and the slider must be set anew.
    if (entry && chosen == selectIdx_ && selectItemData_) return;
    if (chosen < 1 || chosen > int(shown_.size())) return;
    selectIdx_ = chosen;
    for (const Ref<Widget>& each : at<ListView>("listView").getItems()) {
        each->at("imgSelect").setVisible(each->getTag() == chosen);
    }
    selectItemData_ = shown_[size_t(chosen - 1)];
    refresSlider();
}

void CCBuildingSpeedUp::refresSlider() {
    const AttrList cost = home().getBuildingFinishSpeedUpCost(type_, id_, CHOSEN, selectItemData_);
    if (cost.empty()) return;
    const int64_t most = cost.front().num;
    // The item's num is in minutes and durationText takes seconds: 3 items of 5 minutes show 5 * 3
    // * 60 = 900 seconds.
    const int64_t minutes = selectItemData_ ? selectItemData_->num : 0;
    ComponentRender::renderSlider(
        at("middlePanel/slider"), {0, most, most},
        {this, [this, minutes](int64_t value) {
             selectedNum_ = value;
             at<Text>("timePanel/labTime").setString(home_views::durationText(minutes * value * 60));
             at<Text>("middlePanel/labNum").setString(value);
             at<Widget>("btnUse").changeEnabled(value > 0);
         }});
}

// ---- Time and price

void CCBuildingSpeedUp::initFreeTime() {
    // Whole minutes, so a free time under 60 seconds gives 0 and hides the label.
    const int64_t freeMinutes = home().getFreeTime(type_) / 60;
    auto& free = at<Text>("labFree");
    free.setVisible(freeMinutes > 0);
    free.setString(stringCfgCom.contentfmt("slg_building_grade_time_free", freeMinutes));
}

void CCBuildingSpeedUp::updateTime() {
    const auto [left, total] = type_ == 1 ? home().getBuildingUpgradeLeftTime(id_) : home().getTechUpgradeLeftTime(id_);
    Node& panel = at("progressPanel");
    panel.at<Text>("labTime").setString(home_views::durationText(left));
    // The share already done: 150 of 600 seconds left gives 75. A total of 0 counts as full and
    // avoids the division.
    panel.at<LoadingBar>("progressBar")
        .setPercent(total > 0 ? 100.0 * double(saturatingSub(total, left)) / double(total) : 100);
    // With 290 seconds left and 300 free the view has nothing more to sell. The constructor
    // reaches this point too, so destroy() is put off instead of running inside it, and closing_
    // is set at once so that the next tick doesn't queue a second one.
    if (left - home().getFreeTime(type_) <= 0 && !closing_) {
        closing_ = true;
        doSthDelay([this] { destroy(); }, kCloseDelay);
    }
}

void CCBuildingSpeedUp::updateSpeedUpCost() {
    const AttrList cost = home().getBuildingFinishSpeedUpCost(type_, id_, DIAMONDS);
    // Without a price the label and icon keep what they showed before.
    if (cost.empty()) return;
    Node& panel = at("costPanel");
    panel.at<Text>("labNum").setString(cost.front().num);
    decorator::initTinyIconAndTips(panel.at("imgIcon"), cost.front());
}

// ---- Actions

void CCBuildingSpeedUp::onSpeedUpClicked() {
    const AttrList cost = home().getBuildingFinishSpeedUpCost(type_, id_, DIAMONDS);
    if (cost.empty()) return;
    // The price is worked out again at the confirmation: the time has gone on meanwhile.
    const Task confirmed{this, [this] {
                             const AttrList price = home().getBuildingFinishSpeedUpCost(type_, id_, DIAMONDS);
                             if (price.empty() || !Game.checkEnoughAndTips(price)) return;
                             doOpt({{E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::GOLD), price.front().num}});
                         }};
    // The confirm button and the direct path run the same task, so both check the balance. The key
    // ends in type_, which keeps buildings and techs apart under "building_speed_up1" and
    // "building_speed_up2".
    home().tryShowModalDialog({.content = stringCfgCom.contentfmt("slg_speed_up_confirm", cost.front().num),
                               .callback1 = {this, [](bool) {}},
                               .callback2 = {this, [confirmed](bool) { confirmed(); }},
                               .directCallback = confirmed},
                              "building_speed_up" + std::to_string(type_));
}

void CCBuildingSpeedUp::onUseTool() {
    if (!selectItemData_) return;
    // selectedNum_ is what the slider last reported, in items, not minutes.
    const AttrList cost{{E_ROLE_ATTR_TYPE::TOOL, selectItemData_->subtype, selectedNum_}};
    if (Game.checkEnoughAndTips(cost)) doOpt(cost);
}

void CCBuildingSpeedUp::onOneKey() {
    const AttrList cost = home().getBuildingFinishSpeedUpCost(type_, id_, ONE_KEY);
    if (!cost.empty() && Game.checkEnoughAndTips(cost)) doOpt(cost);
}

void CCBuildingSpeedUp::doOpt(const AttrList& cost) {
    // Building and tech ids go to different requests, so type_ has to decide here as it does for
    // the times.
    if (type_ == 1) return home().reqBuildingUpgrade(id_, E_BUILDING_OPT::SPEED_UP, cost);
    home().reqTechUpgrade(id_, E_BUILDING_OPT::SPEED_UP, cost);
}
