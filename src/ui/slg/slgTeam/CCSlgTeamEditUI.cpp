/*
 * Lists the player's troops as rows, to edit them or, in selection mode, to pick one for the
 * caller. initPanel clones a row for each shown troop and fills the lookup maps; updatePanel
 * redraws those rows in place, and onSecondEvent refreshes only the spirit and status texts.
 * Attendants and talismans can be dragged between troops: a cell's touch handler notes the source,
 * the first move lifts a copy, and the release looks for a target and sends the request with
 * updatePanel as its callback. The p_tmp_sel fields, p_touch_cell and panMoveItem carry that drag
 * and are reset together by cleanMoveItem.
 */
#include "ui/slg/slgTeam/CCSlgTeamEditUI.h"

#include <algorithm>

#include "Game.h"
#include "config/AttendantRules.h"
#include "config/GameSystemConfig.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/Widget.h"
#include "types/AttendantType.h"
#include "types/DeployType.h"
#include "types/GlobalEvent.h"
#include "types/SystemFuncType.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/decorator.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/DeployDB.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/team/CCTeamCom.h"
#include "ui/tool/ToolDB.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

// Besides bounding the loops over attendants, this is the place that must be open before a troop's
// talismans are shown.
constexpr int kPositions = 5;
constexpr int kTalismanSlots = 3;
constexpr double kDragLift = 10;
constexpr int kTechTree = 1;
constexpr Color kNoSpirit = Color::rgb(0xd8473a);
/// The three buttons whose tags carry the troop.
constexpr int kBattleTag = 101;
constexpr int kAddSoldierTag = 102;
constexpr int kTipsDeployTag = 103;

std::string tip(std::string_view key) {
    return stringCfgCom.content(key);
}

/// The function that opens a troop's slot.
int systemOfTroop(int troopId) {
    return TEAM_DEPLOY_SYSTEM(troopId);
}

bool isDeployed(int troopId) {
    return Game.slgCom->checkTeamIsDeployed(troopId);
}

int attendantAt(int troopId, int position) {
    // Callers read 0 as an empty place.
    return entryAtPlace(Game.deployDB->getDeploySLGList(troopId).pos, position);
}

}  // namespace

// The troops that may be listed are gathered once here; initPanel works on a copy, which it orders
// and filters in selection mode. A costTili that is not given counts as true, so spirit is then
// checked before the choice is passed on.
CCSlgTeamEditUI::CCSlgTeamEditUI(BaseCom* ctrler, bool selMode, SLG_TEAM_DEPLOY_TYPE deployType,
                                 Callback<void(int)> selCallBack, std::optional<bool> costTili, SlgTeamSelectArgs args)
    : UIer(ctrler),
      p_selMode(selMode),
      p_deployType(deployType),
      p_selCallBack(selCallBack),
      costTili(costTili.value_or(true)),
      p_args(args) {
    loadLayout("ui/slg/slgteam/CCSlgTeamEditUI");
    setRepeat(true);
    // Taken from the layout before any row is drawn, so that updateTiLi can put the normal colour
    // back after a label has been red.
    spiritInk_ = at<Text>("panItem/panAtts/panItem_1/panShow/txtTili").getTextColor();
    onClick("panMain/panTips/btnGoto", [] { Game.slgCom->openSlgTeamMainView(1); });

    // Troop 1 always, the open ones after it; in edit mode also the next to unlock and the defence troop.
    const int last = SlgBaseCom::getMaxTeamNum();
    p_troop_open_list.push_back(1);
    for (int troop = 2; troop <= last; ++troop) {
        if (Game.slgCom->checkTeamOpen(troop)) p_troop_open_list.push_back(troop);
    }
    if (!p_selMode) {
        for (int troop = 2; troop <= last; ++troop) {
            // The loop ends at the first closed troop, even if that is the defence troop, which is
            // then left to the check below. With 1 and 2 open and 3 an ordinary troop, the list
            // becomes 1, 2, 3.
            if (Game.slgCom->checkTeamOpen(troop)) continue;
            if (troop != SlgBaseCom::getDefTeamId()) p_troop_open_list.push_back(troop);
            break;
        }
        // The defence troop is already in the list if it is open, and a second entry would give it
        // two rows.
        if (std::ranges::find(p_troop_open_list, SlgBaseCom::getDefTeamId()) == p_troop_open_list.end())
            p_troop_open_list.push_back(SlgBaseCom::getDefTeamId());
    }

    auto& listener = addComponent<TouchListener>(false);
    listener.watchesDescendants = true;
    listener.onBegan = {this, &CCSlgTeamEditUI::onDragTouchBegan};
    listener.onMoved = {this, &CCSlgTeamEditUI::onDragTouchMoved};
    listener.onEnded = {this, &CCSlgTeamEditUI::onDragTouchEnded};
    // A cancelled touch drops nothing and leaves nothing behind.
    listener.onCancelled = {this, [this](const Touch&) { cleanMoveItem(); }};
    // Kept because beginDrag needs the listener itself to hand it the touch.
    dragListener_ = &listener;

    initPanel();
}

void CCSlgTeamEditUI::onEnter() {
    UIer::onEnter();
    fixParentSize();
    scheduleUpdate();
}

void CCSlgTeamEditUI::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    const bool redraw = topic.cmd == 31120 || topic.cmd == 18004 || topic.cmd == 18020 || topic.cmd == 18022 ||
                        topic.name == GlobalEvent::SLG_TEAM_DEPLOY_RED_DOT;
    if (!redraw) return;
    // In selection mode a troop's state decides whether it is listed at all, so the rows are built
    // anew. In edit mode the set of rows is fixed and a redraw in place is enough, which also
    // leaves a running drag alone.
    if (p_selMode) return initPanel();
    updatePanel();
}

// The map is keyed by place in the list, not by troop, so the row's tag has to be compared: in
// selection mode troop 4 may well sit in row 2. Gives null when the troop has no row.
Node* CCSlgTeamEditUI::getRow(int troopId) const {
    for (const auto& [index, row] : p_component_lv_list) {
        if (row->getTag() == troopId) return row.get();
    }
    return nullptr;
}

// Adds the troop number of the enclosing row to the widget's own tag: the battle button, tagged
// 101, gives 104 in the row of troop 3. A widget outside a tagged row gives its tag unchanged.
int CCSlgTeamEditUI::getOriTag(const Node& widget) const {
    for (Node* node = const_cast<Node*>(&widget); node; node = node->getParent()) {
        if (node->getName() == "panItem" && node->getTag() > 0) return widget.getTag() + node->getTag();
    }
    return widget.getTag();
}

// ---- Rows

bool CCSlgTeamEditUI::checkTeamCanShow(const SlgTeam& troop) const {
    // The defence troop can never be picked, whatever it is to be picked for.
    if (troop.id == SlgBaseCom::getDefTeamId()) return false;
    if (!troop.known) return Game.slgCom->checkTeamOpen(troop.id);
    switch (p_deployType) {
        case SLG_TEAM_DEPLOY_TYPE::Atk:
            // A troop in Team_Atk stays listed for an attack, but its button then opens the
            // deployment instead of choosing it.
            return troop.state == SLG_TEAM_STATE::Idle || troop.state == SLG_TEAM_STATE::Team_Atk;
        case SLG_TEAM_DEPLOY_TYPE::Def: return SLG_TEAM_MODIFY_ST(troop.state);
        default: return false;
    }
}

void CCSlgTeamEditUI::initPanel() {
    // A running drag refers to a cell in a row that is about to go, so it is ended first.
    cleanMoveItem();
    auto& list = at<ListView>("listView");
    list.removeAllItems();
    p_component_lv_list.clear();
    // This map and the two below hold plain pointers into the rows, so they must be emptied along
    // with them.
    p_compoment_txt_list.clear();
    p_component_attendant_list.clear();
    p_component_talisman_list.clear();

    std::vector<int> shown = p_troop_open_list;
    if (p_selMode) {
        const bool mkTeam = p_args.formationType == SLG_FORMATION_TYPE::MKTeam;
        // Troops in a team state come first when a team is being formed and last otherwise; within
        // each group the lower number leads. With troops 1, 2, 3 and only 2 in a team state, the
        // order is 2, 1, 3 or else 1, 3, 2.
        std::ranges::stable_sort(shown, [mkTeam](int a, int b) {
            const bool groupA = SlgBaseCom::isMKTeamState(Game.slgCom->getTeamInfo(a).state);
            const bool groupB = SlgBaseCom::isMKTeamState(Game.slgCom->getTeamInfo(b).state);
            if (groupA != groupB) return mkTeam ? groupA : groupB;
            return a < b;
        });
        std::erase_if(shown, [this](int troop) { return !checkTeamCanShow(Game.slgCom->getTeamInfo(troop)); });
    }
    Node& model = at("panItem");
    int index = 0;
    for (const int troop : shown) {
        Ref<Widget> row = model.deepClone<Widget>();
        row->setVisible(true);
        // The tag is the row's only link to its troop: getRow, updatePanel and
        // updateTeamStatusDesc all read the troop from it.
        row->setTag(troop);
        list.pushBackCustomItem(row);
        // Both maps get the same index, counted from 1, and updateTeamStatusDesc relies on finding
        // a row for every label.
        p_component_lv_list[++index] = row;
        p_compoment_txt_list[index] = &row->at<Text>("panTeam/txtStatus");
        onClick(row->at("btnbg"), [this, troop] { openDeployUI(troop); });
    }
    list.doLayout();
    // In edit mode troop 1 is always listed, so this hint can appear only in selection mode, when
    // no troop passes checkTeamCanShow.
    at("panMain/panTips").setVisible(shown.empty());
    updatePanel();
}

void CCSlgTeamEditUI::updatePanel() {
    // The rows go first, since updateItem gathers the attendant cells that updateTiLi then walks
    // through.
    for (const auto& [index, row] : p_component_lv_list) updateItem(*row, row->getTag());
    updateTiLi();
    updateTeamStatusDesc();
}

// Tells whether the status text takes the place of the buttons. In selection mode a troop short of
// soldiers is never busy, whatever its state: at 800 of 1000 the button for adding soldiers is
// shown.
bool CCSlgTeamEditUI::isBusy(const SlgTeam& troop) const {
    const bool addShown = p_selMode && troop.soldier_num < troop.max_soldier;
    if (addShown) return false;
    // When defenders are picked, a troop that already defends counts as busy, even if its state
    // would allow changes.
    if (p_selMode && p_deployType == SLG_TEAM_DEPLOY_TYPE::Def && troop.state == SLG_TEAM_STATE::Def) return true;
    return !SLG_TEAM_MODIFY_ST(troop.state);
}

// Shows one of three faces: the troop's panel if it is open and deployed, the unlock hint if it is
// closed, the empty hint if it is open without a deployment. The attendant places appear for open
// troops in both cases.
void CCSlgTeamEditUI::updateItem(Node& row, int troopId) {
    const SlgTeam troop = Game.slgCom->getTeamInfo(troopId);
    const bool open = Game.slgCom->checkTeamOpen(troopId);
    const bool deployed = open && isDeployed(troopId);
    Node& team = row.at("panTeam");
    Node& closed = row.at("panTips1");
    Node& empty = row.at("panTips");
    team.setVisible(deployed);
    closed.setVisible(!open);
    empty.setVisible(open && !deployed);
    row.at("panAtts").setVisible(open);
    const std::string name = Game.slgCom->getTeamName(troopId);

    if (deployed) {
        team.at("imgDef").setVisible(troopId == SlgBaseCom::getDefTeamId());
        team.at("imgDef2").setVisible(SlgBaseCom::isMKTeamState(troop.state));
        team.at<Text>("txtName").setString(name);
        team.at<Text>("txtFightPower").setString(common_util::unitConvert(Value(troop.power)));
        const std::string soldiers = common_util::unitConvert(Value(troop.soldier_num));
        const std::string most = common_util::unitConvert(Value(troop.max_soldier));
        team.at<Text>("labTroops")
            .setRichText(troop.soldier_num < troop.max_soldier
                             ? formatText("<font color='#FF0000'>%s</font>/%s", soldiers, most)
                             : formatText("%s/%s", soldiers, most));
        team.at<ImageView>("imgStatus").loadTexture(formatText("uires/slg/icon_teamst_%d.png", int(troop.state)));

        auto& deploy = team.at<Widget>("btnDeploy");
        auto& add = team.at<Widget>("btnAddSoliders");
        auto& battle = team.at<Widget>("btnBattle");
        auto& add1 = team.at<Widget>("btnAddSoliders1");
        battle.setTag(kBattleTag);
        add1.setTag(kAddSoldierTag);
        const bool busy = isBusy(troop);
        team.at("panDeploy").setVisible(!p_selMode && !busy);
        team.at("panAdd").setVisible(!p_selMode && !busy);
        team.at("panDeploy/imgRed").setVisible(Game.slgCom->isTeamDeployRed(troopId));
        // The mark needs both a gap in the troop and soldiers in reserve; with nothing to add it
        // stays hidden.
        team.at("panAdd/imgRed")
            .setVisible(troop.soldier_num < troop.max_soldier && Game.ccBuildingCom->getSoldierNum() > 0);
        battle.setVisible(p_selMode && !busy);
        add1.setVisible(p_selMode && troop.soldier_num < troop.max_soldier);
        team.at("txtStatus").setVisible(busy);
        onClick(deploy, [this, troopId] { openDeployUI(troopId); });
        onClick(add, [this, troopId] { reqAddSoldiers(troopId); });
        onClick(add1, [this, troopId] { reqAddSoldiers(troopId); });
        const bool forming = troop.state == SLG_TEAM_STATE::Team_Atk;
        team.at<Text>("labTeamStatusTips").setString(forming ? tip("mk_team_mating") : "");
        battle.at<Text>("txt").setString(forming ? tip("mk_team_formation") : tip("slg_team_go"));
        // The handler keeps the state as it was at this drawing, so a troop that starts or stops
        // forming must be redrawn before its button acts accordingly.
        onClick(battle, [this, troopId, forming] {
            if (forming) return openDeployUI(troopId);
            setSelectedTroop(troopId);
        });
        team.at("imgSel").setVisible(p_selMode && p_curr_sel_index == troopId &&
                                     p_args.formationType != SLG_FORMATION_TYPE::MKTeam);
        // This visibility also decides, further down, whether the talismans are filled in at all.
        team.at("panTalismanView").setVisible(DeployDB::checkThisPosOpen(kPositions));
    } else if (!open) {
        closed.at<Text>("txtName").setString(name);
        const int system = systemOfTroop(troopId);
        const bool systemOpen = Game.gameSystemCom->isOpenBySystemId(system);
        // The system can be open while the troop is still closed; then there is no condition left
        // to show and no button to lead to it.
        closed.at("txtVip").setVisible(!systemOpen);
        closed.at("Text_10").setVisible(!systemOpen);
        closed.at("btnDeploy").setVisible(!systemOpen);
        closed.at<Text>("txtVip").setString(stringCfgCom.content("team_vip_unlock_tips_" + std::to_string(system)));
        closed.at<Text>("Text_10").setString(Game.gameSystemCom->getSystemOpenConditionStr(system));
        onClick(closed.at("btnDeploy"), [this, troopId] { openUnlock(troopId); });
    } else {
        empty.at<Text>("txtName").setString(name);
        int waiting = 0;
        // Counts the open troops without a deployment among the rows, this one included: if troops
        // 3 and 4 are both empty, each of their rows says 2.
        for (const auto& [index, other] : p_component_lv_list) {
            if (Game.slgCom->checkTeamOpen(other->getTag()) && !isDeployed(other->getTag())) ++waiting;
        }
        empty.at<Text>("txtEmpty").setString(stringCfgCom.contentfmt("slg_team_empty_tips", waiting));
        auto& deploy = empty.at<Widget>("btnDeploy");
        deploy.setTag(kTipsDeployTag);
        empty.at("panDeploy/imgRed").setVisible(Game.slgCom->isTeamDeployRed(troopId));
        onClick(deploy, [this, troopId] { openDeployUI(troopId); });
    }
    if (open) {
        updateAttendantInfo(row, troopId);
        if (deployed && team.at("panTalismanView").isVisible()) updateTalismanInfo(row, troopId);
    }
}

void CCSlgTeamEditUI::updateAttendantInfo(Node& row, int troopId) {
    std::vector<Node*>& cells = p_component_attendant_list[troopId];
    // The same entry is reused at each redraw, so without clearing it the five cells would be
    // added again every time.
    cells.clear();
    for (int position = 1; position <= kPositions; ++position) {
        Node& cell = row.at("panAtts/panItem_" + std::to_string(position));
        cells.push_back(&cell);
        const int tid = attendantAt(troopId, position);
        const bool open = DeployDB::checkThisPosOpen(position);
        auto& touch = cell.at<Widget>("panTouch");
        // A place can hold an id for which no attendant is found; it is then drawn like an empty
        // one, though the cell keeps the id.
        const AttendantData* attendant = tid != 0 ? Game.attendantDB->findAttendant(tid) : nullptr;
        cell.setExData("attendant_id", tid);
        // checkTouchSwitch reads this back to learn which place an attendant was dropped on, and
        // updateTiLi reads the id above.
        cell.setExData("index", position);
        cell.setTag(tid != 0 ? tid : position);
        if (attendant) {
            cell.at("panLock").setVisible(false);
            cell.at("panShow").setVisible(open);
            decorator::initAttendantHead(cell.at("panShow/panHead"), *attendant, true);
            cell.at<Text>("panShow/labPower")
                .setString(common_util::unitConvert(Value(DeployDB::getAttendBaseDeloyPower(*attendant))));
            touch.setVisible(true);
            touch.setTouchEnabled(true);
            touch.setSwallowTouches(true);
            // The touch only notes where a drag would start; the copy is lifted on the first move.
            // Clearing the talisman slot keeps just one of the two sources set, which is how
            // checkTouchSwitch tells the two kinds of drag apart.
            touch.addTouchEventListener({this, [this, &cell, troopId, position](Widget&, TouchType type) {
                                             if (type == TouchType::began) {
                                                 p_touch_cell = &cell;
                                                 p_tmp_sel_troop_id = troopId;
                                                 p_tmp_sel_attendant_idx = position;
                                                 p_tmp_sel_talisman_pos = {};
                                             } else if (type == TouchType::moved) {
                                                 startDragFrom(cell);
                                             }
                                         }});
        } else {
            cell.at("panShow").setVisible(false);
            cell.at("panLock").setVisible(true);
            cell.at("panLock/labSelected").setVisible(open);
            cell.at("panLock/imgLock").setVisible(!open);
            cell.at("panLock/labCondition").setVisible(!open);
            if (!open) cell.at<Text>("panLock/labCondition").setString(DeployDB::getSlgPosOpenCondStr(position));
            // An open place lets taps through to the row; a closed one takes them and does nothing.
            touch.setVisible(!open);
            touch.setTouchEnabled(!open);
            // The cell is reused, so the handler from the time it held an attendant has to be
            // replaced.
            touch.addTouchEventListener({});
        }
    }
}

void CCSlgTeamEditUI::updateTalismanInfo(Node& row, int troopId) {
    std::vector<Node*>& cells = p_component_talisman_list[troopId];
    cells.clear();
    Node& panel = row.at("panTeam/panTalismanView");
    // The whole panel is the drop target, not the single slots, because the talisman's kind
    // already settles which slot it goes to.
    cells.push_back(&panel);
    const DeployRecord record = Game.deployDB->getDeploySLGList(troopId);
    for (int slot = 1; slot <= kTalismanSlots; ++slot) {
        Node& cell = panel.at("itemTalisman_" + std::to_string(slot));
        const int64_t id = entryAtPlace(record.talisman_list, slot);
        const bool open = DeployDB::checkThisTalismanPosOpen(slot);
        auto& name = cell.at<Text>("labName");
        cell.at("panLock").setVisible(!open);
        cell.setExData("talisman_id", Value(id));
        auto& widget = static_cast<Widget&>(cell);
        // Off until the end of the loop body, so that closed and empty slots, which leave early,
        // cannot start a drag.
        widget.setTouchEnabled(false);
        if (!open) {
            cell.at<Text>("panLock/labLock").setString(DeployDB::getTalismanConditionStr(slot));
            name.setString("");
            TalismanCom::createTalismanSpine(cell.find("panSpine"), 0);
            continue;
        }
        std::optional<TalismanData> talisman;
        if (const TalismanData* owned = id != 0 ? Game.talismanDB->getTailsmanDataById(id) : nullptr) {
            talisman = *owned;
        } else if (id != 0) {
            // An id that matches no owned talisman is taken as a talisman's tid, and the data to
            // show is built from that.
            talisman = Game.talismanDB->parseMaxTalismanDataByTid(int(id));
        }
        if (!talisman) {
            name.setString("");
            TalismanCom::createTalismanSpine(cell.find("panSpine"), 0);
            continue;
        }
        name.setString(talisman->name);
        name.setColor(Game.talismanDB->getTalismanNameColor(int(talisman->quality)));
        TalismanCom::createTalismanSpine(cell.find("panSpine"), talisman->tid, talisman->star, false, true);
        // The slot of the talisman's own kind, the same in both troops.
        const int kind = talisman->pos > 0 ? talisman->pos : slot;
        widget.setTouchEnabled(true);
        widget.setSwallowTouches(true);
        widget.addTouchEventListener({this, [this, &cell, troopId, kind](Widget&, TouchType type) {
                                          if (type == TouchType::moved) return startDragFrom(cell);
                                          if (type != TouchType::began) return;
                                          // Asked without a tip, as this is only a touch. If the
                                          // answer is no, nothing is noted and the following moves
                                          // lift nothing.
                                          if (!checkCanEdit(Game.slgCom->getTeamInfo(troopId).state, false)) return;
                                          p_touch_cell = &cell;
                                          p_tmp_sel_troop_id = troopId;
                                          p_tmp_sel_attendant_idx = {};
                                          p_tmp_sel_talisman_pos = kind;
                                      }});
    }
}

// Works only on the cells gathered by updateAttendantInfo and looks each attendant up again, so
// the numbers keep up between two full redraws.
void CCSlgTeamEditUI::updateTiLi() {
    for (const auto& [troopId, cells] : p_component_attendant_list) {
        for (Node* cell : cells) {
            const int tid = cell->getExData("attendant_id").asInt();
            if (tid == 0) continue;
            const AttendantData* attendant = Game.attendantDB->findAttendant(tid);
            if (!attendant) continue;
            auto& label = cell->at<Text>("panShow/txtTili");
            Node& head = cell->at("panShow/panHead");
            if (!costTili) {
                label.setString("∞");
                common_util::setGray(head, false);
                // Colour and grey are set in every branch, because the same cell may have shown a
                // spent attendant before.
                label.setTextColor(spiritInk_);
                continue;
            }
            label.setString(std::to_string(attendant->cur_sprite));
            const bool spent = !AttendantRules::mayMarchWithSpirit(attendant->cur_sprite);
            label.setTextColor(spent ? kNoSpirit : spiritInk_);
            common_util::setGray(head, spent);
        }
    }
}

void CCSlgTeamEditUI::updateTeamStatusDesc() {
    for (const auto& [index, label] : p_compoment_txt_list) {
        // Cannot miss, since initPanel fills both maps with the same indexes and clears them
        // together.
        const Node* row = p_component_lv_list.at(index).get();
        const SLG_TEAM_STATE state = Game.slgCom->getTeamInfo(row->getTag()).state;
        // The states before Team_Atk and those from it on take their texts from two different
        // groups of keys, each ending in the state's number.
        const std::string key = state < SLG_TEAM_STATE::Team_Atk ? "slg_team_state_tips" : "slg_team_status_tips";
        label->setString(tip(key + std::to_string(int(state))) + std::string(size_t(p_tmp_record_num), '.'));
    }
}

void CCSlgTeamEditUI::onSecondEvent(double /*dt*/) {
    // Runs 1, 2, 3 and back to 1, because 3 % 3 + 1 is 1; the status texts end in that many dots.
    p_tmp_record_num = p_tmp_record_num % 3 + 1;
    updateTiLi();
    updateTeamStatusDesc();
}

// ---- Actions

bool CCSlgTeamEditUI::checkCanEdit(SLG_TEAM_STATE state, bool showTip) {
    // Only a troop in Team_Atk can be locked. It may be changed as long as the team mate is not
    // ready and the team is not locking; both must hold.
    if (state != SLG_TEAM_STATE::Team_Atk) return true;
    if (!Game.teamCom->isTeamMateReady() && !Game.teamCom->isTeamLocking()) return true;
    if (showTip) Game.tipMsg(tip("mk_team_tip39"));
    return false;
}

// Row backgrounds call this for every troop, so closed ones and those in a state that allows no
// change are turned away here without a word. Only the team lock gives a tip.
void CCSlgTeamEditUI::openDeployUI(int troopId) {
    if (!Game.slgCom->checkTeamOpen(troopId)) return;
    const SlgTeam troop = Game.slgCom->getTeamInfo(troopId);
    if (!SLG_TEAM_MODIFY_ST(troop.state)) return;
    if (!checkCanEdit(troop.state, true)) return;
    auto params = std::make_shared<deployParams>();
    params->battle_type = E_BATTLE_TYPE::SLG_TROOP;
    params->troop_id = troopId;
    Game.deployCom->openCCDeployUI(params);
}

void CCSlgTeamEditUI::openUnlock(int troopId) {
    const int system = systemOfTroop(troopId);
    const AttrList& condition = GameSystemConfig.get(system).condition;
    // Only the first condition is looked at. If it is a technology, the tech tree opens at it with
    // the required number less one, so 5 is passed as 4; anything else goes through the system's
    // own way.
    if (!condition.empty() && condition.front().type == E_ROLE_ATTR_TYPE::SLG_TECH) {
        const AttrTriple& tech = condition.front();
        return Game.ccBuildingCom->openTechTreePanel(kTechTree, tech.subtype, int(tech.num) - 1);
    }
    Game.gameSystemCom->gotoById(system);
}

// The checks run from the troop to the reserve, so the player is told the first reason that
// applies. An empty reserve offers the way to making soldiers instead of a plain tip, and nothing
// is sent.
void CCSlgTeamEditUI::reqAddSoldiers(int troopId) {
    const SlgTeam troop = Game.slgCom->getTeamInfo(troopId);
    if (!SLG_TEAM_MODIFY_ST(troop.state)) return Game.tipMsg(tip("slg_team_tips_1"));
    if (troop.soldier_num >= troop.max_soldier) return Game.tipMsg(tip("slg_team_soldier_full"));
    if (!checkCanEdit(troop.state, true)) return;
    if (Game.ccBuildingCom->getSoldierNum() <= 0) {
        return Game.tinyCom->showModalDialog({.content = tip("slg_team_no_soldier"),
                                              .callback1 = {this, [] {}},
                                              .callback2 = {this, [] { Game.ccBuildingCom->openMakeSoldierPanel(); }}});
    }
    Game.deployCom->reqSLGAddSoldiers(troopId);
}

void CCSlgTeamEditUI::setSelectedTroop(int troopId) {
    // Kept so that updateItem can draw the mark again on later redraws.
    p_curr_sel_index = troopId;
    if (p_args.formationType != SLG_FORMATION_TYPE::MKTeam) {
        for (const auto& [index, row] : p_component_lv_list)
            row->at("panTeam/imgSel").setVisible(row->getTag() == troopId);
    }
    // Without a spirit cost there is nothing to ask about, so the choice is passed on at once.
    if (!costTili) return p_selCallBack(troopId);
    tipsSpirite(troopId);
}

// Passes the troop on only when none of its attendants lacks spirit. Otherwise it asks about the
// first one that does, spends one item on it and starts over. If the attendants at 2 and 4 are
// short, 2 is asked about until it has enough, then 4, and then the callback runs.
void CCSlgTeamEditUI::tipsSpirite(int troopId) {
    for (int position = 1; position <= kPositions; ++position) {
        const int tid = attendantAt(troopId, position);
        // Places are taken to be filled from the front, so the first empty one ends the search.
        if (tid == 0) break;
        const AttendantData* attendant = Game.attendantDB->findAttendant(tid);
        if (!attendant || AttendantRules::mayMarchWithSpirit(attendant->cur_sprite)) continue;
        const std::string content = stringCfgCom.contentfmt("slg_team_tips_5", AttendantRules::getAttendantName(tid, 0),
                                                            Game.toolDB->getToolNum(SpitetItemId));
        return Game.tinyCom->showModalDialog(
            {.content = content,
             .callback1 = {this, [] {}},
             .callback2 = {this, [this, troopId, tid] {
                               Game.checkEnoughAndTips({AttrTriple::item(SpitetItemId, 1)},
                                                       {this, [this, troopId, tid] {
                                                            Game.attendantCom->reqAddAttSpirit(
                                                                tid, 1,
                                                                {this, [this, troopId] { tipsSpirite(troopId); }});
                                                        }});
                           }}});
    }
    p_selCallBack(troopId);
}

// ---- Dragging

bool CCSlgTeamEditUI::onDragTouchBegan(const Touch& touch) {
    // The handle under the finger, if any, has heard the touch first and noted itself.
    p_touch_last_pos = touch.location;
    // beginDrag needs the id to capture this same touch.
    p_touch_id = touch.id;
    return true;
}

// Lifts a copy of the cell while the original stays in its row. Just one of the attendant place
// and the talisman slot is expected to be set, and it is kept for the drop.
void CCSlgTeamEditUI::beginDrag(Node& cell, int troopId, std::optional<int> attendantPos,
                                std::optional<int> talismanSlot) {
    const SlgTeam troop = Game.slgCom->getTeamInfo(troopId);
    // Nothing is lifted then, and with panMoveItem still empty the release does nothing either.
    if (!SLG_TEAM_MODIFY_ST(troop.state)) return;
    Node& layer = at("panTouchMoveLayer");
    layer.setVisible(true);
    Ref<Node> copy = cell.deepClone();
    if (talismanSlot) {
        const int64_t id = cell.getExData("talisman_id").asInt64();
        const TalismanData* owned = Game.talismanDB->getTailsmanDataById(id);
        if (owned) TalismanCom::createTalismanSpine(copy->find("panSpine"), owned->tid, owned->star, false, true);
    }
    layer.add(copy);
    // The cell and the layer have different parents, so the place goes through world coordinates;
    // the copy starts right over its cell, raised by kDragLift.
    copy->setPosition(layer.convertToNodeSpace(cell.getWorldPosition()) + Vec2{0, kDragLift});
    panMoveItem = copy;
    p_tmp_sel_troop_id = troopId;
    p_tmp_sel_attendant_idx = attendantPos;
    p_tmp_sel_talisman_pos = talismanSlot;
    // From here on the drag alone follows the finger: the list does not scroll.
    inputDispatcher().capture(p_touch_id, *dragListener_);
}

// Called both by the cell's own handler and by onDragTouchMoved for the same move. Once a copy
// exists further calls do nothing, and a cell other than the one first touched cannot start a
// drag.
void CCSlgTeamEditUI::startDragFrom(Node& cell) {
    // The handle hears a move before the list does, so the drag takes the touch before the list can scroll.
    if (panMoveItem || p_touch_cell.get() != &cell || (!p_tmp_sel_attendant_idx && !p_tmp_sel_talisman_pos)) return;
    beginDrag(cell, p_tmp_sel_troop_id, p_tmp_sel_attendant_idx, p_tmp_sel_talisman_pos);
}

// The copy moves by the finger's step and not to the finger, so it keeps its offset: from (100,
// 100) to (112, 95) it shifts by (12, -5).
void CCSlgTeamEditUI::onDragTouchMoved(const Touch& touch) {
    if (p_touch_cell) startDragFrom(*p_touch_cell);
    if (panMoveItem) panMoveItem->setPosition(panMoveItem->getPosition() + (touch.location - p_touch_last_pos));
    // Updated even when nothing is lifted, so that a drag starting later does not jump by the
    // whole way the finger has come.
    p_touch_last_pos = touch.location;
}

void CCSlgTeamEditUI::onDragTouchEnded(const Touch& touch) {
    at("panTouchMoveLayer").setVisible(false);
    // Must come before cleanMoveItem, which wipes the source that the drop reads.
    checkTouchSwitch(touch.location);
    cleanMoveItem();
}

// Also runs with no drag under way, from initPanel and after a cancelled touch, so each step has
// to cope with nothing being there.
void CCSlgTeamEditUI::cleanMoveItem() {
    if (panMoveItem) panMoveItem->removeFromParent();
    panMoveItem = {};
    p_touch_cell = {};
    p_tmp_sel_attendant_idx = {};
    p_tmp_sel_talisman_pos = {};
    p_tmp_sel_troop_id = 0;
    if (Node* layer = find("panTouchMoveLayer")) layer->setVisible(false);
}

void CCSlgTeamEditUI::checkTouchSwitch(Vec2 point) {
    // A tap without a move has lifted nothing and must not be taken for a drop.
    if (!panMoveItem) return;
    const int fromTroop = p_tmp_sel_troop_id;
    std::optional<std::pair<int, int>> target;
    if (p_tmp_sel_attendant_idx) {
        for (const auto& [troop, cells] : p_component_attendant_list) {
            for (Node* cell : cells) {
                // The parent is checked too, because a cell keeps its own visible flag when the
                // panel around it is hidden.
                if (cell->isVisible() && cell->getParent()->isVisible() &&
                    cell->getGlobalFixedBoundingBox().contains(point))
                    target = {troop, cell->getExData("index").asInt()};
            }
        }
    } else {
        for (const auto& [troop, panels] : p_component_talisman_list) {
            for (Node* panel : panels) {
                // The 0 is only a filler: the slot comes from p_tmp_sel_talisman_pos.
                if (panel->isVisible() && panel->getGlobalFixedBoundingBox().contains(point)) target = {troop, 0};
            }
        }
    }
    if (!target) return;
    const int toTroop = target->first;
    const SlgTeam from = Game.slgCom->getTeamInfo(fromTroop);
    const SlgTeam to = Game.slgCom->getTeamInfo(toTroop);
    // Both troops change in an exchange, so both must be in a state that allows it.
    if (!SLG_TEAM_MODIFY_ST(from.state) || !SLG_TEAM_MODIFY_ST(to.state)) return Game.tipMsg(tip("slg_team_tips_4"));
    if (!checkCanEdit(to.state, true)) return;
    const Task redraw{this, [this] { updatePanel(); }};

    if (p_tmp_sel_attendant_idx) {
        const int fromPos = *p_tmp_sel_attendant_idx;
        // For another troop this may move towards the front, so that no gap arises: if places 1
        // and 2 are filled, a drop on 5 becomes 3. tipsSpirite counts on places without gaps.
        int toPos = target->second;
        if (toTroop == fromTroop && toPos == fromPos) return;
        if (!DeployDB::checkThisPosOpen(toPos)) return;
        if (toTroop == fromTroop) {
            // Within one troop an attendant can only trade places with another; moving it to an
            // empty place would leave a gap.
            if (attendantAt(toTroop, toPos) == 0) return;
        } else {
            while (toPos > 1 && attendantAt(toTroop, toPos - 1) == 0) --toPos;
            // Needed only here, because within one troop the check of the target has already
            // covered the source.
            if (!checkCanEdit(from.state, true)) return;
            int held = 0;
            for (int position = 1; position <= kPositions; ++position) held += attendantAt(fromTroop, position) != 0;
            // A troop forming a team must keep an attendant: with 2 held one may leave, with 1 the
            // drop is refused, even onto a filled place.
            if (from.state == SLG_TEAM_STATE::Team_Atk && held <= 1) return Game.tipMsg(tip("mk_team_tip52"));
        }
        return Game.deployCom->reqSlgChangeAttendantPos(fromTroop, toTroop, fromPos, toPos, redraw);
    }
    // A talisman's slot follows from its kind, so within its own troop there is nowhere else for
    // it to go.
    if (toTroop == fromTroop || !p_tmp_sel_talisman_pos) return;
    // One slot number serves both troops, because the kind has the same slot in each.
    Game.deployCom->reqSlgChangeTalismanPos(fromTroop, toTroop, *p_tmp_sel_talisman_pos, redraw);
}
