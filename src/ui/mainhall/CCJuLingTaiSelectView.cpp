/*
 * Lists the attendants that no slot holds, in the order CCJuLingTaiCom sorts them, and sends the
 * chosen one to the slot given at construction. Choosing sends the request and closes the view at
 * once, without waiting for the reply.
 */
#include "ui/mainhall/CCJuLingTaiSelectView.h"

#include "Game.h"
#include "config/AttendantRules.h"
#include "config/StringTable.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "ui/common/decorator.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/CCJuLingTaiCom.h"

CCJuLingTaiSelectView::CCJuLingTaiSelectView(BaseCom* ctrler, int pos) : UIer(ctrler), pos_(pos) {
    loadLayout("ui/mainhall/CCJuLingTaiSelectView", ViewType::partScr);
    onClick("mask", [this] { destroy(); });
    onClick("btnClose", [this] { destroy(); });
    list_.attach(at("scv"), {at("panItem"), 8},
                 {this, [this](Node& cell, const AttendantData& attendant, int) { fillCell(cell, attendant); }});
    list_.setDataList(Game.ccJuLingTaiCom->getSortedAttList());
}

void CCJuLingTaiSelectView::fillCell(Node& cell, const AttendantData& attendant) {
    decorator::initAttendantHead(cell.at("panAttendant"), attendant);
    cell.at<Text>("labLv").setString(std::to_string(attendant.level));
    cell.at<Text>("labMax").setString("/" + std::to_string(Game.ccBuildingCom->getAttMaxLv()));
    const bool full = CCJuLingTaiCom::isFull(attendant);
    const int64_t need = AttendantRules::getAttendantLevelExp(attendant.level);
    auto& bar = cell.at<LoadingBar>("progressBar");
    if (full) {
        bar.setPercent(100);
        bar.at<Text>("labDesc").setString(stringCfgCom.content("equip_lv_max"));
    } else {
        // With 50 of 200 experience the bar stands at 25. A need of 0 is reckoned as 1, which
        // avoids a division by zero.
        bar.setPercent(100.0 * double(attendant.exp) / double(std::max<int64_t>(need, 1)));
        bar.at<Text>("labDesc").setString(formatText("%d/%d", attendant.exp, need));
    }
    cell.at<Widget>("btnSelect").changeEnabled(!full);
    // The handler keeps its own copy of the tid, because it runs long after this call's attendant
    // reference was passed in.
    onClick(cell.at("btnSelect"), [this, tid = attendant.tid] {
        Game.ccJuLingTaiCom->reqSelectToTrain(pos_, tid);
        destroy();
    });
}
