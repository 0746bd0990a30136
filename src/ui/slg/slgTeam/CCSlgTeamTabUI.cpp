/*
 * Shows one of two pages under a pair of tabs, with the soldier count above them. The constructor,
 * a tab click and outside callers through onTabClicked all settle on m_tab_type, and updateTab
 * then swaps the page to match it. The page is held in p_win_lst, which has at most one entry, so
 * the old page has to be destroyed before the new one is pushed. Messages and the soldier limit
 * event only refresh the count and the tab marks, not the page.
 */
#include "ui/slg/slgTeam/CCSlgTeamTabUI.h"

#include "Game.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/slg/slgTeam/CCSlgTeamEditUI.h"
#include "ui/slg/slgTeam/CCSlgTeamStatusUI.h"
#include "util/common_util.h"

namespace {

// The current tab takes no touches, so only the other one can be clicked.
void showAsCurrent(CheckBox& tab, bool current) {
    tab.setSelected(current);
    tab.setTouchEnabled(!current);
    tab.at("txt").setVisible(!current);
    tab.at("txtFocus").setVisible(current);
}

}  // namespace

// Any value other than Status falls back to Edit, so a page is always chosen.
CCSlgTeamTabUI::CCSlgTeamTabUI(BaseCom* ctrler, int tab) : UIer(ctrler), m_tab_type(tab == Status ? Status : Edit) {
    loadLayout("ui/slg/slgteam/CCSlgTeamTabUI", ViewType::pageScr);
    for (const int each : {Edit, Status}) {
        auto& box = at<CheckBox>("tab" + std::to_string(each));
        box.addEventListener({this, [this, each](CheckBox&, bool) { onTabClicked(each); }});
    }
    onClick("btnAdd", [this] { onBtnAdd(); });
    listenCustomEvent(GlobalEvent::ON_SOLDIER_MAX_CHANGE, [this] { updatePanel(); });
    updatePanel();
    updateTab();
}

void CCSlgTeamTabUI::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    if (topic.cmd == 18020 || topic.cmd == 31006) updatePanel();
}

void CCSlgTeamTabUI::updatePanel() {
    updateTabRedStatus();
    at<Text>("labValue")
        .setString(formatText("%s/%s", common_util::unitConvert(Value(Game.ccBuildingCom->getSoldierNum())),
                              common_util::unitConvert(Value(Game.ccBuildingCom->getSoldierMaxNum()))));
}

void CCSlgTeamTabUI::updateTabRedStatus() {
    for (const int each : {Edit, Status}) at("tab" + std::to_string(each) + "/imgRed").setVisible(false);
}

void CCSlgTeamTabUI::onTabClicked(int tab) {
    // Asking for the tab already shown keeps its page and only restores the look of the box, which
    // a click may have toggled.
    if (tab == m_tab_type && !p_win_lst.empty()) return showAsCurrent(at<CheckBox>("tab" + std::to_string(tab)), true);
    m_tab_type = tab;
    updateTab();
}

void CCSlgTeamTabUI::updateTab() {
    destroyPages();
    for (const int each : {Edit, Status}) showAsCurrent(at<CheckBox>("tab" + std::to_string(each)), each == m_tab_type);
    Ref<UIer> page;
    if (m_tab_type == Edit) {
        page = make<CCSlgTeamEditUI>(Game.slgCom.get());
    } else {
        page = make<CCSlgTeamStatusUI>(Game.slgCom.get());
    }
    at("panSubSystem").add(page);
    p_win_lst.push_back(page);
}

void CCSlgTeamTabUI::destroyPages() {
    // The list is emptied before the pages are destroyed, so a call back into this view finds no
    // half-destroyed page.
    for (const Ref<UIer>& page : std::exchange(p_win_lst, {})) page->destroy();
}

void CCSlgTeamTabUI::onBtnAdd() {
    Game.ccBuildingCom->openMakeSoldierPanel();
}

void CCSlgTeamTabUI::destroy(Task closed) {
    destroyPages();
    UIer::destroy(closed);
}
