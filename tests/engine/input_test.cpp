/*
 * Drives the input dispatcher with simulated fingers and a wheel, and checks which widgets hear a
 * tap or a cancel and how lists and pages move. The fixture builds a 400 by 400 scene from layout
 * text, hooks a listener to its widgets and collects what they report in heard. Tests then touch,
 * let time pass where something moves by itself, and read the record with takeHeard, which also
 * empties it for the next step.
 */
#include "engine/input/MultiTouchListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/PageView.h"
#include "support/Fingers.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Touches : public WithFingers<> {
protected:
    /// Every named widget that takes touches notes how its touches end.
    Node& show(const std::string& xml) {
        Node& root = stage().add(layoutLoader().loadText("<Node size='400'>" + xml + "</Node>"));
        root.traverseChildren([this](Node& node) {
            auto* widget = dynamic_cast<Widget*>(&node);
            // Scroll views are left out, so that heard tells of the buttons and panels and not of
            // the list that carries them.
            if (widget && !dynamic_cast<ScrollView*>(widget)) widget->addTouchEventListener({this, &Touches::note});
            return true;
        });
        return root;
    }
    void note(Widget& widget, TouchType type) {
        // Began and moved are dropped: a finished tap leaves the bare name, a broken-off one the
        // name after "cancel".
        if (type == TouchType::ended) heard.push_back(widget.getName());
        if (type == TouchType::canceled) heard.push_back("cancel " + widget.getName());
    }
    std::string takeHeard() {
        std::string all;
        // The exchange empties heard at once while the loop runs over the old entries, so each
        // call returns what came since the last one.
        for (const std::string& entry : std::exchange(heard, {})) all += (all.empty() ? "" : ", ") + entry;
        return all;
    }
    // Twenty buttons of 100 make 2000 of content in a view of 400. The inner position therefore
    // runs from -1600 at the top of the list to 0 at its bottom.
    ListView& showList(const std::string& attributes = "") {
        return show("<ListView name='list' " + attributes +
                    "><Button repeat='20' name='b{i}' size='400 100'/></ListView>")
            .at<ListView>("list");
    }

    std::vector<std::string> heard;
    const Vec2 middle{200, 200};
};

TEST_F(Touches, GoDownTheDrawingOrderUntilSwallowed) {
    // The target is the widget that keeps the touch, while hears lists those that noted the tap,
    // topmost first. They differ for swallow='false', where a hears it and base still gets it. In
    // the last case the panel spans x 205 to 225 and misses the finger at 200 by 5, which the
    // margin of 8 makes up for.
    const struct {
        std::string above, hears, target;
    } cases[] = {
        {"<Panel name='a' touch='true'/>", "a", "a"},
        {"<Panel name='a' touch='true' swallow='false'/>", "a, base", "base"},
        {"<Panel name='a' touch='true' z='-1'/>", "base", "base"},
        {"<Panel name='a' touch='true'><Panel name='b' touch='true' z='-1'/></Panel>", "a", "a"},
        {"<Panel visible='false'><Panel name='a' touch='true'/></Panel>", "base", "base"},
        {"<Panel enabled='false'><Panel name='a' touch='true'/></Panel>", "base", "base"},
        {"<Panel clip='true' size='50' left='0'><Panel name='a' touch='true' size='900'/></Panel>", "base", "base"},
        {"<Panel name='a' touch='true' size='20' cx='15' touchMargin='8'/>", "a", "a"},
    };
    for (const auto& [above, hears, target] : cases) {
        Node& root = show("<Panel name='base' touch='true'/>" + above);
        EXPECT_EQ(inputDispatcher().findTouchTarget(middle)->getName(), target) << above;
        tap(middle);
        EXPECT_EQ(takeHeard(), hears) << above;
        root.removeFromParent();
    }
    // With each case's root removed, nothing may be left to touch.
    EXPECT_EQ(inputDispatcher().findTouchTarget(middle), nullptr);
}

TEST_F(Touches, PassThroughAPanelsPierceRectangleOnlyAndFollowItWhenItMoves) {
    Node& root = show("<Button name='under' size='40'/><Panel name='cover' touch='true' fill='0'/>");
    auto& cover = root.at<Widget>("cover");
    Node& under = root.at("under");
    // The hole is the button's own box, 180 to 220 each way. The tap at x 200 falls through it,
    // the one at x 260 lands on the cover.
    cover.setPierceRect(under.getGlobalFixedBoundingBox());
    tap(middle);
    tap(middle + Vec2{60, 0});
    EXPECT_EQ(takeHeard(), "under, cover") << "only the hole lets the touch through";
    cover.setPierceRect(Rect{0, 0, 10, 10});
    tap(middle);
    EXPECT_EQ(takeHeard(), "cover");
    cover.setPierceRect(std::nullopt);
    // This point lay inside the last hole, so hearing the cover proves that the hole is closed.
    tap({5, 5});
    EXPECT_EQ(takeHeard(), "cover");
}

TEST_F(Touches, AreCancelledByLeavingOrByTheWidgetTakingNoMoreAndSurviveRemoval) {
    Node& root = show("<Panel name='base' touch='true'/><Button name='a' size='100'/>");
    // The button spans x 150 to 250, so a finger that ends at 300 has left it.
    drag(middle, {100, 0});
    EXPECT_EQ(takeHeard(), "cancel a");

    // As a place of a list that is emptied under the finger: what it showed is gone, and so is the press.
    auto& button = root.at<Widget>("a");
    inputDispatcher().touchBegan(0, middle);
    step();
    // The cancel has to come at once, with the finger still down, and not at the release.
    button.setTouchEnabled(false);
    EXPECT_EQ(takeHeard(), "cancel a");
    inputDispatcher().touchEnded(0, middle);
    EXPECT_EQ(takeHeard(), "") << "the release is no tap";
    button.setTouchEnabled(true);

    inputDispatcher().touchBegan(0, middle);
    inputDispatcher().touchBegan(1, middle);
    inputDispatcher().touchEnded(1, middle);
    EXPECT_EQ(takeHeard(), "") << "a second finger neither clicks nor falls through";
    // Finger 0 still holds the button after the second finger has come and gone, hence one cancel.
    inputDispatcher().cancelAllTouches();
    EXPECT_EQ(takeHeard(), "cancel a");

    inputDispatcher().touchBegan(0, middle);
    // A removed widget hears neither an end nor a cancel, and the later release must cope with its
    // being gone.
    root.at("a").removeFromParent();
    step();
    inputDispatcher().touchEnded(0, middle);
    EXPECT_EQ(takeHeard(), "");
}

TEST_F(Touches, TwoFingersAndTheWheelPinch) {
    double zoom = 1;
    stage().addComponent<MultiTouchListener>().onPinch = {this, [&](double factor) { zoom *= factor; }};
    inputDispatcher().touchBegan(0, {100, 100});
    inputDispatcher().touchBegan(1, {200, 100});
    inputDispatcher().touchMoved(1, {250, 100});
    inputDispatcher().touchMoved(0, {50, 100});
    // The distance between the fingers goes from 100 to 150 to 200, so the factors 1.5 and 4/3
    // multiply to 2.
    EXPECT_DOUBLE_EQ(zoom, 2);
    inputDispatcher().wheel(middle, {0, -1});
    EXPECT_LT(zoom, 2);

    const double before = zoom;
    show("<Panel touch='true'/>");
    inputDispatcher().wheel(middle, {0, 1});
    EXPECT_EQ(zoom, before) << "a dialog keeps the wheel from the map below";
}

TEST_F(Touches, ADragScrollsTheListInsteadOfPressingItsButton) {
    ListView& list = showList();
    std::vector<ListEvent> selections;
    list.onEvent({this, [&](ListEvent event) { selections.push_back(event); }});
    // At y 50 the finger is on the fourth button from the top. Moving up by 200 brings the list
    // from -1600 to -1400 and puts b6 under the same spot.
    drag({200, 50}, {0, 200});
    wait(1);
    EXPECT_EQ(takeHeard(), "cancel b4");
    EXPECT_EQ(list.getInnerContainerPosition().y, -1400);

    // Five units are too short for a scroll and still count as a tap.
    drag({200, 50}, {0, 5});
    EXPECT_EQ(takeHeard(), "b6");
    EXPECT_EQ(list.getCurSelectedIndex(), 5);
    using enum ListEvent;
    // Both presses start a selection, but the one that became a scroll never ends it.
    EXPECT_THAT(selections, ElementsAre(ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END));

    inputDispatcher().wheel(middle, {0, 50});
    wait(0.5);
    EXPECT_EQ(list.getScrolledPercent().y, 0);
}

TEST_F(Touches, AFlungListCoastsAndATouchCatchesIt) {
    ListView& list = showList();
    drag({200, 50}, {0, 200}, true);
    wait(0.2);
    // The drag alone would end at -1400; passing -1300 shows that the list runs on after the
    // release.
    EXPECT_GT(list.getInnerContainerPosition().y, -1300);
    heard.clear();
    tap(middle);
    const Vec2 caught = list.getInnerContainerPosition();
    wait(1);
    EXPECT_EQ(list.getInnerContainerPosition(), caught);
    // The touch that stops the list must not click the button it happens to hit.
    EXPECT_THAT(heard, ElementsAre(testing::StartsWith("cancel")));
}

TEST_F(Touches, AListBouncesBackFromItsEdges) {
    ListView& list = showList();
    std::vector<ScrollEvent> events;
    list.onScroll({this, [&](ScrollEvent event) { events.push_back(event); }});
    drag({200, 350}, {0, -200});
    // Past the edge the list gives way less: a pull of 200 moves it by 80, from -1600 to -1680.
    EXPECT_NEAR(list.getInnerContainerPosition().y, -1680, 1e-6);
    wait(1.5);
    EXPECT_EQ(list.getInnerContainerPosition().y, -1600);
    EXPECT_THAT(events, Contains(ScrollEvent::BOUNCE_TOP));
    EXPECT_EQ(events.back(), ScrollEvent::AUTOSCROLL_ENDED);

    // Ninety percent down is -160. The drag of 100 leaves 60 to go, which the fling covers, and
    // without bouncing the list has to stop exactly at 0.
    list.jumpToPercent({30, 90});
    EXPECT_NEAR(list.getScrolledPercent().y, 90, 1e-9);
    list.setBounceEnabled(false);
    drag({200, 50}, {0, 100}, true);
    wait(2);
    EXPECT_EQ(list.getInnerContainerPosition(), Vec2{});
    EXPECT_THAT(events, Contains(ScrollEvent::SCROLL_TO_BOTTOM));
    EXPECT_THAT(events, testing::Not(Contains(ScrollEvent::BOUNCE_BOTTOM)));
}

TEST_F(Touches, PagesAndTheListsOnThemEachTakeTheirOwnDirection) {
    Node& root = show(R"(<PageView name="pages"><ListView repeat="3" name="list{i}" size="100%">
        <Button repeat="8" size="400 100"/></ListView></PageView>)");
    auto& pages = root.at<PageView>("pages");
    std::vector<int> turns;
    pages.onEvent({this, [&](int page) { turns.push_back(page); }});
    drag(middle, {-30, 150});
    tap(middle);
    wait(1);
    // Eight buttons of 100 in a view of 400 start at -400, and the upward 150 leads to -250. The
    // 30 sideways must not turn the page.
    EXPECT_EQ(root.at<ListView>("list1").getInnerContainerPosition().y, -250);
    EXPECT_THAT(turns, IsEmpty());

    // From page 0: 60 is too short and stays, 160 turns to 1, a flung 90 turns to 2, a flung 190
    // finds no further page, and 160 back returns to 1. A drag that stays on its page is reported
    // too.
    for (const auto& [distance, fling] :
         {std::pair{-60, false}, {-160, false}, {-90, true}, {-190, true}, {160, false}}) {
        drag(middle, {double(distance), 10}, fling);
        wait(1);
    }
    EXPECT_THAT(turns, ElementsAre(0, 1, 2, 2, 1));
    EXPECT_EQ(centerOf(root.at("list2")), middle);
}

}  // namespace
