/*
 * Loads layouts from text and files and checks the boxes, texts and errors that come out. Most
 * tests place a snippet inside a panel of 400 by 300 and compare bounding boxes in the parent's
 * coordinates, where y grows upwards and "top" therefore counts down from the height. Others
 * change the screen, the content or the code-set values afterwards and lay out again, by
 * refreshLayout or by a step, to see what follows and what stays. The rest cover styles, includes,
 * copies and the wording of mistakes.
 */
#include "engine/action/Actions.h"
#include "engine/art/ArtSource.h"
#include "engine/core/Findings.h"
#include "engine/core/Services.h"
#include "engine/layout/LayoutData.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutRegistry.h"
#include "engine/platform/Files.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "support/EngineTest.h"

using testing::ElementsAre;
using testing::HasSubstr;

// Found by argument-dependent lookup.
static void PrintTo(const Rect& box, std::ostream* out) {
    *out << formatText("(%s, %s) %s x %s", box.x, box.y, box.width, box.height);
}

namespace {

class Layout : public EngineTest {
protected:
    Node& show(const std::string& xml) { return stage().add(layoutLoader().loadText(xml)); }
    /// Inside a parent of 400 × 300.
    Node& showInside(const std::string& xml) { return show("<Panel size='400 300'>" + xml + "</Panel>"); }
    static Rect boxOf(const Node& root, std::string_view path) { return root.at(path).getBoundingBox(); }

    // Takes the path without its ending, just as load and Include do, and adds the writable folder
    // to the search paths so that they find the file.
    void writeLayout(const std::string& path, std::string_view xml) {
        files().addSearchPath(files().getWritablePath(), true);
        files().write(path + ".xml", xml);
    }
};

TEST_F(Layout, PlacesAndAnchorsByWhatIsStated) {
    // Two cases worked out: size='50% 100%-40' gives 200 by 260, and right='10%' keeps 40 free, so
    // x is 400 - 40 - 200 = 160. The four numbers of fill go top, right, bottom, left: 10 20 30 40
    // leaves x 40, y 30, width 400 - 40 - 20 = 340 and height 300 - 10 - 30 = 260.
    const struct {
        std::string attributes;
        Rect box;
        Vec2 anchor;
    } cases[] = {
        {"size='100 50'", {150, 125, 100, 50}, {0.5, 0.5}},
        {"", {0, 0, 400, 300}, {0.5, 0.5}},
        {"size='100 50' left='10' top='20'", {10, 230, 100, 50}, {0, 1}},
        {"size='50% 100%-40' right='10%' bottom='5'", {160, 5, 200, 260}, {1, 0}},
        {"fill='10 20 30 40'", {40, 30, 340, 260}, {0.5, 0.5}},
        {"fill='0' top='100'", {0, 0, 400, 200}, {0.5, 0.5}},
        {"size='20' center='-50 10'", {140, 150, 20, 20}, {0.5, 0.5}},
        {"size='20' pos='30 50%' anchor='0 1'", {30, 130, 20, 20}, {0, 1}},
        {"size='100' scale='0.5' right='0' top='0' anchor='0.5'", {350, 250, 50, 50}, {0.5, 0.5}},
    };
    for (const auto& [attributes, box, anchor] : cases) {
        const Node& root = showInside("<Panel name='a' " + attributes + "/>");
        // The box includes the scale, which is why a size of 100 at scale 0.5 is expected as 50
        // and still touches the top right corner.
        EXPECT_EQ(boxOf(root, "a"), box) << attributes;
        EXPECT_EQ(root.at("a").getAnchorPoint(), anchor) << attributes;
    }
}

TEST_F(Layout, FollowsTheScreenButLeavesWhatCodeHasChanged) {
    Node& root = show(R"(<Panel><Panel name="bar" top="0" height="80"/>
        <Panel name="moved" right="0" top="0" size="50% 10"/></Panel>)");
    // From here on x and width belong to the code, while y and height still follow the layout.
    root.at("moved").setPositionX(7);
    root.at("moved").setContentWidth(33);
    director().setFrameSize({640, 1400});
    root.refreshLayout();
    EXPECT_EQ(boxOf(root, "bar"), (Rect{0, 1320, 640, 80}));
    director().setFrameSize({900, 1136});
    root.refreshLayout();
    EXPECT_EQ(boxOf(root, "bar"), (Rect{0, 1056, 900, 80}));
    // The right-hand anchor sits at the x of 7, so the left edge is 7 - 33 = -26. The y has
    // followed the new height: 1136 - 10 = 1126.
    EXPECT_EQ(boxOf(root, "moved"), (Rect{-26, 1126, 33, 10}));
}

// A bob or a shake rides on the node's place, which follows the screen; a flight takes the node out of the layout.
TEST_F(Layout, RelativeMovementsFollowTheLayoutAndFlightsKeepWhereTheyEnd) {
    director().setFrameSize({640, 1136});
    Node& root = show(R"(<Panel><Panel name="bob" size="40" cy="-100"/><Panel name="shake" size="40" right="20"/>
        <Panel name="flight" size="40" left="0"/><Panel name="row" flow="row" top="0"><Panel name="cell" size="40"/>
        </Panel></Panel>)");
    Node& bob = root.at("bob");
    bob.runAction(act::repeatForever(act::sequence({act::moveBy(1, {0, 30}), act::moveBy(1, {0, -30})})));
    root.at("shake").runAction(act::sequence({act::moveBy(0.5, {12, 0}), act::moveBy(0.5, {-12, 0})}));
    root.at("cell").runAction(act::moveBy(1, {0, -20}));
    root.at("flight").runAction(act::moveTo(1, {100, 100}));
    // Returns the visible size because positions are measured in it, and it need not equal the
    // frame's.
    const auto reshape = [&](Size frame) {
        director().setFrameSize(frame);
        root.refreshLayout();
        return director().getVisibleSize();
    };
    step(0.5);
    Size screen = reshape({768, 1024});
    // Half a second in, the bob has done 15 of its 30 upwards, and the shake is at its full 12.
    EXPECT_NEAR(bob.getPositionY(), screen.height / 2 - 100 + 15, 1e-6);
    EXPECT_NEAR(boxOf(root, "shake").right(), screen.width - 20 + 12, 1e-6);
    step(0.5);
    // Mid-bob, at its top, the node stands 30 above its new place; the shake is over and back at the edge.
    EXPECT_NEAR(bob.getPositionY(), screen.height / 2 - 100 + 30, 1e-6);
    EXPECT_NEAR(boxOf(root, "shake").right(), screen.width - 20, 1e-6);
    // The cell's own movement must not pull the row away from the top edge.
    EXPECT_NEAR(boxOf(root, "row").top(), screen.height, 1e-6);
    EXPECT_EQ(root.at("flight").getPosition(), (Vec2{100, 100}));
    // Two seconds in all: the bob has finished one round and its shift is back to 0.
    step(1);
    screen = reshape({540, 1170});
    EXPECT_NEAR(bob.getPositionY(), screen.height / 2 - 100, 1e-6);
    EXPECT_NEAR(bob.getPositionX(), screen.width / 2, 1e-6);
    EXPECT_NEAR(boxOf(root, "shake").right(), screen.width - 20, 1e-6);
    // The cell ended its move 20 below its place in the row, and stays so when the row is laid out again.
    root.at("row").refreshLayout();
    EXPECT_NEAR(boxOf(root.at("row"), "cell").top(), 40 - 20, 1e-6);
    EXPECT_EQ(root.at("flight").getPosition(), (Vec2{100, 100}));
    // A position set outright makes the place the code's, bob or not.
    bob.setPositionX(5);
    screen = reshape({640, 1136});
    EXPECT_EQ(bob.getPositionX(), 5);
    // Only x was set by code, so y must still follow the screen. Taking off the shift leaves the
    // bare place, wherever the bob happens to be.
    EXPECT_NEAR(bob.getPositionY() - bob.getShift().y, screen.height / 2 - 100, 1e-6);
}

TEST_F(Layout, FlowsShareRoomAndFitTheirContent) {
    const Node& root = showInside(R"(
        <Panel name="column" width="200" top="0" flow="column" gap="10" padding="5">
          <Panel name="bg" fill="0"/>
          <Panel name="row" flow="row" gap="10">
            <Node name="a" size="30 20"/><Node name="b" size="* 40"/><Node name="c" size="2* 10" top="0"/>
          </Panel>
          <Panel name="grid" flow="grid" gap="10 4" justify="between"><Node repeat="4" name="g{i}" size="50"/></Panel>
          <Node name="last" size="20" right="0"/>
        </Panel>)");
    // The height is the content's: padding 5 + 5, row 40, grid 50 + 4 + 50, last 20 and two gaps
    // of 10 make 194, and y is 300 - 194 = 106. The filled background takes no place in the flow.
    EXPECT_EQ(boxOf(root, "column"), (Rect{100, 106, 200, 194}));
    EXPECT_EQ(boxOf(root, "bg"), (Rect{0, 0, 200, 194}));
    EXPECT_EQ(boxOf(root, "row"), (Rect{5, 149, 190, 40}));
    EXPECT_EQ(boxOf(root, "a"), (Rect{0, 10, 30, 20}));
    // Of the row's 190, a takes 30 and the two gaps 20. The remaining 140 is split 1 to 2 between
    // "*" and "2*".
    EXPECT_NEAR(boxOf(root, "b").width, 140.0 / 3, 1e-9);
    EXPECT_NEAR(boxOf(root, "c").right(), 190, 1e-9);
    EXPECT_EQ(boxOf(root, "c").top(), 40);
    // Three cells need 170 of the 190 and a fourth would need 230, so g4 wraps. "between" spreads
    // the spare 20 over the two gaps, which puts g3 at 190 - 50 = 140.
    EXPECT_EQ(boxOf(root, "g3"), (Rect{140, 54, 50, 50}));
    EXPECT_EQ(boxOf(root, "g4"), (Rect{0, 0, 50, 50}));
    EXPECT_EQ(boxOf(root, "last"), (Rect{175, 5, 20, 20}));
}

TEST_F(Layout, NestedFlowsCatchUpWithinAFrame) {
    Node& root = showInside(R"(<Panel name="outer" flow="row" left="0">
        <Panel flow="row"><Node name="a" size="30"/><Text name="label" text="一"/></Panel><Node name="end" size="10"/>
      </Panel>)");
    root.at("a").hide();
    root.at<Text>("label").setString("一二三四");
    // One step must be enough for the change to pass from the label through the inner row to the
    // outer one.
    step();
    // The hidden node takes no room, so what precedes the end is the label alone.
    EXPECT_DOUBLE_EQ(boxOf(root, "end").x, root.at("label").getContentWidth());
    EXPECT_DOUBLE_EQ(boxOf(root, "outer").right(), root.at("label").getContentWidth() + 10);
}

TEST_F(Layout, ALoadedRootFlowsInARowButAPlacedOneStaysOut) {
    Node& root = showInside(R"(<Panel name="row" flow="row" gap="10" left="0" top="0"><Node size="30"/></Panel>)");
    Node& row = root.at("row");
    // The card states no place and joins the flow at its scaled size, 40 by 32: x is 30 + 10 = 40
    // and the row grows to 80. The badge states left and bottom, so it adds nothing to the width.
    Node& card = row.add(layoutLoader().loadText(R"(<Panel size="50 40" scale="0.8"/>)"));
    Node& badge = row.add(layoutLoader().loadText(R"(<Panel size="20" left="5" bottom="5"/>)"));
    step();
    EXPECT_EQ(card.getBoundingBox(), (Rect{40, 0, 40, 32}));
    EXPECT_DOUBLE_EQ(row.getContentWidth(), 80);
    EXPECT_EQ(badge.getBoundingBox(), (Rect{5, 5, 20, 20}));
}

TEST_F(Layout, AWrappedTextPushesDownWhatFollows) {
    const Node& root = showInside(R"(<ScrollView name="view" height="60" flow="column" padding="0 150">
        <Text name="text" width="100%" fontSize="20" text="云深不知处只在此山中松下问童子言师采药去"/>
        <Node name="end" size="10"/></ScrollView>)");
    // The padding of 150 on both sides leaves 100 of the 400, room for five characters of size 20.
    // Twenty characters thus need four lines, at least 80 high.
    EXPECT_GE(boxOf(root, "text").height, 80);
    EXPECT_EQ(root.at<ScrollView>("view").getInnerContainerSize().height, boxOf(root, "text").height + 10);
    EXPECT_EQ(boxOf(root, "end").y, 0);
}

TEST_F(Layout, StylesBringChildrenThatTheUserChanges) {
    // t_box builds on t_frame, so its users get the size, the title and the body through two
    // levels.
    layoutLoader().addStyles(R"(<Styles>
        <Style name="t_frame" size="300 200" arg.title="无题">
          <Text name="title" text="{title}" left="5"/><Panel name="body" fill="10"><Node name="dot" size="4"/></Panel>
        </Style>
        <Style name="t_box" style="t_frame" touch="true" left="0"/></Styles>)");
    const Node& root = showInside(R"(
        <Panel name="a" style="t_box" right="0" title.right="5" body.dot.size="8">
          <Panel name="body" top="50"><Node name="own"/></Panel>
        </Panel>
        <Panel name="b" style="t_box" arg.title="邮件{{1}"/>)");
    // The user's right replaces the style's left. If both held, the panel would not sit at 400 -
    // 300 = 100 with its own width.
    EXPECT_EQ(boxOf(root, "a").x, 100);
    EXPECT_TRUE(root.at<Widget>("a").isTouchEnabled());
    EXPECT_EQ(root.at<Text>("a/title").getString(), "无题");
    EXPECT_DOUBLE_EQ(boxOf(root, "a/title").right(), 295);
    // The user's body merges into the style's: fill='10' stays except for the top of 50, so the
    // height is 200 - 50 - 10 = 140, and the style's dot remains beside the new child.
    EXPECT_EQ(boxOf(root, "a/body"), (Rect{10, 10, 280, 140}));
    EXPECT_EQ(root.at("a/dot").getContentWidth(), 8);
    EXPECT_TRUE(root.seekObjectByPath("a/body/own"));
    // A doubled brace stands for a plain one, so "{{1}" is text and not a variable.
    EXPECT_EQ(root.at<Text>("b/title").getString(), "邮件{1}");
}

TEST_F(Layout, IncludesTakeArgumentsAndFilesAreReadOnce) {
    director().setFrameSize({640, 1136});  // its figures are the phone's
    // A count of 1 is the default that an Include's arg.count replaces.
    writeLayout("ui/t/cost", R"(<Panel size="80 30" arg.count="1"><Text name="txt" text="×{count}"/></Panel>)");
    writeLayout("ui/t/shop", R"(<Panel flow="row">
        <Include repeat="5|7" layout="ui/t/cost" name="cost{i}" tag="{i0}" arg.count="{item}"/></Panel>)");
    layoutLoader().load("ui/t/shop");
    // With the file deleted, the second load can succeed only from what the first one kept.
    files().removeFile("ui/t/shop.xml");
    const Ref<Node> root = layoutLoader().load("ui/t/shop");
    // The bar separates the items 5 and 7. {i} counts from 1 and {i0} from 0, so cost2 shows 7 and
    // carries the tag 1.
    EXPECT_EQ(root->at<Text>("cost2/txt").getString(), "×7");
    EXPECT_EQ(root->at("cost2").getTag(), 1);
    // A root that states no size takes the whole screen, even when it is a flow.
    EXPECT_EQ(root->getContentSize(), (Size{640, 1136}));
    EXPECT_TRUE(findings()["layout opened"].contains("ui/t/shop"));
}

TEST_F(Layout, MistakesNameTheirFileAndLine) {
    // Defining the loop must be harmless; the mistake is reported when the style is used, at the
    // place of the style and not of its user.
    layoutLoader().addStyles("<Styles><Style name='t_loop' style='t_loop'/></Styles>", "loop.xml");
    const std::pair<std::string, std::string> cases[] = {
        {"<Pannel/>", "f.xml:2: unknown element <Pannel>"},
        {"<Panel\n text='a'/>", "f.xml:3: <Panel> (f.xml:2) has no attribute \"text\""},
        {"<Panel style='t_none'/>", "f.xml:2: unknown style \"t_none\""},
        {"<Panel size='1 wide'/>", "f.xml:2: height=\"wide\""},
        {"<Panel touch='yes'/>", "f.xml:2: touch=\"yes\""},
        {"<Panel left='0' right='0' width='5'/>", "f.xml:2: left, right and width"},
        {"<Panel gap='4'/>", "f.xml:2: \"gap\" needs a flow"},
        {"<Panel nobody.tag='1'/>", "f.xml:2: nothing inside this element is named \"nobody\""},
        {"<Panel name='{i}'/>", "f.xml:2: unknown variable {i}"},
        {"<Include layout='ui/none'/>", "f.xml:2: there is no layout ui/none.xml"},
        {"<Panel name='a' name='b'/>", "f.xml:2: \"name\" is given twice"},
        {"<Panel name=a/>", "f.xml:2:"},
        {"<Panel style='t_loop'/>", "loop.xml:1: a style or layout contains itself"},
    };
    for (const auto& [xml, message] : cases) {
        trap([&] { layoutLoader().loadText("<Node>\n" + xml + "</Node>", "f.xml"); });
        // Exactly one error per mistake: a follow-up error would fail the test as well.
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr(message)));
    }
}

TEST_F(Layout, ATemplateCopiesWithItsPlacementAndTouchFlags) {
    Node& root = showInside(R"(<ListView name="list" padding="10" gap="5">
        <Panel name="row" template="true" size="100% 50" touch="true" swallow="false">
          <Button name="btn" size="40" right="0" text="领取"/>
        </Panel></ListView>)");
    auto& list = root.at<ListView>("list");
    // The template outlives the emptying, since the default item pushed next is made from it.
    list.removeAllItems();
    list.pushBackDefaultItem();
    const Ref<Widget> row = root.at("row").deepClone<Widget>();
    list.pushBackCustomItem(row);
    step();
    EXPECT_EQ(list.getItemCount(), 2);
    EXPECT_TRUE(row->isVisible() && row->isTouchEnabled() && !row->isSwallowTouches());
    // The second row lies below the first: 300 - 10 - 50 - 5 - 50 = 185. Its width is 400 less
    // twice the padding of 10.
    EXPECT_EQ(row->getBoundingBox(), (Rect{10, 185, 380, 50}));
    EXPECT_EQ(boxOf(*row, "btn"), (Rect{340, 5, 40, 40}));
    EXPECT_EQ(row->at<Button>("btn").getTitleText(), "领取");
    EXPECT_EQ(list.deepClone<ListView>()->getItemCount(), 2);
}

TEST_F(Layout, ExtensionDataIsHeardAtItsFinalSizeOnCopiesAndLater) {
    std::vector<std::string> heard;
    // Has to be set before the layout is loaded, or the first message would be missed.
    service<LayoutRegistry>().onExtensionData = [&](Node& node, const std::string& json) {
        heard.push_back(formatText("%s %s", node.getContentWidth(), json));
    };
    Node& panel = showInside("<Panel name='a' width='50%' ext='__buy L' click='onBuy'/>").at("a");
    const Ref<Node> copy = panel.clone();
    panel.component<LayoutData>().setExtensionData(R"(["glow"])");
    // One message each for loading, cloning and the later change. The width of 200, half of 400,
    // shows that the size was settled before the call, and the words of ext arrive as a JSON
    // array.
    EXPECT_THAT(heard, ElementsAre(R"(200 ["__buy","L"])", R"(200 ["__buy","L"])", R"(200 ["glow"])"));
    EXPECT_EQ(copy->component<LayoutData>().clickName, "onBuy");
}

TEST_F(Layout, EveryLayoutFileLoads) {
    installArt();
    for (const std::string& file : files().listFiles("ui", ".xml")) {
        // Style files hold definitions and no node to show, so they are not loaded as layouts. The
        // trap keeps one bad file from ending the loop.
        if (!file.starts_with("ui/styles/")) trap([&] { layoutLoader().loadText(*files().read(file), file); });
    }
    // The size comes from the style alone, as the call states none.
    EXPECT_EQ(layoutLoader().create("Button", "btnGold")->getContentSize(), (Size{200, 72}));
}

}  // namespace
