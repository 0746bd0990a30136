/*
 * Lists appearance rows as groups of cells, tracks one selected id, and sends requests to activate
 * or wear it. addGroup() and adoptCell() record each cell in cells_; redraw() then paints the
 * marks, name, preview and countdown from cells_ and selectedId_. New cells carry no marks until
 * redraw() or select() runs. An activation is drawn only when the ExteriorChange notice arrives.
 */
#include "ui/role/AppearanceView.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"

namespace {

using Shape = E_ROLE_SHAPE_TYPE;

constexpr double kCountdownInterval = 1;
constexpr int kWear = 1;

/// 0 for what is permanent or not owned.
int64_t endTimeOf(const RoleResRow& row) {
    // The values are used as end timestamps, whatever the getters are called: updateCountdown()
    // subtracts the current time from them.
    switch (row.sub_type) {
        case Shape::AVATAR: return Game.playerDB->getAvatarLeftTime(row.id);
        case Shape::PENDANT: return Game.playerDB->getPendantLeftTime(row.id);
        case Shape::TITLE: return Game.playerDB->getTitleLeftTime(row.id);
        case Shape::FIGURE: return Game.playerDB->getFigureLeftTime(row.id);
        default: return 0;
    }
}

}  // namespace

AppearanceView::AppearanceView(std::string_view layout) {
    loadLayout(layout, ViewType::partScr);
    onNotify({cmd::ExteriorChange}, &AppearanceView::redraw);
    addEnterFunction({this, [this] { scheduleUpdate(kCountdownInterval, {this, &AppearanceView::updateCountdown}); }});
}

// The pointers lead into RoleResConfig itself, so they hold only as long as its rows stay in
// place.
AppearanceView::Rows AppearanceView::rowsOf(RoleResType type) {
    Rows rows;
    for (const RoleResRow& row : RoleResConfig) {
        if (row.type == type) rows.push_back(&row);
    }
    return rows;
}

bool AppearanceView::isOwned(const RoleResRow& row) {
    switch (row.sub_type) {
        case Shape::AVATAR: return Game.playerDB->isHaveThisAvatar(row.id);
        case Shape::PENDANT: return Game.playerDB->isHaveThisPendant(row.id);
        case Shape::TITLE: return Game.playerDB->isHaveThisTitle(row.id);
        case Shape::FIGURE: return Game.playerDB->isHaveThisFigure(row.id);
        default: return false;
    }
}

// True for a row not yet owned whose attendant the player has. Titles never qualify, and neither
// does a row with attendant_tid 0.
bool AppearanceView::isActivatable(const RoleResRow& row) {
    return row.sub_type != Shape::TITLE && row.attendant_tid != 0 && !isOwned(row) &&
           Game.attendantDB->isHaveAttendant(row.attendant_tid);
}

void AppearanceView::clearGroups() {
    // The entries refer to the nodes removed below; one left behind would have redraw() paint a
    // cell that is gone.
    cells_.clear();
    auto& list = at<ScrollView>("scvGroups");
    list.removeAllChildren();
    list.jumpToTop();
}

void AppearanceView::addGroup(std::string_view headerKey, const Rows& rows) {
    Node& group = at("scvGroups").add(at("groupModel").deepClone());
    group.setName("group");
    group.at<Text>("panHeader/txt").setString(stringCfgCom.content(headerKey));
    Node& grid = group.at("panCells");
    const Node& model = at("cellModel");
    for (const RoleResRow* row : rows) {
        Node& cell = grid.add(model.deepClone());
        drawPicture(cell, *row);
        adoptCell(cell, *row);
    }
}

void AppearanceView::adoptCell(Node& cell, const RoleResRow& row) {
    cell.setName(formatText("cell%d", row.id));
    cells_.push_back({cell, row.id});
    onClick(cell, [this, id = row.id] { updateSelected(RoleResConfig.at(id)); });
}

// A click on an activatable row sends a request instead of redrawing. Until the notice comes the
// old mark stays on screen, though selectedId_ already names the new row and the timed countdown
// follows it.
void AppearanceView::updateSelected(const RoleResRow& row) {
    if (!isActivatable(row)) return select(row.id);
    // Drawn when the appearance arrives. An attendant's pendants are asked for as its avatar.
    selectedId_ = row.id;
    Game.playerCom->reqToActivateRoleShape(row.attendant_tid,
                                           row.sub_type == Shape::FIGURE ? Shape::FIGURE : Shape::AVATAR);
}

void AppearanceView::select(int id) {
    selectedId_ = id;
    redraw();
}

void AppearanceView::redraw() {
    for (const Cell& cell : cells_) drawMarks(*cell.node, RoleResConfig.at(cell.id));
    // An id of 0 means nothing is selected and must not reach the table lookup.
    at<Text>("labSelected").setString(selectedId_ == 0 ? "" : RoleResConfig.get(selectedId_).name);
    drawPreview();
    updateCountdown();
}

// Exactly one of owned, lock and activate is visible, since isActivatable() is false for an owned
// row.
void AppearanceView::drawMarks(Node& cell, const RoleResRow& row) const {
    const bool owned = isOwned(row);
    const bool activatable = isActivatable(row);
    cell.at("imgOwned").setVisible(owned);
    cell.at("imgLock").setVisible(!owned && !activatable);
    cell.at("panActivate").setVisible(activatable);
    cell.at("imgSelect").setVisible(row.id == selectedId_);
}

// Runs from the timer and from redraw(). An end time of 0 hides the panel; one that has passed
// keeps it visible at zero.
void AppearanceView::updateCountdown() {
    const RoleResRow* row = RoleResConfig.find(selectedId_);
    const int64_t endTime = row ? endTimeOf(*row) : 0;
    at("panTime").setVisible(endTime > 0);
    at<Text>("labTime").setString(TimeUtil.Get24FormatStr(std::max(0.0, endTime - TimeUtil.getCurTimeStamp())));
}

// Rows that are not owned can be selected too, so ownership is tested here. An empty selection
// gets the same message, whose key the caller supplies.
void AppearanceView::wearSelected(std::string_view notOwnedKey) {
    const RoleResRow* row = RoleResConfig.find(selectedId_);
    if (!row || !isOwned(*row)) return Game.tipMsg(stringCfgCom.content(notOwnedKey));
    Game.playerCom->reqExteriorChange(row->sub_type, row->id, kWear);
}
