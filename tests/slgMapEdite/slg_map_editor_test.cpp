/*
 * Drives the template editor through its own buttons, taps and keys, and reads the outcome from
 * the editor's table, its tile flags and the saved files. Apart from the test of a fully blocked
 * template, each test ships a module of two templates and then opens the editor, which selects the
 * lowest id at once. Touch points come from a tile grid of 106 units, and a tile's key is x * 1000
 * + y. Edits stay in the open editor until a save writes the same text to the workspace and to the
 * layout project.
 */
#include <gtest/gtest.h>

#include "engine/input/InputDispatcher.h"
#include "engine/input/Keyboard.h"
#include "engine/widget/Button.h"
#include "engine/widget/ScrollView.h"
#include "slgMapEdite/SlgEditorTest.h"
#include "ui/common/UIManager.h"
#include "ui/slgMapEdite/CCslgMapEditeUI.h"

namespace {

class SlgMapEditor : public SlgEditorTest {
protected:
    CCslgMapEditeUI& open() {
        CCslgMapEditeUI& editor = CCslgMapEditeUI::open();
        step();
        return editor;
    }
    void ctrl(bool pressed) { key(Key::LeftCtrl, pressed); }
    // Aims at the tile's centre, since the default inset of 53 is half of 106: tile (5, 5) is
    // tapped at (477, 477) of the tile area.
    void tapTile(CCslgMapEditeUI& editor, int x, int y) { player.tapAt(tilePoint(editor, x, y)); }
};

// The ids 3 and 8 leave a gap, so that an id counted on from the highest (9) differs from one
// taken from the number of templates (3) or from the first free number.
constexpr std::string_view kTwoTemplates = R"(local M = {}
M[3] = 
    {
        id = 3,
        block = {[2002] = 1,[20020] = 1,[4004] = 0,},
        element = {
        },
    }
M[8] = 
    {
        id = 8,
        block = {},
        element = {
            {element_id = 1101, posX = 100.50, posY = 200.25},
        },
    }
return M)";

TEST_F(SlgMapEditor, BlockModePaintsTilesAndCtrlSSavesTheExactTextToBothFiles) {
    shipTemplates(kTwoTemplates);
    CCslgMapEditeUI& editor = open();
    EXPECT_EQ(editor.getSelectMapId(), 3) << "the lowest id is selected";
    EXPECT_EQ(editor.getSelectElement(), 1101) << "the first element of group 1";
    EXPECT_TRUE(player.sees("id = 8"));
    EXPECT_TRUE(player.sees("分组1"));

    player.tap("btnEditeBlock");
    EXPECT_EQ(player.node<Button>("btnEditeBlock").getTitleString(), "返回");
    ctrl(true);
    tapTile(editor, 5, 5);
    EXPECT_EQ(editor.getGridBlock(5, 5), 1) << "a Ctrl tap on a free tile gives 1";
    tapTile(editor, 5, 5);
    EXPECT_EQ(editor.getGridBlock(5, 5), 5);
    ctrl(false);
    // What a tap does depends on the Ctrl key at that moment: with it a free tile goes to 1 and
    // then to 5, without it a 5 goes back to 0 and a free tile to 1.
    tapTile(editor, 5, 5);
    EXPECT_EQ(editor.getGridBlock(5, 5), 0) << "a plain tap clears 5";
    tapTile(editor, 4, 6);
    EXPECT_EQ(editor.getGridBlock(4, 6), 1);
    EXPECT_EQ(editor.getGridWidget(4, 6).getColor().r, 255);
    player.shot("slg-editor-block-mode");

    // S acts on release with the left Ctrl key held; the right one does nothing.
    key(Key::RightCtrl, true);
    // A release alone is sent, because the release is what saves; with the right Ctrl key held it
    // must write nothing.
    key(Key::Character, false, 's');
    key(Key::RightCtrl, false);
    EXPECT_FALSE(std::filesystem::exists(workspace() / "cfg/client/config/SlgMapTemplte"));
    ctrl(true);
    key(Key::Character, true, 's');
    EXPECT_FALSE(std::filesystem::exists(workspace() / "cfg/client/config/SlgMapTemplte"));
    key(Key::Character, false, 's');
    ctrl(false);
    EXPECT_EQ(toasts().back(), "保存成功");
    const std::string saved = readFile(workspace() / "cfg/client/config/SlgMapTemplte");
    EXPECT_EQ(saved, readFile(layoutConfig() / "SlgMapTemplte"));
    // Keys above 10010 and flags 0 are dropped; a placement without guid takes its list index.
    EXPECT_EQ(saved, R"(local M = {}
M[3] = 
    {
        id = 3,
        block = {[2002] = 1,[4006] = 1,},
        element = {
        },
    }
M[8] = 
    {
        id = 8,
        block = {},
        element = {
            {guid = 1,element_id = 1101, posX = 100.50, posY = 200.25},
        },
    }
return M)");
}

TEST_F(SlgMapEditor, AFullyBlockedTemplateIsOneBlockLine) {
    SlgMapTemplate full{.id = 16};
    for (int x = 1; x <= 10; ++x) {
        for (int y = 1; y <= 10; ++y) full.block[x * 1000 + y] = 1;
    }
    // The 100 tiles share one line. The seven line ends follow the header, the opening brace, id,
    // block, the opening and the closing of element, and the closing brace.
    const std::string text = slg_map_template::seriseConfigItem(full);
    EXPECT_EQ(std::ranges::count(text, '\n'), 7);
    EXPECT_TRUE(text.starts_with("M[16] = \n    {\n        id = 16,\n        block = {[1001] = 1,[1002] = 1,"));
    EXPECT_TRUE(text.ends_with("[10010] = 1,},\n        element = {\n        },\n    }\n"));
}

TEST_F(SlgMapEditor, TemplateIdsAreNeverHandedOutTwiceWhileOpen) {
    shipTemplates(kTwoTemplates);
    CCslgMapEditeUI& editor = open();
    player.tap("btnAddMap");
    EXPECT_TRUE(editor.getTable().contains(9));
    EXPECT_EQ(editor.getSelectMapId(), 3) << "a new template leaves the selection";
    player.tapText("id = 9");
    EXPECT_EQ(editor.getSelectMapId(), 9);
    player.tap("btnDelMap").tapText("确定");
    EXPECT_FALSE(editor.getTable().contains(9));
    EXPECT_EQ(editor.getSelectMapId(), 3);
    // Id 9 was given out and deleted, so counting from the highest id in the table would give 9
    // again; the editor goes on to 10.
    player.tap("btnCopyMap");
    EXPECT_EQ(editor.getSelectMapId(), 10) << "the copy takes the next id of this opening, and is selected";
    EXPECT_EQ(editor.getTable().at(10).block, editor.getTable().at(3).block);
    player.tap("btnDelMap").tapText("确定");
    player.tap("btnClose");
    EXPECT_FALSE(Game.uiManager->getLayer<CCslgMapEditeUI>());

    // Nothing was saved, so the files still hold 3 and 8, and the new opening counts on from 8.
    CCslgMapEditeUI& reopened = open();
    player.tap("btnAddMap");
    EXPECT_TRUE(reopened.getTable().contains(9)) << "after reopening, the highest saved id plus 1";
}

TEST_F(SlgMapEditor, ADropBlocksTheFootprintAndACancelledDragPutsEverythingBack) {
    shipTemplates(kTwoTemplates);
    CCslgMapEditeUI& editor = open();
    player.tap("btnEditeBlock");
    ctrl(true);
    tapTile(editor, 4, 4);
    tapTile(editor, 4, 4);
    ctrl(false);
    player.tap("btnEditeBlock");
    ASSERT_EQ(editor.getGridBlock(4, 4), 5);

    // The 2 × 2 peak, placed under the middle of the screen: recorded at once, blocking nothing yet.
    player.drag("lvItem", {-500, 0});
    player.tapText("1201");
    player.tap("btnAddMapItem");
    Node* peak = editor.getSelectElementObj();
    ASSERT_TRUE(peak);
    ASSERT_EQ(editor.getTable().at(3).element.size(), 1u);
    EXPECT_EQ(editor.getTable().at(3).element[0].element_id, 1201);
    EXPECT_EQ(editor.getGridBlock(4, 4), 5);

    // Dropped with its anchor on tile (4, 4): it snaps to the tile's far corner and blocks four tiles, over the 5.
    const Vec2 grip = peak->getGlobalFixedBoundingBox().center();
    // The finger has to land on the picture, but the anchor decides the tile. The drag therefore
    // covers the way from the anchor to the target, which lies 30 units inside the far corner: 4 *
    // 106 - 30 = 394, and the drop snaps that to 424.
    player.drag(grip, grip + tilePoint(editor, 4, 4, 30) - anchorOf(*peak));
    EXPECT_EQ(editor.elementPosToGrid(peak->getPosition()), (SlgGrid{4, 4}));
    for (const auto& [x, y] : {std::pair{4, 4}, {4, 3}, {3, 4}, {3, 3}})
        EXPECT_EQ(editor.getGridBlock(x, y), 1) << x << y;
    EXPECT_EQ(editor.getGridBlock(5, 5), 0);
    EXPECT_NEAR(editor.getTable().at(3).element[0].posX, 424, 1.5);
    EXPECT_NEAR(editor.getTable().at(3).element[0].posY, 424, 1.5);
    player.tap("btnMinusScale").tap("btnMinusScale").tap("btnMinusScale");
    player.shot("slg-editor-dropped");
    player.tap("btnAddScale").tap("btnAddScale").tap("btnAddScale");

    // A drag that is cancelled leaves the element and its footprint as they were.
    const Vec2 before = peak->getPosition();
    const Vec2 from = peak->getGlobalFixedBoundingBox().center();
    // Raw touches are sent here because the gesture has to end in a cancel and not in a release.
    inputDispatcher().touchBegan(0, from);
    step();
    for (int move = 1; move <= 5; ++move) {
        inputDispatcher().touchMoved(0, from + Vec2{40.0 * move, 0});
        step();
    }
    // The 5 that the drop overwrote does not come back: the footprint's tiles go to 0.
    EXPECT_EQ(editor.getGridBlock(4, 4), 0) << "the first move frees the footprint";
    inputDispatcher().touchCancelled(0);
    step();
    EXPECT_EQ(peak->getPosition(), before);
    for (const auto& [x, y] : {std::pair{4, 4}, {4, 3}, {3, 4}, {3, 3}})
        EXPECT_EQ(editor.getGridBlock(x, y), 1) << x << y;

    // Removing it frees its footprint and its placement.
    player.tap("btnDelMapItem");
    EXPECT_EQ(editor.getGridBlock(3, 3), 0);
    EXPECT_TRUE(editor.getTable().at(3).element.empty());
}

TEST_F(SlgMapEditor, ZoomStaysInItsBoundsAndKeepsTheInnerSizeAtLeastTheContents) {
    shipTemplates(kTwoTemplates);
    CCslgMapEditeUI& editor = open();
    auto& scroll = player.node<ScrollView>("scv");
    for (int i = 0; i < 6; ++i) player.tap("btnMinusScale");
    EXPECT_DOUBLE_EQ(editor.getScale(), 0.2);
    // Scale 1 needs 2200 × 1600. At 0.2 the contents shrink to 440 × 320, yet the inner size stays
    // at 2200 × 1600; at 4 it grows with them to 8800 × 6400.
    EXPECT_EQ(scroll.getInnerContainerSize(), (Size{2200, 1600}));
    for (int i = 0; i < 20; ++i) player.tap("btnAddScale");
    EXPECT_DOUBLE_EQ(editor.getScale(), 4);
    EXPECT_EQ(scroll.getInnerContainerSize(), (Size{8800, 6400}));
    // The wheel takes 0.02 a notch towards the player, up to 5.
    inputDispatcher().wheel(player.centerOf("scv"), {0, -10});
    step();
    EXPECT_NEAR(editor.getScale(), 4.2, 1e-9);
    player.tapText("id = 8");
    EXPECT_DOUBLE_EQ(editor.getScale(), 1) << "drawing a template resets the zoom";
}

TEST_F(SlgMapEditor, ASaveThatCannotWriteAFileNamesItAndShowsNoSuccess) {
    shipTemplates(kTwoTemplates);
    // A folder under the file's name makes opening that file for writing fail.
    std::filesystem::create_directories(workspace() / "cfg/client/config/SlgMapTemplte");
    open();
    player.tap("btnSaveMap");
    ASSERT_FALSE(toasts().empty());
    EXPECT_NE(toasts().back().find("cfg/client/config/SlgMapTemplte"), std::string::npos);
    EXPECT_EQ(std::ranges::count(toasts(), std::string("保存成功")), 0);
}

}  // namespace
