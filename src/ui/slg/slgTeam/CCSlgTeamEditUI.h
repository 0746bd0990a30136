#pragma once

#include <map>
#include <optional>
#include <vector>

#include "types/SlgType.h"
#include "ui/common/UIer.h"
#include "ui/slg/SlgBaseCom.h"

class Text;
class TouchListener;
class Widget;

/// The list of the player's world troops, a row each with its five attendant places, three talisman slots, soldiers,
/// power and state. In edit mode (the troops screen) it also lists the next troop to unlock and the defence troop, and
/// attendants and talismans are dragged from one troop to another; in select mode (the troop picker) the player picks
/// the troop to send. It changes nothing itself: it sends the line-up requests and redraws on their answers.
class CCSlgTeamEditUI : public UIer {
public:
    CCSlgTeamEditUI(BaseCom* ctrler, bool selMode = false, SLG_TEAM_DEPLOY_TYPE deployType = SLG_TEAM_DEPLOY_TYPE::Atk,
                    Callback<void(int)> selCallBack = {}, std::optional<bool> costTili = {},
                    SlgTeamSelectArgs args = {});

    bool isRepeat() const override { return true; }
    void notify(Topic topic, const EventData& data) override;
    void setSelectedTroop(int troopId);
    /// The buttons that differ from troop to troop answer with their layout tag plus the troop.
    int getOriTag(const Node& widget) const;

    /// The troops listed, in row order.
    const std::vector<int>& getTroopList() const { return p_troop_open_list; }
    /// The row of a troop, while it is shown.
    Node* getRow(int troopId) const;
    int getSelectedTroop() const { return p_curr_sel_index; }
    bool isDragging() const { return bool(panMoveItem); }

protected:
    void onEnter() override;
    void onSecondEvent(double dt) override;

private:
    void initPanel();
    void updatePanel();
    bool checkTeamCanShow(const SlgTeam& troop) const;
    void updateItem(Node& row, int troopId);
    void updateAttendantInfo(Node& row, int troopId);
    void updateTalismanInfo(Node& row, int troopId);
    void updateTiLi();
    void updateTeamStatusDesc();
    static bool checkCanEdit(SLG_TEAM_STATE state, bool showTip);
    bool isBusy(const SlgTeam& troop) const;
    void reqAddSoldiers(int troopId);
    void openDeployUI(int troopId);
    void openUnlock(int troopId);
    /// Runs the pick once no attendant from position 1 up lacks spirit, offering a refill for the first that does.
    void tipsSpirite(int troopId);
    void checkTouchSwitch(Vec2 point);
    void cleanMoveItem();
    void startDragFrom(Node& cell);
    void beginDrag(Node& cell, int troopId, std::optional<int> attendantPos, std::optional<int> talismanSlot);

    // Touches watched over the whole view
    bool onDragTouchBegan(const Touch& touch);
    void onDragTouchMoved(const Touch& touch);
    void onDragTouchEnded(const Touch& touch);

    bool p_selMode;
    SLG_TEAM_DEPLOY_TYPE p_deployType;
    Callback<void(int)> p_selCallBack;
    bool costTili;
    SlgTeamSelectArgs p_args;

    std::vector<int> p_troop_open_list;
    int p_curr_sel_index = 0;
    std::map<int, Ref<Node>> p_component_lv_list;
    std::map<int, Text*> p_compoment_txt_list;
    std::map<int, std::vector<Node*>> p_component_attendant_list;
    std::map<int, std::vector<Node*>> p_component_talisman_list;
    int p_tmp_record_num = 0;

    // A drag: the cell under the finger until the first move, then the floating copy
    Weak<Node> p_touch_cell;
    Ref<Node> panMoveItem;
    std::optional<int> p_tmp_sel_attendant_idx;
    std::optional<int> p_tmp_sel_talisman_pos;
    int p_tmp_sel_troop_id = 0;
    Vec2 p_touch_last_pos;
    int p_touch_id = -1;
    TouchListener* dragListener_ = nullptr;
    Color spiritInk_;
};
