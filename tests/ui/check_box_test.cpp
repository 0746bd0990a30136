/*
 * Drives check boxes, radio groups, a fold-out box, a reward bar and a slider with simulated
 * touches, and checks what their handlers report. A test builds its widgets from inline XML on the
 * stage, attaches the decorator or binding it is about, and then taps or drags. Handlers write to
 * a list as they run, so one comparison settles both which calls came and in what order. The
 * global click event is counted apart from that list.
 */
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "support/Fingers.h"
#include "support/GameTest.h"
#include "types/GlobalEvent.h"
#include "ui/common/BarRewards.h"
#include "ui/common/CheckBoxBinding.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/common/widget_ext.h"

using testing::ElementsAre;

namespace {

class BoundWidgets : public WithFingers<GameTest> {
protected:
    BoundWidgets() {
        // A click can be announced without a change of selection, so it needs a count of its own.
        eventDispatcher().addListener(GlobalEvent::CMD_CLICK_EVENT, {this, [this] { ++announced; }});
    }
    Node& show(const std::string& xml) { return stage().add(layoutLoader().loadText("<Node>" + xml + "</Node>")); }
    Node& showBoxes() {
        // The index {i} counts from 1, which gives cb1 to cb3. The two texts are the plain and the
        // focused look of a tab.
        return show(R"(<ListView name="tabs" size="100 250"><CheckBox repeat="3" name="cb{i}" size="100">
            <Text name="txt"/><Text name="txtFocus"/></CheckBox></ListView>)")
            .at("tabs");
    }

    std::vector<std::string> heard;
    int announced = 0;
    /// Notes the box, the change, and whether the focused look showed at that moment.
    const CheckBox::Handler note{this, [this](CheckBox& box, bool selected) {
                                     heard.push_back(formatText("%s %s%s", box.getName(), selected ? "on" : "off",
                                                                box.at("txtFocus").isVisible() ? " focused" : ""));
                                 }};
};

TEST_F(BoundWidgets, TabsExcludeEachOtherAndTheFocusedOneIsShielded) {
    Node& list = showBoxes();
    RadioDecorator& tabs = RadioDecorator::decorate(list, {note});
    tabs.setRadioSelected(2);
    // No tab answers to 9, so cb2 stays selected and nothing is heard.
    tabs.setRadioSelected(9);
    tap(list.at("cb2"));
    tap(list.at("cb1"));
    // Four actions leave two entries, since 9 matches nothing and the selected cb2 ignores its
    // tap. On a tap the handler runs before the look changes, hence no "focused" after cb1; a
    // selection by code changes the look first.
    EXPECT_THAT(heard, ElementsAre("cb2 on focused", "cb1 on"));
    EXPECT_TRUE(list.at("cb1/txtFocus").isVisible() && list.at("cb2/txt").isVisible());
    EXPECT_TRUE(list.at<CheckBox>("cb2").isTouchEnabled() && !list.at<CheckBox>("cb2").isSelected());
    EXPECT_EQ(announced, 0);

    // Tags are 100 plus an index from 0, so selecting 103 must find the tab at index 3.
    const auto number = [](CheckBox& tab, int index) { tab.setTag(100 + index); };
    tabs.updateRadioItems(4, number, list.at<CheckBox>("cb3"));
    tabs.setRadioSelected(103, false);
    EXPECT_EQ(tabs.getPreButton(), tabs.getRadioChildren().at(3).get());
    tabs.updateRadioItems(1, number, list.at<CheckBox>("cb3"));
    EXPECT_EQ(tabs.getRadioChildren().size(), 1u);
}

TEST_F(BoundWidgets, AGroupAnnouncesTapsAndLosesBoxesThatLeave) {
    Node& list = showBoxes();
    auto &first = list.at<CheckBox>("cb1"), &second = list.at<CheckBox>("cb2");
    RadioGroup group({first, second});
    for (CheckBox* box : {&first, &second}) CheckBoxBinding::of(*box).onEvent(note);
    group.setAutoShield(false);
    tap(first);
    tap(first);
    EXPECT_TRUE(first.isSelected());
    // With the shield off, the second tap still reaches the selected box: it announces a click but
    // neither clears the box nor calls its handler again.
    EXPECT_EQ(announced, 2);

    CheckBoxBinding::of(second).setSelfSelected(true);
    EXPECT_FALSE(first.isSelected());
    // Empties the group, so that a selection made by the drag below would show. This change is not
    // reported to the handler.
    CheckBoxBinding::of(second).setSelfSelected(false);
    first.setMoveIntercepte(true);
    drag(centerOf(first), {30, 0});
    EXPECT_FALSE(first.isSelected() || second.isSelected());
    EXPECT_THAT(heard, ElementsAre("cb1 on", "cb1 off focused", "cb2 on focused"));

    first.removeFromParent();
    // A box that leaves keeps its place in the group as an empty weak reference, so the positions
    // of the others do not shift.
    EXPECT_THAT(group.getGroup(), ElementsAre(Weak<CheckBox>(), Weak<CheckBox>(second)));
}

TEST_F(BoundWidgets, AFoldOutBoxIgnoresTapsWhileItMoves) {
    auto& box = show(R"(<CheckBox name="box" size="60"><Panel name="panel" size="60" bottom="100%">
        <Button name="child1" size="50"/></Panel></CheckBox>)")
                    .at<CheckBox>("box");
    CheckBoxBinding::of(box).addPackAttr({{"好友", {this, [this] { heard.push_back("friends"); }}}});
    step();
    EXPECT_FALSE(box.at("panel").isVisible());
    tap(box);
    // Lands while the panel is still unfolding. If it counted, the box would not be open after the
    // wait.
    tap(box);
    wait(0.4);
    EXPECT_EQ(CheckBoxBinding::of(box).getPackState(), CheckBoxBinding::PackState::open);
    tap(box.at("child1"));
    EXPECT_THAT(heard, ElementsAre("friends"));
}

TEST_F(BoundWidgets, RewardsStandAlongTheBarAndKnowWhetherItHasReachedThem) {
    Node& root = show("<LoadingBar name='bar' size='400 20'/><Panel name='box' template='true' size='40'/>");
    auto& bar = root.at<LoadingBar>("bar");
    BarRewards& rewards =
        BarRewards::decorate(bar, root.at<Widget>("box"), {this, [this] { heard.push_back("claim"); }},
                             {this, [this] { heard.push_back("preview"); }});
    const Widget& box = *rewards.addRewardItem(0.25);
    // A quarter of the bar's width of 400 gives x = 100, and y = 20 is the bar's height.
    EXPECT_EQ(box.getPosition(), (Vec2{100, 20}));
    // The reward stands at 0.25, which is 25 on the bar's percent scale. At 20 a tap previews it;
    // at exactly 25 it can be claimed.
    for (const double percent : {20, 25}) {
        bar.setPercent(percent);
        tap(box);
    }
    EXPECT_THAT(heard, ElementsAre("preview", "claim"));
}

TEST_F(BoundWidgets, ASlidersArrowsStepItsValue) {
    auto& slider = show(R"(<Slider name="s" size="200 20"><Text name="txt"><Text name="txtNumerator"/></Text>
        <Button name="btnL" size="40" right="100%+30"/><Button name="btnR" size="40" left="100%+30"/></Slider>)")
                       .at<Slider>("s");
    std::vector<int64_t> values;
    decorateSlider(slider,
                   {.min = 1, .max = 5, .callback = {this, [&](Slider& s) { values.push_back(s.getCurValue()); }}});
    tap(slider.at("btnL"));
    tap(slider.at("btnR"));
    tap(slider);
    // The left arrow cannot go below the minimum of 1, the right one steps to 2, and the tap on
    // the slider's middle gives 3, halfway from 1 to 5.
    EXPECT_THAT(values, ElementsAre(1, 2, 3));
    EXPECT_EQ(slider.at<Text>("txtNumerator").getString() + slider.at<Text>("txt").getString(), "3/5");
}

}  // namespace
