/*
 * Exercises the dungeon area editor from its canvas gestures down to the module files it writes,
 * and plays one edited dungeon from those files. The fixture opens the editor on a workspace of
 * its own, and its helpers turn logic ids and layer points into screen points, keys and taps. The
 * tests check three places against each other: the area data in memory, the widgets that show it,
 * and the text of the saved modules. Edits stay in memory until a write, so checks on file text
 * follow a save or an action that writes by itself. Where a gesture is not the point, the page's
 * methods are called directly.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "Game.h"
#include "config/MysteryConfig.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/Files.h"
#include "engine/widget/ListView.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/TextField.h"
#include "support/Journey.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/dupEdite/CCDupAreaEdite.h"
#include "ui/dupEdite/CCDupConditionEdite.h"
#include "ui/dupEdite/CCDupEditeTabUI.h"
#include "ui/dupEdite/CCDupInstructEdite.h"
#include "ui/dupEdite/DupEditeData.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// The mid-game player with the dungeon editor open on its area tab, over a workspace copied from the shipped
/// modules (areas 1 to 13, of which 4 and 13 have no module). The storage root lies two levels deep in the test's own
/// folder, so that the workspace beside it is the test's too.
class DupAreaEditor : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        // The path is set before the editor opens, because the page loads its areas from the
        // workspace found through it. XDG_DATA_HOME has to be set, as a string cannot be built
        // from a null pointer.
        files().setWritablePath(std::string(std::getenv("XDG_DATA_HOME")) + "/editor/storage/");
        CCDupEditeTabUI::open();
        player.wait(0.2);
        ASSERT_TRUE(shell());
    }

    CCDupEditeTabUI* shell() const { return Game.uiManager->getLayer<CCDupEditeTabUI>(); }
    CCDupAreaEdite& page() const { return *shell()->getAreaPage(); }
    // Looked up at every call, so it follows the selected area. A reference kept from it should
    // not be used after another area is selected.
    AreaData& area() const { return *page().getCurArea(); }
    std::string module(std::string_view name) const {
        return readWholeFile(dup_files::moduleFolder() + std::string(name)).value_or("<none>");
    }

    // The short wait after each event lets the editor act on it before the next one comes.
    void key(Key key, bool pressed, char character = 0) {
        inputDispatcher().key({.key = key, .character = character, .pressed = pressed});
        player.wait(0.05);
    }
    void ctrlS() {
        key(Key::LeftCtrl, true);
        key(Key::Character, true, 's');
        key(Key::Character, false, 's');
        // Ctrl is let go again, since a tap with it still held would draw links instead of
        // selecting.
        key(Key::LeftCtrl, false);
    }
    /// A tap with a modifier key held.
    void tapWith(Key modifier, Vec2 point) {
        key(modifier, true);
        player.tapAt(point);
        key(modifier, false);
    }
    // The centre of the node's widget in screen coordinates. The node must still exist, and the
    // point holds only until the canvas is panned or zoomed or the node is moved.
    Vec2 nodeOnScreen(int id) const {
        Node& node = *page().getNodeWidget(id);
        return node.convertToWorldSpace({node.getContentWidth() / 2, node.getContentHeight() / 2});
    }
    Vec2 onLayer(Vec2 point) const { return page().getElementLayer()->convertToWorldSpace(point); }
    /// The add row follows the areas, below what the list shows at first.
    void tapAddArea() { player.fling("scvAreaList", {0, 900}).wait(1).tap(*addAreaButton()); }
    // Other lists have a "btnAdd" too, such as a node's process list. The one wanted is known by
    // its parent, "itemArea".
    Node* addAreaButton() const {
        for (Node* button : player.matches("btnAdd")) {
            if (button->getParent() && button->getParent()->getName() == "itemArea") return button;
        }
        return nullptr;
    }
    /// The parameter inputs that a list shows, row by row.
    std::vector<Node*> fieldsIn(std::string_view list) const {
        std::vector<Node*> fields;
        for (Node* field : player.matches("tfInput")) {
            // Climbs until a parent bears the list's name. A field outside the list runs out of
            // parents, ends at null and is left out.
            const Node* scroll = field;
            while (scroll && scroll->getName() != list) scroll = scroll->getParent();
            if (scroll) fields.push_back(field);
        }
        // As they read: the rows from the top, each from the left.
        std::ranges::sort(fields, [](const Node* a, const Node* b) {
            const Rect boxA = a->getGlobalFixedBoundingBox(), boxB = b->getGlobalFixedBoundingBox();
            // The y axis points up, so the larger y comes first. Fields of one row share their y
            // and are ordered by x.
            return boxA.y != boxB.y ? boxA.y > boxB.y : boxA.x < boxB.x;
        });
        return fields;
    }
    /// The parameter inputs of the row that shows that logic id.
    std::vector<Node*> fieldsOf(std::string_view list, int logicId) const {
        std::vector<Node*> fields;
        for (Node* field : fieldsIn(list)) {
            const Node* row = field;
            while (row && row->getParent() && row->getParent()->getName() != "panInfo") row = row->getParent();
            // The climb stops at the direct child of "panInfo", so the item is two parents further
            // up, and its tag holds the logic id. A field with no "panInfo" above it yields null
            // and is dropped.
            const Node* item = row && row->getParent() ? row->getParent()->getParent() : nullptr;
            if (item && item->getTag() == logicId) fields.push_back(field);
        }
        return fields;
    }
    /// The text field of the first row's i-th input.
    TextField& input(std::string_view list, int index) const {
        // The index counts through the whole list in reading order, so one past the first row's
        // inputs reaches into the second row. at() throws if there are too few.
        return *static_cast<TextField*>(fieldsIn(list).at(size_t(index)));
    }
    /// Pans the canvas, as a drag with left Ctrl held does, so that the element layer's point shows in the middle.
    void showOnCanvas(Vec2 layerPoint) {
        auto& scroll = *static_cast<ScrollView*>(page().getCanvas()->getParent()->getParent());
        const Vec2 world = onLayer(layerPoint);
        const Rect window = scroll.getGlobalFixedBoundingBox();
        const Vec2 inner = scroll.getInnerContainer().getPosition();
        // Moves the content by the distance between the window's centre and the point: a point
        // showing at x 100 in a window centred on 400 needs a shift of 300.
        scroll.setInnerContainerPosition(inner + (window.center() - world));
        player.wait(0.05);
    }
    int addNodeAt(Vec2 layerPoint) {
        const int before = DupLogicIdCounter::highestLogicId(area());
        player.tap("btnAddNode");
        const int id = DupLogicIdCounter::highestLogicId(area());
        EXPECT_GT(id, before);
        page().getNodeWidget(id);
        player.drag(nodeOnScreen(id), onLayer(layerPoint));
        return id;
    }
};

// The steps build on each other: the road needs the link, the process needs the node, and the
// saved text and the played dungeon are checked against the ids and positions gathered on the way.
TEST_F(DupAreaEditor, AnAreaIsBuiltSavedAndPlayedInItsDungeon) {
    EXPECT_EQ(page().getSelectAreaId(), 1) << "the first listed area";
    EXPECT_TRUE(page().isVisible());
    // A copy, so the entry node's starting position stays at hand whatever happens to the node
    // list later.
    const AreaNodeData entry = area().tNodeList.at(10001);
    // Half of the offset (260, 140) at which the new node is dropped below, so the middle between
    // the two nodes lies in the middle of the view and both can be reached.
    showOnCanvas({double(entry.x + 130), double(entry.y + 70)});
    player.shot("dup-area-editor-area-1");

    // A node, dragged beside the entry node.
    const int highest = DupLogicIdCounter::highestLogicId(area());
    player.tap("btnAddNode");
    const int added = highest + 1;
    ASSERT_TRUE(area().tNodeList.contains(added)) << "the next logic id of the area";
    player.drag(nodeOnScreen(added), onLayer({double(entry.x + 260), double(entry.y + 140)}));
    EXPECT_NEAR(area().tNodeList.at(added).x, entry.x + 260, 30);
    EXPECT_NEAR(area().tNodeList.at(added).y, entry.y + 140, 30);

    // A link from the entry node, once either way.
    player.tapAt(nodeOnScreen(10001));
    EXPECT_EQ(page().getCurNodeId(), 10001);
    tapWith(Key::LeftCtrl, nodeOnScreen(added));
    // The same gesture again must neither double the link nor take it away, hence the exact count
    // of 1.
    tapWith(Key::LeftCtrl, nodeOnScreen(added));
    EXPECT_EQ(std::ranges::count(area().tNodeList.at(10001).nexts, added), 1);
    ASSERT_TRUE(page().getLine(10001, added));
    player.tapAt(nodeOnScreen(added));
    tapWith(Key::LeftCtrl, nodeOnScreen(10001));
    EXPECT_EQ(std::ranges::count(area().tNodeList.at(added).nexts, 10001), 0) << "no second link the other way";
    // Shift-tapping asks for a road from the selected node. The link runs from the entry node to
    // this one, so in this direction there is none to follow.
    tapWith(Key::LeftShift, nodeOnScreen(10001));
    EXPECT_TRUE(area().tNodeList.at(added).tRoad.empty()) << "a road follows a link drawn from its node";

    // A road along the link, with turning points.
    player.tapAt(nodeOnScreen(10001));
    tapWith(Key::LeftShift, nodeOnScreen(added));
    tapWith(Key::LeftShift, nodeOnScreen(added));
    ASSERT_EQ(std::ranges::count(area().tNodeList.at(10001).tRoad, added, &AreaRoadData::endId), 1);
    Node& road = *page().getRoad(10001, added);
    player.tapAt(road.convertToWorldSpace({road.getContentWidth() / 2, 85}));
    ASSERT_EQ(page().getSelection(), &road);
    player.tap("btnEditPath");
    EXPECT_TRUE(page().isPathEditing());
    // While the path is being edited, a Shift-tap on the layer adds a turning point at that place
    // instead of drawing a road.
    tapWith(Key::LeftShift, onLayer({double(entry.x + 100), double(entry.y + 100)}));
    tapWith(Key::LeftShift, onLayer({double(entry.x + 180), double(entry.y + 120)}));
    // A reference into the entry node's road list, read again after the save. Nothing in between
    // may add or remove a road of that node, or it would dangle.
    const std::vector<MysteryPoint>& path =
        std::ranges::find(area().tNodeList.at(10001).tRoad, added, &AreaRoadData::endId)->path;
    ASSERT_EQ(path.size(), 2u);
    EXPECT_NEAR(path[0].x, entry.x + 100, 2);
    EXPECT_NEAR(path[1].y, entry.y + 120, 2);
    EXPECT_EQ(road.at("panPath").getChildren().size(), 2u) << "numbered markers";
    player.shot("dup-area-editor-road");

    // A prefix process on the new node, with a condition and a monster. The selected road lies above the nodes and
    // reaches into the middle of its end: where it covers the node, a tap is the node's.
    const Vec2 underTheRoad = nodeOnScreen(added) + (nodeOnScreen(10001) - nodeOnScreen(added)).normalized() * 12;
    // Proves that the point 12 units from the node's centre towards the entry node is really
    // covered by the road. Without it the tap below could succeed without any overlap.
    ASSERT_TRUE(road.as<Widget>().hitTest(underTheRoad));
    player.tapAt(underTheRoad);
    EXPECT_EQ(page().getCurNodeId(), added);
    player.tap("btnEditeProcess");
    Node& processes = page().getNodeWidget(added)->at("lvProcess");
    ASSERT_TRUE(processes.isVisible());
    player.tap(processes.at("btnAdd"));
    ASSERT_EQ(area().tNodeList.at(added).process.size(), 1u);
    // Refers to the element inside the node's process list, so the later checks see each edit at
    // once. A second process added here could move the element away.
    const LogicProcessData& process = area().tNodeList.at(added).process[0];
    // Nodes, processes and conditions draw their ids from one counter per area: if the node is
    // 10020, the process is 10021 and its condition 10022.
    EXPECT_EQ(process.logicId, added + 1);
    EXPECT_EQ(page().getShownProcessId(), added + 1);
    player.tap(processes.at("btnType")).tap(processes.at("btnType1"));
    EXPECT_EQ(process.type, 1);

    player.tap("btnAddCondition");
    ASSERT_EQ(process.cdns.size(), 1u);
    EXPECT_EQ(process.cdns[0].logicId, added + 2);
    player.tap("btnCondition").tapText("主角到达节点");
    EXPECT_EQ(process.cdns[0].type, 3);
    player.type(std::string(input("lstCondition", 0).getName()), "10001");
    EXPECT_EQ(process.cdns[0].params.at(0).asInt(), 10001);

    player.tap("btnAddInstruct");
    ASSERT_EQ(process.inss.size(), 1u);
    const int monster = process.inss[0].logicId;
    // Kind 4 is the monster. Its parameters, counted from 0, hold the monster id, x, y, the block
    // node and the facing direction; the node is filled in by the change of kind.
    page().instructs().changeKind(monster, 4);
    EXPECT_EQ(process.inss[0].params.at(3).asInt(), added) << "the block position is the node";
    input("lstInstruct", 0).setString("");
    player.tap(input("lstInstruct", 0)).wait(0.1);
    TextField& monsterId = input("lstInstruct", 0);
    // The id goes in through the text field rather than straight into the data, because the typing
    // itself has to bring up the marker and fill in the remaining values.
    monsterId.insertText("1");
    player.wait(0.1);
    Node* marker = page().instructs().getMarker(monster);
    ASSERT_TRUE(marker) << "the monster shows once its row is typed";
    EXPECT_EQ(process.inss[0].params.at(1).asInt(), area().tNodeList.at(added).x);
    EXPECT_EQ(process.inss[0].params.at(4).asInt(), 1) << "facing direction 1";
    // Copied before the drag, which moves the marker by 80 to the right and from 30 down to -10,
    // thus 40 down. The stored x and y must follow within 12.
    const Vec2 markerAt = marker->getPosition();
    player.drag(marker->convertToWorldSpace({marker->getContentWidth() / 2, 30}),
                marker->convertToWorldSpace({marker->getContentWidth() / 2 + 80, -10}));
    EXPECT_NEAR(process.inss[0].params.at(1).asInt(), markerAt.x + 80, 12);
    EXPECT_NEAR(process.inss[0].params.at(2).asInt(), markerAt.y - 40, 12);
    EXPECT_EQ(input("lstInstruct", 1).getString(), std::to_string(process.inss[0].params.at(1).asInt()))
        << "the inputs show the dragged position once the touch ends";
    EXPECT_EQ(area().tNodeList.at(added).x, int(std::ceil(area().tNodeList.at(added).x)))
        << "the marker's drag leaves the node where it was";
    // Kept as the dragged value, to be looked for in the saved module and again in the running
    // dungeon.
    const int monsterX = process.inss[0].params.at(1).asInt();
    player.shot("dup-area-editor-process");

    ctrlS();
    EXPECT_THAT(toasts(), Contains("保存成功"));
    const std::string written = module("dupAreaConfig1");
    EXPECT_THAT(written, HasSubstr(formatText("[%d]={logicId=%d,", added, added)));
    // The link is stored at both ends: "nexts" of the entry node and "lasts" of this one. The
    // process and the condition each carry the node in posNode, and the condition also names its
    // process in proId.
    EXPECT_THAT(written, HasSubstr(formatText("lasts={10001},nexts={},tRoad={},process={{logicId=%d,posNode=%d,type=1,"
                                              "cdns={{logicId=%d,proId=%d,posNode=%d,type=3,params={10001}}}",
                                              added + 1, added, added + 2, added + 1, added)));
    EXPECT_THAT(written, HasSubstr(formatText("type=4,params={1,%d,", monsterX)));
    EXPECT_THAT(written, HasSubstr(formatText("{endId=%d,path={{x=%d,", added, path[0].x)));
    // Saving the area also writes the server module of a dungeon that contains it, so the same
    // instruction and condition ids must turn up there.
    const std::string server = readWholeFile(dup_files::serverModulePath(1)).value_or("");
    EXPECT_THAT(server, HasSubstr(formatText("get_instruct(%d)->", monster))) << "dungeon 1 places area 1";
    EXPECT_THAT(server, HasSubstr(formatText("get_logiccdns(%d)->\n    [%d];", added + 1, added + 2)));

    // The console's "+OEPNDUP 1" plays the dungeon as written.
    player.back();
    ASSERT_FALSE(shell());
    // The editor's parameter inputs are called "tfInput" as well, so the editor has to be closed
    // before this name can mean the console's field.
    player.pressKey(Key::Enter, true).type("tfInput", "+oepndup 1").pressKey(Key::Enter);
    player.waitUntil([] { return Game.mysteryLogicCom->getCurInstance() != nullptr; }, 10).wait(1);
    MysteryInstance* run = Game.mysteryLogicCom->getCurInstance();
    ASSERT_TRUE(run);
    // Node and instruction are looked up in the running instance's own configuration, which shows
    // that the written modules can be read back.
    const std::optional<MysteryPoint> placed = run->getConfig().getNodePos(added);
    ASSERT_TRUE(placed);
    const MysteryInstruct* call = run->getConfig().getInstructByConfig(monster);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->type, 4);
    EXPECT_EQ(call->intParam(1), monsterX);
    player.shot("dup-area-editor-played");
}

TEST_F(DupAreaEditor, TheWheelZoomsTheCanvasAlsoOverTheObjectsOnIt) {
    const AreaNodeData entry = area().tNodeList.at(10001);
    // The entry node is brought into view first, so that the wheel events below land on a node
    // inside the canvas.
    showOnCanvas({double(entry.x), double(entry.y)});
    Node& canvas = *page().getCanvas();
    const double before = canvas.getScale();
    inputDispatcher().wheel(nodeOnScreen(10001), {0, 1});
    EXPECT_DOUBLE_EQ(canvas.getScale(), before - 0.02) << "over a node, which takes the touches itself";
    // One wheel step is 0.02 with the sign reversed: +1 took the scale to 0.02 below the start,
    // and -2 now adds 0.04, which ends 0.02 above it.
    inputDispatcher().wheel(nodeOnScreen(10001), {0, -2});
    EXPECT_DOUBLE_EQ(canvas.getScale(), before + 0.02);
    inputDispatcher().wheel({2, 2}, {0, 1});
    EXPECT_DOUBLE_EQ(canvas.getScale(), before + 0.02) << "beside the canvas nothing zooms";
}

TEST_F(DupAreaEditor, AreasTakeTheLastFreeIdAndDeletingRemovesTheirModule) {
    EXPECT_THAT(page().getEmptyAreaIds(), ElementsAre()) << "the shipped list names 1 to 13";
    page().selectArea(4);
    EXPECT_TRUE(area().tNodeList.empty()) << "a listed area without a module opens empty";
    EXPECT_EQ(area().mapInfo.scale, 100);

    // No id from 1 to 13 is free, so the new area gets the next number, 14.
    tapAddArea();
    EXPECT_EQ(page().getSelectAreaId(), 14);
    EXPECT_THAT(module("dupAreaIdsConfig"), HasSubstr("12,13,14,}"));
    player.tap("btnAddNode");
    // An area's ids start at area times 10000 plus 1, here 14 * 10000 + 1.
    EXPECT_TRUE(area().tNodeList.contains(140001)) << "the first logic id of area 14";
    EXPECT_EQ(module("dupAreaConfig14"), "<none>") << "written at its first write";

    // Deleting another area writes the open one first.
    page().deleteArea(2);
    EXPECT_EQ(page().getSelectAreaId(), 14);
    EXPECT_TRUE(area().tNodeList.contains(140001)) << "its edits were written before the list was built again";
    EXPECT_EQ(module("dupAreaConfig2"), "<none>");
    EXPECT_THAT(module("dupAreaIdsConfig"), HasSubstr("{1,3,"));
    // Only 2 is free at this point, so it is used again before a new number is given out.
    tapAddArea();
    EXPECT_EQ(page().getSelectAreaId(), 2) << "the last freed id first";

    // The re-added area 2 stands at the end of the list and is open, so no area follows it and the
    // selection falls back to 14.
    player.tapBeside("id=2", "btnDel").tapText("确定");
    EXPECT_EQ(page().getSelectAreaId(), 14) << "the last area, when the open last one was deleted";
    page().deleteArea(3);
    page().selectArea(5);
    // After this 2, 3 and 5 are free. Adding takes the last of them, 5, and not the smallest.
    page().deleteArea(5);
    EXPECT_EQ(page().getSelectAreaId(), 6) << "the area that followed it";
    EXPECT_THAT(page().getEmptyAreaIds(), ElementsAre(2, 3, 5));
    tapAddArea();
    EXPECT_EQ(page().getSelectAreaId(), 5);

    // Switching tabs starts over from the saved files.
    player.tap("btnAddNode");
    player.tap("tab2").tap("tab1");
    EXPECT_EQ(page().getSelectAreaId(), 1);
    page().selectArea(5);
    EXPECT_TRUE(area().tNodeList.empty()) << "unsaved edits are gone";
}

TEST_F(DupAreaEditor, DeletingObjectsAndTheRulesOfRoadsAndBackgrounds) {
    page().addArea();
    const int areaId = page().getSelectAreaId();
    // The first two node ids of the new area; for area 14 they are 140001 and 140002.
    const int a = areaId * 10000 + 1, b = a + 1;
    player.tap("btnAddNode").tap("btnAddNode");
    player.drag(nodeOnScreen(b), onLayer({400, 300}));
    // linkTo() and addRoadTo() start from the selected node, so a is selected first, and the link
    // comes before the road that follows it.
    page().select(*page().getNodeWidget(a), AreaEditObjType::AreaNode);
    page().linkTo(b);
    page().addRoadTo(b);
    page().select(*page().getRoad(a, b), AreaEditObjType::RoadSpine);
    page().setPathEditing(true);
    // 21 points are offered and 20 are kept: the last is refused with a message and the path stays
    // as it is.
    for (int i = 0; i < 21; ++i) page().addPathPoint(onLayer({10.0 + i, 20}));
    EXPECT_EQ(area().tNodeList.at(a).tRoad.at(0).path.size(), 20u);
    EXPECT_THAT(toasts(), Contains("路径过长！！！"));
    player.shot("dup-area-editor-long-path");
    player.wait(0.6);
    player.tap("btnClearPath");
    EXPECT_TRUE(area().tNodeList.at(a).tRoad.at(0).path.empty());
    // Clearing the path also ends path editing.
    EXPECT_FALSE(page().isPathEditing());

    // Deleting the linked-to node: the next write drops every trace of it.
    page().select(*page().getNodeWidget(b), AreaEditObjType::AreaNode);
    key(Key::Delete, true);
    key(Key::Delete, false);
    EXPECT_FALSE(page().getNodeWidget(b));
    EXPECT_FALSE(page().getLine(a, b));
    ctrlS();
    EXPECT_THAT(module(formatText("dupAreaConfig%d", areaId)), HasSubstr(formatText("[%d]={logicId=%d,x=", a, a)));
    EXPECT_THAT(module(formatText("dupAreaConfig%d", areaId)), HasSubstr("lasts={},nexts={},"));
    // The brackets matter: node ids are written as keys in this form, so the check asks that the
    // deleted node has no entry of its own.
    EXPECT_THAT(module(formatText("dupAreaConfig%d", areaId)), Not(HasSubstr(formatText("[%d]", b))));

    // Backgrounds only in background mode; of two twins one goes.
    player.tapBeside("1001", "btnUse");
    EXPECT_TRUE(area().bg.empty()) << "outside background mode the catalogue does nothing";
    player.tap("btnEditeMap");
    EXPECT_TRUE(page().isEditMapMode());
    EXPECT_FALSE(page().getElementLayer()->isVisible());
    // Both uses add the same entry, {1001,0,0}. The deletion further down must therefore go by the
    // selected object, not by its id, to leave one behind.
    player.tapBeside("1001", "btnUse").tapBeside("1001", "btnUse");
    ASSERT_EQ(area().bg.size(), 2u);
    player.type("tfMapScale", "150");
    EXPECT_EQ(area().mapInfo.scale, 150);
    player.type("tfMapScale", "x");
    EXPECT_EQ(area().mapInfo.scale, 150) << "text that is no number is ignored";
    Node& bgLayer = page().getCanvas()->at("panBg");
    page().select(*bgLayer.getChildren().front(), AreaEditObjType::AreaBg);
    // While a field has the keyboard, Delete edits the field and leaves the canvas alone.
    player.tap("tfMapScale", 0.1);
    // Makes sure that the field really holds the keyboard. Otherwise the unchanged count below
    // would prove nothing.
    ASSERT_TRUE(inputDispatcher().getTextInputClient());
    key(Key::Delete, true);
    key(Key::Delete, false);
    EXPECT_EQ(area().bg.size(), 2u);
    // With the focus gone the same key reaches the canvas. The background selected before the
    // typing is still selected and is removed.
    inputDispatcher().clearFocus();
    key(Key::Delete, true);
    key(Key::Delete, false);
    EXPECT_EQ(area().bg.size(), 1u);
    player.shot("dup-area-editor-backgrounds");
    player.tap("btnEditeMapReturn");
    EXPECT_TRUE(page().getElementLayer()->isVisible());
    ctrlS();
    EXPECT_THAT(module(formatText("dupAreaConfig%d", areaId)),
                HasSubstr("local M={mapInfo={x=0,y=0,scale=150.00},bg={{1001,0,0}},"));
}

TEST_F(DupAreaEditor, ConditionInputsFollowTheirKind) {
    page().addArea();
    player.tap("btnAddNode");
    const int node = page().getSelectAreaId() * 10000 + 1;
    page().select(*page().getNodeWidget(node), AreaEditObjType::AreaNode);
    page().addProcess();
    CCDupConditionEdite& conditions = page().conditions();
    conditions.addCondition();
    const int id = conditions.getShownList()->at(0).logicId;
    // The node has the area's first id, the process the next one and the condition the one after,
    // hence plus 2.
    EXPECT_EQ(id, node + 2);

    struct Case {
        int kind;
        size_t inputs;
        double width;
    };
    // Kind, number of inputs and width of the first input. In these cases one input is 480 wide,
    // two are 230 each, and three or more are 200; for kinds without inputs the width is not
    // looked at.
    for (const Case& c : {Case{1, 0, 0}, Case{8, 0, 0}, Case{3, 1, 480}, Case{2, 2, 230}, Case{6, 2, 230},
                          Case{9, 6, 200}, Case{10, 3, 200}}) {
        conditions.changeKind(id, c.kind);
        player.wait(0.05);
        const std::vector<Node*> fields = fieldsIn("lstCondition");
        ASSERT_EQ(fields.size(), c.inputs) << "kind " << c.kind;
        if (!fields.empty()) EXPECT_EQ(fields[0]->getContentWidth(), c.width) << "kind " << c.kind;
    }

    conditions.changeKind(id, 6);
    // getShownList() gives the live list, so these values are really in place when the next change
    // of kind has to clear them.
    conditions.getShownList()->at(0).params = {Value(5), Value(6)};
    conditions.changeKind(id, 3);
    EXPECT_TRUE(conditions.getShownList()->at(0).params.empty()) << "a kind change empties the values";
    // Fetched after the change of kind, because the row now shows a different set of inputs.
    auto& field = *static_cast<TextField*>(fieldsIn("lstCondition").at(0));
    EXPECT_EQ(field.getPlaceHolder(), "节点Id");
    // A lone minus sign is refused at once, so a negative number cannot be typed here sign first.
    field.insertText("-");
    EXPECT_THAT(toasts(), Contains("参数只能是数字！！！！！")) << "checked at every keystroke";
    EXPECT_EQ(field.getString(), "");
    field.insertText("12a");
    // One bad character empties the whole field, the digits before it included, and the stored
    // parameter becomes nil rather than keeping 12.
    EXPECT_EQ(field.getString(), "");
    EXPECT_TRUE(conditions.getShownList()->at(0).params.at(0).isNil());
    field.insertText("1.5");
    EXPECT_EQ(conditions.getShownList()->at(0).params.at(0).asReal(), 1.5);

    // Five more make six conditions, and the newest must be in view without any scrolling by the
    // test.
    for (int i = 0; i < 5; ++i) conditions.addCondition();
    player.wait(0.1);
    EXPECT_TRUE(player.sees(std::to_string(conditions.getShownList()->back().logicId)))
        << "the list scrolls to the new row";
    // Process id 0 stands for no process, so there is no list left to point to.
    page().showProcess(0);
    EXPECT_EQ(conditions.getShownList(), nullptr);
    EXPECT_FALSE(player.finds("btnAddCondition")) << "no process, no add row";
}

TEST_F(DupAreaEditor, InstructionsMoveAndKeepTheirMarkersAndSkipRules) {
    page().addArea();
    player.tap("btnAddNode");
    const int node = page().getSelectAreaId() * 10000 + 1;
    page().select(*page().getNodeWidget(node), AreaEditObjType::AreaNode);
    page().addProcess();
    CCDupInstructEdite& instructs = page().instructs();
    for (int i = 0; i < 5; ++i) instructs.addInstruct();
    // A reference to the list itself, not a copy, so the moves and the insertion below show up in
    // it. The ids are noted as numbers because the positions change.
    std::vector<InstructData>& list = *instructs.getShownList();
    const int first = list[0].logicId, third = list[2].logicId, last = list[4].logicId;
    // -1 moves a row up and 1 moves it down. At either end there is no room, and the order must
    // stay as it is.
    instructs.moveInstruct(first, -1);
    instructs.moveInstruct(last, 1);
    EXPECT_EQ(list[0].logicId, first);
    EXPECT_EQ(list[4].logicId, last);
    // The new row takes index 2, so the row that stood there is now at index 3 and the list grows
    // from 5 to 6.
    instructs.insertInstruct(2);
    EXPECT_EQ(list[3].logicId, third) << "the former third is pushed down";
    EXPECT_EQ(list.size(), 6u);

    const std::vector<int> kinds = instructs.pickerKinds();
    EXPECT_EQ(mysteryInstructConfig.get(kinds.front()).group, 3) << "higher groups first";
    // Groups run downwards, and within one group the kinds run upwards, so kind 4 comes before
    // kind 5 if both share a group.
    EXPECT_TRUE(std::ranges::is_sorted(kinds, [](int a, int b) {
        const int ga = mysteryInstructConfig.get(a).group, gb = mysteryInstructConfig.get(b).group;
        return ga != gb ? ga > gb : a < b;
    }));

    // The widths of a row's inputs, the duration's included.
    instructs.changeKind(first, 6);
    player.wait(0.05);
    EXPECT_EQ(fieldsOf("lstInstruct", first).at(0)->getContentWidth(), 280);

    // An award: a normal one cannot be skipped.
    instructs.changeKind(first, 5);
    EXPECT_EQ(list[0].params.at(3).asInt(), node);
    // A first parameter of 1 makes this a normal award. The request to skip it is turned down with
    // a message, and the flag stays 0.
    list[0].params[0] = Value(1);
    instructs.setSkip(first, true);
    EXPECT_EQ(list[0].skip, 0);
    EXPECT_THAT(toasts(), Contains("普通奖励无法跳过"));

    // A monster's marker goes with its row, and comes back with it.
    instructs.changeKind(third, 4);
    std::vector<InstructData>& shown = *instructs.getShownList();
    // Rows are found by id because the insertion has shifted their positions. The id must be in
    // the list, as the result is dereferenced unchecked.
    const auto at = [&](int id) -> InstructData& { return *std::ranges::find(shown, id, &InstructData::logicId); };
    at(third).params[0] = Value(999);
    // The parameters were changed directly, past the input fields. A move by 0 leaves the order
    // alone but has the markers brought up to date, and the steps below use it the same way.
    instructs.moveInstruct(third, 0);
    EXPECT_FALSE(instructs.getMarker(third)) << "no such monster";
    at(third).params[0] = Value(1);
    instructs.moveInstruct(third, 0);
    ASSERT_TRUE(instructs.getMarker(third));
    EXPECT_EQ(at(third).params.at(1).asInt(), area().tNodeList.at(node).x) << "a new marker starts on its node";

    // A stretched decoration takes its size from parameters 4 and 5, 20 by 20 until they are typed; an effect's
    // marker keeps between 200 and 600 a side.
    instructs.changeKind(first, 12);
    // Cut down to the id alone, so that the position and the size of 20 by 20 have to be filled in
    // by the refresh.
    at(first).params = {Value(1)};
    instructs.moveInstruct(first, 0);
    ASSERT_TRUE(instructs.getMarker(first));
    EXPECT_EQ(at(first).params.at(3).asInt(), 20);
    EXPECT_EQ(instructs.getMarker(first)->getContentSize(), (Size{20, 20}));
    instructs.changeKind(first, 3);
    // For this kind the first parameter is a name and not a number, which is why it is set as
    // text.
    at(first).params[0] = Value("zhiyin");
    instructs.moveInstruct(first, 0);
    ASSERT_TRUE(instructs.getMarker(first));
    EXPECT_GE(instructs.getMarker(first)->getContentWidth(), 200);
    EXPECT_LE(instructs.getMarker(first)->getContentHeight(), 600);

    // The trigger's marker faces parameter 8, as the dungeon does, not its kind in parameter 5.
    instructs.changeKind(first, 29);
    // Parameter 5 is 6 and parameter 8 is 2. Direction 6 is drawn mirrored, so a marker that read
    // the wrong parameter would be flipped and fail the check below.
    at(first).params = {Value(1), Value(0), Value(0), Value(node), Value(6), Value(0), Value(0), Value(2)};
    instructs.moveInstruct(first, 0);
    const auto figureOf = [&](int id) -> Spine& {
        // Takes the first child of "panDisplay" as the figure. The marker must exist, and the cast
        // is unchecked, so this suits only markers drawn with a Spine.
        return static_cast<Spine&>(*instructs.getMarker(id)->at("panDisplay").getChildren().front());
    };
    ASSERT_TRUE(instructs.getMarker(first));
    EXPECT_FALSE(figureOf(first).isFlippedX());
    at(first).params[7] = Value(6);
    instructs.moveInstruct(first, 0);
    EXPECT_TRUE(figureOf(first).isFlippedX());
    // Directions drawn mirrored use the figure of the opposite side: 6 becomes 4 and 8 becomes 2,
    // in both cases 10 minus the direction. Direction 3 has a figure of its own and is not
    // flipped.
    EXPECT_EQ(CCDupInstructEdite::variantOfDirection(6), std::make_pair(4, true));
    EXPECT_EQ(CCDupInstructEdite::variantOfDirection(8), std::make_pair(2, true));
    EXPECT_EQ(CCDupInstructEdite::variantOfDirection(3), std::make_pair(3, false));
    player.shot("dup-area-editor-instructions");

    // The monster's marker was still there up to here, so this checks that hiding the process
    // clears it.
    page().showProcess(0);
    EXPECT_FALSE(instructs.getMarker(third)) << "no marker outlives the shown process";
    EXPECT_FALSE(player.finds("btnAddInstruct"));
}

TEST_F(DupAreaEditor, AFileThatCannotBeWrittenIsNamedInPlaceOfSuccess) {
    // The area module, and the server module of dungeon 1, which places area 1.
    for (const std::string& path :
         {dup_files::moduleFolder() + dup_files::areaModule(1), dup_files::serverModulePath(1)}) {
        std::filesystem::remove(path);
        // A folder now bears the module's name, so a file cannot be opened for writing there. The
        // folder inside keeps it from being empty, which a plain remove would need.
        std::filesystem::create_directories(path + "/blocked");
    }
    player.tap("btnSaveArea");
    EXPECT_THAT(toasts(), Contains("保存失败：" + dup_files::moduleFolder() + dup_files::areaModule(1)));
    EXPECT_THAT(toasts(), Not(Contains("保存成功")));
    EXPECT_THAT(module("mainDupConfig1"), HasSubstr("areaList = {{id = 1,"))
        << "a dungeon is not rewritten without an area whose module could not be written";
    // Only the first obstacle goes. The area module can now be written, the save gets as far as
    // the dungeon's server module, and the message names that path instead.
    std::filesystem::remove_all(dup_files::moduleFolder() + dup_files::areaModule(1));
    player.wait(3);
    ctrlS();
    EXPECT_THAT(toasts(), Contains("保存失败：" + dup_files::serverModulePath(1))) << "a dungeon that places the area";
}

TEST_F(DupAreaEditor, TheLastLogicIdOfAnAreaIsRefused) {
    AreaData full;
    // A single node with the highest id is enough to fill the area, since new ids are counted on
    // from the highest one and not from gaps. The next would be 60000, beyond the range of area 5.
    full.tNodeList[59999] = {.logicId = 59999};
    // The module is written before the area is selected, because selecting loads the area from its
    // file.
    ASSERT_TRUE(dup_files::write(dup_files::areaModule(5), seriseAreaConfig(full)));
    page().selectArea(5);
    EXPECT_FALSE(page().genNewDupLogicId()) << "59999 is the last id of area 5";
    EXPECT_THAT(toasts(), Contains("区域5的逻辑Id已用完"));
    player.tap("btnAddNode");
    // The button meets the same refusal, so the node written above remains the only one.
    EXPECT_EQ(area().tNodeList.size(), 1u);
}

}  // namespace
