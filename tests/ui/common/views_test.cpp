/*
 * Exercises how views open, cover one another, close, and receive touches, commands and events
 * through UIManager. Probe records what reaches it in plain counters, and its variants differ only
 * in class or in how they answer destroy(), since the registry tells views apart by class. Touches
 * go straight to the input dispatcher, so a test controls the finger, the point and the time held.
 * Weak references show whether a view was destroyed, where a plain reference could not.
 */
#include "engine/core/Findings.h"
#include "engine/input/InputDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "support/GameTest.h"
#include "ui/common/UIManager.h"
#include "ui/common/VirtualRocker.h"
#include "ui/common/layouts.h"

namespace {

using testing::ElementsAre;

constexpr Command<CodeReply> kSomeReply{990001};
// On a 640 by 1136 screen the first point is the centre, where the button sits. The second lies
// off the 300-wide panel, so a tap there is a stray one.
constexpr Vec2 kOnButton{320, 568}, kOutside{10, 10};

/// A panel with one button, which counts what happens to it.
struct Probe : UIer {
    explicit Probe(ViewType type = ViewType::fullScr, ClickOptions options = {}) {
        setViewType(type);
        add(layoutLoader().loadText(
            R"(<Panel><Panel size="300" touch="true"><Button name="btn" size="80"/></Panel></Panel>)"));
        onClick(
            "btn", [this](Widget&, TouchType type) { clicks.push_back(type); }, options);
        onNotify(kSomeReply, [this](const CodeReply& reply) {
            // The reply adds its code and a ping adds 1, so the sum tells which of them arrived.
            // whenNotified runs while the command is still being delivered, which lets a test
            // close views in the middle of it.
            heard += reply.code;
            whenNotified();
        });
        listenCustomEvent("ping", [this] { ++heard; });
    }
    using UIer::addVirtualRocker;
    using UIer::getVirtualRocker;
    void refresh() override { ++refreshes; }
    void onPause() override { paused = true; }
    void onResume() override { paused = false; }

    std::vector<TouchType> clicks;
    Task whenNotified;
    int heard = 0;
    int refreshes = 0;
    bool paused = false;
};

// Each number makes a class of its own. Opening the same class twice would replace the first view,
// so tests that need several views at once need several numbers.
template <int>
struct Popup : Probe {
    using Probe::Probe;
};
/// The registry knows the HUD by its class name.
struct HudView : Probe {};

class Views : public GameTest {
protected:
    void tap(Vec2 point, double held = 0) {
        inputDispatcher().touchBegan(0, point);
        wait(held);
        inputDispatcher().touchEnded(0, point);
        // One more step lets the release take effect before the caller looks at the result.
        step();
    }
    UIManager& registry() { return *Game.uiManager; }
};

TEST_F(Views, TheKindDecidesWhatAStrayTapDoes) {
    director().setFrameSize({640, 1136});  // its figures are the phone's
    const Weak<Probe> below = openView<Popup<1>>(ViewType::partScr);
    openView<Popup<2>>(ViewType::modal);
    // The modal view on top keeps the stray tap from the partScr view, which would otherwise
    // close.
    tap(kOutside);
    EXPECT_TRUE(below);
    registry().closeView<Popup<2>>();
    const Weak<Probe> clear = openView<Popup<3>>(ViewType::fullScr);
    tap(kOnButton);
    EXPECT_EQ(clear->clicks.size(), 1u);
    EXPECT_TRUE(below->clicks.empty());
    // A fullScr view lets a tap outside its panel through to the view below. That closes the
    // partScr view, while the fullScr one stays. The tap on the button before it was not passed
    // on.
    tap(kOutside);
    EXPECT_FALSE(below);
    EXPECT_TRUE(clear);
}

TEST_F(Views, BackClosesPagesWithTheirViewAndSparesTheHud) {
    auto& hud = openView<HudView>();
    openView<Popup<1>>();
    openView<Popup<2>>();
    openView<Popup<3>>(ViewType::pageScr);
    openView<Popup<4>>(ViewType::pageScr);
    EXPECT_TRUE(hud.paused);
    EXPECT_FALSE(registry().isShow("HudView"));
    // Returns how many views are left besides the HUD. The first call closes Popup 2 together with
    // pages 3 and 4, leaving 1; the second closes Popup 1; the third finds only the HUD and spares
    // it.
    EXPECT_EQ(registry().popShowUILayer2(), 1);
    EXPECT_EQ(registry().popShowUILayer2(), 0);
    EXPECT_EQ(registry().popShowUILayer2(), 0);
    EXPECT_FALSE(hud.paused);
    EXPECT_TRUE(registry().isShow(hud));

    registry().lockStoryMode();
    Probe& story = openView<Popup<5>>();
    EXPECT_FALSE(hud.isVisible());
    // Story mode is unlocked before its view goes, and the HUD must be visible after both.
    registry().unlockStoryMode();
    story.destroy();
    EXPECT_TRUE(hud.isVisible());
}

TEST_F(Views, APartOfAViewIsNoViewOfItsOwnToTheBackKeyOrToClosingDownToAView) {
    openView<Popup<1>>();
    // A picker with its list, whose rows hold a part of their own.
    Probe& host = openView<Popup<2>>(ViewType::modal);
    const Weak<Probe> part = host.add(make<Popup<3>>());
    part->add(make<Popup<4>>());
    step();
    // Without this the test would prove little: the parts are known to the registry as open, and
    // still must not count as views below.
    ASSERT_TRUE(registry().isOpen<Popup<4>>());
    EXPECT_EQ(registry().findTopUILayer().className, host.getClassName());
    // Popup 1 and the host make two; the parts 3 and 4 are left out.
    EXPECT_EQ(registry().findTopUILayer().count, 2);
    // Closing down to the host leaves it whole.
    EXPECT_TRUE(registry().closeTopViewUntilViewShow(host.getClassName()));
    EXPECT_TRUE(part);
    // The back key closes the host, parts and all.
    EXPECT_EQ(registry().popShowUILayer2(), 1);
    step();
    EXPECT_FALSE(registry().isOpen<Popup<2>>());
    EXPECT_FALSE(registry().isOpen<Popup<3>>());
    EXPECT_FALSE(registry().isOpen<Popup<4>>());
    EXPECT_TRUE(registry().isOpen<Popup<1>>());
}

TEST_F(Views, AClassIsOpenOnceUnlessItRepeats) {
    const Weak<Probe> first = openView<Probe>();
    Probe& second = openView<Probe>();
    EXPECT_FALSE(first);
    // Passing true lets a second Probe stand beside the registered one. Destroying it must leave
    // the registry pointing at second, not at nothing.
    make<Probe>()->addToScene({}, true).destroy();
    EXPECT_EQ(registry().getLayer<Probe>(), &second);
    EXPECT_TRUE(registry().isShow(second));
}

/// Asks before it closes, as an editor with unsaved changes does, unless the registry is clearing.
struct Asking : Probe {
    void destroy(Task closed = {}) override {
        if (Game.uiManager->clearing()) return Probe::destroy(closed);
        // The question takes the place of the close, so the view stays and closed is not run.
        openView<Popup<9>>(ViewType::modal);
    }
};

TEST_F(Views, ClearingClosesAViewThatWouldAskWithoutAsking) {
    Asking& asking = openView<Asking>();
    asking.onClose();
    ASSERT_TRUE(registry().isOpen<Popup<9>>()) << "an ordinary close asks";
    // The question is closed first, so that one found open after clear() could only come from the
    // clearing.
    registry().closeView<Popup<9>>();
    const Weak<Asking> open = asking;
    openView<Popup<1>>();
    EXPECT_FALSE(registry().clearing());
    registry().clear();
    EXPECT_FALSE(open);
    EXPECT_FALSE(registry().isOpen<Popup<9>>());
    EXPECT_TRUE(registry().getViews().empty());
    EXPECT_FALSE(registry().clearing()) << "only for the length of the clearing";
}

/// Stays open whatever closes it while it holds on.
struct Stubborn : Probe {
    void destroy(Task closed = {}) override {
        // While holdingOn is set the request is dropped, closed included, so the view outlives a
        // clearing of the registry.
        if (!holdingOn) Probe::destroy(closed);
    }
    bool holdingOn = true;
};

TEST_F(Views, ClearingEmptiesTheRegistryAndInDebugBuildsNamesAViewThatOutlivedItsClose) {
    for (const int level : {0, 1}) {
        SCOPED_TRACE(level);
        Stubborn& stubborn = openView<Stubborn>();
        openView<Popup<1>>();
        // The level is raised only once the views are open and drops back before the checks, so it
        // affects clear() alone. At level 0 a leftover view passes quietly; at 1 clear() throws an
        // Error that names it, after emptying the registry all the same.
        setDebugLevel(level);
        if (level == 0) {
            registry().clear();
        } else {
            try {
                registry().clear();
                ADD_FAILURE() << "a debug build lets the left view pass";
            } catch (const Error& error) {
                EXPECT_THAT(error.what(), testing::HasSubstr("Stubborn"));
                EXPECT_THAT(error.what(), testing::Not(testing::HasSubstr("Popup")));
            }
        }
        setDebugLevel(0);
        EXPECT_TRUE(registry().getViews().empty());
        EXPECT_TRUE(registry().getViewByDrawOrder().empty());
        EXPECT_FALSE(registry().isOpen<Popup<1>>());
        // The registry has forgotten the view by now, so the test must destroy it itself before
        // the next round opens another.
        stubborn.holdingOn = false;
        stubborn.destroy();
        step();
    }
}

TEST_F(Views, ANotificationSurvivesViewsThatOpenAndClose) {
    Probe& closer = openView<Popup<1>>();
    Probe& doomed = openView<Popup<2>>();
    // closer was opened first and hears the command first. It then destroys doomed before its
    // turn, destroys itself and opens a new view, all during the delivery, which must neither
    // reach doomed nor break off.
    closer.whenNotified = {this, [&] {
                               doomed.destroy();
                               closer.destroy();
                               openView<HudView>();
                           }};
    Game.notify(kSomeReply, CodeReply{5});
    EXPECT_EQ(closer.heard, 5);
    EXPECT_EQ(doomed.heard, 0);
    // The HUD is open now, but does not count as a popup.
    EXPECT_FALSE(registry().isHasPopUi());
}

/// A handler that takes no record hears a command whatever comes with it: nothing, or another record than the reply.
TEST_F(Views, AHandlerWithoutTheRecordHearsACommandThatCarriesNone) {
    struct Bare : UIer {
        Bare() {
            add(layoutLoader().loadText(R"(<Panel><Panel size="300"/></Panel>)"));
            onNotify(kSomeReply, [this] { ++heard; });
        }
        int heard = 0;
    };
    Bare& bare = openView<Bare>();
    // Neither call carries a CodeReply, yet both are heard; the real reply further down brings the
    // count to 3.
    Game.notify(kSomeReply);
    Game.notify(kSomeReply, Value(3));
    EXPECT_EQ(bare.heard, 2);
    Probe& typed = openView<Popup<1>>(ViewType::partScr);
    Game.notify(kSomeReply, CodeReply{4});
    EXPECT_EQ(bare.heard, 3);
    EXPECT_EQ(typed.heard, 4) << "a handler that takes the record still gets it";
}

TEST_F(Views, RefreshesCoalesceAndWaitWhileHidden) {
    Probe& view = openView<Probe>();
    view.hide();
    view.requestRefresh();
    view.requestRefresh();
    wait(0.1);
    // Requests made while hidden are kept, not dropped: both together give one refresh after
    // show().
    EXPECT_EQ(view.refreshes, 0);
    view.show();
    wait(0.1);
    EXPECT_EQ(view.refreshes, 1);
}

TEST_F(Views, AViewUnderAnotherSceneHearsNothingAndThenEverythingOnce) {
    Probe& view = openView<Probe>();
    director().pushScene(make<Scene>());
    step();
    Game.dispatchCustomEvent("ping");
    Game.notify(kSomeReply, CodeReply{10});
    director().popScene();
    step();
    Game.dispatchCustomEvent("ping");
    // What was sent under the other scene is lost, not delivered later. Hearing it all would give
    // 1 + 10 + 1 = 12, and a listener attached twice on return would give 2.
    EXPECT_EQ(view.heard, 1);
}

TEST_F(Views, QueuedCommandsAndDialogsTakeTheirTurn) {
    std::vector<int> order;
    registry().pushCmd({this, [&] { order.push_back(1); }}, "Probe");
    // The queue takes functions that make a dialog, so each view is built when its turn comes.
    for (int i = 0; i < 2; ++i) registry().addDialogToQueue({{this, []() -> Ref<UIer> { return make<Probe>(); }}});
    registry().showFrontDialog();
    registry().pushCloseCmd({this, [&] { order.push_back(2); }}, "Probe");
    EXPECT_TRUE(order.empty());
    step();
    registry().closeView<Probe>();
    EXPECT_THAT(order, ElementsAre(1, 2));
    // Closing the first dialog brought up the second, which is the Probe open now, and left the
    // queue empty.
    EXPECT_TRUE(registry().isOpen<Probe>());
    EXPECT_FALSE(registry().isHaveFrontDialog());
}

TEST_F(Views, AButtonIgnoresADoubleTapAndRepeatsWhileHeld) {
    director().setFrameSize({640, 1136});  // its figures are the phone's
    Probe& view = openView<Probe>(ViewType::modal, ClickOptions{.bLongPress = true});
    int announced = 0;
    Game.addEventListenerWithFixedPriority(GlobalEvent::CMD_CLICK_EVENT, {this, [&] { ++announced; }});
    tap(kOnButton);
    // This tap follows the first too closely and is dropped. The waits of a second let the guard
    // run out before the next press.
    tap(kOnButton, 0.3);
    EXPECT_THAT(view.clicks, ElementsAre(TouchType::ended));
    wait(1);
    // Repeats come at 0.8, 1.1 and 1.4 seconds; the guard drops the second one, and the release.
    tap(kOnButton, 1.5);
    wait(1);
    EXPECT_THAT(view.clicks, ElementsAre(TouchType::ended, TouchType::began, TouchType::began));
    // The event is sent per accepted click: two taps, three repeats and a release make six
    // chances, of which three count.
    EXPECT_EQ(announced, 3);
}

TEST_F(Views, OfTwoFingersOnlyTheLaterClicks) {
    director().setFrameSize({640, 1136});  // its figures are the phone's
    Probe& first = openView<Popup<1>>();
    Probe& second = openView<Popup<2>>();
    // Moved up by 400, the second view leaves the first one's button free, so each finger has a
    // button of its own. The finger that came down first loses its click even though it is
    // released on its button.
    second.setPositionY(400);
    inputDispatcher().touchBegan(0, kOnButton);
    inputDispatcher().touchBegan(1, kOnButton + Vec2{0, 400});
    inputDispatcher().touchEnded(0, kOnButton);
    inputDispatcher().touchEnded(1, kOnButton + Vec2{0, 400});
    EXPECT_EQ(first.clicks.size(), 0u);
    EXPECT_EQ(second.clicks.size(), 1u);
}

TEST_F(Views, TheDarkLayerAndTheLayoutFollowATablet) {
    Probe& view = openView<Probe>(ViewType::modal);
    director().setFrameSize({768, 1024});
    // The dark layer is the view's first child. At scale 0.9 a frame of 768 by 1024 is 853.3 by
    // 1137.8 units, so the second point lies just inside the far corner.
    const Rect dark = view.getChildren().front()->getGlobalFixedBoundingBox();
    EXPECT_TRUE(dark.contains({0, 0}) && dark.contains({853, 1137}));
    EXPECT_NEAR(view.getContentWidth(), 853.3, 0.1);
}

TEST_F(Views, BindingsAndExtensionCodesSetWidgetsUp) {
    Node& root = stage().add(layoutLoader().loadText(
        R"(<Panel><Text name="lab" ext="LS6 __title"/><Button name="btn" size="240 58" ext="C2 btn_flow_light"/></Panel>)"));
    const BoundWidgets bound =
        bindWidgetList(root, {{.path = "lab", .tag = 0, .str = "云路", .x = 1, .pos = Vec2{5, 6}, .key = "title"},
                              {.path = "btn", .bEnabled = false},
                              {.path = "absent", .bVisible = false}});
    const auto& label = bound.at("title")->as<Text>();
    // A path that finds no widget is left out without an error, hence two of three. The label is
    // found under its key, not its path.
    EXPECT_EQ(bound.size(), 2u);
    EXPECT_EQ(label.getString(), "云路");
    EXPECT_EQ(label.getPosition(), (Vec2{5, 6}));
    // The 6 comes from LS6 in the ext attribute, as the 2 in C2 gives the effect its name suffix
    // and its scale.
    EXPECT_EQ(label.getStyle().lineSpacing, 6);
    EXPECT_FALSE(root.at<Button>("btn").isEnabled());
    EXPECT_EQ(root.at("btn_flow_light2").getScaleX(), 2);

    // Announced before setUserData runs, because the unknown name is reported there. It is then
    // skipped, and the known effect is still attached.
    const ExpectedFindings unknown("unresolved effect", {"no such effect"});
    setUserData(root, Value::list({"btn_flow_light", "no such effect"}));
    EXPECT_EQ(extensionEffectsOf(root).size(), 1u);
    EXPECT_TRUE(unknown.allNoted());
}

TEST_F(Views, TheGuideFindsAWidgetAndScrollsToIt) {
    Probe& view = openView<Probe>();
    Node& list = view.add(layoutLoader().loadText(
        R"(<ListView name="list" size="200 300" pos="320 568"><Panel repeat="20" name="row{i}" size="200 100"/></ListView>)"));
    step();
    EXPECT_TRUE(view.getWidgetByPath("list").fresh);
    // Only the first lookup of a path is fresh.
    EXPECT_FALSE(view.getWidgetByPath("list").fresh);
    // The move is deferred, hence the wait. Row 12 of 20 is far enough from both ends of the list
    // to be centred exactly.
    view.delayMoveToWidget(list.at("row12"));
    wait(0.1);
    EXPECT_NEAR(list.at("row12").getGlobalFixedBoundingBox().center().y, list.getGlobalFixedBoundingBox().center().y,
                0.5);
}

TEST_F(Views, TheJoystickStopsAtItsRim) {
    Probe& view = openView<Probe>();
    view.addVirtualRocker();
    inputDispatcher().touchBegan(0, kOutside);
    inputDispatcher().touchMoved(0, kOutside + Vec2{500, 0});
    const VirtualRocker& rocker = *view.getVirtualRocker();
    EXPECT_GT(rocker.getRadius(), 20);
    // The finger went 500 to the right, but the direction keeps only the radius as its length.
    // Pointing right is a rotation of 90.
    EXPECT_EQ(rocker.getDirection(), (Vec2{rocker.getRadius(), 0}));
    EXPECT_EQ(rocker.at("edge").getRotation(), 90);
    inputDispatcher().touchEnded(0, kOutside);
    EXPECT_FALSE(rocker.isVisible());
}

}  // namespace
