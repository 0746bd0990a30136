/*
 * Lets the player page through monster levels and confirm one, for a new team or for the present
 * one. page_ is the state that everything shares: it counts from 0, so page 0 is level 1, and it
 * stays between 0 and maxPage_. The constructor finds maxPage_ first, then builds the pages and
 * picks the starting one. Arrows and swipes both end in showPage, and onBtnOk turns page_ back
 * into a level and sends the request. Confirming does not close the view; the notifications bound
 * in the constructor do.
 */
#include "ui/team/CCTeamTargetEditView.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "data/GameCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/PageView.h"
#include "engine/widget/Text.h"
#include "protocol/levels.h"
#include "types/GlobalEvent.h"
#include "types/SlgType.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/role/PlayerDB.h"
#include "ui/team/CCTeamCom.h"

namespace {

/// A finger must travel further than this to turn a page.
constexpr double kSwipeDistance = 1;

// Both missing entries and stored values below 1 give 1, so there is at least one page to show.
int highestTeamMonsterLevel() {
    const auto* bySubtype = SlgMonsterMaxLv.find(int(SLG_MON_TYPE::TeamMon));
    if (!bySubtype) return 1;
    const auto level = bySubtype->find(0);
    return level == bySubtype->end() ? 1 : std::max(1, level->second);
}

}  // namespace

// Any editType other than Modify is treated as Create.
CCTeamTargetEditView::CCTeamTargetEditView(BaseCom* ctrler, E_TEAM_TYPE type, int editType)
    : UIer(ctrler), teamType_(type), editType_(editType == Modify ? Modify : Create) {
    loadLayout("ui/team/CCTeamTargetEditView", ViewType::partScr);
    // This is the index of the last page, so a highest level of 12 gives 11. initPageView and
    // initInfo both read it and must run later.
    maxPage_ = highestTeamMonsterLevel() - 1;
    onClick("mask", [this] { destroy(); });
    onClick("btnPre", &CCTeamTargetEditView::prePage);
    onClick("btnNext", &CCTeamTargetEditView::nextPage);
    onClick("btnOk", &CCTeamTargetEditView::onBtnOk);
    onNotify({GlobalEvent::MK_TEAM_JOIN_TEAM}, [this] { destroy(); });
    // The success tip waits for this notification, so a click on btnOk alone claims nothing.
    onNotify({cmd::TeamChangeTargetLv}, [this] {
        Game.tipMsg(stringCfgCom.content("common_modify_succ"));
        destroy();
    });
    at<Widget>("panPage").addTouchEventListener({this, &CCTeamTargetEditView::onPageAreaTouch});
    initPageView();
    initInfo();
}

void CCTeamTargetEditView::initPageView() {
    auto& pages = at<PageView>("pageView");
    // The page view's own dragging is off, since it would turn pages without updating page_ and
    // the arrows. onPageAreaTouch handles swipes instead.
    pages.setTouchEnabled(false);
    Node& model = at("panItem");
    for (int level = 1; level <= maxPage_ + 1; ++level) {
        const Ref<Widget> page = model.deepClone<Widget>();
        page->at<Text>("labLv").setString(formatText("%s", level));
        pages.addPage(page);
    }
}

void CCTeamTargetEditView::initInfo() {
    at<Text>("labName").setString(stringCfgCom.contentfmt("mk_team_name", Game.playerDB->getPlayerName()));
    int start = levelBefore(Game.teamCom->getLastTargetLv());
    if (editType_ == Create) {
        at<Text>("labCount").setString(formatText("%s", kTeamSeats));
    } else {
        if (const TeamListInfo* listed = Game.teamCom->getMyTeamListInfo(teamType_)) {
            // The level of the configured monster goes before the team's target_lv, which serves
            // only when there is no target id or no row for it.
            const WorldMonsterRow* monster =
                listed->target_id > 0 ? WorldMonsterConfig.find(listed->target_id) : nullptr;
            start = levelBefore(monster ? monster->lv : listed->target_lv);
        }
        const auto [members, most] = Game.teamCom->getTeamMenberNum(teamType_);
        at<Text>("labCount").setString(formatText("%s/%s", members, most));
        at<Button>("btnOk").setTitleText(stringCfgCom.content("mk_team_tip62"));
    }
    // The start may lie outside the pages, for example when a remembered level is no longer
    // offered. With maxPage_ 11, a start of -1 becomes 0 and 14 becomes 11.
    page_ = std::clamp(start, 0, maxPage_);
    refreshPageBtnState();
    // The delayed call reads page_ when it runs, so a page turned in the meantime is kept.
    doSthDelay([this] { at<PageView>("pageView").setCurrentPageIndex(page_); });
}

void CCTeamTargetEditView::refreshPageBtnState() {
    at<Widget>("btnPre").setEnabled(page_ > 0);
    at<Widget>("btnNext").setEnabled(page_ < maxPage_);
}

// Does no range check of its own; nextPage and prePage limit the index before they call it.
void CCTeamTargetEditView::showPage(int page) {
    page_ = page;
    at<PageView>("pageView").scrollToPage(page_);
    refreshPageBtnState();
}

void CCTeamTargetEditView::nextPage() {
    showPage(std::min(page_ + 1, maxPage_));
}

void CCTeamTargetEditView::prePage() {
    showPage(std::max(page_ - 1, 0));
}

void CCTeamTargetEditView::onBtnOk() {
    const int level = page_ + 1;
    if (editType_ == Modify) return Game.teamCom->reqChangeTargetLv(level);
    if (!Game.teamCom->isInTeam(teamType_)) return Game.teamCom->reqTeamOpt(E_TEAM_OPT::CREATE_WITH_LV, level);
    if (Game.teamCom->isTeamLocking(teamType_)) return Game.tipMsg(stringCfgCom.content("mk_team_tip8"));
    // Holds only a copy of the level and is tied to Game.teamCom below, so creating the new team
    // after quitting the old one does not depend on this view.
    const auto create = [level] { Game.teamCom->reqTeamOpt(E_TEAM_OPT::CREATE_WITH_LV, level); };
    Game.tinyCom->showModalDialog({.content = stringCfgCom.content("mk_team_tip17"),
                                   .callback1 = {this, [](bool) {}},
                                   .callback2 = {this, [create](bool) {
                                                     Game.teamCom->reqQuitTeam(0, {Game.teamCom.get(), create});
                                                 }}});
}

// Pages follow the finger: moving from x 100 to 160 gives 60 and goes back a page, from 160 to 100
// gives -60 and goes forward. Travel from -1 to 1 turns nothing.
void CCTeamTargetEditView::onPageAreaTouch(Widget& area, TouchType type) {
    if (type != TouchType::ended) return;
    const double travel = area.getTouchEndPosition().x - area.getTouchBeganPosition().x;
    if (travel > kSwipeDistance) {
        prePage();
    } else if (travel < -kSwipeDistance) {
        nextPage();
    }
}

// Touches outside the page area are the widgets'; the view itself never closes on one.
void CCTeamTargetEditView::onTouchEnded(const Touch&) {}
