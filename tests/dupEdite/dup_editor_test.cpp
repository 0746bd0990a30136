/*
 * Drives the dungeon editor through taps, typing, drags and keys, and judges the result by the
 * page's config, the toasts and the files written. Each test starts with the editor open on its
 * dungeon tab, in a workspace inside the test's own folder. A save writes a client module and a
 * server module, and two tests then leave the editor and enter the dungeon to show that the game
 * takes both. Drags pass through the touch input, so distances are checked with a tolerance.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "Game.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/Files.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/TextField.h"
#include "server/features/mystery.h"
#include "support/Journey.h"
#include "ui/common/UIManager.h"
#include "ui/dupEdite/CCDupEdite.h"
#include "ui/dupEdite/CCDupEditeTabUI.h"
#include "ui/dupEdite/DupEditeData.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

std::string fileText(const std::string& path) {
    return readWholeFile(path).value_or("<none>");
}

/// The mid-game player with the dungeon editor open on its dungeon tab. The storage root lies two levels deep in the
/// test's own folder, so that the workspace beside it ("../../workspace") is the test's too.
class DupEditor : public Journey {
protected:
    // The storage root must be set before the editor opens, because the module folder and the
    // server module paths are derived from it. The editor opens on the area tab, so tab2 is tapped
    // to bring up the dungeon page.
    void SetUp() override {
        Journey::SetUp();
        root_ = std::string(std::getenv("XDG_DATA_HOME")) + "/editor/storage/";
        files().setWritablePath(root_);
        CCDupEditeTabUI::open();
        player.wait(0.2);
        ASSERT_TRUE(shell());
        player.tap("tab2");
    }

    // The layer is looked up at each call and is null once the editor has closed. page() needs it,
    // so it may be called while the editor is open and not after.
    CCDupEditeTabUI* shell() const { return Game.uiManager->getLayer<CCDupEditeTabUI>(); }
    CCDupEdite& page() const { return *shell()->getDupPage(); }
    std::string module(std::string_view name) const { return fileText(dup_files::moduleFolder() + std::string(name)); }
    std::string serverModule(int id) const { return fileText(dup_files::serverModulePath(id)); }

    /// The add row follows the dungeons, below what the list shows at first.
    void tapAdd() { player.fling("scvDupList", {0, 900}).wait(1).tap("btnAdd"); }
    void key(Key key, bool pressed, char character = 0) {
        inputDispatcher().key({.key = key, .character = character, .pressed = pressed});
        player.wait(0.05);
    }
    // Ctrl is held around the whole press of S. Its side can be chosen because the left one saves
    // and the right one does not.
    void ctrlS(Key ctrl = Key::LeftCtrl) {
        key(ctrl, true);
        key(Key::Character, true, 's');
        key(Key::Character, false, 's');
        key(ctrl, false);
    }
    /// A point of the dungeon panel on the screen, which the areas placed at its origin cover.
    Vec2 onPanel(Vec2 point = {100, 100}) const { return page().getDupPanel()->convertToWorldSpace(point); }
    std::vector<int> listedIds() const {
        std::vector<int> ids;
        for (const CCDupEdite::DupEntry& entry : page().getDupList()) ids.push_back(entry.id);
        return ids;
    }

    std::string root_;
};

TEST_F(DupEditor, ADungeonIsAddedFilledGivenAreasDraggedResizedAndSaved) {
    EXPECT_EQ(shell()->getCurTab(), CCDupEditeTabUI::DupEdite);
    EXPECT_EQ(page().getSelectDupId(), 1) << "the first listed dungeon, from the workspace's copy of the shipped ones";
    EXPECT_TRUE(player.sees("副本Id:1"));
    EXPECT_EQ(dup_files::moduleFolder(), root_ + "uiproject/res/config/mystery/");
    EXPECT_EQ(std::filesystem::path(dup_files::serverModulePath(3)).lexically_normal(),
              std::filesystem::path(root_ + "../../workspace/cfg/server/data/mystery/data_mystery_dup3.erl")
                  .lexically_normal());
    player.shot("dup-editor-dungeon-1");

    tapAdd();
    EXPECT_EQ(page().getSelectDupId(), 12);
    EXPECT_TRUE(player.sees("id=12"));
    EXPECT_THAT(module("mainDupIdsConfig"), HasSubstr("10,11,12,}"));
    EXPECT_EQ(module("mainDupConfig12"), "<none>") << "a new dungeon has no file until it is written";

    player.type("tfDupName", "新秘境").type("tfDupPassDes", "击败\"守卫\"").type("tfDupEnter", "50001");
    player.type("tfFarBg", "102").type("tfVersion", "3");
    EXPECT_TRUE(player.sees("新秘境")) << "the list shows the name as it is typed";
    EXPECT_TRUE(page().getDupPanel()->at<ImageView>("imgFarBg").isVisible());

    player.tapBeside("区域id = 5", "btnUse").tapBeside("区域id = 6", "btnUse");
    ASSERT_EQ(page().getCurDupConfig()->areaList.size(), 2u);
    EXPECT_EQ(page().getCurDupConfig()->areaList[0].wid, 1600) << "the extent of the area's background";
    player.tapBeside("区域id = 5", "btnUse");
    EXPECT_THAT(toasts(), Contains("区域5已放置在副本中"));
    EXPECT_EQ(page().getCurDupConfig()->areaList.size(), 2u) << "an area stands once in a dungeon";

    // Both areas lie at the panel's origin, so the drag takes hold of the one placed last, area 6
    // at index 1.
    const std::vector<Node*> drawings = player.matches("itemContent");
    ASSERT_EQ(drawings.size(), 2u);
    player.drag(onPanel({50, 50}), onPanel({170, 90}));
    // The grab is taken at the first move of the finger, which the drag then follows: ten steps, the first lost.
    const MysteryAreaPlace moved = page().getCurDupConfig()->areaList[1];
    // The drag spans 120 by 40 and a tenth of it is lost, which leaves 108 and 36.
    EXPECT_NEAR(moved.x, 108, 6);
    EXPECT_NEAR(moved.y, 36, 3);
    // A new dungeon measures 100 by 100. Nine tenths of the 30 and 20 dragged reach it, giving 127
    // and 82.
    player.drag("panDragConner", {30, -20});
    EXPECT_NEAR(page().getCurDupConfig()->wid, 127, 3) << "30 wider";
    EXPECT_NEAR(page().getCurDupConfig()->hei, 82, 3) << "20 shorter";
    player.shot("dup-editor-placed");

    ctrlS();
    EXPECT_THAT(toasts(), Contains("保存成功"));
    const std::string saved = module("mainDupConfig12");
    EXPECT_THAT(saved,
                HasSubstr("local M = {id = 12,name = \"新秘境\",enterNodeId = 50001,passdes = \"击败\\\"守卫\\\"\","
                          "farbg = 102, version = 3,"));
    EXPECT_THAT(saved, HasSubstr(formatText("{id = 6,x = %d,y = %d,", moved.x, moved.y)));
    EXPECT_THAT(serverModule(12), HasSubstr("enter_node = 50001,\n        version = 3"));
    EXPECT_THAT(serverModule(12), HasSubstr("get_nearpos(50001)->"));
}

TEST_F(DupEditor, AnEditedDungeonPlaysAsItWasWritten) {
    const int before = page().getCurDupConfig()->areaList.at(0).x;
    player.drag(onPanel(), onPanel({200, 100}));
    player.tap("btnSaveArea");
    EXPECT_THAT(toasts(), Contains("保存成功"));
    const int after = page().getCurDupConfig()->areaList.at(0).x;
    // Nine of the ten steps take effect, so 90 of the 100 dragged arrive.
    EXPECT_NEAR(after - before, 90, 6);

    player.back();
    EXPECT_FALSE(shell()) << "opened over a scene, the editor closes with the back key";
    Game.mysteryLogicCom->reqEnterMysteryDup(1);
    player.wait(1);
    MysteryInstance* run = Game.mysteryLogicCom->getCurInstance();
    ASSERT_TRUE(run);
    const AreaData shipped = *loadDupAreaConfig(1);
    // A node's place in the dungeon is its place in the area plus the area's place. The shipped x
    // of node 10001 plus the saved x of area 1 must be where the running instance puts it.
    EXPECT_EQ(run->getConfig().getNodePos(10001)->x, shipped.tNodeList.at(10001).x + after);
    player.shot("dup-editor-played");
}

TEST_F(DupEditor, TheLocalServerTakesTheServerModuleWrittenWithThePlayedDungeon) {
    player.type("tfDupEnter", "10002").tap("btnSaveArea").back();
    std::string written = serverModule(1);
    ASSERT_THAT(written, HasSubstr("enter_node = 10002,"));
    // As though the game server's module had been edited apart from the client's.
    written.replace(written.find("enter_node = 10002,"), 19, "enter_node = 10003,");
    ASSERT_TRUE(files().write(dup_files::serverModulePath(1), written));
    Game.mysteryLogicCom->reqEnterMysteryDup(1);
    player.wait(1);
    ASSERT_TRUE(Game.mysteryLogicCom->getCurInstance());
    EXPECT_EQ(me().state<server::MysteryProgress>().run.players.at(0).pos, 10003);
}

TEST_F(DupEditor, DeletingSelectsTheNextAndNewIdsNeverFillGaps) {
    tapAdd();
    tapAdd();
    tapAdd();
    EXPECT_EQ(page().getSelectDupId(), 14);
    // With 12, 13 and 14 added, deleting 13 selects 14, and deleting 14 falls back to 12. The next
    // id is 15, one past the highest given so far, although 13 and 14 are free again.
    page().selectDup(13);
    page().deleteDup(13);
    EXPECT_EQ(page().getSelectDupId(), 14) << "the dungeon that took its place";
    page().deleteDup(14);
    EXPECT_EQ(page().getSelectDupId(), 12) << "the last one, when the last was deleted";
    tapAdd();
    EXPECT_EQ(page().getSelectDupId(), 15) << "ids never fill gaps while the page is open";
    EXPECT_THAT(module("mainDupIdsConfig"), HasSubstr("11,12,15,}"));

    player.tapBeside("id=15", "btnDel").tapText("确定");
    EXPECT_EQ(page().getSelectDupId(), 12);
    EXPECT_EQ(module("mainDupConfig15"), "<none>");
    // Leaving the tab and coming back starts the count anew: 12 is now the highest listed id, so
    // 13 is given a second time.
    player.tap("tab1").tap("tab2");
    tapAdd();
    EXPECT_EQ(page().getSelectDupId(), 13) << "shown again, the page takes the highest listed id";

    // The loop walks a copy, since deleteDup changes the list. With the last dungeon gone the
    // selection is 0 and the panel is null, which callers of getDupPanel must allow for.
    for (int id : std::vector<int>(listedIds())) page().deleteDup(id);
    EXPECT_EQ(page().getSelectDupId(), 0);
    EXPECT_EQ(page().getDupPanel(), nullptr);
    EXPECT_EQ(module("mainDupIdsConfig"), "local M = {}\nreturn M");
    EXPECT_EQ(module("mainDupConfig1"), "<none>");
    EXPECT_EQ(serverModule(1), "<none>");
    player.tap("btnSaveArea");
    EXPECT_EQ(module("mainDupConfig1"), "<none>") << "nothing is written without a selection";
}

TEST_F(DupEditor, AddingOrSelectingWritesTheOpenDungeonFirst) {
    player.type("tfDupName", "改名");
    tapAdd();
    EXPECT_THAT(module("mainDupConfig1"), HasSubstr("name = \"改名\""));
    player.type("tfDupName", "");
    EXPECT_TRUE(player.sees("id=12")) << "an empty name shows the id";
    // Selecting dungeon 1 writes 12, the one being left, with its empty name; the id shown in the
    // list does not get into the file.
    page().selectDup(1);
    EXPECT_THAT(module("mainDupConfig12"), HasSubstr("name = \"\""));

    page().deleteDup(12);
    player.tap("btnSaveAllDup");
    EXPECT_THAT(toasts(), Contains("保存成功"));
    EXPECT_EQ(module("mainDupConfig12"), "<none>") << "a deleted dungeon is never written again";
    EXPECT_THAT(module("mainDupConfig4"), HasSubstr("passdes = \"\"")) << "every listed dungeon is written";
    EXPECT_THAT(serverModule(4), HasSubstr("get_nearpos(_)->"));
}

TEST_F(DupEditor, FieldsTakeNumbersOnlyWhereTheyMust) {
    // Text that is no number leaves the entry node and the version as they were. The far
    // background becomes 0 instead, which hides its picture.
    player.type("tfDupEnter", "abc").type("tfVersion", "x1");
    EXPECT_EQ(page().getCurDupConfig()->enterNodeId, 10001);
    EXPECT_EQ(page().getCurDupConfig()->version, 1);
    player.type("tfFarBg", "xyz");
    EXPECT_EQ(page().getCurDupConfig()->farbg, 0);
    EXPECT_FALSE(page().getDupPanel()->at<ImageView>("imgFarBg").isVisible());
    player.type("tfFarBg", "9999");
    EXPECT_FALSE(page().getDupPanel()->at<ImageView>("imgFarBg").isVisible()) << "no such picture";
}

TEST_F(DupEditor, LeftCtrlPansAndSavesWhileRightCtrlDoesNothing) {
    const MysteryAreaPlace before = page().getCurDupConfig()->areaList.at(0);
    ScrollView& canvas = player.node<ScrollView>("scvDupView");
    const Vec2 scrolled = canvas.getInnerContainerPosition();
    key(Key::LeftCtrl, true);
    player.drag(onPanel(), onPanel({20, 100}));
    key(Key::LeftCtrl, false);
    EXPECT_EQ(page().getCurDupConfig()->areaList.at(0).x, before.x) << "with Ctrl down the area stays";
    EXPECT_NE(canvas.getInnerContainerPosition(), scrolled) << "and the canvas pans";

    page().changeMapSize(0, 0);
    player.type("tfDupName", "右键");
    // The new name is in the page but not yet in the file, so the old name in the module shows
    // that the right Ctrl wrote nothing.
    ctrlS(Key::RightCtrl);
    EXPECT_THAT(module("mainDupConfig1"), HasSubstr("name = \"测试\""));
    ctrlS();
    EXPECT_THAT(module("mainDupConfig1"), HasSubstr("name = \"右键\""));
}

TEST_F(DupEditor, TheMapKeepsOnePixelAndZoomStopsAtItsBounds) {
    page().changeMapSize(-5000, -5000);
    EXPECT_EQ(page().getCurDupConfig()->wid, 1);
    EXPECT_EQ(page().getCurDupConfig()->hei, 1);
    Node& panel = *page().getDupPanel();
    // A wheel step of 1 brings the scale to 0.98, so positive steps shrink and zoom(-1) enlarges.
    // The 400 steps each way are more than the range needs, which leaves the scale at its bounds.
    inputDispatcher().wheel(onPanel(), {0, 1});
    EXPECT_DOUBLE_EQ(panel.getScale(), 0.98) << "the wheel on the canvas zooms";
    for (int i = 0; i < 400; ++i) page().zoom(-1);
    EXPECT_GT(panel.getScale(), 5);
    EXPECT_LT(panel.getScale(), 5.03);
    for (int i = 0; i < 400; ++i) page().zoom(1);
    EXPECT_LT(panel.getScale(), 0.1);
    EXPECT_GT(panel.getScale(), 0.07);

    // Delete acts when the key is released, so the release alone is sent. Without a selected area
    // it must change nothing; the tap further down selects one.
    key(Key::Delete, false);
    EXPECT_EQ(page().getCurDupConfig()->areaList.size(), 1u) << "Delete with nothing selected";
    player.tapAt(onPanel());
    key(Key::Delete, false);
    EXPECT_TRUE(page().getCurDupConfig()->areaList.empty());
    EXPECT_FALSE(player.finds("itemContent"));
}

TEST_F(DupEditor, AFileThatCannotBeWrittenIsNamedInPlaceOfSuccess) {
    // A folder with something in it takes the place of the server module, so no file can be
    // written there. The toast must name that path, even though nothing blocks the client module.
    std::filesystem::create_directories(dup_files::serverModulePath(1) + "/blocked");
    player.tap("btnSaveArea");
    EXPECT_THAT(toasts(), Contains("保存失败：" + dup_files::serverModulePath(1)));
    EXPECT_THAT(toasts(), testing::Not(Contains("保存成功")));
}

TEST_F(DupEditor, WritingAnAreaRewritesTheDungeonsThatPlaceIt) {
    // Areas 2 and 3 stand in dungeons 2 and 3; area 2 in both.
    std::filesystem::remove(dup_files::serverModulePath(2));
    AreaData area = *dup_files::readArea(2);
    // Id 29999 is the last of area 2's block and serves as a mark. Its clause shows that a server
    // module was built from the area's new file, which therefore has to be written before
    // saveDupArea is called with the id.
    area.tNodeList[29999] = {.logicId = 29999, .x = 1, .y = 1};
    ASSERT_TRUE(dup_files::write(dup_files::areaModule(2), seriseAreaConfig(area)));
    EXPECT_EQ(shell()->saveDupArea(2), "");
    EXPECT_THAT(serverModule(2), HasSubstr("get_nearpos(29999)->"));
    EXPECT_THAT(serverModule(3), HasSubstr("get_nearpos(29999)->"));
    EXPECT_EQ(serverModule(5), "<none>") << "a dungeon without the area is left";
}

}  // namespace
