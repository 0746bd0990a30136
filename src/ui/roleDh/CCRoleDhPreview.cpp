/*
 * Lists the ranks in a scrolling ladder, opened at the player's own rank. The entries come ready
 * from dhCom; fillCell turns one into a cell and leaves its text lines and attendant heads to
 * updateDhFuncList. Once the list is filled, panelRollIn hides the contents and unrolls the
 * background, and the contents fade in when it has reached its full height.
 */
#include "ui/roleDh/CCRoleDhPreview.h"

#include <cmath>

#include "Game.h"
#include "config/DhConfig.h"
#include "config/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/text/Lettering.h"
#include "engine/widget/Text.h"
#include "ui/common/decorator.h"
#include "ui/role/PlayerDB.h"
#include "ui/roleDh/dh_lines.h"

namespace {

constexpr double kStarScale = 0.45;

}  // namespace

CCRoleDhPreview::CCRoleDhPreview(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/role/CCRoleDhPreview", ViewType::partScr);
    setDark(false);
    onClick("btnBack", [this] { destroy(); });
    ladder_.attach(at("scv"), {at("panItem")}, {this, &CCRoleDhPreview::fillCell});
    const std::vector<DhPreviewEntry> entries = Game.dhCom->getDhPreviewList();
    ladder_.setDataList(entries);
    const int rank = Game.playerDB->getCurDHId();
    const auto current = std::ranges::find(entries, rank, &DhPreviewEntry::id);
    // The jump takes a position in the list, not a rank id, and is skipped when the current rank
    // is not listed.
    if (current != entries.end()) ladder_.jumpToItem(int(current - entries.begin()));
    panelRollIn();
}

void CCRoleDhPreview::fillCell(Node& cell, const DhPreviewEntry& entry, int /*index*/) {
    cell.at("imgMark").setVisible(entry.mark);
    // Id 0 marks a blank, which has no rank to look up. The parts are switched both ways, so a
    // cell filled before shows nothing of its old entry.
    const bool blank = entry.id == 0;
    cell.at("panUnknown").setVisible(blank);
    cell.at("panFigure").setVisible(!blank);
    cell.at("panStar").setVisible(!blank);
    cell.at("funcList").setVisible(!blank);
    if (blank) return;
    RoleDhCom::updateDhStarSpine(cell.at("panStar"), entry.id, false, kStarScale);
    RoleDhCom::updateDhNameSpine(cell.at("panFigure"), entry.id);
    updateDhFuncList(cell.at("funcList"), entry.id);
}

void CCRoleDhPreview::updateDhFuncList(Node& list, int rankId) {
    // Lines are appended below, so those of an earlier fill have to go first.
    list.removeAllChildren();
    const DhRow& rank = DhConfig.get(rankId);
    Node& model = at("funcItem");
    for (const DhFuncLine& entry : rank.func_list2) {
        Node& line = list.add(model.deepClone<Node>());
        line.at("panAtt").setVisible(false);
        fitDhFuncLine(line, entry.des, DhLineCount::ByLineFeeds, line.at<Text>("labDesc").getFontSize());
    }
    if (rank.att_recruit.empty()) return;
    Node& line = list.add(model.deepClone<Node>());
    line.at<Text>("labDesc").setString(stringCfgCom.content("dh_task_func"));
    Node& heads = line.at("panAtt");
    heads.setVisible(true);
    line.setContentHeight(line.getContentHeight() + heads.getContentHeight() * heads.getScaleY());
    for (const int tid : rank.att_recruit) {
        Node& head = heads.add(at("attItem").deepClone<Node>());
        decorator::initAttendantHead(head, tid);
        onClick(head, [rankId, tid] { Game.dhCom->openAttRecurit(rankId, tid); });
    }
}

void CCRoleDhPreview::panelRollIn() {
    for (const char* name : {"scv", "font_img", "icon"}) at(name).setOpacity(0);
    Node& background = at("bg");
    const double full = background.getContentHeight();
    background.setContentHeight(100);
    // Grows by 100 a step. With a full height of 750 it goes 200, 300 and so on to 700, and then
    // std::min stops it at 750.
    background.runAction(act::repeatForever(
        act::sequence({act::call({this,
                                  [this, full] {
                                      Node& bg = at("bg");
                                      bg.setContentHeight(std::min(bg.getContentHeight() + 100, full));
                                      if (bg.getContentHeight() < full) return;
                                      // Ends the endless repeat. The fades below run on other
                                      // nodes, so they are not affected.
                                      bg.stopAllActions();
                                      for (const char* name : {"scv", "font_img", "icon"}) {
                                          at(name).runAction(act::fadeIn(0.5));
                                      }
                                  }}),
                       act::delay(0.01)})));
}
