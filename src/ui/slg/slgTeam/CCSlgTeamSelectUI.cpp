/*
 * Lets the player choose a troop for a march or for defence and hands the choice to the caller's
 * callback. The constructor dresses the window for attack or defence, then embeds the troop list
 * in select mode; a pick comes back through onTeamSelected, and the callback's answer decides
 * whether the window closes. The soldier count and the march time are rewritten together by
 * updatePanel, on opening and on later changes.
 */
#include "ui/slg/slgTeam/CCSlgTeamSelectUI.h"

#include "Game.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/slg/slgTeam/CCSlgTeamEditUI.h"
#include "ui/team/CCTeamCom.h"
#include "util/common_util.h"

namespace {
/// The defence picker's list gives way to the description.
constexpr double kDescHeight = 50;
}  // namespace

CCSlgTeamSelectUI::CCSlgTeamSelectUI(BaseCom* ctrler, SLG_TEAM_DEPLOY_TYPE deployType, Callback<bool(int)> confirm,
                                     std::optional<bool> costTili, std::optional<int> targetPos, SlgTeamSelectArgs args)
    : UIer(ctrler),
      p_deployType(deployType),
      p_comfirmCallBack(confirm),
      p_targetPos(targetPos),
      p_formationType(args.formationType) {
    loadLayout("ui/slg/slgteam/CCSlgTeamSelectUI", ViewType::modal);
    onClick("btnClose", [this] { destroy(); });
    onClick("btnAdd", [this] { onBtnAdd(); });
    Node& holder = at("panSubSystem");
    const bool defending = deployType != SLG_TEAM_DEPLOY_TYPE::Atk;
    at("imgDef").setVisible(defending);
    at("imgAtk").setVisible(!defending);
    at("txtDeployDesc").setVisible(defending);
    if (defending) {
        holder.setContentSize({holder.getContentWidth(), holder.getContentHeight() - kDescHeight});
        at("panWalkTime").setVisible(false);
    } else {
        const MyTeamInfo* team = Game.teamCom->getMyTeamInfo(E_TEAM_TYPE::SLG_TEAM);
        // Only a group march without a chosen target hides the time; a missing group and a
        // target_id of 0 count alike.
        const bool noTarget = p_formationType == SLG_FORMATION_TYPE::MKTeam && (!team || team->target_id == 0);
        at("panWalkTime").setVisible(!noTarget);
    }
    const Ref<CCSlgTeamEditUI> list =
        make<CCSlgTeamEditUI>(ctrler, true, deployType,
                              Callback<void(int)>{this, [this](int troop) { onTeamSelected(troop); }}, costTili, args);
    holder.add(list);
    // The holder keeps the list alive once the local Ref ends. Only a weak handle stays here, so
    // destroy() tests it first.
    p_subSystem = list.get();
    listenCustomEvent(GlobalEvent::ON_SOLDIER_MAX_CHANGE, [this] { updatePanel(); });
    updatePanel();
}

void CCSlgTeamSelectUI::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    if (topic.cmd == 18020 || topic.cmd == 31006) updatePanel();
}

void CCSlgTeamSelectUI::updatePanel() {
    at<Text>("labValue")
        .setString(formatText("%s/%s", common_util::unitConvert(Value(Game.ccBuildingCom->getSoldierNum())),
                              common_util::unitConvert(Value(Game.ccBuildingCom->getSoldierMaxNum()))));
    refrestWalkTime();
}

void CCSlgTeamSelectUI::refrestWalkTime() {
    auto& label = at<Text>("labWalkTime");
    // A given target tile takes precedence over the group's tar_time. With neither, the label
    // keeps the text it had.
    if (p_targetPos) {
        const int seconds = Game.slgCom->calcWorldLineWalkTime(Game.slgCom->getSelfPos(), *p_targetPos);
        return label.setString(TimeEx::getChTime(seconds));
    }
    const MyTeamInfo* team = Game.teamCom->getMyTeamInfo(E_TEAM_TYPE::SLG_TEAM);
    if (p_formationType == SLG_FORMATION_TYPE::MKTeam && team) label.setString(TimeEx::getChTime(team->tar_time));
}

void CCSlgTeamSelectUI::onTeamSelected(int troopId) {
    // Stored before the callback runs, so getSelectedTroop() already answers with this troop
    // inside it. A false answer leaves the window open for another pick.
    p_troop_id = troopId;
    if (p_comfirmCallBack(troopId)) destroy();
}

void CCSlgTeamSelectUI::onBtnAdd() {
    Game.ccBuildingCom->openMakeSoldierPanel();
}

void CCSlgTeamSelectUI::destroy(Task closed) {
    if (p_subSystem) p_subSystem->destroy();
    UIer::destroy(closed);
}
