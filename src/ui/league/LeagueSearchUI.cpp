/*
 * Holds the name search, the view of a guild's conditions, and the short card where a stranger
 * applies or withdraws. The last two keep their own copy of the guild's record and draw its
 * conditions through drawConditions, which relies on checkLeagueCondition. That same check decides
 * whether the card's apply button is enabled, so colours, icons and button follow one rule. The
 * card tracks a pending application through apply_id in its copy, which the answers to its
 * requests update.
 */
#include "ui/league/LeagueSearchUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "types/GlobalEvent.h"
#include "types/PlayerType.h"
#include "types/SystemFuncType.h"
#include "ui/chat/ChatCom.h"
#include "ui/chat/FriendCom.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/UIManager.h"
#include "ui/common/text_ext.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueCreateUI.h"
#include "ui/league/LeagueDB.h"
#include "ui/role/PlayerDB.h"
#include "util/common_util.h"

namespace {

/// An announcement longer than this many characters is cut, with an ellipsis, on the short card.
constexpr size_t kNoticeShown = 42;

// Text colours for a condition the player meets and one the player misses; each view passes its
// own pair.
struct ConditionColors {
    Color met;
    Color unmet;
};
constexpr ConditionColors kCardColors{{0, 255, 0}, {255, 0, 0}};
constexpr ConditionColors kDetailColors{{123, 187, 0}, {239, 6, 6}};

/// The leader's name and the two conditions, as both short views draw them.
void drawConditions(Node& root, LeagueShortInfo& info, const ConditionColors& colors) {
    // Both conditions are judged once, so that the texts, colours and icons below cannot disagree.
    const LeagueConditionCheck check = checkLeagueCondition(info);
    auto& leader = root.at<Text>("labLeader");
    leader.setString(info.leader_info.nick);
    leader.setTextColor(Game.playerDB->getDHNameColor(info.leader_info.dh));
    root.at<Text>("labNeedPower").setString(std::to_string(info.condition.power));
    auto& power = root.at<Text>("labMyPower");
    power.setString(std::to_string(Game.playerDB->getRoleFightPower()));
    power.setTextColor(check.powerMet ? colors.met : colors.unmet);
    root.at("imgPowerMet").setVisible(check.powerMet);
    root.at("imgPowerUnmet").setVisible(!check.powerMet);
    root.at<Text>("labNeedDH").setString(Game.playerDB->getDHName(check.requiredRank));
    auto& rank = root.at<Text>("labMyDH");
    // The own rank is drawn as stored, whereas the check compares it after raising it to at least
    // InitDhId.
    rank.setString(Game.playerDB->getDHName(Game.playerDB->getCurDHId()));
    rank.setTextColor(check.rankMet ? colors.met : colors.unmet);
    root.at("imgDHMet").setVisible(check.rankMet);
    root.at("imgDHUnmet").setVisible(!check.rankMet);
}

}  // namespace

// Writes into the caller's record, which is why the parameter is not const: a required rank below
// InitDhId is raised to it. The own rank is raised the same way before comparing, so when both are
// below InitDhId they come out equal and the rank is met. Both limits are inclusive: a demand of
// 5000 power is met by exactly 5000.
LeagueConditionCheck checkLeagueCondition(LeagueShortInfo& info) {
    if (info.condition.dh < InitDhId) info.condition.dh = InitDhId;
    const int mine = std::max(InitDhId, Game.playerDB->getCurDHId());
    return {.powerMet = info.condition.power <= Game.playerDB->getRoleFightPower(),
            .rankMet = info.condition.dh <= mine,
            .requiredRank = info.condition.dh};
}

// ---- Search

LeagueSearchUI::LeagueSearchUI(BaseCom* ctrler, int mode)
    : UIer(ctrler), m_cur_state(mode == FRIEND ? FRIEND : LEAGUE) {
    // From here on m_cur_state is LEAGUE or FRIEND, as the initialiser turns every other mode into
    // LEAGUE.
    loadLayout("ui/league/leagueSearchUI", ViewType::partScr);
    at<TextField>("tfName").setPlaceHolder(
        stringCfgCom.content(m_cur_state == LEAGUE ? "enter_league_name" : "enter_player_name"));
    // The node names end in the State values, title_1 for LEAGUE and title_2 for FRIEND, so
    // renumbering the enum would show the wrong title.
    for (int title = 1; title <= 2; ++title) at("title_" + std::to_string(title)).setVisible(title == m_cur_state);
    setTip("");
    // A refusal stays readable until the player deletes something from the field; other field
    // events leave it alone.
    onEvent(at<TextField>("tfName"), {this, [this](TextFieldEvent event) {
                                          if (event == TextFieldEvent::Deleted) setTip("");
                                      }});
    onClick("btnConfirm", [this] { onBtnComfirmClicked(); });
    onClick("btnCancel", [this] { destroy(); });
}

void LeagueSearchUI::setTip(const std::string& text) {
    at<Text>("labTips").setString(text);
}

void LeagueSearchUI::onBtnComfirmClicked() {
    const std::string text = at<TextField>("tfName").getString();
    // The name is checked before any request. A refusal is a string table key, shown as the tip,
    // and the view stays open for another try.
    if (const auto refusal = leagueNameRefusal(text, m_cur_state == LEAGUE))
        return setTip(stringCfgCom.content(*refusal));
    if (m_cur_state == LEAGUE) {
        // The reply is not read here; its arrival alone closes the view.
        Game.leagueCom->reqToSearchLeague(text, {this, [this](const s2c_league_search&) { destroy(); }});
        return;
    }
    Game.friendCom->reqToSearchPlayer(text, {this, [this](const s2c_name_search& reply) {
                                                 // A player id of 0 in the reply means nobody was
                                                 // found, so the view stays open with a tip instead
                                                 // of closing.
                                                 if (reply.player_id != 0) return destroy();
                                                 setTip(stringCfgCom.content("this_player_not_exist"));
                                             }});
}

// ---- The conditions

LeagueConditionDetailUI::LeagueConditionDetailUI(BaseCom* ctrler, LeagueShortInfo info)
    : UIer(ctrler), m_data(std::move(info)) {
    loadLayout("ui/league/leagueConditionDetailUI", ViewType::partScr);
    at<Text>("labName").setString(m_data.name);
    at<Text>("labNotice").setString(m_data.notice);
    // The check may raise the rank in m_data. That is this view's own copy, so the record of
    // whoever opened it keeps its value.
    drawConditions(getRoot(), m_data, kDetailColors);
}

// ---- The short card

CCLeagueDetailUI::CCLeagueDetailUI(BaseCom* ctrler, LeagueShortInfo info)
    : UIer(ctrler), m_DeatailData(std::move(info)) {
    loadLayout("ui/league/CCLeagueDetailUI", ViewType::partScr);
    onClick("btnApply", [this] { onApply(); });
    onClick("btnContact", [this] { Game.chatCom->openChatInfoUI(m_DeatailData.leader_info.id); });
    listenCustomEvent(GlobalEvent::ON_LEAGUE_CHANGE, [this] {
        // If the guild just joined is the one on this card, the player is taken to the guild's
        // screen. The card may be gone once the views are closed, so this branch returns without
        // touching a member.
        if (Game.playerDB->getLeagueID() == m_DeatailData.id) {
            Game.uiManager->closeAllView();
            Game.leagueCom->openLeague();
            return;
        }
        updateView();
    });
    updateView();
}

void CCLeagueDetailUI::updateView() {
    const LeagueShortInfo& info = m_DeatailData;
    at<Text>("labTitle").setString(info.name);
    ComponentRender::renderPanRoleHead(at("nodeHead"), {.avatar_id = info.leader_info.avatar,
                                                        .pendant_id = info.leader_info.pendant,
                                                        .title = info.leader_info.title});
    // The level is derived from the guild's experience, and the member limit in turn from the
    // level.
    const int level = LeagueDB::getLeagueLevel(info.exp);
    at<Text>("labLv").setString(std::to_string(level));
    at<Text>("labMember").setString(formatText("%d/%d", info.member_num, LeagueDB::getLeagueMemberLimit(level)));
    // Splitting into characters keeps the cut from falling inside a multi-byte character. With the
    // limit at 42, a text of 42 characters stands whole, and one of 43 becomes its first 42 plus
    // the ellipsis.
    const std::vector<std::string> characters = common_util::stringSplitToTable(info.notice);
    std::string notice;
    if (characters.size() > kNoticeShown) {
        for (size_t i = 0; i < kNoticeShown; ++i) notice += characters[i];
        notice += "...";
    } else {
        notice = info.notice;
    }
    at<Text>("labNotice").setString(notice);
    // Takes the member instead of the const alias above, because the check may write the raised
    // rank into it.
    drawConditions(getRoot(), m_DeatailData, kCardColors);
    updateBtnState();
}

void CCLeagueDetailUI::updateBtnState() {
    auto& button = at<Button>("btnApply");
    // For a player who is already in a guild the button is only disabled; its title stays as it
    // was.
    if (Game.playerDB->isInLeague()) return button.setEnabled(false);
    const LeagueConditionCheck check = checkLeagueCondition(m_DeatailData);
    button.setEnabled(check.powerMet && check.rankMet);
    // A non-zero apply_id marks a pending application and selects the other title for the same
    // button.
    button.setTitleString(
        stringCfgCom.content(m_DeatailData.apply_id != 0 ? "league_apply_tips1" : "league_apply_tips2"));
}

void CCLeagueDetailUI::onApply() {
    // The player may have joined a guild since the last drawing; the redraw then disables the
    // button and nothing is sent.
    if (Game.playerDB->isInLeague()) return updateView();
    if (m_DeatailData.apply_id != 0) {
        // A refused withdrawal leaves the application standing.
        Game.leagueCom->reqUndoApply(m_DeatailData.apply_id, m_DeatailData.id, {this, [this](const CodeReply& reply) {
                                                                                    if (reply.code != 0) return;
                                                                                    // Clearing the id here turns the button back to
                                                                                    // applying without fetching the guild again.
                                                                                    m_DeatailData.apply_id = 0;
                                                                                    updateBtnState();
                                                                                }});
        return;
    }
    // Only applying depends on the guild system being open; a withdrawal has already returned
    // above.
    Game.gameSystemCom->checkSystemOpenAndTips(E_SYSTEM_TYPE::LEAGUE,
                                               {this, [this] {
                                                    Game.leagueCom->reqToJoinLeague(
                                                        m_DeatailData.id, {this, [this](const s2c_league_join& reply) {
                                                                               // The id is needed for a later withdrawal, and
                                                                               // storing it switches the button's title and its
                                                                               // next click.
                                                                               m_DeatailData.apply_id = reply.apply_id;
                                                                               updateBtnState();
                                                                           }});
                                                }});
}
