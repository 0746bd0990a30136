/*
 * Holds the player's guild data as the server sends it and answers questions about it from local
 * state alone. Each server record enters through the onProtocol overload for its type, which
 * checks the command and hands the record to one handler that copies, replaces or merges the
 * stored fields. The getters then derive sorted copies, texts, colours, rights and red dots from
 * those fields and the config tables. Full records replace what is held, while update records
 * touch just the parts they name. One flag, m_leaveLeagueTimeFlags, is shared by the gift and task
 * code: it is set once the wait after leaving a guild is over, and the task red dots stay off
 * until then.
 */
#include "ui/league/LeagueDB.h"

#include <algorithm>

#include "Game.h"
#include "config/ColorConfig.h"
#include "config/DisplayTables.h"
#include "config/LeagueConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "data/AttrCom.h"
#include "data/GameSystemCom.h"
#include "engine/core/Saturating.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "types/SystemFuncType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/UIManager.h"
#include "ui/role/PlayerDB.h"

GAME_MODULE(LeagueDB)

namespace {

/// The help allowance that a player's used helps may not reach.
constexpr int kMaxOwnHelpParam = 86;
// Skill types run from 1 to this number; levelZeroSkills makes one entry for each, and
// initLeagueSkillList drops ids whose type has no entry.
constexpr int kSkillTypes = 5;
// A skill id is its type times this step plus a remainder below the step, so 30012 belongs to type
// 3 and 30000 is the level-zero id of that type.
constexpr int kSkillIdStep = 10000;
// From this many hours on, getOnlineState stops giving an exact figure. The text it shows instead
// spells out 72 itself, so the two must change together.
constexpr double kHoursShown = 72;
constexpr Color kOnlineColor{86, 182, 0};
constexpr Color kLongAwayColor{232, 3, 8};
constexpr Color kAwayColor{77, 79, 99};

/// The main guild view, whose closing ends a membership on screen.
constexpr std::string_view kMainView = "LeagueMainUI";

/// A stage's state from the task's stages and the member's record.
LEAGUE_TASK_STATE stageState(const LeagueTaskData* task, const std::vector<LeagueTaskStage>* stages, int stage) {
    // Stages count from 1, so stage 0 and a stage past the end of the list give eNone, as does a
    // task or a config row that was not found. The later index of stage - 1 relies on this check.
    if (!task || !stages || stage < 1 || stage > std::ssize(*stages)) return LEAGUE_TASK_STATE::eNone;
    if (std::ranges::find(task->picked_lv_list, stage) != task->picked_lv_list.end())
        return LEAGUE_TASK_STATE::eGetAward;
    // A picked stage was already answered above, so a reached target here means an award still
    // waiting. With targets 10 and 30 and a progress of 12, stage 1 is complete and stage 2 is
    // not; once 1 is in picked_lv_list, stage 1 gives eGetAward instead.
    return (*stages)[size_t(stage - 1)].target <= task->progress ? LEAGUE_TASK_STATE::eComplete
                                                                 : LEAGUE_TASK_STATE::eNotComplete;
}

// Points into the config row instead of copying the list; null when the task id has no row, which
// stageState turns into eNone.
const std::vector<LeagueTaskStage>* themeStages(int taskId) {
    const LeagueThemeDayTaskRow* row = LeagueThemeDayTaskConfig.find(taskId);
    return row ? &row->finish_list : nullptr;
}

const std::vector<LeagueTaskStage>* selfStages(int taskId) {
    const LeagueSelfTaskRow* row = LeagueSelfTaskConfig.find(taskId);
    return row ? &row->finish_list : nullptr;
}

}  // namespace

PlayerHeadInfo LeagueMemberData::headInfo() const {
    // A member record without a player id gets uid 0.
    return {.uid = player_id.value_or(0), .name = name, .vip = vip, .dh = dh_id, .avatar = avatar};
}

// The starting map before the server names any skill: 1 to 10000, 2 to 20000 and so on up to 5 to
// 50000. Skills the server leaves out keep these ids, so every type can be looked up.
std::map<int, int> LeagueDB::levelZeroSkills() {
    std::map<int, int> skills;
    for (int type = 1; type <= kSkillTypes; ++type) skills[type] = type * kSkillIdStep;
    return skills;
}

// Brings the state back to that of a player about whom nothing has arrived. A new field that holds
// server data has to be reset here too, or it would carry over into the next session.
void LeagueDB::clear() {
    m_my_league_info = {};
    m_my_data = {};
    m_league_list.clear();
    m_league_invite_list.clear();
    m_is_show_btn = false;
    m_league_record = {};
    is_can_donate = true;
    // Not emptied like the other maps: getters and the skill red dot walk this map and expect an
    // entry for each type.
    m_league_skill_data = levelZeroSkills();
    m_canUseHelpAtt = 0;
    m_my_att.clear();
    m_league_atts.clear();
    m_main_gift_id = 0;
    m_giftScore = 0;
    m_giftProgress = 0;
    m_tgiftList.clear();
    m_last_quit_time = 0;
    m_leaveLeagueTimeFlags = false;
    m_strInviteContent.clear();
    m_nCurThemeDay = 0;
    m_nToken_num = 0;
    m_tPickTokenMap.clear();
    m_tLeagueTaskMap.clear();
    m_tLeagueSelfTaskMap.clear();
}

// ---- Server data

void LeagueDB::onProtocol(int cmd, const s2c_league_info& record) {
    // The record type picks the overload and the command is checked on top of it, so a record
    // under another command changes nothing. The other overloads follow the same pattern.
    if (cmd == cmd::LeagueData) parseLeagueInfo(record);
}

// Replaces the whole guild record, so a field that is not set here falls back to its default.
void LeagueDB::parseLeagueInfo(const s2c_league_info& record) {
    LeagueInfo info{.id = record.id,
                    .name = record.name,
                    .announcement = record.notice,
                    .member_list = record.member,
                    .apply_list = record.apply,
                    .invite_list = record.invitas,
                    .condition = record.condition};
    m_my_league_info = std::move(info);
    // Has to come after the move above, which overwrites the level, the limits and the experience
    // along with the rest.
    setLevelFromExp(record.exp);
    m_my_league_info.member_num = int(record.member.size());
}

void LeagueDB::onProtocol(int cmd, const s2c_league_my_data& record) {
    if (cmd == cmd::LeagueMyData) parseMyInfo(record);
}

void LeagueDB::parseMyInfo(const s2c_league_my_data& record) {
    m_my_data = {.id = record.id,
                 .name = record.name,
                 .apply_list = record.apply,
                 .invite_list = record.invitas,
                 .task_list = record.task,
                 .is_donate = record.is_donate.value_or(1),
                 .my_job_id = record.job,
                 .cur_contribution = record.devote,
                 .total_contribution = record.adevote,
                 .active = record.active,
                 .leader_wechat = record.leader_wechat,
                 .last_active_num = record.last_active_num};
    // The invitations are kept twice: raw in m_my_data, and parsed for display in
    // m_league_invite_list. Both are refreshed together here and in the INVITE part of a player
    // update.
    setLeagueInviteList(record.invitas);
    is_can_donate = record.is_donate == 1;
}

void LeagueDB::onProtocol(int cmd, const s2c_league_list& record) {
    if (cmd == cmd::LeagueList) setLeagueList(record);
}

// Builds and sorts the new list aside, then swaps it in, so the old ranking is fully replaced.
void LeagueDB::setLeagueList(const s2c_league_list& record) {
    std::vector<LeagueListEntry> list;
    for (const rec_league_list_entry& entry : record.list) list.push_back(parseLeagueList(entry));
    std::ranges::sort(list, [](const LeagueListEntry& a, const LeagueListEntry& b) {
        // The operands are swapped to sort downwards: the higher level comes first, and at equal
        // level the guild with more members.
        return std::tuple(b.lv, b.member_num) < std::tuple(a.lv, a.member_num);
    });
    m_league_list = std::move(list);
}

void LeagueDB::onProtocol(int cmd, const s2c_league_update& record) {
    if (cmd == cmd::LeagueUpdate) onLeagueDataUpdate(record);
}

void LeagueDB::onLeagueDataUpdate(const s2c_league_update& record) {
    // ids_list names the parts that the record carries. Only those are applied, as copying an
    // unnamed part would overwrite good data with an empty field.
    for (const int part : record.ids_list) applyLeaguePart(E_LEAGUE_UPDATE_ID(part), record);
}

void LeagueDB::applyLeaguePart(E_LEAGUE_UPDATE_ID part, const s2c_league_update& record) {
    LeagueInfo& info = m_my_league_info;
    switch (part) {
        // A notice part without text clears the announcement.
        case E_LEAGUE_UPDATE_ID::NOTICE: info.announcement = record.notice.value_or(""); break;
        case E_LEAGUE_UPDATE_ID::LEAGUE_EXP: {
            // The old level is saved first because setLevelFromExp overwrites it. The event goes
            // out only when the level differs, not for each gain of experience.
            const int before = info.lv;
            setLevelFromExp(record.exp.value_or(0));
            if (info.lv != before) Game.dispatchCustomEvent(GlobalEvent::ON_LEAGUE_LEVEL_UP);
            break;
        }
        case E_LEAGUE_UPDATE_ID::MEMBER:
            info.member_list = record.member;
            // The count is stored apart from the list, so each place that replaces the list must
            // set it again; getPrivilegeToOther decides by it.
            info.member_num = int(record.member.size());
            break;
        case E_LEAGUE_UPDATE_ID::APPLY: info.apply_list = record.apply; break;
        case E_LEAGUE_UPDATE_ID::INVITE: info.invite_list = record.invitas; break;
        case E_LEAGUE_UPDATE_ID::CONDITION: info.condition = record.con; break;
        default: break;
    }
}

void LeagueDB::onProtocol(int cmd, const s2c_league_player_update& record) {
    if (cmd == cmd::LeaguePlayerUpdate) onPlayerLeagueDataUpdate(record);
}

void LeagueDB::onPlayerLeagueDataUpdate(const s2c_league_player_update& record) {
    for (const int part : record.ids_list) applyPlayerPart(E_LEAGUE_UPDATE_ID(part), record);
}

void LeagueDB::applyPlayerPart(E_LEAGUE_UPDATE_ID part, const s2c_league_player_update& record) {
    switch (part) {
        case E_LEAGUE_UPDATE_ID::LEAGUE_ID:
            Game.playerDB->setLeagueID(record.leagueId);
            // An id above 0 means the player is now in a guild and gets a tip. Otherwise the
            // membership has ended, and the views are closed only if the main guild view is open,
            // so a player busy elsewhere keeps their screen.
            if (record.leagueId > 0) {
                Game.tipMsg(stringCfgCom.content("league_tips_9"));
            } else if (Game.uiManager->isOpen(kMainView)) {
                Game.uiManager->closeAllView();
            }
            break;
        case E_LEAGUE_UPDATE_ID::TASK: m_my_data.task_list = record.task; break;
        case E_LEAGUE_UPDATE_ID::CONTRIBUTION:
            // The gain is worked out against the stored value, so this must run before the
            // assignment below. Going from 120 to 150 shows \"+30\"; spending, or the same value
            // sent twice, shows no tip.
            if (record.donate > m_my_data.cur_contribution) {
                const AttrTriple contribution{E_OTHER_ATTR::LEAGUE_DONATE};
                Game.tipMsg(formatText("%s+%s", Game.attrCom->getAttrData(contribution).name,
                                       saturatingSub(record.donate, m_my_data.cur_contribution)));
            }
            m_my_data.cur_contribution = record.donate;
            m_my_data.total_contribution = record.adonate;
            break;
        case E_LEAGUE_UPDATE_ID::ACTIVE_SCORE: m_my_data.active = record.active; break;
        case E_LEAGUE_UPDATE_ID::APPLY: m_my_data.apply_list = record.apply; break;
        case E_LEAGUE_UPDATE_ID::INVITE:
            m_my_data.invite_list = record.invitas;
            // Keeps the parsed list in step with the raw one just stored; getRedNum looks at the
            // parsed list.
            setLeagueInviteList(record.invitas);
            break;
        default: break;
    }
}

void LeagueDB::onProtocol(int cmd, const s2c_league_log& record) {
    if (cmd == cmd::LeagueLog) setLeagueRecord(record);
}

void LeagueDB::setLeagueRecord(const s2c_league_log& record) {
    // A full log replaces all types at once, so lines from an earlier log cannot appear twice.
    m_league_record = {};
    for (const rec_league_log& entry : record.log) {
        LeagueRecord line = parseRecord(entry);
        // The type is the index into the array of lists. parseRecord takes over only the types
        // OTHER and WAR from the config and otherwise leaves the default, so a new type needs a
        // change there and a slot here.
        m_league_record[size_t(line.m_type)].push_back(std::move(line));
    }
}

void LeagueDB::onProtocol(int cmd, const s2c_league_new_log& record) {
    if (cmd == cmd::LeagueNewLog) onNewRecord(record);
}

void LeagueDB::onNewRecord(const s2c_league_new_log& record) {
    LeagueRecord line = parseRecord(record.log);
    // The line is appended without regard to its time; getLeagueRecordByType sorts when the list
    // is read.
    m_league_record[size_t(line.m_type)].push_back(std::move(line));
}

void LeagueDB::onProtocol(int cmd, const s2c_league_skills& record) {
    if (cmd == cmd::LeagueSkills) initLeagueSkillList(record);
}

void LeagueDB::initLeagueSkillList(const s2c_league_skills& record) {
    // Starts again from level zero, so a skill that the new record no longer lists drops back
    // instead of keeping its old id.
    m_league_skill_data = levelZeroSkills();
    for (const int id : record.skills) {
        // Integer division yields the type: 20007 / 10000 is 2. Should two ids share a type, the
        // later one in the record stays.
        const int type = id / kSkillIdStep;
        if (m_league_skill_data.contains(type)) m_league_skill_data[type] = id;
    }
}

void LeagueDB::onProtocol(int cmd, const s2c_league_help_info& record) {
    if (cmd == cmd::LeagueHelpInfo) onLeagueHelpData(record);
}

// Rebuilds both lists: the attendants the player lends out, marked by myDispath, and those lent by
// other members, each with its owner's id, name and dh.
void LeagueDB::onLeagueHelpData(const s2c_league_help_info& record) {
    m_canUseHelpAtt = record.can_use;
    m_my_att.clear();
    m_league_atts.clear();
    for (const rec_attendant& attendant : record.my_att) {
        LeagueHelpAttData mine{AttendantDB::parseAttendantData(attendant)};
        mine.myDispath = true;
        m_my_att.push_back(std::move(mine));
    }
    for (const rec_league_help_member& member : record.league_atts) {
        for (const rec_attendant& attendant : member.att) {
            LeagueHelpAttData lent{AttendantDB::parseAttendantData(attendant)};
            lent.player_id = member.player_id;
            lent.playerName = member.name;
            lent.playerdh = member.dh;
            // The figure belongs to the member, so all attendants of one member carry the same
            // value, and the two counts of used and unused help count attendants, not members.
            lent.used = member.used;
            m_league_atts.push_back(std::move(lent));
        }
    }
    std::ranges::sort(m_league_atts, [](const LeagueHelpAttData& a, const LeagueHelpAttData& b) {
        // Unused attendants come first, then higher level, higher star and higher tid; the minus
        // signs turn the last three around. getSortHelpData relies on this order and does not sort
        // again.
        return std::tuple(a.used, -a.level, -a.star, -a.tid) < std::tuple(b.used, -b.level, -b.star, -b.tid);
    });
}

void LeagueDB::onProtocol(int cmd, const s2c_league_gift_info& record) {
    if (cmd == cmd::LeagueGiftInfo) onLeagueGiftInfo(record);
}

void LeagueDB::onLeagueGiftInfo(const s2c_league_gift_info& record) {
    m_last_quit_time = record.last_quit_time;
    m_main_gift_id = record.main_gift_id;
    m_giftScore = record.gift_score;
    m_giftProgress = record.gift_progress;
    // This record carries the full set of boxes, so boxes it does not list are gone. The update
    // record instead adds, overwrites and deletes single boxes.
    m_tgiftList.clear();
    for (const LeagueGiftData& box : record.gift_list) m_tgiftList[box.id] = box;
    // Forced, because m_last_quit_time has just changed and the flag may still hold the answer for
    // the old time. It therefore has to follow that assignment.
    calcCanOpenGiftFlag(true);
}

void LeagueDB::onProtocol(int cmd, const s2c_league_gift_update& record) {
    if (cmd == cmd::LeagueGiftUpdate) onLeagueGiftUpdate(record);
}

void LeagueDB::onLeagueGiftUpdate(const s2c_league_gift_update& record) {
    m_main_gift_id = record.main_gift_id;
    m_giftScore = record.gift_score;
    m_giftProgress = record.gift_progress;
    for (const LeagueGiftData& box : record.gift_list) m_tgiftList[box.id] = box;
    // Deletions run after the additions, so an id in both lists ends up removed. Erasing an
    // unknown id does nothing.
    for (const int64_t id : record.del_list) m_tgiftList.erase(id);
}

void LeagueDB::onProtocol(int cmd, const s2c_league_theme_data& record) {
    if (cmd == cmd::LeagueThemeData) onLeagueGetThemeData(record);
}

void LeagueDB::onLeagueGetThemeData(const s2c_league_theme_data& record) {
    m_nCurThemeDay = record.theme_dayid;
    m_nToken_num = record.token_num;
    m_tPickTokenMap = {record.pick_token_list.begin(), record.pick_token_list.end()};
    // Both maps are emptied first because mergeTask never removes a task and would keep a longer
    // picked list from the previous data.
    m_tLeagueTaskMap.clear();
    m_tLeagueSelfTaskMap.clear();
    for (const LeagueTaskData& task : record.league_tasklist) mergeTask(m_tLeagueTaskMap, task);
    for (const LeagueTaskData& task : record.league_self_tasklist) mergeTask(m_tLeagueSelfTaskMap, task);
}

void LeagueDB::onProtocol(int cmd, const s2c_league_task_update& record) {
    if (cmd == cmd::LeagueTaskUpdate) onLeagueTaskUpdate(record);
}

void LeagueDB::onLeagueTaskUpdate(const s2c_league_task_update& record) {
    // Type 1 goes to the player's own tasks, any other type to the tasks of the guild.
    mergeTask(record.task.type == 1 ? m_tLeagueSelfTaskMap : m_tLeagueTaskMap, record.task);
}

void LeagueDB::onProtocol(int cmd, const s2c_league_token& record) {
    if (cmd == cmd::LeagueTokenUpdate) onLeagueTaskTokenUpdate(record);
}

void LeagueDB::onLeagueTaskTokenUpdate(const s2c_league_token& record) {
    m_nToken_num = record.token_num;
}

// Adds an unknown task whole; for a known one, it takes over the progress and perhaps the picked
// stages, and leaves the other fields as they were.
void LeagueDB::mergeTask(std::map<int, LeagueTaskData>& tasks, const LeagueTaskData& task) {
    const auto [stored, added] = tasks.try_emplace(task.task_id, task);
    if (added) return;
    stored->second.progress = task.progress;
    // The picked list can only grow. If stages 1 and 2 are stored and an update brings an empty
    // list, both stay picked, so a taken award does not show as waiting again; a list of three
    // replaces them.
    if (task.picked_lv_list.size() > stored->second.picked_lv_list.size())
        stored->second.picked_lv_list = task.picked_lv_list;
}

// ---- The guild

std::string LeagueDB::getLeagueName() const {
    const std::string name = m_my_data.name.value_or("");
    // The name comes from the player's own record, not from the guild record; both a missing and
    // an empty name give the text for none.
    return name.empty() ? stringCfgCom.content("common_none") : name;
}

int64_t LeagueDB::getLeagueIdForSDK() const {
    return Game.playerDB->getLeagueID();
}

// The one place where level, member limit and next threshold are derived from experience, so the
// four fields agree. Setting exp directly would leave the others stale.
void LeagueDB::setLevelFromExp(int64_t exp) {
    LeagueInfo& info = m_my_league_info;
    info.exp = exp;
    info.lv = getLeagueLevel(exp);
    info.member_limit = getLeagueMemberLimit(info.lv);
    // Asks for the level after the current one, so at level 4 this is the experience that belongs
    // to level 5.
    info.exp_limit = getLeagueExpLimit(info.lv + 1);
}

// ---- Levels and jobs

int LeagueDB::getLeagueLevel(int64_t exp) {
    return leagueLevelOf(exp);
}

int LeagueDB::getLeagueMemberLimit(int level) {
    return leagueMemberLimit(level);
}

int64_t LeagueDB::getLeagueExpLimit(int level) {
    return leagueLevelExp(level);
}

std::string LeagueDB::getJobName(int job) {
    return LeagueJobConfig.get(job).name;
}

std::string LeagueDB::getJobIcon(int job) {
    return LeagueJobConfig.path(job, &LeagueJobRow::iconPath);
}

bool LeagueDB::checkJobId(std::optional<int> job) {
    return job && *job > 0 && *job < int(std::ssize(LeagueJobConfig));
}

namespace {

// The right is passed as a pointer to a column of LeagueJobRow, so the checks below share one rule
// and differ only in the column they name.
bool holdsRight(std::optional<int> job, int LeagueJobRow::*right) {
    return leagueJobHoldsRight(job, right);
}

}  // namespace

bool LeagueDB::isCanAcceptApply(std::optional<int> job) {
    return holdsRight(job, &LeagueJobRow::accept_apply);
}
bool LeagueDB::isCanChangeCondition(std::optional<int> job) {
    return holdsRight(job, &LeagueJobRow::change_condition);
}
bool LeagueDB::isCanChangeAnnouncement(std::optional<int> job) {
    return holdsRight(job, &LeagueJobRow::change_announcement);
}
bool LeagueDB::isCanInvite(std::optional<int> job) {
    return holdsRight(job, &LeagueJobRow::invite);
}
bool LeagueDB::isCanPromotion(std::optional<int> job) {
    return holdsRight(job, &LeagueJobRow::promotion);
}
bool LeagueDB::isCanDemotion(std::optional<int> job) {
    return holdsRight(job, &LeagueJobRow::demotion);
}
bool LeagueDB::isCanFire(std::optional<int> job) {
    return holdsRight(job, &LeagueJobRow::fire);
}

// Lists what the player may do to a member, in the order promotion, demotion, fire. An empty list
// means no action is open.
std::vector<E_LEAGUE_PRIVILEGE_TYPE> LeagueDB::getPrivilegeToOther(int targetJob, int64_t targetId) const {
    using enum E_LEAGUE_PRIVILEGE_TYPE;
    std::vector<E_LEAGUE_PRIVILEGE_TYPE> actions;
    const int mine = m_my_data.my_job_id;
    // Smaller job numbers rank higher, and the rank must be strictly higher: job 2 may act on job
    // 3, but not on another 2. The single rights of the own job are checked on top of that.
    if (mine < targetJob) {
        if (isCanPromotion(mine)) actions.push_back(PROMOTION);
        // FOLLOWER is left out because a follower cannot be demoted further.
        if (isCanDemotion(mine) && targetJob != int(E_LEAGUE_JOB::FOLLOWER)) actions.push_back(DEMOTION);
        if (isCanFire(mine)) actions.push_back(FIRE);
    }
    if (Game.playerDB->isPlayerSelf(targetId)) {
        // On the own entry FIRE needs no right from the job table. A leader gets it only as the
        // last member, so a guild with others in it is not left without its leader.
        if (mine != int(E_LEAGUE_JOB::LEADER) || m_my_league_info.member_num == 1) actions.push_back(FIRE);
    }
    return actions;
}

std::string LeagueDB::getPrivilegeBtnStr(int targetJob, E_LEAGUE_PRIVILEGE_TYPE action, int64_t targetId) const {
    using enum E_LEAGUE_PRIVILEGE_TYPE;
    const bool self = Game.playerDB->isPlayerSelf(targetId);
    // Stays null for a pair without a text, such as demoting a FOLLOWER, and the result is then
    // empty. The conditions exclude each other, so their order does not matter.
    const char* key = nullptr;
    if (action == PROMOTION && targetJob == int(E_LEAGUE_JOB::MANAGER)) key = "league_tips_11";
    if (action == PROMOTION && targetJob == int(E_LEAGUE_JOB::FOLLOWER)) key = "league_tips_12";
    if (action == DEMOTION && targetJob == int(E_LEAGUE_JOB::MANAGER)) key = "league_tips_13";
    if (action == FIRE) key = self ? "league_tips_15" : "league_tips_14";
    return key ? stringCfgCom.content(key) : std::string();
}

// ---- Members and applications

LeagueMemberData LeagueDB::parseLeagueMemberData(const rec_league_member& entry) {
    return {.player_id = entry.player_id,
            .level = entry.lv,
            .name = entry.name,
            .dh_id = entry.dh,
            .job_id = entry.job,
            .buff_id = entry.buff_id,
            .contribution = entry.devote,
            .total_contribution = entry.adevote,
            .active_score = entry.active,
            .is_online = entry.is_online,
            .timestamp = entry.login_time,
            .avatar = entry.avatar,
            .pendant = entry.pendant,
            .sex = entry.sex,
            .ss_power = entry.ss_power,
            .vip = entry.vip};
}

LeagueApplyData LeagueDB::parseLeagueApplyData(const rec_league_apply& entry) {
    return {.id = entry.id,
            .player_id = entry.player_id,
            .level = entry.lv,
            .name = entry.name,
            .dh_id = entry.dh,
            .power = entry.power};
}

std::vector<LeagueMemberData> LeagueDB::getLeagueMemberList() const {
    std::vector<LeagueMemberData> members;
    for (const rec_league_member& entry : m_my_league_info.member_list) members.push_back(parseLeagueMemberData(entry));
    return members;
}

// Searches the raw list and parses just the entry that matches, which spares a copy of the whole
// member list.
std::optional<LeagueMemberData> LeagueDB::getMemberData(int64_t playerId) const {
    for (const rec_league_member& entry : m_my_league_info.member_list) {
        if (entry.player_id == playerId) return parseLeagueMemberData(entry);
    }
    return std::nullopt;
}

namespace {

/// A key that sorts the larger number first: `~` reverses the order of the whole range, where `-` would overflow at the
/// smallest number.
constexpr int64_t descending(int64_t number) {
    // For example, ~9 is -10 and ~4 is -5, so 9 sorts before 4.
    return ~number;
}

/// The keys of a member order, compared as a tuple; nothing for an order that does not sort.
std::optional<std::tuple<int64_t, int64_t, int64_t>> memberKeys(const LeagueMemberData& m, E_LEAGUE_SORT_TYPE order) {
    using enum E_LEAGUE_SORT_TYPE;
    switch (order) {
        case DEFAULT:
            // The one order with three real keys. The others fill the third place with 0 so that
            // all share one tuple type.
            return std::tuple(descending(m.total_contribution), descending(m.active_score), descending(m.level));
        case JOB: return std::tuple(int64_t(m.job_id), descending(m.level), 0);
        // An adverse order turns only the first key around; the second key keeps its direction, so
        // within a job the higher level still comes first.
        case JOB_ADVERSE: return std::tuple(descending(m.job_id), descending(m.level), 0);
        case LEVEL: return std::tuple(descending(m.level), int64_t(m.job_id), 0);
        case LEVEL_ADVERSE: return std::tuple(int64_t(m.level), int64_t(m.job_id), 0);
        case ACTIVE_SCORE: return std::tuple(descending(m.active_score), int64_t(m.job_id), 0);
        case ACTIVE_SCORE_ADVERSE: return std::tuple(m.active_score, int64_t(m.job_id), 0);
        case TOTAL_CONTRIBUTION: return std::tuple(descending(m.total_contribution), int64_t(m.job_id), 0);
        case TOTAL_CONTRIBUTION_ADVERSE: return std::tuple(m.total_contribution, int64_t(m.job_id), 0);
        default: return std::nullopt;
    }
}

}  // namespace

// Members who are online stand before the others in every order, adverse ones too, as the two
// groups are sorted apart and then joined.
std::vector<LeagueMemberData> LeagueDB::getSortMemberList(E_LEAGUE_SORT_TYPE order) const {
    std::vector<LeagueMemberData> online, offline;
    // The list is a fresh copy made for this loop, so its members can be moved out without
    // touching the stored guild data.
    for (LeagueMemberData& member : getLeagueMemberList())
        (member.isOnline() ? online : offline).push_back(std::move(member));
    const auto sortGroup = [order](std::vector<LeagueMemberData>& group) {
        // Whether an order sorts depends on the order alone, so a blank member is enough to ask.
        // Without this check the comparison below would dereference an empty optional.
        if (!memberKeys(LeagueMemberData{}, order)) return;
        std::ranges::stable_sort(group, [order](const LeagueMemberData& a, const LeagueMemberData& b) {
            return *memberKeys(a, order) < *memberKeys(b, order);
        });
    };
    sortGroup(online);
    sortGroup(offline);
    online.insert(online.end(), offline.begin(), offline.end());
    return online;
}

std::vector<PlayerHeadInfo> LeagueDB::getSortMemberHeads() const {
    std::vector<PlayerHeadInfo> heads;
    for (const LeagueMemberData& member : getSortMemberList()) heads.push_back(member.headInfo());
    return heads;
}

std::vector<LeagueApplyData> LeagueDB::getSortApplyList(E_LEAGUE_SORT_TYPE order) const {
    using enum E_LEAGUE_SORT_TYPE;
    std::vector<LeagueApplyData> applies;
    for (const rec_league_apply& entry : m_my_league_info.apply_list) applies.push_back(parseLeagueApplyData(entry));
    // The sort is stable, so applications with equal keys keep the order in which the server sent
    // them, and so does the whole list for an order not handled below.
    const auto by = [&](auto less) { std::ranges::stable_sort(applies, less); };
    using A = const LeagueApplyData&;
    switch (order) {
        // Power is swapped but the id is not, so power falls while ids rise among equals. With a
        // at power 500 and id 2 and b at 300 and id 1, (300, 2) < (500, 1) holds and a comes
        // first.
        case POWER: by([](A a, A b) { return std::tuple(b.power, a.id) < std::tuple(a.power, b.id); }); break;
        case POWER_ADVERSE: by([](A a, A b) { return std::tuple(a.power, a.id) < std::tuple(b.power, b.id); }); break;
        case LEVEL: by([](A a, A b) { return a.level > b.level; }); break;
        case LEVEL_ADVERSE: by([](A a, A b) { return a.level < b.level; }); break;
        default: break;
    }
    return applies;
}

// Drops an application from the local list at once, without a new server record. The match is on
// the id of the application, not of the player; an unknown id changes nothing.
void LeagueDB::updateApplyList(int64_t applyId) {
    std::erase_if(m_my_league_info.apply_list,
                  [applyId](const rec_league_apply& entry) { return entry.id == applyId; });
}

LeagueOnlineState LeagueDB::getOnlineState(int isOnline, int64_t timestamp) const {
    // Here 1 stands for away and every other value for online, in which case the timestamp is not
    // used.
    if (isOnline != 1) return {stringCfgCom.content("common_online"), kOnlineColor};
    // Both times are in seconds. The fraction is cut off when shown, so 5.9 hours reads as 5.
    const double hours = (TimeEx::getCurTimeStamp() - double(timestamp)) / 3600;
    const std::string unit = stringCfgCom.content("common_hour");
    if (hours >= kHoursShown) return {">72" + unit, kLongAwayColor};
    // A login time slightly ahead of the local clock would give negative hours; it is shown as 0.
    return {formatText("%s", int64_t(std::max(0.0, hours))) + unit, kAwayColor};
}

// ---- The ranking list and invitations

LeagueListEntry LeagueDB::parseLeagueList(const rec_league_list_entry& entry) {
    // The entry carries only experience, so the level is worked out here and then gives the member
    // limit as well.
    const int level = getLeagueLevel(entry.exp);
    return {.id = entry.id,
            .league_id = entry.leagueId,
            .name = entry.name,
            .lv = level,
            .member_num = entry.num,
            .member_limit = getLeagueMemberLimit(level),
            .boOperator = entry.is_can_apply == 0,
            .isApply = entry.is_apply == 0};
}

// Marks a guild in the ranking list as applied to or not, without waiting for a new list. It
// matches league_id, while updateLeagueInviteList matches the id of the entry itself.
void LeagueDB::updateLeagueOp(int64_t leagueId, bool applied) {
    for (LeagueListEntry& entry : m_league_list) {
        if (entry.league_id == leagueId) entry.isApply = applied;
    }
}

int64_t LeagueDB::getApplyId(int64_t leagueId) const {
    // 0 means that no application to this guild is stored; of several, the last one counts.
    int64_t found = 0;
    for (const rec_league_my_apply& apply : m_my_data.apply_list) {
        if (apply.leagueId == leagueId) found = apply.id;
    }
    return found;
}

void LeagueDB::setLeagueInviteList(const std::vector<rec_league_list_entry>& entries) {
    m_league_invite_list.clear();
    for (const rec_league_list_entry& entry : entries) m_league_invite_list.push_back(parseLeagueList(entry));
}

void LeagueDB::updateLeagueInviteList(int64_t inviteId) {
    std::erase_if(m_league_invite_list, [inviteId](const LeagueListEntry& entry) { return entry.id == inviteId; });
}

// ---- The log

LeagueRecord LeagueDB::parseRecord(const rec_league_log& entry) {
    // A log entry without an id is treated as id 1.
    LeagueRecord line{.id = entry.id.value_or(1), .param = entry.param, .time = entry.time};
    if (const LeagueLogRow* row = LeagueLogConfig.find(line.id)) {
        line.content = row->content;
        // Other type numbers are not taken over, because m_type is later used as an array index
        // without a further check.
        if (row->type == int(E_RECORD_TYPE::OTHER) || row->type == int(E_RECORD_TYPE::WAR))
            line.m_type = E_RECORD_TYPE(row->type);
    } else {
        // The line is still returned and shown in its default type, but without content, and the
        // missing id is noted.
        noteUnresolved("LeagueLogConfig", formatText("%s", line.id));
    }
    return line;
}

// Sorts the stored lines in place, newest first, and returns a copy. The sort is stable, so lines
// of the same time keep their order from one call to the next.
std::vector<LeagueRecord> LeagueDB::getLeagueRecordByType(int type) {
    if (type < 0 || type >= int(m_league_record.size())) return {};
    std::vector<LeagueRecord>& lines = m_league_record[size_t(type)];
    std::ranges::stable_sort(lines, [](const LeagueRecord& a, const LeagueRecord& b) { return a.time > b.time; });
    return lines;
}

// Looks through the lists of all types and compares times itself, since the lists may not have
// been sorted yet. At equal times the first one found wins.
std::optional<LeagueRecord> LeagueDB::getNewRecord() const {
    const LeagueRecord* newest = nullptr;
    for (const auto& lines : m_league_record) {
        for (const LeagueRecord& line : lines) {
            if (!newest || line.time > newest->time) newest = &line;
        }
    }
    return newest ? std::optional(*newest) : std::nullopt;
}

// ---- Donation and skills

std::vector<LeagueExchangeRow> LeagueDB::getLeagueExchangeList() {
    return {LeagueExchangeConfig.begin(), LeagueExchangeConfig.end()};
}

// The result is a skill id, not a plain level: an unknown type 3 gives 30000, its level-zero id.
int LeagueDB::getLeagueSkillLevelByType(int type) const {
    const auto found = m_league_skill_data.find(type);
    return found == m_league_skill_data.end() ? type * kSkillIdStep : found->second;
}

bool LeagueDB::checkCanUpgrade(int skillLevel) const {
    // A level below 1, as before the guild record arrives, is read as level 1 so that a row can be
    // looked up.
    const int level = std::max(1, m_my_league_info.lv);
    const LeagueLevelRow* row = LeagueConfig.find(level);
    // The limit itself is the highest level that can be reached: with a limit of 10, a skill at 9
    // can go up and one at 10 cannot.
    return row && skillLevel < row->skill_lv_limit;
}

// Walks the table because the pair of type and level is not its key; none when no row has that
// pair.
std::optional<int> LeagueDB::getLeagueSkillId(int type, int level) {
    for (const LeagueSkillRow& row : LeagueSkillConfig) {
        if (row.type == type && row.lv == level) return row.id;
    }
    return std::nullopt;
}

std::optional<LeagueSkillData> LeagueDB::getLeagueSkillDataById(int skillId) {
    const LeagueSkillRow* row = LeagueSkillConfig.find(skillId);
    if (!row) return std::nullopt;
    return LeagueSkillData{.id = row->id,
                           .type = row->type,
                           .lv = row->lv,
                           .league_lv = row->league_lv,
                           .name = row->name,
                           .desc = row->desc,
                           .icon = row->iconPath(),
                           .quality = row->quality,
                           .quality_icon = getLeagueSkillQualityIcon(row->quality),
                           .cost = row->cost,
                           .name_color = getLeagueSkillNameColor(row->quality)};
}

std::string LeagueDB::getLeagueSkillQualityIcon(int quality) {
    std::string frame = E_COLOR_ICON(E_COLOR_TYPE(quality));
    // A quality without a frame of its own is shown in the white one.
    return frame.empty() ? E_COLOR_ICON(E_COLOR_TYPE::WHITE) : frame;
}

Color LeagueDB::getLeagueSkillNameColor(int quality) {
    return ColorConfig.color(int(E_TYPE_FOR_COLOR::SKILL), quality);
}

// ---- Lending attendants

bool LeagueDB::isMyDispathAttendant(int tid) const {
    return std::ranges::any_of(m_my_att, [tid](const LeagueHelpAttData& mine) { return mine.tid == tid; });
}

std::optional<LeagueHelpAttData> LeagueDB::getMyHelpAttData() const {
    return m_my_att.empty() ? std::nullopt : std::optional(m_my_att.front());
}

// The own slot is always first when the list is not empty, followed by the lent attendants in the
// order set by onLeagueHelpData.
LeagueHelpAttList LeagueDB::getSortHelpData() const {
    if (!Game.playerDB->isInLeague() || !checkCanUseHelpAtt()) return {};
    LeagueHelpAttList list;
    if (const auto mine = getMyHelpAttData()) {
        list.push_back(*mine);
    } else {
        // Nothing is lent out yet, so a blank entry holds the first place. It carries myDispath
        // like a real one, and a caller has to tell the two apart by the other fields.
        LeagueHelpAttData placeholder;
        placeholder.myDispath = true;
        list.push_back(placeholder);
    }
    list.insert(list.end(), m_league_atts.begin(), m_league_atts.end());
    return list;
}

// Needs both the tid and the owner, because two members may lend an attendant with the same tid.
std::optional<LeagueHelpAttData> LeagueDB::getLeagueHelpData(int tid, int64_t playerId) const {
    for (const LeagueHelpAttData& lent : m_league_atts) {
        if (lent.tid == tid && lent.player_id == playerId) return lent;
    }
    return std::nullopt;
}

bool LeagueDB::checkCanDispathMyAtt() const {
    // Used helps must stay strictly below the allowance: with 3, a count of 2 passes and 3 does
    // not. One attendant already lent out also rules out another.
    return Game.playerDB->isInLeague() && checkCanUseHelpAtt() &&
           calcHasUsedHelpAttCount() < systemParam<int>(kMaxOwnHelpParam) && !getMyHelpAttData();
}

int LeagueDB::calcCanUseAssistNum() const {
    return int(std::ranges::count_if(m_league_atts, [](const LeagueHelpAttData& lent) { return lent.used == 0; }));
}

int LeagueDB::calcHasUsedHelpAttCount() const {
    return int(std::ranges::count_if(m_league_atts, [](const LeagueHelpAttData& lent) { return lent.used > 0; }));
}

// ---- Gift boxes and the wait after a quit

void LeagueDB::updateGiftList() {
    const auto now = int64_t(TimeEx::getCurTimeStamp());
    const size_t before = m_tgiftList.size();
    std::erase_if(m_tgiftList, [now](const auto& entry) {
        const LeagueGiftData& box = entry.second;
        // A box whose time is 0 or less does not expire. The addition saturates, so a huge time
        // stays in the future instead of wrapping round to the past.
        return box.time > 0 && saturatingAdd(box.time, LeagueRule::kQuitWait) - now <= 0;
    });
    // Unforced, this is true only on the call in which the wait ends, so the views hear of it once
    // and not on every later call.
    const bool waitOver = calcCanOpenGiftFlag(false);
    if (m_tgiftList.size() != before || waitOver) Game.notify(GlobalEvent::ON_LEAGUE_GIFT_UPDATE);
}

// Updates the flag and returns it, but an unforced call returns false when the flag was already
// set. A caller that wants the present state must read the flag, not this result.
bool LeagueDB::calcCanOpenGiftFlag(bool forced) {
    if (!Game.playerDB->isInLeague()) {
        // Outside a guild the flag is cleared, so that after joining again the wait is checked
        // afresh.
        m_leaveLeagueTimeFlags = false;
        return false;
    }
    if (!forced && m_leaveLeagueTimeFlags) return false;
    const auto now = int64_t(TimeEx::getCurTimeStamp());
    // A quit time of 0 means there is no wait. Otherwise the flag is set only once more than
    // kQuitWait has gone by since the quit.
    m_leaveLeagueTimeFlags = m_last_quit_time == 0 || saturatingSub(now, m_last_quit_time) > LeagueRule::kQuitWait;
    return m_leaveLeagueTimeFlags;
}

// ---- Theme days

const LeagueTaskData* LeagueDB::getLeagueTask(int taskId) const {
    // The pointer leads into the map. It survives merges of other tasks, but not clear() or new
    // theme data, which empty the map, so it should not be kept.
    const auto found = m_tLeagueTaskMap.find(taskId);
    return found == m_tLeagueTaskMap.end() ? nullptr : &found->second;
}

const LeagueTaskData* LeagueDB::getLeagueSelfTask(int taskId) const {
    const auto found = m_tLeagueSelfTaskMap.find(taskId);
    return found == m_tLeagueSelfTaskMap.end() ? nullptr : &found->second;
}

LEAGUE_TASK_STATE LeagueDB::getLeagueTaskState(int taskId, int stage) const {
    return stageState(getLeagueTask(taskId), themeStages(taskId), stage);
}

LEAGUE_TASK_STATE LeagueDB::getLeagueTaskSelfState(int taskId, int stage) const {
    return stageState(getLeagueSelfTask(taskId), selfStages(taskId), stage);
}

// The stage to show is the one after those already picked, held at the last stage. Of 3 stages, 1
// picked gives 2 and all 3 picked still give 3; an unknown task or a missing config row gives 0.
int LeagueDB::getLeagueSelfTaskCurShowIdx(int taskId) const {
    const LeagueTaskData* task = getLeagueSelfTask(taskId);
    if (!task) return 0;
    const std::vector<LeagueTaskStage>* stages = selfStages(taskId);
    const int count = stages ? int(stages->size()) : 0;
    return std::min(count, int(task->picked_lv_list.size()) + 1);
}

// ---- Red dots

bool LeagueDB::isShowLeagueSkillRed() const {
    if (!Game.gameSystemCom->isOpenBySystemId(toInt(E_SYSTEM_TYPE::LEAGUESKILL))) return false;
    for (const auto& [type, id] : m_league_skill_data) {
        const LeagueSkillRow* row = LeagueSkillConfig.find(id);
        // all_of is true for an empty list, so a row without a cost must be skipped here or it
        // would light the dot for good.
        if (!row || row->cost.empty() || !checkCanUpgrade(row->lv)) continue;
        if (std::ranges::all_of(row->cost, [](const AttrTriple& thing) { return Game.checkEnough(thing); }))
            return true;
    }
    return false;
}

bool LeagueDB::isLeagueThemeTaskRed() const {
    if (!m_leaveLeagueTimeFlags) return false;
    for (const auto& [id, task] : m_tLeagueTaskMap) {
        const LeagueThemeDayTaskRow* row = LeagueThemeDayTaskConfig.find(id);
        if (!row) continue;
        // The number of stages comes from the award list. Should it be longer than the finish
        // list, the extra stages give eNone and stay dark.
        for (int stage = 1; stage <= std::ssize(row->award_list); ++stage) {
            if (getLeagueTaskState(id, stage) == LEAGUE_TASK_STATE::eComplete) return true;
        }
    }
    return false;
}

bool LeagueDB::isLeagueSelfTaskRed() const {
    if (!m_leaveLeagueTimeFlags) return false;
    for (const auto& [id, task] : m_tLeagueSelfTaskMap) {
        const LeagueSelfTaskRow* row = LeagueSelfTaskConfig.find(id);
        if (!row) continue;
        // Bounded by both lists, because finish_list is indexed directly in the loop.
        for (int stage = 1; stage <= std::ssize(row->award) && stage <= std::ssize(row->finish_list); ++stage) {
            const int64_t target = row->finish_list[size_t(stage - 1)].target;
            // Signing in is red until it is done, whether or not its award was taken.
            if (id == LEAGUE_SIGN_IN_TASK_ID ? task.progress < target
                                             : getLeagueTaskSelfState(id, stage) == LEAGUE_TASK_STATE::eComplete)
                return true;
        }
    }
    return false;
}

bool LeagueDB::isLeagueTaskTokenAwardRed() const {
    if (!m_leaveLeagueTimeFlags) return false;
    return std::ranges::any_of(LeagueTokenAwardConfig, [this](const LeagueTokenAwardRow& row) {
        // Each award is due on its own: with 50 tokens, awards at 20 and 50 both count until they
        // are picked, and one at 80 does not.
        return row.num <= m_nToken_num && !checkTokenAwardIsGot(row.id);
    });
}

bool LeagueDB::isLeagueTaskRed() const {
    return m_leaveLeagueTimeFlags && (isLeagueTaskTokenAwardRed() || isLeagueThemeTaskRed() || isLeagueSelfTaskRed());
}

int LeagueDB::getRedNum() const {
    // Without a guild the only thing that can wait is an invitation.
    if (!Game.playerDB->isInLeague()) return m_league_invite_list.empty() ? 0 : 1;
    const bool waiting = (isCanAcceptApply(m_my_data.my_job_id) && checkHasApplyPlayer()) || is_can_donate ||
                         isShowLeagueSkillRed() || isLeagueGiftRed() || isLeagueTaskRed();
    // The result is a mark and not a count: several waiting things still give 1.
    return waiting ? 1 : 0;
}
