/*
 * Fills a list with the attendants that can still be lent and shows the lent one in a separate row
 * above the panel's placeholder text. The buttons change nothing on screen themselves: they send a
 * request whose callback asks for the help info again, and that message is what triggers refresh.
 */
#include "ui/deploy/DispathAttendant.h"

#include "Game.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/league_help.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/attendant/AttendantLooks.h"
#include "ui/common/decorator.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"

namespace {

constexpr int kSelectedZOrder = 100;

}  // namespace

DispathAttendant::DispathAttendant(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/deploy/dispathAttendant", ViewType::partScr);
    onClick("panMain/panHead/btnClose", [this] { onClose(); });
    refreshOn({cmd::LeagueHelpInfo});
    refresh();
}

void DispathAttendant::refresh() {
    auto& list = at<ListView>("panMain/lv");
    list.removeAllItems();
    const Node& model = at("panItem");
    for (const AttendantData& attendant : Game.attendantDB->getAttendantsList()) {
        // The lent attendant has its own row, so it is left out here to avoid showing it twice.
        if (Game.leagueDB->isMyDispathAttendant(attendant.tid)) continue;
        const Ref<Widget> row = model.deepClone<Widget>();
        fillRow(*row, attendant, false);
        list.pushBackCustomItem(row);
    }
    Node& main = at("panMain");
    Node& empty = at("panMain/Text_12");
    if (const auto lent = Game.leagueDB->getMyHelpAttData()) {
        // The row is cloned once, at the placeholder's position, and only refilled on later
        // refreshes, so copies do not pile up in the panel.
        if (!selectedItem_) {
            selectedItem_ = model.deepClone<Widget>();
            selectedItem_->setName("selected_item");
            selectedItem_->setPosition(empty.getPosition());
            main.addChild(selectedItem_, kSelectedZOrder);
        }
        fillRow(*selectedItem_, *lent, true);
        empty.setVisible(false);
    } else {
        empty.setVisible(true);
        if (selectedItem_) {
            selectedItem_->removeFromParent();
            // Cleared so that the next loan clones a new row instead of filling one that has left
            // the panel.
            selectedItem_ = nullptr;
        }
    }
}

void DispathAttendant::fillRow(Node& row, const AttendantData& attendant, bool lent) {
    row.at("btnSelect").setVisible(!Game.leagueDB->isMyDispathAttendant(attendant.tid) && !lent);
    // Nothing here hides btnCancel, so list rows keep the visibility set in the template.
    if (lent) row.at("btnCancel").setVisible(true);
    Node& show = row.at("panShow");
    show.at<Text>("labType").setString("[" + AttendantLooks::getAttendantTypeStr(attendant.tid) + "]");
    decorator::initAttendantHead(show.at("panHead"), attendant);
    show.at<Text>("labName").setString(attendant.name);
    const Done askAgain{this, [](int) { Game.leagueCom->reqGetLeagueHelpInfo(); }};
    // The tid is copied because the attendant behind the reference may be gone by the time of the
    // click.
    onClick(row.at("btnSelect"), [askAgain, tid = attendant.tid] { Game.leagueCom->reqLeagueHelp(tid, askAgain); });
    // Tid 0 asks for the current loan to be withdrawn.
    onClick(row.at("btnCancel"), [askAgain] { Game.leagueCom->reqLeagueHelp(0, askAgain); });
}
