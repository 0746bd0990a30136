#include <set>

#include "data/GameCom.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/text/ShowsText.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Panel.h"
#include "engine/widget/Text.h"
#include "server/features/player.h"
#include "support/Journey.h"
#include "support/RisingFigures.h"
#include "types/Palette.h"
#include "ui/common/Actor.h"
#include "ui/common/ComAwardContent.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"
#include "ui/hud/HudView.h"
#include "ui/hud/resource_flight.h"
#include "ui/perform/PerformMgr.h"
#include "ui/perform/PerformView.h"
#include "ui/perform/TipsView.h"

using testing::ElementsAre;

namespace {

struct Tips : GameTest {
    /// From the top down.
    std::vector<std::string> shown() const {
        std::vector<std::string> texts;
        for (const Node* tip : player.matches("tip")) {
            std::string text = visibleText(*tip);
            texts.insert(texts.begin(), text.substr(text.find_first_not_of(' ')));
        }
        return texts;
    }
};

struct Feedback : Journey {
    static constexpr int kTicket = 10001, kPouch = 10010;

    void gain(const AttrList& things, E_SOURCE source = E_SOURCE::GM) {
        arrange([&] { me().grant(things, source); });
    }
    void setPower(int64_t power) {
        arrange([&] { server::setValue(me(), {E_BASE_ATTR::POWER, power}, E_SOURCE::FIGHT_CHANGE); });
    }
    size_t count(std::string_view name) { return player.matches(name).size(); }
};

struct Popup : UIer {};
struct CCslgMapUI : UIer {};

}  // namespace

TEST_F(Tips, StackInOrderAndLeaveEachAtItsOwnTime) {
    int done = 0;
    Game.tipMsg("久", 5);
    Game.tipMsg("1 < 2", 0.5, {this, [&] { ++done; }});
    Game.tipMsg("<font color='#ff0000'>红</font>", 5);
    step();
    EXPECT_THAT(shown(), ElementsAre("久", "1 < 2", "红"));
    const double lastY = player.centerOf("tip").y;

    wait(1.6);
    EXPECT_THAT(shown(), ElementsAre("久", "红"));
    EXPECT_EQ(done, 1);
    EXPECT_GT(player.centerOf("tip").y, lastY);
    wait(4.5);
    EXPECT_FALSE(Game.uiManager->isOpen<TipsView>());
}

TEST_F(Tips, ALongOneWrapsWithinTheScreen) {
    Game.getNowScenceObj()->add(layoutLoader().loadText(R"(<Panel><Scenery variant="lake" fill="0"/></Panel>)"));
    std::string words;
    for (int times = 0; times < 8; ++times) words += "道阻且长，";
    for (const std::string& text : {words, "<b>" + words + "</b>"}) {
        Game.tipMsg(text);
        step();
        const Rect box = player.node("tip/cell").getGlobalFixedBoundingBox();
        EXPECT_GE(box.x, 0);
        EXPECT_GT(box.height, 60);
    }
    player.shot("tips-long");
}

TEST_F(Tips, UnderTheLockOnlyForcedOnesShow) {
    Game.pfmMgr->setMsgLock(true);
    Game.pfmMgr->setMsgLock(true);
    Game.tipMsg("丢弃");
    Game.tipMsg("强制", {}, {}, true);
    Game.pfmMgr->setMsgLock(false);
    Game.tipMsg("之后");
    EXPECT_THAT(shown(), ElementsAre("强制", "之后"));
}

TEST_F(Feedback, GainedItemsFlyToTheBagOneAfterAnother) {
    const Node& bag = player.node("btnBag/btn");
    gain({AttrTriple::item(kTicket, 2), AttrTriple::item(kPouch, 1)});
    player.wait(0.8).shot("hud-items-flying");
    EXPECT_EQ(count("tip"), 2U);
    EXPECT_EQ(count("flyingItem"), 2U);

    player.waitUntil([&] { return bag.getScale() > 1.05; }, 0.8);
    EXPECT_EQ(count("flyingItem"), 1U);
    EXPECT_TRUE(player.finds("flash"));
    player.wait(1.3);
    EXPECT_FALSE(Game.uiManager->isOpen<PerformView>());
    EXPECT_FALSE(player.finds("flash"));
    EXPECT_DOUBLE_EQ(bag.getScale(), 1);

    const size_t nodes = bag.getParent()->getChildren().size();
    gain({AttrTriple::item(kTicket, 1)});
    EXPECT_EQ(bag.getParent()->getChildren().size(), nodes) << "the flash is made once";
}

TEST_F(Feedback, NothingFliesUnderAPopupTheLockOrFromAQuietSource) {
    const AttrList ticket{AttrTriple::item(kTicket, 1)};
    gain(ticket, E_SOURCE::ACK_DUP);
    Game.pfmMgr->setMsgLock(true);
    gain(ticket);
    Game.pfmMgr->setMsgLock(false);
    Popup& popup = openView<Popup>();
    gain(ticket);
    popup.destroy();
    player.wait(0.6);
    EXPECT_FALSE(Game.uiManager->isOpen<PerformView>());
}

TEST_F(Feedback, PowerChangesUnderTheLockPlayOnce) {
    const int64_t before = server::powerOf(me());
    Game.pfmMgr->setMsgLock(true);
    for (const int rise : {200, 500, 120}) setPower(before + rise);
    gain({{E_BASE_ATTR::DH_EXP, 1}});
    EXPECT_FALSE(Game.uiManager->isOpen<PerformView>());

    Game.pfmMgr->setMsgLock(false);
    player.wait(0.7).shot("hud-power-up");
    EXPECT_EQ(player.textOf("panTxt/txt"), std::to_string(before + 120));
    EXPECT_EQ(player.textOf("txtAdd"), "+120");
    EXPECT_FALSE(player.finds("txtSub"));

    // A further change starts the two seconds anew.
    setPower(before + 20);
    player.wait(1.7);
    EXPECT_EQ(player.textOf("txtSub"), "-100");
    EXPECT_FALSE(player.finds("txtAdd"));
    player.wait(0.4);
    EXPECT_FALSE(Game.uiManager->isOpen<PerformView>());

    Game.pfmMgr->setPowerUpEffEnabled(false);
    setPower(before);
    EXPECT_FALSE(Game.uiManager->isOpen<PerformView>());
    Game.pfmMgr->setMsgLock(true);
    relogin();
    EXPECT_FALSE(Game.uiManager->isOpen<PerformView>() || Game.pfmMgr->isLockMsg());
}

TEST_F(Feedback, APowerFallenToTheBottomOfItsTypeShowsAsAFallHeldToIt) {
    setPower(INT64_MIN);
    player.wait(0.7);
    EXPECT_EQ(player.textOf("panTxt/txt"), std::to_string(INT64_MIN));
    EXPECT_EQ(player.textOf("txtSub"), std::to_string(INT64_MIN));
    EXPECT_FALSE(player.finds("txtAdd"));
}

TEST_F(Feedback, ResourcesWaitOutPopupsAndBattlesAndThenFlyTogether) {
    player.wait(0.5);
    Popup& popup = openView<Popup>();
    gain({{E_BUILDING_SOURCE::LEAF, 100}});
    player.wait(0.5);
    Game.setScenceIdx(SCENCE_ID::BATTLE);
    popup.destroy();
    gain({{E_BUILDING_SOURCE::LEAF, 200}, {E_BUILDING_SOURCE::GRASS, 50}});
    player.wait(0.5);
    EXPECT_EQ(count("flyingResource"), 0U);

    Game.setScenceIdx(SCENCE_ID::PLATEFORM);
    player.wait(0.7).shot("hud-resources-flying");
    EXPECT_EQ(count("flyingResource"), 10U);
    player.waitFor("+300", 1).wait(0.3).shot("hud-resources-arrived");
    EXPECT_EQ(player.textOf("panGrass/txtGained"), "+50");
    player.wait(2);
    EXPECT_EQ(count("flyingResource") + count("txtGained") + count("anm_collect"), 0U);
}

// The bar's counters stand closer than a gain rises: each gained amount shows within its own counter only, so that it
// never reads as part of the figure of another.
TEST_F(Feedback, EveryGainShowsWithinItsOwnCounterAndOverNoOther) {
    const HudView& hud = *Game.uiManager->getLayer<HudView>();
    const std::vector<std::string> counters = {"panSeyen",  "panGold",  "panDiamond", "panLeaf",
                                               "panSpring", "panGrass", "panCrystal"};
    const auto counterOf = [&](const Node& node) {
        for (const Node* at = node.getParent(); at; at = at->getParent()) {
            if (std::ranges::find(counters, at->getName()) != counters.end()) return at->getName();
        }
        return std::string();
    };
    using enum E_BUILDING_SOURCE;
    gain({{LEAF, 1000}, {SPRING, 1000}, {GRASS, 1000}, {CRYSTAL, 1000}});
    player.waitFor("+1000", 3).wait(0.3).shot("hud-gains-rising");
    std::set<std::string> risen;
    for (double waited = 0; waited < 2; waited += kFrame) {
        for (const Node* number : player.matches("txtGained")) {
            const std::string own = counterOf(*number);
            ASSERT_FALSE(own.empty());
            risen.insert(own);
            for (const std::string& other : counters) {
                if (other == own) continue;
                EXPECT_TRUE(shownBox(*number).intersection(hud.at(other).getGlobalFixedBoundingBox()).isEmpty())
                    << "the gain of " << own << " shows over " << other << " after " << waited << " s";
            }
        }
        if (HasFailure()) break;
        player.wait(kFrame);
    }
    EXPECT_EQ(risen, (std::set<std::string>{"panLeaf", "panSpring", "panGrass", "panCrystal"}));
}

TEST_F(Feedback, ResourcesFlyOnTheWorldMapAndAreDroppedElsewhere) {
    Game.uiManager->closeView("HomeView");
    gain({{E_BUILDING_SOURCE::SPRING, 7}});
    player.wait(0.7);
    EXPECT_EQ(count("flyingResource"), 0U);

    make<CCslgMapUI>()->addToScene(UIZorder::Hall);
    gain({{E_BUILDING_SOURCE::SPRING, 5}});
    player.waitFor("+5");
}

TEST_F(Feedback, DropsFlyThemselvesAndKeepTheirScale) {
    HudView& hud = *Game.uiManager->getLayer<HudView>();
    Node& building = stage().emplace<Node>();
    building.setPosition(100, 400);
    Node& drop = building.emplace<Node>();
    drop.setPosition(20, 30);
    drop.setScale(0.5);
    const Weak<Node> watched = drop;

    flyResource({.isFromBuilding = true, .drops = {{{.node = drop}}}}, 9, hud.getRoot(), hud.at("panLeaf"));
    EXPECT_EQ(drop.getWorldPosition(), (Vec2{120, 430}));
    player.wait(1);
    EXPECT_GT(drop.getPositionY(), 600);
    EXPECT_DOUBLE_EQ(drop.getScale(), 0.5);
    player.waitFor("+9").wait(0.1);
    EXPECT_FALSE(watched);
}

// An award's banner keeps the toasts clear of it on every shape, while they show and as they rise away.
TEST_F(Tips, StandClearOfAnAwardsBannerOnEveryShape) {
    for (const Size frame : {Size{640, 1136}, Size{540, 1170}, Size{768, 1024}}) {
        director().setFrameSize(frame);
        Game.tinyCom->openGetGoodsView({AttrTriple::item(10001, 1)});
        Game.tipMsg("使用成功", 0.5);
        Game.tipMsg("领取成功", 1);
        const UIer& award = *Game.uiManager->getLayer("ComAwardContent");
        // The banner as it is drawn: the effect's widget itself has no size.
        auto& skeleton = award.at("panTitleAnim").getChildren().front()->as<Actor>().getSkeleton();
        const auto banner = [&] {
            return skeleton.getNodeToWorldTransform().bounds(skeleton.getPoseBounds(ComAwardContent::kBannerJoint));
        };
        wait(0.5);  // the frame has sprung open and the tips have moved aside
        ASSERT_GT(banner().width, 300) << "the banner shows across the band";
        for (int frames = 0; !player.matches("tip").empty(); ++frames) {
            ASSERT_LT(frames, 200);
            for (const Node* tip : player.matches("tip")) {
                const Rect box = tip->at("cell").getGlobalFixedBoundingBox();
                EXPECT_FALSE(box.intersects(banner())) << frame.width << "x" << frame.height << ": " << visibleText(*tip);
            }
            step();
        }
        Game.uiManager->closeAllView();
        step();
    }
}

namespace {

/// A view that keeps the toasts clear of a box of its own.
struct Covering : UIer {
    explicit Covering(Rect box) : box(box) {}
    void addToastKeepOuts(std::vector<Rect>& boxes) const override { boxes.push_back(box); }
    Rect box;
};

}  // namespace

// The stack glides to the nearest place that a view leaves clear, stays put when none is left, and glides back.
TEST_F(Tips, GlideAsideFromWhatAViewKeepsClearAndBack) {
    Game.tipMsg("一", 10);
    step();
    const Rect home = player.node("tip/cell").getGlobalFixedBoundingBox();
    const auto placeUnder = [&](Rect cover) {
        auto& view = static_cast<Covering&>(make<Covering>(cover)->addToScene());
        wait(0.5);
        const Rect now = player.node("tip/cell").getGlobalFixedBoundingBox();
        view.destroy();
        return now;
    };
    // A box over the tip's lower half is nearer its top: the tip moves up over it.
    const Rect lower{0, home.y - 20, display::width(), home.height / 2 + 20};
    EXPECT_GE(placeUnder(lower).y, lower.top());
    // One over its upper half and the room above moves it below.
    const Rect upper{0, home.center().y, display::width(), 200};
    EXPECT_LE(placeUnder(upper).top(), upper.y);
    // With no place left it stays.
    EXPECT_NEAR(placeUnder({0, 0, display::width(), display::height()}).y, home.y, 0.01);
    wait(0.5);
    EXPECT_NEAR(player.node("tip/cell").getGlobalFixedBoundingBox().y, home.y, 0.01) << "back at its place";
}

// With nothing kept clear, a tip still leaves its place for a line of a view in front that it would hide where it
// shows, or as it rises away: a seat's label under it, or one in the 100 units it rises into.
TEST_F(Tips, LeaveTheirPlaceForALineTheyWouldHideOrRiseOver) {
    constexpr double kRiseRoom = 100;
    for (const double above : {0.0, kRiseRoom / 2}) {
        Game.tipMsg("一", 0.5);
        step();
        const Rect home = player.node("tip/cell").getGlobalFixedBoundingBox();
        auto& view = static_cast<Covering&>(make<Covering>(Rect{})->addToScene());
        Text& line = view.add(make<Text>("位置2", 24, palette::BLACK));
        line.setPosition(home.center().x, home.center().y + above);
        const Rect text = line.getGlobalFixedBoundingBox();
        for (int frames = 0; !player.matches("tip").empty(); ++frames) {
            ASSERT_LT(frames, 200);
            if (frames > 30) {  // the stack has glided aside; the tip then stays clear until it has faded
                const Rect tip = player.node("tip/cell").getGlobalFixedBoundingBox();
                EXPECT_FALSE(tip.intersects(text)) << above << " above, frame " << frames;
            }
            step();
        }
        view.destroy();
        step();
    }
}

// A tip that must leave its place for a title does not land on what the view shows below the title: the nearest
// place clear of the title alone, with the tip's 100 units of rise room below the title, would hide the line there.
TEST_F(Tips, MovingAsideHidesNoTextOnEveryShape) {
    for (const Size frame : {Size{640, 1136}, Size{540, 1170}, Size{768, 1024}}) {
        director().setFrameSize(frame);
        Game.tipMsg("一", 10);
        step();
        const Rect home = player.node("tip/cell").getGlobalFixedBoundingBox();
        const Rect title{0, home.center().y, display::width(), 200};
        auto& view = static_cast<Covering&>(make<Covering>(title)->addToScene());
        Text& line = view.add(make<Text>("请勿遮挡这一行", 30, palette::BLACK));
        constexpr double kRiseRoom = 100;
        line.setPosition(display::width() / 2, title.y - kRiseRoom - home.height / 2 - 8);
        const Rect text = line.getGlobalFixedBoundingBox();
        wait(0.5);
        const Rect now = player.node("tip/cell").getGlobalFixedBoundingBox();
        const std::string shape = formatText("%dx%d", int(frame.width), int(frame.height));
        EXPECT_FALSE(now.intersects(text)) << shape;
        EXPECT_FALSE(now.intersects(title)) << shape;
        EXPECT_GE(now.y, 0) << shape;
        EXPECT_LE(now.top(), display::height()) << shape;
        view.destroy();
        Game.uiManager->closeAllView(true);
        wait(1);
    }
}

// What a tip counts as shown to be looked at: a cell's panel with a picture of its own, and a painting that its frame
// rims closely, however large; a large picture that nothing frames is a backdrop, over which the tip stays.
TEST_F(Tips, LeaveAFramedPaintingAndACellButStayOverABackdrop) {
    struct Case {
        const char* what;
        Size picture;
        bool framed;
        bool panel;
        bool leaves;
    };
    for (const Case& c : {Case{"a painting in its frame", {500, 400}, true, false, true},
                          Case{"a painting with no frame", {500, 400}, false, false, false},
                          Case{"a tool's cell", {100, 100}, false, true, true}}) {
        Game.tipMsg("一", 10);
        step();
        const Rect home = player.node("tip/cell").getGlobalFixedBoundingBox();
        auto& view = static_cast<Covering&>(make<Covering>(Rect{})->addToScene());
        constexpr double kRim = 8;
        auto& holder = view.add(make<Panel>());
        holder.setAnchorPoint({0.5, 0.5});
        holder.setContentSize({c.picture.width + 2 * kRim, c.picture.height + 2 * kRim});
        holder.setPosition(home.center().x, home.center().y);
        if (c.framed) holder.setBackGroundImage("kit/panel.png");
        Node* shown = nullptr;
        if (c.panel) {
            auto& cell = holder.add(make<Panel>());
            cell.setBackGroundImage("kit/slot.png");
            shown = &cell;
        } else {
            shown = &holder.add(make<ImageView>("kit/glow.png"));
        }
        shown->setAnchorPoint({0.5, 0.5});
        shown->setContentSize(c.picture);
        shown->setPosition(holder.getContentSize().width / 2, holder.getContentSize().height / 2);
        const Rect picture = shown->getGlobalFixedBoundingBox();
        wait(0.5);
        const Rect now = player.node("tip/cell").getGlobalFixedBoundingBox();
        EXPECT_EQ(!now.intersects(picture), c.leaves) << c.what;
        if (!c.leaves) EXPECT_NEAR(now.y, home.y, 0.01) << c.what;
        view.destroy();
        Game.uiManager->closeAllView(true);
        wait(11);
    }
}

// A first tip that comes over a line of a view in sight shows clear of it in its first frame, rather than gliding off
// it.
TEST_F(Tips, AFirstTipShowsClearOfWhatItWouldHide) {
    Game.tipMsg("一", 0.2);
    step();
    const Rect home = player.node("tip/cell").getGlobalFixedBoundingBox();
    wait(3);
    ASSERT_TRUE(player.matches("tip").empty());
    auto& view = static_cast<Covering&>(make<Covering>(Rect{})->addToScene());
    Text& line = view.add(make<Text>("请勿遮挡这一行", 30, palette::BLACK));
    line.setPosition(home.center().x, home.center().y);
    const Rect text = line.getGlobalFixedBoundingBox();
    Game.tipMsg("二", 10);
    step();
    EXPECT_FALSE(player.node("tip/cell").getGlobalFixedBoundingBox().intersects(text)) << "in its first frame";
    view.destroy();
}
