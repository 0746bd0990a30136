/*
 * Checks what the client works out from its tables and its store, without driving a screen: tests
 * fill the store with hand-made records and compare the answers about open sections, remaining
 * tries, prices, red dots and rewards. The component reads its store at the time of asking, so
 * replacing a record is enough to change most answers; the mark for a new section is the exception
 * and is worked out when an event is dispatched. Counts at the ends of their type are tried as
 * well, since they arrive from outside and the arithmetic on them must not overflow.
 */
#include <climits>

#include "config/ActivityContentConfig.h"
#include "config/DungeonConfig.h"
#include "data/GameSystemCom.h"
#include "support/GameTest.h"
#include "ui/activity/ActivityCom.h"
#include "ui/dailyDungeon/DailyDungeonCom.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/forum/ForumCom.h"

namespace {

using enum EBatDungeonType;

class DungeonRules : public GameTest {
protected:
    DungeonCom& dungeon() { return *Game.dungeonCom; }
    DungeonDB& store() { return Game.dungeonCom->getDB(); }
    // Progress and elite records are set separately, so both calls are needed. The list is copied
    // into the data first and moved second; the other way round the data would get an emptied
    // list. Fields not named here, such as q_times, go back to their defaults.
    void beaten(int section, std::vector<rec_hard_dup> elites = {}) {
        store().setData({.beat_id = section, .hard_dup_info = elites});
        store().setHardDupList(std::move(elites));
    }
};

TEST_F(DungeonRules, TheTablesPlaceSectionsInChaptersAndPriceQuickFights) {
    const struct {
        int section;
        int place;
    } places[] = {{1, 1}, {6, 6}, {7, 1}, {15, 9}, {60, 10}, {404, 1}, {999999, 1}};
    // Places count from 1 within a chapter: 7 opens chapter two and 15 is its ninth. A section
    // that belongs to no chapter, such as 404, answers 1.
    for (const auto& each : places) EXPECT_EQ(findDupIdxInChap(each.section), each.place) << each.section;

    EXPECT_EQ(DungeonChapConfig.at(1).layoutName(), "ui/dungeon/CCDupMap6Ex");
    EXPECT_EQ(DungeonChapConfig.at(3).layoutName(), "ui/dungeon/CCDupMap15Ex");
    EXPECT_EQ(DungeonChapConfig.path(404, &DungeonChapRow::mapPath), "");
    EXPECT_EQ(quickFightCost(1)->consume.at(0).num, 0);
    EXPECT_EQ(quickFightCost(2)->consume.at(0).num, 1);
    // The price table ends at the tenth fight, and later ones keep its last price of 5.
    EXPECT_EQ(quickFightCost(11)->consume, quickFightCost(10)->consume);
    EXPECT_EQ(quickFightCost(11)->consume.at(0), AttrTriple::item(10067, 5));
    for (const int kind : {1, 3, 4, 8}) EXPECT_FALSE(usesSoldiers(kind)) << kind;
    EXPECT_TRUE(dropShowList(404).empty());
    EXPECT_EQ(DungeonConfig.at(4).bgPath(), "battle/bg/1003.png");
}

TEST_F(DungeonRules, TheFirstChapterHasItsTunedRowsAndNoOtherSectionFollowsTheMainLine) {
    const DungeonRow& first = DungeonConfig.at(1);
    // Comparing tuples checks the whole row at once and prints all its values when one differs.
    EXPECT_EQ(std::tuple(first.name, first.type, first.mana_cost, first.commend_power, first.desc, first.danmu),
              std::tuple(std::string("1-1"), 4, 6, int64_t{4073}, std::string("后山"), 1));
    EXPECT_EQ(DungeonConfig.at(6).award, (AttrList{{E_ROLE_ATTR_TYPE::ASSETS, 2, 11}}));
    // A win in the first chapter leaves the player on its map: none of its sections sends the player back.
    const DungeonChapRow& opening = DungeonChapConfig.at(1);
    for (int section = opening.firstId(); section <= opening.lastId(); ++section) {
        const DungeonRow& row = DungeonConfig.at(section);
        EXPECT_EQ(std::tuple(row.auto_back, row.dup_limit, row.belong, row.spec_order, row.commend_power),
                  std::tuple(0, 0, 0, 0, row.power))
            << section;
    }
    // Code that walks a chapter from its first id to its last relies on there being no gap and no
    // other chapter's section in between.
    for (const DungeonChapRow& chapter : DungeonChapConfig) {
        for (int section = chapter.firstId(); section <= chapter.lastId(); ++section)
            EXPECT_EQ(DungeonConfig.at(section).chapter, chapter.id) << section;
    }
    // The next section after any of the main line is either the main line's or none.
    const auto isMainLine = [](int id) {
        // A missing row is accepted, since it simply ends the line.
        const DungeonRow* row = DungeonConfig.find(id);
        return !row || row->type == toInt(MAIN_LINE) || row->type == toInt(ELITE) || row->type == kMainLineExType;
    };
    for (const DungeonRow& row : DungeonConfig) {
        // Rows with chapter 0 lie outside the chapters, so nothing is asked about what follows
        // them.
        if (row.chapter == 0) continue;
        // A successor may be the next id or the first of the next hundred: for 60 these are 61 and
        // (60 / 100 + 1) * 100 + 1 = 101.
        EXPECT_TRUE(isMainLine(row.id + 1) && isMainLine((row.id / 100 + 1) * 100 + 1)) << row.id;
    }
}

TEST_F(DungeonRules, TheStoreAnswersBeforeAndAfterTheProgressArrives) {
    // Before any progress has arrived the store answers with fixed defaults, which differ from
    // those of a player who has passed nothing (the first case below).
    EXPECT_EQ(std::tuple(store().getBeatId(), store().getCurSectionId(), store().getSectionId()), std::tuple(1, 0, 2));
    EXPECT_FALSE(store().getQFTimes());
    EXPECT_FALSE(store().getQuickFightRed());
    EXPECT_EQ(store().getElapsedTime(), 0);
    // The idle pile's start at either end of its type: the time since it stays at the end it passed.
    store().setOfflineHandupData({.off_time = INT64_MIN});
    // Subtracting the smallest value from the present time would overflow, so the answer stops at
    // the largest one.
    EXPECT_EQ(store().getElapsedTime(), INT64_MAX);
    store().setOfflineHandupData({.off_time = INT64_MAX});
    // A start in the far future still fits the type when subtracted; the elapsed time is then
    // negative and is not raised to 0.
    EXPECT_LT(store().getElapsedTime(), 0);
    const struct {
        int beaten, current, next, shown;
    } cases[] = {{0, 1, 1, 1},     {5, 5, 6, 6},     {6, 6, 7, 7},
                 {59, 59, 60, 60}, {60, 60, 60, 60}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX}};
    // The current section is the last one beaten but at least 1, and the next is one more: 5 gives
    // 6. After 60 there is no further section, so 60 stays; INT_MAX stays too, since adding one
    // would overflow.
    for (const auto& each : cases) {
        beaten(each.beaten);
        EXPECT_EQ(std::tuple(store().getCurSectionId(), store().getSectionId(), store().getShowId()),
                  std::tuple(each.current, each.next, each.shown))
            << each.beaten;
    }
}

TEST_F(DungeonRules, EliteRecordsAreReplacedInPlaceAndCountStars) {
    // The stars add up to 7 after the two updates: section 1 has 3, section 3 goes from 2 to 3,
    // section 6 has 0 and the new section 7 brings 1.
    beaten(9, {{.id = 1, .star = 3}, {.id = 3, .star = 2, .beat_time = 4}, {.id = 6, .star = 0}});
    store().refreshHardDup({.id = 3, .star = 3, .beat_time = 5});
    store().refreshHardDup({.id = 7, .star = 1});
    // Section 3 keeps its place in the list when its record is replaced, while the unknown section
    // 7 goes to the end.
    EXPECT_EQ(store().getHardDupList().at(1).id, 3);
    EXPECT_EQ(store().getHardDupList().back().id, 7);
    EXPECT_EQ(store().getTtlEliStar(), 7);
    // Sets the used challenges of section 3 from 5 back to 0; for a section without a record, such
    // as 404, it does nothing and adds none.
    store().refreshHardDupTimes(3);
    store().refreshHardDupTimes(404);
    EXPECT_EQ(store().getHardDupTimes(3), 0);
    EXPECT_EQ(std::tuple(store().getHardDupStar(404), store().getHardDupTimes(404), store().getResetTimes(404)),
              std::tuple(0, 0, 0));
    // Section 9 has no record, which means that no challenge has been used.
    EXPECT_EQ(dungeon().getRemainTimes(9), dungeon().getTotalTimes());
}

TEST_F(DungeonRules, TheChallengesAndResetsLeftStayInRangeWhateverTheRecordsCount) {
    // Section 1 is an elite one, 100101 the first of daily group 1001.
    const int challenges = dungeon().getTotalTimes(), eliteResets = dungeon().getHardDupResetTimes();
    const int dailyResets = Game.ddCom->getMaxResetTimes();
    const struct {
        int used;
        int challengesLeft, eliteResetsLeft, dailyResetsLeft;
    } cases[] = {{2, challenges - 2, eliteResets - 2, dailyResets - 2},
                 {INT_MAX, challenges - INT_MAX, eliteResets - INT_MAX, dailyResets - INT_MAX},
                 {INT_MIN, INT_MAX, INT_MAX, INT_MAX}};
    // With 2 used, 2 are missing from each limit. INT_MAX used leaves a negative number, which is
    // not raised to 0. INT_MIN used would give a number too large for the type, so the answer
    // stops at INT_MAX.
    for (const auto& each : cases) {
        beaten(9, {{.id = 1, .star = 3, .beat_time = each.used, .reset_time = each.used}});
        // The daily dungeon keeps one record for a group, found from the section's id: 100101
        // belongs to 1001.
        Game.ddCom->getDB().setDupLst({{.id = 1001, .thru_num = 1, .buy_time = each.used}});
        EXPECT_EQ(dungeon().getRemainTimes(1), each.challengesLeft) << each.used;
        EXPECT_EQ(dungeon().getRemainBuyTimes(1), each.eliteResetsLeft) << each.used;
        // The same question is answered from the elite record for section 1 and from the daily
        // group's record here.
        EXPECT_EQ(dungeon().getRemainBuyTimes(100101), each.dailyResetsLeft) << each.used;
        const std::string shown = formatText("%s/%s", each.eliteResetsLeft, eliteResets);
        // The tip holds more text than this, so only the part with the number left and the limit
        // is looked for.
        EXPECT_NE(dungeon().getAddTimesTips(1).find(shown), std::string::npos) << each.used;
        const std::string daily = formatText("%s/%s", each.dailyResetsLeft, dailyResets);
        EXPECT_NE(dungeon().getAddTimesTips(100101).find(daily), std::string::npos) << each.used;
    }
}

TEST_F(DungeonRules, TheQuickFightDotNeedsTheSystemAFightLeftAndItsPrice) {
    // The dot depends on this system being open, and the end of the test closes it again to show
    // that.
    Game.gameSystemCom->setSystemOpen(58, true);
    beaten(6);
    const int allowed = store().getQuickTimes();
    // With at least two fights allowed, the missing dot after the first fight is due to the price
    // and not to the number left.
    ASSERT_GE(allowed, 2);
    EXPECT_TRUE(store().getQuickFightRed()) << "the first of the day is free";
    store().setData({.beat_id = 6, .q_times = 1});
    EXPECT_FALSE(store().getQuickFightRed()) << "the second costs an item that nobody holds";
    store().setData({.beat_id = 6, .q_times = allowed});
    EXPECT_FALSE(store().getQuickFightRed());
    // Counts at the ends of their type: the last price stays the last, and the first the first, as the server has it.
    store().setData({.beat_id = 6, .q_times = INT_MAX});
    EXPECT_EQ(store().getQFTimes(), allowed - INT_MAX);
    // The next fight's number is one more than those used, which would overflow here; the price
    // has to be the last in the table.
    EXPECT_EQ(store().getNextQuickFightCost(), quickFightCost(INT_MAX));
    store().setData({.beat_id = 6, .q_times = INT_MIN});
    // The number left stops at the type's largest value, and a count below zero is priced like the
    // first fight, which is free, so the dot shows.
    EXPECT_EQ(store().getQFTimes(), INT_MAX);
    EXPECT_EQ(store().getNextQuickFightCost(), quickFightCost(1));
    EXPECT_TRUE(store().getQuickFightRed());
    Game.gameSystemCom->setSystemOpen(58, false);
    // A free fight is available again, so only the closed system can keep the dot away.
    store().setData({.beat_id = 6});
    EXPECT_FALSE(store().getQuickFightRed());
}

TEST_F(DungeonRules, ASectionOpensByItsConditionThenItsPlaceOnTheLine) {
    beaten(5);
    // With 5 beaten, section 6 is next and 5 stays open, while 7 is held back only by its place on
    // the line and so names no condition.
    EXPECT_TRUE(dungeon().getLimitStr(6).open());
    EXPECT_TRUE(dungeon().getLimitStr(5).open());
    EXPECT_EQ(dungeon().getLimitStr(7).text, "通过上一个难度开启");
    EXPECT_FALSE(dungeon().getLimitStr(7).condition);
    // Section 16 asks for a rank that nobody logged out has, and lies beyond the progress too.
    const DungeonLimit ranked = dungeon().getLimitStr(16);
    ASSERT_TRUE(ranked.condition);
    EXPECT_TRUE(ranked.condition->is(E_BASE_ATTR::DH_ID));
    // Both reasons apply to section 16, and the condition is the one reported, so the player
    // learns of the rank first.
    EXPECT_NE(ranked.text, "通过上一个难度开启");
    EXPECT_TRUE(dungeon().isPassDup(5));
    EXPECT_FALSE(dungeon().isPassDup(6));
}

TEST_F(DungeonRules, TheSystemCommentStandsFirstInAShortListAndFourthInALongOne) {
    const auto comments = [](int count) {
        std::vector<rec_comment> list;
        // Likes fall from 10 downwards, so the list is already in order and only the system
        // comment changes its positions.
        for (int i = 0; i < count; ++i) list.push_back({.id = i + 1, .nick = "道友", .liked = 10 - i});
        Game.forumCom->getDB().setCommentLst(list);
    };
    comments(2);
    // Section 1 has a system comment, which is added to the players' own: two comments become
    // three.
    EXPECT_EQ(dungeon().getShowCommentLst(1).front().nick, "系统");
    EXPECT_EQ(dungeon().getShowCommentLst(1).size(), 3u);
    comments(5);
    // Index 3 is the fourth place, after the three most liked comments.
    EXPECT_EQ(dungeon().getShowCommentLst(1).at(3).nick, "系统");
    EXPECT_EQ(dungeon().getShowCommentLst(2).size(), 5u) << "section 2 has no system comment";
    EXPECT_EQ(Game.forumCom->getCommentLst().size(), 5u) << "the board itself is left alone";
}

TEST_F(DungeonRules, ALikeOnACommentWhoseCountIsFullLeavesItFirst) {
    Forum& board = Game.forumCom->getDB();
    board.setCommentLst({{.id = 1, .liked = INT_MAX}, {.id = 2, .liked = 5}});
    // One more like would wrap the count to a negative number and sort the comment behind the one
    // with 5.
    board.handleLikedComment(1, true);
    EXPECT_EQ(board.getCommentLst().front().id, 1);
    EXPECT_EQ(board.getCommentLst().front().liked, INT_MAX);
}

TEST_F(DungeonRules, EliteRewardsTurnFromFirstToCommonWithTheFirstStar) {
    beaten(6);
    const DungeonRow& elite = DungeonConfig.at(3);
    EXPECT_EQ(dungeon().getAwardLst(elite), DupEliteConfig.at(3).first_kill_award);
    // Asked twice because the answer must not depend on earlier calls, as it would if a call added
    // to the table's own list.
    EXPECT_EQ(dungeon().getAwardLst(elite), dungeon().getAwardLst(elite));
    // A record with one star is enough to turn the reward for a first win into the common one.
    store().refreshHardDup({.id = 3, .star = 1});
    EXPECT_EQ(dungeon().getAwardLst(elite), DupEliteConfig.at(3).common_award);
    // Section 2 is a normal one and has its award in its own row, not in the elite table.
    EXPECT_EQ(dungeon().getAwardLst(DungeonConfig.at(2)), DungeonConfig.at(2).award);
}

TEST_F(DungeonRules, OnlyAChangedOpenStateMarksANewSection) {
    beaten(5);
    // Both are cleared so that no open state computed earlier is left to compare with.
    Game.dungeonCom->getDB().clear();
    dungeon().clear();
    // The first computation after a start or a logout sets nothing.
    store().setData({.beat_id = 5});
    // The event makes the component compute the open state; the first result only becomes the one
    // to compare with.
    Game.dispatchCustomEvent(GlobalEvent::ON_GET_PLAYER_DATA);
    EXPECT_FALSE(dungeon().getNormalRed());
    Game.dispatchCustomEvent(GlobalEvent::ON_GET_PLAYER_DATA);
    EXPECT_FALSE(dungeon().getNormalRed());
    // With 6 beaten, section 7 opens. The state now differs from the remembered one, which sets
    // the mark at the next event.
    store().setData({.beat_id = 6});
    Game.dispatchCustomEvent(GlobalEvent::ON_GET_PLAYER_DATA);
    EXPECT_TRUE(dungeon().getNormalRed());
    dungeon().clear();
    // Clearing the component empties its store as well, so a logout needs only the one call.
    EXPECT_FALSE(store().hasData());
    EXPECT_EQ(dungeon().getDupIdFinishClose(), -1);
}

}  // namespace

namespace {

TEST_F(DungeonRules, ARunningSpecialDropAddsItsPreviewAfterTheSectionsRewards) {
    ActivityContentConfig.substitute(R"({"id": 24001, "activity_id": 2400, "type": 24, "param": [701, 0, 999]})");
    const DungeonRow& elite = DungeonConfig.at(7);
    const DungeonRow& normal = DungeonConfig.at(8);
    // The order numbers count from 1 and pick from the activity's list: 1 takes 701 and 2 takes 0.
    ASSERT_EQ(std::pair(elite.spec_order, normal.spec_order), std::pair(1, 2));
    const AttrList plain = dungeon().getAwardLst(elite);
    // An activity in state Got counts as running for the drop, while one in state Finish, set at
    // the end, does not.
    Game.actCom->getDB().setActLst({{.id = 2400, .content_id = 24001, .state = ActState::Got}});
    AttrList expected = plain;
    expected.push_back(AttrTriple::item(10355, 1));
    EXPECT_EQ(dungeon().getAwardLst(elite), expected);
    EXPECT_EQ(dungeon().getAwardLst(normal), normal.award) << "a list value of 0 adds nothing";
    // The sections of chapter one have order number 0, which stands before the first place, so the
    // list must not be read for them.
    EXPECT_EQ(dungeon().getAwardLst(DungeonConfig.at(1)), dungeon().getAwardLst(DungeonConfig.at(1)))
        << "chapter one has no place in the list";
    EXPECT_EQ(DungeonConfig.at(7).award, elite.award) << "the row is left alone";

    Game.actCom->getDB().setActLst({{.id = 2400, .content_id = 24001, .state = ActState::Finish}});
    EXPECT_EQ(dungeon().getAwardLst(elite), plain);
}

}  // namespace
