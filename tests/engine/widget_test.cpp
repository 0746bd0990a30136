/*
 * Builds widgets from short XML snippets, puts them on a stage and drives them through their own
 * calls or through simulated fingers. The fixture's helpers wrap a snippet in an outer node, load
 * it and hand back a reference into the tree that now hangs on the stage. Where a widget works
 * over time, as in batches or entrance animations, the test lets time pass with step or wait
 * before it reads the result. The expected positions are worked out from the sizes in the snippet,
 * so changing a size means recalculating them. The closing gallery loads a whole styled page and
 * takes pictures of it at two frame sizes.
 */
#include "engine/art/ArtSource.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/AlignDecorator.h"
#include "engine/widget/AlignGroup.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ListView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Slider.h"
#include "engine/widget/Text.h"
#include "support/Fingers.h"
#include "support/Screenshots.h"

using testing::ElementsAre;

namespace {

class Widgets : public WithFingers<> {
protected:
    // The outer Node lets the snippet's root be fetched as the front child, so a snippet with
    // several roots yields the first one. Trees from earlier calls are not removed, and two calls
    // in one test leave both on the stage.
    template <class T = Node>
    T& show(const std::string& xml) {
        return stage().add(layoutLoader().loadText("<Node>" + xml + "</Node>")).getChildren().front()->as<T>();
    }
    // The tags count from 1, so the item at index 0 has tag 1. The template panel is not one of
    // the items. At 50 high each, two and a half items fit into the 125 of the list.
    ListView& showList(int items) {
        return show<ListView>(formatText(R"(<ListView size="200 125"><Panel template="true" size="80 50"/>
            <Panel repeat="%d" size="80 50" tag="{i}"><Node name="imgBg"/><Node name="mark"/></Panel></ListView>)",
                                         items));
    }
    static std::vector<double> xs(const Node& parent) {
        std::vector<double> all;
        for (const Ref<Node>& child : parent.getChildren()) all.push_back(child->getPositionX());
        return all;
    }
};

TEST_F(Widgets, AButtonsLabelsFollowItsState) {
    auto& plain = show<Button>("<Button size='50' text='甲'><Text name='txt'/><ImageView name='img'/></Button>");
    plain.changeEnabled(false);
    EXPECT_TRUE(plain.at("txt").isVisible() && plain.at("txt").isGray() && plain.at("img").isGray());
    plain.changeEnabled(true);
    EXPECT_FALSE(plain.at("txt").isGray());
    // The text given in the XML goes to the labels and not to the title, which stays empty until
    // setTitleText is called. The next button shows this from the other side, where txtUnable
    // reads the XML text.
    EXPECT_EQ(plain.getTitleText(), "");

    auto& swapping = show<Button>("<Button size='50' text='乙'><Text name='txt'/><Text name='txtUnable'/></Button>");
    // A button that has a txtUnable swaps its two labels when disabled, while the one above, which
    // lacks it, keeps txt in view and greys it.
    EXPECT_FALSE(swapping.at("txtUnable").isVisible());
    swapping.changeEnabled(false);
    EXPECT_TRUE(swapping.at("txtUnable").isVisible() && !swapping.at("txt").isVisible());
    EXPECT_EQ(swapping.at<Text>("txtUnable").getString(), "乙");

    // A title that code sets letters as the label that the button's style brings.
    auto& styled =
        show<Button>("<Button size='50'><Text name='txt' fontSize='18' color='#5a3618' bold='true'/></Button>");
    styled.setTitleText("丙");
    EXPECT_EQ(styled.getTitleText(), "丙");
    const auto title = std::ranges::find_if(styled.getChildren(), [](const Ref<Node>& child) {
        const auto* text = dynamic_cast<const Text*>(child.get());
        return text && text->getString() == "丙";
    });
    // Stops the test here if no label was found, because the next line dereferences the iterator.
    ASSERT_NE(title, styled.getChildren().end());
    EXPECT_EQ(dynamic_cast<const Text&>(**title).getStyle(), styled.at<Text>("txt").getStyle());
}

TEST_F(Widgets, ASliderMapsItsStepsOntoItsRange) {
    auto& slider = show<Slider>("<Slider size='300 20'><Text name='txt'/><Button name='btnR'/></Slider>");
    slider.setParam({.min = 5, .max = 30, .step = 10});
    slider.onEvent({this, [](Slider& moved) { moved.setValue(moved.getPercent()); }});
    // As a plain share of the width, 190 of 300 is about 63%, which is 20.8 on the range from 5 to
    // 30. The stops are 5, 15, 25 and the end at 30, and 25 is the nearest. From there 5 remain to
    // the end, less than a full step of 10.
    tap(slider.convertToWorldSpace({190, 10}));
    EXPECT_EQ(slider.getCurValue(), 25);
    EXPECT_EQ(slider.getStep(true), 5);
    // The finger goes far past the right end, so the value stops at 30 and the button on that side
    // is disabled.
    drag(centerOf(slider), {900, 80});
    EXPECT_EQ(slider.at<Text>("txt").getString(), "30");
    EXPECT_FALSE(slider.at<Button>("btnR").isEnabled());
}

TEST_F(Widgets, ABarWritesItsProgress) {
    auto& bar = show<LoadingBar>(R"(<LoadingBar size="400 20"><Text name="txt"/><Node name="spark" size="1"/>
        <Panel name="group" size="10 20"><Text name="child1"/><Text name="child2"/></Panel></LoadingBar>)");
    bar.setAnimRes(bar.at("spark"));
    // The percentage and the child1 and child2 pair are capped at 100, while txt keeps the raw
    // 150. The spark is not capped either: 400 * 150 / 100 puts it at x 600, beyond the bar's end,
    // and at half the height of 20.
    bar.setProgress(150, 100, false);
    EXPECT_EQ(bar.getPercent(), 100);
    EXPECT_EQ(bar.at<Text>("txt").getString(), "150/100");
    EXPECT_EQ(bar.at<Text>("child1").getString() + bar.at<Text>("child2").getString(), "100/100");
    EXPECT_EQ(bar.at("child1").getBoundingBox().x, 0);
    EXPECT_DOUBLE_EQ(bar.at("child2").getBoundingBox().right(), bar.at("group").getContentWidth());
    EXPECT_EQ(bar.at("spark").getPosition(), (Vec2{600, 10}));
    // With one argument the total is 1, so a share can be passed as it is.
    bar.setProgress(0.5);
    EXPECT_EQ(bar.at<Text>("txt").getString(), "0.5/1");
    // A total of zero must give 0 percent and not the result of a division by zero.
    bar.setProgress(0, 0);
    EXPECT_EQ(bar.getPercent(), 0);
}

TEST_F(Widgets, AListShrinksAroundItsItems) {
    ListView& list = showList(2);
    list.insertItemAndResize(make<Panel>(Size{90, 50}), 1);
    // Three items of 50 need 150, more than the list's 125, so the list keeps its size and
    // scrolls. The resizing calls shrink the list but do not grow it past its first height.
    EXPECT_EQ(list.getContentSize(), (Size{200, 125}));
    EXPECT_EQ(list.getItem(2)->getTag(), 2);
    list.setAdaptItem(true);
    list.removeItemAndResize(0);
    // With setAdaptItem on, the width follows the widest item left, 90 against 80, and the height
    // is two items of 50. Switching it off below brings back the width of 200 even for an empty
    // list.
    EXPECT_EQ(list.getContentSize(), (Size{90, 100}));
    EXPECT_EQ(list.getItem(0)->getGlobalFixedBoundingBox().top(), list.getGlobalFixedBoundingBox().top());
    list.setAdaptItem(false);
    list.removeAllItemsAndResize();
    EXPECT_EQ(list.getContentSize(), (Size{200, 0}));
}

TEST_F(Widgets, AListRefillsAndEmptiesABatchAtATime) {
    ListView& list = showList(5);
    std::vector<int> tags;
    const ListView::Fill fill{this, [&](Widget& item) { tags.push_back(item.getTag()); }};
    list.updateItems(7, fill);
    step(1);
    // The five items that exist are filled first, in order. The two that are missing for a count
    // of 7 follow in the next tenth of a second.
    EXPECT_THAT(tags, ElementsAre(1, 2, 3, 4, 5));
    wait(0.1);
    EXPECT_EQ(list.getItemCount(), 7);

    list.removeAllItemsByFrame();
    list.updateItems(3, fill);
    wait(0.2);
    EXPECT_EQ(list.getItemCount(), 3) << "a refill drops the removal under way";

    int done = 0;
    std::vector<int> counts;
    list.removeAllItemsByFrame(2, {this, [&] { ++done; }});
    for (int batch = 0; batch < 3; ++batch) {
        step(0.033);
        counts.push_back(list.getItemCount());
    }
    // Batches of two take three items to 1 and then to 0. The third step finds nothing to remove
    // and shows that the callback does not run again.
    EXPECT_THAT(counts, ElementsAre(1, 0, 0));
    EXPECT_EQ(done, 1);
}

TEST_F(Widgets, EntranceAnimationsEndInPlaceAndGiveTouchesBack) {
    ListView& list = showList(9);
    bool done = false;
    list.onAction({this, [&] { done = true; }});
    wait(0.25);
    EXPECT_LT(list.getItem(0)->getPositionX(), 100);
    // The entrance covers the items at index 0 to 7. The one at 7 is still waiting, fully
    // transparent, while the one at 8 takes no part and keeps its full opacity. Touches are off
    // until the animation ends.
    EXPECT_TRUE(list.getItem(7)->getOpacity() == 0 && list.getItem(8)->getOpacity() == 255 && !list.isTouchEnabled());
    wait(1.25);
    EXPECT_TRUE(done && list.isTouchEnabled());
    EXPECT_NEAR(list.getItem(0)->getPositionX(), 100, 1e-9);

    list.onAction2();
    wait(0.1);
    EXPECT_LT(list.getItem(0)->at("imgBg").getPositionY(), 25);
    EXPECT_EQ(list.getItem(0)->at("mark").getOpacity(), 0);
    // The items vanish in the middle of their animation. Touches must still come back, or the list
    // would stay dead to the finger.
    list.removeAllItems();
    wait(1.1);
    EXPECT_TRUE(list.isTouchEnabled());
}

TEST_F(Widgets, AnAlignedContainerClosesUp) {
    Node& row = show("<Panel size='10'><Node repeat='40|60|20' name='n{i}' size='{item}'/></Panel>");
    AlignDecorator::decorate(row, {.d = 5});
    // Each centre follows from the widths 40, 60 and 20 with gaps of 5: 40 / 2 = 20, then 45 + 30
    // = 75, then 110 + 10 = 120.
    EXPECT_THAT(xs(row), ElementsAre(20, 75, 120));
    row.at("n2").changeVisible(false);
    row.refreshLayout();
    // The hidden node gives up its width and its gap, so n3 stands at 45 + 10 = 55 and the row
    // ends at 65.
    EXPECT_EQ(row.at("n3").getPositionX(), 55);
    EXPECT_EQ(row.getContentWidth(), 65);

    row.at("n3").setScale(0.5);
    // With ignoreScale off, n3 counts with its scaled height of 10. From the bottom that makes 10
    // + 10 + 40 = 60, and n1, the topmost, has its centre at 60 - 20 = 40.
    AlignDecorator::decorate(row, {.dir = Dir::vertical, .d = 10, .ignoreScale = false});
    EXPECT_EQ(row.at("n1").getPositionY(), 40);
    EXPECT_EQ(row.getContentHeight(), 60);
}

TEST_F(Widgets, AnAlignGroupLinesUpInAllSixWays) {
    using enum AlignType;
    // Positions expected for n1 and n3 around 500, with n2 hidden. A fixed pitch puts the centres
    // 10 apart whatever the sizes. Otherwise edges count: for L, n1 spans 500 to 540 with its
    // centre at 520, and n3 starts at 550 with its centre at 580. The two centred types give 495
    // and 505 in either mode.
    const struct {
        AlignType type;
        bool fixedPitch;
        double first, last;
    } cases[] = {
        {L, true, 500, 510},  {L, false, 520, 580}, {R, true, 490, 500},  {R, false, 410, 470},  {T, true, 500, 490},
        {T, false, 480, 420}, {B, true, 510, 500},  {B, false, 590, 530}, {CX, false, 495, 505}, {CY, true, 505, 495},
    };
    for (const auto& [type, fixedPitch, first, last] : cases) {
        Node& row = show("<Node><Node repeat='40|10|60' name='n{i}' size='{item}'/></Node>");
        const AlignGroup group({row.at("n1"), row.at("n2"), row.at("n3")}, {type, 10, 500, 500, fixedPitch});
        // Hiding comes after the group is built and nothing asks for a new layout, so the group
        // itself has to close the gap.
        row.at("n2").changeVisible(false);
        const auto axis = type == L || type == R || type == CX ? &Vec2::x : &Vec2::y;
        EXPECT_EQ(row.at("n1").getPosition().*axis, first) << int(type);
        EXPECT_EQ(row.at("n3").getPosition().*axis, last) << int(type);
    }
}

// The test finds its nodes by the names that repeat generates here, such as tab2 from the counter
// and btnRed from the item.
constexpr const char* kGallery = R"(
<Panel style="page" labTitle.text="控件一览">
  <Panel name="panBody" flow="column" gap="16">
    <Panel flow="row" gap="4"><CheckBox repeat="侍从|法宝|装备|杂物" name="tab{i}" style="tab" text="{item}"/></Panel>
    <Panel flow="row" justify="between">
      <Button repeat="Gold|Jade|Red|Paper" name="btn{item}" style="btn{item}Small" text="领取"/>
    </Panel>
    <Panel flow="row" justify="evenly">
      <CheckBox style="checkBox" text="音乐" selected="true"/><CheckBox style="radio" text="音效"/>
      <CheckBox style="switch" selected="true"/>
    </Panel>
    <Panel flow="row" gap="28">
      <Button style="btnMinus"/><Slider name="slider" style="slider"/><Button style="btnPlus"/>
    </Panel>
    <LoadingBar name="bar" style="bar" width="80%"/>
    <Panel style="heading" txt.text="横向列表"/>
    <ListView direction="horizontal" height="110" gap="12"><Panel repeat="8" style="slot"/></ListView>
    <ListView name="list" style="well" height="*" padding="10" gap="8">
      <Panel template="true" style="row" flow="row" gap="16" padding="0 20">
        <Panel style="slot" scale="0.8"/>
        <Panel width="*" flow="column" gap="4" items="start">
          <Text name="labName" style="name"/><Text style="hint" text="通关云梦泽三次，可得灵石与历练"/>
        </Panel>
        <Button name="btnGo" style="btnJadeSmall" text="前往"/>
      </Panel>
    </ListView>
  </Panel>
</Panel>)";

TEST_F(Widgets, Gallery) {
    installArt();
    Node& page = stage().add(layoutLoader().loadText(kGallery));
    auto& list = page.at<ListView>("list");
    for (int number = 1; number <= 12; ++number) {
        list.pushBackDefaultItem().at<Text>("labName").setString(formatText("每日历练 %d", number));
    }
    page.at<Button>("btnPaper").changeEnabled(false);
    page.at<LoadingBar>("bar").setProgress(36, 50);
    tap(page.at("tab2"));
    tap(page.at("slider"));
    drag(centerOf(list), {0, 60});
    step();
    // A point left of the button's centre, away from the middle where its text stands. The resting
    // picture must be taken before the finger goes down, as the pressed colour is compared with
    // it.
    const Vec2 face = centerOf(page.at("btnRed")) + Vec2{-42, 0};
    const Screenshot resting;
    inputDispatcher().touchBegan(0, face);
    wait(0.1);
    EXPECT_THAT(Screenshot().at(face.x, face.y), testing::Not(IsColor(resting.at(face.x, face.y))));
    // The finger is never lifted, so the picture shows the red button pressed.
    saveShot("widget-gallery");

    director().setFrameSize({852, 1136});
    page.refreshLayout();
    step();
    // The row template has no width of its own and fills the list less its padding of 10 on either
    // side, also after the frame has changed.
    EXPECT_EQ(list.getItem(0)->getContentWidth(), list.getContentWidth() - 20);
    saveShot("widget-gallery-tablet");
}

}  // namespace
