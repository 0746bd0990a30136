/*
 * Fills one member's card from the record it was opened with and adds a button for each privilege
 * LeagueDB grants the viewer over that member. A click goes to onAction, which asks for
 * confirmation first; the request leaves only from the dialog's second callback. The card is drawn
 * once in the constructor and closes when the appointment's callback runs.
 */
#include "ui/league/LeagueMemberDetailUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/league/LeagueCom.h"
#include "ui/role/PlayerDB.h"
#include "util/view_util.h"

namespace {

/// 27005's code for handing the leadership to a manager.
constexpr int kHandOver = 0;
constexpr double kButtonGap = 10;

// Every action besides promotion and demotion borrows the btnFire look; the wording on the clone
// comes from getPrivilegeBtnStr.
const char* templateOf(E_LEAGUE_PRIVILEGE_TYPE action) {
    switch (action) {
        case E_LEAGUE_PRIVILEGE_TYPE::PROMOTION: return "btnPromotion";
        case E_LEAGUE_PRIVILEGE_TYPE::DEMOTION: return "btnDemotion";
        default: return "btnFire";
    }
}

}  // namespace

LeagueMemberDetailUI::LeagueMemberDetailUI(BaseCom* ctrler, LeagueMemberData member)
    : UIer(ctrler), m_data(std::move(member)) {
    loadLayout("ui/league/leagueMemberDetailUI", ViewType::partScr);
    const Color color = Game.playerDB->getDHNameColor(m_data.dh_id);
    auto& name = at<Text>("labName");
    name.setString(m_data.name);
    name.setTextColor(color);
    at<Text>("labJob").setString(LeagueDB::getJobName(m_data.job_id));
    // The guild's name comes from the viewer's own data, so the card fits only members of the
    // viewer's guild.
    at<Text>("labLeague").setString(Game.leagueDB->getMyData().name.value_or(""));
    auto& rank = at<Text>("labDH");
    rank.setString(Game.playerDB->getDHName(m_data.dh_id));
    rank.setTextColor(color);
    at<Text>("labPower").setString(std::to_string(m_data.ss_power.value_or(0)));
    at<Text>("fntVip").setString(stringCfgCom.contentfmt("chat_tips_1", m_data.vip));
    at<Text>("labSex").setString(Game.playerDB->getGenderName(m_data.sex));
    ComponentRender::renderPanRoleHead(at("nodeRole"), {.avatar_id = m_data.avatar, .pendant_id = m_data.pendant});

    for (const char* model : {"btnPromotion", "btnDemotion", "btnFire"}) at(model).setVisible(false);
    // A record without a player id counts as id 0, here and in onAction.
    const int64_t target = m_data.player_id.value_or(0);
    Node& panel = at("panBtns");
    common_util::Widgets buttons;
    for (const E_LEAGUE_PRIVILEGE_TYPE action : Game.leagueDB->getPrivilegeToOther(m_data.job_id, target)) {
        const Ref<Widget> button = at(templateOf(action)).deepClone<Widget>();
        static_cast<Button&>(*button).setTitleString(Game.leagueDB->getPrivilegeBtnStr(m_data.job_id, action, target));
        panel.add(button);
        onClick(*button, [this, action] { onAction(action); });
        buttons.push_back(button.get());
    }
    // The layout needs the finished list, because the row is centred as a whole.
    common_util::compose_and_center_widgets(buttons, panel, {.gap = kButtonGap});
}

void LeagueMemberDetailUI::onAction(E_LEAGUE_PRIVILEGE_TYPE action) {
    const int64_t target = m_data.player_id.value_or(0);
    // On the own card whichever button was pressed means quitting, and the action itself is not
    // passed on.
    if (Game.playerDB->isPlayerSelf(target)) {
        Game.tinyCom->showModalDialog({.content = stringCfgCom.content("league_quit"),
                                       .callback1 = {this, [] {}},
                                       .callback2 = {this, [] { Game.leagueCom->reqToQuitLeague(); }}});
        return;
    }
    // The enum's numeric value is both the job code of the request and the suffix of the dialog
    // text, so its values must not be renumbered. Promoting someone who is already a manager
    // becomes 0: the dialog asks with league_appoint_Job0 and the request carries 0.
    int code = int(action);
    if (action == E_LEAGUE_PRIVILEGE_TYPE::PROMOTION && m_data.job_id == int(E_LEAGUE_JOB::MANAGER)) code = kHandOver;
    const auto confirmed = [this, target, code] {
        Game.leagueCom->appointLeagueJob(target, code, {this, [this] { destroy(); }});
    };
    Game.tinyCom->showModalDialog({.content = stringCfgCom.content("league_appoint_Job" + std::to_string(code)),
                                   .callback1 = {this, [] {}},
                                   .callback2 = {this, confirmed}});
}
