// The rank boards' tables, the store and its listing rule.
#include "config/RankCommonAwardConfig.h"
#include "config/RankCommonListConfig.h"
#include "config/RankConfig.h"
#include "config/RoleResConfig.h"
#include "config/StringTable.h"
#include "support/GameTest.h"
#include "ui/rank/RankCom.h"
#include "ui/rank/RankDB.h"
#include "ui/shop/ShopDB.h"

namespace {

using enum E_RANK_TYPE;

// Feeds replies straight into onProtocol, without a request or a view, and reads the store back.
// The tables are used as loaded unless a test substitutes one.
class RankStore : public GameTest {
protected:
    RankDB& store() { return *Game.rankDB; }
    // The fields follow from the place, so a test can recognise an entry: place 40 is player 1040,
    // named 道友40, with a subvalue of 4000.
    static rec_rank_entry entry(int type, int place) {
        return {.type = type,
                .player_id = 1000 + place,
                .rank = place,
                .nick = formatText("道友%s", place),
                .value = "",
                .subvalue = place * 100};
    }
    // len is the size of the whole board and is independent of first and last: page(type, 1, 20,
    // 45) carries 20 entries of a board of 45. own is the place in self_info, which is filled in
    // even when it is 0.
    static s2c_rank_list page(E_RANK_TYPE type, int first, int last, int len, int own = 0) {
        s2c_rank_list reply{.self_info = {{.rank = own, .value = "", .subvalue = 42}}, .len = len};
        for (int place = first; place <= last; ++place) reply.info.push_back(entry(int(type), place));
        return reply;
    }
    std::vector<int> listed() {
        std::vector<int> types;
        for (const RankBoard* board : store().getRankList()) types.push_back(board->rank_type);
        return types;
    }
};

TEST_F(RankStore, TheRegularBoardsAreTheGivenOnes) {
    const struct {
        int tid;
        std::string name, desc;
        int order;
        std::string info, first, second;
        std::vector<int> titles;
    } rows[] = {
        {2, "战力榜", "战力", 2, "本榜单每日0点更新", "", "战力", {3005, 3006, 3007}},
        {8, "段位赛", "积分", 7, "本榜单每日0点更新", "", "斗法积分", {3008, 3009, 3010}},
        {3, "境界榜", "道行", 8, "本榜单每日0点更新", "道行等级", "道行", {}},
        {4, "侍从数量", "侍从", 11, "本榜单即时更新", "", "侍从数量", {}},
        {5, "侍从等级", "等级", 12, "本榜单每日0点更新", "", "总等级", {}},
        {6, "成就榜", "成就", 13, "本榜单即时更新", "", "成就点", {}},
        {7, "关卡榜", "关卡", 14, "本榜单即时更新", "", "关卡", {}},
    };
    for (const auto& given : rows) {
        const RankRow& row = RankConfig.at(given.tid);
        EXPECT_EQ(row.name, given.name);
        EXPECT_EQ(row.desc, given.desc);
        EXPECT_EQ(row.order, given.order);
        EXPECT_EQ(row.rank_num, 300);
        EXPECT_EQ(row.rank_info, given.info);
        EXPECT_EQ(row.rank_date, 0);
        EXPECT_EQ(row.is_show_on_rank, 1);
        EXPECT_EQ(row.value_name_1, given.first) << given.tid;
        EXPECT_EQ(row.value_name_2, given.second);
        EXPECT_EQ(row.title_id, given.titles);
    }
    for (const E_RANK_TYPE type :
         {TALISMAN, BOW_SS_DAILY, BOW_SS_WEEKLY, GHOST_DUP, MONSTER_DUP, MONSTER_II_DUP, DONGFU})
        EXPECT_TRUE(RankConfig.contains(int(type))) << int(type);
    for (const int title : {3005, 3006, 3007, 3008, 3009, 3010}) EXPECT_TRUE(RoleResConfig.contains(title)) << title;
}

TEST_F(RankStore, RankedActivitiesNameTheirBoardsAndAwardGroups) {
    ASSERT_EQ(RankCommonListConfig.getIds().size(), 18u);
    const RankCommonListRow& tokens = RankCommonListConfig.at(20016);
    EXPECT_EQ(tokens.rank_id, 0);
    EXPECT_EQ(tokens.league_rank_id, 501);
    EXPECT_EQ(tokens.common_type, 0);
    EXPECT_EQ(tokens.league_common_type, 9);
    const RankCommonListRow& dao = RankCommonListConfig.at(20007);
    EXPECT_EQ(std::tie(dao.rank_id, dao.league_rank_id, dao.common_type, dao.league_common_type, dao.content_type),
              std::make_tuple(221, 222, 30, 31, 30));

    // Type 0 means no award group: activity 20016 has a league board only, with rank_id and
    // common_type both 0, so a group of that number must not exist.
    EXPECT_EQ(RankCommonAwardTypeMap->count(0), 0u);
    const auto& group9 = RankCommonAwardTypeMap->at(9);
    ASSERT_EQ(group9.size(), 7u);
    EXPECT_EQ(group9.back().id, 907);
    EXPECT_TRUE(RankCommonAwardTypeMap->at(10).at(3).id == 1004);
    const RankCommonAwardRow& fourToFive = RankCommonAwardConfig.at(904);
    EXPECT_TRUE(fourToFive.covers(4) && fourToFive.covers(5));
    EXPECT_FALSE(fourToFive.covers(6) || fourToFive.covers(3));
    EXPECT_TRUE(RankCommonAwardConfig.at(907).covers(21) && RankCommonAwardConfig.at(907).covers(50));
    EXPECT_FALSE(RankCommonAwardConfig.at(907).covers(51));
    EXPECT_TRUE(RankCommonAwardConfig.at(1007).covers(9999)) << "{from, 0} holds every place from there on";
}

// A tab's board exists before any reply, so its name can be read at once. An unset total_len tells
// it from an answered board that is empty, where the length is 0.
TEST_F(RankStore, TabBoardsArePlaceholdersUntilAnswered) {
    const RankBoard* power = store().getRankInfoByType(int(POWER));
    ASSERT_TRUE(power);
    EXPECT_TRUE(power->data.empty());
    EXPECT_EQ(power->rank_name, "战力榜");
    EXPECT_EQ(power->my_rank_data.rank, kRankPlaceholder);
    EXPECT_EQ(power->my_rank_data.value_1, Value(""));
    EXPECT_FALSE(power->total_len.has_value());
    EXPECT_EQ(store().getMyRank(POWER), 0);
    EXPECT_EQ(store().getRankInfoByType(RankBoards::kGuildTokens), nullptr) << "not a tab, never answered";
}

// The second page starts at 1 again and takes the place of the first: 40 entries, where merging by
// appending would give 60. The subvalue of self_info, 42, becomes value_2 of the own place.
TEST_F(RankStore, EachPageReplacesTheBoardAndItsOwnPlace) {
    store().onProtocol(int(POWER), page(POWER, 1, 20, 45));
    store().onProtocol(int(POWER), page(POWER, 1, 40, 45, 17));
    const RankBoard& board = *store().getRankInfoByType(int(POWER));
    EXPECT_EQ(board.data.size(), 40u) << "pages never merge";
    EXPECT_EQ(board.data.at(39).name, "道友40");
    EXPECT_EQ(board.total_len, 45);
    EXPECT_EQ(board.my_rank_data.rank, 17);
    EXPECT_EQ(board.my_rank_data.value_2, Value(42));
    EXPECT_EQ(store().getMyRank(POWER), 17);

    // An accepted list reply without self_info says that the player has no place, so the store
    // takes kRankUnranked rather than keep 17.
    store().onProtocol(int(POWER), s2c_rank_list{});
    EXPECT_EQ(store().getRankInfoByType(int(POWER))->my_rank_data.rank, kRankUnranked) << "no own standing at all";
    EXPECT_EQ(store().getMyRank(POWER), kRankUnranked);
    EXPECT_EQ(store().getRankInfoByType(int(POWER))->total_len, 0);

    // A reply about the own place alone changes what getMyRank returns and leaves the board's copy
    // as the last list set it.
    store().onProtocol(int(POWER), s2c_rank_mine{.rank = 0});
    EXPECT_EQ(store().getMyRank(POWER), 0);
    EXPECT_EQ(store().getRankInfoByType(int(POWER))->my_rank_data.rank, kRankUnranked) << "the board stays";
    // 12 goes in first because the place is already 0; otherwise a reply that was ignored would
    // pass as well.
    store().onProtocol(int(POWER), s2c_rank_mine{.rank = 12});
    store().onProtocol(int(POWER), s2c_rank_mine{});
    EXPECT_EQ(store().getMyRank(POWER), 0) << "a reply without a place leaves none known";
}

TEST_F(RankStore, ARefusedReplyChangesNothing) {
    store().onProtocol(int(BOW), page(BOW, 1, 5, 5, 3));
    // Both refused replies would show if they were read: the list has no entries and would empty
    // the board, and the rank of 0 would replace 3.
    store().onProtocol(int(BOW), s2c_rank_list{.code = 1});
    store().onProtocol(int(BOW), s2c_rank_mine{.code = 1, .rank = 0});
    const RankBoard& board = *store().getRankInfoByType(int(BOW));
    EXPECT_EQ(board.data.size(), 5u);
    EXPECT_EQ(board.total_len, 5);
    EXPECT_EQ(store().getMyRank(BOW), 3);
}

TEST_F(RankStore, ABoardWithoutARowIsKeptButNeverListed) {
    // Looking up row 777 is reported as a finding, which this test expects; the object has to be
    // in place before the first lookup.
    const ExpectedFindings probed("unresolved table row", {"RankConfig 777"});
    store().onProtocol(777, page(POWER, 1, 2, 2));
    ASSERT_TRUE(store().getRankInfoByType(777));
    EXPECT_EQ(store().getRankInfoByType(777)->rank_name, "");
    EXPECT_FALSE(store().isShowRank(777));
    EXPECT_EQ(store().getRankListIndex(777), 1);
}

// On day 3 the board kSevenDayFirst + 2 is listed, since the first one belongs to day 1. Indices
// count from 1: DONGFU is 1 and POWER is 2. A board that is not listed also gives 1, so the index
// alone does not tell whether it is there.
TEST_F(RankStore, SevenDayBoardsAreListedOnTheirOwnDayOnly) {
    Game.shopDB->setOpenDate(3);
    EXPECT_TRUE(store().isShowRank(RankBoards::kSevenDayFirst + 2));
    EXPECT_FALSE(store().isShowRank(RankBoards::kSevenDayFirst));
    const std::vector<int> today = listed();
    EXPECT_EQ(today.front(), int(DONGFU)) << "by order";
    EXPECT_EQ(std::ranges::count(today, RankBoards::kSevenDayFirst + 2), 1);
    EXPECT_EQ(std::ranges::count(today, RankBoards::kSevenDayFirst + 3), 0);
    EXPECT_TRUE(std::ranges::is_sorted(today, {}, [](int type) { return RankConfig.at(type).order; }));
    EXPECT_EQ(store().getRankListIndex(RankBoards::kSevenDayFirst + 4), 1) << "not listed today";
    EXPECT_EQ(store().getRankListIndex(int(POWER)), 2);
}

TEST_F(RankStore, AShownFlagAboveOneListsABoardOnceAnswered) {
    // The table is cut down to two rows. Flag 1 lists POWER at once; flag 2 holds board 40 back
    // until it has a reply, after which its order of 1 puts it before POWER's 2.
    RankConfig.substitute(R"({"tid": 2, "name": "战力榜", "order": 2, "rank_num": 300, "is_show_on_rank": 1}
{"tid": 40, "name": "试炼榜", "order": 1, "rank_num": 300, "is_show_on_rank": 2})");
    EXPECT_EQ(listed(), std::vector<int>{int(POWER)});
    store().onProtocol(40, page(POWER, 1, 3, 3));
    EXPECT_EQ(listed(), (std::vector<int>{40, int(POWER)}));
}

TEST_F(RankStore, MedalsAndPlaceNames) {
    // The picture's number is one above the place: place 1 gives 2 and place 3 gives 4. Places
    // without a medal, here 0, 4 and none, give an empty path.
    EXPECT_EQ(RankCom::get123RankIcon(1), "uires/fonts/word/font_phb_2.png");
    EXPECT_EQ(RankCom::get123RankIcon(3), "uires/fonts/word/font_phb_4.png");
    for (const std::optional<int> none : {std::optional<int>(0), std::optional<int>(4), std::optional<int>()})
        EXPECT_EQ(RankCom::get123RankIcon(none), "");
    EXPECT_EQ(RankDB::getRankName(0), stringCfgCom.content("common_none"));
    EXPECT_EQ(RankDB::getRankName(57), "57");
}

}  // namespace
