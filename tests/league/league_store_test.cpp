/*
 * Feeds server messages to the guild store through its protocol handlers and checks what its
 * getters, sort orders and red marks then report. Each test starts with one player already placed
 * in guild 77; helper methods build the full replies and the partial updates, so a test states
 * only the fields it cares about. A full guild reply replaces the members and applications held
 * before, while a partial update carries a list of ids saying which of its fields count. A second
 * fixture adds small task and token tables on top of the first, so that stage targets and awards
 * are known numbers. Several tests send messages in sequence, and their later expectations rest on
 * the state the earlier ones left.
 */
#include <climits>

// The guild store on its own: the level, job and log tables, the partial updates, the member and application orders,
// the rights between jobs, the online text, the lending list, and logout.
#include "config/LeagueConfig.h"
#include "config/StringTable.h"
#include "lib/TimeEx.h"
#include "support/GameTest.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"
#include "ui/role/PlayerDB.h"

namespace {

using enum E_LEAGUE_PRIVILEGE_TYPE;
using Job = E_LEAGUE_JOB;

// The uid of the logged-in player. Passing it to the rights calls asks about oneself, where the
// only right ever offered is leaving.
constexpr int64_t kSelf = 500;

class LeagueStore : public GameTest {
protected:
    // The player record must hold a guild id before any guild message arrives, because claims and
    // red marks are judged differently at id 0. Tests that need a player outside a guild set the
    // id to 0 themselves.
    LeagueStore() { Game.playerDB->onProtocol(s2c_player_info{{.uid = kSelf, .player_name = "我", .league = 77}}); }
    LeagueDB& store() { return *Game.leagueDB; }

    // The online flag is inverted on the wire: 0 means online and 1 offline, so the helper takes a
    // plain bool and turns it round. Jobs are passed as wire numbers, where 1 is the leader and 3
    // the lowest.
    static rec_league_member member(int64_t uid, int job, bool online, int level = 10, int64_t active = 0,
                                    int64_t given = 0) {
        return {.player_id = uid,
                .lv = level,
                .name = "弟子" + std::to_string(uid),
                .job = job,
                .adevote = given,
                .active = active,
                .is_online = online ? 0 : 1};
    }
    // Replaces the whole guild, so calling it again within a test starts from a fresh member list,
    // experience and application list. The player's own job is not part of it; that comes from
    // myJob().
    void guild(std::vector<rec_league_member> members, int64_t exp = 0, std::vector<rec_league_apply> applies = {}) {
        store().onProtocol(
            cmd::LeagueData,
            s2c_league_info{
                .id = 77, .name = "青云门", .exp = exp, .member = std::move(members), .apply = std::move(applies)});
    }
    // Sends a complete personal reply with only the job filled in, so the other personal fields
    // fall back to how the store reads an absent value.
    void myJob(Job job) { store().onProtocol(cmd::LeagueMyData, s2c_league_my_data{.id = 77, .job = int(job)}); }
    // The record is taken by value because the ids are appended to it before sending. A field that
    // is filled but whose id is not listed must be ignored by the store.
    void parts(s2c_league_update record, std::vector<E_LEAGUE_UPDATE_ID> ids) {
        for (const E_LEAGUE_UPDATE_ID id : ids) record.ids_list.push_back(int(id));
        store().onProtocol(cmd::LeagueUpdate, record);
    }
    // Same scheme as parts(), but for the player's own values, which travel in a separate message.
    void ownParts(s2c_league_player_update record, std::vector<E_LEAGUE_UPDATE_ID> ids) {
        for (const E_LEAGUE_UPDATE_ID id : ids) record.ids_list.push_back(int(id));
        store().onProtocol(cmd::LeaguePlayerUpdate, record);
    }
    // Reduces a sorted list to its uids so that an order can be compared in one line. A member
    // without an id would show up as 0.
    static std::vector<int64_t> uids(const std::vector<LeagueMemberData>& members) {
        std::vector<int64_t> ids;
        for (const LeagueMemberData& m : members) ids.push_back(m.player_id.value_or(0));
        return ids;
    }
};

// Pins a few cells of the shipped tables. Later tests work out levels, rights and log kinds from
// these rows, so a change to the data shows up here first.
TEST_F(LeagueStore, TheTablesHoldTheGivenRows) {
    ASSERT_EQ(LeagueConfig.getIds().size(), 10u);
    EXPECT_EQ(LeagueConfig.at(8).exp, 1164800);
    EXPECT_EQ(LeagueConfig.at(10).member_limit, 30);
    EXPECT_EQ(LeagueConfig.at(10).desk_num, 30);
    EXPECT_EQ(LeagueConfig.at(4).award4, (AttrList{{E_ROLE_ATTR_TYPE::ASSETS, 2, 200000},
                                                   {E_ROLE_ATTR_TYPE::TOOL, 10148, 3},
                                                   {E_ROLE_ATTR_TYPE::PLAYER, 104, 300}}));
    ASSERT_EQ(LeagueJobConfig.getIds().size(), 3u);
    EXPECT_EQ(LeagueJobConfig.at(2).name, "长老");
    EXPECT_EQ(LeagueDB::getJobIcon(3), "uires/league/icon_18.png");
    EXPECT_EQ(LeagueJobConfig.at(2).fire, 1);
    EXPECT_EQ(LeagueJobConfig.at(2).promotion, 0);
    // Row ids have gaps: there are 29 rows, yet ids reach at least 309. Code must look rows up by
    // id and not count through them.
    ASSERT_EQ(LeagueLogConfig.getIds().size(), 29u);
    EXPECT_EQ(LeagueLogConfig.at(13).type, 0);
    EXPECT_EQ(LeagueLogConfig.at(20).type, 1);
    EXPECT_EQ(LeagueLogConfig.at(309).content, "魔界刑天率其党羽向我门派发起入侵，我方成功抵御了[1]轮攻击。");
}

// The level is never sent; the store derives it from the experience. The bar's maximum is the
// threshold of the next level, except at the top level, which has no next one and keeps its own.
TEST_F(LeagueStore, TheLevelIsTheLastThresholdReached) {
    const struct {
        int64_t exp;
        int level, limit;
        // Both sides of a threshold are tried: 19999 is still level 1 with a bar of 20000, while
        // 20000 is level 2 with a bar of 48400. At 3022000 the level is 10, and 99999999 changes
        // nothing more.
        int64_t barMax;
    } cases[] = {{0, 1, 20, 20000},          {19999, 1, 20, 20000},      {20000, 2, 21, 48400},
                 {48399, 2, 21, 48400},      {48400, 3, 22, 124800},     {1904000, 9, 28, 3022000},
                 {3022000, 10, 30, 3022000}, {99999999, 10, 30, 3022000}};
    for (const auto& c : cases) {
        guild({}, c.exp);
        EXPECT_EQ(store().getCurLeagueLv(), c.level) << c.exp;
        EXPECT_EQ(store().getLeagueData().member_limit, c.limit) << c.exp;
        EXPECT_EQ(store().getLeagueData().exp_limit, c.barMax) << c.exp;
    }
    guild({}, 0);
    // The argument is the skill's present level, and the guild level caps it. Level 1 caps at 6,
    // so a skill at 6 is refused; at 20000 experience the guild is level 2 with a cap of 12, so 11
    // may still rise and 12 may not.
    EXPECT_FALSE(store().checkCanUpgrade(6));
    guild({}, 20000);
    EXPECT_TRUE(store().checkCanUpgrade(11));
    EXPECT_FALSE(store().checkCanUpgrade(12));
}

TEST_F(LeagueStore, ExperienceAnnouncesALevelOnlyWhenOneIsCrossedAndOnceForSeveral) {
    guild({member(1, 1, true)}, 100);
    // Listening begins after the guild has been loaded, so only the two partial updates below can
    // be counted.
    Overheard<> levelUps(GlobalEvent::ON_LEAGUE_LEVEL_UP);
    parts({.exp = 15000}, {E_LEAGUE_UPDATE_ID::LEAGUE_EXP});
    EXPECT_EQ(levelUps.take(), 0u);
    EXPECT_EQ(store().getLeagueData().exp, 15000);
    // 15000 is level 1 and 300000 is level 5, so four thresholds are passed in one update, yet one
    // event is expected. The member limit and the bar must move along with the level.
    parts({.exp = 300000}, {E_LEAGUE_UPDATE_ID::LEAGUE_EXP});
    EXPECT_EQ(levelUps.take(), 1u);
    EXPECT_EQ(store().getCurLeagueLv(), 5);
    EXPECT_EQ(store().getLeagueData().member_limit, 24);
    EXPECT_EQ(store().getLeagueData().exp_limit, 448000);
}

TEST_F(LeagueStore, PartsChangeOnlyWhatTheyName) {
    guild({member(1, 1, true)});
    // The condition is filled in here but its id is left out, and TASK is named instead. The store
    // must go by the ids and not by which fields hold a value. The member count follows the new
    // list, from 1 to 2.
    parts({.notice = "新宣言", .member = {member(1, 1, true), member(2, 3, false)}, .con = {.dh = 2100, .auto_ = 1}},
          {E_LEAGUE_UPDATE_ID::NOTICE, E_LEAGUE_UPDATE_ID::MEMBER, E_LEAGUE_UPDATE_ID::TASK});
    EXPECT_EQ(store().getLeagueData().announcement, "新宣言");
    EXPECT_EQ(store().getLeagueData().member_num, 2);
    EXPECT_EQ(store().getLeagueData().condition.dh, 0) << "the condition was not named";
    parts({.con = {.dh = 2100, .auto_ = 1}}, {E_LEAGUE_UPDATE_ID::CONDITION});
    EXPECT_EQ(store().getLeagueData().condition.auto_, 1);
    EXPECT_EQ(store().getLeagueData().name, "青云门");
}

TEST_F(LeagueStore, OwnPartsTipAGainOfContributionAndAJoining) {
    // The tip shows a difference, so a known starting value is needed: 130 after 100 gives +30.
    store().onProtocol(cmd::LeagueMyData, s2c_league_my_data{.id = 77, .devote = 100});
    ownParts({.donate = 130, .adonate = 500}, {E_LEAGUE_UPDATE_ID::CONTRIBUTION});
    ASSERT_FALSE(toasts().empty());
    EXPECT_THAT(toasts().back(), testing::EndsWith("+30"));
    const size_t tipped = toasts().size();
    // A fall from 130 to 80 is stored but not tipped, which the unchanged toast count shows.
    ownParts({.donate = 80, .adonate = 500}, {E_LEAGUE_UPDATE_ID::CONTRIBUTION});
    EXPECT_EQ(toasts().size(), tipped);
    EXPECT_EQ(store().getMyData().cur_contribution, 80);
    EXPECT_EQ(store().getMyData().total_contribution, 500);

    Overheard<> changes(GlobalEvent::ON_LEAGUE_CHANGE);
    // Joining reaches beyond the store: the guild id in the player record changes as well, the
    // change event fires once and the player gets a tip.
    ownParts({.leagueId = 1234}, {E_LEAGUE_UPDATE_ID::LEAGUE_ID});
    EXPECT_EQ(Game.playerDB->getLeagueID(), 1234);
    EXPECT_EQ(changes.take(), 1u);
    EXPECT_EQ(toasts().back(), stringCfgCom.content("league_tips_9"));
}

// For these flags 0 means yes and 1 means no, so an absent flag must be read as 1 and not as 0.
// Reading it as 0 would grant what the server never offered.
TEST_F(LeagueStore, TheWiresInvertedFlagsReadTheRightWay) {
    store().onProtocol(
        cmd::LeagueMyData,
        s2c_league_my_data{
            .id = 0, .invitas = {{.id = 5, .leagueId = 9, .exp = 20000, .num = 3, .is_can_apply = 0, .is_apply = 1}}});
    ASSERT_EQ(store().getLeagueInviteList().size(), 1u);
    const LeagueListEntry& invitation = store().getLeagueInviteList().front();
    EXPECT_TRUE(invitation.boOperator);
    EXPECT_FALSE(invitation.isApply);
    // Level and member limit are worked out from the experience here too: 20000 gives level 2 and
    // a limit of 21.
    EXPECT_EQ(invitation.lv, 2);
    EXPECT_EQ(invitation.member_limit, 21);
    EXPECT_FALSE(store().isCanDonate()) << "an absent donation flag is no";
    EXPECT_EQ(store().getMyData().is_donate, 1);
    EXPECT_EQ(store().getMyData().my_job_id, 1) << "an absent job reads as the leader's";
    // The argument is the invitation's own id, 5, and not the id of the inviting guild, 9.
    store().updateLeagueInviteList(5);
    EXPECT_TRUE(store().getLeagueInviteList().empty());

    // Experience goes before size: guild 2 leads with 30000 although it has only 2 members. Guilds
    // 1 and 3 are level on experience, so the 12 members of guild 3 put it ahead of the 9 of guild
    // 1.
    store().onProtocol(cmd::LeagueList, s2c_league_list{.list = {{.leagueId = 1, .exp = 0, .num = 9},
                                                                 {.leagueId = 2, .exp = 30000, .num = 2},
                                                                 {.leagueId = 3, .exp = 0, .num = 12, .is_apply = 0}}});
    std::vector<int64_t> order;
    for (const LeagueListEntry& entry : store().getLeagueList()) order.push_back(entry.league_id);
    EXPECT_EQ(order, (std::vector<int64_t>{2, 3, 1}));
    EXPECT_TRUE(store().getLeagueList()[1].isApply);
    // The guild is found by its id; guild 1 stands at index 2 after sorting.
    store().updateLeagueOp(1, true);
    EXPECT_TRUE(store().getLeagueList()[2].isApply);
}

TEST_F(LeagueStore, OnlineMembersComeFirstInEveryOrder) {
    // Members 2 and 4 are online and lead each list below, even where an offline member scores
    // higher. By active score 2 (9) precedes 4 (1), then among the offline come 3 (9) and the tied
    // 1 and 5.
    guild({member(1, 3, false, 30, 5), member(2, 2, true, 20, 9), member(3, 1, false, 40, 9), member(4, 3, true, 50, 1),
           member(5, 3, false, 10, 5)});
    EXPECT_EQ(uids(store().getSortMemberList(E_LEAGUE_SORT_TYPE::ACTIVE_SCORE)), (std::vector<int64_t>{2, 4, 3, 1, 5}));
    EXPECT_EQ(uids(store().getSortMemberList(E_LEAGUE_SORT_TYPE::JOB)), (std::vector<int64_t>{2, 4, 3, 1, 5}));
    EXPECT_EQ(uids(store().getSortMemberList(E_LEAGUE_SORT_TYPE::LEVEL_ADVERSE)),
              (std::vector<int64_t>{2, 4, 5, 1, 3}));
    // No member was given a power, so they all tie. Within the online and offline groups the order
    // is then by ascending uid, which is also the order they were sent in.
    EXPECT_EQ(uids(store().getSortMemberList(E_LEAGUE_SORT_TYPE::POWER)), (std::vector<int64_t>{2, 4, 1, 3, 5}));
    const std::vector<PlayerHeadInfo> heads = store().getSortMemberHeads();
    ASSERT_EQ(heads.size(), 5u);
    // The heads must follow the same default order as the member list, so that both show the same
    // person first.
    EXPECT_EQ(heads.front().name, store().getSortMemberList().front().name);
    EXPECT_EQ(store().getMemberData(3)->job_id, 1);
    EXPECT_FALSE(store().getMemberData(99));

    // Numbers at the ends of their types sort where they stand.
    guild({member(1, 3, true, INT_MIN, INT64_MIN, INT64_MIN), member(2, 3, true, INT_MAX, INT64_MAX, INT64_MAX),
           member(3, 3, true, 10, 0, 0)});
    for (const E_LEAGUE_SORT_TYPE order : {E_LEAGUE_SORT_TYPE::DEFAULT, E_LEAGUE_SORT_TYPE::ACTIVE_SCORE,
                                           E_LEAGUE_SORT_TYPE::TOTAL_CONTRIBUTION, E_LEAGUE_SORT_TYPE::LEVEL})
        EXPECT_EQ(uids(store().getSortMemberList(order)), (std::vector<int64_t>{2, 3, 1})) << int(order);
}

TEST_F(LeagueStore, ApplicationsSortByPowerThenIdAndLeaveOneByOne) {
    // Power sorts downwards and ties go to the lower id: 10 leads with 900, then 20 comes before
    // 30, both at 500.
    guild({member(1, 1, true)}, 0, {{.id = 30, .power = 500}, {.id = 10, .power = 900}, {.id = 20, .power = 500}});
    std::vector<int64_t> ids;
    for (const LeagueApplyData& apply : store().getSortApplyList(E_LEAGUE_SORT_TYPE::POWER)) ids.push_back(apply.id);
    EXPECT_EQ(ids, (std::vector<int64_t>{10, 20, 30}));
    // Applicant 20 has no power and belongs between the two extremes.
    guild({member(1, 1, true)}, 0, {{.id = 30, .power = INT64_MIN}, {.id = 10, .power = INT64_MAX}, {.id = 20}});
    ids.clear();
    for (const LeagueApplyData& apply : store().getSortApplyList(E_LEAGUE_SORT_TYPE::POWER)) ids.push_back(apply.id);
    EXPECT_EQ(ids, (std::vector<int64_t>{10, 20, 30})) << "powers at the ends of their type";
    guild({member(1, 1, true)}, 0, {{.id = 30, .power = 500}, {.id = 10, .power = 900}, {.id = 20, .power = 500}});
    store().updateApplyList(10);
    // Removing an id that is not in the list must do nothing.
    store().updateApplyList(999);
    ids.clear();
    // Without a sort type the order of arrival stays: 30 comes before 20 although the two tie on
    // power and 20 has the lower id.
    for (const LeagueApplyData& apply : store().getSortApplyList()) ids.push_back(apply.id);
    EXPECT_EQ(ids, (std::vector<int64_t>{30, 20}));
    EXPECT_TRUE(store().checkHasApplyPlayer());
}

// Two checks combine: the job table says what a job may do, and the target must stand below one's
// own job. The lowest job is refused whatever its row says.
TEST_F(LeagueStore, RightsFollowTheJobTableAndTheLowestJobHasNone) {
    const struct {
        Job mine;
        Job theirs;
        std::vector<E_LEAGUE_PRIVILEGE_TYPE> offered;
    } cases[] = {{Job::LEADER, Job::MANAGER, {PROMOTION, DEMOTION, FIRE}},
                 {Job::LEADER, Job::FOLLOWER, {PROMOTION, FIRE}},
                 {Job::MANAGER, Job::FOLLOWER, {FIRE}},
                 {Job::MANAGER, Job::LEADER, {}},
                 {Job::MANAGER, Job::MANAGER, {}},
                 {Job::FOLLOWER, Job::FOLLOWER, {}}};
    // The player is listed as leader throughout while myJob() changes the job in the loop, so the
    // rights must come from the personal data and not from the member list. Member 2 is there so
    // that the leader is not alone.
    guild({member(kSelf, 1, true), member(2, 2, true)});
    for (const auto& c : cases) {
        myJob(c.mine);
        // Uid 2 is passed each time, so these are rights over someone else, even where both jobs
        // are equal. A follower cannot be demoted because there is no lower job, and a manager may
        // only fire because the promotion cell of job 2 is 0.
        EXPECT_EQ(store().getPrivilegeToOther(int(c.theirs), 2), c.offered) << int(c.mine) << int(c.theirs);
    }
    myJob(Job::LEADER);
    // The text depends on the job, the right and whether the target is oneself. Promoting a 2
    // reads differently from promoting a 3, and FIRE on one's own uid has its own text. A right
    // that cannot apply, such as demoting a 3, yields an empty string.
    EXPECT_EQ(store().getPrivilegeBtnStr(2, PROMOTION, 2), stringCfgCom.content("league_tips_11"));
    EXPECT_EQ(store().getPrivilegeBtnStr(3, PROMOTION, 2), stringCfgCom.content("league_tips_12"));
    EXPECT_EQ(store().getPrivilegeBtnStr(2, DEMOTION, 2), stringCfgCom.content("league_tips_13"));
    EXPECT_EQ(store().getPrivilegeBtnStr(3, FIRE, 2), stringCfgCom.content("league_tips_14"));
    EXPECT_EQ(store().getPrivilegeBtnStr(1, FIRE, kSelf), stringCfgCom.content("league_tips_15"));
    EXPECT_EQ(store().getPrivilegeBtnStr(3, DEMOTION, 2), "");

    EXPECT_TRUE(store().getPrivilegeToOther(1, kSelf).empty()) << "a leader with members may not quit";
    // With nobody else in the guild the leader may go. FIRE aimed at oneself stands for leaving.
    guild({member(kSelf, 1, true)});
    EXPECT_EQ(store().getPrivilegeToOther(1, kSelf), std::vector{FIRE});
    myJob(Job::FOLLOWER);
    EXPECT_EQ(store().getPrivilegeToOther(3, kSelf), std::vector{FIRE});

    // Job 3 is given rights in the table on purpose, to show that the lowest job is refused before
    // its row counts. An absent job and job 0, which has no row, are refused too.
    LeagueJobConfig.substitute(R"({"id": 1, "accept_apply": 1}
{"id": 2, "accept_apply": 1}
{"id": 3, "accept_apply": 1, "fire": 1})");
    EXPECT_TRUE(LeagueDB::isCanAcceptApply(2));
    EXPECT_FALSE(LeagueDB::isCanAcceptApply(3));
    EXPECT_FALSE(LeagueDB::isCanFire(3));
    EXPECT_FALSE(LeagueDB::isCanAcceptApply(std::nullopt));
    EXPECT_FALSE(LeagueDB::isCanAcceptApply(0));
}

TEST_F(LeagueStore, TheOnlineTextCountsHoursUpToSeventyTwo) {
    const auto now = int64_t(TimeEx::getCurTimeStamp());
    // An online member is shown as such however old the time is; here it lies 1000000 seconds
    // back.
    const LeagueOnlineState online = store().getOnlineState(0, now - 1000000);
    EXPECT_EQ(online.text, stringCfgCom.content("common_online"));
    EXPECT_EQ(online.color, (Color{86, 182, 0}));
    // Hours are cut off, not rounded: 71.5 shows as 71. The half hour also keeps the result steady
    // if the clock ticks between the two readings.
    const LeagueOnlineState away = store().getOnlineState(1, now - int64_t(71.5 * 3600));
    EXPECT_EQ(away.text, "71" + stringCfgCom.content("common_hour"));
    EXPECT_EQ(away.color, (Color{77, 79, 99}));
    // Exactly 72 hours already counts as long away, and a tick of the clock can only push it
    // further past the limit.
    const LeagueOnlineState long_away = store().getOnlineState(1, now - 72 * 3600);
    EXPECT_EQ(long_away.text, ">72" + stringCfgCom.content("common_hour"));
    EXPECT_EQ(long_away.color, (Color{232, 3, 8}));
}

TEST_F(LeagueStore, TheLogIsFiledByKindAndReadNewestFirst) {
    // The times are deliberately out of order, so the newest entry has to be found by time and not
    // by position. Ids 2 and 1 belong to kind 0, while 16 and 302 split between the other two.
    store().onProtocol(cmd::LeagueLog, s2c_league_log{.log = {{.id = 2, .time = 100},
                                                              {.id = 16, .time = 300},
                                                              {.id = 302, .time = 200},
                                                              {.id = 1, .time = 400}}});
    // Looking up row 999 reports a missing row. The expectation has to stand before the message
    // that provokes it.
    const ExpectedFindings missing("unresolved LeagueLogConfig", {"999"});
    store().onProtocol(cmd::LeagueNewLog, s2c_league_new_log{{.id = 999, .time = 50}});
    EXPECT_TRUE(missing.allNoted());
    EXPECT_EQ(store().getLeagueRecord()[0].size(), 2u);
    EXPECT_EQ(store().getLeagueRecord()[1].size(), 2u) << "an unknown row is filed with the activities";
    EXPECT_EQ(store().getLeagueRecord()[2].size(), 1u);
    EXPECT_EQ(store().getNewRecord()->id, 1);
    // Asked twice because reading the newest entry must not use it up. Entry 999 arrived last, but
    // at time 50 it is not the newest.
    EXPECT_EQ(store().getNewRecord()->id, 1);
    const std::vector<LeagueRecord> others = store().getLeagueRecordByType(0);
    EXPECT_EQ(others.front().time, 400);
    EXPECT_EQ(others.front().content, LeagueLogConfig.at(1).content);
    // A kind that does not exist gives an empty list.
    EXPECT_TRUE(store().getLeagueRecordByType(7).empty());
    EXPECT_EQ(store().getLeagueRecord()[1].back().content, "");
    // An entry without an id is read as id 1.
    EXPECT_EQ(LeagueDB::parseRecord({}).id, 1);
}

TEST_F(LeagueStore, SkillsResetToLevelZeroOnEveryReply) {
    // A skill id is its type times 10000 plus its level, so 10003 is type 1 at level 3. Types
    // missing from the reply are filled in at level 0, such as 20000 for type 2.
    store().onProtocol(cmd::LeagueSkills, s2c_league_skills{.skills = {10003, 30001}});
    EXPECT_EQ(store().getLeagueSkillList(),
              (std::map<int, int>{{1, 10003}, {2, 20000}, {3, 30001}, {4, 40000}, {5, 50000}}));
    store().onProtocol(cmd::LeagueSkills, s2c_league_skills{});
    // The earlier 10003 must not survive an empty reply. Despite its name the getter returns the
    // whole id, so level 0 of type 1 reads 10000.
    EXPECT_EQ(store().getLeagueSkillLevelByType(1), 10000);
}

// The first place is the player's own slot, with tid 0 while nothing is lent. The others follow by
// how often they were used, so attendant 12 with 0 uses precedes 11 with 1 use although 11 has the
// higher level.
TEST_F(LeagueStore, LendingListsTheOwnSlotThenTheLeastUsed) {
    rec_attendant high{.tid = 11, .level = 50};
    rec_attendant low{.tid = 12, .level = 40};
    store().onProtocol(cmd::LeagueHelpInfo,
                       s2c_league_help_info{.can_use = 1,
                                            .league_atts = {{.player_id = 8, .name = "甲", .used = 1, .att = {high}},
                                                            {.player_id = 9, .name = "乙", .used = 0, .att = {low}}}});
    const LeagueHelpAttList list = store().getSortHelpData();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0].myDispath);
    EXPECT_EQ(list[0].tid, 0);
    EXPECT_EQ(list[1].tid, 12);
    EXPECT_EQ(list[2].playerName, "甲");
    EXPECT_EQ(store().calcHasUsedHelpAttCount(), 1);
    EXPECT_EQ(store().calcCanUseAssistNum(), 1);
    EXPECT_TRUE(store().checkCanDispathMyAtt());
    // With can_use at 0 and nobody else lending, the list is empty and lacks even the own slot,
    // yet the store still knows that attendant 11 is lent out.
    store().onProtocol(cmd::LeagueHelpInfo, s2c_league_help_info{.can_use = 0, .my_att = {high}});
    EXPECT_TRUE(store().getSortHelpData().empty());
    EXPECT_TRUE(store().isMyDispathAttendant(11));
}

TEST_F(LeagueStore, BoxesExpireADayAfterArrivalAndTheViewsHearOfIt) {
    const auto now = int64_t(TimeEx::getCurTimeStamp());
    NotifiedView& view = openView<NotifiedView>();
    // Box 1 is exactly 86400 seconds old and so already expired. Time 0 means no known arrival and
    // never expires, and box 3 is an hour old.
    store().onProtocol(cmd::LeagueGiftInfo, s2c_league_gift_info{.gift_list = {{.id = 1, .time = now - 86400},
                                                                               {.id = 2, .time = 0},
                                                                               {.id = 3, .time = now - 3600}}});
    EXPECT_TRUE(store().getLeaveLeagueTimeFlag()) << "never having quit, nothing waits";
    store().updateGiftList();
    EXPECT_EQ(store().getGiftList().size(), 2u);
    EXPECT_FALSE(store().getGiftList().contains(1));
    // One notice covers the reply and the first cleaning together. The second cleaning removes
    // nothing and so must stay silent.
    EXPECT_EQ(view.take(GlobalEvent::ON_LEAGUE_GIFT_UPDATE), 1u);
    store().updateGiftList();
    EXPECT_EQ(view.take(GlobalEvent::ON_LEAGUE_GIFT_UPDATE), 0u);

    // A push changes the list piece by piece: box 4 is added, 2 and 3 go, which leaves one.
    store().onProtocol(cmd::LeagueGiftUpdate, s2c_league_gift_update{.gift_list = {{.id = 4}}, .del_list = {2, 3}});
    EXPECT_EQ(store().getGiftList().size(), 1u);
    EXPECT_EQ(store().getLastQuitleagueTime(), 0) << "the push leaves the quit time alone";
}

TEST_F(LeagueStore, ClaimsWaitADayAfterAQuit) {
    const auto now = int64_t(TimeEx::getCurTimeStamp());
    // Ten hours after the quit, 24 - 10 = 14 hours remain, and that is the time the tip names.
    // After 25 hours the check passes without adding a tip.
    store().onProtocol(cmd::LeagueGiftInfo, s2c_league_gift_info{.last_quit_time = now - 10 * 3600});
    EXPECT_FALSE(store().getLeaveLeagueTimeFlag());
    EXPECT_FALSE(Game.leagueCom->checkLeagueTaskCanGetAward());
    EXPECT_EQ(toasts().back(), stringCfgCom.contentfmt("league_task_tips5", TimeEx::getChTime(14 * 3600)));
    store().onProtocol(cmd::LeagueGiftInfo, s2c_league_gift_info{.last_quit_time = now - 25 * 3600});
    const size_t tipped = toasts().size();
    EXPECT_TRUE(Game.leagueCom->checkLeagueTaskCanGetAward());
    EXPECT_EQ(toasts().size(), tipped);
    // A quit at the bottom of its type is long past; one at the top is yet to end.
    for (const auto& [quit, over] : {std::pair{INT64_MIN, true}, {INT64_MAX, false}}) {
        // The present time minus INT64_MIN does not fit in an int64_t, so a plain difference would
        // overflow and could turn the answer round.
        store().onProtocol(cmd::LeagueGiftInfo, s2c_league_gift_info{.last_quit_time = quit});
        EXPECT_EQ(store().getLeaveLeagueTimeFlag(), over) << quit;
    }
    Game.playerDB->setLeagueID(0);
    EXPECT_FALSE(store().calcCanOpenGiftFlag(false)) << "outside a guild nothing opens";
    EXPECT_FALSE(store().getLeaveLeagueTimeFlag());
}

TEST_F(LeagueStore, ATaskKeepsTheLongerListOfClaimedStages) {
    store().onProtocol(
        cmd::LeagueThemeData,
        s2c_league_theme_data{.theme_dayid = 3,
                              .token_num = 150,
                              .pick_token_list = {1},
                              .league_tasklist = {{.task_id = 7, .progress = 5, .picked_lv_list = {1, 2}}},
                              .league_self_tasklist = {{.task_id = LEAGUE_SIGN_IN_TASK_ID}}});
    // Progress is overwritten but claimed stages are not taken back: the update lists only {1},
    // while {1, 2} is already held and stays. An update arriving late thus cannot reopen a claimed
    // stage.
    store().onProtocol(cmd::LeagueTaskUpdate,
                       s2c_league_task_update{{.task_id = 7, .progress = 9, .picked_lv_list = {1}}});
    EXPECT_EQ(store().getLeagueTask(7)->progress, 9);
    EXPECT_EQ(store().getLeagueTask(7)->picked_lv_list, (std::vector<int>{1, 2}));
    // Type 1 sends the update to the player's own tasks; without it the update goes to the
    // guild's. The sign-in task must therefore not turn up among the guild tasks.
    store().onProtocol(cmd::LeagueTaskUpdate,
                       s2c_league_task_update{{.task_id = LEAGUE_SIGN_IN_TASK_ID, .progress = 1, .type = 1}});
    EXPECT_EQ(store().getLeagueSelfTask(LEAGUE_SIGN_IN_TASK_ID)->progress, 1);
    EXPECT_FALSE(store().getLeagueTask(LEAGUE_SIGN_IN_TASK_ID));
    EXPECT_TRUE(store().checkTokenAwardIsGot(1));
    // Only the token count changes; the theme day from the full reply remains.
    store().onProtocol(cmd::LeagueTokenUpdate, s2c_league_token{.token_num = 180});
    EXPECT_EQ(store().getCurTokenNum(), 180);
    EXPECT_EQ(store().getCurThemeDay(), 3);
}

TEST_F(LeagueStore, TheRedCountAsksForApplicationsOnlyOfThoseWhoMayAnswerThem) {
    // One application is waiting throughout and the donation flag is the same in both replies, so
    // the job alone moves the count from 0 to 1.
    guild({member(kSelf, 3, true)}, 0, {{.id = 1}});
    store().onProtocol(cmd::LeagueMyData, s2c_league_my_data{.id = 77, .is_donate = 0, .job = int(Job::FOLLOWER)});
    EXPECT_EQ(store().getRedNum(), 0);
    store().onProtocol(cmd::LeagueMyData, s2c_league_my_data{.id = 77, .is_donate = 0, .job = int(Job::MANAGER)});
    EXPECT_EQ(store().getRedNum(), 1);
    store().onProtocol(cmd::LeagueGiftInfo, s2c_league_gift_info{.gift_list = {{.id = 1}}});
    EXPECT_TRUE(store().isLeagueGiftRed());

    // Outside a guild the application no longer counts; an invitation does instead.
    Game.playerDB->setLeagueID(0);
    store().onProtocol(cmd::LeagueMyData, s2c_league_my_data{.id = 0});
    EXPECT_EQ(store().getRedNum(), 0);
    store().setLeagueInviteList({{.id = 3, .leagueId = 9}});
    EXPECT_EQ(store().getRedNum(), 1);
}

// Adds one guild task, its matching own task and two token awards, all with small targets. The
// base constructor has already placed the player in a guild when these tables are put in.
class LeagueTasks : public LeagueStore {
protected:
    static constexpr int kTheme = 1020100;
    static constexpr int kOwn = 1020101;
    LeagueTasks() {
        LeagueThemeDayTaskConfig.substitute(
            R"({"id": 1020100, "self_taskid": 1020101, "finish_list": [[1, 5], [2, 10], [3, 15], [4, 20]],)"
            R"( "award_list": [[1, [[11, 0, 1]]], [2, [[11, 0, 2]]], [3, [[11, 0, 3]]], [4, [[11, 0, 4]]]]})");
        // The own task has four targets but only three award entries, which the stage test needs
        // for its last stage.
        LeagueSelfTaskConfig.substitute(
            R"({"id": 1020101, "finish_list": [[1, 1], [2, 2], [3, 3], [4, 4]], "award": [[1, []], [2, []], [3, []]]})"
            "\n"
            R"({"id": 1010101, "finish_list": [[1, 1]], "award": [[1, [[11, 0, 50]]]]})");
        LeagueTokenAwardConfig.substitute(R"({"id": 1, "num": 100})"
                                          "\n"
                                          R"({"id": 2, "num": 200})");
        // In a guild, and never left one: claims are open.
        store().onProtocol(cmd::LeagueGiftInfo, s2c_league_gift_info{});
    }
    // Leaves the type out, so the update reaches the guild tasks. Claimed stages only ever grow
    // within a test, since the store keeps the longer list.
    void theme(int64_t progress, std::vector<int> picked) {
        store().onProtocol(
            cmd::LeagueTaskUpdate,
            s2c_league_task_update{{.task_id = kTheme, .progress = progress, .picked_lv_list = std::move(picked)}});
    }
    void own(int task, int64_t progress, std::vector<int> picked) {
        store().onProtocol(
            cmd::LeagueTaskUpdate,
            s2c_league_task_update{
                {.task_id = task, .progress = progress, .picked_lv_list = std::move(picked), .type = 1}});
    }
};

TEST_F(LeagueTasks, StagesReadTheirStateFromTheTargetsAndTheClaims) {
    using enum LEAGUE_TASK_STATE;
    EXPECT_EQ(store().getLeagueTaskState(kTheme, 1), eNone) << "no record";
    EXPECT_EQ(store().getLeagueSelfTaskCurShowIdx(kOwn), 0);
    // The targets are 5, 10, 15 and 20. Progress 12 passes the first two: stage 1 is claimed and
    // reads eGetAward, stage 2 is reached but unclaimed and reads eComplete. Stages 0 and 5 do not
    // exist and read eNone.
    theme(12, {1});
    for (const auto& [stage, state] : std::vector<std::pair<int, LEAGUE_TASK_STATE>>{
             {0, eNone}, {1, eGetAward}, {2, eComplete}, {3, eNotComplete}, {4, eNotComplete}, {5, eNone}})
        EXPECT_EQ(store().getLeagueTaskState(kTheme, stage), state) << stage;
    EXPECT_TRUE(store().isLeagueThemeTaskRed());
    theme(12, {1, 2});
    EXPECT_FALSE(store().isLeagueThemeTaskRed()) << "nothing reached is left unclaimed";
    // Reaching a target exactly is enough: 15 completes stage 3 and brings the red mark back.
    theme(15, {1, 2});
    EXPECT_TRUE(store().isLeagueThemeTaskRed());

    own(kOwn, 4, {1, 2, 3});
    // The stage to show is the first one not yet claimed, here 4.
    EXPECT_EQ(store().getLeagueSelfTaskCurShowIdx(kOwn), 4);
    EXPECT_FALSE(store().isLeagueSelfTaskRed()) << "stage 4 has no award entry, so it cannot be red";
    own(kOwn, 4, {1, 2, 3, 4});
    EXPECT_EQ(store().getLeagueSelfTaskCurShowIdx(kOwn), 4) << "all claimed: the last stage";
    EXPECT_EQ(store().getLeagueTaskSelfState(kOwn, 4), eGetAward);
}

TEST_F(LeagueTasks, SigningInIsRedUntilDoneAndTokensUntilClaimed) {
    own(LEAGUE_SIGN_IN_TASK_ID, 0, {});
    EXPECT_TRUE(store().isLeagueSelfTaskRed());
    own(LEAGUE_SIGN_IN_TASK_ID, 1, {});
    EXPECT_FALSE(store().isLeagueSelfTaskRed()) << "signed in, claimed or not";

    // 150 tokens reach the award at 100 but not the one at 200, so claiming award 1 clears the
    // mark.
    store().onProtocol(cmd::LeagueTokenUpdate, s2c_league_token{.token_num = 150});
    EXPECT_TRUE(store().isLeagueTaskTokenAwardRed());
    EXPECT_TRUE(store().isLeagueTaskRed());
    store().addTokenWardIsGot(1);
    EXPECT_FALSE(store().isLeagueTaskTokenAwardRed());

    // A quit just now closes the claims. Below, 250 tokens reach the unclaimed award 2 and the
    // sign-in is back at 0; both would be red without the quit.
    store().onProtocol(cmd::LeagueGiftInfo, s2c_league_gift_info{.last_quit_time = int64_t(TimeEx::getCurTimeStamp())});
    store().addTokenWardIsGot(0);
    store().onProtocol(cmd::LeagueTokenUpdate, s2c_league_token{.token_num = 250});
    own(LEAGUE_SIGN_IN_TASK_ID, 0, {});
    EXPECT_FALSE(store().isLeagueTaskTokenAwardRed()) << "within a day of a quit nothing of the tasks is red";
    EXPECT_FALSE(store().isLeagueSelfTaskRed());
    EXPECT_FALSE(store().isLeagueTaskRed());
}

TEST_F(LeagueStore, SkillRowsAreFoundByTypeAndLevelAndCappedByTheGuildLevel) {
    guild({member(kSelf, 3, true)}, 0);
    const std::optional<LeagueSkillData> first = LeagueDB::getLeagueSkillDataById(10000);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->cost.front().num, 50);
    EXPECT_TRUE(store().checkCanUpgrade(5));
    EXPECT_FALSE(store().checkCanUpgrade(6)) << "level 1's cap is 6";
    // Type 3 at level 7 is 3 * 10000 + 7. There are five skill types, so type 6 finds no row.
    EXPECT_EQ(LeagueDB::getLeagueSkillId(3, 7), 30007);
    EXPECT_FALSE(LeagueDB::getLeagueSkillId(6, 0));
}

TEST_F(LeagueStore, LogoutLeavesNothingForTheNextAccount) {
    // Fills each part checked below with something other than its empty value, so that a part
    // clear() forgets would show.
    guild({member(1, 1, true)}, 50000);
    myJob(Job::LEADER);
    store().setInviteContent("来");
    store().onProtocol(cmd::LeagueLog, s2c_league_log{.log = {{.id = 2}}});
    store().onProtocol(cmd::LeagueGiftInfo, s2c_league_gift_info{.last_quit_time = 5, .gift_list = {{.id = 3}}});
    store().clear();
    // Level 0 means no guild at all; a loaded guild with 0 experience is already level 1.
    EXPECT_EQ(store().getCurLeagueLv(), 0);
    EXPECT_FALSE(store().isLeader());
    EXPECT_TRUE(store().getLeagueMemberList().empty());
    EXPECT_TRUE(store().getInviteContent().empty());
    EXPECT_FALSE(store().getNewRecord());
    EXPECT_TRUE(store().getGiftList().empty());
    EXPECT_EQ(store().getLastQuitleagueTime(), 0);
    // The two names differ once the guild is gone: the one for display gives the text for none,
    // the one for the SDK an empty string.
    EXPECT_EQ(store().getLeagueName(), stringCfgCom.content("common_none"));
    EXPECT_EQ(store().getLeagueNameForSDK(), "");
}

}  // namespace
