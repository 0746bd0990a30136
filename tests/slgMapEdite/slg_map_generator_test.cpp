/*
 * Checks how templates become world data: templates of ten by ten tiles are laid into the cells of
 * the world, and borders and the summit's cloud take precedence over them. Some tests call
 * generate on a table and look up single tiles of the result; others call run, which also writes
 * the modules and has the client play the new data. Keys are x * 1000 + y, and a cell shifts its
 * template by ten tiles a step, so cell (1, 1) keeps the template's own keys. Further tests cover
 * the module reader, the mine figures and the choice of an element's picture.
 */
#include <gtest/gtest.h>

#include "config/Settings.h"
#include "config/WorldMapConfig.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "protocol/record_text.h"
#include "slgMapEdite/SlgEditorTest.h"
#include "ui/slg/SlgElemLayout.h"
#include "ui/slgMapEdite/GenSlgBigMap.h"

namespace {

using SlgMapGenerator = SlgEditorTest;

SlgMapTemplateTable templatesOf(std::string_view module) {
    const std::optional<SlgMapTemplateTable> table = slg_map_template::parse(module);
    // A module that does not parse fails the test here, but the caller still gets a table, an
    // empty one, and runs on.
    EXPECT_TRUE(table);
    return table.value_or(SlgMapTemplateTable{});
}

TEST_F(SlgMapGenerator, TheShippedTemplatesGiveTheWorkedExample) {
    EXPECT_EQ(slg_tool_paths::storageRoot(), (base_ / "dev" / "store").string() + "/");
    const SlgMapTemplateTable templates = slg_map_template::load();
    ASSERT_TRUE(templates.contains(17));
    ASSERT_EQ(slgMapConfigGrid(1, 1), 17);
    EXPECT_EQ(SlgMapConfig.getIds().size(), 40u);

    const SlgWorldMap world = GenSlgBigMap::generate(templates);
    EXPECT_EQ(world.getBlock(2003), SLG_MAP_BLOCK_FLAG::speciOneBlock);
    ASSERT_TRUE(world.getElement(2009));
    // 212.03 / 106 and 954.31 / 106 are just over 2 and 9, and the placement is kept under tile
    // (2, 9).
    EXPECT_EQ(world.getElement(2009)->front().element_id, 1101);
    EXPECT_DOUBLE_EQ(world.getElement(2009)->front().posX, 212.03);
    // The peak's footprint reaches the world's lower edge: it is left out, and the blocking it brought is lifted.
    EXPECT_FALSE(world.getElement(8002));
    // The footprint on (8, 2) takes in (7, 2) and (8, 1) as well. The tiles of row 2 lose their
    // flag, while (8, 1) keeps the border's.
    EXPECT_FALSE(world.getBlock(8002));
    EXPECT_FALSE(world.getBlock(7002));
    EXPECT_EQ(world.getBlock(8001), SLG_MAP_BLOCK_FLAG::splitBlock);
    // Borders and the summit's cloud win over templates; the summit's inner 38 × 38 tiles are cloud.
    EXPECT_EQ(world.getBlock(convetGridToKey(51, 120)), SLG_MAP_BLOCK_FLAG::splitBlock);
    EXPECT_EQ(world.getBlock(convetGridToKey(200, 200)), SLG_MAP_BLOCK_FLAG::cloudBlock);
    // Read this as an equality: (181, 181) is still border, one tile outside the cloud, whose 38
    // tiles run from 182 to 219.
    EXPECT_FALSE(world.getBlock(convetGridToKey(181, 181)) != SLG_MAP_BLOCK_FLAG::splitBlock);

    const std::string client = world_map::write(world);
    EXPECT_TRUE(client.starts_with("local M={}\nM.block={}\nM.element={}\nM.block={\n"));
    EXPECT_NE(client.find("\n[2009]={\n{element_id=1101,posX=212.03,posY=954.31},\n},\n"), std::string::npos);
    EXPECT_TRUE(client.ends_with("}\nreturn M"));
    const std::optional<SlgWorldMap> back = world_map::parse(client);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->block, world.block);
    // A change to the generator or to the shipped templates that alters the output fails here
    // until the shipped world data is generated anew.
    EXPECT_TRUE(client == world_map::write(*SlgWorldMapConfig)) << "the game ships this output as its world data";
}

TEST_F(SlgMapGenerator, TemplatesYieldToBordersTheRingTakesTemplateZeroAndFootprintsOnBordersAreLifted) {
    // The building covers (60, 60) and (61, 60) by its two offsets. Row 1 of the map table puts
    // template 5 into cells (1, 1) and (2, 1).
    SlgFuncBuildingConfig.substitute(R"({"id": 1, "pos": [60, 60], "block": [[0, 0], [1, 0]]})");
    SlgMapConfig.substitute(R"({"id": 1, "gridX1": 5, "gridX2": 5})");
    const SlgMapTemplateTable templates = templatesOf(R"(local M = {}
M[0] = 
    {
        id = 0,
        block = {[10010] = 1,[1001] = 1,},
        element = {
            {guid = 1,element_id = 1101, posX = 1060.00, posY = 1070.00},
        },
    }
M[5] = 
    {
        id = 5,
        block = {[1001] = 5,[2002] = 1,[3003] = 1,},
        element = {
            {guid = 1,element_id = 1102, posX = 1071.00, posY = 530.00},
            {guid = 2,element_id = 1101, posX = 106.00, posY = 106.00},
            {guid = 3,element_id = 1201, posX = 212.00, posY = 212.00},
            {guid = 4,element_id = 9999, posX = 500.00, posY = 500.00},
        },
    }
return M)");
    const SlgWorldMap world = GenSlgBigMap::generate(templates);
    EXPECT_EQ(world.getBlock(60060), SLG_MAP_BLOCK_FLAG::funcBuiding);
    EXPECT_EQ(world.getBlock(61060), SLG_MAP_BLOCK_FLAG::funcBuiding);
    EXPECT_EQ(world.getBlock(1001), SLG_MAP_BLOCK_FLAG::splitBlock) << "a border is no template's";
    EXPECT_EQ(world.getBlock(3003), SLG_MAP_BLOCK_FLAG::block);
    EXPECT_EQ(world.getBlock(13003), SLG_MAP_BLOCK_FLAG::block) << "cell (2, 1) moves by ten tiles";
    // Element 1102 at x = 1071 lies on tile column 11; 1101 at (106, 106) is on the border tile (1, 1).
    EXPECT_TRUE(world.getElement(11005));
    EXPECT_FALSE(world.getElement(1001));
    // The 2 × 2 element on tile (2, 2) reaches the border tiles (1, 1), (1, 2) and (2, 1): it is left out, and the
    // flag that its template gave tile (2, 2) is lifted with it.
    EXPECT_FALSE(world.getElement(2002));
    EXPECT_FALSE(world.getBlock(2002));
    // Lifting a footprint spares the border's own flags: (2, 1) lies under the element too and
    // stays as it was.
    EXPECT_EQ(world.getBlock(2001), SLG_MAP_BLOCK_FLAG::splitBlock);
    // Template 0 stands in the ring around the grid. Its local key 10010 gives key 0 in cell (0, 0), which is left
    // out, and keys 10 and 10000 in cells (0, 1) and (1, 0), which lie in 1 … 400400 and are kept.
    EXPECT_FALSE(world.getBlock(0));
    EXPECT_EQ(world.getBlock(10), SLG_MAP_BLOCK_FLAG::block);
    EXPECT_EQ(world.getBlock(10000), SLG_MAP_BLOCK_FLAG::block);
    // In cell (0, 0) the placement at (1060, 1070) counts as local tile (10, 10), and ten less
    // each way gives key 0. So 1070 still belongs to row 10, while 1071 above already falls on
    // column 11.
    EXPECT_TRUE(world.getElement(0)) << "placements of the ring are written under whatever key they fall";

    const std::string server = GenSlgBigMap::serverModule(world);
    EXPECT_TRUE(server.starts_with("-module(data_world_map).\n\n-export([get/1, get_1/0, get_single/0]).\n\n"));
    EXPECT_NE(server.find("get(3003)-> 1;\n\n"), std::string::npos);
    EXPECT_NE(server.find("get(_)->\n\tundefined.\n\n"), std::string::npos);
    // get_single lists tiles of flag 5. Template 5 has its one such flag on local tile (1, 1),
    // which is border in both of its cells, so the list is empty.
    EXPECT_TRUE(server.ends_with("get_single()->\n    [].\n\n"));
}

TEST_F(SlgMapGenerator, ARunWritesBothModulesAndTheWorldMapPlaysThem) {
    shipTemplates(R"(local M = {}
M[17] = 
    {
        id = 17,
        block = {[5005] = 5,},
        element = {
        },
    }
return M)");
    ASSERT_TRUE(GenSlgBigMap::run());
    EXPECT_EQ(toasts().back(), "生成slg大地图数据成功，请提交数据");
    const std::string client = readFile(workspace() / "cfg/client/config/data_world_map");
    EXPECT_NE(client.find("\n[5005]=5,\n"), std::string::npos);
    EXPECT_EQ(client.find('\r'), std::string::npos);
    const std::string server = readFile(workspace() / "cfg/server/data/data_world_map.erl");
    EXPECT_NE(server.find("get_single()->\n    [5005,"), std::string::npos);
    EXPECT_EQ(SlgWorldMapConfig->getBlock(5005), SLG_MAP_BLOCK_FLAG::speciOneBlock) << "the client plays the new data";
    EXPECT_FALSE(SlgWorldMapConfig->getBlock(10025));

    // A debug run writes only the client module, into the layout project.
    std::filesystem::remove_all(workspace());
    // The first run's files are gone by now, so the missing workspace below speaks for this run
    // alone.
    ASSERT_TRUE(GenSlgBigMap::run(true));
    EXPECT_TRUE(std::filesystem::exists(layoutConfig() / "data_world_map"));
    EXPECT_FALSE(std::filesystem::exists(workspace()));
}

TEST_F(SlgMapGenerator, AFileThatCannotBeWrittenIsNamedAndNoSuccessIsShown) {
    // A folder where the server module should go keeps it from being written.
    std::filesystem::create_directories(workspace() / "cfg/server/data/data_world_map.erl");
    EXPECT_FALSE(GenSlgBigMap::run());
    ASSERT_FALSE(toasts().empty());
    EXPECT_NE(toasts().back().find("data_world_map.erl"), std::string::npos);
    EXPECT_EQ(std::ranges::count(toasts(), std::string("生成slg大地图数据成功，请提交数据")), 0);
}

TEST_F(SlgMapGenerator, ADebugBuildStopsAtAMineWithoutItsFigure) {
    setDebugLevel(1);
    EXPECT_NO_THROW(SlgMineMaxLv.load()) << "every shipped mine has its figure";
    // The row names a picture that is not there. At level 1 loading throws, at level 0 the same
    // row loads. EXPECT lets a failed check run on to the line that sets the level back.
    WorldMineConfig.substitute(R"({"id": 1, "lv": 1, "type": 0, "imgName": "missing/mine_figure"})");
    EXPECT_THROW(SlgMineMaxLv.load(), Error);
    setDebugLevel(0);
    EXPECT_NO_THROW(SlgMineMaxLv.load());
}

TEST(SlgModuleText, AModuleIsReadAsDataAndNothingElse) {
    // The second assignment to M.block replaces the first. The written client module relies on
    // this, as it sets block empty before it fills it.
    const Value module =
        common_util::unserializeModule("local M={}\nM.block={}\nM.block={[3]=1,}\nM[7]={x=1}\nreturn M");
    EXPECT_EQ(module["block"][3].asInt(), 1);
    EXPECT_EQ(module[7]["x"].asInt(), 1);
    // Refused in turn are a call as a statement, a call as a value, a missing return, a return of
    // another name, a return without the local table, and a statement after the return. Each gives
    // nil and does not throw.
    for (const char* bad : {"local M={}\nos.exit()\nreturn M", "local M={}\nM.x=f()\nreturn M", "local M={}",
                            "local M={}\nreturn N", "return {}", "local M={}\nreturn M\nM.x=1"}) {
        EXPECT_TRUE(common_util::unserializeModule(bad).isNil()) << bad;
    }
}

TEST_F(SlgMapGenerator, TheDebugModeDrawsDecorWithTheLayoutProjectsPicturesWhereItHasThem) {
    const SlgMapElementRow& drawn = SlgMapElementConfig.at(1101);
    const SlgMapElementRow& undrawn = SlgMapElementConfig.at(1102);
    const std::filesystem::path own =
        base_ / "dev/store/uiproject/res/SrcAtlas/atlas/slg/element" / "slg_elem1_d_101.png";
    // These bytes are no real picture: the choice goes by the file being there. The path comes
    // back without its extension.
    writeFile(own, "picture");
    EXPECT_EQ(SlgElemLayout::elementPicture(drawn), "slg_elem1_d_101") << "outside the debug mode, the installed one";
    settings().DebugCfg.SLG_DEBUG_MODOl = true;
    EXPECT_EQ(SlgElemLayout::elementPicture(drawn) + ".png", own.string());
    EXPECT_EQ(SlgElemLayout::elementPicture(undrawn), "slg_elem1_d_102") << "none drawn there: the installed one";
    settings().DebugCfg.SLG_DEBUG_MODOl = false;
}

}  // namespace
