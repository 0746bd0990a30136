#pragma once

#include <array>
#include <map>
#include <optional>

#include "lib/BaseCom.h"
#include "protocol/deploy.h"
#include "protocol/team.h"
#include "types/AttrTriple.h"
#include "types/TeamType.h"

/// A team event as the service handles it: a mate's kick, quit or hand-over, an invitation, or a new target.
struct TeamMateNotice {
    E_TEAM_MATE_EVENT type = E_TEAM_MATE_EVENT::QUIT;
    std::string nick;
    bool isSelf = false;
    /// The player's own exit.
    bool outTeam = false;
    int64_t teamId = 0;
    FIELDS(type, nick, isSelf, outTeam, teamId)
};

/// A 16002 notice to the views; `hasNewApply` is unset when the list was emptied.
struct TeamApplyNotice {
    std::optional<bool> hasNewApply;
    FIELDS(hasNewApply)
};

/// What a team request tells the views: the operation of 16010, whether 16019 cleared the target.
struct TeamReqNotice {
    int type = 0;
    bool isClear = false;
    FIELDS(type, isClear)
};

/// The store and controller of group teams: up to three players who hunt one team monster of the world map. It keeps
/// the teams being formed, the player's own team and the applications to it from the server's pushes, sends every
/// team request after the checks the client can make, and opens the team screens.
class CCTeamCom : public BaseCom {
public:
    using TeamBucket = std::map<int64_t, TeamListInfo>;

    CCTeamCom();
    void clear() override;

    // ---- Queries
    const TeamBucket& getTeamList(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM) const;
    const MyTeamInfo* getMyTeamInfo(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM) const;
    const TeamListInfo* getMyTeamListInfo(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM) const;
    /// `m_num` and `max_num` of the own listed team; 0, 0 when it is not listed.
    std::pair<int, int> getTeamMenberNum(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM) const;
    const TeamLeaderInfo* getTeamLeaderInfo(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM) const;
    const std::vector<TeamApplyEntry>& getApplyList(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM) const;
    int getApplyedTeamNum(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM) const;
    /// The lowest seat without an entry.
    std::optional<int> getTeamNewAppPos(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM) const;
    std::string getTeamTargetName(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM) const;
    int getLastTargetLv() const { return p_lastTeamTargetLv; }
    double getInviteTimeStamp() const { return p_inviteTimeStamp; }
    /// The formation last fetched.
    std::optional<LookTroopInfo> getCurLookTroopInfo() const;
    /// Mutual friends, as invitation candidates.
    std::vector<TeamApplyEntry> getFrindList() const;
    int getFromationTroopId(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM) const;
    /// Of the own player when no uid is given.
    int getTeamMateReadyState(std::optional<int64_t> uid = {}) const;
    bool isInTeam(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM) const;
    /// The own player leads the team; no test that there is one.
    bool isTeamLeader(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM) const;
    /// The own team is listed as locked.
    bool isTeamLocking(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM) const;
    bool isTeamMateReady(std::optional<int64_t> uid = {}) const { return getTeamMateReadyState(uid) > 0; }
    bool isAutoReady() const;
    bool isAutoCost() const;
    bool isFriendMakingTeam(int64_t uid) const;
    bool checkSelfHasFormation(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM) const { return getFromationTroopId(type) > 0; }
    /// False, with "mk_team_tip22" when asked, while a plain member is not ready.
    bool checkTeamMateIsReady(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM, bool withTip = false) const;
    /// The team button's bubble and its text key.
    std::pair<bool, std::string> isShowNewApplyBubble(E_TEAM_TYPE type, bool leaderCheck) const;
    bool checkTeamBtnRed() const;

    // ---- Setters
    void setAutoCost(bool on);
    void setAutoReady(bool on);
    void setShowBubble(bool on) { p_showBubble = on; }
    void setCanReady() { showAutoReady = true; }

    // ---- Views
    void openMakeTeamView(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM, std::optional<int> targetPos = {});
    void openTeamView(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM);
    /// Page 1 friends, 2 applications.
    void openTeamConcateView(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM, int page = 1);
    /// `editType` 1 creates, 2 changes the level.
    void openTeamTargetEditView(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM, int editType = 1);
    /// The team button's entry: the team view in a team, else the team-making view.
    void checkOpenTeamView(E_TEAM_TYPE type, std::optional<int> targetPos = {});

    // ---- Requests
    void reqTeamList();
    void reqMyTeamInfo(E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM);
    /// `teamId` is the team, the tile key or the level, as `opt` needs; `from` one of the `kJoinFrom` values.
    void reqTeamOpt(E_TEAM_OPT opt, int64_t teamId = 0, int from = kJoinFromScreen);
    void reqInvite(const std::vector<int64_t>& uids);
    /// 0 leaves, with the lead handed over first; a mate's uid kicks.
    void reqQuitTeam(int64_t uid = 0, Task onDone = {});
    void reqAgreeApply(int64_t uid, const std::string& nick);
    void reqRejectApply(int64_t uid = 0);
    void reqLock(int pos, bool wasLocked);
    void reqSwitchPos(int fromPos, int toPos);
    /// Fetches the formation of the mate at that seat; `done` runs whatever the answer.
    void reqLookFormation(int position, Task done = {}, int sex = 0);
    void reqTransferLeader(int64_t uid, Task onDone = {});
    void reqChangeTarget(int targetId = 0, int targetPos = 0);
    void reqReady(int state, bool withCostDialog = false);
    void reqSelectTroop(int troopId, bool isRefresh = false);
    void reqBattle(bool payCost);
    void reqChangeTargetLv(int lv = 1);
    /// A line in the team's chat channel.
    void reqSendChat(const std::string& text);
    /// `channel` is an `E_CHAT_CHANNEL`.
    void reqShareTeam(int channel, const std::string& text = "");

    // ---- Checks before requests
    /// True when no troop is chosen or the home base can fill it at once; a fill that is started runs `onFilled`.
    bool checkSoldierNumEnougth(E_TEAM_TYPE type, bool withDialog, bool withFill, Task onFilled = {});
    bool checkCostEnougth(bool isReady, bool withDialog);
    /// The cost of one hunt.
    static AttrTriple getTeamCost();

private:
    void init();
    void onTeamList(const s2c_team_list& record);
    void onMyTeam(const MyTeamInfo& record);
    void onApplications(const s2c_team_apply& record);
    void onInvited(const s2c_team_invited& record);
    void onMateEvent(const s2c_team_mate_event& record);
    void onDismissed(const s2c_team_dismiss& record);
    void handleEvent(const TeamMateNotice& notice);
    void showTeamDialog(const std::string& text, Task confirm = {});
    void showInvitation(const TeamMateNotice& notice);
    void askReadyForTarget(const TeamMateNotice& notice);
    bool applyChecks(int64_t teamId, int from);
    int64_t selfUid() const;
    std::string localKey(std::string_view name) const;

    std::array<TeamBucket, 3> p_teamList;
    std::map<E_TEAM_TYPE, MyTeamInfo> p_myTeamInfo;
    std::array<std::vector<TeamApplyEntry>, 3> p_applyList;
    int p_lastTeamTargetLv = 1;
    double p_inviteTimeStamp = 0;
    double p_callTimeStamp = 0;
    bool p_showBubble = false;
    std::optional<LookTroopInfo> p_troopInfo;
    bool p_firstInit = true;
    bool p_reqQuestList = false;
    bool showAutoReady = true;
};
