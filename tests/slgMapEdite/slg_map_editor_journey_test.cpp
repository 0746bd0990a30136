#include <gtest/gtest.h>

#include "config/Settings.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/Keyboard.h"
#include "slg/WorldMapJourney.h"
#include "slgMapEdite/SlgEditorTest.h"
#include "support/ColdStart.h"
#include "ui/slgMapEdite/CCslgMapEditeUI.h"
#include "ui/slgMapEdite/GenSlgBigMap.h"

namespace {

using SlgEditorJourney = WithSlgToolRoot<WorldMapJourney>;

TEST_F(SlgEditorJourney, AnEditedTemplateIsSavedGeneratedAndPlayedOnTheWorldMap) {
    // The console's entry opens the editor on the shipped templates.
    CCslgMapEditeUI& editor = CCslgMapEditeUI::open();
    player.wait(0.2);
    EXPECT_EQ(editor.getSelectMapId(), 1);
    player.tapText("id = 3");
    ASSERT_EQ(editor.getSelectMapId(), 3);

    // A peak, dragged onto tile (5, 5). Its first move frees the tiles under where it was placed.
    player.drag("lvItem", {-500, 0}).tapText("1203").tap("btnAddMapItem");
    Node* peak = editor.getSelectElementObj();
    ASSERT_TRUE(peak);
    const Vec2 grip = peak->getGlobalFixedBoundingBox().center();
    player.drag(grip, grip + tilePoint(editor, 5, 5, 30) - anchorOf(*peak));
    EXPECT_EQ(editor.getGridBlock(4, 4), 1);

    // Then a blocked tile: template 3 lies in the cell of the demo castle, (51 … 60, 41 … 50): its tile (6, 6) is world
    // tile (56, 46).
    player.tap("btnEditeBlock");
    key(Key::LeftCtrl, true);
    player.tapAt(tilePoint(editor, 6, 6));
    key(Key::LeftCtrl, false);
    EXPECT_EQ(editor.getGridBlock(6, 6), 1);
    player.tap("btnMinusScale").tap("btnMinusScale").tap("btnMinusScale").shot("slg-editor-template3-edited");

    key(Key::LeftCtrl, true);
    key(Key::Character, false, 's');
    key(Key::LeftCtrl, false);
    EXPECT_EQ(toasts().back(), "保存成功");
    player.tap("btnClose");

    // The console's "+GENSLGMAP" entry writes the world data, and the client plays it.
    ASSERT_TRUE(GenSlgBigMap::run());
    EXPECT_EQ(toasts().back(), "生成slg大地图数据成功，请提交数据");
    EXPECT_TRUE(std::filesystem::exists(workspace() / "cfg/server/data/data_world_map.erl"));
    EXPECT_EQ(SlgWorldMapConfig->getBlock(56046), SLG_MAP_BLOCK_FLAG::block);
    const auto* placed = SlgWorldMapConfig->getElement(55045);
    ASSERT_TRUE(placed);
    EXPECT_TRUE(std::ranges::any_of(*placed, [](const SlgElementPlacement& p) { return p.element_id == 1203; }));

    CCslgMapUI& map = enterMap();
    player.wait(0.5).shot("slg-editor-world-on-generated-data");
    // A tap on the edited tile offers no castle move: it is blocked now.
    player.tapAt(onScreen(map, 56046)).wait(0.3);
    EXPECT_FALSE(player.finds("btnMove"));
}

TEST_F(SlgEditorJourney, InTheDebugModeTheMapRegeneratesFromTheSavedTemplatesAndTheDeveloperCommandOpensItAtOnce) {
    shipTemplates(R"(local M = {}
M[3] = 
    {
        id = 3,
        block = {[7007] = 5,},
        element = {
        },
    }
return M)");
    settings().DebugCfg.SLG_DEBUG_MODOl = true;
    enterMap();
    settings().DebugCfg.SLG_DEBUG_MODOl = false;
    EXPECT_EQ(SlgWorldMapConfig->getBlock(57047), SLG_MAP_BLOCK_FLAG::speciOneBlock);
    EXPECT_TRUE(std::filesystem::exists(layoutConfig() / "data_world_map"));
    EXPECT_FALSE(std::filesystem::exists(workspace())) << "a debug run writes the client module alone";

    // "+SLG" adds another screen at once, with no clouds between.
    Game.uiManager->getLayer<CCslgMapUI>()->destroy();
    player.wait(0.5);
    CCslgMapUI::openForDeveloper();
    EXPECT_TRUE(Game.uiManager->getLayer<CCslgMapUI>());
    player.waitUntil([] { return Game.slgMapCom->isInSlgMap(); }).wait(0.5).shot("slg-developer-map");
}

class SlgEditorStart : public WithSlgToolRoot<ColdStart> {};

TEST_F(SlgEditorStart, TheStartUpSwitchOpensTheEditorInsteadOfTheLogin) {
    settings().DebugCfg.USE_SLG_MAP_EDITOR = true;
    launch();
    player.waitUntil([] { return Game.uiManager->getLayer<CCslgMapEditeUI>() != nullptr; }, 30);
    EXPECT_TRUE(player.sees("id = 17"));
    player.shot("slg-editor-at-start");
    player.back();
    EXPECT_TRUE(Game.uiManager->getLayer<CCslgMapEditeUI>()) << "the back key does nothing while the switch is set";
    settings().DebugCfg.USE_SLG_MAP_EDITOR = false;
}

}  // namespace
