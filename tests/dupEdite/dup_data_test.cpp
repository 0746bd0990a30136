/*
 * Holds the texts that the dungeon editor writes to exact strings and reads them back to show that
 * nothing is lost. Areas, id lists, dungeons and server modules are built in memory as plain
 * structs, turned into text by the serise functions and parsed again. Later tests put such texts
 * in place of module files, load them through the engine's loaders, and check the shipped modules
 * and the background table. The expected strings fix order, spacing and number format, so a change
 * of the writer must change them too.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "config/ConfigCom.h"
#include "config/DupEditeConfig.h"
#include "engine/art/ArtSource.h"
#include "engine/platform/Files.h"
#include "support/EngineTest.h"
#include "ui/dupEdite/DupEditeData.h"

namespace {

using DupData = EngineTest;

// The proId 1 and posNode 2 match no process or node of the samples. The writer puts the real
// owners in their place, so sampleArea's conditions come out with proId=10002 and posNode=10001.
ConditionData condition(int id, int type, std::vector<Value> params) {
    return {.logicId = id, .proId = 1, .posNode = 2, .type = type, .params = std::move(params)};
}

/// Nodes entered out of order, a dead link, a road, every kind of parameter.
AreaData sampleArea() {
    AreaData area;
    area.mapInfo = {.x = 5, .y = -7, .scale = 150};
    area.bg = {{1001, 0, 0}, {2003, 300, 40}};
    area.tNodeList[10005] = {.logicId = 10005, .x = 40, .y = 0};
    // The links contradict each other: 10005 is named as a predecessor but has no link to 10001,
    // and 10009 does not exist. What counts is nexts, so this node is written with lasts={} and
    // nexts={10003,}, while 10003 gains lasts={10001}.
    area.tNodeList[10001] = {.logicId = 10001, .x = 0, .y = 0, .lasts = {10005}, .nexts = {10003, 10009}};
    area.tNodeList[10001].tRoad = {{.endId = 10003, .path = {{10, 11}, {12, 13}}}};
    area.tNodeList[10003] = {.logicId = 10003, .x = 20, .y = 30};
    LogicProcessData process{.logicId = 10002, .posNode = 99, .type = 2};
    // The type sets how many parameters are written and of what kind: type 1 drops its 7 and
    // writes none, type 3 turns the empty text into 0, and type 2 keeps both texts with quotes,
    // backslash and newline escaped.
    process.cdns = {condition(10004, 1, {7}), condition(10006, 3, {""}), condition(10007, 2, {"say \"hi\"\\", "a\nb"})};
    // Type 6 keeps the first of its two values, and type 8 is filled up from one value to two,
    // giving {1.5,0}. Neither time nor skip is set here, and both come out as 0.
    process.inss = {{.logicId = 10008, .type = 6, .params = {1, 2}}, {.logicId = 10010, .type = 8, .params = {1.5}}};
    area.tNodeList[10001].process = {process};
    return area;
}

TEST_F(DupData, AnAreaIsWrittenPieceByPieceAndReadsBackTheSame) {
    const std::string text = seriseAreaConfig(sampleArea());
    EXPECT_EQ(text,
              "local M={mapInfo={x=5,y=-7,scale=150.00},bg={{1001,0,0},{2003,300,40}},tNodeList={"
              "[10001]={logicId=10001,x=0,y=0,lasts={},nexts={10003,},tRoad={{endId=10003,path={{x=10,y=11},{x=12,"
              "y=13}},roadId=0}},process={{logicId=10002,posNode=10001,type=2,cdns={"
              "{logicId=10004,proId=10002,posNode=10001,type=1,params={}},"
              "{logicId=10006,proId=10002,posNode=10001,type=3,params={0}},"
              "{logicId=10007,proId=10002,posNode=10001,type=2,params={\"say \\\"hi\\\"\\\\\",\"a\\nb\"}}},inss={"
              "{logicId=10008,proId=10002,posNode=10001,type=6,params={1},time=0,skip=0},"
              "{logicId=10010,proId=10002,posNode=10001,type=8,params={1.5,0},time=0,skip=0}}}}},"
              "[10003]={logicId=10003,x=20,y=30,lasts={10001},nexts={},tRoad={},process={}},"
              "[10005]={logicId=10005,x=40,y=0,lasts={},nexts={},tRoad={},process={}},},}\nreturn M");

    const AreaData back = readAreaModule(text);
    EXPECT_EQ(back.mapInfo.scale, 150);
    EXPECT_EQ(back.tNodeList.at(10003).lasts, std::vector<int>{10001});
    EXPECT_EQ(back.tNodeList.at(10001).nexts, std::vector<int>{10003}) << "the link to a deleted node is dropped";
    const LogicProcessData& process = back.tNodeList.at(10001).process.at(0);
    EXPECT_EQ(process.cdns[2].params[0].text(), "say \"hi\"\\");
    EXPECT_EQ(process.cdns[2].params[1].text(), "a\nb");
    EXPECT_EQ(process.inss[1].params[0].asReal(), 1.5);
    EXPECT_EQ(seriseAreaConfig(back), text) << "written again, the module is the same";
}

// Id lists carry a comma after the last entry, but an empty list has none. A default area still
// writes its mapInfo, with scale 100.00.
TEST_F(DupData, EmptyAreasAndIdListsHaveTheirFixedTexts) {
    EXPECT_EQ(seriseAreaConfig({}), "local M={mapInfo={x=0,y=0,scale=100.00},bg={},tNodeList={},}\nreturn M");
    EXPECT_EQ(seriseIdList({1, 2, 5}), "local M = {1,2,5,}\nreturn M");
    EXPECT_EQ(seriseIdList({}), "local M = {}\nreturn M");
    const AreaData empty = readAreaModule("local M={bg=5,tNodeList={}}\nreturn M");
    EXPECT_EQ(empty.mapInfo.scale, 100) << "a missing mapInfo is x 0, y 0, scale 100";
    EXPECT_TRUE(empty.bg.empty()) << "a bg that is no list is none";
}

// An area's block starts at its id times 10000, so area 12 begins with 120001 when nothing is used
// yet, and area 1 can go up to 19999.
TEST_F(DupData, EachAreaCountsItsLogicIdsInItsOwnBlock) {
    DupLogicIdCounter fresh(12, {});
    EXPECT_EQ(fresh.genNewDupLogicId(), 120001);
    EXPECT_EQ(fresh.genNewDupLogicId(), 120002);

    AreaData area;
    area.tNodeList[10001] = {.logicId = 10001};
    // The instruction's 10219 is the highest id here. A counter that looked at nodes alone would
    // hand out 10002, and one that stopped at processes 10101, which could collide with ids in
    // use.
    area.tNodeList[10001].process = {{.logicId = 10100, .inss = {{.logicId = 10219}}}};
    DupLogicIdCounter used(1, area);
    EXPECT_EQ(used.genNewDupLogicId(), 10220) << "the highest id of any kind, plus 1";

    // With 19998 taken, one id is left. The next would be 20000, which lies in area 2's block, so
    // the counter gives nullopt and callers have to handle a full area.
    area.tNodeList[19998] = {.logicId = 19998};
    DupLogicIdCounter full(1, area);
    EXPECT_EQ(full.genNewDupLogicId(), 19999);
    EXPECT_EQ(full.genNewDupLogicId(), std::nullopt) << "no id passes into area 2";
}

TEST_F(DupData, ADungeonFileEscapesItsTextsAndLeavesMissingAreasOut) {
    mainDupConfig dungeon = defaultDupConfig(7);
    dungeon.name = "甲\"乙\\";
    dungeon.passdes = "一\n二";
    // Area 4 is dropped because the callback says it does not exist. Area 1 stands twice and both
    // entries are kept in order; sizes left unset are written as 0.
    dungeon.areaList = {{.id = 1, .x = 5, .y = 6, .wid = 700, .hei = 500}, {.id = 4}, {.id = 1, .x = -3}};
    const std::string text = seriseDupConfig(dungeon, [](int area) { return area != 4; });
    EXPECT_EQ(text,
              "local M = {id = 7,name = \"甲\\\"乙\\\\\",enterNodeId = 0,passdes = \"一\\n二\",farbg = 0, version = 0, "
              "wid = 100,hei = 100,areaList = {{id = 1,x = 5,y = 6,wid = 700,hei = 500},{id = 1,x = -3,y = 0,wid = "
              "0,hei = 0},},} return M");
    const mainDupConfig back = fromValue<mainDupConfig>(parseMysteryData(text));
    EXPECT_EQ(back.name, dungeon.name);
    EXPECT_EQ(back.passdes, dungeon.passdes);
    EXPECT_EQ(back.areaList.size(), 2u);
}

TEST_F(DupData, TheServerModuleListsNeighboursFirstThenEveryProcessConditionAndInstruction) {
    AreaData six;
    six.tNodeList[60001] = {.logicId = 60001, .nexts = {60002}};
    six.tNodeList[60002] = {.logicId = 60002, .lasts = {60001}, .nexts = {60003}};
    six.tNodeList[60003] = {.logicId = 60003, .lasts = {60002}};
    LogicProcessData process{.logicId = 60010, .type = 1};
    // Condition 60011 of type 5 gets no get_condition clause and is left out of its process's
    // list, which reads [60012, 60013]. Type 6 is filled up to two parameters, so {60020} becomes
    // [60020,0].
    process.cdns = {condition(60011, 5, {1000}), condition(60012, 3, {60003}), condition(60013, 6, {60020})};
    // Instruction 60014 of type 9 gets no clause. 60015 is written with logic_node = 60010, the
    // process that holds it.
    process.inss = {{.logicId = 60014, .type = 9}, {.logicId = 60015, .type = 5, .params = {3, 10, 20, 0, "x\"y"}}};
    // Process 60016 has no conditions but still gets a clause with an empty list, which keeps it
    // apart from an unknown id, whose answer is undefined.
    six.tNodeList[60002].process = {process, {.logicId = 60016, .type = 3}};
    AreaData seven;
    seven.tNodeList[70001] = {.logicId = 70001};

    mainDupConfig dungeon = defaultDupConfig(3);
    dungeon.enterNodeId = 60001;
    dungeon.version = 4;
    dungeon.areaList = {{.id = 6}, {.id = 5}, {.id = 7}};
    const std::string text = seriseDupServerModule(dungeon, [&](int area) -> std::optional<AreaData> {
        if (area == 5) return std::nullopt;
        return area == 6 ? six : seven;
    });
    EXPECT_EQ(
        text,
        "-module(data_mystery_dup3).\n\n-include(\"record/data_mystery_spec_record.hrl\").\n\n"
        "-export([get_baseinfo/0,get_nearpos/1,get_logiccdns/1,get_condition/1,get_instruct/1]).\n\n"
        "get_baseinfo()->\n    #mystery_base_info\n    {\n        enter_node = 60001,\n        version = 4\n    }.\n\n"
        "get_nearpos(60001)->\n    [60002];\n\nget_nearpos(60002)->\n    [60001,60003];\n\n"
        "get_nearpos(60003)->\n    [60002];\n\nget_nearpos(70001)->\n    [];\n\n"
        "get_nearpos(_)->\n    undefined.\n\n"
        "get_logiccdns(60010)->\n    [60012, 60013];\n\nget_logiccdns(60016)->\n    [];\n\n"
        "get_logiccdns(_)->\n    undefined.\n\n"
        "get_condition(60012)->\n    #mystery_condition\n    {\n        logic_id = 60012,\n        type = 3,\n"
        "        params = [60003]\n    };\n\n"
        "get_condition(60013)->\n    #mystery_condition\n    {\n        logic_id = 60013,\n        type = 6,\n"
        "        params = [60020,0]\n    };\n\n"
        "get_condition(_)->\n    undefined.\n\n"
        "get_instruct(60015)->\n    #mystery_instruct\n    {\n        logic_id = 60015,\n        logic_node = 60010,\n"
        "        type = 5,\n        params = [3,10,20,0,\"x\\\"y\"]\n    };\n\n"
        "get_instruct(_)->\n    undefined.\n\n");

    const std::optional<MysteryServerModule> read = parseMysteryServerModule(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->enter_node, 60001);
    EXPECT_EQ(read->version, 4);
    EXPECT_EQ(read->nearpos.at(60002), std::vector<int>({60001, 60003}));
    EXPECT_TRUE(read->nearpos.at(70001).empty());
    EXPECT_EQ(read->nearpos.size(), 4u) << "the clause for any other id is none";
    EXPECT_EQ(read->logiccdns.at(60010), std::vector<int>({60012, 60013}));
    EXPECT_FALSE(parseMysteryServerModule("-module(other)."));

    // The node ids of area six start with 6, so this prefix would find a clause for any of them,
    // whereas the closing get_nearpos(_) does not match it.
    dungeon.areaList.clear();
    EXPECT_EQ(seriseDupServerModule(dungeon, [](int) { return std::nullopt; }).find("get_nearpos(6"),
              std::string::npos);
}

TEST_F(DupData, TheEngineLoadsTheModulesThatTheEditorWrites) {
    // The area is stored under the module name that belongs to id 9, where loadDupAreaConfig looks
    // for it. The link from 90001 to 90002 is given in one direction, and the loader still has to
    // fill in the lasts of 90002.
    ConfigCom::substituteFile(mysteryDataFile("dupAreaConfig9"), seriseAreaConfig([] {
                                  AreaData area;
                                  area.tNodeList[90001] = {.logicId = 90001, .x = 10, .y = 20, .nexts = {90002}};
                                  area.tNodeList[90002] = {.logicId = 90002, .x = 30, .y = 20};
                                  return area;
                              }()));
    mainDupConfig dungeon = defaultDupConfig(905);
    dungeon.enterNodeId = 90001;
    dungeon.areaList = {{.id = 9, .x = 100}};
    ConfigCom::substituteFile(mysteryDataFile("mainDupConfig905"), seriseDupConfig(dungeon, [](int) { return true; }));
    const std::optional<MysteryDupConfig> loaded = loadMainDupConfig(905);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->areaList.at(0).x, 100);
    EXPECT_EQ(loadDupAreaConfig(9)->tNodeList.at(90002).lasts, std::vector<int>{90001});
    // The text declares M but returns X, so it yields no table. The loader must throw here and not
    // return an empty optional.
    ConfigCom::substituteFile(mysteryDataFile("mainDupConfig906"), "local M = {id = 906,} return X");
    EXPECT_THROW(loadMainDupConfig(906), std::exception) << "a damaged module names itself";
}

}  // namespace

namespace {

// Each dungeon module, read and written again, must give the same text, so saving a dungeon
// without editing it leaves its client module as it was.
TEST_F(DupData, TheShippedModulesAreTheEditorsText) {
    const std::vector<int> dungeons = loadMysteryIdList("mainDupIdsConfig");
    EXPECT_EQ(ConfigCom::readFile(mysteryDataFile("mainDupIdsConfig")), seriseIdList(dungeons));
    EXPECT_EQ(ConfigCom::readFile(mysteryDataFile("dupAreaIdsConfig")),
              seriseIdList(loadMysteryIdList("dupAreaIdsConfig")));
    for (int id : dungeons) {
        const std::optional<MysteryDupConfig> dungeon = loadMainDupConfig(id);
        ASSERT_TRUE(dungeon) << id;
        EXPECT_EQ(ConfigCom::readFile(mysteryDataFile(formatText("mainDupConfig%d", id))),
                  seriseDupConfig(*dungeon, [](int area) { return loadDupAreaConfig(area).has_value(); }))
            << id;
    }
    // The shipped areas keep the parameters they were written with: areas 7, 9, 10 and 11 hold entries with fewer
    // values than their kinds list today, which the editor would write out in full. The others are the editor's text.
    for (int id : {1, 2, 3, 5, 6, 8, 12}) {
        const std::string text = *ConfigCom::readFile(mysteryDataFile(formatText("dupAreaConfig%d", id)));
        EXPECT_EQ(seriseAreaConfig(*loadDupAreaConfig(id)), text) << id;
    }
}

}  // namespace

namespace {

// The four ranges hold 7, 15, 4 and 8 ids, 34 in all. The ids are compared in table order, so a
// moved row fails as well.
TEST_F(DupData, TheAreaBackgroundsAreTheShipped34) {
    installArt();
    std::vector<int> ids;
    for (const MysteryAreaBgRow& row : mysteryAreaBgConfig) {
        ids.push_back(row.id);
        EXPECT_EQ(row.mapName, row.id);
        EXPECT_EQ(row.name, std::to_string(row.id));
        EXPECT_TRUE(files().isFileExist(row.picture())) << row.picture();
    }
    std::vector<int> wanted;
    for (const auto& [from, to] : {std::pair{1001, 1007}, {2000, 2014}, {3001, 3004}, {4001, 4008}}) {
        for (int id = from; id <= to; ++id) wanted.push_back(id);
    }
    EXPECT_EQ(ids, wanted);
    EXPECT_EQ(findMysteryAreaBg(2014)->picture(), "uires/mystery/map/2014.png");
    // A lookup with an unknown id returns null and also leaves a line in the log, which the next
    // check looks for.
    EXPECT_EQ(findMysteryAreaBg(1), nullptr);
    EXPECT_THAT(log, testing::Contains(testing::HasSubstr("mysteryAreaBgConfig没有id：1")));
}

}  // namespace
