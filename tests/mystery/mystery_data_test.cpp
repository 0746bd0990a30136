#include "config/ConfigCom.h"
#include "config/MysteryConfig.h"
#include "config/MysteryDupData.h"
#include "support/EngineTest.h"
#include "types/MysteryType.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"

namespace {

using MysteryData = EngineTest;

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
    for (const auto& each : cases) EXPECT_EQ(isDirReturnBack(each.from, each.to), each.back) << each.from << each.to;
}

TEST_F(MysteryData, TheShippedDungeonsAreWhole) {
    EXPECT_EQ(loadMysteryIdList("mainDupIdsConfig"), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    const std::vector<int> areaIds = loadMysteryIdList("dupAreaIdsConfig");
    EXPECT_EQ(areaIds.size(), 13u);
    for (int area : areaIds) EXPECT_EQ(loadDupAreaConfig(area).has_value(), area != 4 && area != 13) << area;

    for (int id : loadMysteryIdList("mainDupIdsConfig")) {
        const auto dungeon = loadDungeon(id);
        for (const auto& [areaId, area] : dungeon->getAreaConfigMap()) {
            for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
                EXPECT_EQ(nodeId / 10000, areaId) << "node " << nodeId;
                EXPECT_EQ(node.logicId, nodeId);
                for (int next : node.nexts) EXPECT_TRUE(area.detailConfig.tNodeList.contains(next)) << nodeId;
                for (const MysteryRoad& road : node.tRoad) EXPECT_TRUE(std::ranges::count(node.nexts, road.endId));
                for (const MysteryProcess& process : node.process) {
                    EXPECT_EQ(process.logicId / 10000, areaId);
                    for (const MysteryInstruct& instruct : process.inss) {
                        EXPECT_EQ(instruct.proId, process.logicId);
                        EXPECT_GE(instruct.type, 1);
                        EXPECT_LE(instruct.type, 56);
                    }
                }
            }
        }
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
            if (kind != MS_PASS_CDN_TYPE::eKill_Boss && kind != MS_PASS_CDN_TYPE::eDo_Trigger) continue;
            const MysteryInstruct* instruct = dungeon->getInstructByConfig(condition.at(1));
            ASSERT_TRUE(instruct) << row.id << " names " << condition.at(1);
            EXPECT_EQ(instruct->type, int(kind == MS_PASS_CDN_TYPE::eKill_Boss ? MS_INSTRUCT_TYPE::eCall_Monster
                                                                               : MS_INSTRUCT_TYPE::eGen_Com_Trigger));
        }
    }
    EXPECT_EQ(MysteryConfig.at(6).figurePath(), "uires/mystery/chapter/chapter_bg1.png");
    EXPECT_EQ(MysteryConfig.path(404, &MysteryRow::iconPath), "");
    EXPECT_EQ(MysteryConfig.at(8).roadPicturePath(1), "uires/mystery/map_spirit/111.png");
    EXPECT_EQ(MysteryConfig.at(8).roadPicturePath(4), "");
    ASSERT_EQ(MysteryMoonAwardConfig.size(), 15u);
    for (const MysteryMoonAwardRow& box : MysteryMoonAwardConfig) EXPECT_EQ(box.moon, 3 * box.id);
}

TEST_F(MysteryData, TheOpeningDungeonIsAsTheEditorLaidItOut) {
    const auto dungeon = loadDungeon(NEW_PLAYER_MYSTERY_ID);
    EXPECT_EQ(dungeon->dungeon().enterNodeId, 70001);
    EXPECT_EQ(dungeon->dungeon().farBgPath(), "uires/mystery/map/101.png");
    EXPECT_EQ(dungeon->dungeon().version, 9);
    EXPECT_EQ(dungeon->dungeon().wid, 3517);
    EXPECT_EQ(dungeon->dungeon().hei, 3045);
    // The area file has the node at (2023, 2002); area 7 lies at (-943, 118).
    EXPECT_EQ(dungeon->getNodePos(70006), (MysteryPoint{1080, 2120}));
    const MysteryNode* entry = dungeon->getNodeConfig(70001);
    ASSERT_TRUE(entry && !entry->process.empty());
    const MysteryProcess& opening = entry->process.front();
    EXPECT_EQ(opening.type, int(MS_LOGIC_NODE_TYPE::eNomarl));
    ASSERT_EQ(opening.cdns.size(), 1u);
    EXPECT_EQ(opening.cdns[0].type, int(MS_CONDITION_TYPE::eStory_Finish));
    EXPECT_EQ(opening.cdns[0].params, std::vector<Value>{1000});
    EXPECT_EQ(opening.inss.front().type, int(MS_INSTRUCT_TYPE::eLock_Screen));
    EXPECT_EQ(opening.inss.back().type, int(MS_INSTRUCT_TYPE::ePlay_Story));
    EXPECT_EQ(opening.inss.back().params, std::vector<Value>{1001});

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
    ASSERT_EQ(road->path.size(), 16u);

    const MysteryNodePath forward = dungeon->calcNodePathPt(10001, 10005);
    ASSERT_EQ(forward.points.size(), 17u);
    EXPECT_EQ(forward.points.back(), *dungeon->getNodePos(10005));
    const MysteryNodePath back = dungeon->calcNodePathPt(10005, 10001);
    ASSERT_EQ(back.points.size(), 17u);
    EXPECT_EQ(back.points.front(), forward.points[15]);
    EXPECT_EQ(back.points.back(), *dungeon->getNodePos(10001));
    EXPECT_NEAR(back.distance, forward.distance, 1e-6);

    // A link without a road is a straight line, and asking again appends nothing.
    const MysteryPoint a = *dungeon->getNodePos(10001), b = *dungeon->getNodePos(10002);
    EXPECT_EQ(dungeon->calcNodePathPt(10001, 10002).points.size(), 1u);
    const MysteryNodePath again = dungeon->calcNodePathPt(10001, 10002);
    EXPECT_EQ(again.points.size(), 1u);
    EXPECT_NEAR(again.distance, std::hypot(b.x - a.x, b.y - a.y), 1e-6);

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
    const MysteryAreaConfig area = *loadDupAreaConfig(2);
    const MysteryNode& raw = area.tNodeList.begin()->second;
    EXPECT_EQ(two->getNodePos(raw.logicId), (MysteryPoint{raw.x, raw.y}));
    EXPECT_EQ(three->getNodePos(raw.logicId), (MysteryPoint{raw.x + 14, raw.y - 20}));
    EXPECT_EQ(twoAgain->getNodePos(raw.logicId), two->getNodePos(raw.logicId));
    EXPECT_EQ(three->tranAreaPosToDup(2, 848, 950), (MysteryPoint{862, 930}));
}

TEST_F(MysteryData, PrefixProcessesLeaveTheirNodeLastFirst) {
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
    ASSERT_EQ(node.process.size(), 2u);
    EXPECT_EQ(node.process[0].logicId, 90103);
    EXPECT_EQ(node.process[1].logicId, 90105);
    ASSERT_EQ(dungeon->getAllPreFixLogicNode().size(), 2u);
    EXPECT_EQ(dungeon->getAllPreFixLogicNode()[0]->logicId, 90104);
    EXPECT_EQ(dungeon->getAllPreFixLogicNode()[1]->logicId, 90102);
    for (int64_t id : {90102, 90103, 90104, 90105}) EXPECT_TRUE(dungeon->getLogicNodeById(id)) << id;
    EXPECT_EQ(dungeon->getInstructByConfig(90107)->intParam(0), 1002);
    EXPECT_EQ(dungeon->getInstructByConfig(90107)->param(4), Value());
    std::vector<int> awards = dungeon->getAwardList();
    std::ranges::sort(awards);
    EXPECT_EQ(awards, std::vector<int>({4, 1002}));
    EXPECT_EQ(dungeon->getNodePos(90101), (MysteryPoint{6, 9}));
}

TEST_F(MysteryData, ADamagedFileNamesItself) {
    ConfigCom::substituteFile(mysteryDataFile("mainDupConfig902"), R"({"id": 902, "areaList": 3})");
    try {
        loadMainDupConfig(902);
        FAIL() << "a damaged dungeon loaded";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("mainDupConfig902"), std::string::npos) << error.what();
    }
}

}  // namespace
