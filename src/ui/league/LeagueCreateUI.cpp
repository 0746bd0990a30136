/*
 * Builds three guild views: the form that founds a guild, the settings for joining it and the list
 * of applications. They read from Game.leagueDB and the config tables and send every change
 * through Game.leagueCom. The settings view expects the guild's condition to be in the DB before
 * it is built, and the application list redraws when an update of the stored data is announced.
 */
#include "ui/league/LeagueCreateUI.h"

#include <algorithm>

#include "Game.h"
#include "config/LeagueConfig.h"
#include "config/MsgConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "data/AttrCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "protocol/league.h"
#include "ui/common/CheckBoxBinding.h"
#include "ui/common/UIManager.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/common/text_ext.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"
#include "ui/role/PlayerDB.h"
#include "util/common_util.h"

namespace {

// The numbers of the system parameters that hold the selectable values, not the count of choices.
constexpr int kRankChoices = 18;
constexpr int kPowerChoices = 19;
constexpr int kFirstLeaderBuff = 10001;
// Bounds the search for the highest level: with the first id 10001, the ids 10001 to 10099 are
// looked at.
constexpr int kMostBuffLevels = 99;

}  // namespace

// Gives the string table key of the reason a name is refused, or nothing if it may be used. The
// first failing test decides, and `guildMode` changes only the message for an empty name.
std::optional<std::string> leagueNameRefusal(std::string_view text, bool guildMode) {
    if (text.empty()) return guildMode ? "league_tips_7" : "enter_player_name";
    if (!common_util::isChineseOnly(text)) return "common_only_chinese";
    if (Game.checkIsHadBlock(text)) return "common_illegal";
    return std::nullopt;
}

// ---- Creation

LeagueCreateUI::LeagueCreateUI(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/league/leagueCreateUI", ViewType::modal);
    // Only the first entry of the cost is displayed, while onConfirm checks the whole list. With
    // no cost set, the icon and the label keep what the layout gave them.
    const AttrList cost = getCostList();
    if (!cost.empty()) {
        const AttrData shown = Game.attrCom->getAttrData(cost.front());
        at<ImageView>("imgCost").loadTexture(shown.icon);
        at<Text>("labCost").setString(shown.num.toString());
    }
    setTip("");
    showLeaderBuff();
    // Deleting text takes away the last refusal, which spoke of the name as it was before.
    onEvent(at<TextField>("tfName"), {this, [this](TextFieldEvent event) {
                                          if (event == TextFieldEvent::Deleted) setTip("");
                                      }});
    onClick("btnConfirm", [this] { onConfirm(); });
    onClick("btnCancel", [this] { destroy(); });
}

void LeagueCreateUI::showLeaderBuff() {
    // The leader's levels run without a gap from the first; the last of them is shown.
    int top = 0;
    // The search stops at the first missing id. With 10001 to 10005 in the table and 10006 absent,
    // `top` ends at 10005, even if 10007 exists. If 10001 itself is missing, `top` stays 0 and the
    // icon is hidden.
    for (int id = kFirstLeaderBuff; id < kFirstLeaderBuff + kMostBuffLevels && LeagueBuffConfig.contains(id); ++id)
        top = id;
    Node& model = at("nodeBuff");
    if (top == 0) return model.setVisible(false);
    const size_t effects = LeagueBuffConfig.at(top).buff_effect.size();
    Node& row = at("panBuff");
    for (size_t i = 0; i < effects; ++i) {
        // The layout's own icon serves the first effect and clones serve the rest, so three
        // effects need two clones. Every icon is then filled with its own effect number, counted
        // from 1, which replaces what a clone took over from the model.
        Node& icon = i == 0 ? model : row.add(model.deepClone<Widget>());
        Game.leagueCom->initBuffItemByBuffId(icon, top, int(i + 1));
    }
    row.refreshLayout();
}

AttrList LeagueCreateUI::getCostList() {
    return systemParam<AttrList>(LeagueRule::kCreateCostParam);
}

void LeagueCreateUI::setTip(const std::string& text) {
    at<Text>("labTips").setString(text);
}

// The local tests come first, the name before the cost, so a name that fails them or a missing
// resource costs no request.
void LeagueCreateUI::onConfirm() {
    const std::string name = at<TextField>("tfName").getString();
    if (const auto refusal = leagueNameRefusal(name)) return setTip(stringCfgCom.content(*refusal));
    if (!Game.checkEnoughAndTips(getCostList())) return;
    Game.leagueCom->reqToCreateLeague(name, {this, [this](const s2c_league_create& reply) {
                                                 if (reply.code != 0) {
                                                     const MsgRow* row = MsgConfig.find(reply.code);
                                                     // An error code without a row in the message table
                                                     // is shown as its number, so the player still sees
                                                     // that something failed.
                                                     return setTip(row ? row->text : std::to_string(reply.code));
                                                 }
                                                 Game.tipMsg(stringCfgCom.content("league_tips_8"));
                                                 // Everything closes, this form included, and
                                                 // openLeague then fetches the player's data anew and
                                                 // picks the view. Nothing after the closing uses a
                                                 // member of this view.
                                                 Game.uiManager->closeAllView();
                                                 Game.leagueCom->openLeague();
                                             }});
}

// ---- Settings

LeagueSettingUI::LeagueSettingUI(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/league/leagueSettingUI", ViewType::fullScr);
    const rec_league_condition& stored = Game.leagueDB->getLeagueData().condition;
    // A working copy of all three settings. Each save sends the three together, so changing one
    // must carry the stored values of the others along.
    m_data = {.dh = stored.dh, .power = stored.power, .autoJoin = stored.auto_};

    // Fills one panel with a check box for each value. The value is kept as the box's tag, from
    // which the callback reads it back; `ranks` picks both the caption's form and the field that
    // is written. 0 is captioned as no requirement.
    const auto fillChoices = [this](std::string_view panelName, const std::vector<int64_t>& values, bool ranks) {
        Node& panel = at(panelName);
        Node& model = panel.at("cbChoice");
        model.setVisible(false);
        CheckBox* marked = nullptr;
        for (const int64_t value : values) {
            const Ref<CheckBox> box = model.deepClone<CheckBox>();
            box->setTag(int(value));
            std::string caption = value == 0 ? stringCfgCom.content("common_none")
                                  : ranks    ? Game.playerDB->getDHName(int(value))
                                             : common_util::unitConvert(Value(value));
            box->setTitleString(caption);
            panel.at("panChoices").add(box);
            // Remembers the box that matches the stored setting. If the stored value is not among
            // the choices, no box is marked.
            if (value == (ranks ? int64_t(m_data.dh) : m_data.power)) marked = box.get();
        }
        auto& group =
            RadioDecorator::decorate(panel.at("panChoices"), {.callback = {this, [this, ranks](CheckBox& box) {
                                                                               if (ranks)
                                                                                   m_data.dh = box.getTag();
                                                                               else
                                                                                   m_data.power = box.getTag();
                                                                               // There is no confirm button for these choices: each
                                                                               // pick goes to the server straight away.
                                                                               onSave();
                                                                           }}});
        if (marked) group.setRadioSelected(*marked);
    };
    fillChoices("panRank", systemParam<std::vector<int64_t>>(kRankChoices), true);
    fillChoices("panPower", systemParam<std::vector<int64_t>>(kPowerChoices), false);

    auto& autoBox = at<CheckBox>("cbAuto");
    // The stored value runs opposite to the tick: 0 is ticked and 1 is not, both when it is read
    // here and when it is written in the callback below.
    autoBox.setSelected(m_data.autoJoin == 0);
    CheckBoxBinding::of(autoBox).onEvent({this, [this](CheckBox&, bool selected) {
                                              m_data.autoJoin = selected ? 0 : 1;
                                              onSave();
                                          }});
}

void LeagueSettingUI::onSave() {
    Game.leagueCom->reqToChangeLeagueSetting(m_data.dh, m_data.power, m_data.autoJoin);
}

// ---- Applications

LeagueApplyListUI::LeagueApplyListUI(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/league/leagueApplyListUI", ViewType::fullScr);
    at("panItem").setVisible(false);
    // Each tap lists by the current order and then prepares the other one for the next tap. A
    // single-digit value is multiplied by 10 and a two-digit one divided by it, so 3 becomes 30
    // and 30 becomes 3 again.
    onClick("panPower", [this] {
        showView(E_LEAGUE_SORT_TYPE(m_power_sort));
        m_power_sort = m_power_sort / 10 <= 0 ? m_power_sort * 10 : m_power_sort / 10;
    });
    onClick("btnAutoAccept", [this] { onBtnAutoAcceptClicked(); });
    onClick("btnAutoReject", [this] { onBtnAutoRejectClicked(); });
    onClick("btnSet", [] { Game.leagueCom->openLeagueSettingUI(); });
    // LeagueCom stores an update before announcing it, so the redraw reads the new applications.
    onNotify({cmd::LeagueUpdate, cmd::LeaguePlayerUpdate}, [this] { showView(); });
    showView();
}

// Builds the list anew on each call. The old rows are removed first, since otherwise every redraw
// would add the applications a second time.
void LeagueApplyListUI::showView(E_LEAGUE_SORT_TYPE order) {
    auto& list = at<ListView>("lvApply");
    list.removeAllItems();
    for (const LeagueApplyData& apply : Game.leagueDB->getSortApplyList(order)) {
        const Ref<Widget> row = at("panItem").deepClone<Widget>();
        list.pushBackCustomItem(row);
        auto& name = row->at<Text>("labName");
        name.setString(apply.name);
        name.setTextColor(Game.playerDB->getDHNameColor(apply.dh_id));
        row->at<Text>("labPower").setString(std::to_string(apply.power));
        // The handlers keep their own copy of the id, because `apply` refers to an entry of the
        // loop and is gone by the time a button is pressed.
        const int64_t id = apply.id;
        onClick(row->at("btnAccept"), [id] { Game.leagueCom->approveJoinLeague({id}, LeagueRule::kAccept); });
        onClick(row->at("btnReject"), [id] { Game.leagueCom->approveJoinLeague({id}, LeagueRule::kReject); });
    }
    at("panTips").setVisible(list.getItemCount() == 0);
    list.refreshLayout();
}

// Accepts as many applicants as there are free places, taken from the front of the sorted list.
// With a limit of 50, 47 members and 5 applications, the first 3 are accepted and 2 stay.
void LeagueApplyListUI::onBtnAutoAcceptClicked() {
    const LeagueInfo& guild = Game.leagueDB->getLeagueData();
    // The floor of 0 covers a member count above the limit, which then reads as a full guild and
    // ends in the tip below.
    const int free = std::max(0, guild.member_limit - guild.member_num);
    if (free == 0) return Game.tipMsg(stringCfgCom.content("league_tips_19"));
    const std::vector<LeagueApplyData> applications = Game.leagueDB->getSortApplyList();
    if (applications.empty()) return;
    std::vector<int64_t> ids;
    for (size_t i = 0; i < applications.size() && int(i) < free; ++i) ids.push_back(applications[i].id);
    Game.leagueCom->approveJoinLeague(ids, LeagueRule::kAccept);
}

// Rejects every listed application in a single request, with no limit by free places. An empty
// list sends nothing.
void LeagueApplyListUI::onBtnAutoRejectClicked() {
    const std::vector<LeagueApplyData> applications = Game.leagueDB->getSortApplyList();
    if (applications.empty()) return;
    std::vector<int64_t> ids;
    for (const LeagueApplyData& apply : applications) ids.push_back(apply.id);
    Game.leagueCom->approveJoinLeague(ids, LeagueRule::kReject);
}
