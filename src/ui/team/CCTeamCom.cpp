/*
 * Keeps the client's picture of group teams and turns the server's pushes into dialogs, tips and
 * notices for the views. The pushes write three stores: the listed teams by kind, the player's own
 * team and the applications to it. The queries read these stores, and team size, leader and lock
 * state come from looking up the own team's id in the list, so they are unknown while that team is
 * not listed. Team events from different pushes meet in handleEvent(), which picks the dialog or
 * tip. init() has to run first, because it seeds the own-team record that other methods
 * dereference without a test.
 */
#include "ui/team/CCTeamCom.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "lib/TimeEx.h"
#include "types/CommType.h"
#include "types/GlobalEvent.h"
#include "types/SystemFuncType.h"
#include "ui/chat/ChatCom.h"
#include "ui/chat/ChatDB.h"
#include "ui/chat/FriendDB.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/UIManager.h"
#include "ui/role/PlayerDB.h"
#include "ui/team/CCMakeTeamView.h"
#include "ui/team/CCTeamInvite.h"
#include "ui/team/CCTeamTargetEditView.h"
#include "ui/team/CCTeamView.h"

GAME_MODULE(CCTeamCom)

namespace {

using enum E_TEAM_TYPE;

// Maps a kind to one of the three buckets. A value outside 0 to 2 falls back to bucket 0 instead
// of indexing past the arrays, so a kind of 5 shares its bucket with kind 0.
size_t bucketOf(E_TEAM_TYPE type) {
    const auto index = size_t(type);
    return index < 3 ? index : 0;
}

std::string tip(std::string_view key) {
    return stringCfgCom.content(key);
}

bool inBattle() {
    return Game.getScenceIdx() == SCENCE_ID::BATTLE;
}

}  // namespace

CCTeamCom::CCTeamCom() {
    init();
    registerNetHandler(cmd::TeamList, &CCTeamCom::onTeamList, true, true);
    registerNetHandler(cmd::MyTeam, &CCTeamCom::onMyTeam, true, true);
    registerNetHandler(cmd::TeamApplications, &CCTeamCom::onApplications);
    registerNetHandler(cmd::TeamInvited, &CCTeamCom::onInvited, true, true);
    registerNetHandler(cmd::TeamMateEvent, &CCTeamCom::onMateEvent);
    registerNetHandler(cmd::TeamDismissed, &CCTeamCom::onDismissed);
    // reqTeamList() sets the flag when its reply arrives while the team system is still closed.
    // The list is then asked for again once the system opens.
    registerEventListener(GlobalEvent::ON_SYSTEM_OPEN, [this] {
        if (p_reqQuestList && Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::MK_TEAM)) reqTeamList();
    });
}

// Shared by the constructor and clear(), so a cleared service starts from the same state as a new
// one. Pointers and references handed out earlier by the queries do not survive this.
void CCTeamCom::init() {
    for (TeamBucket& bucket : p_teamList) bucket.clear();
    for (auto& applications : p_applyList) applications.clear();
    p_myTeamInfo.clear();
    // The empty record means "in no team" and keeps getMyTeamInfo(SLG_TEAM) from returning null.
    // getTeamMateReadyState() and askReadyForTarget() dereference that pointer directly and depend
    // on this line.
    p_myTeamInfo[SLG_TEAM] = MyTeamInfo{};
    p_lastTeamTargetLv = 1;
    p_inviteTimeStamp = 0;
    p_callTimeStamp = 0;
    p_showBubble = false;
    p_troopInfo.reset();
    // Mutes the "joined a team" tip for the first own-team record, which may only report a team
    // the player was already in.
    p_firstInit = true;
    p_reqQuestList = false;
    showAutoReady = true;
}

void CCTeamCom::clear() {
    init();
}

// Yields 0 while the player's uid is not known, so code that compares ids with it has to rule out
// 0 itself, as isTeamLeader() does.
int64_t CCTeamCom::selfUid() const {
    return Game.playerDB->getPlayerUid().value_or(0);
}

// Appends the uid so that players who share a device keep separate settings: "mk_team_auto_cost"
// for uid 42 becomes "mk_team_auto_cost42".
std::string CCTeamCom::localKey(std::string_view name) const {
    return formatText("%s%s", name, selfUid());
}

// ---- Queries

const CCTeamCom::TeamBucket& CCTeamCom::getTeamList(E_TEAM_TYPE type) const {
    return p_teamList[bucketOf(type)];
}

const MyTeamInfo* CCTeamCom::getMyTeamInfo(E_TEAM_TYPE type) const {
    const auto found = p_myTeamInfo.find(type);
    return found == p_myTeamInfo.end() ? nullptr : &found->second;
}

// Joins the own-team record with the list by team id. Null means either that the player is in no
// team or that the list does not hold the team, for example just after reqTeamList() has emptied
// the buckets. Do not keep the pointer across a push or a list request, since both can remove the
// entry.
const TeamListInfo* CCTeamCom::getMyTeamListInfo(E_TEAM_TYPE type) const {
    const MyTeamInfo* mine = getMyTeamInfo(type);
    if (!mine || mine->id <= 0) return nullptr;
    const TeamBucket& bucket = getTeamList(type);
    const auto found = bucket.find(mine->id);
    return found == bucket.end() ? nullptr : &found->second;
}

std::pair<int, int> CCTeamCom::getTeamMenberNum(E_TEAM_TYPE type) const {
    const TeamListInfo* listed = getMyTeamListInfo(type);
    return listed ? std::pair{listed->m_num, listed->max_num} : std::pair{0, 0};
}

const TeamLeaderInfo* CCTeamCom::getTeamLeaderInfo(E_TEAM_TYPE type) const {
    const TeamListInfo* listed = getMyTeamListInfo(type);
    return listed ? &listed->leader_info : nullptr;
}

const std::vector<TeamApplyEntry>& CCTeamCom::getApplyList(E_TEAM_TYPE type) const {
    return p_applyList[bucketOf(type)];
}

int CCTeamCom::getApplyedTeamNum(E_TEAM_TYPE type) const {
    return int(std::ranges::count_if(getTeamList(type), [](const auto& entry) { return entry.second.is_apply == 1; }));
}

// Seats count from 1. With seats 1 and 3 taken the result is 2, without an own-team record it is
// 1, and with every seat taken it is empty.
std::optional<int> CCTeamCom::getTeamNewAppPos(E_TEAM_TYPE type) const {
    const MyTeamInfo* mine = getMyTeamInfo(type);
    for (int pos = 1; pos <= kTeamSeats; ++pos) {
        if (!mine || std::ranges::none_of(mine->mate_list, [pos](const TeamMateEntry& e) { return e.pos == pos; }))
            return pos;
    }
    return std::nullopt;
}

std::string CCTeamCom::getTeamTargetName(E_TEAM_TYPE type) const {
    const MyTeamInfo* mine = getMyTeamInfo(type);
    if (!mine || mine->target_id == 0 || type != SLG_TEAM) return "";
    const WorldMonsterRow* monster = WorldMonsterConfig.find(mine->target_id);
    return monster ? stringCfgCom.contentfmt("mk_team_mon", monster->name, monster->lv) : "";
}

std::optional<LookTroopInfo> CCTeamCom::getCurLookTroopInfo() const {
    return p_troopInfo;
}

std::vector<TeamApplyEntry> CCTeamCom::getFrindList() const {
    std::vector<TeamApplyEntry> friends;
    for (const FriendEntry& entry : Game.friendDB->getFriendList()) {
        if (entry.state != E_FRIEND_STATE::FRIEND_TO_EACH_OTHER) continue;
        friends.push_back({.id = entry.player_id,
                           .nick = entry.name,
                           .vip = entry.vip,
                           .dh = entry.dh,
                           .avatar = entry.avatar,
                           .pendant = entry.pendant,
                           .power = entry.power,
                           .is_online = int(entry.is_online)});
    }
    return friends;
}

int CCTeamCom::getFromationTroopId(E_TEAM_TYPE type) const {
    const MyTeamInfo* mine = getMyTeamInfo(type);
    return mine ? mine->my_queue_id : 0;
}

// A uid with no entry in the team counts as not ready (0), and so does the own player when in no
// team.
int CCTeamCom::getTeamMateReadyState(std::optional<int64_t> uid) const {
    const int64_t wanted = uid.value_or(selfUid());
    for (const TeamMateEntry& entry : getMyTeamInfo(SLG_TEAM)->mate_list) {
        if (entry.mate_info.id == wanted) return entry.is_ready;
    }
    return 0;
}

bool CCTeamCom::isInTeam(E_TEAM_TYPE type) const {
    const MyTeamInfo* mine = getMyTeamInfo(type);
    return mine && mine->id > 0;
}

bool CCTeamCom::isTeamLeader(E_TEAM_TYPE type) const {
    const MyTeamInfo* mine = getMyTeamInfo(type);
    // The test for 0 matters because selfUid() is also 0 while the uid is unknown; without it an
    // empty record would make the player a leader.
    return mine && mine->leader_id != 0 && mine->leader_id == selfUid();
}

bool CCTeamCom::isTeamLocking(E_TEAM_TYPE type) const {
    const TeamListInfo* listed = getMyTeamListInfo(type);
    return listed && listed->team_state == E_TEAM_STATE::LOCKING;
}

bool CCTeamCom::isAutoReady() const {
    return Game.localDB->getBoolForKey(localKey("mk_team_auto_ready"), false);
}

// Paying automatically is on until the player turns it off, whereas isAutoReady() is off until
// turned on.
bool CCTeamCom::isAutoCost() const {
    return Game.localDB->getBoolForKey(localKey("mk_team_auto_cost"), true);
}

// Looks through the member lists of the listed teams of every kind, so the answer is only as
// current as the last list push.
bool CCTeamCom::isFriendMakingTeam(int64_t uid) const {
    for (const TeamBucket& bucket : p_teamList) {
        for (const auto& [id, team] : bucket) {
            if (std::ranges::find(team.member_list, uid) != team.member_list.end()) return true;
        }
    }
    return false;
}

bool CCTeamCom::checkTeamMateIsReady(E_TEAM_TYPE type, bool withTip) const {
    const MyTeamInfo* mine = getMyTeamInfo(type);
    if (!mine) return true;
    for (const TeamMateEntry& entry : mine->mate_list) {
        // Only entries in the MEMBER state can hold the team back; entries in another state are
        // passed over whatever their ready value.
        if (entry.is_ready == 0 && entry.state == E_TEAM_POS_STATE::MEMBER) {
            if (withTip) Game.tipMsg(tip("mk_team_tip22"));
            return false;
        }
    }
    return true;
}

// The first case that applies decides, and the text key means something only when the flag is
// true. A plain member sees just the lock state. A leader sees first, if leaderCheck is set, that
// everyone is ready, and otherwise that applications wait.
std::pair<bool, std::string> CCTeamCom::isShowNewApplyBubble(E_TEAM_TYPE type, bool leaderCheck) const {
    if (!isInTeam(type)) return {false, ""};
    const MyTeamInfo& mine = *getMyTeamInfo(type);
    const TeamListInfo* listed = getMyTeamListInfo(type);
    const bool leader = isTeamLeader(type);
    if (leaderCheck && leader) {
        const auto ready = std::ranges::count_if(
            mine.mate_list, [&](const TeamMateEntry& e) { return e.mate_info.id != mine.leader_id && e.is_ready > 0; });
        // The leader is left out of the count and added back as the 1. With max_num 3 and two
        // mates ready, 3 <= 2 + 1 holds and the bubble shows, unless the team is already locked.
        if ((listed ? listed->max_num : 0) <= ready + 1 && !isTeamLocking(type)) return {true, "mk_team_tip57"};
    }
    if (!leader) return {isTeamLocking(type), "mk_team_tip33"};
    // The flag is raised by a push with new applications and can be lowered through
    // setShowBubble(), so applications already seen need not keep the bubble up. A full team shows
    // none either, as nobody could be accepted.
    if (!p_showBubble) return {false, ""};
    if (!listed || listed->max_num <= listed->m_num) return {false, ""};
    return {!getApplyList(type).empty(), "mk_team_tip9"};
}

// The mark asks the player to act: choose a formation first, which also concerns the leader, then
// get ready once a target is set, which concerns only the other members.
bool CCTeamCom::checkTeamBtnRed() const {
    if (!isInTeam(SLG_TEAM)) return false;
    if (!checkSelfHasFormation(SLG_TEAM)) return true;
    if (getMyTeamInfo(SLG_TEAM)->target_id == 0) return false;
    if (isTeamLeader(SLG_TEAM)) return false;
    return !isTeamMateReady();
}

// ---- Setters

void CCTeamCom::setAutoCost(bool on) {
    Game.localDB->setBoolForKey(localKey("mk_team_auto_cost"), on);
}

void CCTeamCom::setAutoReady(bool on) {
    Game.localDB->setBoolForKey(localKey("mk_team_auto_ready"), on);
}

// ---- Views

void CCTeamCom::openMakeTeamView(E_TEAM_TYPE type, std::optional<int> targetPos) {
    make<CCMakeTeamView>(this, type, targetPos.value_or(0))->addToScene();
}

void CCTeamCom::openTeamView(E_TEAM_TYPE type) {
    make<CCTeamView>(this, type)->addToScene();
}

void CCTeamCom::openTeamConcateView(E_TEAM_TYPE type, int page) {
    make<CCTeamInvite>(this, type, page)->addToScene();
}

void CCTeamCom::openTeamTargetEditView(E_TEAM_TYPE type, int editType) {
    make<CCTeamTargetEditView>(this, type, editType)->addToScene();
}

void CCTeamCom::checkOpenTeamView(E_TEAM_TYPE type, std::optional<int> targetPos) {
    if (!Game.gameSystemCom->checkSystemOpenAndTips(E_SYSTEM_TYPE::MK_TEAM)) return;
    if (isInTeam(type)) return openTeamView(type);
    openMakeTeamView(type, targetPos);
}

// ---- Pushes

void CCTeamCom::onTeamList(const s2c_team_list& record) {
    for (const TeamListInfo& element : record.list) {
        TeamBucket& bucket = p_teamList[bucketOf(element.type)];
        // A team sent with no members is a removal. Any other record is added or replaces the
        // stored one, so teams absent from a push stay listed; this is why reqTeamList() empties
        // the buckets before asking for the whole list.
        if (element.m_num == 0) {
            bucket.erase(element.id);
            continue;
        }
        TeamListInfo& stored = bucket[element.id] = element;
        // The size is taken from the member list, after the test above has used the sent number,
        // so that m_num and member_list agree for the checks that compare it with max_num.
        stored.m_num = int(element.member_list.size());
    }
}

void CCTeamCom::onMyTeam(const MyTeamInfo& record) {
    const auto previousEntry = p_myTeamInfo.find(record.type);
    // Has to be a copy: the assignment below overwrites the stored record, and the old id and
    // target are needed later to tell what changed.
    const std::optional<MyTeamInfo> previous =
        previousEntry == p_myTeamInfo.end() ? std::nullopt : std::optional(previousEntry->second);
    MyTeamInfo& mine = p_myTeamInfo[record.type] = record;

    // Remembers the level for getLastTargetLv(): that of the target monster if there is one, else
    // the level the team is listed with. With neither, the earlier value stays.
    if (const WorldMonsterRow* monster = record.target_id > 0 ? WorldMonsterConfig.find(record.target_id) : nullptr) {
        p_lastTeamTargetLv = monster->lv;
    } else if (const TeamListInfo* listed = record.id > 0 ? getMyTeamListInfo(record.type) : nullptr) {
        p_lastTeamTargetLv = listed->target_lv;
    }
    const int64_t self = selfUid();
    const auto own =
        std::ranges::find_if(mine.mate_list, [self](const TeamMateEntry& e) { return e.mate_info.id == self; });
    // Fills my_queue_id from the player's own seat entry, since the formation queries read it from
    // here. No own entry gives 0, which means no formation.
    mine.my_queue_id = own == mine.mate_list.end() ? 0 : own->queue_id;

    // Id 0 means the player is in no team, so applications to the former team are dropped. The
    // notice carries no payload, which leaves hasNewApply unset.
    if (record.id == 0) {
        p_applyList[bucketOf(record.type)].clear();
        Game.notify(cmd::TeamApplications);
    }
    bool askedChat = false;
    // Runs only when the team id is new, not on each update of the same team. Joining also ends
    // the player's other applications, so their marks are taken off the listed teams.
    if (record.id > 0 && (!previous || previous->id != record.id)) {
        Game.chatCom->reqMKTeamChatData();
        askedChat = true;
        if (Game.uiManager->findTopUILayer().count == 0 && !p_firstInit) Game.tipMsg(tip("mk_team_tip53"));
        for (auto& [id, team] : p_teamList[bucketOf(record.type)]) team.is_apply = 0;
        Game.notify(GlobalEvent::MK_TEAM_JOIN_TEAM);
    }
    // Every own-team record that names the player as leader turns automatic payment back on,
    // whatever was stored before.
    if (isTeamLeader(record.type)) setAutoCost(true);
    p_firstInit = false;
    // The first record of a kind has no earlier target to compare with. SLG_TEAM does not come
    // here, because init() has already stored a record for it.
    if (!previous) {
        if (!askedChat) Game.chatCom->reqMKTeamChatData();
        return;
    }
    if (record.id == 0 || (record.target_id == previous->target_id && record.target_pos == previous->target_pos))
        return;
    const TeamLeaderInfo* leader = getTeamLeaderInfo(record.type);
    if (!leader) return;
    // The leader chose the target, so only the other members are asked to get ready. Both hear of
    // the change through the notice below.
    if (leader->id != self)
        handleEvent(
            {.type = E_TEAM_MATE_EVENT::SELECT_TARGET, .nick = leader->nick, .isSelf = true, .teamId = record.id});
    Game.notify(GlobalEvent::MK_TEAM_TARGET_CHANGE);
}

// Removals are applied before additions, so an applicant named in both lists ends up with the new
// entry. These pushes name no kind and go to the SLG_TEAM bucket.
void CCTeamCom::onApplications(const s2c_team_apply& record) {
    auto& applications = p_applyList[bucketOf(SLG_TEAM)];
    std::erase_if(applications, [&](const TeamApplyEntry& entry) {
        return std::ranges::find(record.del_list, entry.id) != record.del_list.end();
    });
    if (!record.apply_list.empty()) p_showBubble = true;
    applications.insert(applications.end(), record.apply_list.begin(), record.apply_list.end());
    Game.notify(cmd::TeamApplications, TeamApplyNotice{.hasNewApply = !record.apply_list.empty()});
}

void CCTeamCom::onInvited(const s2c_team_invited& record) {
    if (!Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::MK_TEAM)) return;
    handleEvent(
        {.type = E_TEAM_MATE_EVENT::INVITE, .nick = record.invite_name, .isSelf = true, .teamId = record.team_id});
}

void CCTeamCom::onMateEvent(const s2c_team_mate_event& record) {
    TeamMateNotice notice{.type = record.type, .nick = record.player_name, .isSelf = record.player_id == selfUid()};
    if (record.type == E_TEAM_MATE_EVENT::KICK || record.type == E_TEAM_MATE_EVENT::QUIT) {
        MyTeamInfo& mine = p_myTeamInfo[SLG_TEAM];
        const auto entry = std::ranges::find_if(
            mine.mate_list, [&](const TeamMateEntry& e) { return e.mate_info.id == record.player_id; });
        // The stored team is changed before handleEvent() and the notice, so views that query the
        // service in response already see the mate gone. For the player's own exit the id becomes
        // 0, which makes isInTeam() false without waiting for a new own-team record.
        if (entry != mine.mate_list.end()) {
            mine.mate_list.erase(entry);
            if (notice.isSelf) {
                mine.id = 0;
                notice.outTeam = true;
                reqTeamList();
            }
        }
    }
    handleEvent(notice);
    Game.notify(cmd::TeamMateEvent, notice);
}

void CCTeamCom::onDismissed(const s2c_team_dismiss& record) {
    p_teamList[bucketOf(SLG_TEAM)].erase(record.team_id);
    // When the player's own team is dismissed, it is handled as the player's own quit, so the
    // clean-up is written once. The test for 0 keeps a player in no team, whose stored id is 0,
    // from matching.
    if (record.team_id != 0 && record.team_id == p_myTeamInfo[SLG_TEAM].id) {
        onMateEvent(
            {.player_id = selfUid(), .player_name = Game.playerDB->getPlayerName(), .type = E_TEAM_MATE_EVENT::QUIT});
    }
    Game.notify(cmd::TeamDismissed);
}

// ---- Team events

void CCTeamCom::showTeamDialog(const std::string& text, Task confirm) {
    // During a battle the dialog is dropped, not postponed.
    if (inBattle()) return;
    Game.tinyCom->showModalDialog(
        {.content = text, .callback1 = {this, [](bool) {}}, .callback2 = {this, [confirm](bool) { confirm(); }}});
}

// A kick or quit clears the team chat messages whoever left. News about other mates is shown only
// while the team view is open, but the player's own kick or new lead gets a dialog on any screen
// outside battle.
void CCTeamCom::handleEvent(const TeamMateNotice& notice) {
    const bool teamViewOpen = Game.uiManager->isOpen("CCTeamView");
    switch (notice.type) {
        case E_TEAM_MATE_EVENT::KICK:
            Game.chatDB->clearTeamMsg();
            if (notice.isSelf) {
                showTeamDialog(tip("mk_team_tip4"));
            } else if (teamViewOpen) {
                Game.tipMsg(stringCfgCom.contentfmt("mk_team_tip5", notice.nick));
            }
            break;
        case E_TEAM_MATE_EVENT::TRANSFER:
            if (notice.isSelf) {
                showTeamDialog(tip("mk_team_tip6"));
            } else if (teamViewOpen) {
                Game.tipMsg(stringCfgCom.contentfmt("mk_team_tip7", notice.nick));
            }
            break;
        case E_TEAM_MATE_EVENT::QUIT:
            Game.chatDB->clearTeamMsg();
            if (notice.isSelf && teamViewOpen) Game.tipMsg(tip("mk_team_tip23"));
            break;
        case E_TEAM_MATE_EVENT::INVITE: showInvitation(notice); break;
        case E_TEAM_MATE_EVENT::SELECT_TARGET: askReadyForTarget(notice); break;
    }
}

void CCTeamCom::showInvitation(const TeamMateNotice& notice) {
    if (inBattle()) return;
    const std::string suffix = formatText("mk_team_invite%s", notice.teamId);
    // The key holds player, date and team, so a stored "true" silences invitations from one team
    // for one day. For uid 42 and team 7 it is "42", the date, then
    // "CCTeamCommk_team_invite7no_Tips".
    const std::string key = formatText("%s%s%s%sno_Tips", selfUid(), TimeEx::getDateForKey(), "CCTeamCom", suffix);
    if (Game.localDB->getStringForKey(key) == "true") return;
    // Copied because the notice is a reference that may be gone by the time the player answers the
    // dialog.
    const int64_t teamId = notice.teamId;
    tryShowModalDialog(
        {.content = stringCfgCom.contentfmt("mk_team_tip13", notice.nick),
         .checkTxt = tip("mk_team_tip26"),
         .bRecordall = true,
         .callback1 = {this, [](bool) {}},
         .callback2 = {this, [this, teamId](bool) { reqTeamOpt(E_TEAM_OPT::APPLY, teamId, kJoinFromInvitation); }}},
        suffix);
}

// Asks as little as possible: nothing if the player is ready, a direct request if auto-ready is
// on, and no dialog while a team screen is open. A target without a config row ends it too, as
// there is no name or level to show.
void CCTeamCom::askReadyForTarget(const TeamMateNotice& notice) {
    if (isTeamMateReady()) return;
    if (isAutoReady()) return reqReady(1, true);
    if (Game.uiManager->isOpen("CCTeamView") || Game.uiManager->isOpen("CCMakeTeamView")) return;
    const MyTeamInfo& mine = *getMyTeamInfo(SLG_TEAM);
    const WorldMonsterRow* monster = WorldMonsterConfig.find(mine.target_id);
    if (!monster) return;
    showTeamDialog(stringCfgCom.contentfmt("mk_team_tip15", notice.nick, monster->name, monster->lv,
                                           TimeEx::getChTime(mine.tar_time, true)),
                   {this, [this] {
                        // The team and formation are tested again here because either may have
                        // changed while the dialog was open.
                        if (!isInTeam()) return Game.tipMsg(tip("mk_team_tip4"));
                        if (!checkSelfHasFormation()) return Game.tipMsg(tip("mk_team_tip25"));
                        reqReady(1);
                    }});
}
