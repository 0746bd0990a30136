#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>

#include "config/LeagueConfig.h"
#include "lib/BaseCom.h"
#include "protocol/league.h"
#include "protocol/league_help.h"
#include "protocol/player.h"
#include "types/LeagueType.h"
#include "ui/league/LeagueHelpAttData.h"

/// The player's own guild, as 27000 and 27017 give it; the members and applications stay as they came and are
/// converted on every read.
struct LeagueInfo {
    int64_t id = 0;
    std::string name;
    int64_t exp = 0;
    std::string announcement;
    std::vector<rec_league_member> member_list;
    std::vector<rec_league_apply> apply_list;
    /// The guild's own outgoing invitations.
    std::vector<rec_league_list_entry> invite_list;
    rec_league_condition condition;
    int lv = 0;
    int member_num = 0;
    int member_limit = 0;
    /// The experience at which the next level begins; at the last level, that level's own.
    int64_t exp_limit = 0;
};

/// One member of the own guild.
struct LeagueMemberData {
    std::optional<int64_t> player_id;
    int level = 1;
    std::string name;
    int dh_id = 1;
    int job_id = 1;
    int buff_id = 0;
    int64_t contribution = 0;
    int64_t total_contribution = 0;
    int64_t active_score = 0;
    /// 0 online, 1 offline.
    int is_online = 1;
    /// The last login, on the server's clock.
    int64_t timestamp = 0;
    int avatar = 0;
    int pendant = 0;
    /// 1 male, 2 female.
    int sex = 1;
    std::optional<int64_t> ss_power;
    int vip = 0;

    bool isOnline() const { return is_online == 0; }
    /// The member as a head for the pickers.
    PlayerHeadInfo headInfo() const;
};

/// The player as a member (27010, 27018). Before the first 27010 it has no job.
struct LeagueMyInfo {
    /// 0: no guild.
    std::optional<int64_t> id;
    std::optional<std::string> name;
    std::vector<rec_league_my_apply> apply_list;
    std::vector<rec_league_list_entry> invite_list;
    std::vector<Value> task_list;
    int is_donate = 1;
    int my_job_id = 0;
    int64_t cur_contribution = 0;
    int64_t total_contribution = 0;
    int64_t active = 0;
    std::string leader_wechat;
    int64_t last_active_num = 0;
};

/// A guild in the ranking list, or an invitation to one (`id` is then the invitation's).
struct LeagueListEntry {
    int64_t id = 0;
    int64_t league_id = 0;
    std::string name;
    int lv = 1;
    int member_num = 1;
    int member_limit = 0;
    /// The player may apply.
    bool boOperator = true;
    /// The player's application to it is pending.
    bool isApply = false;
};

/// An application to the own guild.
struct LeagueApplyData {
    int64_t id = 1;
    std::optional<int64_t> player_id;
    int level = 1;
    std::string name;
    int dh_id = 1;
    int64_t power = 1;
};

/// A line of the guild's log; `content` has "[1]" and up for the entries of `param`.
struct LeagueRecord {
    int id = 1;
    E_RECORD_TYPE m_type = E_RECORD_TYPE::ACTIVE;
    std::string content;
    std::optional<std::vector<ContentParam>> param;
    int64_t time = 0;
};

/// A guild skill at its current level, as the skill view shows it; `cost` raises it to the next level.
struct LeagueSkillData {
    int id = 0;
    int type = 0;
    int lv = 0;
    int league_lv = 0;
    std::string name;
    std::string desc;
    std::string icon;
    int quality = 0;
    std::string quality_icon;
    AttrList cost;
    Color name_color;
};

/// How an online state reads.
struct LeagueOnlineState {
    std::string text;
    Color color;
};

/// The client's copy of everything the server says about the player's guild, and every rule the guild's views, the
/// line-ups and the HUD ask of it.
class LeagueDB : public BaseCom {
public:
    /// The single entry of the server's data; other commands change nothing.
    void onProtocol(int cmd, const s2c_league_info& record);
    void onProtocol(int cmd, const s2c_league_my_data& record);
    void onProtocol(int cmd, const s2c_league_list& record);
    void onProtocol(int cmd, const s2c_league_update& record);
    void onProtocol(int cmd, const s2c_league_player_update& record);
    void onProtocol(int cmd, const s2c_league_log& record);
    void onProtocol(int cmd, const s2c_league_new_log& record);
    void onProtocol(int cmd, const s2c_league_skills& record);
    void onProtocol(int cmd, const s2c_league_help_info& record);
    void onProtocol(int cmd, const s2c_league_gift_info& record);
    void onProtocol(int cmd, const s2c_league_gift_update& record);
    void onProtocol(int cmd, const s2c_league_theme_data& record);
    void onProtocol(int cmd, const s2c_league_task_update& record);
    void onProtocol(int cmd, const s2c_league_token& record);

    /// Logout: nothing of one account may reach the next.
    void clear() override;

    // ---- The guild
    const LeagueInfo& getLeagueData() const { return m_my_league_info; }
    int64_t getMyLeagueId() const { return m_my_league_info.id; }
    /// 0 before the guild's data has come.
    int getCurLeagueLv() const { return m_my_league_info.lv; }
    bool checkHasApplyPlayer() const { return !m_my_league_info.apply_list.empty(); }
    const LeagueMyInfo& getMyData() const { return m_my_data; }
    bool isLeader() const { return m_my_data.my_job_id == int(E_LEAGUE_JOB::LEADER); }
    /// Without a name, the word for none.
    std::string getLeagueName() const;
    std::string getLeagueNameForSDK() const { return m_my_data.name.value_or(""); }
    int64_t getLeagueIdForSDK() const;
    int64_t getLastActiveNum() const { return m_my_data.last_active_num; }
    const std::string& getLeaderWx() const { return m_my_data.leader_wechat; }
    void setLeaderWx(std::string contact) { m_my_data.leader_wechat = std::move(contact); }
    bool getShowBtn() const { return m_is_show_btn; }
    void setShowBtn(bool shown) { m_is_show_btn = shown; }

    // ---- Levels and jobs
    static int getLeagueLevel(int64_t exp);
    static int getLeagueMemberLimit(int level);
    static int64_t getLeagueExpLimit(int level);
    static std::string getJobName(int job);
    static std::string getJobIcon(int job);
    /// Only jobs below the number of job rows hold rights, so the lowest holds none.
    static bool checkJobId(std::optional<int> job);
    static bool isCanAcceptApply(std::optional<int> job);
    static bool isCanChangeCondition(std::optional<int> job);
    static bool isCanChangeAnnouncement(std::optional<int> job);
    static bool isCanInvite(std::optional<int> job);
    static bool isCanPromotion(std::optional<int> job);
    static bool isCanDemotion(std::optional<int> job);
    static bool isCanFire(std::optional<int> job);
    /// What the player may do to a member, in the order of the buttons.
    std::vector<E_LEAGUE_PRIVILEGE_TYPE> getPrivilegeToOther(int targetJob, int64_t targetId) const;
    std::string getPrivilegeBtnStr(int targetJob, E_LEAGUE_PRIVILEGE_TYPE action, int64_t targetId) const;

    // ---- Members and applications
    std::vector<LeagueMemberData> getLeagueMemberList() const;
    std::optional<LeagueMemberData> getMemberData(int64_t playerId) const;
    /// Online members first, each group in the order.
    std::vector<LeagueMemberData> getSortMemberList(E_LEAGUE_SORT_TYPE order = E_LEAGUE_SORT_TYPE::DEFAULT) const;
    /// The members as heads, in the default order: for the mail and invitation pickers.
    std::vector<PlayerHeadInfo> getSortMemberHeads() const;
    std::vector<LeagueApplyData> getSortApplyList(E_LEAGUE_SORT_TYPE order = E_LEAGUE_SORT_TYPE::DEFAULT) const;
    void updateApplyList(int64_t applyId);
    LeagueOnlineState getOnlineState(int isOnline, int64_t timestamp) const;

    // ---- The ranking list and invitations
    const std::vector<LeagueListEntry>& getLeagueList() const { return m_league_list; }
    void updateLeagueOp(int64_t leagueId, bool applied);
    /// The own pending application to that guild; 0 when none.
    int64_t getApplyId(int64_t leagueId) const;
    void setLeagueInviteList(const std::vector<rec_league_list_entry>& entries);
    const std::vector<LeagueListEntry>& getLeagueInviteList() const { return m_league_invite_list; }
    void updateLeagueInviteList(int64_t inviteId);
    static LeagueListEntry parseLeagueList(const rec_league_list_entry& entry);

    // ---- The log
    const std::array<std::vector<LeagueRecord>, 3>& getLeagueRecord() const { return m_league_record; }
    /// Newest first.
    std::vector<LeagueRecord> getLeagueRecordByType(int type);
    std::optional<LeagueRecord> getNewRecord() const;
    static LeagueRecord parseRecord(const rec_league_log& entry);

    // ---- Donation and skills
    bool isCanDonate() const { return is_can_donate; }
    void setIsCanDonate(bool can) { is_can_donate = can; }
    /// The donation tiers in id order.
    static std::vector<LeagueExchangeRow> getLeagueExchangeList();
    /// Skill type → current skill id.
    const std::map<int, int>& getLeagueSkillList() const { return m_league_skill_data; }
    int getLeagueSkillLevelByType(int type) const;
    /// A skill of that level may be raised in the guild's level.
    bool checkCanUpgrade(int skillLevel) const;
    static std::optional<int> getLeagueSkillId(int type, int level);
    /// Absent for an id without a row.
    static std::optional<LeagueSkillData> getLeagueSkillDataById(int skillId);
    /// The quality's frame, or the first quality's when it has none.
    static std::string getLeagueSkillQualityIcon(int quality);
    static Color getLeagueSkillNameColor(int quality);

    // ---- Lending attendants for fights
    /// Empty outside a guild or when no help is allowed; otherwise the player's own lent attendant (or a placeholder
    /// with template id 0), then the members' by fewest uses, then highest level, star and template id.
    LeagueHelpAttList getSortHelpData() const;
    std::optional<LeagueHelpAttData> getLeagueHelpData(int tid, int64_t playerId) const;
    bool checkCanUseHelpAtt() const { return m_canUseHelpAtt > 0; }
    /// In a guild, help allowed, fewer helps used than allowed, and nothing lent yet.
    bool checkCanDispathMyAtt() const;
    /// The members' lent attendants that have not fought for the player today.
    int calcCanUseAssistNum() const;
    int calcHasUsedHelpAttCount() const;
    std::optional<LeagueHelpAttData> getMyHelpAttData() const;
    bool isMyDispathAttendant(int tid) const;

    // ---- Gift boxes and the wait after a quit
    int getMainGiftId() const { return m_main_gift_id; }
    int64_t getGiftScore() const { return m_giftScore; }
    int64_t getGiftProgress() const { return m_giftProgress; }
    const std::map<int64_t, LeagueGiftData>& getGiftList() const { return m_tgiftList; }
    void delGiftById(int64_t boxId) { m_tgiftList.erase(boxId); }
    /// Once a second: drops expired boxes, looks at the wait again, and tells the views when either changed anything.
    void updateGiftList();
    /// Whether the wait after a quit has just ended (forced: looked at anew).
    bool calcCanOpenGiftFlag(bool forced);
    bool getLeaveLeagueTimeFlag() const { return m_leaveLeagueTimeFlags; }
    int64_t getLastQuitleagueTime() const { return m_last_quit_time; }

    // ---- Recruitment
    /// The recruitment text that the player last sent.
    const std::string& getInviteContent() const { return m_strInviteContent; }
    void setInviteContent(std::string text) { m_strInviteContent = std::move(text); }

    // ---- Theme days and tokens
    int getCurThemeDay() const { return m_nCurThemeDay; }
    int64_t getCurTokenNum() const { return m_nToken_num; }
    bool checkTokenAwardIsGot(int awardId) const { return m_tPickTokenMap.contains(awardId); }
    void addTokenWardIsGot(int awardId) { m_tPickTokenMap.insert(awardId); }
    const std::map<int, LeagueTaskData>& getAllLeagueTask() const { return m_tLeagueTaskMap; }
    const LeagueTaskData* getLeagueTask(int taskId) const;
    const LeagueTaskData* getLeagueSelfTask(int taskId) const;
    LEAGUE_TASK_STATE getLeagueTaskState(int taskId, int stage) const;
    LEAGUE_TASK_STATE getLeagueTaskSelfState(int taskId, int stage) const;
    /// The own task's stage that the task view shows: the one after the last claimed, the last once all are; 0
    /// without a record.
    int getLeagueSelfTaskCurShowIdx(int taskId) const;

    // ---- Red dots; gifts and tasks stay off until a day has passed since the player's own quit
    bool isLeagueGiftRed() const { return m_leaveLeagueTimeFlags && !m_tgiftList.empty(); }
    bool isShowLeagueSkillRed() const;
    bool isLeagueThemeTaskRed() const;
    bool isLeagueSelfTaskRed() const;
    bool isLeagueTaskTokenAwardRed() const;
    bool isLeagueTaskRed() const;
    /// 1 when anything of the guild waits for the player: in a guild, applications to answer, a donation, a skill, a
    /// gift or a task; outside one, an invitation.
    int getRedNum() const;

private:
    void parseLeagueInfo(const s2c_league_info& record);
    void parseMyInfo(const s2c_league_my_data& record);
    void setLeagueList(const s2c_league_list& record);
    void onLeagueDataUpdate(const s2c_league_update& record);
    void onPlayerLeagueDataUpdate(const s2c_league_player_update& record);
    void setLeagueRecord(const s2c_league_log& record);
    void onNewRecord(const s2c_league_new_log& record);
    void initLeagueSkillList(const s2c_league_skills& record);
    void onLeagueHelpData(const s2c_league_help_info& record);
    void onLeagueGiftInfo(const s2c_league_gift_info& record);
    void onLeagueGiftUpdate(const s2c_league_gift_update& record);
    void onLeagueGetThemeData(const s2c_league_theme_data& record);
    void onLeagueTaskUpdate(const s2c_league_task_update& record);
    void onLeagueTaskTokenUpdate(const s2c_league_token& record);
    static LeagueMemberData parseLeagueMemberData(const rec_league_member& entry);
    static LeagueApplyData parseLeagueApplyData(const rec_league_apply& entry);
    void setLevelFromExp(int64_t exp);
    void applyLeaguePart(E_LEAGUE_UPDATE_ID part, const s2c_league_update& record);
    void applyPlayerPart(E_LEAGUE_UPDATE_ID part, const s2c_league_player_update& record);
    static void mergeTask(std::map<int, LeagueTaskData>& tasks, const LeagueTaskData& task);

    LeagueInfo m_my_league_info;
    LeagueMyInfo m_my_data;
    std::vector<LeagueListEntry> m_league_list;
    std::vector<LeagueListEntry> m_league_invite_list;
    bool m_is_show_btn = false;

    std::array<std::vector<LeagueRecord>, 3> m_league_record;
    bool is_can_donate = true;
    std::map<int, int> m_league_skill_data = levelZeroSkills();
    int m_canUseHelpAtt = 0;
    LeagueHelpAttList m_my_att;
    LeagueHelpAttList m_league_atts;
    int m_main_gift_id = 0;
    int64_t m_giftScore = 0;
    int64_t m_giftProgress = 0;
    std::map<int64_t, LeagueGiftData> m_tgiftList;
    int64_t m_last_quit_time = 0;
    bool m_leaveLeagueTimeFlags = false;
    std::string m_strInviteContent;
    int m_nCurThemeDay = 0;
    int64_t m_nToken_num = 0;
    std::set<int> m_tPickTokenMap;
    std::map<int, LeagueTaskData> m_tLeagueTaskMap;
    std::map<int, LeagueTaskData> m_tLeagueSelfTaskMap;

    static std::map<int, int> levelZeroSkills();
};
