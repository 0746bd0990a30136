/*
 * Checks the animated figures of the game: skeleton loading and its caches, scale and flip, clip
 * sequences, particles, speech bubbles and shader effects. The fixture installs the art first,
 * since figures are made from real model and effect paths. Tests put a figure on the stage, let
 * simulated time pass with wait or step, and then read its state, count callbacks or sample pixels
 * from a screenshot. Waits are chosen around clip lengths, so a change in the art's timing can
 * shift the results.
 */
#include "ui/common/Actor.h"

#include "config/EffMgrConfig.h"
#include "engine/art/ArtSource.h"
#include "engine/core/Findings.h"
#include "engine/render/Image.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Pictures.h"
#include "engine/render/ProgramState.h"
#include "engine/widget/Panel.h"
#include "support/EngineTest.h"
#include "support/Screenshots.h"
#include "ui/common/SpineUnique.h"

namespace {

constexpr std::string_view kModel = "battle/model/2105/skeleton";
constexpr std::string_view kEffect = "uieffect/zhiyin/skeleton";

class Figures : public EngineTest {
protected:
    Figures() { installArt(); }

    Actor& actor(ActorParams params = {.ani = "idle"}) { return stage().emplace<Actor>(kModel, params); }
    SpineUnique& unique(bool force = false) {
        return stage().add(SpineUnique::create("zhiyin", {.forceUnique = force}));
    }
    Task counting() {
        return {this, [this] { ++calls; }};
    }
    static bool sharesData(std::string_view path, const SpineOptions& options = {}) {
        // The first figure must stay alive while the second is made, because this asks about
        // sharing between living figures, not about what a cache keeps.
        const auto first = spine_util::createSpine(path, options);
        return first->getTemplate().data == spine_util::createSpine(path, options)->getTemplate().data;
    }
    /// Whether the path's skeleton outlives its figure, as a cached template does.
    static bool keptAfterUse(std::string_view path, const SpineOptions& options = {}) {
        const std::weak_ptr<const SkeletonData> data = spine_util::createSpine(path, options)->getTemplate().data;
        // A released figure is destroyed here, not at once. Without this call it could still hold
        // the skeleton, and the weak pointer would report a cached template where there is none.
        RefCounted::destroyReleased();
        return !data.expired();
    }

    int calls = 0;
};

// Figures of one path share its skeleton while one of them lives, whatever the caches; the caches keep it after them.
TEST_F(Figures, OnlyBattleEffectsAndMarkedPathsKeepATemplate) {
    EXPECT_TRUE(sharesData(kModel));
    EXPECT_FALSE(keptAfterUse(kEffect));
    // The battle flag alone does not keep a template: the same flag keeps the effect path below
    // but not this model path.
    EXPECT_FALSE(keptAfterUse(kModel, {.isBattleActor = true}));
    EXPECT_TRUE(keptAfterUse(kEffect, {.isBattleActor = true}));
    spine_util::clearBatCache();
    EXPECT_FALSE(keptAfterUse(kEffect));

    spine_util::addSpecialSpineCacheWithGroup("a", kEffect);
    spine_util::addSpecialSpineCacheWithGroup("b", kEffect);
    EXPECT_TRUE(keptAfterUse(kEffect, {.scale = 0.5}));
    // The kept template still has the scale it was first loaded with, so asking without a scale
    // gives 0.5.
    EXPECT_EQ(spine_util::createSpine(kEffect)->getTemplate().scale, 0.5);
    // The battle cache holds a template of its own, untouched by the 0.5 of the marked path.
    EXPECT_EQ(spine_util::createSpine(kEffect, {.isBattleActor = true})->getTemplate().scale, 1);
    // Dropping group "a" is enough to unmark the path, although group "b" named it too. The battle
    // cache must be cleared as well, because the figure made just above filled it.
    spine_util::delSpecialSpineCacheWithGroup("a");
    spine_util::clearBatCache();
    EXPECT_FALSE(keptAfterUse(kEffect));
    EXPECT_EQ(spine_util::createSpine(kEffect, {.scale = 2, .isBattleActor = true})->getTemplate().scale, 2);
}

TEST_F(Figures, AMissingSkeletonGivesTheFallbackCentredInItsParent) {
    // Declared before the load, so that the finding is expected by the time it is raised.
    const ExpectedFindings missing("unresolved skeleton", {"nowhere/skeleton"});
    const auto node = spine_util::createSpine("nowhere/skeleton", stage().emplace<Panel>(Size{100, 60}));
    EXPECT_TRUE(logged("nowhere/skeleton.skel"));
    EXPECT_EQ(node->getName(), spine_util::kFallbackPath);
    // Half of the parent's 100 by 60.
    EXPECT_EQ(node->getPosition(), (Vec2{50, 30}));
    EXPECT_EQ(node->getLocalZOrder(), 999);
    EXPECT_FALSE(spine_util::createSpine(""));
    EXPECT_TRUE(missing.allNoted());
}

TEST_F(Figures, EveryNamedEffectHasItsClips) {
    for (const EffMgrRow& row : EffMgrConfig) {
        if (row.type != ActorType::spine) continue;
        const auto spine = Spine::create(row.key);
        // The row's key is resolved to a file by create, so the check is made on the file the
        // figure ended up with.
        EXPECT_TRUE(SkeletonTemplate::exists(spine->getFile())) << row.key;
        EXPECT_TRUE(spine->hasAnimation(row.anim_name)) << row.key;
        for (const std::string& clip : row.ani_list) EXPECT_TRUE(spine->hasAnimation(clip)) << row.key;
    }
}

TEST_F(Figures, ASpineIsScaledTwiceAndAnActorOnce) {
    const double height = Spine::create(kModel)->getBoundSize().height;
    // A Spine applies the scale twice, 0.6 * 0.6 = 0.36, while the Actor below applies it once.
    // Moving a figure from one class to the other therefore changes its size.
    EXPECT_NEAR(Spine::create(2105, {.scale = 0.6})->getBoundSize().height, height * 0.36, 1e-6);
    Actor& figure = actor({.scale = 0.6, .x = 100, .y = 50});
    EXPECT_NEAR(figure.getContentHeight(), height * 0.6, 1e-6);
    EXPECT_LT(figure.getSkeleton().getWorldPosition().distanceTo({100, 50}), 1e-6);
}

TEST_F(Figures, AFlipOutlastsAScaleButNotAScaleAction) {
    Spine& spine = stage().add(Spine::create("2105"));
    spine.setFlippedX(true);
    spine.setScale(2);
    // The flip is kept as a negative x scale, and setScale carries the sign over.
    EXPECT_EQ(spine.getScaleX(), -2);
    spine.doActScale(0.1, 1);
    wait(0.2);
    // The action writes its target straight to the scale, so the sign is lost and the figure faces
    // forward again.
    EXPECT_EQ(spine.getScaleX(), 1);
}

TEST_F(Figures, TheEndOfASequenceIsHeardOnEveryPassUntilItIsDropped) {
    Actor& figure = actor();
    figure.playSeq({"attack", "hurt", "win"}, counting(), true);
    // Stops just short of the end of the last clip, so nothing has been heard yet.
    wait(0.7 + 0.45 + 1.1);
    EXPECT_EQ(calls, 0);
    wait(1.4);
    // The second call comes within 1.4 s, sooner than the whole sequence of over 2.25 s could run
    // again, so it is the last clip that repeats.
    EXPECT_EQ(calls, 2);
    figure.unregisterEvent();
    wait(3);
    EXPECT_EQ(calls, 2);
}

TEST_F(Figures, PlayingOnceCanRemoveTheActor) {
    // A weak reference, so the test can ask after the actor once it has been removed and
    // destroyed.
    const Weak<Actor> figure = actor();
    figure->playAnimationOnce("hurt", true, counting());
    wait(0.6);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(figure);
}

TEST_F(Figures, AnActorIgnoresTheStateThatItIsIn) {
    Actor& figure = actor();
    // Plays the clip "hurt" but records the state as "idle". The next call asks for "idle", finds
    // the actor already in it and leaves the clip alone; the last argument of the third call
    // overrides that check.
    figure.changeAnimation("hurt", true, "idle");
    figure.changeAnimation("idle", true);
    EXPECT_EQ(figure.getSkeleton().getCurrentAnimation(), "hurt");
    figure.changeAnimation("idle", true, {}, true);
    EXPECT_EQ(figure.getSkeleton().getCurrentAnimation(), "idle");
}

TEST_F(Figures, ClipsCycleWithAnIdleBetween) {
    Spine& spine = stage().add(Spine::create("2105"));
    spine.loopPlayAnimation({"win", "attack", "hurt"}, 5, "idle", 0.45);
    std::vector<std::string> played;
    for (int frame = 0; frame < 150; ++frame, step()) {
        // Notes a state just when it differs from the last one, so 150 frames shrink to the order
        // of clips.
        if (played.empty() || played.back() != spine.getState()) played.push_back(spine.getState());
    }
    // The cycle opens on the second clip and wraps round from the last to the first.
    EXPECT_THAT(played, testing::ElementsAre("attack", "idle", "hurt", "idle", "win"));
}

TEST_F(Figures, OneUniqueNodeShowsAtATime) {
    SpineUnique &a = unique(), &b = unique(), &c = unique(true), &d = unique();
    const auto showing = [&] {
        return formatText("%d%d%d", int(a.isVisible()), int(c.isVisible()), int(d.isVisible()));
    };
    // The forced node shows ahead of the two made before it and the one made after.
    EXPECT_EQ(showing(), "010");
    b.removeFromParent();
    EXPECT_EQ(showing(), "010");
    // Keeps the node alive past its removal, so it is leaving the stage that passes the turn on,
    // not being destroyed.
    const Ref<Node> kept = c;
    c.removeFromParent();
    EXPECT_TRUE(a.isVisible());
    a.setVisible(false);
    // Hiding the shown node is noticed after a short delay, unlike removal, which hands over at
    // once.
    wait(0.15);
    EXPECT_TRUE(d.isVisible());
}

TEST_F(Figures, AParticleActorWaitsForItsDelay) {
    Actor& bubbles =
        stage().add(Actor::create("qipao-01", {.scale = 0.5, .animType = ActorType::particle, .animDelayTime = 0.5}));
    wait(0.4);
    EXPECT_EQ(bubbles.getDisplayNode(), nullptr);
    wait(0.2);
    EXPECT_NE(bubbles.getDisplayNode(), nullptr);
    EXPECT_EQ(bubbles.getScale(), 0.5);
}

TEST_F(Figures, TheClosedCloudsHideTheWholeScreen) {
    director().setFrameSize({640, 1390});
    constexpr Color kRed{255, 0, 0};
    // A red ground behind the clouds: a gap in the curtain would show as red pixels.
    stage().emplace<LayerColor>(kRed);
    stage().add(Spine::create("dungeon_cloud", {.ani = "close", .isLoop = false})).fixParentCenterPos();
    wait(1);
    saveShot("art-cloud-curtain");
    EXPECT_EQ(Screenshot().count({0, 0, 640, 1390}, kRed, 150), 0);
}

TEST_F(Figures, ShadowAndBubbleAreAddedOnce) {
    Actor& figure = actor({.ani = "idle", .scale = 0.8, .x = 320, .y = 300});
    for (int i = 0; i < 2; ++i) {
        figure.addShadow(2101);
        figure.chat("道友请留步", 2, 0.05, "win", counting());
    }
    stage().add(make<LayerColor>(Color::rgb(0xe9e6d6)), -1);
    wait(1);
    saveShot("art-actor-chat");
    figure.setOpacity(128);
    // Skeleton, shadow and bubble: the second round of the loop added nothing. It is an assertion
    // because the next line indexes the children.
    ASSERT_EQ(figure.getChildren().size(), 3u);
    // The shadow has half the actor's opacity, 128 / 2 = 64.
    EXPECT_EQ(figure.getChildren()[0]->getOpacity(), 64);
    wait(1.8);
    // Two chats end in one callback, with the bubble gone and the actor back in "idle".
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(figure.at("Text_content").canSeen());
    EXPECT_EQ(figure.getSkeleton().getCurrentAnimation(), "idle");
}

TEST_F(Figures, AFlashFallsByTheRunningProductAndReturnsToRest) {
    Actor& figure = actor();
    figure.setGrayNum(1);
    // A gray number of 1 changes nothing, so no shader state is made for it.
    EXPECT_FALSE(figure.getShaderState());
    figure.setCurColor({0, 0.5, 0, 1});
    figure.setBrightColor({1, 1, 1, 1});
    for (int i = 0; i < 3; ++i) figure.updateBright();
    // The factors fall by 0.1 a step and are multiplied together: 0.9 * 0.8 * 0.7 = 0.504.
    EXPECT_NEAR(figure.getShaderState()->getUniformVec4("u_brightColor")[3], 0.504, 1e-4);
    // Ten more steps run past the point where the factor reaches 0. The flash is then over and the
    // uniform is back at the current color, with its green of 0.5.
    for (int i = 0; i < 10; ++i) figure.updateBright();
    EXPECT_FALSE(figure.isBrighting());
    EXPECT_EQ(figure.getShaderState()->getUniformVec4("u_brightColor")[1], 0.5);
    // The figure already has a program state, and a second one is refused.
    EXPECT_THROW(figure.createProgramState(), Error);
}

TEST_F(Figures, TheShaderChangesPixels) {
    pictures().add("red.png", Picture::fromImage(Image(40, 40, {255, 0, 0})));
    stage().emplace<LayerColor>(Color());
    // Each case starts from pure red. A hue turn of 120 degrees gives green, a gray number of 0.6
    // gives 255 * 0.6 = 153, and a brightness of 0.2 adds 51 to each channel, with red held at
    // 255.
    const std::pair<std::function<void(Actor&)>, Color> cases[] = {
        {[](Actor& a) { a.changeSpineColor(120); }, {0, 255, 0}},
        {[](Actor& a) { a.changeSpineColor(120), a.clearChangeSpineColor(); }, {255, 0, 0}},
        {[](Actor& a) { a.setGrayNum(0.6); }, {153, 0, 0}},
        {[](Actor& a) { a.setDark(true); }, {0, 0, 0}},
        {[](Actor& a) { a.changeWhite(); }, {181, 178, 178}},
        {[](Actor& a) { a.setBright(0.2), a.setBrightColorShader(); }, {255, 51, 51}}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Pictures 40 wide stand 50 apart, so they do not overlap and one screenshot serves for
        // the whole table.
        cases[i].first(
            stage().emplace<Actor>("red.png", ActorParams{.x = 50.0 + 50 * i, .y = 50, .animType = ActorType::image}));
    }
    const Screenshot shot;
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_THAT(shot.at(50 + 50 * i, 50), IsColor(cases[i].second)) << i;
}

}  // namespace
