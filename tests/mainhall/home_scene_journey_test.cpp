#include <gmock/gmock.h>

#include "Game.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/core/Findings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/home.h"
#include "support/Journey.h"
#include "types/GlobalEvent.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/mainhall/CCBuilding.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/CCBuildingFishOpt.h"
#include "ui/mainhall/CCBuildingLevelUpView.h"
#include "ui/mainhall/HallCom.h"
#include "ui/mainhall/HomeView.h"

namespace {

using enum E_BUILDING;

/// The mid-game player at home.
struct HomeScene : Journey {
    HomeView& home() {
        player.waitUntil([] { return Game.uiManager->getLayer<HomeView>() != nullptr; });
        return *Game.uiManager->getLayer<HomeView>();
    }
    CCBuilding& building(E_BUILDING kind) { return *home().getBuilding(kind); }
    Vec2 onScreen(E_BUILDING kind) { return building(kind).getContener().getGlobalFixedBoundingBox().center(); }
    /// A stretch of the landscape between the HUD's controls.
    Vec2 openGround() { return {display::width() / 2, display::height() * 0.42}; }
    /// Brings the building to the middle and taps it there.
    void tapBuilding(E_BUILDING kind) {
        home().moveToBuilding(toInt(kind));
        player.tapAt(onScreen(kind));
    }
    std::string progressOf(E_BUILDING kind) {
        return building(kind).getContener().at<Text>("upgradePanel/progressBar/progress").getString();
    }
};

TEST_F(HomeScene, AReturningPlayerSeesTheCaveInTheMiddleAndDragsToBothEnds) {
    HomeView& view = home();
    player.wait(1).shot("home-scene");
    EXPECT_TRUE(Game.hallCom->isEnteredHomeView());
    EXPECT_NEAR(onScreen(DONGFU).x, display::width() / 2, 2);
    EXPECT_EQ(view.getBuildings().size(), 16u);
    // The stories that reveal the cave and the rank building have been told.
    EXPECT_TRUE(building(DONGFU).isVisible());
    EXPECT_TRUE(building(DAOHANG).isVisible());

    // Far beyond the left end: the nearest layer stops at 0, and each layer keeps its own speed.
    for (int i = 0; i < 4; ++i) player.drag(openGround(), openGround() + Vec2{300, 0}, 0.2);
    EXPECT_DOUBLE_EQ(view.getPosX(), 0);
    player.shot("home-scene-left");
    for (int i = 0; i < 6; ++i) player.drag(openGround() + Vec2{200, 0}, openGround() - Vec2{200, 0}, 0.2);
    EXPECT_DOUBLE_EQ(view.getPosX(), view.getMinPosX());
    EXPECT_NEAR(view.at("middleFuncPanel").getPositionX(), view.getMinPosX() * 0.325, 0.01);
    player.shot("home-scene-right");
}

TEST_F(HomeScene, AtTheLeftEndNoBuildingsMiddleLiesUnderTheHudsTroopList) {
    // The landscape goes no further right than its left end, so what lies under the list there stays under it.
    HomeView& view = home();
    const Rect troops = player.node("panSlgTeam").getGlobalFixedBoundingBox();
    view.moveToPosX(0, 1);
    player.wait(0.2).shot("home-scene-left-troops");
    for (const auto& [entry, shown] : view.getBuildings()) {
        if (!shown->isVisible()) continue;
        EXPECT_FALSE(troops.contains(shown->getContener().getGlobalFixedBoundingBox().center()))
            << "entry " << entry << " cannot be brought out from under it";
    }
}

TEST_F(HomeScene, ATapOnABuildingReachesItsOpener) {
    home();
    // The desk opens its menu.
    tapBuilding(LUOQINGHE);
    EXPECT_NE(Game.uiManager->getLayer<CCBuildingFishOpt>(), nullptr);
    Game.uiManager->closeAllView();
    // The cave and the springs open their upgrade view.
    for (const auto& [kind, first] : {std::pair{DONGFU, 11}, std::pair{XIANQUAN, 41}}) {
        tapBuilding(kind);
        const auto* upgrade = Game.uiManager->getLayer<CCBuildingLevelUpView>();
        ASSERT_NE(upgrade, nullptr) << toInt(kind);
        EXPECT_EQ(upgrade->getBuildingList().front(), first);
        Game.uiManager->closeAllView();
    }
}

TEST_F(HomeScene, AFingerThatTravelsMoreThanTenPointsScrollsAndTapsNothing) {
    HomeView& view = home();
    const Vec2 cave = onScreen(DONGFU);
    const auto opened = [] { return Game.uiManager->getLayer<CCBuildingLevelUpView>() != nullptr; };
    player.drag(cave, cave + Vec2{12, 0}, 0.1);
    EXPECT_FALSE(opened());
    EXPECT_NEAR(onScreen(DONGFU).x - cave.x, 12 * HomeView::kDragFactor * HomeView::kLayerFactors[2], 0.5);
    // A press on a hidden building passes through to what lies behind it, here the open ground.
    view.moveToBuilding(toInt(DONGFU), false);
    player.tapAt(onScreen(DONGFU));
    EXPECT_FALSE(opened());
}

TEST_F(HomeScene, ScrollingToABuildingArmsItsClickParameter) {
    HomeView& view = home();
    view.moveToBuilding("12", true, 7);
    EXPECT_NEAR(onScreen(LUOQINGHE).x, display::width() / 2, 2);
    EXPECT_EQ(building(LUOQINGHE).getClickParam(), 7);
    EXPECT_TRUE(building(LUOQINGHE).getContener().find("building_figure"));
    // Another building's jump clears the first; -1 arms nothing.
    view.moveToBuilding(toInt(PEN), true, -1);
    EXPECT_FALSE(building(LUOQINGHE).getClickParam());
    EXPECT_FALSE(building(PEN).getClickParam());
    EXPECT_FALSE(building(LUOQINGHE).getContener().find("building_figure"));
    // No story runs, so the desk's pen comes back in the next frame.
    view.moveToBuilding(toInt(PEN), false);
    player.wait(0.1);
    EXPECT_TRUE(building(PEN).isVisible());
    view.moveToBuilding(toInt(SHANGDIAN));
}

TEST_F(HomeScene, TheSmithysBubbleCountsDownAndTheDeskWaitsItsTurn) {
    home();
    EXPECT_EQ(building(TIEJIANGPU).getBubble(), CCBuilding::Bubble::PROCESSING);
    EXPECT_EQ(building(TIEJIANGPU).getCurOptBuildingId(), 21);
    const std::string before = progressOf(TIEJIANGPU);
    player.wait(3);
    EXPECT_NE(progressOf(TIEJIANGPU), before);
    // The desk waits behind the running two.
    EXPECT_EQ(building(LUOQINGHE).getBubble(), CCBuilding::Bubble::WAITING);
    EXPECT_EQ(building(DONGFU).getBubble(), CCBuilding::Bubble::IDLE);
    // The spring's third plot can be opened, and nothing of the spring is being built.
    EXPECT_EQ(building(XIANQUAN).getBubble(), CCBuilding::Bubble::ACTIVE);
    EXPECT_EQ(building(XIANQUAN).getActiveBuildingId(), 43);
    home().moveToBuilding(toInt(DONGFU));
    player.shot("home-cave");
}

TEST_F(HomeScene, TappingTheSpringsDropsCollectsAndTheHudFliesTheWater) {
    passTime(3'600);
    home();
    player.wait(1.5);
    CCBuilding& spring = building(XIANQUAN);
    // A drop for every 5% of the type's capacity (parameter 247), twelve at most.
    const auto [output, capacity] = Game.ccBuildingCom->getBuildingTypeOutput(E_BUILDING_TYPE::SPRING);
    const auto wanted = std::min<size_t>(size_t(double(output) / double(capacity) * 10'000 / 500), 12);
    ASSERT_GT(wanted, 0u);
    EXPECT_EQ(spring.getDrops().size(), wanted);
    home().moveToBuilding(toInt(XIANQUAN));
    player.shot("home-spring-drops");
    const int64_t water = Game.ccBuildingCom->getResourceNum(1);
    const Ref<Node> drop = spring.getDrops().begin()->second;
    player.tap(*drop);
    EXPECT_EQ(server.received(cmd::HomeCollect).size(), 1u);
    EXPECT_GT(Game.ccBuildingCom->getResourceNum(1), water);
    // The drops have gone over to the HUD, which flies them to the spring's counter.
    EXPECT_TRUE(spring.getDrops().empty());
    EXPECT_NE(drop->getParent(), &spring.getContener().at("collectAnmPanel"));
    player.wait(2);
}

TEST_F(HomeScene, AnUpgradeWithinTheFreeTimeIsFinishedFromItsBubble) {
    home().moveToBuilding(toInt(TIEJIANGPU));
    passTime(1'200 - 60);
    player.wait(1.5);
    CCBuilding& smithy = building(TIEJIANGPU);
    // The once-a-second refresh shows the free finish when its time comes.
    ASSERT_EQ(smithy.getCurOptBuildingId(), 21);
    Node& free = smithy.getContener().at("upgradePanel/btnSpeedUp");
    ASSERT_TRUE(free.isVisible());
    player.shot("home-free-finish");
    player.tap(free);
    EXPECT_EQ(Game.ccBuildingCom->getBuildingData(21).lv, 7);
    EXPECT_NE(smithy.getBubble(), CCBuilding::Bubble::PROCESSING);
}

TEST_F(HomeScene, TheShieldStandsOverTheCaveUntilTheProtectionEnds) {
    Node& cave = building(DONGFU).getContener();
    EXPECT_TRUE(cave.find("anm_huzhao"));
    passTime(2 * 3'600 + 5);
    player.wait(1.5);
    EXPECT_FALSE(cave.find("anm_huzhao"));
}

TEST_F(HomeScene, LogoutLeavesAFreshSceneReadyAndForgetsTheEntry) {
    home();
    Game.hallCom->clear();
    EXPECT_FALSE(Game.hallCom->isEnteredHomeView());
    EXPECT_EQ(Game.uiManager->getLayer<HomeView>(), nullptr);
}

// The platform's call to its seats (free, or training over) is a button of its own: the plate that calls a new plot to
// be opened stays out of sight.
TEST_F(HomeScene, ThePlatformsSeatButtonStandsAlone) {
    home().moveToBuilding(toInt(JULINGTAI));
    player.wait(0.5).shot("home-platform-free-seat");
    Node& bubble = building(JULINGTAI).getContener().at("upgradePanel");
    ASSERT_TRUE(bubble.at("btnCollect").canSeen());
    EXPECT_FALSE(bubble.at<Text>("btnCollect/labNum").getString().empty());
    EXPECT_FALSE(bubble.at("boardRes").canSeen());
    EXPECT_FALSE(bubble.at("labDesc").canSeen());
}

// The layers slide at their own speeds, so that any building's name plate passes under the nearer buildings' bubbles
// and buttons somewhere along the landscape: they must stand clear of it at every place, on every shape of screen.
// A building's own jade counter keeps off its plate too.
TEST_F(HomeScene, NoBuildingsNamePlateLiesUnderAnotherBuildingsButtons) {
    constexpr std::array<std::string_view, 7> kButtons{
        "upgradePanel/board", "upgradePanel/boardRes", "upgradePanel/btnSpeedUp", "upgradePanel/btnCollect",
        "panTips/btnTips",    "panDialog/imgBk",       "panJade/panJadeItem"};
    const auto layerOf = [](const CCBuilding& shown) { return shown.getContener().getExData("layerIndex").asInt(); };
    for (const auto& [shape, frame] :
         {std::pair{"phone", Size{640, 1136}}, {"tall", Size{540, 1170}}, {"tablet", Size{768, 1024}}}) {
        director().setFrameSize(frame);
        HomeView& view = home();
        player.wait(0.2);
        const Rect screen{0, 0, display::width(), display::height()};
        for (double x = 0; x >= view.getMinPosX(); x -= 20) {
            view.moveToPosX(x, 1);
            for (const auto& [entry, below] : view.getBuildings()) {
                Node* plate = below->getContener().find("namePanel/board");
                if (!plate || !plate->canSeen()) continue;
                const Rect box = plate->getGlobalFixedBoundingBox();
                if (!box.intersects(screen)) continue;
                for (const auto& [other, above] : view.getBuildings()) {
                    if (layerOf(*above) > layerOf(*below)) continue;
                    for (const std::string_view name : kButtons) {
                        // Its own bubble and tips bob just over the plate; its jade counter shares the plate's place.
                        if (other == entry && name != kButtons.back()) continue;
                        Node* button = above->getContener().find(name);
                        if (!button || !button->canSeen()) continue;
                        const Rect cover = box.intersection(button->getGlobalFixedBoundingBox());
                        EXPECT_FALSE(cover.width > 2 && cover.height > 2)
                            << shape << " at " << x << ": entry " << other << "'s " << name << " covers entry " << entry
                            << "'s name";
                    }
                }
            }
        }
    }
}

// The layers slide under the HUD, whose panels lie where one place or another of the landscape brings a building's
// name plate or bubble, on every shape of screen: these give way to them there, and a plate reads again once it comes
// out, as it does wherever the city brings a building to the middle.
TEST_F(HomeScene, NoNamePlateShowsUnderTheHud) {
    constexpr std::array<std::string_view, 10> kPanels{"panTop",    "panPlayer",   "panFunc",  "panSlgTeam",
                                                       "panEvents", "panTaskCore", "btnTrial", "panCorner",
                                                       "panChat",   "btnSwitch"};
    // The pictures and words of the HUD in sight.
    const auto hudParts = [&] {
        std::vector<std::pair<std::string, Rect>> parts;
        const std::function<void(const Node&, const std::string&)> gather = [&](const Node& node,
                                                                                const std::string& at) {
            if (!node.isVisible() || node.getOpacity() == 0) return;
            const auto* text = dynamic_cast<const Text*>(&node);
            if ((text && !text->getString().empty()) || dynamic_cast<const ImageView*>(&node) ||
                dynamic_cast<const Button*>(&node)) {
                parts.emplace_back(at + "/" + node.getName(), node.getGlobalFixedBoundingBox());
            }
            for (const Ref<Node>& child : node.getChildren()) gather(*child, at + "/" + node.getName());
        };
        for (const std::string_view panel : kPanels) {
            const Node& root = player.node(panel);
            if (root.canSeen()) gather(root, "");
        }
        return parts;
    };
    // The name plate, and the bubble, tips, speech and jade counter that stand over the landscape, where they show.
    const auto labelsOf = [](const CCBuilding& shown) {
        std::vector<std::pair<std::string, Rect>> labels;
        for (const auto& [part, box] : {std::pair{"namePanel", "namePanel/board"},
                                        {"upgradePanel", "upgradePanel"},
                                        {"panTips", "panTips"},
                                        {"panDialog", "panDialog/imgBk"},
                                        {"panJade", "panJade"}}) {
            const Node* panel = shown.getContener().find(part);
            // Fully shown: the speech also fades in and out by itself, and gives way through what it holds.
            const auto opaque = [](const Ref<Node>& child) { return child->getOpacity() == 255; };
            if (!panel || !panel->canSeen() || panel->getOpacity() < 255 ||
                !std::ranges::all_of(panel->getChildren(), opaque)) {
                continue;
            }
            labels.emplace_back(part, shown.getContener().at(box).getGlobalFixedBoundingBox());
        }
        return labels;
    };
    for (const auto& [shape, frame] :
         {std::pair{"phone", Size{640, 1136}}, {"tall", Size{540, 1170}}, {"tablet", Size{768, 1024}}}) {
        director().setFrameSize(frame);
        HomeView& view = home();
        const auto expectClear = [&](const std::string& where) {
            player.wait(HomeView::kPlateFade + 0.05);
            const auto parts = hudParts();
            for (const auto& [entry, shown] : view.getBuildings()) {
                for (const auto& [label, box] : labelsOf(*shown)) {
                    for (const auto& [name, part] : parts) {
                        const Rect cover = box.intersection(part);
                        EXPECT_FALSE(cover.width > 2 && cover.height > 2)
                            << shape << " " << where << ": the HUD's " << name << " lies over entry " << entry << "'s "
                            << label;
                    }
                }
            }
        };
        // What has faded out under the HUD takes no touches there.
        const auto expectFadedUntouchable = [&](const std::string& where) {
            for (const auto& [entry, shown] : view.getBuildings()) {
                for (const std::string_view name :
                     {"upgradePanel/btnSpeedUp", "upgradePanel/btnCollect", "panTips/btnTips"}) {
                    const auto* button = dynamic_cast<const Widget*>(shown->getContener().find(name));
                    if (!button || !button->canSeen() || button->getParent()->getOpacity() > 0) continue;
                    EXPECT_FALSE(button->isTouchEnabled())
                        << shape << " " << where << ": entry " << entry << "'s " << name << " is out of sight";
                }
            }
        };
        view.moveToBuilding(toInt(DONGFU));
        expectClear("where the city opens");
        expectFadedUntouchable("where the city opens");
        for (double x = 0; x >= view.getMinPosX(); x -= 40) {
            view.moveToPosX(x, 1);
            expectClear("at " + std::to_string(int(x)));
            expectFadedUntouchable("at " + std::to_string(int(x)));
        }
        for (const auto& [entry, shown] : view.getBuildings()) {
            const Node* panel = shown->getContener().find("namePanel");
            if (!shown->isVisible() || !panel || !panel->isVisible()) continue;
            view.moveToBuilding(entry);
            player.wait(HomeView::kPlateFade + 0.05);
            EXPECT_EQ(panel->getOpacity(), 255) << shape << ": entry " << entry << "'s name, brought to the middle";
        }
    }
    player.shot("home-scene-plates-clear");
}

}  // namespace

// The cave is the heart of the home: where the scene first shows it, on every shape of screen, a finger on the middle
// of its figure reaches it, below the HUD's rows of entries however many they grow to.
TEST_F(HomeScene, TheCaveTakesATapAtTheMiddleOfItsFigureWhereTheSceneFirstShowsIt) {
    for (const auto& [shape, frame] :
         {std::pair{"phone", Size{640, 1136}}, {"tall", Size{540, 1170}}, {"tablet", Size{768, 1024}}}) {
        director().setFrameSize(frame);
        relogin();  // a scene made on this screen
        home();
        player.wait(1);
        const auto& figures = building(DONGFU).getContener().at("anmPanel").getChildren();
        ASSERT_EQ(figures.size(), 1u) << shape;
        auto* figure = dynamic_cast<SkeletonNode*>(figures.front().get());
        ASSERT_NE(figure, nullptr) << shape;
        const Rect pose = figure->getPoseBounds();
        const Vec2 middle = figure->convertToWorldSpace(pose.center());
        // Wholly clear of the rows the entries have, and with its middle below as many as the panel holds.
        const Vec2 low = figure->convertToWorldSpace({pose.x, pose.y});
        const Vec2 high = figure->convertToWorldSpace({pose.right(), pose.top()});
        const Rect drawn{low.x, low.y, high.x - low.x, high.y - low.y};
        for (const auto& row : player.node("panFunc/lv").as<ListView>().getItems()) {
            const Rect cover = drawn.intersection(row->getGlobalFixedBoundingBox());
            EXPECT_FALSE(cover.width > 0 && cover.height > 0) << shape << ": a row of entries lies over the cave";
        }
        EXPECT_FALSE(player.node("panFunc").getGlobalFixedBoundingBox().contains(middle)) << shape;
        player.shot(std::string("home-cave-first-") + shape).tapAt(middle).wait(0.3);
        const auto* upgrade = Game.uiManager->getLayer<CCBuildingLevelUpView>();
        ASSERT_NE(upgrade, nullptr) << shape << ": the tap at (" << middle.x << ", " << middle.y << ") missed the cave";
        EXPECT_EQ(upgrade->getBuildingList().front(), 11) << shape;
        Game.uiManager->closeAllView();
    }
}

// Where the scene first shows it on the phone, the landscape at rest comes from the frame's layer (docs/drawing.md):
// no figure that moves lies under the hills and the ground of the nearer layers, which would have every frame draw
// them anew, with all that lies over them, even where nothing in them changed.
TEST_F(HomeScene, AtRestOnThePhoneItsLandscapeIsCopiedFromTheLayer) {
    constexpr int kFrames = 12;
    // Of the screen, what a frame drawn whole at rest draws beside the layer's copy and the overlay's blending: the
    // moving figures and what lies over them, some 1.2 screens; with the cave under the middle layer's hills, 2.3.
    constexpr double kMostDrawn = 1.6;
    director().setFrameSize({640, 1136});
    relogin();
    home();
    player.wait(1);
    const Size pixels = director().getFrameSize();
    const Ref<Texture> target = make<Texture>(int(pixels.width), int(pixels.height));
    std::vector<DrawnCall> calls;
    for (int i = 0; i < kFrames; ++i) {
        director().step(1.0 / 60);
        if (i == kFrames - 1) renderer().logDrawCalls(&calls);
        renderer().invalidate();
        renderer().drawFrameInto(*target);
    }
    renderer().logDrawCalls(nullptr);
    EXPECT_TRUE(renderer().getStats().fromLayer);
    double drawn = 0;
    for (const DrawnCall& call : calls) {
        const bool copied = call.texture && call.texture->getWidth() == target->getWidth() &&
                            call.texture->getHeight() == target->getHeight();
        if (!copied) drawn += call.pixels;
    }
    EXPECT_LT(drawn / (pixels.width * pixels.height), kMostDrawn);
}
