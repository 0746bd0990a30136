/*
 * Checks the effects that scripts start on nodes: canned actions, scattered nodes, a dial, a
 * scrolling strip, and the sequence and parallel effects that combine others. An effect is made
 * directly or by its registered name, waits until it is run, and calls its callbacks when it ends.
 * Each callback adds a mark to one shared string, so its content tells which effects ended and in
 * what order. The dial and the strip also send acceleration events, which are collected and
 * compared phase by phase.
 */
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/ListView.h"
#include "support/GameTest.h"
#include "support/Overheard.h"
#include "ui/common/display.h"
#include "util/effect_utils/EffectManager.h"
#include "util/effect_utils/effects/Dial.h"
#include "util/effect_utils/effects/ManyNode.h"
#include "util/effect_utils/effects/NodeAction.h"
#include "util/effect_utils/effects/ParallelEffect.h"
#include "util/effect_utils/effects/ScrollEffect.h"
#include "util/effect_utils/effects/SequenceEffect.h"

namespace {

using testing::ElementsAre;
using enum ActionType;
using enum AccelerationState;

class ScriptedEffects : public GameTest {
protected:
    Node& newNode() { return Game.getNowScenceObj()->emplace<Node>(); }
    // The mark is captured by value because the task runs long after this call has returned.
    Task note(std::string mark) {
        return {this, [this, mark] { ended += mark; }};
    }
    /// An effect that counts its own time.
    Ref<BaseEffect> lasting(double seconds, std::string mark) {
        return make<ManyNode>(newNode(), ManyNodeArgs{.rect = {}, .dur = seconds}, note(mark));
    }
    std::vector<AccelerationState> phases() {
        std::vector<AccelerationState> states;
        // Taking the events leaves the list empty, so each call reports just the phases since the
        // one before.
        for (const AccelerationChange& change : std::exchange(changes.events, {})) states.push_back(change.state);
        return states;
    }

    std::string ended;
    Overheard<AccelerationChange> changes{GlobalEvent::ACCELERATION_CHANGE_EVENT};
};

TEST_F(ScriptedEffects, AreMadeByNameAndWaitToBeRun) {
    Node& node = newNode();
    BaseEffect& effect = createEffect(node, "NodeAction", node, Ripple, note("a"));
    effect.addCallback(note("b"));
    wait(1);
    EXPECT_EQ(effect.getState(), EffectState::Idle);
    // The run is delayed by 0.5 seconds. At 0.55 the ripple, which takes 0.14, has begun and not
    // yet ended.
    effect.run(0.5);
    wait(0.55);
    EXPECT_EQ(effect.getState(), EffectState::Running);
    wait(1);
    EXPECT_EQ(ended, "ab");

    // Names can be taken away and added while the game runs. The next test makes a Dial by name
    // again, so the removal must not outlast this test.
    Game.effectManager->removeEffect("Dial");
    EXPECT_THROW(createEffect(node, "Dial", node), Error);
    Game.effectManager->addEffect("Wheel", newEffect<Dial>);
    // A canned action is no argument for a dial, and a fade without its duration cannot run
    // either; both end in an error.
    EXPECT_THROW(createEffect(node, "Wheel", node, Ripple).run(), Error);
    EXPECT_THROW(make<NodeAction>(node, FadeIn)->run(), Error);
}

TEST_F(ScriptedEffects, EndSilentlyWhenDestroyedOrLeftBehind) {
    Node &delayed = newNode(), &wheel = newNode(), &shaken = newNode();
    // The returned reference is dropped at once, so something else has to keep a started effect
    // alive.
    make<NodeAction>(delayed, UIShow, note("delayed"))->run(0.5);
    Weak<BaseEffect> spin = createEffect(wheel, "Dial", wheel, DialArgs{.to = 90}, note("spin"));
    spin->run();
    const auto shake = make<NodeAction>(shaken, Shake_LR, note("shake"));
    shake->run();
    wait(0.05);
    // The delayed effect is stopped by the change of scene, the dial by the loss of its node and
    // the shake by hand, where a second destroy does nothing.
    Game.dispatchCustomEvent(GlobalEvent::CHANGE_SCENE_EVENT);
    wheel.removeFromParent();
    shake->destroy();
    shake->destroy();
    wait(0.55);
    // Checked 0.6 seconds after the start, when the show would be 0.1 into its 0.24. It ends at a
    // scale of 1, so a later check could not tell whether it had run.
    EXPECT_EQ(delayed.getScale(), 1);
    // Longer than the nine seconds of a dial's spin, so a late callback would be noticed.
    wait(12);
    EXPECT_EQ(ended, "");
    EXPECT_FALSE(spin);
}

TEST_F(ScriptedEffects, ASequenceRunsItsMembersInTurnAndCanBePausedAndRepeated) {
    const auto sequence = make<SequenceEffect>(CompositeEffect::Members{lasting(1, "a"), lasting(1, "c")});
    // Index 1 puts the fade between the two timed members, and the marks come out as a, b, c.
    sequence->insertEffect(make<NodeAction>(newNode(), CannedAction{FadeIn, 1.0}, note("b")), 1);
    sequence->addCallback(note("!"));
    sequence->run();
    wait(0.5);
    sequence->pause();
    wait(5);
    EXPECT_EQ(ended, "");
    sequence->resume();
    // The pause did not count, so 1.5 seconds have run: the first member is over and the fade is
    // halfway.
    wait(1);
    EXPECT_EQ(ended, "a");
    // The fade has no count of its own, so resuming it must not end it.
    sequence->pause();
    sequence->resume();
    wait(0.2);
    EXPECT_EQ(ended, "a");
    wait(1.5);
    EXPECT_EQ(ended, "abc!");
    // A finished sequence can be run again from its start. Destroyed after 1.5 seconds, it has
    // added just one more mark.
    sequence->run();
    wait(1.5);
    sequence->destroy();
    wait(3);
    EXPECT_EQ(ended, "abc!a");

    const auto empty = make<SequenceEffect>();
    empty->addCallback(note("?"));
    // With no members the sequence ends inside the call to run, before any frame passes.
    empty->run();
    EXPECT_EQ(ended, "abc!a?");
}

TEST_F(ScriptedEffects, AParallelEffectStartsAllAndNeverEnds) {
    // The members start together, so the one of 0.5 seconds ends before the one of 1 second. The
    // parallel effect's own callback is not called.
    const auto parallel = make<ParallelEffect>(CompositeEffect::Members{lasting(1, "a")});
    parallel->addEffect(lasting(0.5, "b"));
    parallel->addCallback(note("!"));
    parallel->run();
    wait(1.1);
    EXPECT_EQ(ended, "ba");
}

TEST_F(ScriptedEffects, ScatteredNodesArriveInTheirAreaInTime) {
    std::vector<Weak<Node>> nodes(10);
    for (Weak<Node>& node : nodes) (node = newNode())->hide();
    // The area is given by its middle and size: x within 50 of 300, and y at 500, as the height is
    // 0. The nodes start hidden and the effect shows them.
    make<ManyNode>(nodes, ManyNodeArgs{.rect = {300, 500, 100, 0}, .bBack = true, .endAction = Pack}, note("!"))->run();
    wait(0.5);
    EXPECT_TRUE(nodes[0]->isVisible());
    EXPECT_EQ(ended, "");
    wait(0.5);
    EXPECT_EQ(ended, "!");
    EXPECT_NE(nodes[0]->getPositionX(), nodes[1]->getPositionX());
    for (const Weak<Node>& node : nodes) {
        EXPECT_NEAR(node->getPositionX(), 300, 50);
        EXPECT_NEAR(node->getPositionY(), 500, 1e-6);
    }
    // The end action packs the nodes away in 0.3 seconds, after the callback has been called.
    wait(0.4);
    EXPECT_FALSE(nodes[0]->isVisible());
}

TEST_F(ScriptedEffects, EachCannedActionTakesItsTimeAndLeavesItsMark) {
    // The defaults are the state each node starts in, so a case names just what its action
    // changes. Scale steps are relative to the starting scale, 2 * 0.25 = 0.5, while move steps
    // are absolute. In the last chain the unknown type takes no time, so 0.3 + 0.3 = 0.6, and
    // opening after packing does not make the node visible again.
    const struct {
        ActionChain chain;
        double seconds;
        Vec2 scale = {2, 2}, position = {};
        int opacity = 100;
        bool visible = true;
    } cases[] = {
        {CannedAction{FadeIn, 0.5}, 0.5, {2, 2}, {}, 255},
        {CannedAction{FadeOut, 0.5}, 0.5, {2, 2}, {}, 0},
        {CannedAction{MoveToCentre, 0.4}, 0.4, {2, 2}, display::center()},
        {CannedAction{ScaleSeq, std::vector<ScaleStep>{{0.1, 3}, {0.2, 0.25}}}, 0.3, {0.5, 0.5}},
        {CannedAction{Elastic, 0.8}, 0.8, {1, 1}},
        {ActionType::Shake, 0.1},
        {CannedAction{MoveToSeq, std::vector<MoveStep>{{0.1, {5, 5}}, {0.2, {7, 9}}}}, 0.3, {2, 2}, {7, 9}},
        {Ripple, 0.14},
        {CannedAction{FlyFar, MoveStep{0.5, {30, 40}}}, 0.5, {0.42, 0.42}, {30, 40}},
        {Open, 0.3, {1, 1}},
        {OpenSilent, 0.2, {1, 1}},
        {Pack, 0.3, {1, 0.01}, {}, 100, false},
        {PackSilent, 0.2, {1, 0.01}, {}, 100, false},
        {CannedAction{Pack, 0.0}, 0, {1, 0.01}, {}, 100, false},
        {UIShow, 0.24, {1, 1}},
        {{{Pack}, {ActionType(6)}, {Open}}, 0.6, {1, 1}, {}, 100, false},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(&expected - cases);
        Node& node = newNode();
        node.setScale(2);
        node.setOpacity(100);
        ended.clear();
        make<NodeAction>(node, expected.chain, note("!"))->run();
        double seconds = 0;
        // The limit of 2 seconds ends the loop if an action never calls back; the time check below
        // then fails.
        for (; ended.empty() && seconds < 2; seconds += kFrame) step();
        EXPECT_NEAR(seconds, expected.seconds, kFrame + 1e-6);
        EXPECT_LT(expected.scale.distanceTo({node.getScaleX(), node.getScaleY()}), 1e-6);
        EXPECT_LT(expected.position.distanceTo(node.getPosition()), 1e-6);
        EXPECT_EQ(node.getOpacity(), expected.opacity);
        EXPECT_EQ(node.isVisible(), expected.visible);
    }
}

TEST_F(ScriptedEffects, ShakingFloatingAndRemoving) {
    Node &shaken = newNode(), &floating = newNode();
    const Weak<Node> removed = newNode();
    make<NodeAction>(shaken, CannedAction{Shake_LR, ShakeParam{9, 30, 0.5}}, note("shake"))->run();
    make<NodeAction>(floating, Afloat, note("float"))->run();
    // The node is gone once the chain is through, yet the callback is still called.
    make<NodeAction>(*removed, ActionChain{{FadeOut, 1.0}, {Remove}}, note(" removed"))->run();
    double widest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        step();
        widest = std::max(widest, std::abs(shaken.getPositionX()));
        EXPECT_EQ(shaken.getPositionY(), 0);
    }
    EXPECT_THAT(widest, testing::AllOf(testing::Gt(2), testing::Le(30)));
    EXPECT_NEAR(shaken.getPositionX(), 0, 1e-6);
    wait(1);
    EXPECT_NEAR(floating.getPositionY(), 50, 1e-3);
    EXPECT_FALSE(removed);
    // Floating has no end, so its mark is missing.
    EXPECT_EQ(ended, "shake removed");
}

TEST(VeloTimeModel, SamplesItsSegments) {
    VeloTimeModel curve;
    EXPECT_FALSE(curve.getConstStep() || curve.getConstTime());
    curve.setVertList(DialArgs{0}.vertList);
    EXPECT_EQ(curve.getConstStep(), 1980);
    EXPECT_EQ(curve.getConstTime(), 9);
    // Each point gives the seconds since the one before and the speed reached: up to 720 in 1
    // second, a hold of no length, then down to 0 in 2 seconds. The step is the area below that
    // line, 360 + 720 = 1080.
    curve.setVertList({{}, {1, 720}, {0, 720}, {2, 0}});
    curve.initVertList();
    // At half a second the speed is 360, so the area is 0.5 * 0.5 * 360 = 90.
    EXPECT_EQ(curve.getStep(0.5), 90);
    EXPECT_EQ(curve.getStep(2), 900);
    // Past the end the step stays at its total, and the acceleration is 0.
    EXPECT_EQ(curve.getStep(99), 1080);
    EXPECT_EQ(curve.getAcceleration(1), 720);
    EXPECT_EQ(curve.getAcceleration(99), 0);
    EXPECT_EQ(curve.getAverageVelo(0, 3), 360);
}

TEST_F(ScriptedEffects, ADialOnlyTurnsForwardAndStopsOnItsTarget) {
    // The travel is six full turns plus the way forward to the target: from 350 to 10 that is 2160
    // + 20. If the target equals the start, a whole turn is added, which gives 2520.
    const std::pair<DialArgs, double> spins[] = {
        {{.to = 10, .from = 350, .count = 6}, 2180}, {{.to = 45, .from = 45, .count = 6}, 2520}, {{.to = 90}, 2250}};
    Node& wheel = newNode();
    const auto dial = make<Dial>(wheel, DialArgs{0}, note("!"));
    for (const auto& [args, travel] : spins) {
        dial->setArgs(args);
        dial->run();
        EXPECT_NEAR(dial->getTotalStep(), travel, 1e-6);
        double angle = args.from;
        for (int frame = 0; frame < 700 && dial->getState() == EffectState::Running; ++frame) {
            // The exchange compares the rotation with the one from the frame before and stores the
            // new one, less a small tolerance for rounding.
            ASSERT_GE(wheel.getRotation(), std::exchange(angle, wheel.getRotation() - 1e-9));
            step();
        }
        // The angle holds the last rotation seen while the dial was running, still with all its
        // turns. Once stopped, the rotation is set to the bare target, so 2530 becomes 10.
        EXPECT_NEAR(angle, args.from + travel, 0.1);
        EXPECT_EQ(wheel.getRotation(), args.to);
        EXPECT_THAT(phases(), ElementsAre(PositiveToZero, ZeroToNegative, Other, Other));
    }
    dial->setArgs(DialArgs{.to = 200, .dur = 0.5});
    dial->run();
    wait(0.5);
    EXPECT_EQ(wheel.getRotation(), 200);
    EXPECT_EQ(ended, "!!!!");
}

TEST_F(ScriptedEffects, AStripStopsWithItsWinnerUnderThePointer) {
    EXPECT_EQ(ScrollEffect::calTargetIndex(60.3, 8), 8);
    for (int roll = 0; roll < 3; ++roll) {
        Node& page = Game.getNowScenceObj()->add(layoutLoader().loadText(R"(
            <Panel><Scenery variant="dusk" fill="0"/>
              <Panel size="640 150" style="wellDark">
                <ListView name="strip" direction="horizontal" left="0" bottom="0" size="640 150">
                  <Panel repeat="16" name="item{i}" size="130">
                    <Panel style="slot"><Text style="title" text="{i}"/></Panel>
                  </Panel>
                </ListView>
                <ImageView name="pointer" image="kit/arrow_up.png" pos="390 0"/>
              </Panel>
            </Panel>)"));
        // Item 9 is refused as the winner for this target, while item 3 is taken.
        EXPECT_THROW(make<ScrollEffect>(page.at("strip"), ScrollEffectArgs{8, page.at("item9")})->run(), Error);
        // The 99 does not hold the strip back as a delay: it has stopped within the 17 seconds
        // below.
        make<ScrollEffect>(page.at("strip"), ScrollEffectArgs{8, page.at("item3")}, note("!"))->run(99);
        // The tolerance checked next is 52, less than half an item's 65, so the pointer must lie
        // within the winner.
        wait(17);
        // Eight extra items lead in, so the stop lies five items before the ninth one's middle: under the pointer.
        EXPECT_NEAR(player.centerOf("item3").x, player.centerOf("pointer").x, 0.4 * 130);
        EXPECT_THAT(phases(), ElementsAre(PositiveToZero, ZeroToNegative, Other, WillStop, Other));
        if (roll == 0) player.shot("effect-strip");
        // The next roll loads the same names again, so this page has to go first.
        page.removeFromParent();
    }
    EXPECT_EQ(ended, "!!!");
}

}  // namespace
