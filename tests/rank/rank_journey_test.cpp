// The rank view against the server's boards: tabs, the first three, the next page, own places and the cards that a
// place opens.
#include "config/DungeonConfig.h"
#include "config/GameSystemConfig.h"
#include "config/RankConfig.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/talisman.h"
#include "server/features/ghost_dup.h"
#include "server/features/player.h"
#include "server/features/rank_board.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "ui/chat/chatInfoUI.h"
#include "ui/common/UIManager.h"
#include "ui/ghostDup/GhostDupCom.h"
#include "ui/rank/RankCom.h"
#include "ui/rank/RankDB.h"
#include "ui/rank/RankUI.h"
#include "ui/talisman/TalismanShareUI.h"

namespace {

using enum E_RANK_TYPE;

// Drives the rank view as a player would and reads the server's record of requests beside the
// widgets, so a test can tell what was asked from what was shown. The first three places have
// widgets of their own, item1 to item3, and the list lvShow begins at place 4.
class RankJourney : public Journey {
protected:
    template <class View>
    static bool isOpen() {
        return Game.uiManager->isOpen<View>();
    }
    ListView& places() { return player.node<ListView>("lvShow"); }
    /// The rows of places, without the spacer that makes room for the next-page label.
    std::vector<std::string> rowPlaces() {
        std::vector<std::string> shown;
        for (const Ref<Widget>& row : places().getItems()) {
            if (row->getName() != "spacer") shown.push_back(row->at<Text>("lab_1").getString());
        }
        return shown;
    }
    size_t spacers() {
        const auto rows = places().getItems();
        return size_t(
            std::ranges::count(rows, std::string("spacer"), [](const Ref<Widget>& row) { return row->getName(); }));
    }
    /// The places asked for, as {board, first, last}.
    std::vector<std::vector<int>> asked() {
        std::vector<std::vector<int>> requests;
        for (const Value& payload : server.received(cmd::RankList.id))
            requests.push_back({payload[0].asInt(), payload[1].asInt(), payload[2].asInt()});
        return requests;
    }
    void scrollToEnd() {
        // Six strokes have to carry the longest list scrolled here to its end, and the wait lets
        // it come to rest before panNext is looked for.
        for (int stroke = 0; stroke < 6; ++stroke) player.drag("lvShow", {0, 600}, 0.2);
        player.wait(1.5);
    }
    /// Players enough to fill the cultivation board beyond two pages.
    void addPlayers(int count) {
        arrange([&] {
            for (int i = 0; i < count; ++i) server.world().playerOf(formatText("pager%s", i));
        });
    }
};

TEST_F(RankJourney, TheHudOpensTheCaveBoardAndAPlaceOpensThePlayersCard) {
    player.tap("btnRank").wait(1);
    ASSERT_TRUE(isOpen<RankUI>());
    EXPECT_EQ(asked().front(), (std::vector<int>{int(DONGFU), 1, 20}));
    EXPECT_TRUE(player.sees("洞府榜"));
    EXPECT_TRUE(player.sees(Game.rankDB->getRankInfoByType(int(DONGFU))->data.at(0).name));
    EXPECT_TRUE(player.sees("本榜单即时更新"));
    player.shot("rank-cave");

    player.tapText("战力榜").wait(1);
    const RankBoard& power = *Game.rankDB->getRankInfoByType(int(POWER));
    ASSERT_GE(power.data.size(), 4u);
    EXPECT_TRUE(player.sees(power.data.at(3).name));
    EXPECT_EQ(player.node("item1/panRole/panTitle").getChildren().size(), 1u) << "the board's own title";
    player.shot("rank-power");
    player.tap("item2").wait(1);
    EXPECT_TRUE(isOpen<chatInfoUI>());
}

TEST_F(RankJourney, TheTalismanBoardOpensTheTalismanCard) {
    Game.rankCom->openRankUI(TALISMAN);
    player.wait(1);
    const RankBoard& board = *Game.rankDB->getRankInfoByType(int(TALISMAN));
    ASSERT_GE(board.data.size(), 3u);
    const std::string value = player.textOf("item1/labValue");
    EXPECT_THAT(value, testing::StartsWith("法宝:"));
    EXPECT_TRUE(player.textOf("child4") != "" && player.textOf("child4") != "无") << "the own best talisman";
    player.shot("rank-talisman");
    player.tap("item1/labValue").wait(1);
    ASSERT_TRUE(isOpen<TalismanShareUI>());
    player.shot("rank-talisman-card");
}

// Each request starts again at place 1 and reaches 20 places further: {1, 20}, {1, 40}, {1, 60}.
// The reply therefore holds the whole list so far, and the view has to keep its scroll position
// while the list grows.
TEST_F(RankJourney, TheNextPageAsksForAllPlacesSoFarAndKeepsTheRowsInSight) {
    addPlayers(45);
    Game.rankCom->openRankUI(DH);
    player.wait(1);
    const int total = *Game.rankDB->getRankInfoByType(int(DH))->total_len;
    ASSERT_GT(total, 40);
    EXPECT_EQ(rowPlaces().size(), 17u) << "places 4 to 20";
    EXPECT_EQ(spacers(), 1u);
    EXPECT_FALSE(player.finds("panNext")) << "only at the list's end";

    scrollToEnd();
    ASSERT_TRUE(player.finds("panNext"));
    player.shot("rank-next-page");
    const std::string lastInSight = rowPlaces().back();
    // One refusal covers one request: the first tap on labNext fails and the second goes through,
    // so the label must survive the failure.
    refuse(cmd::RankList.id);
    player.tap("labNext").wait(1);
    EXPECT_EQ(rowPlaces().size(), 17u) << "a refused page adds nothing";
    ASSERT_TRUE(player.finds("panNext"));
    player.tap("labNext").wait(1);
    EXPECT_EQ(asked().back(), (std::vector<int>{int(DH), 1, 40}));
    EXPECT_EQ(rowPlaces().size(), 37u);
    // The rows start at place 4, so index 17 holds place 4 + 17 = 21, the first of the second
    // page.
    EXPECT_EQ(rowPlaces().at(17), "21");
    EXPECT_EQ(spacers(), 1u);
    EXPECT_TRUE(player.sees(lastInSight)) << "the list grows below the rows in sight";

    scrollToEnd();
    player.tap("labNext").wait(1);
    EXPECT_EQ(asked().back(), (std::vector<int>{int(DH), 1, 60}));
    // The third page may be cut short: with 52 places the last row is 52, with 75 it is 60.
    EXPECT_EQ(rowPlaces().back(), std::to_string(std::min(total, 60)));
    if (total <= 60) {
        scrollToEnd();
        EXPECT_FALSE(player.finds("panNext")) << "the end of the board";
    }
}

// The reply for the first tab is still on its way, 3 seconds late, when the second tab is chosen
// after 0.2 seconds. The wait of 5 outlasts the delay, so a view that took whatever came in last
// would now show the wrong board.
TEST_F(RankJourney, ALatePageForAnEarlierTabIsDropped) {
    Game.rankCom->openRankUI(POWER);
    player.wait(1);
    delay(cmd::RankList.id, 3);
    player.tapText("境界榜").wait(0.2);
    player.tapText("侍从数量").wait(5);
    const RankBoard& count = *Game.rankDB->getRankInfoByType(int(AttendantCount));
    EXPECT_EQ(player.textOf("panRight/panTitle/lab_4"), "侍从数量          ");
    EXPECT_TRUE(player.sees(count.data.at(0).name));
}

TEST_F(RankJourney, ARefusedBoardLeavesTheStoredOneAndTheViewUsable) {
    Game.rankCom->openRankUI(POWER);
    player.wait(1);
    const size_t before = Game.rankDB->getRankInfoByType(int(POWER))->data.size();
    // The refusal meets the request for the tab tapped next. Going back to the first tab must then
    // find as many places stored as before, and a third tab must still load.
    refuse(cmd::RankList.id);
    player.tapText("境界榜").wait(1).tapText("战力榜").wait(1);
    EXPECT_EQ(Game.rankDB->getRankInfoByType(int(POWER))->data.size(), before);
    player.tapText("侍从等级").wait(1);
    EXPECT_TRUE(player.sees("总等级"));
}

// The order is store, callback, event: the callback can read the new place from the store, and
// listeners of ON_RANK_UPDATE hear of it only once the callback has run.
TEST_F(RankJourney, TheOwnPlaceIsStoredBeforeTheCallbackAndTheEventFollows) {
    Overheard<int> updates(GlobalEvent::ON_RANK_UPDATE);
    // Empty until the callback runs, which tells a callback that never came from one that read 0.
    std::optional<int> seenInCallback;
    Owner owner;
    Game.rankCom->reqRank(POWER, {&owner, [&] {
                                      seenInCallback = Game.rankDB->getMyRank(POWER);
                                      EXPECT_EQ(updates.events.size(), 0u);
                                  }});
    player.wait(1);
    ASSERT_TRUE(seenInCallback);
    EXPECT_GT(*seenInCallback, 0);
    EXPECT_EQ(updates.take(), 1u);
}

TEST_F(RankJourney, TheTowersRankButtonOpensItsBoard) {
    arrange([&] {
        server::setValue(me(), GameSystemConfig.at(GhostDupRule::kTowerSystem).condition.at(0));
        me().state<server::GhostTower>().best = 3;
    });
    player.wait(4);
    Game.ghostDupCom->openGhostDup();
    player.wait(1).tap("btnRank").wait(1);
    ASSERT_TRUE(isOpen<RankUI>());
    EXPECT_EQ(asked().back().front(), int(GHOST_DUP));
    EXPECT_THAT(player.textOf("item1/labValue"), testing::StartsWith("层数:")) << "the first value";
}

TEST_F(RankJourney, TheDungeonBoardNamesItsSections) {
    Game.rankCom->openRankUI(DUNGON_DUP);
    player.wait(1);
    const RankBoard& board = *Game.rankDB->getRankInfoByType(int(DUNGON_DUP));
    ASSERT_GE(board.data.size(), 4u);
    // value_2 holds the id of a row in DungeonConfig, and the view shows that row's name: with a
    // prefix for the first place, without it on the own line.
    EXPECT_EQ(player.textOf("item1/labValue"), "关卡:" + DungeonConfig.at(board.data.at(0).value_2.asInt()).name);
    EXPECT_EQ(player.textOf("child6"), DungeonConfig.at(board.my_rank_data.value_2.asInt()).name);
}

}  // namespace

namespace {

// Asks the server directly as a rival where ranges, order and refusals matter, without the view in
// between. The last tests go back to the client, on boards and accounts set up for them.
class RankServer : public RankJourney {
protected:
    /// Only the named rivals hold a score on the first monster board.
    void scoreOnly(std::initializer_list<std::pair<int, int64_t>> rivals) {
        arrange([&] {
            // Everyone is set to 0 first, since a score of 0 keeps a player off the board and
            // scores held before would otherwise stay beside the named ones.
            for (server::Player& each : server.world().playersToChange()) server::setBoardScore(each, int(MONSTER_DUP), 0);
            for (const auto& [rival, score] : rivals)
                server::setBoardScore(server.world().rival(rival), int(MONSTER_DUP), score);
        });
    }
};

TEST_F(RankServer, BoardsAreRankedBestFirstAndAnsweredByTheAskedRange) {
    Bot rival(server, "rival3");
    const s2c_rank_list power = rival.ask(cmd::RankList, {int(POWER), 1, 300});
    ASSERT_GE(power.info.size(), 9u);
    EXPECT_EQ(power.len, int(power.info.size()));
    // Equal scores may stand side by side, but places still run 1, 2, 3 without a gap or a shared
    // place.
    for (size_t i = 1; i < power.info.size(); ++i) {
        EXPECT_GE(power.info.at(i - 1).subvalue.asInt64(), power.info.at(i).subvalue.asInt64());
        EXPECT_EQ(power.info.at(i).rank, int(i) + 1);
    }
    const s2c_rank_list middle = rival.ask(cmd::RankList, {int(POWER), 3, 4});
    // Both ends of a range count, so {3, 4} gives two places, and the first of them is index 2 of
    // the full board.
    ASSERT_EQ(middle.info.size(), 2u);
    EXPECT_EQ(middle.info.at(0).nick, power.info.at(2).nick);
    ASSERT_EQ(middle.self_info.size(), 1u);
    // The asker's own place comes along with the page. Places count from 1 and the vector from 0,
    // hence own - 1 below.
    const int own = middle.self_info.at(0).rank;
    EXPECT_EQ(power.info.at(size_t(own - 1)).player_id, rival.uid());
    EXPECT_EQ(rival.ask(cmd::RankMine, {int(POWER)}).rank, own);

    rival.ask(cmd::RankList, {int(POWER), 5, 2});
    EXPECT_NE(rival.lastCode(), 0) << "a range that ends before it starts";
    rival.ask(cmd::RankList, {0, 1, 20});
    EXPECT_NE(rival.lastCode(), 0);
}

TEST_F(RankServer, TalismanPlacesCarryTheTalismanWithItsSouls) {
    Bot rival(server, "rival8");
    const s2c_rank_list board = rival.ask(cmd::RankList, {int(TALISMAN), 1, 20});
    const auto top = std::ranges::find(board.info, rival.uid(), &rec_rank_entry::player_id);
    ASSERT_NE(top, board.info.end());
    const std::optional<TalismanWireRecord> talisman = lastTalismanOf(top->param);
    ASSERT_TRUE(talisman);
    EXPECT_EQ(talisman->tid, 6015);
    EXPECT_EQ(talisman->t_soul_list.size(), 3u);
    EXPECT_EQ(top->value, Value("太极图"));
}

// The entries here are guilds: nick is a guild's name, and self_info stands for the asker's guild.
// Three places are asked for and two exist, so the reply is simply shorter.
TEST_F(RankServer, GuildTokensRankTheGuildsAndTheSevenDayBoardsRankTheirDays) {
    Bot rival(server, "rival1");
    const s2c_rank_list guilds = rival.ask(cmd::RankList, {RankBoards::kGuildTokens, 1, 3});
    ASSERT_EQ(guilds.info.size(), 2u) << "the seeded guilds, by the tokens they keep";
    EXPECT_EQ(guilds.info.at(0).nick, "青云门");
    EXPECT_EQ(guilds.info.at(1).nick, "天音寺");
    EXPECT_EQ(guilds.self_info.at(0).rank, 1) << "rival1's guild";
    EXPECT_EQ(guilds.self_info.at(0).subvalue, guilds.info.at(0).subvalue);
    const s2c_rank_list firstDay = rival.ask(cmd::RankList, {RankBoards::kSevenDayFirst, 1, 5});
    const s2c_rank_list power = rival.ask(cmd::RankList, {int(POWER), 1, 5});
    EXPECT_EQ(firstDay.info.at(0).player_id, power.info.at(0).player_id);
}

// With nobody on the board the view shows a hint and no first place. With two, the third place
// keeps its widget, with a text for a free place and no value, and the list below has no rows.
TEST_F(RankServer, AnEmptyBoardAndABoardOfTwo) {
    scoreOnly({});
    Game.rankCom->openRankUI(MONSTER_DUP);
    player.wait(1);
    EXPECT_TRUE(player.finds("imgTips"));
    EXPECT_FALSE(player.finds("item1"));
    EXPECT_EQ(player.textOf("child2"), ">300") << "no own place";
    player.shot("rank-empty");

    scoreOnly({{2, 9}, {5, 4}});
    player.tapText("战力榜").wait(1).tapText("降妖榜").wait(1);
    EXPECT_FALSE(player.finds("imgTips"));
    EXPECT_EQ(player.textOf("item1/txtname"), server::nameOf(server.world().rival(2)));
    EXPECT_EQ(player.textOf("item3/txtname"), "虚位以待");
    EXPECT_FALSE(player.finds("item3/labValue"));
    EXPECT_TRUE(rowPlaces().empty());
}

TEST_F(RankServer, LogoutLeavesNoOwnPlaceForTheNextAccount) {
    // The two requests fill different parts of the store, the own place and the board, and both
    // have to be cleared at logout.
    Game.rankCom->reqRank(POWER);
    Game.rankCom->reqRankList(POWER);
    player.wait(1);
    ASSERT_GT(Game.rankDB->getMyRank(POWER), 0);
    relogin("novice");
    // Nothing has been stored for the novice, so 0 means not known here, and the board is back to
    // its placeholder.
    EXPECT_EQ(Game.rankDB->getMyRank(POWER), 0);
    EXPECT_TRUE(Game.rankDB->getRankInfoByType(int(POWER))->data.empty());
    EXPECT_EQ(Game.rankDB->getRankInfoByType(int(POWER))->my_rank_data.rank, kRankPlaceholder);
}

}  // namespace
