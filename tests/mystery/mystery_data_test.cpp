/*
 * Checks the shipped mystery tables and dungeon scripts against each other, and the loader that
 * joins them. A test loads a dungeon, walks its areas, nodes, processes and instructions, and
 * looks up the rows that the instruction parameters name. The first tests cover the loader and the
 * catalogue; the later ones cover the dungeons open to play. To tell whether moons can be won,
 * waysToThePass lists the ways through the map, runAlong plays the script along one of them, and
 * conditionMet judges the result. The helpers hand out pointers into the loaded dungeon, so a
 * caller keeps that dungeon alive while it uses them.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "config/AttendantRules.h"
#include "config/BaseAttendantConfig.h"
#include "config/ConfigCom.h"
#include "config/DungeonConfig.h"
#include "config/EffMgrConfig.h"
#include "config/MonsterConfig.h"
#include "config/MysteryConfig.h"
#include "config/MysteryDupData.h"
#include "config/MysteryEntityConfig.h"
#include "engine/art/ArtCatalogue.h"
#include "support/EngineTest.h"
#include "types/MysteryType.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"

namespace {

using MysteryData = EngineTest;

// Turns a failed load into an exception, so that callers can use the result without testing it;
// GoogleTest reports the throw as a failure of the running test. Callers keep the returned pointer
// in a local, because node, process and instruction pointers lead into it.
std::shared_ptr<const MysteryConfigHelper> loadDungeon(int dungeonId) {
    std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(dungeonId);
    if (!dungeon) throw std::runtime_error("no dungeon");
    return dungeon;
}

TEST_F(MysteryData, DirectionsTurnBackOnlyAcrossTheSides) {
    const struct {
        int from, to;
        bool back;
    } cases[] = {{3, 3, false}, {1, 5, false}, {6, 8, false}, {5, 6, true}, {8, 2, true}, {0, 6, false}};
    // The two directions are printed without a gap, so a failure that ends in 56 is the turn from
    // 5 to 6. That pair turns back although its numbers adjoin, while 1 to 5 and 6 to 8 stay on
    // one side.
    for (const auto& each : cases) EXPECT_EQ(isDirReturnBack(each.from, each.to), each.back) << each.from << each.to;
}

TEST_F(MysteryData, TheShippedDungeonsAreWhole) {
    EXPECT_EQ(loadMysteryIdList("mainDupIdsConfig"), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    const std::vector<int> areaIds = loadMysteryIdList("dupAreaIdsConfig");
    EXPECT_EQ(areaIds.size(), 13u);
    // Areas 4 and 13 stand in the id list but load as nothing, so a listed id is no promise of an
    // area.
    for (int area : areaIds) EXPECT_EQ(loadDupAreaConfig(area).has_value(), area != 4 && area != 13) << area;

    for (int id : loadMysteryIdList("mainDupIdsConfig")) {
        const auto dungeon = loadDungeon(id);
        for (const auto& [areaId, area] : dungeon->getAreaConfigMap()) {
            for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
                // An id carries its area in front of its last four digits: 70006 / 10000 is 7. The
                // tests below use the same division to find the area of an instruction.
                EXPECT_EQ(nodeId / 10000, areaId) << "node " << nodeId;
                EXPECT_EQ(node.logicId, nodeId);
                for (int next : node.nexts) EXPECT_TRUE(area.detailConfig.tNodeList.contains(next)) << nodeId;
                // A link may go without a road, but a road must belong to a link, so its end has
                // to be among the node's nexts.
                for (const MysteryRoad& road : node.tRoad) EXPECT_TRUE(std::ranges::count(node.nexts, road.endId));
                for (const MysteryProcess& process : node.process) {
                    EXPECT_EQ(process.logicId / 10000, areaId);
                    for (const MysteryInstruct& instruct : process.inss) {
                        // The instruction's link back to its process must agree with where it is
                        // stored.
                        EXPECT_EQ(instruct.proId, process.logicId);
                        EXPECT_GE(instruct.type, 1);
                        EXPECT_LE(instruct.type, 56);
                    }
                }
            }
        }
        // Dungeon 4 is left out because it has no areas and its entry node is 0.
        if (id != 4) EXPECT_TRUE(dungeon->getNodeConfig(dungeon->getEnterNodeId())) << "dungeon " << id;
    }
}

TEST_F(MysteryData, TheCatalogueNamesWhatItsDungeonsHold) {
    EXPECT_EQ(*MysteryShowIds, std::vector<int>({6, 7, 8, 9, 10}));
    for (const MysteryRow& row : MysteryConfig) {
        const auto dungeon = loadDungeon(row.id);
        ASSERT_EQ(row.condition.size(), 3u) << row.id;
        EXPECT_EQ(row.cdn_des.size(), 3u);
        EXPECT_EQ(row.cdn_detail.size(), 3u);
        for (const std::vector<int>& condition : row.condition) {
            const auto kind = MS_PASS_CDN_TYPE(condition.at(0));
            // Only a kill or a gear condition holds an instruction's logic id in its second value.
            // The other kinds hold a node, a count or a threshold there, for which this lookup
            // makes no sense.
            if (kind != MS_PASS_CDN_TYPE::eKill_Boss && kind != MS_PASS_CDN_TYPE::eDo_Trigger) continue;
            const MysteryInstruct* instruct = dungeon->getInstructByConfig(condition.at(1));
            ASSERT_TRUE(instruct) << row.id << " names " << condition.at(1);
            // The id must lead to the right kind of instruction as well: a kill to one that calls
            // a monster, a gear moon to one that makes a gear.
            EXPECT_EQ(instruct->type, int(kind == MS_PASS_CDN_TYPE::eKill_Boss ? MS_INSTRUCT_TYPE::eCall_Monster
                                                                               : MS_INSTRUCT_TYPE::eGen_Com_Trigger));
        }
    }
    EXPECT_EQ(MysteryConfig.at(6).figurePath(), "uires/mystery/chapter/chapter_bg1.png");
    // An unknown dungeon gives an empty path instead of an error, and so does a road picture
    // number that the row lacks.
    EXPECT_EQ(MysteryConfig.path(404, &MysteryRow::iconPath), "");
    EXPECT_EQ(MysteryConfig.at(8).roadPicturePath(1), "uires/mystery/map_spirit/111.png");
    EXPECT_EQ(MysteryConfig.at(8).roadPicturePath(4), "");
    ASSERT_EQ(MysteryMoonAwardConfig.size(), 15u);
    // The boxes are evenly spaced: box 1 asks for 3 moons, box 2 for 6 and box 15 for 45.
    for (const MysteryMoonAwardRow& box : MysteryMoonAwardConfig) EXPECT_EQ(box.moon, 3 * box.id);
}

/// What a dungeon's script holds, as its hints may name it: the monsters it calls, the dungeon items it hands out or
/// its gears ask for, whether it has a stele (a gear of the stele's look) and a portal (gear 406, or a switch to
/// another dungeon), and for each gear the process that makes it.
struct Holdings {
    std::set<std::string> monsters, items;
    bool stele = false, portal = false;
    // The key is the logic id of the instruction that makes the gear. The processes belong to the
    // dungeon that was walked, so a Holdings must not outlive it.
    std::map<int64_t, const MysteryProcess*> gearMadeBy;
};

// This is a row id of the gear table, compared with row.id and not with an instruction's logic id.
constexpr int kPortalGear = 406;

/// The dungeon items that a gear asks for: a loading gear's parameter, a picture's puzzle's answers.
std::vector<int> itemsAskedBy(const MysteryInstruct& gear) {
    // Parameter 4 is the gear's kind, and it decides how parameter 5 is read: an item id for a
    // loading gear, a puzzle row for a picture. A loading gear with 0 there asks for nothing.
    switch (MS_COM_TRIGGER_TYPE(gear.intParam(4))) {
        case MS_COM_TRIGGER_TYPE::eLoading:
            if (gear.intParam(5) > 0) return {gear.intParam(5)};
            return {};
        case MS_COM_TRIGGER_TYPE::ePicture: return MysteryImagePuzzleConfig.at(gear.intParam(5)).answers;
        default: return {};
    }
}

// Collects names rather than row ids, since the hints are plain text and two rows of one name
// cannot be told apart in them.
Holdings holdingsOf(const MysteryConfigHelper& dungeon) {
    using Type = MS_INSTRUCT_TYPE;
    Holdings held;
    for (const auto& [areaId, area] : dungeon.getAreaConfigMap()) {
        for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
            for (const MysteryProcess& process : node.process) {
                for (const MysteryInstruct& instruct : process.inss) {
                    switch (Type(instruct.type)) {
                        case Type::eCall_Monster:
                            held.monsters.insert(mysteryMonsterConfig.at(instruct.intParam(0)).name);
                            break;
                        case Type::eSend_Myster_Item:
                            held.items.insert(MysteryItemConfig.at(instruct.intParam(0)).name);
                            break;
                        case Type::eTrans_Mystery: held.portal = true; break;
                        case Type::eGen_Com_Trigger: {
                            const MysteryComTriggerRow& row = mysteryComTriggerConfig.at(instruct.intParam(0));
                            // The flags are joined with |=, so one stele or portal anywhere is
                            // enough and a later gear cannot clear them.
                            held.stele |= row.spine_name == "mystery_stele";
                            held.portal |= row.id == kPortalGear;
                            for (int item : itemsAskedBy(instruct)) held.items.insert(MysteryItemConfig.at(item).name);
                            held.gearMadeBy[instruct.logicId] = &process;
                            break;
                        }
                        default: break;
                    }
                }
            }
        }
    }
    return held;
}

bool names(const std::string& hint, const std::string& what) {
    // An empty text is found at position 0 of any string, so without the first test a row with no
    // name would count as named by every hint.
    return !what.empty() && hint.find(what) != std::string::npos;
}

/// Each moon's hint names what its own dungeon holds: a gear's the item that it asks for, or, where it asks for none,
/// the gear itself and the gear whose answer brings it, and no item, stele or portal; a kill's its monster; and no hint
/// names a stele, a portal, a monster or an item that its dungeon lacks.
TEST_F(MysteryData, EachMoonsHintNamesWhatItsDungeonHolds) {
    // Starts from the common word and adds the name of each gear row drawn as a stele, so that a
    // hint may use either. Rows without a name do no harm here, because names() turns them down.
    std::vector<std::string> steleWords{"石碑"};
    for (const MysteryComTriggerRow& row : mysteryComTriggerConfig) {
        if (row.spine_name == "mystery_stele") steleWords.push_back(row.name);
    }
    const auto namesAny = [](const std::string& hint, const std::vector<std::string>& words) {
        return std::ranges::any_of(words, [&](const std::string& word) { return names(hint, word); });
    };
    for (const MysteryRow& row : MysteryConfig) {
        const auto dungeon = loadDungeon(row.id);
        const Holdings held = holdingsOf(*dungeon);
        // The loop below reads cdn_detail by the index of a condition, so the two lists must be
        // equally long before it starts.
        ASSERT_EQ(row.cdn_detail.size(), row.condition.size()) << row.id;
        for (size_t index = 0; index < row.condition.size(); ++index) {
            const std::string& hint = row.cdn_detail[index];
            SCOPED_TRACE(formatText("dungeon %d, moon %d: %s", row.id, int(index + 1), hint));
            if (namesAny(hint, steleWords)) EXPECT_TRUE(held.stele) << "it has no stele";
            if (names(hint, "传送")) EXPECT_TRUE(held.portal) << "it has no portal";
            for (const MysteryMonsterRow& monster : mysteryMonsterConfig) {
                // The check runs one way: a name that occurs in the hint must be held by the
                // dungeon, but a monster that the hint leaves out is no failure.
                if (names(hint, monster.name)) EXPECT_TRUE(held.monsters.contains(monster.name)) << monster.name;
            }
            for (const MysteryItemRow& item : MysteryItemConfig) {
                if (names(hint, item.name)) EXPECT_TRUE(held.items.contains(item.name)) << item.name;
            }
            const auto kind = MS_PASS_CDN_TYPE(row.condition[index].at(0));
            const int64_t logicId = row.condition[index].at(1);
            if (kind == MS_PASS_CDN_TYPE::eKill_Boss) {
                // A kill condition leads to the instruction that calls the monster, whose
                // parameter 0 is the monster's row; the name that the hint must hold comes from
                // there.
                const MysteryInstruct& call = *dungeon->getInstructByConfig(logicId);
                EXPECT_TRUE(names(hint, mysteryMonsterConfig.at(call.intParam(0)).name));
            }
            if (kind != MS_PASS_CDN_TYPE::eDo_Trigger) continue;
            const MysteryInstruct& gear = *dungeon->getInstructByConfig(logicId);
            const std::vector<int> asked = itemsAskedBy(gear);
            // A gear can ask for several items, as a picture does with its pieces, and the hint
            // has to name each of them. Such a gear is then done, since the rules below are for
            // gears that ask for nothing.
            for (int item : asked) EXPECT_TRUE(names(hint, MysteryItemConfig.at(item).name)) << "item " << item;
            if (!asked.empty()) continue;
            // A gear that asks for nothing: the hint tells where or when it is met.
            EXPECT_FALSE(namesAny(hint, steleWords) || names(hint, "传送"));
            for (const MysteryItemRow& item : MysteryItemConfig) EXPECT_FALSE(names(hint, item.name)) << item.name;
            EXPECT_TRUE(names(hint, mysteryComTriggerConfig.at(gear.intParam(0)).name));
            // Goes one step back in the script. The process that makes this gear may itself wait
            // for the answer to another gear, and the hint must then name that earlier gear too,
            // or the player would not know what brings this one.
            for (const MysteryCondition& made : held.gearMadeBy.at(logicId)->cdns) {
                if (made.type != int(MS_CONDITION_TYPE::eAtt_Trigger)) continue;
                // The first parameter of an answer condition is the logic id of the gear that was
                // answered, not its row, so it is resolved through the dungeon first.
                const MysteryInstruct& before = *dungeon->getInstructByConfig(made.params.at(0).asInt64());
                EXPECT_TRUE(names(hint, mysteryComTriggerConfig.at(before.intParam(0)).name)) << "what brings it";
            }
        }
    }
}

TEST_F(MysteryData, TheOpeningDungeonIsAsTheEditorLaidItOut) {
    const auto dungeon = loadDungeon(NEW_PLAYER_MYSTERY_ID);
    EXPECT_EQ(dungeon->dungeon().enterNodeId, 70001);
    EXPECT_EQ(dungeon->dungeon().farBgPath(), "uires/mystery/map/101.png");
    // Raised from 9 as its figures moved, so that the server tells a run of the tables of now from one of before.
    EXPECT_EQ(dungeon->dungeon().version, 10);
    EXPECT_EQ(dungeon->dungeon().wid, 3517);
    EXPECT_EQ(dungeon->dungeon().hei, 3045);
    // The area file has the node at (2023, 2002); area 7 lies at (-943, 118).
    EXPECT_EQ(dungeon->getNodePos(70006), (MysteryPoint{1080, 2120}));
    const MysteryNode* entry = dungeon->getNodeConfig(70001);
    // The entry needs at least one process before front() may be read.
    ASSERT_TRUE(entry && !entry->process.empty());
    const MysteryProcess& opening = entry->process.front();
    EXPECT_EQ(opening.type, int(MS_LOGIC_NODE_TYPE::eNomarl));
    ASSERT_EQ(opening.cdns.size(), 1u);
    EXPECT_EQ(opening.cdns[0].type, int(MS_CONDITION_TYPE::eStory_Finish));
    EXPECT_EQ(opening.cdns[0].params, std::vector<Value>{1000});
    // The order matters to the player: the screen is locked before anything else in the opening,
    // and story 1001 starts last, after story 1000 has met the one condition.
    EXPECT_EQ(opening.inss.front().type, int(MS_INSTRUCT_TYPE::eLock_Screen));
    EXPECT_EQ(opening.inss.back().type, int(MS_INSTRUCT_TYPE::ePlay_Story));
    EXPECT_EQ(opening.inss.back().params, std::vector<Value>{1001});

    // An empty dungeon and an absent one are different results: 4 loads with no entry and no
    // areas, 404 gives no value.
    const std::optional<MysteryDupConfig> empty = loadMainDupConfig(4);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->enterNodeId, 0);
    EXPECT_TRUE(empty->areaList.empty());
    EXPECT_FALSE(loadMainDupConfig(404));
}

TEST_F(MysteryData, RoadsWalkBothWaysAndEndAtTheirNodeOnce) {
    const auto dungeon = loadDungeon(1);
    const MysteryNode& from = *dungeon->getNodeConfig(10001);
    const auto road = std::ranges::find(from.tRoad, 10005, &MysteryRoad::endId);
    ASSERT_NE(road, from.tRoad.end());
    // The stored road has 16 points and leaves out the end node, which calcNodePathPt appends,
    // hence the 17 below.
    ASSERT_EQ(road->path.size(), 16u);

    const MysteryNodePath forward = dungeon->calcNodePathPt(10001, 10005);
    ASSERT_EQ(forward.points.size(), 17u);
    EXPECT_EQ(forward.points.back(), *dungeon->getNodePos(10005));
    const MysteryNodePath back = dungeon->calcNodePathPt(10005, 10001);
    ASSERT_EQ(back.points.size(), 17u);
    // The way back is the stored road reversed, with node 10001 appended. It therefore begins at
    // the road's last stored point, index 15, and not at node 10005 where the figure stands.
    EXPECT_EQ(back.points.front(), forward.points[15]);
    EXPECT_EQ(back.points.back(), *dungeon->getNodePos(10001));
    // The lengths agree only because the stretch from the starting node to the first point is
    // counted, although that node is not among the points.
    EXPECT_NEAR(back.distance, forward.distance, 1e-6);

    // A link without a road is a straight line, and asking again appends nothing.
    const MysteryPoint a = *dungeon->getNodePos(10001), b = *dungeon->getNodePos(10002);
    EXPECT_EQ(dungeon->calcNodePathPt(10001, 10002).points.size(), 1u);
    const MysteryNodePath again = dungeon->calcNodePathPt(10001, 10002);
    // An end node appended to stored data instead of to a copy would make this 2 on the second
    // call.
    EXPECT_EQ(again.points.size(), 1u);
    // The one point is the end node, yet the distance is the full line from node 10001 to 10002.
    EXPECT_NEAR(again.distance, std::hypot(b.x - a.x, b.y - a.y), 1e-6);

    // A next node follows the link's direction only; a near node is linked in either direction. A
    // node that does not exist is near to none and has no position.
    EXPECT_TRUE(dungeon->checkIsNextNode(10001, 10002));
    EXPECT_FALSE(dungeon->checkIsNextNode(10002, 10001));
    EXPECT_TRUE(dungeon->checkIsNearNode(10002, 10001));
    EXPECT_FALSE(dungeon->getNodePos(99999));
    EXPECT_FALSE(dungeon->checkIsNearNode(10001, 99999));
}

TEST_F(MysteryData, ASharedAreaIsShiftedByEachDungeonOnItsOwn) {
    const auto two = loadDungeon(2);
    const auto three = loadDungeon(3);
    const auto twoAgain = loadDungeon(2);
    // The area as its own file has it, before any dungeon moves it; the positions below are
    // measured against it.
    const MysteryAreaConfig area = *loadDupAreaConfig(2);
    const MysteryNode& raw = area.tNodeList.begin()->second;
    EXPECT_EQ(two->getNodePos(raw.logicId), (MysteryPoint{raw.x, raw.y}));
    // Dungeon 2 places this area at the origin and dungeon 3 at (14, -20).
    EXPECT_EQ(three->getNodePos(raw.logicId), (MysteryPoint{raw.x + 14, raw.y - 20}));
    // Dungeon 2 was loaded again after dungeon 3. A shift written into shared area data would show
    // here as a moved node.
    EXPECT_EQ(twoAgain->getNodePos(raw.logicId), two->getNodePos(raw.logicId));
    // The same shift applied to a loose point: 848 + 14 = 862 and 950 - 20 = 930.
    EXPECT_EQ(three->tranAreaPosToDup(2, 848, 950), (MysteryPoint{862, 930}));
}

TEST_F(MysteryData, PrefixProcessesLeaveTheirNodeLastFirst) {
    // The substitute texts stand in for the files at these paths, so the ordinary loader reads
    // them. They have to be in place before loadDungeon runs.
    ConfigCom::substituteFile(mysteryDataFile("mainDupConfig901"),
                              R"({"id": 901, "enterNodeId": 90101, "areaList": [{"id": 9, "x": 5, "y": 7}]})");
    ConfigCom::substituteFile(mysteryDataFile("dupAreaConfig9"), R"({"tNodeList": {"90101": {
        "logicId": 90101, "x": 1, "y": 2, "nexts": [],
        "process": [
            {"logicId": 90102, "posNode": 90101, "type": 1, "cdns": [], "inss": []},
            {"logicId": 90103, "posNode": 90101, "type": 2, "cdns": [],
             "inss": [{"logicId": 90106, "proId": 90103, "posNode": 90101, "type": 5, "params": [4, 1, 1, 0, ""]}]},
            {"logicId": 90104, "posNode": 90101, "type": 1, "cdns": [],
             "inss": [{"logicId": 90107, "proId": 90104, "posNode": 90101, "type": 5, "params": [1002]}]},
            {"logicId": 90105, "posNode": 90101, "type": 3, "cdns": [], "inss": []}]}}})");
    const auto dungeon = loadDungeon(901);
    const MysteryNode& node = *dungeon->getNodeConfig(90101);
    // The two processes of type 1, 90102 and 90104, have left the node. Those of type 2 and 3
    // stay, in the order of the file.
    ASSERT_EQ(node.process.size(), 2u);
    EXPECT_EQ(node.process[0].logicId, 90103);
    EXPECT_EQ(node.process[1].logicId, 90105);
    ASSERT_EQ(dungeon->getAllPreFixLogicNode().size(), 2u);
    // The prefix list runs from the last one in the file to the first, so 90104 comes before
    // 90102.
    EXPECT_EQ(dungeon->getAllPreFixLogicNode()[0]->logicId, 90104);
    EXPECT_EQ(dungeon->getAllPreFixLogicNode()[1]->logicId, 90102);
    // Leaving the node does not hide a process from the lookup by id, nor its instructions from
    // getInstructByConfig.
    for (int64_t id : {90102, 90103, 90104, 90105}) EXPECT_TRUE(dungeon->getLogicNodeById(id)) << id;
    EXPECT_EQ(dungeon->getInstructByConfig(90107)->intParam(0), 1002);
    // Instruction 90107 has one parameter, and reading past the end of the list gives an empty
    // value instead of failing.
    EXPECT_EQ(dungeon->getInstructByConfig(90107)->param(4), Value());
    // The awards come from both places, 4 from a process that stayed in the node and 1002 from a
    // prefix one. They are sorted because their order is no part of the promise.
    std::vector<int> awards = dungeon->getAwardList();
    std::ranges::sort(awards);
    EXPECT_EQ(awards, std::vector<int>({4, 1002}));
    // The area lies at (5, 7) and the node at (1, 2) within it, which adds up to (6, 9).
    EXPECT_EQ(dungeon->getNodePos(90101), (MysteryPoint{6, 9}));
}

TEST_F(MysteryData, ADamagedFileNamesItself) {
    // The text is valid JSON but gives a number where the list of areas belongs, so the error
    // arises while the fields are read.
    ConfigCom::substituteFile(mysteryDataFile("mainDupConfig902"), R"({"id": 902, "areaList": 3})");
    try {
        loadMainDupConfig(902);
        // FAIL normally returns from the test instead of throwing, so the handler below sees the
        // loader's own error, whose text must name the file.
        FAIL() << "a damaged dungeon loaded";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("mainDupConfig902"), std::string::npos) << error.what();
    }
}

// ---- What holds for every dungeon that a player reaches by play: 6 to 10 from the chapter map and 11 through
// dungeon 10's portal. Dungeon 1 is the developer's test and 2 to 5 are the editor's, which no player enters.

constexpr int kPlayedDungeons[] = {6, 7, 8, 9, 10, 11};
/// The server's rules of a run: the soldiers it starts with and a fight's cost where soldiers count, a gear answer's
/// steps where steps count, and how far from an arrival the processes without conditions start.
constexpr int kRunSoldiers = 100;
// Taken off only in a dungeon whose row charges soldiers: three fights leave 70 of the 100.
constexpr int kFightSoldiers = 10;
constexpr int kGearSteps = 1;
constexpr double kLaunchReach = 3000;

/// Every process of a loaded dungeon, the prefix ones too.
std::vector<const MysteryProcess*> processesOf(const MysteryConfigHelper& dungeon) {
    // Prefix processes are no longer in their nodes, so a walk over the areas alone would miss
    // them. They come first here, in a copied list that the loop then extends.
    std::vector<const MysteryProcess*> processes = dungeon.getAllPreFixLogicNode();
    for (const auto& [areaId, area] : dungeon.getAreaConfigMap()) {
        for (const auto& [nodeId, node] : area.detailConfig.tNodeList)
            for (const MysteryProcess& process : node.process) processes.push_back(&process);
    }
    return processes;
}

// Looks through the prefix processes too, so an instruction is found wherever the loader has put
// its process.
std::vector<const MysteryInstruct*> instructsOf(const MysteryConfigHelper& dungeon, MS_INSTRUCT_TYPE type) {
    std::vector<const MysteryInstruct*> found;
    for (const MysteryProcess* process : processesOf(dungeon)) {
        for (const MysteryInstruct& instruct : process->inss)
            if (instruct.type == int(type)) found.push_back(&instruct);
    }
    return found;
}

/// A run along one way from the entry to a pass node, as the script unfolds along it: the processes start as their
/// conditions are met (a random draw's branches never, a process without conditions once the figure comes within
/// reach), each monster that bars the next node is fought and each gear that bars it answered once the way has given
/// the dungeon items that it asks for. A node still barred then, by a gear that cannot be answered or that its answer
/// leaves standing, or by a block of its own, ends the run there.
struct Playthrough {
    // The whole way that was planned, even when the run was barred before its end.
    std::vector<int> way;
    bool passed = false;
    // Logic ids of the instructions that called the monsters, not monster rows. Monsters that a
    // script ends are listed beside those that were fought.
    std::vector<int64_t> kills;
    // Logic ids of gears. An answered gear may still stand and bar its node, which is why this is
    // kept apart from the gears standing.
    std::set<int64_t> answered;
    int steps = 0;
    int soldiers = kRunSoldiers;

    // Tells a failure message which way was tried, what was done on it and whether it was cut
    // short.
    std::string describe() const {
        std::string text = "way";
        for (int node : way) text += " " + std::to_string(node);
        text += ", kills";
        for (int64_t kill : kills) text += " " + std::to_string(kill);
        text += ", gears";
        for (int64_t gear : answered) text += " " + std::to_string(gear);
        return text + ", steps left " + std::to_string(steps) + (passed ? "" : ", barred before the pass");
    }
};

// Plays the script along one way without a server. The way must hold at least the entry node. Each
// step clears what bars the next node, moves there, and lets the script unfold again. The result
// counts as passed only if the last node was reached.
Playthrough runAlong(const MysteryConfigHelper& dungeon, const MysteryRow& row, const std::vector<int>& way) {
    const std::vector<const MysteryProcess*> processes = processesOf(dungeon);
    std::set<const MysteryProcess*> started;
    std::set<int> reached;
    std::map<int64_t, int> monsters, gears;  // those standing, by the node each bars
    // The call that made each gear, needed to learn what its answer asks for. Entries stay when
    // the gear goes.
    std::map<int64_t, const MysteryInstruct*> gearCalls;
    std::map<int, int> items;  // the dungeon items given, by id
    // Nodes closed by a script of their own, with no monster or gear standing before them. Only
    // another instruction opens them.
    std::set<int> blocked;
    // The dungeon items that a gear's answer asks for: a loading gear's item, a picture's pieces.
    const auto answerable = [&](int64_t gear) {
        const MysteryInstruct& call = *gearCalls.at(gear);
        // Counted by item id, so a puzzle that uses one piece twice asks for two of it.
        std::map<int, int> wanted;
        switch (MS_COM_TRIGGER_TYPE(call.intParam(4))) {
            case MS_COM_TRIGGER_TYPE::eLoading:
                // The count is at least one: a gear with item 12 and a count of 0 asks for one of
                // item 12.
                if (call.intParam(5) != 0) wanted[call.intParam(5)] = std::max(call.intParam(6), 1);
                break;
            case MS_COM_TRIGGER_TYPE::ePicture:
                for (const int piece : MysteryImagePuzzleConfig.at(call.intParam(5)).answers) ++wanted[piece];
                break;
            default: break;
        }
        // A gear that wants nothing is answerable at once, since all_of holds for an empty map.
        // Reading items by index gives 0 for an item never handed out. Nothing is taken away on an
        // answer, so one item can serve several gears.
        return std::ranges::all_of(wanted, [&](const auto& item) { return items[item.first] >= item.second; });
    };
    Playthrough run{.way = way, .steps = row.steps};
    // The first parameter is the node, monster or gear that the condition waits for. Only that one
    // is read, so an answer condition is met by the gear being answered, whichever answer it
    // names.
    const auto met = [&](const MysteryCondition& condition) {
        const int64_t what = condition.params.empty() ? 0 : condition.params[0].asInt64();
        switch (MS_CONDITION_TYPE(condition.type)) {
            case MS_CONDITION_TYPE::ePlayer_Move_To: return reached.contains(int(what));
            case MS_CONDITION_TYPE::eMonster_Die: return std::ranges::count(run.kills, what) > 0;
            case MS_CONDITION_TYPE::eStory_Finish:
            case MS_CONDITION_TYPE::eCreate_Role_Finish:
            // Stories, new roles and lifted blocks are taken as done at once, because the
            // simulated run has no screen to wait for.
            case MS_CONDITION_TYPE::eNode_Block_Cancle: return true;
            case MS_CONDITION_TYPE::eAtt_Trigger:
            case MS_CONDITION_TYPE::eTrigger_Or_Res: return run.answered.contains(what);
            // Whatever the run cannot bring about, a random draw among them, is never met, so a
            // moon that hangs on it is not counted as won.
            default: return false;
        }
    };
    const auto withinReach = [&](int node) {
        const std::optional<MysteryPoint> at = dungeon.getNodePos(node);
        // Measured from any node reached so far, not just the latest one. A process at a node
        // without a position never comes within reach.
        return at && std::ranges::any_of(reached, [&](int from) {
                   const MysteryPoint there = *dungeon.getNodePos(from);
                   return std::hypot(there.x - at->x, there.y - at->y) <= kLaunchReach;
               });
    };
    const auto unfold = [&] {
        // Repeats until a whole pass starts nothing. A process late in the list can kill the
        // monster that an earlier one waits for, and that earlier one starts only on the next
        // pass. It ends because the set of started processes only grows.
        for (bool more = true; more;) {
            more = false;
            for (const MysteryProcess* process : processes) {
                if (started.contains(process)) continue;
                // The case without conditions needs its own test: all_of holds for an empty list,
                // so every such process would otherwise start at the entry, however far away it
                // lies.
                if (process->cdns.empty() ? !withinReach(process->posNode) : !std::ranges::all_of(process->cdns, met))
                    continue;
                started.insert(process);
                more = true;
                for (const MysteryInstruct& instruct : process->inss) {
                    switch (MS_INSTRUCT_TYPE(instruct.type)) {
                        // Parameter 3 is the node that the monster bars; for a gear it has the
                        // same place.
                        case MS_INSTRUCT_TYPE::eCall_Monster: monsters[instruct.logicId] = instruct.intParam(3); break;
                        case MS_INSTRUCT_TYPE::eGen_Com_Trigger:
                            gears[instruct.logicId] = instruct.intParam(3);
                            gearCalls[instruct.logicId] = &instruct;
                            break;
                        // Several gifts of one item add up: two of 1 give a count of 2.
                        case MS_INSTRUCT_TYPE::eSend_Myster_Item: items[instruct.intParam(0)] += instruct.intParam(1); break;
                        case MS_INSTRUCT_TYPE::eEntity_Die:
                            // A monster that the script ends counts as a kill but costs no
                            // soldiers. It is listed only if it was still standing, so a fought
                            // monster is not counted twice.
                            if (monsters.erase(instruct.intParam(0))) run.kills.push_back(instruct.intParam(0));
                            gears.erase(instruct.intParam(0));
                            break;
                        case MS_INSTRUCT_TYPE::eCancleEntityBlock:
                            // The entity stays but now bars 0, which is the id of no node on the
                            // way. The contains test keeps the index access from creating an entry
                            // for something that does not stand.
                            if (monsters.contains(instruct.intParam(0))) monsters[instruct.intParam(0)] = 0;
                            if (gears.contains(instruct.intParam(0))) gears[instruct.intParam(0)] = 0;
                            break;
                        case MS_INSTRUCT_TYPE::eSet_Block:
                            // A value above 0 in parameter 1 closes the node, and any other value
                            // opens it again.
                            if (instruct.intParam(1) > 0)
                                blocked.insert(instruct.intParam(0));
                            else
                                blocked.erase(instruct.intParam(0));
                            break;
                        default: break;
                    }
                }
            }
        }
    };
    const bool costsSteps = row.cost_steps > 0;
    // The entry is reached without a step being charged, and its processes run before the first
    // move, since they may place what bars the second node.
    reached.insert(way.front());
    unfold();
    for (size_t i = 1; i < way.size(); ++i) {
        const int next = way[i];
        // One monster or one gear is dealt with in a pass, and then the script unfolds, because a
        // kill or an answer may bring something new to the same node. The loop ends on a pass that
        // found nothing left to do.
        for (bool barred = true; barred;) {
            barred = false;
            for (const auto& [monster, bars] : monsters) {
                if (bars != next) continue;
                run.kills.push_back(monster);
                if (row.cost_soldier > 0) run.soldiers -= kFightSoldiers;
                // The erase ends the life of the entry that the loop stands on, so the break must
                // follow before the loop moves on.
                monsters.erase(monster);
                barred = true;
                break;
            }
            for (const auto& [gear, bars] : gears) {
                // A gear waits while a monster has just been fought, so that the script reacts to
                // the kill first. An answered gear is passed over, since it may still bar the node
                // and the loop would otherwise go on for ever.
                if (barred || bars != next || run.answered.contains(gear) || !answerable(gear)) continue;
                run.answered.insert(gear);
                // Charged for the answer alone; the move onto the node is charged separately
                // below.
                if (costsSteps) run.steps -= kGearSteps;
                barred = true;
                break;
            }
            unfold();
        }
        // No monster can bar the node by now, because the loop above fights each one that does.
        // What remains is a block, a gear that could not be answered, or one that its answer did
        // not take away.
        const bool barred = blocked.contains(next) || std::ranges::any_of(gears, [&](const auto& gear) {
            return gear.second == next;
        });
        // The run comes back with passed still false and with what it has won so far, which
        // describe() prints.
        if (barred) return run;
        // A way of five nodes costs four steps. The count may fall below zero without ending the
        // run; conditionMet looks at what is left.
        if (costsSteps) run.steps -= 1;
        reached.insert(next);
        unfold();
    }
    run.passed = true;
    return run;
}

/// Whether a pass condition of the catalogue is met at the end of the run, as the server judges it.
bool conditionMet(const Playthrough& run, const MysteryRow& row, const std::vector<int>& condition) {
    // Its meaning follows the kind of the condition: an instruction's logic id, a node, a
    // percentage, or a least count of steps or kills.
    const int value = condition.at(1);
    switch (MS_PASS_CDN_TYPE(condition.at(0))) {
        case MS_PASS_CDN_TYPE::eKill_Boss:
        case MS_PASS_CDN_TYPE::eMaxstar_kill: return std::ranges::count(run.kills, value) > 0;
        // A dungeon that charges no steps meets this at once, whatever count the condition names.
        case MS_PASS_CDN_TYPE::eAction_Value: return row.cost_steps <= 0 || run.steps >= value;
        // With three fights paid for, 70 * 100 / 100 is 70, which meets a condition of 70 and
        // fails one of 71.
        case MS_PASS_CDN_TYPE::eHp_Percent: return run.soldiers * 100 / kRunSoldiers >= value;
        case MS_PASS_CDN_TYPE::ePass_Node: return std::ranges::count(run.way, value) > 0;
        case MS_PASS_CDN_TYPE::eKillMon_Count: return int(run.kills.size()) >= value;
        case MS_PASS_CDN_TYPE::eDo_Trigger: return run.answered.contains(value);
    }
    return false;
}

/// Every way without a node twice from the dungeon's entry to a node whose script passes the dungeon.
std::vector<std::vector<int>> waysToThePass(const MysteryConfigHelper& dungeon) {
    std::set<int> passNodes;
    // A node passes the dungeon when an instruction to do so sits on it, in a prefix process or in
    // one that stayed.
    for (const MysteryInstruct* pass : instructsOf(dungeon, MS_INSTRUCT_TYPE::ePass_Dup)) passNodes.insert(pass->posNode);
    const std::map<int, const MysteryNode*> nodes = dungeon.getAllNodePosConfig();
    std::vector<std::vector<int>> ways;
    std::vector<int> way{dungeon.getEnterNodeId()};
    // The lambda takes itself as an argument because it has no name of its own to call. It goes as
    // deep as it can and then steps back, so way always holds the nodes from the entry to the
    // current one.
    const auto walk = [&](const auto& self) -> void {
        // The walk goes on after a pass node is recorded, so a longer way that runs through one is
        // listed as well. With A, B and C all linked and the pass at C, the ways from A are A C
        // and A B C.
        if (passNodes.contains(way.back())) ways.push_back(way);
        for (const auto& [next, node] : nodes) {
            // Links are walked in both directions here. Leaving out nodes already on the way is
            // what makes the walk end, even where the map has loops.
            if (std::ranges::count(way, next) || !dungeon.checkIsNearNode(way.back(), next)) continue;
            way.push_back(next);
            self(self);
            // Undoes the step before the next neighbour is tried; otherwise the ways would run
            // into each other.
            way.pop_back();
        }
    };
    walk(walk);
    return ways;
}

TEST_F(MysteryData, EveryMoonOfAPlayedDungeonCanBeWonInOneRun) {
    for (int id : kPlayedDungeons) {
        const auto dungeon = loadDungeon(id);
        const MysteryRow& row = MysteryConfig.at(id);
        const std::vector<std::vector<int>> ways = waysToThePass(*dungeon);
        // With no way at all, best would stay empty and the message at the end could not read it.
        ASSERT_FALSE(ways.empty()) << "dungeon " << id << " has no way to its pass";
        std::optional<Playthrough> best;
        size_t bestMet = 0;
        for (const std::vector<int>& way : ways) {
            const Playthrough run = runAlong(*dungeon, row, way);
            // A run that was barred before the pass counts for nothing, even if it met some
            // conditions on the way. The moons must also fall within one run, so counts of
            // different ways are never joined.
            const size_t met = !run.passed ? 0 : std::ranges::count_if(row.condition, [&](const std::vector<int>& condition) {
                return conditionMet(run, row, condition);
            });
            // The first run is kept even with no moon, so that a failure can describe it; after
            // that only a strictly better one replaces it.
            if (!best || met > bestMet) best = run, bestMet = met;
        }
        EXPECT_EQ(bestMet, row.condition.size()) << "dungeon " << id << ": at best " << best->describe();
    }
}

/// A monster whose kill a moon asks for stands on every way to the pass: a run that passes another way would lose the
/// first moon, which the victory is.
TEST_F(MysteryData, EveryWayToThePassMeetsTheMonsterThatAMoonNames) {
    for (int id : kPlayedDungeons) {
        const auto dungeon = loadDungeon(id);
        const MysteryRow& row = MysteryConfig.at(id);
        for (const std::vector<int>& way : waysToThePass(*dungeon)) {
            const Playthrough run = runAlong(*dungeon, row, way);
            // A way on which the figure gets stuck passes nothing, so no moon can be lost on it.
            if (!run.passed) continue;
            for (size_t i = 0; i < row.condition.size(); ++i) {
                if (MS_PASS_CDN_TYPE(row.condition[i].at(0)) != MS_PASS_CDN_TYPE::eKill_Boss) continue;
                // The simulated run kills only what bars its way or what a script ends. A named
                // monster standing beside the road is therefore missing from the kills and fails
                // here.
                EXPECT_TRUE(std::ranges::count(run.kills, row.condition[i].at(1)))
                    << "dungeon " << id << " passes without " << row.cdn_des.at(i) << ": " << run.describe();
            }
        }
    }
}

/// A moon that counts a gear names what the map shows: the gear's name is in the moon's words. A gear whose words
/// ask for a dungeon item by its name asks for that item.
TEST_F(MysteryData, AGearThatAMoonCountsIsTheOneItsWordsName) {
    for (int id : kPlayedDungeons) {
        const auto dungeon = loadDungeon(id);
        const MysteryRow& row = MysteryConfig.at(id);
        for (size_t i = 0; i < row.condition.size(); ++i) {
            if (MS_PASS_CDN_TYPE(row.condition[i].at(0)) != MS_PASS_CDN_TYPE::eDo_Trigger) continue;
            const MysteryInstruct* call = dungeon->getInstructByConfig(row.condition[i].at(1));
            ASSERT_TRUE(call) << id;
            const std::string& name = mysteryComTriggerConfig.at(call->intParam(0)).name;
            // A gear with no name has to fail, and the first half sees to that, because an empty
            // name would be found in any text.
            EXPECT_TRUE(!name.empty() && row.cdn_des.at(i).find(name) != std::string::npos)
                << "dungeon " << id << "'s " << row.cdn_des[i] << " counts gear " << call->logicId << ", row "
                << call->intParam(0) << " \"" << name << "\"";
        }
        // This second part looks at all gears placed in the dungeon, not only at those that a moon
        // counts.
        for (const MysteryInstruct* call : instructsOf(*dungeon, MS_INSTRUCT_TYPE::eGen_Com_Trigger)) {
            // The second text of the gear's row is the one that may ask for an item; rows with
            // fewer texts have nothing to check.
            const std::vector<std::string>& words = mysteryComTriggerConfig.at(call->intParam(0)).ext_des;
            if (words.size() < 2) continue;
            for (const MysteryItemRow& item : MysteryItemConfig) {
                // The quotation marks are part of the search. They keep out a passing mention of
                // the item, and also a longer name that merely contains this one.
                if (words[1].find("“" + item.name + "”") == std::string::npos) continue;
                EXPECT_EQ(MS_COM_TRIGGER_TYPE(call->intParam(4)), MS_COM_TRIGGER_TYPE::eLoading) << call->logicId;
                EXPECT_EQ(call->intParam(5), item.id)
                    << "dungeon " << id << "'s gear " << call->logicId << " says " << words[1];
            }
        }
    }
}

/// The process of the dungeon that holds the instruction.
const MysteryProcess* processOf(const MysteryConfigHelper& dungeon, int64_t instructId) {
    // Searches every process, prefix ones too, and gives null when none holds the instruction.
    // Callers test the result before reading conditions.
    for (const MysteryProcess* process : processesOf(dungeon)) {
        if (std::ranges::count(process->inss, instructId, &MysteryInstruct::logicId) > 0) return process;
    }
    return nullptr;
}

/// A moon whose words say where it is won is won there. Dungeon 9's 到达画卷另一侧 is the kill of a monster that bars
/// a node of the painting's far bank, which the figure reaches only by the crossing that lands it there, and its gold
/// lies by the far bank; dungeon 10's 揭开上锁牢笼下方的迷雾 is the answer of a mist that comes where the locked cage
/// stood, barring the cage's node, once the cage, the moon before it, is open.
TEST_F(MysteryData, AMoonIsWonWhereItsWordsSay) {
    using Type = MS_INSTRUCT_TYPE;
    {
        SCOPED_TRACE("dungeon 9");
        const auto dungeon = loadDungeon(9);
        const std::vector<int>& moon = MysteryConfig.at(9).condition.at(0);
        ASSERT_EQ(MS_PASS_CDN_TYPE(moon.at(0)), MS_PASS_CDN_TYPE::eKill_Boss);
        const MysteryInstruct* monster = dungeon->getInstructByConfig(moon.at(1));
        ASSERT_TRUE(monster && Type(monster->type) == Type::eCall_Monster);
        const std::vector<const MysteryInstruct*> crossings = instructsOf(*dungeon, Type::eTrans_Node);
        // The bank is worked out from a single crossing; with two, the first alone would not tell
        // which side is far.
        ASSERT_EQ(crossings.size(), 1u);
        // The crossing's instruction sits on the node where the figure boards, and its parameter 0
        // is the node where it lands.
        const int boarding = crossings.front()->posNode;
        // The far bank: what the landing node leads to without going back by the boarding node.
        std::set<int> farBank{crossings.front()->intParam(0)};
        // Grows the far bank outward from the landing node until a pass adds nothing. The map's
        // nodes may come in any order, so a node refused in one pass can join in the next through
        // a neighbour added since.
        for (bool more = true; more;) {
            more = false;
            for (const auto& [node, config] : dungeon->getAllNodePosConfig()) {
                // The boarding node is never added, so the growth cannot cross back there to the
                // near bank.
                if (node == boarding || farBank.contains(node)) continue;
                if (std::ranges::any_of(farBank, [&](int on) { return dungeon->checkIsNearNode(on, node); }))
                    more = farBank.insert(node).second;
            }
        }
        // Parameter 3 is the node that the monster bars, which is where the figure must go to
        // fight it.
        EXPECT_TRUE(farBank.contains(monster->intParam(3)))
            << "山魈 " << monster->logicId << " bars " << monster->intParam(3) << ", on the near bank";
        // Parameters 1 and 2 are a place within the instruction's own area. They are moved into
        // the dungeon's coordinates, because monster, gold and nodes may belong to different
        // areas.
        const MysteryPoint at = dungeon->tranAreaPosToDup(int(monster->logicId / 10000), monster->intParam(1),
                                                          monster->intParam(2));
        for (const MysteryInstruct* gold : instructsOf(*dungeon, Type::eGen_Award)) {
            const MysteryProcess* process = processOf(*dungeon, gold->logicId);
            // Only gold whose process waits for this monster's death is its reward; other gold in
            // the dungeon is passed over.
            if (!process || !std::ranges::any_of(process->cdns, [&](const MysteryCondition& c) {
                    return MS_CONDITION_TYPE(c.type) == MS_CONDITION_TYPE::eMonster_Die &&
                           c.params.at(0).asInt64(0) == monster->logicId;
                }))
                continue;
            const MysteryPoint lies =
                dungeon->tranAreaPosToDup(int(gold->logicId / 10000), gold->intParam(1), gold->intParam(2));
            // Finds the node nearest to the gold. The starting distance is far beyond the size of
            // a map, so the first node always replaces it.
            int nearest = 0;
            double least = 1e9;
            for (const auto& [node, config] : dungeon->getAllNodePosConfig()) {
                const MysteryPoint there = *dungeon->getNodePos(node);
                if (const double far = std::hypot(there.x - lies.x, there.y - lies.y); far < least)
                    least = far, nearest = node;
            }
            EXPECT_TRUE(farBank.contains(nearest)) << "its gold " << gold->logicId << " lies by " << nearest;
            EXPECT_LT(std::hypot(lies.x - at.x, lies.y - at.y), 400) << "its gold lies far from it";
        }
    }
    {
        SCOPED_TRACE("dungeon 10");
        const auto dungeon = loadDungeon(10);
        const MysteryRow& row = MysteryConfig.at(10);
        // Pins the third moon by its words, so that a reordered catalogue fails here and not in
        // the checks that rely on positions 1 and 2.
        ASSERT_EQ(row.cdn_des.at(2), "揭开上锁牢笼下方的迷雾");
        const MysteryInstruct* cage = dungeon->getInstructByConfig(row.condition.at(1).at(1));
        const MysteryInstruct* mist = dungeon->getInstructByConfig(row.condition.at(2).at(1));
        ASSERT_TRUE(cage && mist);
        ASSERT_EQ(mysteryComTriggerConfig.at(cage->intParam(0)).name, "上锁的牢笼");
        const MysteryProcess* comes = processOf(*dungeon, mist->logicId);
        ASSERT_TRUE(comes);
        ASSERT_EQ(comes->cdns.size(), 1u) << "the mist comes on the cage's answer alone";
        const MysteryCondition& opened = comes->cdns.front();
        EXPECT_EQ(MS_CONDITION_TYPE(opened.type), MS_CONDITION_TYPE::eAtt_Trigger);
        // An answer condition has two parameters, the gear and the number of the answer that was
        // given.
        ASSERT_EQ(opened.params.size(), 2u);
        EXPECT_EQ(opened.params[0].asInt64(0), cage->logicId);
        EXPECT_EQ(opened.params[1].asInt64(0), 1) << "once the cage is open";
        // Compares three values at once: the two of the position and the node that is barred. All
        // come from instructions of one kind, so the parameters match place by place.
        EXPECT_EQ(std::tuple(mist->intParam(1), mist->intParam(2), mist->intParam(3)),
                  std::tuple(cage->intParam(1), cage->intParam(2), cage->intParam(3)))
            << "the mist stands where the cage stood and bars its node";
        // Nothing takes the mist away before it is answered.
        for (const MysteryInstruct* gone : instructsOf(*dungeon, Type::eEntity_Die)) {
            // Parameter 0 of this instruction names the entity that goes; those aimed at others
            // have no bearing on the mist.
            if (gone->intParam(0) != mist->logicId) continue;
            const MysteryProcess* process = processOf(*dungeon, gone->logicId);
            ASSERT_TRUE(process);
            EXPECT_TRUE(std::ranges::all_of(process->cdns, [&](const MysteryCondition& c) {
                return MS_CONDITION_TYPE(c.type) == MS_CONDITION_TYPE::eAtt_Trigger &&
                       c.params.at(0).asInt64(0) == mist->logicId;
            })) << gone->logicId << " takes the mist away unanswered";
        }
    }
}

/// A portal into another dungeon stands as a portal and is taken knowingly. Its node is barred by a gear of its own
/// look, named for where it leads, a choice whose question says where it leads and that this run ends without its
/// pass; only the first answer, the yes, frees the node.
TEST_F(MysteryData, APortalIsAGearOfItsOwnThatAsksBeforeItTakesTheFigure) {
    using Type = MS_INSTRUCT_TYPE;
    // Counted so that the test cannot pass by finding no portal at all.
    size_t portals = 0;
    for (int id : kPlayedDungeons) {
        const auto dungeon = loadDungeon(id);
        for (const MysteryInstruct* transfer : instructsOf(*dungeon, Type::eTrans_Mystery)) {
            ++portals;
            const int node = transfer->posNode;
            const std::string& where = MysteryConfig.at(transfer->intParam(0)).name;
            SCOPED_TRACE(formatText("dungeon %d's portal %d to %s", id, node, where));
            std::vector<const MysteryInstruct*> gates;
            // Gathers the gears that bar the portal's own node. Exactly one is wanted: with none
            // the figure would be taken without being asked, and with two it would not be clear
            // which one asks.
            for (const MysteryInstruct* call : instructsOf(*dungeon, Type::eGen_Com_Trigger))
                if (call->intParam(3) == node) gates.push_back(call);
            ASSERT_EQ(gates.size(), 1u);
            const MysteryInstruct& gate = *gates.front();
            const MysteryComTriggerRow& look = mysteryComTriggerConfig.at(gate.intParam(0));
            EXPECT_NE(look.name.find(where), std::string::npos) << look.name;
            // No other row may share this look, or a player could take the portal for an ordinary
            // gear.
            for (const MysteryComTriggerRow& other : mysteryComTriggerConfig)
                EXPECT_TRUE(other.id == look.id || other.spine_name != look.spine_name) << "drawn as gear " << other.id;
            ASSERT_EQ(MS_COM_TRIGGER_TYPE(gate.intParam(4)), MS_COM_TRIGGER_TYPE::eSelectQestion);
            // For a choice gear, parameter 5 is the row of its question.
            const MysterySelectQuestionRow& question = mysterySelectQuestionConfig.at(gate.intParam(5));
            EXPECT_NE(question.question.find(where), std::string::npos) << question.question;
            // The question must say in these very words that leaving does not count as a pass.
            EXPECT_NE(question.question.find("不算通关"), std::string::npos) << question.question;
            size_t yes = 0;
            for (const MysteryProcess* process : processesOf(*dungeon)) {
                // There are three ways past the gate: its block is lifted, the gear itself goes,
                // or the figure is set straight onto the node behind it.
                const bool frees = std::ranges::any_of(process->inss, [&](const MysteryInstruct& call) {
                    const auto type = Type(call.type);
                    return ((type == Type::eCancleEntityBlock || type == Type::eEntity_Die) &&
                            call.param(0).asInt64(0) == gate.logicId) ||
                           (type == Type::eTrans_Node && call.intParam(0) == node);
                });
                if (!frees) continue;
                // A single condition is asked for, so that nothing but the answer to this gate
                // decides whether the node opens.
                ASSERT_EQ(process->cdns.size(), 1u) << process->logicId;
                const MysteryCondition& answered = process->cdns.front();
                EXPECT_EQ(MS_CONDITION_TYPE(answered.type), MS_CONDITION_TYPE::eAtt_Trigger) << process->logicId;
                EXPECT_EQ(answered.params.at(0).asInt64(0), gate.logicId) << process->logicId;
                EXPECT_EQ(answered.params.at(1).asInt64(0), 1) << process->logicId << " frees it on another answer";
                ++yes;
            }
            // Several processes may act on the yes, but with none the portal could never be taken.
            EXPECT_GE(yes, 1u) << "a yes lets the figure through";
        }
    }
    EXPECT_GE(portals, 1u);
}

/// A named gear is drawn as what it is: none that a played dungeon places wears the plain cog of the unnamed loading
/// gear.
TEST_F(MysteryData, ANamedGearIsDrawnAsWhatItIs) {
    // Gear row 1 gives the plain look, so the comparison follows the table if that picture
    // changes.
    const std::string& cog = mysteryComTriggerConfig.at(1).spine_name;
    for (int id : kPlayedDungeons) {
        const auto dungeon = loadDungeon(id);
        for (const MysteryInstruct* call : instructsOf(*dungeon, MS_INSTRUCT_TYPE::eGen_Com_Trigger)) {
            const MysteryComTriggerRow& look = mysteryComTriggerConfig.at(call->intParam(0));
            // A gear without a name may wear the cog; only a name promises the player something to
            // recognise.
            EXPECT_TRUE(look.name.empty() || look.spine_name != cog)
                << "dungeon " << id << "'s " << look.name << " (" << call->logicId << ") is drawn as the plain cog";
        }
    }
}

/// A figure that a script puts aboard is put on a carrier, a character whose row carries, and the carrier's own move
/// takes it along: between the carry-on and the carry-off the process moves the carrier and never walks the player's
/// figure, whose walk would run in the carrier's coordinates.
TEST_F(MysteryData, ARiderIsTakenAlongByItsCarriersOwnMove) {
    using Type = MS_INSTRUCT_TYPE;
    for (int id : kPlayedDungeons) {
        const auto dungeon = loadDungeon(id);
        for (const MysteryProcess* process : processesOf(*dungeon)) {
            // Holds the carrier while the figure rides and is empty otherwise. Both variables
            // start afresh with each process, so a ride is followed within one process only.
            std::optional<int64_t> carrier;
            bool moved = false;
            for (const MysteryInstruct& instruct : process->inss) {
                const auto type = Type(instruct.type);
                if (type == Type::eMove_On_Carry) {
                    // Parameter 1 is the logic id of the instruction that called the carrier, so
                    // the character's row is found through that call.
                    carrier = instruct.param(1).asInt64(0);
                    const MysteryInstruct* call = dungeon->getInstructByConfig(*carrier);
                    ASSERT_TRUE(call && Type(call->type) == Type::eCall_Npc) << instruct.logicId;
                    EXPECT_EQ(mysteryNpcConfig.at(call->intParam(0)).is_carry, 1)
                        << "dungeon " << id << ": " << instruct.logicId << " puts a rider on "
                        << mysteryNpcConfig.at(call->intParam(0)).name << ", who carries nothing";
                    // Each ride has to be moved on its own; the move of an earlier ride does not
                    // count for this one.
                    moved = false;
                } else if (type == Type::eMove_Down_Carry && carrier) {
                    EXPECT_TRUE(moved) << "dungeon " << id << ": the rider leaves at " << instruct.logicId
                                       << " unmoved by its carrier";
                    // From here the figure may walk again, and it is on its own feet until the
                    // next carry-on.
                    carrier.reset();
                } else if (carrier && type == Type::eEntity_Move && instruct.param(0).asInt64(0) == *carrier) {
                    // Only a move of this very carrier counts; other characters may move during
                    // the ride without effect on the check.
                    moved = true;
                } else if (carrier && type == Type::eMain_Playe_Move_Pos) {
                    ADD_FAILURE() << "dungeon " << id << ": " << instruct.logicId << " walks the figure while it rides";
                }
            }
        }
    }
}

TEST_F(MysteryData, ABossThatAConditionNamesIsItsOwnMonster) {
    const std::string kill = "击败";
    for (int id : kPlayedDungeons) {
        const auto dungeon = loadDungeon(id);
        const MysteryRow& row = MysteryConfig.at(id);
        for (size_t i = 0; i < row.condition.size(); ++i) {
            if (MS_PASS_CDN_TYPE(row.condition[i].at(0)) != MS_PASS_CDN_TYPE::eKill_Boss) continue;
            // A kill moon may be worded otherwise, as dungeon 9's arrival on the other side is;
            // only those that open with this word name a monster.
            if (!row.cdn_des.at(i).starts_with(kill)) continue;
            const MysteryInstruct* call = dungeon->getInstructByConfig(row.condition[i].at(1));
            ASSERT_TRUE(call) << id;
            // What follows the opening word must be the whole name. The size is in bytes, which
            // fits substr, since both texts are in the same encoding.
            EXPECT_EQ(mysteryMonsterConfig.at(call->intParam(0)).name, row.cdn_des[i].substr(kill.size()))
                << "dungeon " << id << "'s " << row.cdn_des[i] << " places monster " << call->intParam(0);
        }
    }
}

/// The battle model that a figure's named effect draws, 0 for another kind of figure.
int battleModelOf(const std::string& figure) {
    const EffMgrRow* effect = EffMgrConfig.find(figure);
    // Each of these cases gives 0 before the list is read, so front() is never called on an empty
    // one. The model number is the first entry of the list, read as a number.
    if (!effect || effect->file_name != "battle/model" || effect->sub_file_list.empty()) return 0;
    return std::stoi(effect->sub_file_list.front());
}

TEST_F(MysteryData, ThePlacedMonsterIsTheMonsterItsFightShows) {
    // The rows that the common section keeps.
    for (int common : {1, 2, 3, 4, 2106, 2207, 2307, 2308, 2405, 2501, 2507, 2510})
        EXPECT_EQ(mysteryMonsterConfig.at(common).dupId, 12001) << common;
    // Remembers, by monster row, the first instruction that placed it, across all played dungeons.
    std::map<int, int64_t> placedBy;
    for (int id : kPlayedDungeons) {
        const auto dungeon = loadDungeon(id);
        for (const MysteryInstruct* call : instructsOf(*dungeon, MS_INSTRUCT_TYPE::eCall_Monster)) {
            const MysteryMonsterRow& monster = mysteryMonsterConfig.at(call->intParam(0));
            // emplace leaves an existing entry alone, so on a repeated row first still points to
            // the earlier instruction and the message can name both.
            const auto [first, fresh] = placedBy.emplace(monster.id, call->logicId);
            EXPECT_TRUE(fresh) << "monsters " << first->second << " and " << call->logicId << " share row " << monster.id;
            // The fight is found in two steps: the monster's dupId gives the section, and the
            // section's monster_id gives the enemy row. The name must be the same at each of them.
            const DungeonRow* section = DungeonConfig.find(monster.dupId);
            ASSERT_TRUE(section) << monster.id;
            const MonsterRow& enemy = MonsterConfig.at(section->monster_id);
            EXPECT_EQ(section->name, monster.name) << "the section of monster " << call->logicId;
            EXPECT_EQ(enemy.name, monster.name) << "the enemy of monster " << call->logicId;
            // Rules out 0 first, because an enemy without a leader's model would otherwise equal a
            // figure without one.
            EXPECT_NE(battleModelOf(monster.spine_name), 0) << monster.spine_name;
            EXPECT_EQ(enemy.captain_ani, battleModelOf(monster.spine_name))
                << "the leader of monster " << call->logicId << " (" << monster.name << ")";
            // Each card of its line-up reads the monster's name and shows its figure: a card is named by its
            // picture's first step and drawn from that picture's skin.
            ASSERT_FALSE(enemy.battle_unit.empty()) << monster.name;
            for (const MonsterUnit& unit : enemy.battle_unit) {
                // The card's row gives a picture number, which must serve twice: as the key to the
                // name shown and as the battle model.
                const int picture = BaseAttendantConfig.at(unit.tid).icon;
                EXPECT_EQ(AttendantRules::getAttendantName(picture, 0), monster.name)
                    << "the card " << unit.tid << " of monster " << call->logicId;
                EXPECT_EQ(picture, battleModelOf(monster.spine_name))
                    << "the card " << unit.tid << " of monster " << call->logicId << " (" << monster.name
                    << ") shows another figure";
            }
        }
    }
}

TEST_F(MysteryData, TheGroundCoversEveryPlayedMap) {
    for (int id : kPlayedDungeons) {
        const auto dungeon = loadDungeon(id);
        std::vector<Rect> pieces;
        for (const MysteryAreaPlace& place : dungeon->dungeon().areaList) {
            const MysteryAreaConfig& area = dungeon->getAreaConfigMap().at(place.id).detailConfig;
            // The table holds a percentage, so 100 draws a piece at its own size and 50 at half of
            // it.
            const double scale = area.mapInfo.scale / 100;
            for (const std::vector<int>& piece : area.bg) {
                // A piece is a picture number followed by its offset within the area. The size
                // comes from the picture, so one that cannot be found ends the test.
                const std::optional<Recipe> picture =
                    ArtCatalogue::standard().find("picture", MysteryAreaConfig::bgPath(piece.at(0)));
                ASSERT_TRUE(picture) << "no ground " << piece.at(0);
                const Size size = ArtCatalogue::standard().sizeOf(*picture);
                // Only the piece's own offset and size are scaled, not the places of area and map.
                // With an area at 14, a map offset of 10 and a piece at 100 in half size, the left
                // edge lies at 14 + 10 + 50 = 74.
                pieces.push_back({place.x + area.mapInfo.x + piece.at(1) * scale,
                                  place.y + area.mapInfo.y + piece.at(2) * scale, size.width * scale,
                                  size.height * scale});
            }
        }
        // The pieces' edges cut the map into cells; each cell's centre lies on a piece.
        std::set<double> xs{0, double(dungeon->dungeon().wid)}, ys{0, double(dungeon->dungeon().hei)};
        for (const Rect& piece : pieces) {
            // Edges outside the map are dropped, and the set sorts the rest and merges equal ones.
            // Its border values are there from the start.
            for (double x : {piece.x, piece.x + piece.width})
                if (x > 0 && x < dungeon->dungeon().wid) xs.insert(x);
            for (double y : {piece.y, piece.y + piece.height})
                if (y > 0 && y < dungeon->dungeon().hei) ys.insert(y);
        }
        std::vector<std::string> bare;
        // Neighbouring values form a cell, so the loop stops one short of the end.
        for (auto x = xs.begin(); std::next(x) != xs.end(); ++x) {
            for (auto y = ys.begin(); std::next(y) != ys.end(); ++y) {
                // Testing the centre is enough, because no piece has an edge inside a cell: it
                // covers the whole cell or none of it. On a map 100 wide with one piece from 0 to
                // 60, the centres are 30 and 80, and the second is bare.
                const double cx = (*x + *std::next(x)) / 2, cy = (*y + *std::next(y)) / 2;
                const bool covered = std::ranges::any_of(pieces, [&](const Rect& piece) {
                    return cx >= piece.x && cx <= piece.x + piece.width && cy >= piece.y && cy <= piece.y + piece.height;
                });
                if (!covered) bare.push_back(formatText("(%s, %s)-(%s, %s)", *x, *y, *std::next(x), *std::next(y)));
            }
        }
        EXPECT_TRUE(bare.empty()) << "dungeon " << id << " shows no ground over " << bare.size() << " parts, first "
                                  << (bare.empty() ? "" : bare.front());
    }
}

TEST_F(MysteryData, AChangedBodyShows) {
    int changes = 0;
    for (int id : kPlayedDungeons) {
        const auto dungeon = loadDungeon(id);
        for (const MysteryProcess* process : processesOf(*dungeon)) {
            // The figure as the process's instructions leave it: hidden or shown, and in which body.
            bool hidden = false;
            // The changed body that the figure wears now, and the last one that was really in view
            // for some time.
            std::string body, seen;
            for (const MysteryInstruct& instruct : process->inss) {
                switch (MS_INSTRUCT_TYPE(instruct.type)) {
                    case MS_INSTRUCT_TYPE::eHide_Main_Player: hidden = true; break;
                    // Showing the figure also gives it back its own body, so a change made while
                    // it was hidden is lost at this point.
                    case MS_INSTRUCT_TYPE::eShow_Main_Player: hidden = false, body.clear(); break;
                    case MS_INSTRUCT_TYPE::eChange_Body: {
                        body = instruct.param(0).isText() ? instruct.param(0).text() : "";
                        // The text 0 is an order to return to the figure's own body, and it is not
                        // counted as a change.
                        if (body == "0") body.clear();
                        if (body.empty()) break;
                        ++changes;
                        const EffMgrRow* effect = EffMgrConfig.find(body);
                        EXPECT_TRUE(effect && !effect->sub_file_list.empty())
                            << "body " << body << " of instruction " << instruct.logicId << " has no facings";
                        break;
                    }
                    default: break;
                }
                // A body is seen only while the figure is not hidden and an instruction takes
                // time; between instructions of no length nothing is drawn. The test comes after
                // the switch, so a change that itself lasts a while counts.
                if (!body.empty() && !hidden && instruct.time > 0) seen = body;
            }
            // A second walk is needed because a body may come into view only instructions after
            // the change. As seen holds one body, a process that changes into two different ones
            // fails here.
            for (const MysteryInstruct& instruct : process->inss) {
                if (instruct.type != int(MS_INSTRUCT_TYPE::eChange_Body) || !instruct.param(0).isText()) continue;
                const std::string& changed = instruct.param(0).text();
                if (changed.empty() || changed == "0") continue;
                EXPECT_EQ(seen, changed) << "the body of instruction " << instruct.logicId << " never shows";
            }
        }
    }
    // Without a single change the checks above would have tested nothing.
    EXPECT_GT(changes, 0);
}

TEST_F(MysteryData, AnExplorationFightIsNoMainDungeonStage) {
    // Many monsters share a section, and the set has each one checked once.
    std::set<int> sections;
    for (const MysteryMonsterRow& monster : mysteryMonsterConfig) sections.insert(monster.dupId);
    EXPECT_TRUE(sections.contains(12001) && sections.contains(12002));
    for (int section : sections) {
        const DungeonRow* row = DungeonConfig.find(section);
        // A monster must not name a section that the dungeon table lacks, and the row is read just
        // below.
        ASSERT_TRUE(row) << section;
        EXPECT_EQ(row->type, 8) << "section " << section << " of " << row->name;
        // Chapter 0 goes with the type: both must hold for the fight to stay out of the main
        // dungeon's chapters.
        EXPECT_EQ(row->chapter, 0) << section;
    }
}

}  // namespace
