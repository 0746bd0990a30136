/*
 * Tests the tables the game derives from its world configuration: border pieces, level ranges,
 * monster figures, soldier power, fairy land tiers, private objects, function buildings and the
 * world data. Several tests first put a few rows of their own in place of a source table with
 * substitute and then read the derived table, so their expected numbers follow from rows visible
 * in the test. The others read the configuration as it ships. Tiles are named throughout by one
 * integer key, x * 1000 + y, so tile (2, 3) is 2003. The world data tests also hold two readers of
 * the same text against each other.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <set>

#include "config/ConfigCom.h"
#include "config/DungeonConfig.h"
#include "config/EffMgrConfig.h"
#include "config/MonsterConfig.h"
#include "config/MysteryEntityConfig.h"
#include "config/SlgSoldierConfig.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "config/WorldMapText.h"
#include "config/WorldSearchConfig.h"
#include "engine/core/Findings.h"
#include "support/EngineTest.h"

namespace {

using WorldTables = EngineTest;

// Turns a missing piece into an exception naming its tile, so a wrong border fails its test with
// coordinates instead of dereferencing null. The reference points into the table and is meant to
// be read at once.
const SlgSplitePiece& pieceAt(const Derived<SlgSpliteMap>& pieces, int x, int y) {
    const SlgSplitePiece* piece = pieces.find(convetGridToKey(x, y));
    if (!piece) throw std::runtime_error("no piece at " + std::to_string(x) + "," + std::to_string(y));
    return *piece;
}

TEST_F(WorldTables, BorderPiecesCycleInFoursFromEachEdgesEnd) {
    using enum SLG_SPLITE_FLIP_TYPE;
    // The count runs backwards from the far end: the number is 4 - (350 - y) % 4. At y = 347 that
    // is 4 - 3 = 1, and at y = 346 the remainder is 0 again, so the cycle restarts at 4.
    const std::vector<std::pair<int, std::string>> column = {
        {350, "2-4"}, {349, "2-3"}, {348, "2-2"}, {347, "2-1"}, {346, "2-4"}};
    for (const auto& [y, ani] : column) {
        EXPECT_EQ(pieceAt(SlgSpliteGridFlipXMap, 350, y).ani, ani) << y;
        EXPECT_EQ(pieceAt(SlgSpliteGridFlipXMap, 350, y).flip, FlipX);
        // The near column at x = 51 counts from the same far end as the one at x = 350, so both
        // show equal pieces at equal y.
        EXPECT_EQ(pieceAt(SlgSpliteGridFlipXMap, 51, y).ani, ani);
        EXPECT_EQ(pieceAt(SlgSpliteGridFlipXMap, 51, y).flip, FlipX);
    }
    // Rows run along x in the other table and are not mirrored. They too start with piece 4 at
    // their far end, x = 350.
    EXPECT_EQ(pieceAt(SlgSpliteGridMap, 350, 51).ani, "2-4");
    EXPECT_EQ(pieceAt(SlgSpliteGridMap, 350, 51).flip, NotFlip);
    EXPECT_EQ(pieceAt(SlgSpliteGridMap, 350, 350).ani, "2-4");
    // The column stops at y = 52 and the row at x = 52: the start corner has only its corner piece.
    EXPECT_TRUE(SlgSpliteGridFlipXMap.find(convetGridToKey(51, 52)));
    EXPECT_FALSE(SlgSpliteGridFlipXMap.find(convetGridToKey(51, 51)));
    EXPECT_FALSE(SlgSpliteGridMap.find(convetGridToKey(51, 51)));
    // Corners live in a table of their own. The two side corners share the picture 2-c2, and the
    // one at (350, 51) is mirrored to fit.
    EXPECT_EQ(pieceAt(SlgSpliteCorner, 51, 51).ani, "2-c1");
    EXPECT_EQ(pieceAt(SlgSpliteCorner, 350, 51).ani, "2-c2");
    EXPECT_EQ(pieceAt(SlgSpliteCorner, 350, 51).flip, FlipX);
    EXPECT_EQ(pieceAt(SlgSpliteCorner, 51, 350).ani, "2-c2");
    EXPECT_EQ(pieceAt(SlgSpliteCorner, 350, 350).ani, "2-c3");
    // A plain piece sorts by y * 1000 + x, as the next check shows with 349350. A corner gets a
    // million on top, here 1000000 + 350350, and so sorts above the plain pieces it joins.
    EXPECT_EQ(pieceAt(SlgSpliteCorner, 350, 350).zorder, 1350350);
    EXPECT_EQ(pieceAt(SlgSpliteGridFlipXMap, 350, 349).zorder, 349 * 1000 + 350);
}

// On these areas the edges at the low x and low y take numbers 5 to 8 and the far edges keep 1 to
// 4. The count still runs back from the far end: at (397, 1) it is 8 - 3 = 5, and at (181, 219),
// one tile before 220, it is 8 - 1 = 7.
TEST_F(WorldTables, TheStartEdgesOfTheOutermostAndTheSummitTakeTheSecondSet) {
    using enum SLG_SPLITE_FLIP_TYPE;
    EXPECT_EQ(pieceAt(SlgSpliteGridFlipXMap, 1, 400).ani, "1-8");
    // The flips are the reverse of those of the area from 51 to 350: here the column is plain and
    // the row is mirrored.
    EXPECT_EQ(pieceAt(SlgSpliteGridFlipXMap, 1, 400).flip, NotFlip);
    EXPECT_EQ(pieceAt(SlgSpliteGridMap, 400, 1).ani, "1-8");
    EXPECT_EQ(pieceAt(SlgSpliteGridMap, 400, 1).flip, FlipX);
    EXPECT_EQ(pieceAt(SlgSpliteGridMap, 397, 1).ani, "1-5");
    EXPECT_EQ(pieceAt(SlgSpliteGridFlipXMap, 400, 400).ani, "1-4");
    EXPECT_EQ(pieceAt(SlgSpliteGridFlipXMap, 181, 219).ani, "7-7");
    EXPECT_EQ(pieceAt(SlgSpliteGridFlipXMap, 220, 219).ani, "7-3");
    EXPECT_EQ(pieceAt(SlgSpliteCorner, 220, 220).ani, "7-c3");
}

// Monster levels are grouped by type and then subtype, mine levels by type over all areas and,
// through the two functions, by type and area. The rows are out of level order, so taking the
// first or last row of a group would not pass everywhere.
TEST_F(WorldTables, LevelRangesOfMonstersAndMines) {
    WorldMonsterConfig.substitute(R"({"id": 1, "lv": 4, "type": 1, "subtype": 2}
{"id": 2, "lv": 9, "type": 1, "subtype": 2}
{"id": 3, "lv": 3, "type": 6, "subtype": 0})");
    WorldMineConfig.substitute(R"({"id": 1, "lv": 5, "type": 1, "area": 2}
{"id": 2, "lv": 2, "type": 1, "area": 3}
{"id": 3, "lv": 7, "type": 1, "area": 3})");
    EXPECT_EQ(SlgMonsterMaxLv->at(1).at(2), 9);
    EXPECT_EQ(SlgMonsterMaxLv->at(6).at(0), 3);
    // Type 1 has mines of level 5, 2 and 7, so over all areas it spans 2 to 7. Area 2 alone has
    // just the level 5 one.
    EXPECT_EQ(SlgMineMaxLv->at(1), 7);
    EXPECT_EQ(SlgMineMinLv->at(1), 2);
    EXPECT_EQ(getMineMinLv(1, 3), 2);
    EXPECT_EQ(getMineMaxLv(1, 3), 7);
    EXPECT_EQ(getMineMaxLv(1, 2), 5);
    // An area without mines of the type, or a type without any mines, answers 0 instead of
    // failing, so a caller has to read 0 as no such mine.
    EXPECT_EQ(getMineMinLv(1, 1), 0);
    EXPECT_EQ(getMineMaxLv(1, 1), 0);
    EXPECT_EQ(getMineMinLv(4, 3), 0);
    EXPECT_EQ(getMineMaxLv(4, 3), 0);
}

// The monsters of the map, of its search list and of the exploration dungeons each wear a figure of their own: two
// creatures of different names never share a model, and one name may keep one look on the map and in its list.
TEST_F(WorldTables, TheNamedMonsterRowsFightTheirOwnSectionsAndEveryMonstersSectionExists) {
    // Holds what differs between the checked rows. Level, type, area, offsets, size and attack
    // names are the same for all of them and stand as constants in the comparison.
    struct Named {
        int id, subtype;
        const char *name, *spine;
        int section;
        int64_t power;
    };
    for (const Named& named :
         {Named{1, 1, "恶灵", "slgmon1", 12001, 3412}, Named{2, 1, "山精", "slglinemon1", 12001, 3412},
          Named{10101, 1, "恶灵", "slgmon1", 12001, 3412}, Named{10201, 2, "恶灵头目", "slgmon2", 12101, 7896}}) {
        // The row is compared as one tuple, so a failure prints all its fields together, with the
        // id to tell which row it was.
        const WorldMonsterRow& row = WorldMonsterConfig.at(named.id);
        EXPECT_EQ(std::tuple(row.lv, row.type, row.subtype, row.area, row.name, row.spine_name, row.offsety,
                             row.name_pos, row.size, row.dup_id, row.recom_power),
                  std::tuple(1, SLG_MON_TYPE::Nomarl, named.subtype, 1, std::string(named.name),
                             std::string(named.spine), 0, 126, 1, std::vector{named.section}, named.power))
            << named.id;
        EXPECT_EQ(row.attack, (std::vector<std::string>{"attack1", "attack2", "attack3"})) << named.id;
    }
    // Each defending troop of every monster has a section whose opponent the server can field.
    for (const WorldMonsterRow& row : WorldMonsterConfig) {
        for (const int section : row.dup_id) {
            const DungeonRow* dungeon = DungeonConfig.find(section);
            // This has to stop the test, because the next line reads through the pointer.
            ASSERT_NE(dungeon, nullptr) << row.id << " names " << section;
            EXPECT_TRUE(MonsterConfig.contains(dungeon->monster_id)) << section;
        }
    }
    // Every monster's fight is staged in a section of the map, those whose defenders are the exploration's too.
    for (const WorldMonsterRow& row : WorldMonsterConfig) {
        // The section in which a fight is staged is looked up through stagedSectionOf and not
        // taken from dup_id, which names the defenders' sections and may point outside the map's
        // own.
        const DungeonRow* stage = DungeonConfig.find(stagedSectionOf(row));
        ASSERT_NE(stage, nullptr) << row.id;
        EXPECT_EQ(std::pair(stage->type, stage->desc), std::pair(9, std::string("大荒"))) << row.id;
    }
    // Monster 1 is 恶灵 at level 1, and the staged section's name is put together from those two
    // values.
    EXPECT_EQ(DungeonConfig.at(stagedSectionOf(WorldMonsterConfig.at(1))).name, "恶灵·1级");
}

// One map from model to name is filled from three tables in turn, so a clash between a map monster
// and a search entry or a mystery monster is found as well as one within a table. Clashes are
// gathered and checked once at the end, so one run lists them all.
TEST_F(WorldTables, EveryMonsterWearsAFigureOfItsOwn) {
    std::map<std::string, std::string> nameOfModel;
    std::set<std::string> sharing;
    const auto wear = [&](const std::string& name, const std::string& effect, const char* table) {
        // A row without an effect name has no figure to compare.
        if (effect.empty()) return;
        const EffMgrRow* row = EffMgrConfig.find(effect);
        // The assertion leaves just this lambda. The test is marked failed and goes on with the
        // next row.
        ASSERT_NE(row, nullptr) << table << " " << name << ": " << effect;
        // Models are compared, not effect names, since two effects may draw the same file. The
        // last entry of the sub file list counts as the model, and an effect without such a list
        // uses its own file name.
        const std::string& model = row->sub_file_list.empty() ? row->file_name : row->sub_file_list.back();
        // emplace keeps an entry that is already there, so known points at the first name that
        // wore the model. The same name coming again is allowed, a different one is a clash.
        const auto [known, added] = nameOfModel.emplace(model, name);
        if (!added && known->second != name) sharing.insert(known->second + " and " + name + " (" + effect + ")");
    };
    for (const WorldMonsterRow& row : WorldMonsterConfig) wear(row.name, row.spine_name, "WorldMonsterConfig");
    for (const WorldSearchRow& row : WorldSearchConfig) wear(row.sName, row.spine, "WorldSearchConfig");
    for (const MysteryMonsterRow& row : mysteryMonsterConfig) wear(row.name, row.spine_name, "mysteryMonsterConfig");
    EXPECT_THAT(sharing, testing::IsEmpty());
}

// Both the weights and the soldier's attributes are put in by the test, so changes to the shipped
// balance do not move the expected value.
TEST_F(WorldTables, SoldierPowerIsOneSoldiersFightPower) {
    SystemParamConfig.substitute(R"({"key": 5, "value": 60000}
{"key": 6, "value": 30000}
{"key": 7, "value": 10000})");
    SlgSoldierConfig.substitute(R"({"lv": 0, "add_attr": [[2, 0, 6800], [2, 1, 1600], [2, 2, 1600], [2, 3, 1600]]})");
    // The 2.6 agrees with 6800 * 10000 + 1600 * 60000 + 2 * 1600 * 30000, which is 260000000,
    // divided by 10000 twice.
    EXPECT_DOUBLE_EQ(SlgSoldierPower->at(0), 2.6);
}

TEST_F(WorldTables, FairyLandTiersAndFootprints) {
    const auto* levies = SlgCaveLevyMap.find(11);
    ASSERT_TRUE(levies);
    std::vector<int> ids;
    for (const WorldFairyLandLevyRow* row : *levies) ids.push_back(row->id);
    // The order counts as much as the ids: the rows of a land come with their tiers rising, from
    // 1011 to 7011.
    EXPECT_EQ(ids, (std::vector<int>{1011, 2011, 3011, 4011, 5011, 6011, 7011}));
    const auto* awards = SlgCaveAwardMap.find(1);
    ASSERT_TRUE(awards);
    EXPECT_EQ(awards->front()->id, 101);
    EXPECT_EQ(awards->back()->id, 1001);
    // Keys are tiles, so 148198 is the tile (148, 198), and the value is the size of what stands
    // there. Comparing the whole map also catches an extra entry.
    EXPECT_EQ(*SlgSpecialGridSize, (std::map<int, int>{{148198, 3}, {194114, 3}, {194314, 3}, {274194, 3}}));
}

// Each row names the ranks it pays, with both ends included: rank 5 lies in 4 to 10 and gets 10,
// rank 3 is the upper end of 2 to 3 and gets 20.
TEST_F(WorldTables, ALandsOutputGoesByTheRanksRange) {
    WorldFairyLandLevyConfig.substitute(R"({"id": 1011, "award_range": [1], "award": [[1, 0, 30]]}
{"id": 2011, "award_range": [2, 3], "award": [[1, 0, 20]]}
{"id": 3011, "award_range": [4, 10], "award": [[1, 0, 10]]})");
    // An empty list becomes -1, which no row here pays, so no output can be told from a small one.
    const auto gold = [](const AttrList& awards) { return awards.empty() ? -1 : awards.front().num; };
    EXPECT_EQ(gold(caveOutputFor(1, 1, 5)), 10);
    EXPECT_EQ(gold(caveOutputFor(1, 1, 3)), 20);
    // Rank 0, no rank at all and rank 11 lie in none of the ranges and fall back to the first
    // tier's 30.
    EXPECT_EQ(gold(caveOutputFor(1, 1, 0)), 30);
    EXPECT_EQ(gold(caveOutputFor(1, 1, std::nullopt)), 30);
    EXPECT_EQ(gold(caveOutputFor(1, 1, 11)), 30);
    // No row belongs to this land, so there is no first tier to fall back to and the list is
    // empty.
    EXPECT_EQ(gold(caveOutputFor(2, 1, 1)), -1);
}

TEST_F(WorldTables, PrivateObjectsComeFromTheirParameters) {
    SystemParamConfig.substitute(R"({"key": 233, "value": [[10021, 1101]]}
{"key": 234, "value": [[10022, 10101], [10023, 10102]]})");
    // The first number of a pair is the key and the second the object it stands for. Which
    // parameter the pair came from decides its kind: 233 lists mines and 234 monsters.
    EXPECT_EQ(SlgPrivateConfig->at(10021).kind, SLG_PRIVATE_OBJ_TYPE::MINE);
    EXPECT_EQ(SlgPrivateConfig->at(10023).objectId, 10102);
    EXPECT_EQ(*SlgPrivateMine, std::set<int>{1101});
    EXPECT_EQ(*SlgPrivateMonster, (std::set<int>{10101, 10102}));
}

TEST_F(WorldTables, FunctionBuildingsCoverTheirBlocksAndALaterOneOnATileWins) {
    // Reading the derived table before the rows change also shows that one already read follows a
    // later substitution.
    EXPECT_TRUE(SlgFuncBuildingMap->empty());
    SlgFuncBuildingConfig.substitute(R"({"id": 1, "pos": [10, 10], "block": [[-1, 0], [0, -1]]}
{"id": 2, "pos": [10, 10]}
{"id": 3, "pos": [30, 30]})");
    // Buildings 1 and 2 share the tile (10, 10), and the later row holds it. Building 1 keeps the
    // tiles its block offsets add: (10 - 1, 10) is 9010 and (10, 10 - 1) is 10009.
    EXPECT_EQ(SlgFuncBuildingMap->at(10010)->id, 2);
    EXPECT_EQ(SlgFuncBuildBlockMap->at(9010)->id, 1);
    EXPECT_EQ(SlgFuncBuildBlockMap->at(10009)->id, 1);
    EXPECT_EQ(SlgFuncBuildBlockMap->at(30030)->id, 3);
    // The four tiles are 9010, 10009, 30030 and the shared 10010, which counts once. Building 3
    // has no offsets and still covers the tile it stands on.
    EXPECT_EQ(SlgFuncBuildBlockMap->size(), 4u);
}

TEST_F(WorldTables, TheWorldDataFlagsBordersAndTheSummitAndReadsBackWhatItWrites) {
    const SlgWorldMap& world = *SlgWorldMapConfig;
    // These tiles lie on the border lines of the areas: x = 51, the far corner (400, 400) and y =
    // 51.
    EXPECT_EQ(world.getBlock(convetGridToKey(51, 200)), SLG_MAP_BLOCK_FLAG::splitBlock);
    EXPECT_EQ(world.getBlock(400400), SLG_MAP_BLOCK_FLAG::splitBlock);
    EXPECT_EQ(world.getBlock(101051), SLG_MAP_BLOCK_FLAG::splitBlock);
    // The shipped templates' mark at (2, 3), which the generator repeats over the world.
    EXPECT_EQ(world.getBlock(2003), SLG_MAP_BLOCK_FLAG::speciOneBlock);
    EXPECT_EQ(world.getBlock(convetGridToKey(200, 200)), SLG_MAP_BLOCK_FLAG::cloudBlock);
    EXPECT_FALSE(world.getElement(convetGridToKey(51, 200)));

    // The positions have fractions on purpose, so a writer that rounded them would be caught on
    // the way back.
    SlgWorldMap small{.block = {{1001, 3}, {2002, 1}},
                      .element = {{3003, {{.element_id = 1101, .posX = 265.25, .posY = 270.5}}}}};
    const std::optional<SlgWorldMap> back = world_map::parse(world_map::write(small));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->block, small.block);
    ASSERT_TRUE(back->getElement(3003));
    EXPECT_DOUBLE_EQ(back->getElement(3003)->front().posX, 265.25);
    // The text is read as data and never run: a statement outside the expected form gives no
    // world.
    EXPECT_FALSE(world_map::parse("return os.exit()"));
    // A placement is filed under the tile whose centre it stands near.
    EXPECT_EQ(SlgWorldMap::placementKey(2.5 * 106, 2.5 * 106), 3003);
    EXPECT_EQ(SlgWorldMap::placementKey(3 * 106 + 5, 3 * 106 + 11), 3004);
}

/// The world as the record reader reads it, to which the straight reading leaves a text that holds a remark.
std::optional<SlgWorldMap> throughRecords(const std::string& text) {
    // The line break ends the remark. Without it the first statement of the text would become part
    // of the remark.
    return world_map::parse("-- read through the records\n" + text);
}

void expectSameWorld(const std::optional<SlgWorldMap>& straight, const std::optional<SlgWorldMap>& records,
                     const std::string& text) {
    // Two refusals count as agreement, so a caller that needs the text to be read has to check
    // that itself. The assertions return from this helper alone, not from the calling test.
    ASSERT_EQ(straight.has_value(), records.has_value()) << text;
    if (!straight) return;
    EXPECT_EQ(straight->block, records->block) << text;
    ASSERT_EQ(straight->element.size(), records->element.size()) << text;
    for (const auto& [key, placements] : straight->element) {
        // With equal sizes, finding each key of one side in the other proves the key sets equal. A
        // missing key throws here.
        const std::vector<SlgElementPlacement>& other = records->element.at(key);
        ASSERT_EQ(placements.size(), other.size()) << text;
        for (size_t i = 0; i < placements.size(); ++i) {
            EXPECT_EQ(placements[i].element_id, other[i].element_id) << text;
            // Bit for bit, the sign of a zero too.
            EXPECT_EQ(std::bit_cast<uint64_t>(placements[i].posX), std::bit_cast<uint64_t>(other[i].posX)) << text;
            EXPECT_EQ(std::bit_cast<uint64_t>(placements[i].posY), std::bit_cast<uint64_t>(other[i].posY)) << text;
        }
    }
}

TEST_F(WorldTables, TheWorldDataReadsStraightAsThroughItsRecords) {
    const std::string shipped = ConfigCom::readFile("config/data_world_map").value();
    expectSameWorld(world_map::parseStraight(shipped), throughRecords(shipped), "the shipped world");
    // Guards the comparison above against passing on two refusals or two empty worlds: value
    // throws if the straight reading refused the text.
    EXPECT_GT(world_map::parseStraight(shipped).value().element.size(), 100u);
    // A module's statements, and whether the straight reading takes them.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"M.block={\n[1001]=3,\n[-4]=1\n}\nM.element={[7]={{posY=-0,element_id=-0,posX=-0.0},"
         "{element_id=2,posX=12,posY=0.5},},[9]={}}",
         true},
        {"M.block={[5]=1,[5]=2}\nM.element={[3]={{element_id=1,posX=1,posY=1}},[3]={}}\nM.block={[6]=3}", true},
        {"M.block={}\nM.element={}", true},
        {"M.block={[1]=3,[2]=1}", false},
        {"M.block={[1]=3,[7]=1}", false},
        {"M.element={[4]={{element_id=1,posX=1}}}", false},
        {"M.element={[4]={{element_id=1.5,posX=1,posY=2}}}", false},
        {"M.block={[9999999999]=1}", false},
        {"M.block={[2]=1.0}", false},
        {"M.shade={}", false},
        {"", false},
    };
    // The bodies taken straight set both tables, some with repeated keys, a trailing comma or a
    // negative zero. Those left to the records lack at least one of the two tables. Either way the
    // public parse has to give what the records give.
    for (const auto& [body, straight] : cases) {
        const std::string text = "local M={}\n" + body + "\nreturn M";
        EXPECT_EQ(world_map::parseStraight(text).has_value(), straight) << text;
        expectSameWorld(world_map::parse(text), throughRecords(text), text);
    }
}

TEST_F(WorldTables, TheDebugRebuildReadsTheWorldDataAgain) {
    // Shows that tile 1001 is blocked before the change, so its absence afterwards means that the
    // old world was replaced and not merged with the new one.
    EXPECT_TRUE(SlgWorldMapConfig->getBlock(1001));
    SlgWorldMapConfig.substitute("{block={[5005]=1}, element={}}");
    funcSLgInitConfig();
    EXPECT_EQ(SlgWorldMapConfig->getBlock(5005), SLG_MAP_BLOCK_FLAG::block);
    EXPECT_FALSE(SlgWorldMapConfig->getBlock(1001));
    EXPECT_FALSE(SlgSpliteCorner->empty()) << "the border pieces come from the areas, not from the world data";
}

}  // namespace
