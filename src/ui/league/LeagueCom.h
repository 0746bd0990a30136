#pragma once

#include "lib/BaseCom.h"
#include "protocol/league.h"
#include "protocol/league_help.h"

struct LeagueMemberData;

using LeagueInfoDone = Callback<void(const s2c_league_info&)>;
using LeagueCodeDone = Callback<void(const CodeReply&)>;

/// The guild's service: every guild request and push, the guild's tips, the openers of its views, what follows the
/// player's guild changing (the notice of an expulsion among it), the gift boxes' expiry each second and the theme
/// day's refresh at the day change.
class LeagueCom : public BaseCom {
public:
    LeagueCom();

    // ---- Requests
    void reqLeagueData(int64_t leagueId = 0, LeagueInfoDone done = {});
    /// The new guild's id is written whatever the code; `done` reads the code.
    void reqToCreateLeague(const std::string& name, Callback<void(const s2c_league_create&)> done = {});
    void inviteToJoinLeague(const std::vector<int64_t>& players, LeagueCodeDone done = {});
    /// `decision` 0 accepts, 1 rejects; the applications leave the list whatever the answer.
    void approveJoinLeague(const std::vector<int64_t>& applyIds, int decision, LeagueCodeDone done = {});
    void reqToChangeLeagueSetting(int dh, int64_t power, int autoJoin, LeagueCodeDone done = {});
    /// `action` is an `E_LEAGUE_PRIVILEGE_TYPE`, or 0 to make a manager the leader; `done` runs whatever the code.
    void appointLeagueJob(int64_t playerId, int action, Task done = {});
    void reqToChangeAnnouncement(const std::string& text, Task done = {});
    void reqToJoinLeague(int64_t leagueId, Callback<void(const s2c_league_join&)> done = {});
    void reqToQuitLeague();
    void reqToDonate(int tier);
    void reqPlayerLeagueData(Task done = {});
    void reqLeagueList(Callback<void(const s2c_league_list&)> done = {});
    void reqLeagueCondition(int64_t leagueId, LeagueCodeDone done = {});
    /// `done` runs whatever the code.
    void reqUndoApply(int64_t applyId, int64_t leagueId, LeagueCodeDone done = {});
    /// `decision` 0 accepts, 1 rejects; the invitation leaves the list whatever the answer.
    void reqToApprove(int64_t inviteId, int decision);
    void reqToUpdateLeagueData(const std::vector<int>& parts, Task done = {});
    void reqToUpdatePlayerLeagueData(const std::vector<int>& parts);
    void reqToRecord(Task done = {});
    void reqSendWx(const std::string& contact, LeagueCodeDone done = {});
    void reqBroadCast(const std::string& contact, Task done = {});
    void reqToSearchLeague(const std::string& name, Callback<void(const s2c_league_search&)> done = {});
    void reqToUpgradeLeagueSkill(int type, LeagueCodeDone done = {});
    void reqToGetLeagueSkill(Callback<void(const s2c_league_skills&)> done = {});
    /// Nothing follows for a guild that does not exist.
    void reqLeagueShortInfo(int64_t leagueId, Callback<void(const LeagueShortInfo&)> done = {});
    /// `done` hears the code whatever it is.
    void reqLeagueInvitebc(const std::string& text, Done done = {});
    /// Lends an attendant to the guild, or with 0 withdraws it; `done` hears the code whatever it is.
    void reqLeagueHelp(int tid, Done done = {});
    void reqGetLeagueHelpInfo(Task done = {});
    void reqLeagueGiftInfo(Task done = {});
    /// 0 opens every held box.
    void reqOpenLeagueGift(int64_t boxId, Task done = {});
    void reqLeagueGiftLog(Callback<void(const s2c_league_gift_log&)> done = {});
    void reqLeagueGetThemeData(Callback<void(const s2c_league_theme_data&)> done = {});
    void reqLeagueTaskRank(int taskId, Callback<void(const s2c_league_task_rank&)> done = {});
    /// `kind` 1 is the own task, 2 the guild's theme task; stages count from 1.
    void reqLeagueTaskGetAward(int kind, int taskId, int stage, LeagueCodeDone done = {});
    /// The award is marked claimed after `done` has run.
    void reqLeagueTaskTokenGetAward(int awardId, LeagueCodeDone done = {});
    void reqLeagueTaskSigin(LeagueCodeDone done = {});
    /// Finds the area of the guild's gathering place; absent when there is nowhere to move to.
    void useLeagueMoveCastleItem(Callback<void(std::optional<int> areaId)> found);

    // ---- Views
    void openLeague();
    void openLeagueUI();
    /// Mode 2 opens on the guild buttons.
    void openLegaueMainUI(int mode = 0);
    void openLeagueCreateUI();
    void openLeagueListUI(int tab = 1);
    void openLeagueDonateUI();
    void openLeagueInfoUI();
    void openLeagueSettingUI();
    void openLeagueApplyListUI();
    void openLegaueConditionDetailUI(int64_t leagueId);
    void openLeagueSearchUI(int mode = 1);
    void openLeagueSkillUI();
    void openLeagueShortInfo(int64_t leagueId);
    void openLeagueGiftUI();
    void openLeagueGiftLogUI();
    void openLeagueTaskMainUI();
    void openLeagueTaskRank(int taskId);
    void openLeagueTaskToken();
    void openLeagueWxAward();
    /// Nothing while the page is already open somewhere.
    void openLeagueListUIPage(Node& parent);
    void openLeagueMemberDetailUI(const LeagueMemberData& member);
    /// Shows a buff's effect (from 1) on an icon with "imgBoard" and "imgIcon", which a tap explains.
    void initBuffItemByBuffId(Node& icon, int buffId, int effectIndex);
    void openBuffDescUI(int buffId, int effectIndex);
    void openCurrBuffListUI(const LeagueMemberData& member);

    // ---- Rules
    /// Claims wait 24 hours after a quit; tells the player how long is left.
    bool checkLeagueTaskCanGetAward() const;
    /// Shows the notice of an expulsion once no battle and no pop-up is on screen.
    void checkNotifyBeKickOut();
    bool isQuitAsked() const { return m_bReqQuitLeague; }
    bool isKickOutPending() const { return m_bBeKickOutLeague; }

    void update(double dt) override;
    void onBeforeDawn() override;
    void clear() override;

private:
    void onLeagueChange();
    void onCloseView();
    void onLeagueChanged(const s2c_league_changed& record);
    void onMineChanged(const s2c_league_changed& record);
    void onNewLog(const s2c_league_new_log& record);
    void onGiftUpdate(const s2c_league_gift_update& record);
    void onThemeData(const s2c_league_theme_data& record);
    void onTaskUpdate(const s2c_league_task_update& record);
    void onTokenUpdate(const s2c_league_token& record);

    bool m_bReqQuitLeague = false;
    bool m_bBeKickOutLeague = false;
};
