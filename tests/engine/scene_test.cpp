/*
 * Checks how nodes, event listeners, actions, clocks and timers behave together as a scene runs.
 * The tests build small trees under stage(), change them, move time on with step or wait, and then
 * read positions, counters, stamps or weak handles. Many expected values are products of pace and
 * seconds, so the lengths of the steps and the order of the changes are part of what is tested.
 * Nodes are mostly held by plain reference, so a test that takes one off its parent and goes on
 * using it either stays within the same frame or keeps a Ref.
 */
#include "engine/action/Actions.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Scheduler.h"
#include "engine/text/Label.h"
#include "engine/widget/Panel.h"
#include "support/EngineTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using SceneGraph = EngineTest;
using Timing = EngineTest;

// Returning the new child lets calls nest into a chain: the innermost call makes the node nearest
// the root, the outermost the deepest one.
Node& addNamed(Node& parent, std::string_view name) {
    Node& child = parent.emplace<Node>();
    child.setName(name);
    return child;
}

TEST_F(SceneGraph, ARemovedNodeLastsTheFrameButItsCallsStopAtOnce) {
    Node& view = addNamed(stage(), "view");
    Node& child = addNamed(view, "child");
    int calls = 0;
    const Task late(&child, [&] { ++calls; });
    // Counted while view and child are both alive, so the end of the frame must bring the number
    // down by exactly two.
    const size_t nodes = Node::liveCount();
    const Weak<Node> handle = view;

    view.removeFromParent();
    // The task belongs to child, which was not removed itself; losing its parent must be enough to
    // silence it.
    late();
    EXPECT_FALSE(handle);
    // The weak handle is already empty here, yet the plain reference can still be read, because
    // the node is freed only by the step below.
    EXPECT_EQ(view.getName(), "view");
    step();
    EXPECT_EQ(Node::liveCount(), nodes - 2);
    EXPECT_EQ(calls, 0);
}

TEST_F(SceneGraph, ANodeThatIsAddedAgainWorksAgain) {
    Node& cell = addNamed(stage(), "cell");
    int calls = 0;
    const Task handler(&cell, [&] { ++calls; });
    // Removal must drop this move for good. Were it still running after the return, 0.2 s at 60 a
    // second would leave the cell at 12 and not at 0.
    cell.runAction(act::moveBy(1, {60, 0}));
    cell.removeFromParent();
    // No step may come between the removal and this call, since the cell is held by reference only
    // and does not outlast the frame.
    stage().addChild(cell);
    cell.doSthDelay(handler, 0.1);
    wait(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cell.getPositionX(), 0);
}

TEST_F(SceneGraph, LookupsPreferTheNearestAndNameWhatIsMissing) {
    Node& root = addNamed(stage(), "bag");
    Node& deep = addNamed(addNamed(addNamed(root, "a"), "b"), "txt");
    Node& near = addNamed(addNamed(root, "c"), "txt");
    // One txt lies two levels down, under c, and the other three levels down, under a and b. The
    // shallower one wins although the deeper one was added first.
    EXPECT_EQ(&root.at("txt"), &near);
    EXPECT_EQ(&root.at("a/txt"), &deep);
    // The same path that at() resolves by passing over b finds nothing here, because this lookup
    // wants txt directly under a.
    EXPECT_EQ(root.seekObjectByPath("a/txt"), nullptr);
    EXPECT_THAT([&] { root.at("btnUse"); }, ThrowsMessage<Error>(HasSubstr("bag has no child \"btnUse\"")));
}

TEST_F(SceneGraph, SpacesConvertExactlyFarFromTheOrigin) {
    Node& map = stage().emplace<Node>();
    map.setPosition(-102400.25, -51200.5);
    Node& tile = map.emplace<Node>();
    tile.setContentSize({100, 40});
    // The two offsets cancel to put the tile's centre at (100, 100) in the world: -102400.25 +
    // 102500.25 and -51200.5 + 51300.5.
    tile.align({0.5, 0.5}, {102500.25, 51300.5});
    tile.setRotation(90);
    tile.setScale(2);
    // The point (100, 20) lies 50 to the right of the tile's centre. Scale 2 makes that 100, and
    // the turn of 90 points it straight down, from (100, 100) to (100, 0).
    EXPECT_NEAR(tile.convertToWorldSpace({100, 20}).distanceTo({100, 0}), 0, 1e-9);
    EXPECT_NEAR(tile.convertToNodeSpace({100, 100}).distanceTo({50, 20}), 0, 1e-9);
}

TEST_F(SceneGraph, ACoveredSceneWaitsAndAReplacedOneIsFreed) {
    const Weak<Node> walker = stage().emplace<Node>();
    walker->runAction(act::moveBy(1, {60, 0}));
    director().pushScene(make<Scene>());
    // Twice the length of the move, so a walker that ran on under the pushed scene would already
    // stand at 60.
    wait(2);
    EXPECT_EQ(walker->getPositionX(), 0);
    director().popScene();
    wait(1);
    EXPECT_EQ(walker->getPositionX(), 60);

    director().replaceScene(make<Scene>(), {0.2});
    wait(0.05);
    // A quarter of the way through the 0.2 s change the old scene still exists, and the curtain is
    // about half opaque, 127.5 of 255. By 0.2 s the scene is gone and the transition is over.
    EXPECT_TRUE(walker);
    EXPECT_NEAR(director().getCurtain().a, 128, 1);
    wait(0.15);
    EXPECT_FALSE(walker);
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(SceneGraph, TheDesignAreaFitsAnyScreen) {
    director().setFrameSize({720, 1280});
    EXPECT_EQ(director().getFitScale(), 1.12);
    director().setFrameSize({768, 1024});
    // 853.33 is 768 / 0.9. The stage takes its new width within setFrameSize, as no step is run in
    // between.
    EXPECT_NEAR(stage().getContentWidth(), 853.33, 0.01);
}

TEST_F(SceneGraph, ListenersMayChangeDuringADispatch) {
    std::vector<int> heard;
    // The number is captured by value because the parameter ends with this call, while the vector
    // must be shared by all the listeners.
    const auto hear = [&](int number) { return EventListener(this, [&heard, number] { heard.push_back(number); }); };
    ListenerId doomed = eventDispatcher().addListener("gain", hear(2), 2);
    eventDispatcher().addListener("gain", hear(3), 3);
    // Added last but without a number, this listener is heard before 2 and 3. It records the 1
    // carried by the event, then removes 2 before its turn and adds 4, which must wait for a later
    // dispatch. That leaves 1 and 3.
    eventDispatcher().addListener("gain", {this, [&](const Event& event) {
                                               heard.push_back(event.data.value().asInt());
                                               eventDispatcher().removeListener(doomed);
                                               eventDispatcher().addListener("gain", hear(4), 4);
                                           }});
    eventDispatcher().dispatch("gain", 1);
    EXPECT_THAT(heard, ElementsAre(1, 3));
}

TEST_F(SceneGraph, KeptListenersGoTogetherAndANamelessOrOwnerlessOneIsRefused) {
    std::vector<int> heard;
    std::vector<ListenerId> kept;
    EventDispatcher& events = eventDispatcher();
    events.addKeptListener(kept, "gain", {this, [&] { heard.push_back(1); }});
    events.addKeptListener(kept, "loss", {this, [&] { heard.push_back(2); }});
    events.addListener("gain", {this, [&] { heard.push_back(3); }});
    // A refused listener returns a false id, writes a line to the log and leaves the kept list
    // alone, so the list still holds two ids after both refusals.
    EXPECT_FALSE(events.addKeptListener(kept, "", {this, [&] { heard.push_back(4); }}));
    EXPECT_FALSE(events.addKeptListener(kept, "gain", {}));
    EXPECT_EQ(kept.size(), 2u);
    const auto refusal = [](const std::string& line) { return line.find("add nil Event Listener") != line.npos; };
    EXPECT_EQ(std::ranges::count_if(log, refusal), 2);
    log.clear();

    // One call takes off listeners of two different events and empties the list. Listener 3 shares
    // the name gain but was never put in the list, so it alone still answers.
    events.removeKeptListeners(kept);
    EXPECT_TRUE(kept.empty());
    events.dispatch("gain");
    events.dispatch("loss");
    EXPECT_THAT(heard, ElementsAre(3));
}

// What keeps an answer worked out from where the nodes of a subtree lie sees every change of shape below it, a node
// that comes or goes or moves to another parent included, and no change of colour.
TEST_F(SceneGraph, AChangeOfShapeStampsTheNodeAndItsAncestorsOnly) {
    Node& root = addNamed(stage(), "root");
    Node& middle = addNamed(root, "middle");
    Node& leaf = addNamed(middle, "leaf");
    Node& other = addNamed(stage(), "other");
    Node& aside = addNamed(stage(), "aside");
    Label& text = middle.emplace<Label>("名字");
    // Holds the leaf while it has no parent, in the last of the changes below.
    const Ref<Node> kept(&leaf);
    // Each change, and the node that must see it.
    const Vec2 spot{5, 6}, nudge{1, 0}, slant{10, 0}, middleAnchor{0.5, 0.5};
    const Size box{20, 10};
    // The entries run in this order on the same nodes and lean on each other: shown needs hidden
    // before it, the removal needs the added child, and the moves start from where the previous
    // one left the leaf.
    const std::vector<std::tuple<std::string, Node*, std::function<void()>>> changes{
        {"position", &root, [&] { leaf.setPosition(3, 4); }},
        {"placed", &root, [&] { leaf.place(spot); }},
        {"shift", &root, [&] { leaf.shiftBy(nudge); }},
        {"scale", &root, [&] { leaf.setScale(2); }},
        {"rotation", &root, [&] { leaf.setRotation(30); }},
        {"skew", &root, [&] { leaf.setSkew(slant); }},
        {"anchor", &root, [&] { leaf.setAnchorPoint(middleAnchor); }},
        {"size", &root, [&] { leaf.setContentSize(box); }},
        {"hidden", &root, [&] { leaf.setVisible(false); }},
        {"shown", &root, [&] { leaf.setVisible(true); }},
        {"a child added", &root, [&] { leaf.emplace<Node>(); }},
        {"a child removed", &root, [&] { leaf.removeAllChildren(); }},
        {"the characters of a text", &root, [&] { text.setString("别的名字"); }},
        {"moved to another parent on stage", &other, [&] { leaf.moveToParent(other); }},
        {"moved back, stamped before in the same epoch", &root,
         [&] {
             // This stamps the leaf in the current epoch while it is still under other. The move
             // that follows must stamp root all the same, so stamping may not stop early just
             // because the leaf already carries this epoch's stamp.
             leaf.setPosition(7, 8);
             leaf.moveToParent(middle);
         }},
        {"taken off and added elsewhere", &other,
         [&] {
             leaf.removeFromParent(false);
             other.addChild(kept);
         }},
    };
    for (const auto& [change, seen, make] : changes) {
        // A new epoch for each change keeps an earlier stamp from passing for a new one: stamps up
        // to this value are old, and greater ones were made since.
        const uint32_t judged = Node::takeShapeEpoch();
        make();
        EXPECT_GT(seen->getShapeStamp(), judged) << change;
        EXPECT_LE(aside.getShapeStamp(), judged) << change;
    }
    // The leaf ended up under other and the text stayed under root, so both are checked. Colour
    // and opacity are not shape, and the other calls set values that already hold.
    const uint32_t judged = Node::takeShapeEpoch();
    leaf.setColor(Color::rgb(0x7cc7b2));
    leaf.setOpacity(100);
    leaf.setVisible(leaf.isVisible());
    leaf.setContentSize(leaf.getContentSize());
    text.setString(text.getString());
    EXPECT_LE(other.getShapeStamp(), judged);
    EXPECT_LE(root.getShapeStamp(), judged);
}

// What keeps an answer worked out from what colours and opacities a subtree paints sees every change of either below
// it, a panel's background included, and no setting that leaves them as they were.
TEST_F(SceneGraph, AChangeOfTintStampsTheNodeAndItsAncestorsOnly) {
    Node& root = addNamed(stage(), "root");
    Node& middle = addNamed(root, "middle");
    Node& leaf = addNamed(middle, "leaf");
    Node& aside = addNamed(stage(), "aside");
    Panel& panel = middle.emplace<Panel>();
    const Color jade = Color::rgb(0x7cc7b2), gold = Color::rgb(0xd3a446);
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"colour", [&] { leaf.setColor(jade); }},
        {"opacity", [&] { leaf.setOpacity(100); }},
        {"faded out", [&] { leaf.setOpacity(0); }},
        {"a panel's background colour", [&] { panel.setBackGroundColor(gold); }},
        {"a panel's background made transparent", [&] { panel.setBackGroundColor(gold.withAlpha(0)); }},
    };
    for (const auto& [change, make] : changes) {
        // Tint stamps are numbered by the same epoch as shape stamps, so one value judges both.
        const uint32_t judged = Node::takeShapeEpoch();
        make();
        EXPECT_GT(root.getTintStamp(), judged) << change;
        EXPECT_LE(root.getShapeStamp(), judged) << change;
        EXPECT_LE(aside.getTintStamp(), judged) << change;
    }
    const uint32_t judged = Node::takeShapeEpoch();
    leaf.setColor(leaf.getColor());
    leaf.setOpacity(leaf.getOpacity());
    panel.setBackGroundColor(panel.getBackGroundColor());
    // The only real change in this group. It must raise the shape stamp and leave the tint stamp,
    // the reverse of the changes above.
    leaf.setPosition(3, 4);
    EXPECT_LE(root.getTintStamp(), judged);
    EXPECT_GT(root.getShapeStamp(), judged);
}

TEST_F(Timing, SequencesCarryTimeOverAndMovementsAddUp) {
    Node& node = stage().emplace<Node>();
    node.runAction(act::repeat(act::sequence({act::delay(0.25), act::moveBy(0.25, {10, 0})}), 4));
    node.runAction(act::jumpBy(1, {0, 30}, 50, 2, ease::backOut));
    // A single frame crosses several parts of the sequence. Two rounds of 0.5 s give 20, and the
    // remaining 0.375 s is 0.25 of delay and half of the next move, 5 more, so x is 25. The jump
    // runs alongside and adds only to y.
    step(1.375);
    EXPECT_NEAR(node.getPositionX(), 25, 1e-9);
    step(5);
    EXPECT_NEAR(node.getPosition().distanceTo({40, 30}), 0, 1e-9);
    EXPECT_EQ(node.getNumberOfRunningActions(), 0u);
}

TEST_F(Timing, AnEndlessRoundPassedOverInALongFrameIsNotReplayed) {
    Node& node = stage().emplace<Node>();
    int calls = 0;
    node.runAction(act::repeatForever(
        act::sequence({act::delay(1), act::call({this, [&] { ++calls; }}), act::moveBy(1, {10, 0}), act::place({})})));
    step(0.5);
    // Time now stands at 100,001.25 s, which is 50,000 rounds of 2 s and 1.25 s over. The delay
    // takes 1 s of that and the move a quarter of its 10, hence 2.5; the place at the end of each
    // round keeps x from piling up.
    step(100'000.75);
    EXPECT_LE(calls, 2) << "a round of two seconds, not 50,000";
    EXPECT_NEAR(node.getPositionX(), 2.5, 1e-6) << "the frame ends 1.25 s into its round";
    calls = 0;
    // From 1.25 s in one round to 1.25 s in the next, which passes the call just once.
    step(2);
    EXPECT_EQ(calls, 1) << "the next round plays as ever";
    EXPECT_NEAR(node.getPositionX(), 2.5, 1e-6);
}

TEST_F(Timing, ACallThatStopsItsActionEndsItThere) {
    Node& node = stage().emplace<Node>();
    // The call stops the very sequence that is running it. A node that is still visible shows that
    // the hide after it was not reached.
    node.runSeq({act::call({this, [&] { node.stopAllActions(); }}), act::hide()});
    step();
    EXPECT_TRUE(node.isVisible());
}

TEST_F(Timing, ASubtreeHasItsOwnPace) {
    Node& battle = stage().emplace<Node>();
    Node& fighter = battle.emplace<Node>();
    Node& menu = battle.emplace<Node>();
    // Takes the menu out of the pace of its parent, so neither the doubled speed nor the pause of
    // battle reaches it.
    menu.restoreDefaultScheduler();
    battle.setTimeScale(2);
    for (Node* node : {&fighter, &menu}) node->runAction(act::moveBy(10, {100, 0}));
    step(1);
    battle.pause();
    step(1);
    // Both reach 20 by different ways: the fighter at double speed for one second and then paused,
    // the menu at normal speed for two.
    EXPECT_DOUBLE_EQ(fighter.getPositionX(), 20);
    EXPECT_DOUBLE_EQ(menu.getPositionX(), 20);
}

TEST_F(Timing, ANodesPaceFollowsEveryChangeAboveIt) {
    Node& battle = stage().emplace<Node>();
    Node& side = battle.emplace<Node>();
    Node& fighter = side.emplace<Node>();
    Node& bench = stage().emplace<Node>();
    fighter.runAction(act::moveBy(100, {100, 0}));
    // Measures one frame at a time, so the unit-a-second move shows the current pace directly,
    // whatever came before.
    const auto moved = [&](double seconds) {
        const double before = fighter.getPositionX();
        step(seconds);
        return fighter.getPositionX() - before;
    };
    EXPECT_DOUBLE_EQ(moved(1), 1);
    battle.setTimeScale(3);
    EXPECT_DOUBLE_EQ(moved(1), 3);
    side.pause();
    EXPECT_DOUBLE_EQ(moved(1), 0);
    side.resume();
    bench.setTimeScale(0.5);
    const Ref<Node> kept = &fighter;
    // Passing false leaves the action running, so the move goes on under bench at half speed. The
    // Ref keeps the fighter alive between its two parents.
    fighter.removeFromParent(false);
    bench.addChild(kept);
    EXPECT_DOUBLE_EQ(moved(1), 0.5);
    const Ref<Clock> clock = make<Clock>();
    // The clock's pace multiplies with the scale of the node it is bound to: 4 times 0.5 gives 2 a
    // second.
    clock->bind(bench);
    clock->setTimeScale(4);
    EXPECT_DOUBLE_EQ(moved(1), 2);
    clock->pause();
    EXPECT_DOUBLE_EQ(moved(1), 0);
}

TEST_F(Timing, AClockSetsThePaceOfItsNodesAndTimersWhateverLiesAbove) {
    const Ref<Clock> clock = make<Clock>();
    Node& scene = stage().emplace<Node>();
    Node& fighter = scene.emplace<Node>();
    Node& menu = fighter.emplace<Node>();
    clock->bind(fighter);
    menu.restoreDefaultScheduler();
    // Must reach neither node: the fighter follows its clock, and the menu, though a child of the
    // fighter, is back on the default pace.
    scene.setTimeScale(5);
    clock->setTimeScale(2);
    double clockSeconds = 0;
    // The timer is handed the clock's own seconds, 2 for the first step and none once the clock is
    // paused.
    clock->schedule({this, [&](double dt) { clockSeconds += dt; }});
    for (Node* node : {&fighter, &menu}) node->runAction(act::moveBy(10, {100, 0}));
    step(1);
    clock->pause();
    step(1);
    EXPECT_DOUBLE_EQ(fighter.getPositionX(), 20);
    EXPECT_DOUBLE_EQ(menu.getPositionX(), 20);
    EXPECT_DOUBLE_EQ(clockSeconds, 2);
}

// The list of animated nodes is packed while it is walked: a node that stops, wakes, leaves and returns within one
// pass keeps one entry, and a node that goes is never reached again.
TEST_F(Timing, ANodeThatStopsWakesLeavesAndReturnsInOnePassMovesOnceAFrame) {
    Node& walker = stage().emplace<Node>();
    // Ends exactly with the first step, so the walker stops in the same pass in which the mover
    // wakes it again.
    walker.runAction(act::moveBy(1, {1, 0}));
    const Ref<Node> kept = &walker;
    Node& mover = stage().emplace<Node>();
    Ref<Node> doomed = make<Node>();
    stage().addChild(doomed);
    doomed->runAction(act::moveBy(10, {10, 0}));
    int frames = 0;
    mover.scheduleUpdate(Tick(this, [&](double) {
        if (++frames == 1) {
            walker.runAction(act::moveBy(10, {10, 0}));
            walker.removeFromParent(false);
            stage().addChild(kept);
            doomed->removeFromParent();
            // Drops the last reference held by the test in the middle of the pass, while this
            // node's action was still due to run.
            doomed = nullptr;
        }
    }));
    step(1);
    EXPECT_DOUBLE_EQ(walker.getPositionX(), 1);
    step(1);
    step(1);
    // The first move gave 1 and the second gives 1 in each of two frames. A second entry in the
    // list would have made it 5.
    EXPECT_DOUBLE_EQ(walker.getPositionX(), 3) << "one entry, one second a frame";
    EXPECT_EQ(frames, 3);
}

TEST_F(Timing, TimersEndWithTheirOwnerAndSurviveErrors) {
    int ticks = 0;
    // Held by pointer so that the owner can end halfway through the test. Its timer ticks at 0.5
    // and 1 s and must then go without being unscheduled.
    auto owner = std::make_unique<Owner>();
    scheduler().schedule({owner.get(), [&] { ++ticks; }}, 0.5);
    // The error must be collected, not let through, and must not keep the other timer from
    // ticking.
    scheduler().scheduleOnce({this, [] { fail("broken"); }});
    wait(1);
    owner.reset();
    wait(1);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(scheduler().timerCount(), 0u);
    EXPECT_THAT(takeErrors(), ElementsAre("broken"));
}

TEST(Easings, RunFromZeroToOneWithoutJumps) {
    for (int curve = Easing::Linear; curve <= Easing::Bounce; ++curve) {
        for (const auto side : {Easing::In, Easing::Out, Easing::InOut}) {
            const Easing easing{Easing::Curve(curve), side, curve == Easing::Power ? 3 : 0.3};
            // Compares neighbouring samples 0.001 apart, both ends included, so a curve may not
            // change by more than 0.05 from one to the next.
            for (int i = 0; i < 1000; ++i) ASSERT_NEAR(easing(i / 1000.0), easing((i + 1) / 1000.0), 0.05) << curve;
        }
    }
}

}  // namespace
