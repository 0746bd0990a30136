/*
 * Draws one page of pellet holes as a ring and keeps track of which hole is selected. selected_
 * holds the page and index, which the store's helpers turn into a running hole id and back.
 * Choosing goes through select or turnPage, which redraw with onPelletRefresh and then reset the
 * automatic wash; init picks the first hole to show. busy_ lists the holes whose activation or
 * wash is still playing: showHole leaves their pictures to PelletEffects until the index is
 * removed.
 */
#include "ui/attendant/ComponentPellet.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "engine/action/Actions.h"
#include "engine/widget/Text.h"
#include "protocol/item.h"
#include "protocol/player.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/decorator.h"
#include "ui/perform/PerformMgr.h"

namespace {

constexpr int kHoles = PelletRules::kHolesPerPage;
constexpr int kLevelsPerPage = kHoles * PelletRules::kLevelsPerHole;
constexpr E_COLOR_TYPE kWorthWashing = E_COLOR_TYPE::GREEN;
constexpr double kRingRadius = 168;

void showCost(Node& panel, const AttrList& costs) {
    // Only the first cost is shown, and an empty list hides the panel, since front() needs an
    // element.
    panel.setVisible(!costs.empty());
    if (!costs.empty()) decorator::showHeldOverNeeded(panel, costs.front());
}

}  // namespace

ComponentPellet::ComponentPellet(const AttendantData& attendant, const AttendantList& list, bool isOther)
    : AttendantPage("ui/attendant/componentPellet", attendant, list, isOther) {
    Node& ring = at("panPellet");
    for (int index = 1; index <= kHoles; ++index) {
        // Index 1 has the offset (0, 168) from the centre; with five holes index 2 follows at 72
        // degrees, about (160, 52).
        const double angle = (index - 1) * 2 * std::numbers::pi / kHoles;
        Node& cell = ring.add(at("pelletItem").deepClone());
        cell.setName("panPellet_" + std::to_string(index));
        cell.setPosition(ring.getContentWidth() / 2 + kRingRadius * std::sin(angle),
                         ring.getContentHeight() / 2 + kRingRadius * std::cos(angle));
        cell.at("panSelected")
            .runAction(act::repeatForever(act::sequence({act::scaleTo(0.6, 1.06), act::scaleTo(0.6, 1)})));
        onClick(cell, [this, index] { select({selected_.page, index}); });
    }
    effects_ = addComponent<PelletEffects>();

    const auto openDetail = [this] { Game.attendantCom->openPelletDetailUI(data_, selected_.page); };
    onClick("btnAllAttr", openDetail);
    onClick("btnPelletTips", openDetail);
    onClick("panCentre", [=, this] {
        if (pageQuality() > 1) openDetail();
    });
    onClick("btnL", [this] { turnPage(-1); });
    onClick("btnR", [this] { turnPage(1); });
    onNotify({cmd::ItemUpdate, cmd::UpdatePlayerAttr}, [this] {
        showCosts();
        showTitle();
    });
    bindActions();
    // Comes last, because drawing needs the cells and effects_ made above.
    init();
}

void ComponentPellet::onExit() {
    // Leaving in the middle of an activation would otherwise keep the messages locked, as
    // endActivation may not run any more.
    if (Game.pfmMgr) Game.pfmMgr->setMsgLock(false);
    AttendantPage::onExit();
}

// ---- Choosing

void ComponentPellet::init() {
    // Cleared first, so that the redraw below skips no hole.
    busy_.clear();
    int hole = isOther_ ? AttendantDB::getActivateMaxPelletId(data_) : AttendantDB::getNextSelectedPelletId(data_);
    // When getPelletRedNum is 0, a hole worth washing takes precedence over the next one; without
    // such a hole the choice stands.
    if (!isOther_ && AttendantDB::getPelletRedNum(data_) == 0)
        hole = AttendantDB::checkAttActivePelletQualityWash(data_, kWorthWashing).value_or(hole);
    select(AttendantDB::pelletIdToPageAndIdx(hole));
}

void ComponentPellet::select(PelletPlace place) {
    // Read before selected_ changes, as selectedHole depends on it.
    const int previousQuality = qualityOf(selectedHole());
    selected_ = place;
    onPelletRefresh();
    resetAutoWash(previousQuality);
}

void ComponentPellet::turnPage(int step) {
    // busy_ holds indexes only, so index 2 left over from the old page would freeze hole 2 of the
    // new one.
    busy_.clear();
    const int page = std::clamp(selected_.page + step, 1, AttendantDB::getPelletMaxPage());
    const std::optional<int> washable = AttendantDB::checkAttPagePelletQualityWash(data_, page, kWorthWashing);
    select({page, washable ? AttendantDB::pelletIdToPageAndIdx(*washable).index : 1});
}

void ComponentPellet::selectNextHole() {
    const int next = selectedHole() + 1;
    // Hole ids run on across pages: after hole 5, the last of page 1, comes hole 6, index 1 of
    // page 2. When the next hole is closed the selection stays.
    if (AttendantDB::isThisPelletOpen(data_.level, next)) selected_ = AttendantDB::pelletIdToPageAndIdx(next);
    onPelletRefresh();
}

int ComponentPellet::selectedHole() const {
    return AttendantDB::getPelletHoleId(selected_.page, selected_.index);
}

int ComponentPellet::qualityOf(int hole) const {
    // The contains test comes before at, which needs an entry.
    return AttendantDB::isThisPelletOpen(data_.level, hole) && data_.pellet.contains(hole)
               ? data_.pellet.at(hole).quality
               : 0;
}

int ComponentPellet::pageQuality() const {
    return AttendantDB::getActivateQualityByPage(data_, selected_.page).value_or(0);
}

// ---- Drawing

void ComponentPellet::onPelletRefresh() {
    for (int index = 1; index <= kHoles; ++index) showHole(index);
    // The centre is not redrawn while a hole is busy; a wash updates it through changeCentre when
    // its effect ends.
    if (busy_.empty()) effects_->showCentre(data_.race, pageQuality());
    effects_->announceBonus(pageQuality());
    at("labPelletPercent").setVisible(data_.level > 1);
    at<Text>("labPelletPercent").setString(stringCfgCom.contentfmt("pellet_tips_2", data_.pellTotalScore));
    showButtons();
    showCosts();
    showTitle();
}

void ComponentPellet::showHole(int index) {
    Node& cell = effects_->cell(index);
    // The selection mark moves even on a busy hole; the rest belongs to the running effect until
    // the index leaves busy_.
    cell.at("panSelected").setVisible(index == selected_.index);
    if (busy_.contains(index)) return;

    const int hole = AttendantDB::getPelletHoleId(selected_.page, index);
    const int quality = qualityOf(hole);
    const bool ready =
        AttendantDB::isThisPelletOpen(data_.level, hole) && AttendantDB::checkThisPelletCanActivate(data_, hole);
    for (const char* part : {"panShow", "panShowTxt", "labAttr"}) cell.at(part).setVisible(quality > 0);
    for (const char* part : {"panLock", "labLevel"}) cell.at(part).setVisible(quality == 0);
    cell.at("imgLock").setVisible(!ready);
    cell.at("panCanActivate").setVisible(ready);
    cell.at("panChange").hide();
    cell.at("panShow").stopAllActions();
    cell.at<Text>("labLevel")
        .setString(formatText("%s%s", hole * PelletRules::kLevelsPerHole, stringCfgCom.content("common_lv")));
    effects_->showLine(index, quality);
    if (quality == 0) return;

    const AttInnerPelletRow& row = AttendantDB::getPelletHoleData(data_.pellet_type, hole);
    const int percent = data_.pellet.at(hole).percent;
    cell.at<Text>("labValue").setString(formatText("%s/%s", row.valueAt(percent), row.attr.num));
    cell.at<Text>("labAttr").setString(Game.attrCom->getAttrData(row.attr).name);
    cell.at<Text>("labQuality").setString(AttendantDB::getPelletQualityName(quality));
    // The value, its attribute and the quality's name all wear the quality's colour.
    for (const char* label : {"labValue", "labAttr", "labQuality"})
        cell.at<Text>(label).setTextColor(AttendantDB::getPelletQualityNameColor(quality));
    // 100.0 keeps the fraction: 45 becomes 0.45, where whole-number division would give 0.
    effects_->showFill(index, quality, percent / 100.0);
}

void ComponentPellet::showButtons() {
    const bool filled = qualityOf(selectedHole()) > 0;
    const bool perfect = filled && data_.pellet.at(selectedHole()).percent >= 100;
    at("panPelletButton").setVisible(!isOther_);
    at("btnStopWash").setVisible(autoWashing_);
    // An empty hole offers activation, a partly filled one washing, and a perfect one its own
    // panel; while an automatic wash runs, the stop button takes the place of both wash panels.
    at("panPelletActivate").setVisible(!filled && busy_.empty());
    at("panPelleWash").setVisible(filled && !perfect && !autoWashing_);
    at("panPelleWashFull").setVisible(perfect && !autoWashing_);
}

void ComponentPellet::showCosts() {
    const AttInnerPelletRow& row = AttendantDB::getPelletHoleData(data_.pellet_type, selectedHole());
    showCost(at("panCost"), row.washCost(WashKind::NORMAL));
    showCost(at("panHighCost"), row.washCost(WashKind::HIGH_LEVEL));
    showCost(at("panSafeCost"), row.cost_safe);
    const int quality = qualityOf(selectedHole());
    const bool affordable =
        !row.cost_pellet.empty() && Game.getNum(row.cost_pellet.front()) > row.cost_pellet.front().num;
    at("btnWash/imgRed").setVisible(quality > 0 && quality <= toInt(kWorthWashing) && affordable);
}

void ComponentPellet::showTitle() {
    const int page = selected_.page;
    // Page 1 would begin at level 0, so it is raised to 1; page 2 begins at kLevelsPerPage and
    // ends at twice that.
    at<Text>("labPelletTitle")
        .setString(
            stringCfgCom.contentfmt("pellet_1", std::max(1, (page - 1) * kLevelsPerPage), page * kLevelsPerPage));
    const PelletArrows waiting = AttendantDB::checkThisPagePelletCanActivate(data_, page);
    // The range test comes first, so no page before the first or after the last is asked about.
    const auto washable = [&](int other) {
        return other >= 1 && other <= AttendantDB::getPelletMaxPage() &&
               AttendantDB::checkAttPagePelletQualityWash(data_, other, kWorthWashing);
    };
    at("btnL/imgRed").setVisible(!isOther_ && (waiting.left || washable(page - 1)));
    at("btnR/imgRed").setVisible(!isOther_ && (waiting.right || washable(page + 1)));
}
