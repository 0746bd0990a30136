#include <array>
#include <functional>

#include "engine/action/Actions.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/art/ArtCatalogue.h"
#include "engine/art/ArtSource.h"
#include "engine/core/Findings.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"
#include "support/Screenshots.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr std::string_view kRig = R"(
rig arm
  default reach=100 bounds=-10,-50,20,50
  bone elbow root at=0,-50
  bone hand elbow at={reach},-50
  clip swing 1
    elbow rot linear 0 90
    event hit 0.5
  clip lift 2
    root y linear 0 -100
  clip bow 1
    elbow rot 30 30
)";

class Skeleton : public EngineTest {
protected:
    SkeletonNode& build(const std::string& entry, double scale = 1) {
        if (rigs_.empty()) parseRigs("arm.rig", kRig, rigs_);
        const ArtCatalogue catalogue({{"test.art", "@skeleton s " + entry}});
        const auto data = std::make_shared<SkeletonData>(*catalogue.find("skeleton", "s"), rigs_, catalogue);
        auto& node = stage().emplace<SkeletonNode>(SkeletonTemplate{data, scale});
        node.setEventHandler(SkeletonEventKind::event,
                             {this, [this](const SkeletonEvent& e) { heard.emplace_back(e.name); }});
        node.setEventHandler(SkeletonEventKind::complete,
                             {this, [this](const SkeletonEvent& e) { heard.emplace_back(e.animation); }});
        return node;
    }

    std::vector<std::string> heard;

private:
    Rigs rigs_;
};

MATCHER_P2(IsNear, x, y, "") {
    *result_listener << arg.x << ", " << arg.y;
    return arg.distanceTo({double(x), double(y)}) < 0.01;
}

TEST_F(Skeleton, BonesFollowTheirParentsOnEveryTrack) {
    SkeletonNode& arm = build(": arm reach=80", 0.5);
    EXPECT_THAT(arm.getBonePosition("hand"), IsNear(40, 25));
    arm.setAnimation(0, "swing", false);
    arm.setAnimation(1, "lift", false);
    wait(1);
    EXPECT_THAT(arm.getBonePosition("hand"), IsNear(0, 10));
    arm.clearTrack(1);
    EXPECT_THAT(arm.getBonePosition("hand"), IsNear(0, -15));
    EXPECT_EQ(arm.getBoundingBox(), (Rect{-5, 0, 10, 25}));
}

TEST_F(Skeleton, AHigherTrackOverridesALowerOneWhicheverStartedFirst) {
    SkeletonNode& bowing = build(": arm");
    bowing.setAnimation(0, "bow", true);
    SkeletonNode& arm = build(": arm");
    arm.setAnimation(2, "bow", true);
    arm.setAnimation(0, "swing", true);
    arm.setAnimation(1, "swing", true);
    wait(0.5);
    const Vec2 bowed = bowing.getBonePosition("hand");
    EXPECT_THAT(arm.getBonePosition("hand"), IsNear(bowed.x, bowed.y));
    arm.clearTrack(2);
    arm.clearTrack(0);
    EXPECT_EQ(arm.getCurrentAnimation(1), "swing");
    EXPECT_THAT(arm.getBonePosition("hand"), testing::Not(IsNear(bowed.x, bowed.y)));
}

TEST_F(Skeleton, FiguresInStepShareAPoseUntilOneChangesClip) {
    SkeletonNode& first = build(": arm");
    auto& second = stage().emplace<SkeletonNode>(first.getTemplate());
    // The same looks from a skeleton of their own, so posed apart from them.
    SkeletonNode& swinging = build(": arm");
    SkeletonNode& lifting = build(": arm");
    for (SkeletonNode* arm : {&first, &second, &swinging}) arm->setAnimation(0, "swing", true);
    step(0.25);
    EXPECT_THAT(first.getBonePosition("hand"),
                IsNear(swinging.getBonePosition("hand").x, swinging.getBonePosition("hand").y));
    EXPECT_THAT(second.getBonePosition("hand"),
                IsNear(swinging.getBonePosition("hand").x, swinging.getBonePosition("hand").y));

    for (SkeletonNode* arm : {&second, &lifting}) arm->setAnimation(0, "lift", true);
    step(0.25);
    EXPECT_THAT(first.getBonePosition("hand"),
                IsNear(swinging.getBonePosition("hand").x, swinging.getBonePosition("hand").y));
    EXPECT_THAT(second.getBonePosition("hand"),
                IsNear(lifting.getBonePosition("hand").x, lifting.getBonePosition("hand").y));
    EXPECT_GT(first.getBonePosition("hand").distanceTo(second.getBonePosition("hand")), 10);
}

TEST_F(Skeleton, ACrowdOfMorePosesThanAFrameKeepsIsPosedRight) {
    constexpr int kCrowd = 1200;
    const SkeletonTemplate look = build(": arm").getTemplate();
    std::vector<SkeletonNode*> crowd;
    for (int i = 0; i < kCrowd; ++i) {
        auto& arm = stage().emplace<SkeletonNode>(look);
        arm.setAnimation(0, "swing", true);
        arm.advanceAnimation(i * 0.0005);
        crowd.push_back(&arm);
    }
    std::vector<Vec2> hands;
    const auto poseAll = [&] {
        hands.clear();
        for (SkeletonNode* arm : crowd) hands.push_back(arm->getBonePosition("hand"));
    };
    step(0.1);
    poseAll();
    // Asked again in the same frame, after the poses kept have started anew more than once.
    poseAll();
    for (const int i : {0, 1, kCrowd / 2, kCrowd - 1}) {
        SkeletonNode& alone = build(": arm");
        alone.setAnimation(0, "swing", true);
        alone.advanceAnimation(i * 0.0005 + 0.1);
        const Vec2 expected = alone.getBonePosition("hand");
        EXPECT_THAT(hands[i], IsNear(expected.x, expected.y)) << i;
    }
}

// Figures of one skeleton at one moment wave their cloth as one; a figure at another moment keeps its own, and each
// looks in the crowd as it does alone.
TEST_F(Skeleton, ClothOfFiguresInStepIsWavedOnceAndOfALaterOneApart) {
    installArt();
    director().setDesignSize({900, 300});
    director().setFrameSize({900, 300});
    const SkeletonTemplate beast = SkeletonTemplate::load("battle/model/2102/skeleton", 0.5);
    std::vector<SkeletonNode*> figures;
    for (const double x : {150, 450, 750}) {
        auto& figure = stage().emplace<SkeletonNode>(beast);
        figure.setPosition(x, 40);
        figure.setAnimation(0, "idle", true);
        figures.push_back(&figure);
    }
    // The third started half a second before the others: its tail is a quarter of a wave on.
    figures[2]->advanceAnimation(0.5);
    wait(0.3);
    const auto look = [](const Screenshot& shot, double left) {
        std::vector<Color> pixels;
        for (double y = 0.5; y < 300; ++y) {
            for (double x = left + 0.5; x < left + 300; ++x) pixels.push_back(shot.at(x, y));
        }
        return pixels;
    };
    const auto alone = [&](size_t shown) {
        for (size_t i = 0; i < figures.size(); ++i) figures[i]->setVisible(i == shown);
        return look(Screenshot(), 300.0 * double(shown));
    };
    std::vector<std::vector<Color>> crowd;
    {
        const Screenshot shot;
        for (const double left : {0, 300, 600}) crowd.push_back(look(shot, left));
    }
    // Drawn at all, over a good part of its box.
    EXPECT_GT(std::ranges::count_if(crowd[0], [&](Color pixel) { return pixel != crowd[0].front(); }), 2000);
    // The same figure at another place differs only along its edges, where its pixels are cut otherwise; at
    // another moment its tail has swung a long way.
    const auto apart = [](const std::vector<Color>& one, const std::vector<Color>& other) {
        size_t count = 0;
        for (size_t i = 0; i < one.size(); ++i) {
            const auto far = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > 24; };
            count += far(one[i].r, other[i].r) || far(one[i].g, other[i].g) || far(one[i].b, other[i].b) ? 1 : 0;
        }
        return count;
    };
    EXPECT_LT(apart(crowd[0], crowd[1]), 50u);
    EXPECT_GT(apart(crowd[0], crowd[2]), 500u);
    for (size_t i = 0; i < figures.size(); ++i) EXPECT_TRUE(alone(i) == crowd[i]) << i;
}

// A slow drift lands on whole pixels: a step of a small part of a pixel leaves the frame as it was, and the drift
// still carries the picture along.
TEST_F(Skeleton, ASnappedDriftChangesTheFrameOnlyOnceItHasMovedAPixel) {
    installArt();
    director().setDesignSize({600, 400});
    director().setFrameSize({600, 400});
    // The map's cloud drifts some 14 units each way over three seconds.
    auto& cloud = stage().emplace<SkeletonNode>(SkeletonTemplate::load("uieffect/home/slg_erea_cloud/skeleton"));
    cloud.setPosition(300.3, 200.6);
    cloud.setAnimation(0, "normal3", true);
    cloud.advanceAnimation(0.7);
    const auto pixels = [] { return Screenshot().image().pixels; };
    const std::vector<Color> before = pixels();
    EXPECT_GT(std::ranges::count_if(before, [&](Color pixel) { return pixel != before.front(); }), 5000);
    for (int i = 0; i < 3; ++i) {
        cloud.advanceAnimation(0.0005);
        EXPECT_TRUE(pixels() == before) << i;
    }
    cloud.advanceAnimation(0.5);
    EXPECT_FALSE(pixels() == before);
}

// A small flame waves its cloth in a grid of three cells each way as it does in one of six, but for a fiftieth of its
// pixels along its edges, from a quarter of the triangles.
TEST_F(Skeleton, ACoarserClothLooksTheSameAtASmallSizeFromFewerTriangles) {
    installArt();
    director().setDesignSize({200, 200});
    director().setFrameSize({200, 200});
    const ArtCatalogue entries({{"test.art",
                                 "@skeleton fine : flame c=cinnabar scale=0.32\n"
                                 "@skeleton coarse : flame c=cinnabar scale=0.32 cloth=3\n"}});
    struct Look {
        int vertices;
        std::vector<Color> pixels;
    };
    const auto look = [&](std::string_view name) {
        const auto data =
            std::make_shared<SkeletonData>(*entries.find("skeleton", name), standardRigs(), ArtCatalogue::standard());
        auto& figure = stage().emplace<SkeletonNode>(SkeletonTemplate{data, 1});
        figure.setPosition(100, 60);
        figure.setAnimation(0, "loop", true);
        figure.advanceAnimation(0.3);
        renderer().rehearseFrame();
        Look seen{renderer().getStats().vertices, Screenshot().image().pixels};
        figure.removeFromParent();
        return seen;
    };
    const Look fine = look("fine"), coarse = look("coarse");
    // Three cloths of 7 × 7 points each become three of 4 × 4.
    EXPECT_EQ(fine.vertices - coarse.vertices, 3 * (49 - 16));
    const auto painted = std::ranges::count_if(fine.pixels, [&](Color pixel) { return pixel != fine.pixels.front(); });
    EXPECT_GT(painted, 2000);
    const auto far = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > 32; };
    int apart = 0;
    for (size_t i = 0; i < fine.pixels.size(); ++i) {
        const Color a = fine.pixels[i], b = coarse.pixels[i];
        apart += far(a.r, b.r) || far(a.g, b.g) || far(a.b, b.b) || far(a.a, b.a);
    }
    EXPECT_LE(apart, painted / 50);
}

// Figures of one skeleton share the list of its pictures, and where each was found: one drawn larger or dressed in
// another skin must still show just what it shows alone.
TEST_F(Skeleton, FiguresThatShareTheirPicturesShowWhatEachShowsAlone) {
    installArt();
    director().setDesignSize({900, 300});
    director().setFrameSize({900, 300});
    struct Figure {
        double scale;
        std::string_view skin;
    };
    const std::array<Figure, 3> figures{{{0.5, ""}, {1, ""}, {0.5, "lady"}}};
    const auto place = [&](size_t i) {
        auto& figure = stage().emplace<SkeletonNode>("skin/man", figures[i].scale);
        figure.setPosition(150 + 300 * double(i), 20);
        if (!figures[i].skin.empty()) EXPECT_TRUE(figure.setSkin(figures[i].skin));
    };
    const auto look = [](const Screenshot& shot, size_t i) {
        std::vector<Color> pixels;
        for (double y = 0.5; y < 300; ++y) {
            for (double x = 300.0 * double(i) + 0.5; x < 300.0 * double(i + 1); ++x) pixels.push_back(shot.at(x, y));
        }
        return pixels;
    };
    for (size_t i = 0; i < figures.size(); ++i) place(i);
    std::vector<std::vector<Color>> crowd;
    {
        const Screenshot shot;
        for (size_t i = 0; i < figures.size(); ++i) crowd.push_back(look(shot, i));
    }
    EXPECT_NE(crowd[0], crowd[2]);
    for (size_t i = 0; i < figures.size(); ++i) {
        stage().removeAllChildren();
        place(i);
        EXPECT_TRUE(look(Screenshot(), i) == crowd[i]) << i;
    }
}

// A figure that nobody hears only adds its time up until its pose or its tracks are asked for: it must then look as
// one that played every frame, whatever it played meanwhile.
TEST_F(Skeleton, AFigureThatNobodyHearsLooksAsOneThatPlayedEveryFrame) {
    struct Case {
        std::string_view name;
        std::function<void(SkeletonNode&)> start;
    };
    const std::vector<Case> cases{
        {"a loop", [](SkeletonNode& arm) { arm.setAnimation(0, "swing", true); }},
        {"a clip that has ended", [](SkeletonNode& arm) { arm.setAnimation(0, "swing", false); }},
        {"two tracks",
         [](SkeletonNode& arm) {
             arm.setAnimation(0, "swing", true);
             arm.setAnimation(1, "lift", true);
         }},
        {"a queue",
         [](SkeletonNode& arm) {
             arm.setAnimation(0, "lift", false);
             arm.addAnimation(0, "swing", true, 0.3);
         }},
        {"a blend",
         [](SkeletonNode& arm) {
             arm.setAnimation(0, "lift", true);
             arm.advanceAnimation(0.7);
             arm.setAnimation(0, "swing", true);
         }},
    };
    for (const Case& each : cases) {
        SkeletonNode& heardArm = build(": arm mix=0.4");
        auto& quiet = stage().emplace<SkeletonNode>(heardArm.getTemplate());
        each.start(heardArm);
        each.start(quiet);
        for (const double frame : {0.016, 0.2, 0.033, 0.9, 0.016, 1.3, 0.05}) {
            step(frame);
            // The heard one is asked every frame, the quiet one only now and then.
            const Vec2 expected = heardArm.getBonePosition("hand");
            if (frame > 0.1) EXPECT_THAT(quiet.getBonePosition("hand"), IsNear(expected.x, expected.y)) << each.name;
        }
        EXPECT_EQ(quiet.getCurrentAnimation(1), heardArm.getCurrentAnimation(1)) << each.name;
        EXPECT_EQ(quiet.getCurrentAnimation(0), heardArm.getCurrentAnimation(0)) << each.name;
    }
}

// The time of a figure that nobody hears is added up by the scheduler, at the pace of everything above it, until an
// action or an update on the figure has it called again.
TEST_F(Skeleton, AFigureThatOwesItsTimeKeepsThePaceAboveIt) {
    SkeletonNode& heardArm = build(": arm");
    Node& heardSide = stage().emplace<Node>();
    const Ref<Node> kept = &heardArm;
    heardArm.removeFromParent(false);
    heardSide.addChild(kept);
    Node& quietSide = stage().emplace<Node>();
    auto& quiet = quietSide.emplace<SkeletonNode>(heardArm.getTemplate());
    int updates = 0;
    using Change = std::function<void(Node & side, SkeletonNode & arm)>;
    const std::vector<std::pair<std::string_view, Change>> phases{
        {"a loop", [](Node&, SkeletonNode& arm) { arm.setAnimation(0, "lift", true); }},
        {"a slower pace", [](Node& side, SkeletonNode&) { side.setTimeScale(0.5); }},
        {"a pause", [](Node& side, SkeletonNode&) { side.pause(); }},
        {"an action",
         [](Node& side, SkeletonNode& arm) {
             side.resume();
             arm.runAction(act::moveBy(0.25, {10, 0}));
         }},
        {"an update",
         [&](Node& side, SkeletonNode& arm) {
             side.setTimeScale(3);
             arm.scheduleUpdate(Tick(this, [&](double) { ++updates; }));
         }},
        {"the update stopped", [](Node&, SkeletonNode& arm) { arm.unscheduleUpdate(); }},
    };
    for (const auto& [name, change] : phases) {
        change(heardSide, heardArm);
        change(quietSide, quiet);
        for (const double frame : {0.05, 0.2, 0.1}) {
            step(frame);
            (void)heardArm.getBonePosition("hand");
        }
        const Vec2 expected = heardArm.getBonePosition("hand");
        EXPECT_THAT(quiet.getBonePosition("hand"), IsNear(expected.x, expected.y)) << name;
        EXPECT_EQ(quiet.getPositionX(), heardArm.getPositionX()) << name;
    }
    EXPECT_EQ(updates, 6);
    EXPECT_EQ(quiet.getCurrentAnimation(0), "lift");
}

TEST_F(Skeleton, AHandlerSetLateHearsOnlyWhatComesAfterIt) {
    SkeletonNode& plain = build(": arm");
    auto& arm = stage().emplace<SkeletonNode>(plain.getTemplate());
    arm.setAnimation(0, "swing", true);
    wait(0.75);
    arm.setEventHandler(SkeletonEventKind::event,
                        {this, [this](const SkeletonEvent& e) { heard.emplace_back(e.name); }});
    arm.setEventHandler(SkeletonEventKind::complete,
                        {this, [this](const SkeletonEvent& e) { heard.emplace_back(e.animation); }});
    wait(1);
    EXPECT_THAT(heard, ElementsAre("swing", "hit")) << "the hit at half a second passed unheard";
}

TEST_F(Skeleton, ALongFrameSkipsNoEventOfAQueue) {
    SkeletonNode& arm = build(": arm");
    arm.setAnimation(0, "lift", true);
    arm.addAnimation(0, "swing", true, 0.5);
    step(4.4);
    EXPECT_THAT(heard, ElementsAre("lift", "hit", "swing", "hit"));
}

TEST_F(Skeleton, ClipsBlendIntoEachOther) {
    SkeletonNode& arm = build(": arm mix=0.5");
    arm.setAnimation(0, "lift", false);
    wait(2);
    arm.setAnimation(0, "swing", false);
    step(0.25);
    EXPECT_THAT(arm.getBonePosition("root"), IsNear(0, 50));
}

TEST_F(Skeleton, AnAliasHasItsOwnNameLengthAndEvents) {
    SkeletonNode& arm = build(R"(clips="a,b=swing:4@1:bao1 *=lift" : arm)");
    EXPECT_EQ(arm.getAnimationDuration("anything"), 2);
    arm.setAnimation(0, "b", false);
    wait(1);
    EXPECT_THAT(heard, ElementsAre("bao1"));
    wait(9);
    EXPECT_THAT(heard, ElementsAre("bao1", "hit", "b"));
}

// Figures of one skeleton share its clips; a skeleton of another entry, even one made where a gone one lay, plays its
// own clip of that name.
TEST_F(Skeleton, FiguresShareTheClipsOfTheirSkeletonAndOfNoOther) {
    SkeletonNode& first = build(R"(clips="x=swing:4@1:bao1" : arm)");
    auto& twin = stage().emplace<SkeletonNode>(first.getTemplate());
    twin.setEventHandler(SkeletonEventKind::event,
                         {this, [this](const SkeletonEvent& e) { heard.emplace_back(e.name); }});
    for (SkeletonNode* figure : {&first, &twin}) figure->setAnimation(0, "x", false);
    wait(1.1);
    EXPECT_THAT(heard, ElementsAre("bao1", "bao1"));
    SkeletonNode& other = build(R"(clips="x=lift" : arm)");
    other.setAnimation(0, "x", false);
    heard.clear();
    wait(2.1);
    // The other's clip lasts two seconds and says nothing; the twins' reach their clip's middle.
    EXPECT_THAT(heard, testing::UnorderedElementsAre("hit", "hit", "x"));
    EXPECT_EQ(first.getCurrentAnimation(), "x");

    stage().removeAllChildren();
    step();
    SkeletonNode& later = build(R"(clips="x=swing:1" : arm)");
    later.setAnimation(0, "x", false);
    heard.clear();
    wait(1.1);
    EXPECT_THAT(heard, ElementsAre("hit", "x"));
}

TEST_F(Skeleton, AMissingClipCompletesOnceAndIsReported) {
    const ExpectedFindings missing("unresolved clip", {"dance of s"});
    build(": arm").setAnimation(0, "dance", true);
    step();
    EXPECT_THAT(heard, ElementsAre("dance"));
    wait(1);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(missing.allNoted());
}

TEST_F(Skeleton, AHandlerMayChangeTheTracksAndRemoveTheNode) {
    SkeletonNode& arm = build(": arm");
    arm.setEventHandler(SkeletonEventKind::event, {this, [&] {
                                                       arm.setAnimation(0, "lift", false);
                                                       arm.removeFromParent();
                                                   }});
    arm.setAnimation(0, "swing", true);
    wait(3);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Skeleton, DamageNamesFileAndLine) {
    const auto errorOf = [&](auto work) {
        trap(work);
        return testing::PrintToString(takeErrors());
    };
    for (const char* line : {"bone a nowhere", "root spin 1", "root x 0:1 2", "root x 1:0 0:1", "root x one",
                             "clip b 0", "alias none a", "part a root", "bone root root"}) {
        Rigs rigs;
        const std::string text = formatText("rig r\nclip a 1\n%s", line);
        EXPECT_THAT(errorOf([&] { parseRigs("bad.rig", text, rigs); }), HasSubstr("bad.rig:3")) << line;
    }
    for (const char* entry : {": leg", ": arm reach=far", "clips=a=none:0 : arm", "clips=a=b : arm"}) {
        EXPECT_THAT(errorOf([&] { build(entry); }), HasSubstr("test.art:1")) << entry;
    }
}

TEST_F(Skeleton, EveryEntryOfTheCatalogueLoads) {
    for (const std::string& path : ArtCatalogue::standard().names("skeleton")) {
        EXPECT_FALSE(SkeletonTemplate::load(path).data->joints.empty()) << path;
    }
}

using Particles = EngineTest;

TEST_F(Particles, AStoppedSystemRunsOutAndRemovesItself) {
    const Weak<ParticleSystem> system = stage().emplace<ParticleSystem>("particles/youli_choujiiang1");
    system->setAutoRemoveOnFinish(true);
    wait(3);
    EXPECT_NEAR(system->getParticleCount(), 28, 6);
    system->stopSystem();
    wait(0.3);
    EXPECT_GT(system->getParticleCount(), 0u);
    wait(1);
    EXPECT_FALSE(system);
}

// The area's mist drifts and fades slowly: most steps of a small part of a pixel and of a fade leave the frame as it
// was, and the mist still drifts.
TEST_F(Particles, ASnappedMistChangesTheFrameOnlyOnceItHasMovedAPixelOrFadedAStep) {
    installArt();
    director().setDesignSize({600, 400});
    director().setFrameSize({600, 400});
    stage().emplace<ParticleSystem>("particles/slg/area1/normal/yun1").setPosition(300.3, -220.6);
    const auto pixels = [] { return Screenshot().image().pixels; };
    const std::vector<Color> first = pixels();
    EXPECT_GT(std::ranges::count_if(first, [&](Color pixel) { return pixel != first.front(); }), 5000);
    // In each of these steps its wisps drift a tenth of a pixel at most, and fade a tenth of a step: drawn as they
    // move, every frame would differ.
    std::vector<Color> last = first;
    int changed = 0;
    for (int i = 0; i < 10; ++i) {
        step(0.005);
        std::vector<Color> now = pixels();
        changed += now != last;
        last = std::move(now);
    }
    EXPECT_LE(changed, 4);
    step(1);
    EXPECT_FALSE(pixels() == first);
}

}  // namespace
