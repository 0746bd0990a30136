#pragma once

#include <optional>

#include "ui/common/UIer.h"
#include "ui/slg/SlgBaseCom.h"

class CCSlgTeamEditUI;

/// The troop picker of a march: the troop list in select mode, the soldiers at home and the march time to the
/// target. The chosen troop goes to whoever opened it, whose answer true closes the picker.
class CCSlgTeamSelectUI : public UIer {
public:
    CCSlgTeamSelectUI(BaseCom* ctrler, SLG_TEAM_DEPLOY_TYPE deployType, Callback<bool(int)> confirm,
                      std::optional<bool> costTili = {}, std::optional<int> targetPos = {},
                      SlgTeamSelectArgs args = {});

    void notify(Topic topic, const EventData& data) override;
    void updatePanel();
    void destroy(Task closed = {}) override;
    int getSelectedTroop() const { return p_troop_id; }
    CCSlgTeamEditUI* getList() const { return p_subSystem.get(); }

private:
    void refrestWalkTime();
    void onTeamSelected(int troopId);
    void onBtnAdd();

    SLG_TEAM_DEPLOY_TYPE p_deployType;
    Callback<bool(int)> p_comfirmCallBack;
    std::optional<int> p_targetPos;
    SLG_FORMATION_TYPE p_formationType;
    int p_troop_id = 0;
    Weak<CCSlgTeamEditUI> p_subSystem;
};
