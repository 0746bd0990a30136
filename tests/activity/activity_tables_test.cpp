/*
 * Checks that rows of the activity tables, and the helpers reading them, give the expected ids,
 * rewards, paths and prices. Tests compare the global tables with literals; where an edge case
 * needs a row of its own, substitute first swaps in JSON text for that table. Shipped rows are
 * therefore asserted before their table is substituted in the same test, and the chest test
 * appends to the shipped text to have both. The last test instead feeds an ActivityDB its sign-in
 * text and login count, from which the day records are built.
 */
#include <climits>
#include <optional>
#include <set>

#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/ActivityLoginConfig.h"
#include "config/ActivitySevenConfig.h"
#include "config/CornucopiaConfig.h"
#include "config/CultivatedChestConfig.h"
#include "config/DungeonConfig.h"
#include "config/RechargeConfig.h"
#include "config/TaskConfig.h"
#include "engine/platform/Files.h"
#include "support/EngineTest.h"
#include "ui/activity/ActivityDB.h"

namespace {

using ActivityTables = EngineTest;

TEST_F(ActivityTables, ActivitiesListTheirOwnContents) {
    for (const ActivityRow& activity : ActivityConfig) {
        for (const int id : activity.content) EXPECT_EQ(ActivityContentConfig.at(id).activity_id, activity.id) << id;
    }
    const ActivityContentRow& weekly = ActivityContentConfig.at(1000901);
    EXPECT_EQ(weekly.desc, "幸运周礼包");
    EXPECT_EQ(weekly.type, 15);
    EXPECT_EQ(weekly.param, (std::vector<int>{1, 10, 300}));
    EXPECT_EQ(weekly.buy_limit, 1);
    EXPECT_EQ(weekly.buy_limit_type, 5);
    EXPECT_EQ(ActivityConfig.at(10009).content, (std::vector<int>{1000901, 1000902, 1000903}));
    EXPECT_EQ(ActivityConfig.path(10009, &ActivityRow::iconPath), "uires/icon/activity/1001.png");
    EXPECT_EQ(ActivityConfig.path(1, &ActivityRow::bgPath), "");
    // bgPath puts a folder and an extension around the name, so an empty name has to be caught
    // first or it would give uires/bg/.png.
    EXPECT_EQ(ActivityRow{}.bgPath(), "") << "a row without a background names no picture";
    EXPECT_EQ(ActivityRow{.bg = "bg_hd01"}.bgPath(), "uires/bg/bg_hd01.png");
}

TEST_F(ActivityTables, PacksShowTheGuildGiftsOfTheirProduct) {
    RechargeConfig.substitute(R"({"id": 13, "type": 4, "rmb": 6, "gift_id": [[501, 2], [502, 1]]})");
    ActivityContentConfig.substitute(
        R"({"id": 1, "activity_id": 9, "type": 9, "award": [[1, 10, 300]], "recharge_id": 13}
{"id": 2, "activity_id": 9, "type": 9, "award": [[1, 10, 300]]})");
    // The pack's own award comes first, then one LEAGUE_GIFT triple for each [id, count] pair of
    // product 13. Content 2 names no recharge_id and keeps its single award.
    EXPECT_EQ(ActivityContentConfig.at(1).award, (AttrList{{E_ROLE_ATTR_TYPE::ASSETS, 10, 300},
                                                           {E_ROLE_ATTR_TYPE::LEAGUE_GIFT, 501, 2},
                                                           {E_ROLE_ATTR_TYPE::LEAGUE_GIFT, 502, 1}}));
    EXPECT_EQ(ActivityContentConfig.at(2).award.size(), 1u);
}

TEST_F(ActivityTables, AContentsRechargeConditionAsksForWhatItNames) {
    const ActivityContentRow::Payments none, cards{.weekCard = true, .monthCard = true};
    // Each case pairs payments that just satisfy the condition with payments that miss it although
    // others are present. Need 4 asks for both cards, so a month card without the week card fails
    // even beside a recharge and a fund.
    const struct {
        int needRecharge;
        ActivityContentRow::Payments met, missed;
    } cases[] = {
        {0, none, none},
        {1, {.recharged = true}, cards},
        {2, {.weekCard = true}, {.recharged = true, .monthCard = true, .fundBought = true}},
        {3, {.monthCard = true}, {.recharged = true, .weekCard = true, .fundBought = true}},
        {4, cards, {.recharged = true, .monthCard = true, .fundBought = true}},
        {5, {.fundBought = true}, {.recharged = true, .weekCard = true, .monthCard = true}},
    };
    for (const auto& each : cases) {
        const ActivityContentRow content{.need_recharge = each.needRecharge};
        EXPECT_TRUE(content.paymentsMet(each.met)) << each.needRecharge;
        // Need 0 asks for nothing, so its empty missed set must pass too; needs 1 to 5 must refuse
        // theirs.
        EXPECT_EQ(content.paymentsMet(each.missed), each.needRecharge == 0) << each.needRecharge;
    }
}

TEST_F(ActivityTables, ContentsNameTheirTargetCounterAndChoice) {
    ActivityContentConfig.substitute(R"({"id": 1, "activity_id": 9, "type": 25, "value": [3, 7], "ex_param": [0]}
{"id": 2, "activity_id": 9, "type": 25, "ex_param": [2402]})");
    // The value [3, 7] gives 7 steps, neither its first entry nor the sum, and a row without
    // values gives 0.
    EXPECT_EQ(ActivityContentConfig.at(1).totalStep(), 7);
    EXPECT_EQ(ActivityContentConfig.at(2).totalStep(), 0);
    EXPECT_TRUE(ActivityContentConfig.at(1).listedFor(2505));
    EXPECT_TRUE(ActivityContentConfig.at(2).listedFor(2402));
    EXPECT_FALSE(ActivityContentConfig.at(2).listedFor(2505));
    EXPECT_EQ(packLimitKey(5), "person_week");
    EXPECT_EQ(packLimitKey(8), "acti_left_time_tpl");
    EXPECT_EQ(packLimitKey(0), "");
    // The digits cross over: type 1 reads act_left_count2 and type 2 reads act_left_count1, so the
    // key can't be built from the type's number. An unknown type gives an empty key.
    EXPECT_EQ(exchangeLimitKey(1), "act_left_count2");
    EXPECT_EQ(exchangeLimitKey(2), "act_left_count1");
    EXPECT_EQ(exchangeLimitKey(9), "");
}

TEST_F(ActivityTables, LoginDaysHaveTheirCardsAndWindows) {
    EXPECT_EQ(ActivityLoginConfig.path(1, &ActivityLoginRow::iconPath), "uires/active/icon_qr01.png");
    EXPECT_EQ(ActivityLoginConfig.path(7, &ActivityLoginRow::namePath), "gameres/fonts/word/font_qr007.png");
    EXPECT_EQ(ActivityLoginConfig.path(8, &ActivityLoginRow::iconPath), "uires/active/.png");
    EXPECT_EQ(ActivityLoginConfig.path(999, &ActivityLoginRow::iconPath), "");
    EXPECT_EQ(ActivityLoginConfig.at(1).desc, "登录1天送“大量银两”");
    const std::vector<int>& days = ActivityLoginConfig.getIds();
    for (size_t n = 0; n < days.size(); ++n) EXPECT_EQ(days[n], int(n) + 1);
    EXPECT_GT(lastLoginDay(), 60);
    // Windows count from 0 and include both ends. The third runs from 61 to the table's last day,
    // which is why that day is first checked to lie past 60.
    EXPECT_EQ(loginDayWindow(0), std::pair(8, 30));
    EXPECT_EQ(loginDayWindow(1), std::pair(31, 60));
    EXPECT_EQ(loginDayWindow(2), std::pair(61, lastLoginDay()));
}

TEST_F(ActivityTables, SignInMonthsAreCappedAtTheLast) {
    EXPECT_EQ(ActivitySignConfig.getIds().size(), 93u);
    // An id is the month times 100 plus the day, so 205 is month 2, day 5. Three months of 31 rows
    // make the 93.
    EXPECT_EQ(ActivitySignConfig.at(205).month(), 2);
    EXPECT_EQ(ActivitySignConfig.at(205).day(), 5);
    EXPECT_EQ(ActivitySignConfig.at(331).day(), 31);
    EXPECT_EQ(ActivitySignConfig.at(101).sign_award, (AttrList{{E_ROLE_ATTR_TYPE::TOOL, 10250, 1}}));
    EXPECT_EQ(ActivitySignConfig.at(131).sign_award, (AttrList{{E_ROLE_ATTR_TYPE::TOOL, 10250, 8}}));
    EXPECT_EQ(ActivitySignConfig.at(231).sign_award, (AttrList{{E_ROLE_ATTR_TYPE::TOOL, 10250, 10}}));
    EXPECT_EQ(ActivitySignConfig.at(202).sign_award, (AttrList{{E_ROLE_ATTR_TYPE::TOOL, 10216, 12}}));
    EXPECT_EQ(ActivitySignConfig.at(130).sign_award, (AttrList{{E_ROLE_ATTR_TYPE::TOOL, 10036, 2}}));
    EXPECT_EQ(ActivitySignConfig.at(104).sign_award, (AttrList{{E_ROLE_ATTR_TYPE::ASSETS, 12, 240}}));
    // The second argument limits the days: month 2 with 28 days stops after 28 ids although the
    // table also has 231. Months outside the table move to its nearest end, so 4 and 9 use month 3
    // and 0 uses month 1.
    EXPECT_EQ(signDaysOf(2, 28).size(), 28u);
    EXPECT_EQ(signDaysOf(2, 28).front(), 201);
    EXPECT_EQ(signDaysOf(4, 31), signDaysOf(3, 31));
    EXPECT_EQ(signDaysOf(9, 31).back(), 331);
    EXPECT_EQ(signDaysOf(0, 30).front(), 101);
}

TEST_F(ActivityTables, InvestmentRoundsRepeatTheirSevenDays) {
    // An id is the round times 10 plus the day, so round 2 ends at 27. Rounds outside 1 to 4 move
    // to the nearest one: 0 reads round 1 and 7 reads round 4.
    EXPECT_EQ(investRounds(), 4);
    EXPECT_EQ(investDays(2).back(), 27);
    EXPECT_EQ(investDays(0), investDays(1));
    EXPECT_EQ(investDays(7), investDays(4));
    EXPECT_EQ(ActivityInvestAwardConfig.at(41).award,
              (AttrList{{E_ROLE_ATTR_TYPE::ASSETS, 10, 400}, {E_ROLE_ATTR_TYPE::RESOURCE, 1, 80000}}));
    EXPECT_EQ(ActivityInvestAwardConfig.at(17).award,
              (AttrList{{E_ROLE_ATTR_TYPE::ASSETS, 0, 152}, {E_ROLE_ATTR_TYPE::TOOL, 10232, 1}}));
    EXPECT_EQ(investTotal(3), (AttrTriple{E_ROLE_ATTR_TYPE::ASSETS, 0, 1200}));
}

TEST_F(ActivityTables, SevenDayEventShowsTodaysSet) {
    const ActivitySevenRow& first = ActivitySevenConfig.at(1);
    EXPECT_EQ(first.name, "第一天");
    EXPECT_EQ(first.activities(), (std::vector<int>{61, 41, 71}));
    EXPECT_EQ(ActivitySevenConfig.at(3).activities(), (std::vector<int>{63, 43, 73}));
    EXPECT_EQ(ActivitySevenConfig.at(2).icon, 1025);
    EXPECT_EQ(ActivitySevenConfig.at(3).shop_id, 1017);
    EXPECT_EQ(ActivitySevenConfig.at(3).email_id, 92);
    EXPECT_EQ(ActivitySevenConfig.path(1, &ActivitySevenRow::bgPath), "uires/bg/bg_hd204.png");
    EXPECT_EQ(first.rank_award.size(), 6u);
    // An entry can span several ranks: index 3 covers ranks 4 to 5, so an index must not be taken
    // for a rank.
    EXPECT_EQ(first.rank_award[3].first, 4);
    EXPECT_EQ(first.rank_award[3].last, 5);
    // Sets count from 0. The second set's award ids are the first's plus 100, so 5 and 105 are the
    // same step and share their award.
    EXPECT_EQ(sevenDaySet(2), 0);
    EXPECT_EQ(sevenDaySet(kSevenDayLastDay), 1);
    EXPECT_EQ(sevenDaysOf(0), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(ActivitySevenAwardConfig.getIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 101, 102, 103, 104, 105, 106}));
    EXPECT_EQ(sevenTopScore(0), 90);
    EXPECT_EQ(sevenTopScore(1), 70);
    EXPECT_EQ(ActivitySevenAwardConfig.at(105).award, ActivitySevenAwardConfig.at(5).award);

    // This replaces the shipped rows, so it follows the checks on them. With the second activity
    // column left out, the list closes up instead of keeping a 0 in the middle.
    ActivitySevenConfig.substitute(R"({"id": 1, "activity_id_1": 61, "activity_id_3": 71})");
    EXPECT_EQ(ActivitySevenConfig.at(1).activities(), (std::vector<int>{61, 71}));
}

TEST_F(ActivityTables, DailyTasksAddTheirActivePoints) {
    EXPECT_EQ(TaskDailyConfig.at(101).desc, "结界通灵3次");
    EXPECT_EQ(TaskDailyConfig.at(102).target(), 2);
    EXPECT_EQ(TaskDailyConfig.at(2).Goto, (std::vector<int>{70, 0}));
    TaskDailyConfig.substitute(R"({"id": 250, "score": 5, "value": [0, 9]}
{"id": 100, "score": 5, "value": [0, 1]})");
    EXPECT_EQ(TaskDailyConfig.at(250).target(), 1);
    // Ids 100 and 250 are worth 5 points each. Ids 0 and 777 have no row in the substituted table
    // and add nothing.
    EXPECT_EQ(dailyActivePoints({0, 100, 250, 777}), 10);
    std::vector<int> boxes;
    for (const TaskActiveAwardRow& box : TaskActiveAwardConfig) boxes.push_back(box.score);
    EXPECT_EQ(boxes, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_EQ(TaskActiveAwardConfig.at(4).award.size(), 4u);
}

TEST_F(ActivityTables, AchievementsAndDaoHangTasksAreApart) {
    for (const TaskAchRow& row : TaskAchConfig) {
        EXPECT_EQ(row.kind() == TaskType::DaoHang, row.type == TaskAchRow::kDaoHang) << row.id;
    }
    EXPECT_EQ(TaskAchConfig.at(201).kind(), TaskType::Achieve);
    EXPECT_EQ(TaskAchConfig.at(208).target(), 600000);
    EXPECT_EQ(TaskAchConfig.at(208).textParam(), 600000);
    EXPECT_EQ(TaskAchAwardConfig.getIds().size(), 11u);
    struct Case {
        int64_t points;
        std::vector<int> taken;
        int end;
    };
    // The bar's end depends on the points and on the boxes taken. It is 20 at 0 points and moves
    // to 50 once 20 points are reached and box 1 is taken, while 455 points aim at 500 with no box
    // taken. At 600 points it stays at 500.
    for (const Case& c : {Case{455, {}, 500}, Case{600, {}, 500}, Case{600, {11}, 500}, Case{20, {1}, 50},
                          Case{0, {}, 20}, Case{500, {11}, 500}}) {
        EXPECT_EQ(achievementBarEnd(c.points, c.taken), c.end) << c.points;
    }
}

TEST_F(ActivityTables, WorldAreaTasksAimAtTheirLastValue) {
    EXPECT_EQ(TaskWorldAreaConfig.getIds().size(), 24u);
    EXPECT_EQ(TaskWorldAreaConfig.at(701).target(), 1);
    EXPECT_EQ(TaskWorldAreaConfig.at(303).target(), 140);
    EXPECT_EQ(TaskWorldAreaConfig.at(402).award,
              (AttrList{{E_ROLE_ATTR_TYPE::RESOURCE, 3, 30000}, {E_ROLE_ATTR_TYPE::RESOURCE, 4, 5000}}));
    EXPECT_EQ(TaskWorldAreaConfig.at(403).Goto, (std::vector<int>{7, 0}));
}

TEST_F(ActivityTables, ABowlsNextCastFollowsTheCastsLeftWhateverTheirCount) {
    const CornucopiaRow& bowl = CornucopiaConfig.at(10005);
    const int casts = int(bowl.con_list.size());
    // Casts left are counted from the end of the list: all left means the first entry, 1 left
    // means the last. Other counts have no entry, and the integer limits catch a subtraction made
    // before the range is checked.
    const struct {
        int left;
        const std::vector<int>* next;
    } cases[] = {{casts, &bowl.con_list.front()},
                 {1, &bowl.con_list.back()},
                 {0, nullptr},
                 {-1, nullptr},
                 {casts + 1, nullptr},
                 {INT_MAX, nullptr},
                 {INT_MIN, nullptr}};
    for (const auto& each : cases) EXPECT_EQ(bowl.nextCast(each.left), each.next) << each.left;
}

TEST_F(ActivityTables, ChestsCostTheirShareOfTheTimeLeft) {
    const CultivatedChestRow& chest = CultivatedChestConfig.at(101);
    // The price rounds up, so a time of 1 still costs 1, while no time left costs 0. An end of 0
    // isn't read as long past: it leaves a time priced at 20, double the price of 1800.
    EXPECT_EQ(chest.openPrice(1800), 10);
    EXPECT_EQ(chest.openPrice(1), 1);
    EXPECT_EQ(chest.openPrice(chest.timeLeft(0, 5000)), 20);
    EXPECT_EQ(chest.timeLeft(6000, 5000), 1000);
    EXPECT_EQ(chest.timeLeft(4000, 5000), 0);
    // Subtracting 5000 from the smallest int64 overflows, so the ends must be compared before they
    // are subtracted.
    EXPECT_EQ(chest.timeLeft(INT64_MIN, 5000), 0) << "an end at the bottom of its type is long past";
    EXPECT_EQ(chest.openPrice(0), 0);
    // A time left at the top of its type costs the most, not a sum that came round.
    EXPECT_GE(chest.openPrice(INT64_MAX), chest.openPrice(INT64_MAX / 1000));
    EXPECT_GT(chest.openPrice(INT64_MAX / 1000), chest.openPrice(1'000'000));
    const CultivatedChestRow& bronze = CultivatedChestConfig.at(1001);
    EXPECT_EQ(bronze.act_4pick1.size(), 8u);
    EXPECT_EQ(bronze.act_4pick1[3].drops, (std::vector<int>{72000104}));
    EXPECT_EQ(bronze.act_4pick1[4].drops, (std::vector<int>{35401, 35501}));
    EXPECT_EQ(CultivatedChestConfig.at(102).act_4pick1[7].drops, (std::vector<int>{35403, 35533}));
    EXPECT_EQ(bronze.drop4, (AttrTriple{E_ROLE_ATTR_TYPE::TOOL, 10998, 0}));
    EXPECT_EQ(bronze.silver_award, (std::vector<int64_t>{30000, 45000}));
}

// What the details show in a chest's fourth cell, the server gives: the chosen attendant's entry of an open content,
// else the first reward of an open content of the chest, else its own fourth drop.
TEST_F(ActivityTables, AChestsFourthDropFollowsTheChosenAttendantAndTheOpenContents) {
    ActivityContentConfig.substitute(files().read(ActivityContentConfig.file()).value() +
                                     R"({"id": 900602, "activity_id": 9006, "type": 1, "award": [[7, 10032, 3]]})");
    CultivatedChestConfig.substitute(files().read(CultivatedChestConfig.file()).value() +
                                     R"({"id": 9, "act_4pick1": [[0, 2402, [7]], [0, 2505, [72000102]]], )"
                                     R"("act_content_id": [900601, 900602], "drop4": [7, 10998, 0]})");
    const CultivatedChestRow& bronze = CultivatedChestConfig.at(1001);
    const AttrTriple shards = DropShowConfig.at(72000101).showlist.front();
    ASSERT_EQ(shards.subtype, 14402);
    // With 2402 chosen and both contents open, the entry of 2000401 wins over that of 160401.
    // Nobody chosen, nothing open or unrelated contents open lead to drop4. Chest 9's entries
    // carry content 0 and apply with nothing open; its entry for 2402 names drop 7 and ends in
    // nullopt instead of falling through to drop4. Content 900601 yields no reward, so the search
    // goes on to 900602 or to drop4.
    const struct {
        int chest;
        int chosen;
        std::set<int> open;
        std::optional<AttrTriple> fourth;
    } cases[] = {
        {1001, 2402, {2000401, 160401}, shards},
        {1001, 2505, {2000401}, DropShowConfig.at(72000102).showlist.front()},
        {1001, 2402, {160401}, DropShowConfig.at(35401).showlist.front()},
        {1001, 2402, {}, bronze.drop4},
        {1001, 0, {2000401, 160401}, bronze.drop4},
        {1001, 2402, {900501, 900601}, bronze.drop4},
        {9, 2505, {}, DropShowConfig.at(72000102).showlist.front()},
        {9, 2402, {}, std::nullopt},
        {9, 0, {900601, 900602}, AttrTriple::item(10032, 3)},
        {9, 0, {900601}, bronze.drop4},
    };
    for (const auto& each : cases) {
        const auto open = [&](int content) { return each.open.contains(content); };
        EXPECT_EQ(CultivatedChestConfig.at(each.chest).fourthDrop(each.chosen, open), each.fourth)
            << each.chest << " for " << each.chosen << " with " << each.open.size() << " open";
    }
}

}  // namespace

namespace {

using ActivityLoginDays = EngineTest;

std::vector<int> daysOf(const std::vector<LoginDayRecord>& records) {
    std::vector<int> days;
    for (const LoginDayRecord& record : records) days.push_back(record.day);
    return days;
}

TEST_F(ActivityLoginDays, SignInTextIsReadFromDayOneAndPagesFollowTheFirstUnsignedDay) {
    ActivityDB db;
    // The text arrives with day one as its last character and is kept reversed, so here days 1 and
    // 2 are signed. Day 0 has no character and counts as unsigned.
    db.setSignInRcd("0011");
    EXPECT_EQ(db.getSignInRcd(), "1100");
    EXPECT_TRUE(db.isSignIn(1));
    EXPECT_FALSE(db.isSignIn(3));
    EXPECT_FALSE(db.isSignIn(0));
    EXPECT_TRUE(db.getLoginActData().empty());

    db.setLoginCount(10);
    const std::vector<LoginDayRecord> first = db.getLoginActData();
    // Day 3 is the first unsigned one, so the page of days 8 to 30 is shown, which is 30 - 8 + 1 =
    // 23 records.
    ASSERT_EQ(first.size(), 23u);
    EXPECT_EQ(daysOf(first).front(), 8);
    EXPECT_EQ(first[0].state, ActState::CanSubmit);
    // Ten logins reach days 8 to 10, so the fourth record lies beyond them and reads Got. A day
    // already signed, such as day 1 below, reads Finish instead.
    EXPECT_EQ(first[3].state, ActState::Got);
    EXPECT_EQ(first[3].content_id, 8001);
    EXPECT_EQ(db.get7DayLst()[0].state, ActState::Finish);
    EXPECT_EQ(db.get7DayLst()[2].state, ActState::CanSubmit);

    db.setLoginCount(35);
    // Thirty ones sign days 1 to 30, so day 31 is the first unsigned one and the second page
    // opens. The days are sorted because records needn't stand in day order.
    db.setSignInRcd(std::string(30, '1'));
    std::vector<int> days = daysOf(db.getLoginActData());
    std::ranges::sort(days);
    EXPECT_EQ(days.front(), 31);
    EXPECT_EQ(days.back(), std::min(60, lastLoginDay()));
}

}  // namespace
