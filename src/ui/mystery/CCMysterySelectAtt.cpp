/*
 * Shows the player's attendants in a grid and gathers the ids picked for a trial. Filling the grid
 * goes through updateView, which sorts the list on its first call only. A tap edits
 * params_.tSelectList and then either refills the grid or closes the list. Closing runs through
 * destroy, which reports the picks by callback before the base class closes the screen.
 */
#include "ui/mystery/CCMysterySelectAtt.h"

#include <algorithm>

#include "Game.h"
#include "config/AttendantConfig.h"
#include "engine/widget/Text.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"

namespace {
constexpr int kCellsInRow = 3;
}  // namespace

CCMysterySelectAtt::CCMysterySelectAtt(MysterySelectAttParams params) : params_(std::move(params)) {
    bindWidgets();
    init();
}

void CCMysterySelectAtt::bindWidgets() {
    loadLayout("ui/Mystery/CCMysterySelectAtt", ViewType::fullScr);
}

bool CCMysterySelectAtt::isAttendSelect(int tid) const {
    return std::ranges::count(params_.tSelectList, tid) > 0;
}

void CCMysterySelectAtt::cancleSelectAttr(int tid) {
    const auto found = std::ranges::find(params_.tSelectList, tid);
    if (found != params_.tSelectList.end()) params_.tSelectList.erase(found);
}

bool CCMysterySelectAtt::isRecommend(int tid) const {
    return std::ranges::any_of(params_.tRecommend,
                               [tid](int type) { return AttendantTypeMap->checkAttType(tid, type); });
}

void CCMysterySelectAtt::init() {
    grid_.attach(at("scv"), {at("item")},
                 {this, [this](Node& cell, const AttendantData& attendant, int) { updateListItem(cell, attendant); }},
                 kCellsInRow);
    updateView();
}

void CCMysterySelectAtt::updateView() {
    if (!sortedOnce_) {
        sortedOnce_ = true;
        sorted_ = Game.attendantDB->getAttendantsList();
        // Recommended attendants come first, then higher power: 900 not recommended, 500 and 700
        // recommended gives 700, 500, 900. Being stable, the sort leaves ties in the database's
        // order.
        std::ranges::stable_sort(sorted_, [this](const AttendantData& a, const AttendantData& b) {
            const bool ra = isRecommend(a.tid), rb = isRecommend(b.tid);
            if (ra != rb) return ra;
            return a.power > b.power;
        });
    }
    grid_.setDataList(sorted_);
}

void CCMysterySelectAtt::updateListItem(Node& cell, const AttendantData& attendant) {
    cell.setTag(attendant.tid);
    AttendantCom::updateCardWidget(cell.at("itemCard"), attendant);
    cell.at<Text>("panPower/labPower").setString(std::to_string(attendant.power));
    const bool chosen = isAttendSelect(attendant.tid);
    cell.at("panSelect").setVisible(chosen);
    cell.at("imgRecom").setVisible(isRecommend(attendant.tid));
    // The handler keeps the chosen state from when the cell was filled, so a change to the picks
    // must be followed by a refill or by closing.
    onClick(cell, [this, tid = attendant.tid, chosen] { onClickCell(tid, chosen); });
}

void CCMysterySelectAtt::onClickCell(int tid, bool wasChosen) {
    if (wasChosen) {
        cancleSelectAttr(tid);
        updateView();
        return;
    }
    if (getSelectList() >= params_.maxCont || isAttendSelect(tid)) return;
    params_.tSelectList.push_back(tid);
    // With maxCont 3 and only two attendants in the list, the second pick already closes it.
    if (getSelectList() >= params_.maxCont || sorted_.size() <= params_.tSelectList.size()) {
        destroy();
        return;
    }
    updateView();
}

void CCMysterySelectAtt::finish() {
    if (told_) return;
    // Set before the callback, so a callback that closes the list again does not report twice.
    told_ = true;
    params_.cb(params_.tSelectList);
}

void CCMysterySelectAtt::destroy(Task closed) {
    finish();
    UIer::destroy(closed);
}
