/*
 * Pushes map objects, march lines, private records and help lines from the test server and checks
 * what the client's world cache holds and what open views hear. Tests that push map objects first
 * name the big grids to listen to, then push inside arrange, and read the cache straight after it,
 * so they count on the pushes having been applied by then. Footprints, private records and helper
 * counts are derived from the pushed records, so the tests also remove records and check that the
 * derived state goes with them. The last tests cover which big grids a view takes, how the
 * subscription is sent and what a change of account clears.
 */
#include <gmock/gmock.h>

#include "Game.h"
#include "support/Journey.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing::UnorderedElementsAreArray;

constexpr int kBigMonster = 60001;  // of footprint 3
constexpr int kFairyLand = 1;

/// The cache as the server's pushes fill it.
class WorldCache : public Journey {
protected:
    SlgMapCom& cache() { return *Game.slgMapCom; }

    // The list replaces the earlier one: a grid left out of a later call loses its objects. Line
    // tests can do without this call, because lines are not kept by grid.
    void listenTo(std::vector<int> grids) { cache().onListenGridChange(grids); }
};

/// Reads the cave's hit points whenever the views hear that they change.
class CaveWatcher : public UIer {
public:
    // The record is read inside the notification, so the third number tells whether the cache had
    // applied the change when the views heard of it. The cave must be cached at that moment, since
    // its record is read without a null check.
    void notify(Topic topic, const EventData& data) override {
        if (topic != Topic(GlobalEvent::SLG_CAVE_HP_CHANGE)) return;
        const int pos = data.value()["pos"].asInt();
        heard.push_back({data.value()["oldValue"].asInt64(), data.value()["change"].asInt64(),
                         Game.slgMapCom->getWorldCaveData(pos)->left_hp});
    }
    // One entry for each event heard, in order: the old hit points as told, the change as told,
    // and the hit points that the cache held at that time.
    std::vector<std::array<int64_t, 3>> heard;
};

TEST_F(WorldCache, AMultiTileMonsterCoversItsFootprintUntilItGoes) {
    const int anchor = convetGridToKey(12, 20);
    listenTo({converGridKeyToBigGrid(anchor)});
    arrange([&] { me().push(cmd::SlgMonsterChange, {.monster_info = {{.pos = anchor, .npc_id = kBigMonster}}}); });
    std::vector<int> covered;
    // The anchor is the footprint's highest corner: size 3 at (12, 20) covers x 10 to 12 and y 18
    // to 20, nine tiles that all answer with the anchor's key.
    for (int x = 10; x <= 12; ++x) {
        for (int y = 18; y <= 20; ++y) {
            covered.push_back(convetGridToKey(x, y));
            EXPECT_EQ(cache().checkActorBlock(convetGridToKey(x, y)), anchor);
        }
    }
    ASSERT_NE(cache().getActorBlockList(anchor), nullptr);
    EXPECT_THAT(*cache().getActorBlockList(anchor), UnorderedElementsAreArray(covered));
    EXPECT_EQ(cache().getWorldMonsterData(anchor)->objSize, 3);
    // One tile past the anchor, which would be covered if the footprint grew upwards or were
    // centred on the anchor.
    EXPECT_FALSE(cache().checkActorBlock(convetGridToKey(13, 20)));

    // Pushed again, and killed and reborn in one push: the newest record stays, with the same footprint.
    arrange([&] {
        me().push(cmd::SlgMonsterChange, {.monster_info = {{.pos = anchor, .npc_id = kBigMonster, .left_hp = 5}}});
        // The push deletes and adds the same tile. The deletion has to be applied before the
        // addition, or the monster reborn with 9 hit points would be lost.
        me().push(cmd::SlgMonsterChange, {.bat_del_monster = {anchor},
                                          .monster_info = {{.pos = anchor, .npc_id = kBigMonster, .left_hp = 9}}});
    });
    EXPECT_EQ(cache().getWorldMonsterData(anchor)->left_hp, 9);
    EXPECT_THAT(*cache().getActorBlockList(anchor), UnorderedElementsAreArray(covered));

    // The footprint goes with the record: no covered tile stays blocked and the anchor's list is
    // gone, not merely empty.
    arrange([&] { me().push(cmd::SlgMonsterChange, {.del_monster = {anchor}}); });
    EXPECT_EQ(cache().getWorldMonsterData(anchor), nullptr);
    for (const int tile : covered) EXPECT_FALSE(cache().checkActorBlock(tile));
    EXPECT_EQ(cache().getActorBlockList(anchor), nullptr);
}

TEST_F(WorldCache, LineEndsAreSplitOnceAndTheViewsSeeThemSplit) {
    NotifiedView& watcher = openView<NotifiedView>();
    const int big = convetGridToKey(122, 345);
    const int small = convetGridToKey(60, 48);
    arrange([&] {
        // A line's end travels as the tile key times ten plus the size of what stands there. The
        // last digit here is 3 at the start and 1 at the end.
        me().push(cmd::SlgLineChange, {.line_info = {{.id = 7, .start_pos = big * 10 + 3, .end_pos = small * 10 + 1}}});
    });
    const WorldLineRecord* line = cache().getWorldLineData(7);
    ASSERT_NE(line, nullptr);
    // An end of size 3 moves from the anchor to the middle of the footprint, from (122, 345) to
    // (121, 344), while an end of size 1 stays where it is. Splitting a stored line a second time
    // would cut a digit from the real key.
    EXPECT_EQ(line->start_pos, convetGridToKey(121, 344));
    EXPECT_EQ(line->start_size, 3);
    EXPECT_EQ(line->end_pos, small);
    EXPECT_EQ(line->end_size, 1);
    EXPECT_EQ(watcher.take(cmd::SlgLineChange), 1u);

    arrange([&] { me().push(cmd::SlgLineChange, {.bat_del_line = {7}}); });
    EXPECT_EQ(cache().getWorldLineData(7), nullptr);
}

TEST_F(WorldCache, AFairyLandsDamageIsToldBeforeItIsApplied) {
    CaveWatcher& watcher = openView<CaveWatcher>();
    const int land = convetGridToKey(194, 314);
    listenTo({converGridKeyToBigGrid(land)});
    arrange([&] {
        me().push(cmd::SlgCaveChange, {.fairy_land_info = {{.pos = land, .npc_id = kFairyLand, .left_hp = 2000}}});
        me().push(cmd::SlgCaveHurt, {.pos = land, .value = 500});
        // No land is cached under this neighbouring key, so the hurt changes nothing and tells
        // nobody. The list heard below therefore has a single entry: 2000 held, a change of -500,
        // and still 2000 in the cache.
        me().push(cmd::SlgCaveHurt, {.pos = land + 1, .value = 500});
    });
    EXPECT_THAT(watcher.heard, ElementsAre(std::array<int64_t, 3>{2000, -500, 2000}));
    EXPECT_EQ(cache().getWorldCaveData(land)->left_hp, 1500);
    EXPECT_EQ(cache().getWorldCaveData(land)->objSize, 3);

    // A hurt at the bottom of its type is told and applied as a rise held to the top of it.
    arrange([&] { me().push(cmd::SlgCaveHurt, {.pos = land, .value = INT64_MIN}); });
    // Negating INT64_MIN would give one more than INT64_MAX, so the change is held at INT64_MAX.
    // Adding that to 1500 would overflow as well, so the sum is held at the same limit.
    EXPECT_EQ(watcher.heard.back(), (std::array<int64_t, 3>{1500, INT64_MAX, 1500}));
    EXPECT_EQ(cache().getWorldCaveData(land)->left_hp, INT64_MAX);
}

TEST_F(WorldCache, PrivateRecordsWinOnlyAtTheirOwnTile) {
    const int grid = converGridToBigGrid(66, 51);
    const int mine = convetGridToKey(66, 51);
    const int other = convetGridToKey(67, 52);
    listenTo({grid});
    arrange([&] {
        me().push(cmd::SlgMineChange, {.mine_info = {{.pos = mine, .npc_id = 1}, {.pos = other, .npc_id = 1}}});
        // The private mine shares its tile with the public one pushed just before. Both records
        // are kept, and the private one hides the other at that tile only.
        me().push(cmd::SlgPrivateObjects, {.mine_info = {{.pos = mine, .npc_id = 1, .name = "mine"}}});
    });
    EXPECT_TRUE(cache().getWorldMineData(mine)->bPrivate);
    EXPECT_FALSE(cache().getWorldMineData(other)->bPrivate);
    EXPECT_EQ(cache().getOnePrivateMinePos(), mine);

    arrange([&] { me().push(cmd::SlgPrivateRemoved, {.mine_info = {mine}}); });
    EXPECT_FALSE(cache().getWorldMineData(mine)->bPrivate) << "the public mine shows again";
    EXPECT_FALSE(cache().getOnePrivateMinePos());
}

TEST_F(WorldCache, HelpLinesRedrawTheCastlesTheyJoin) {
    NotifiedView& watcher = openView<NotifiedView>();
    const int home = Game.slgCom->getSelfPos();
    const int a = convetGridToKey(70, 70), b = convetGridToKey(80, 80);
    arrange([&] { me().push(cmd::SlgLeagueHelpLinesChange, {.add_info = {{home, b}, {a, b}}}); });
    // One push with two lines gives one event for all castles and two for single castles.
    EXPECT_EQ(watcher.take(GlobalEvent::SLG_UPDATA_ALL_CASTLE), 1u);
    EXPECT_EQ(watcher.take(GlobalEvent::SLG_UPDATE_CASTLE), 2u);
    EXPECT_EQ(cache().getHelpersCount(b), 2);
    // The player's own help is found from the line that starts at the home castle.
    EXPECT_EQ(cache().getSelfPlayerHelpPos(), b);

    arrange([&] { me().push(cmd::SlgLeagueHelpLinesChange, {.del_info = {{a, b}}}); });
    EXPECT_EQ(cache().getHelpersCount(b), 1);
    // With its line deleted, a castle that helps nobody reads as 0.
    EXPECT_EQ(cache().getHelpDesPos(a), 0);
}

TEST_F(WorldCache, AGridNoLongerListenedToIsForgottenWithItsFootprintsButNotItsLines) {
    const int anchor = convetGridToKey(11, 20);  // covers x 9 … 11, across two big grids
    const int kept = converGridToBigGrid(9, 20);
    const int dropped = converGridKeyToBigGrid(anchor);
    // The monster has to reach across the border between the grids. If both tiles lay in one big
    // grid, nothing would be dropped below.
    ASSERT_NE(kept, dropped);
    listenTo({kept, dropped});
    arrange([&] {
        me().push(cmd::SlgMonsterChange, {.monster_info = {{.pos = anchor, .npc_id = kBigMonster}}});
        // The line starts in the grid that is dropped, which shows that forgetting a grid leaves
        // the lines alone.
        me().push(cmd::SlgLineChange, {.line_info = {{.id = 3, .start_pos = anchor * 10 + 3, .end_pos = 1}}});
    });
    ASSERT_EQ(cache().checkActorBlock(convetGridToKey(9, 20)), anchor);
    // The monster belongs to the grid of its anchor. Dropping that grid also frees the tile at x =
    // 9, although that tile lies in the grid that is kept.
    listenTo({kept});
    EXPECT_EQ(cache().getWorldMonsterData(anchor), nullptr);
    EXPECT_FALSE(cache().checkActorBlock(convetGridToKey(9, 20))) << "even a covered tile in a kept grid";
    EXPECT_NE(cache().getWorldLineData(3), nullptr);
    EXPECT_THAT(cache().getListenGrid(), ElementsAre(kept));
}

TEST_F(WorldCache, TheViewAroundACastleTakesTheBigGridsOfItsRows) {
    const std::vector<int> middle = SlgMapCom::calcViewBigGrids(convetGridToKey(200, 200));
    std::vector<int> expected;
    for (int i = -6; i <= 6; ++i) {
        for (int j = -2; j <= 2; ++j) {
            // The view's rows run diagonally: each step of i moves both x and y, and j moves x
            // alone. Around (200, 200) the tiles run from (192, 194) to (208, 206), 65 in all, and
            // a big grid that several of them share is expected once.
            const int grid = converGridToBigGrid(200 + i + j, 200 + i);
            if (std::ranges::find(expected, grid) == expected.end()) expected.push_back(grid);
        }
    }
    EXPECT_THAT(middle, UnorderedElementsAreArray(expected));

    // At the edge, tiles off the map count for nothing; y = 400 still counts.
    const std::vector<int> edge = SlgMapCom::calcViewBigGrids(convetGridToKey(2, 399));
    // From (2, 399), the step i = 1, j = -2 lands on (1, 400), the last row that counts. The row i
    // = 2 would lie on y = 401 and has to add no grid.
    EXPECT_THAT(edge, Contains(converGridToBigGrid(1, 400)));
    for (const int grid : edge) {
        // A big grid's key reads as its first tile, so the bounds can be checked on x and y.
        const SlgGrid first = convertKeyToGrid(grid);
        EXPECT_GE(first.x, 1);
        EXPECT_LE(first.y, 396);
    }
    EXPECT_THAT(edge, Not(Contains(converGridToBigGrid(1, 401))));
}

TEST_F(WorldCache, TheSubscriptionSendsItsCountAndAnEmptyOneEndsIt) {
    const std::vector<int> grids{converGridToBigGrid(60, 48), converGridToBigGrid(65, 48)};
    bool answered = false;
    cache().reqMapInfo(grids, {this, [&] { answered = true; }});
    wait(0.2);
    EXPECT_TRUE(answered);
    // The count goes ahead of the grids, so two grids make a list of three numbers, and an empty
    // subscription is sent as a lone 0.
    EXPECT_EQ(server.received(cmd::SlgMapInfo).back(), Value::list({2, grids[0], grids[1]}));
    EXPECT_NE(cache().getWorldCastleData(Game.slgCom->getSelfPos()), nullptr);

    cache().reqMapInfo({});
    wait(0.2);
    EXPECT_EQ(server.received(cmd::SlgMapInfo).back(), Value::list({0}));
}

TEST_F(WorldCache, LogoutLeavesNoObjectOrHelpLineForTheNextAccount) {
    const int home = Game.slgCom->getSelfPos();
    cache().onListenGridChange({converGridKeyToBigGrid(home)});
    cache().reqMapInfo({converGridKeyToBigGrid(home)});
    arrange([&] { me().push(cmd::SlgLeagueHelpLinesChange, {.add_info = {{home, home + 5}}}); });
    // The castle must be cached before the change of account, or its absence afterwards would
    // prove nothing.
    ASSERT_NE(cache().getWorldCastleData(home), nullptr);
    relogin("novice");
    EXPECT_EQ(cache().getWorldCastleData(home), nullptr);
    EXPECT_EQ(cache().getHelpersCount(home + 5), 0);
    EXPECT_TRUE(cache().getListenGrid().empty());
}

}  // namespace
