/*
 * Drives the running HUD with taps, server grants and dispatched events, then reads the result
 * from the node tree. HudJourney holds the shared lookups, and NoviceHud runs them on an account
 * whose systems are still partly closed, so locked buttons and missing corner entries can be seen.
 * Most checks take a reading first, make one change and compare, so the order of the steps within
 * a test matters. Waits stand between a change and its check where the HUD needs frames to settle.
 */
#include "config/DhConfig.h"
#include "data/GameSystemCom.h"
#include "data/TransSceneCom.h"
#include "engine/core/Findings.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Panel.h"
#include "engine/widget/Text.h"
#include "protocol/account.h"
#include "server/features/player.h"
#include "support/Journey.h"
#include "types/SystemFuncType.h"
#include "ui/common/ComAwardContent.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/hud/HudCom.h"
#include "ui/hud/HudShownBoxes.h"
#include "ui/hud/HudView.h"
#include "ui/role/PlayerDB.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct HudJourney : Journey {
    using Journey::Journey;

    // The layer is dereferenced unchecked, so a HudView must be open when this is called.
    HudView& hud() { return *Game.uiManager->getLayer<HudView>(); }
    Rect boxOf(std::string_view path) { return player.node(path).getGlobalFixedBoundingBox(); }

    // The names come out in the order of the list below, not in that of the node tree, so the
    // ElementsAre checks depend on this order. A part is listed only if the player finds it at
    // that moment.
    std::vector<std::string> shownParts() {
        std::vector<std::string> shown;
        for (const char* part : {"panTop", "panPlayer", "panPower", "panVip", "panFunc", "panChat", "panCorner",
                                 "panBottom", "btnSwitch", "CCHudSlgView", "CCHudMysteryView"}) {
            if (player.finds(part)) shown.emplace_back(part);
        }
        return shown;
    }

    // `seconds` must be more than 1.25, which is taken off the time spent away. 299 moves time on
    // by 297.75 seconds and 302 by 300.75, one on each side of five minutes. The four seconds
    // afterwards leave room for a new login to finish.
    void stayInBackground(double seconds) {
        eventDispatcher().dispatch(EngineEvent::EnterBackground);
        passTime(seconds - 1.25);
        eventDispatcher().dispatch(EngineEvent::EnterForeground);
        player.wait(4);
    }
};

// Passing "novice" to the inherited constructor is the only difference from HudJourney.
struct NoviceHud : HudJourney {
    NoviceHud() : HudJourney("novice") {}
};

// An empty view, opened so that the HUD is no longer the topmost one.
struct Cover : UIer {};

}  // namespace

TEST_F(HudJourney, ShowsThePlayersStandingAndFollowsIt) {
    player.wait(1).shot("hud-main");
    // The shown name is padded with two spaces before it and three after it, and the comparison is
    // exact.
    EXPECT_EQ(player.node<Text>("txtName").getString(), "  " + server::nameOf(me()) + "   ");
    EXPECT_EQ(player.textOf("txtVip"), std::to_string(server::vipOf(me())));
    EXPECT_EQ(player.textOf("panPower/txt"), std::to_string(server::powerOf(me())));

    // The amounts are picked for their formats. 1,234,567 gold is cut to whole units of 10,000, so
    // 123.4567 reads as 123万, while the same number of diamonds is written out in full.
    setHolding({E_CURRENCY_ATTR::GOLD, 1'234'567});
    setHolding({E_CURRENCY_ATTR::DIAMOND, 1'234'567});
    setHolding({E_CURRENCY_ATTR::SEYEN, 77});
    setHolding({E_BUILDING_SOURCE::GRASS, 50'000});
    setHolding({E_BUILDING_SOURCE::LEAF, 900'000});
    EXPECT_EQ(player.textOf("panGold/txt"), "123万");
    EXPECT_EQ(player.textOf("panDiamond/txt"), "1234567");
    EXPECT_EQ(player.textOf("panSeyen/txt"), "77");
    EXPECT_EQ(player.textOf("panGrass/txt"), "50000");
    // 50,000 filling a quarter of the bar means that it measures against 200,000. The 900,000
    // leaves must read as exactly 100 percent, never more.
    EXPECT_DOUBLE_EQ(player.node<LoadingBar>("panGrass/bar").getPercent(), 25);
    EXPECT_DOUBLE_EQ(player.node<LoadingBar>("panLeaf/bar").getPercent(), 100);

    // Kept from before the relogin, because afterwards the same path gives the novice's name.
    const Color masterColor = player.node<Text>("txtName").getTextColor();
    relogin("novice");
    EXPECT_EQ(player.textOf("panGrass/txt"), "0");
    EXPECT_NE(player.node<Text>("txtName").getTextColor(), masterColor);
}

// The HUD's painted boxes are gathered again whenever what they come from changed: a part that moves, hides, fades out
// or takes a colour, a text emptied, or the HUD moving on the screen. A still HUD leaves them as they were.
TEST_F(HudJourney, ItsShownBoxesFollowEveryChangeOfTheHud) {
    // Boxes are compared exactly below, so nothing may still be moving when the first set is
    // taken.
    player.wait(1);
    Node& part = player.node("panPower");
    Text& name = player.node<Text>("txtName");
    Node& layer = *hud().getParent();
    // The panel has no colour yet and so paints nothing. It joins the boxes only when the sixth
    // change colours it.
    Panel& plain = hud().emplace<Panel>(Size{40, 40});
    // A new HudShownBoxes has nothing remembered, so its answer is always gathered in full and
    // serves as the measure for the long-lived one.
    const auto gathered = [] {
        std::vector<Rect> fresh;
        HudShownBoxes().collectInto(fresh);
        return fresh;
    };
    // This object and its vector live through all the changes, since what is tested is whether the
    // object notices that its earlier answer is out of date.
    HudShownBoxes shown;
    std::vector<Rect> boxes;
    shown.collectInto(boxes);
    ASSERT_EQ(boxes, gathered());
    const Vec2 nudge{30, 0};
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"a part moved", [&] { part.setPosition(part.getPosition() + nudge); }},
        {"a part hidden", [&] { part.setVisible(false); }},
        {"shown again", [&] { part.setVisible(true); }},
        {"faded out", [&] { part.setOpacity(0); }},
        {"faded in", [&] { part.setOpacity(255); }},
        {"a plain panel given a colour", [&] { plain.setBackGroundColor(Color::rgb(0xece3cd)); }},
        {"a text emptied", [&] { name.setString(""); }},
        {"the HUD's layer moved", [&] { layer.setPosition(layer.getPosition() + nudge); }},
    };
    // Each change starts from the state that the one before it left, so the pairs must stay in
    // order: "shown again" alters nothing unless the part was hidden first. The first check proves
    // that the change affects the boxes at all, the second that the refreshed set is right.
    for (const auto& [change, make] : changes) {
        const std::vector<Rect> before = boxes;
        make();
        shown.collectInto(boxes);
        EXPECT_NE(boxes, before) << change;
        EXPECT_EQ(boxes, gathered()) << change;
    }
    // A mark left among the boxes stays: they were not gathered again.
    const Rect mark{1, 2, 3, 4};
    boxes.push_back(mark);
    shown.collectInto(boxes);
    EXPECT_EQ(boxes.back(), mark);
}

// A tap leads to the feature's view or, where that does not exist yet, as far as its opener.
TEST_F(HudJourney, EveryButtonReachesItsFeature) {
    // The destinations are regular expressions searched for within a name.
    // "DupView|openDungeonView" accepts either the view or its opener, and "ttendantDetail" leaves
    // out the first letter so that either case matches.
    const std::pair<const char*, const char*> kButtons[] = {{"btnDungeon", "DupView|openDungeonView"},
                                                            {"btnAttendant", "ttendantDetail|showHub"},
                                                            {"btnTalisman", "TalismanDetail"},
                                                            {"btnTask", "TaskView"},
                                                            {"btnBag", "toolUI"},
                                                            {"btnRank", "RankUI"},
                                                            {"btnMail", "MailBox"},
                                                            {"btnFriend", "[Ff]riendUI"},
                                                            {"btnTeam", "TeamView"},
                                                            {"panChat", "[Cc]hatUI"},
                                                            {"panAvatar", "[Rr]oleInfo"},
                                                            {"panVip", "RechargeView"},
                                                            {"panGold", "RechargeView"},
                                                            {"panDiamond", "RechargeView"},
                                                            {"panSeyen", "GainWayUI"},
                                                            {"panCrystal", "GainWayUI"},
                                                            {"panPower", "PowerManual"}};
    for (const auto& [button, destination] : kButtons) {
        // Findings pile up over the whole run, so the set is emptied for the length of one tap.
        // Otherwise an opener reported for an earlier button could satisfy this one.
        auto& unbuilt = findings()["not yet built"];
        auto earlier = std::exchange(unbuilt, {});
        player.tap(button);
        std::vector<std::string> reached = Game.uiManager->getPopUINames();
        reached.insert(reached.end(), unbuilt.begin(), unbuilt.end());
        // Puts the earlier findings back beside the new ones, so that the run's report loses
        // nothing.
        unbuilt.merge(earlier);
        EXPECT_THAT(reached, Contains(testing::ContainsRegex(destination))) << button;
        // A view left open would cover the next button and would also count among the names it
        // reached.
        Game.uiManager->closeAllView();
    }
}

TEST_F(HudJourney, TheSwitchLeadsToTheWorldMapAndHome) {
    // One button serves both directions, so this order works only from a start at home.
    for (const std::string_view place : {Place::WorldMap, Place::Home}) {
        player.tap("btnSwitch").waitUntil([&] { return Game.transSceneCom->getCurScemeName() == place; });
    }
}

TEST_F(NoviceHud, AWorldMapOpenedBeforeItsTimeStillHasTheSwitchHome) {
    // The test means something only while this account's map system is closed, hence the
    // assertion.
    ASSERT_FALSE(Game.gameSystemCom->checkSystemOpenBySysId(E_SYSTEM_ID::SLG_MAP));
    EXPECT_TRUE(player.node("btnSwitch/btn").isGray()) << "at home the map waits for its system";
    // The typed command reaches the map without the switch, which is grey at home.
    player.pressKey(Key::Enter, true);
    player.type("tfInput", "+SLG").pressKey(Key::Enter);
    player.waitUntil([] { return Game.transSceneCom->getCurScemeName() == Place::WorldMap; }).wait(1);
    player.shot("hud-novice-map");
    ASSERT_TRUE(player.finds("btnSwitch"));
    // On the map the switch leads home, so the closed map system must neither grey it nor put a
    // lock on it.
    EXPECT_FALSE(player.node("btnSwitch/btn").isGray());
    EXPECT_FALSE(player.finds("btnSwitch/imgLock"));
    EXPECT_TRUE(player.finds("txtSwitch"));
    player.tap("btnSwitch").waitUntil([] { return Game.transSceneCom->getCurScemeName() == Place::Home; });
    EXPECT_EQ(Game.transSceneCom->getCurScemeName(), Place::Home);
}

TEST_F(HudJourney, AStoryBringsBackTheHudThatTheOpeningHid) {
    Game.hudCom->hideHud();
    player.wait(0.1);
    EXPECT_FALSE(player.finds("btnSwitch"));
    // The string gives the view and its method, parted by a comma. The call must report success
    // and also take effect, which the lines below check.
    EXPECT_TRUE(StoryCom::callView("HudView,showHud"));
    player.wait(0.1);
    EXPECT_TRUE(hud().isVisible());
    EXPECT_TRUE(player.finds("btnSwitch"));
}

TEST_F(HudJourney, FitsTabletsAndTallPhones) {
    // The shapes lie far apart, with a width of 0.75 and about 0.46 of the height.
    // display::width() and display::height() are read again after each change, so the edges are
    // measured against the current screen.
    for (const auto& [name, frame] : {std::pair{"hud-tablet", Size{768, 1024}}, {"hud-tall", Size{720, 1560}}}) {
        director().setFrameSize(frame);
        player.wait(0.6).shot(name);
        // The home city's sky reaches the top of the screen, whatever shape the screen had before.
        EXPECT_GE(boxOf("moonPanel").top(), display::height() - 1) << name;
        EXPECT_NEAR(boxOf("panTop").top(), display::height(), 1) << name;
        EXPECT_NEAR(boxOf("btnDungeon").right(), display::width(), 10) << name;
        EXPECT_NEAR(boxOf("panFunc/lv").right(), display::width() - 50, 1) << name;
    }
}

TEST_F(NoviceHud, ALockedButtonTellsItsConditionAndLightsWhenItOpens) {
    constexpr int kDungeonSystem = 12;
    EXPECT_TRUE(player.node("btnDungeon/btn").isGray());
    EXPECT_TRUE(player.finds("btnDungeon/imgLock"));
    EXPECT_EQ(player.node("btnDungeon").at("panRed").getOpacity(), 0);
    // Two taps, but only one toast is expected: the locked button tells the condition of system
    // 12, while for this account the power panel neither opens a view nor adds a toast.
    player.tap("btnDungeon").shot("hud-novice").tap("panPower");
    EXPECT_THAT(toasts(), ElementsAre(Game.gameSystemCom->getSystemOpenConditionStr(kDungeonSystem)));
    EXPECT_FALSE(Game.uiManager->isHasPopUi());

    // Counted before the grant, so that requests sent during login cannot satisfy the final check.
    const size_t worshipRequests = server.received(cmd::DhWorship).size();
    arrange([&] { server::setValue(me(), {E_BASE_ATTR::DH_ID, 300}, E_SOURCE::GM); });
    player.wait(0.5);
    EXPECT_FALSE(player.node("btnDungeon/btn").isGray());
    EXPECT_FALSE(player.finds("btnDungeon/imgLock"));
    EXPECT_GT(server.received(cmd::DhWorship).size(), worshipRequests);
}

TEST_F(NoviceHud, CornerEntriesAppearByThemselvesAndLeaveNoHoles) {
    constexpr int kMailSystem = 3, kRankSystem = 10;
    EXPECT_FALSE(player.finds("btnMail"));
    // Only mail and rank are opened. Friend and team stay closed, and their places must not be
    // left empty between the others.
    Game.gameSystemCom->setSystemOpen(kMailSystem, true);
    Game.gameSystemCom->setSystemOpen(kRankSystem, true);
    player.wait(0.6);
    EXPECT_FALSE(player.finds("btnFriend") || player.finds("btnTeam"));
    // The entries are packed from the right: on a screen 640 wide, mail would end at 632, and rank
    // ends one unit before mail begins.
    EXPECT_NEAR(boxOf("btnMail").right(), display::width() - 8, 0.01);
    EXPECT_NEAR(boxOf("btnRank").right() + 1, boxOf("btnMail").x, 0.01);
}

TEST_F(HudJourney, EachKindShowsItsOwnParts) {
    using enum E_HUD_VIEW_TYPE;
    const std::vector<std::string> home = shownParts();
    EXPECT_THAT(home, ElementsAre("panTop", "panPlayer", "panPower", "panVip", "panFunc", "panChat", "panCorner",
                                  "panBottom", "btnSwitch"));

    Game.hudCom->pushdHudShowType(SlgView);
    const std::vector<std::string> world = shownParts();
    EXPECT_THAT(world, ElementsAre("panTop", "panChat", "panCorner", "panBottom", "btnSwitch", "CCHudSlgView"));
    EXPECT_EQ(player.textOf("txtSwitch"), "洞府");
    player.wait(0.2).shot("hud-world-map");

    Game.hudCom->pushdHudShowType(MysteryScene);
    EXPECT_THAT(shownParts(), ElementsAre("panTop", "panPlayer", "panBottom", "CCHudMysteryView"));
    // Grey here does not mean locked: there is no lock picture, and a tap brings neither a toast
    // nor a view, unlike the novice's locked button.
    EXPECT_TRUE(player.node("btnDungeon/btn").isGray());
    EXPECT_FALSE(player.finds("btnDungeon/imgLock"));
    player.tap("btnDungeon");
    EXPECT_THAT(toasts(), IsEmpty());
    EXPECT_FALSE(Game.uiManager->isHasPopUi());

    // The second push took the place of the first.
    Game.hudCom->popdHudShowType();
    Game.hudCom->popdHudShowType();
    EXPECT_EQ(shownParts(), world);
    Game.hudCom->changeHudShowType(MysteryChapter);
    EXPECT_THAT(shownParts(), IsEmpty());

    Game.hudCom->showHudView();
    EXPECT_EQ(shownParts(), home);
    // Going back to the home kind must not leave a second set of parts beside the first.
    EXPECT_EQ(player.matches("panTop").size(), 1U);
    // Hiding by named groups is temporary: panTop is gone at once, and 0.6 seconds later all the
    // home parts are back without a further call.
    Game.hudCom->hide({"top", "middle"});
    EXPECT_FALSE(player.finds("panTop"));
    player.wait(0.6);
    EXPECT_EQ(shownParts(), home);
    Game.hudCom->hideHud();
    EXPECT_THAT(shownParts(), IsEmpty());
}

TEST_F(HudJourney, TheLockPanelSwallowsTaps) {
    // Taken before the lock and tapped as a bare point, so the tap goes to whatever lies on top
    // there.
    const Vec2 power = player.centerOf("panPower");
    const auto tapWith = [&](HudLockChange lock) {
        Game.dispatchCustomEvent(GlobalEvent::ON_HUDVIEW_LOCK_CHANGE, lock);
        player.tapAt(power);
        return Game.uiManager->isHasPopUi();
    };
    // Only the first lock carries a tip, so three taps leave one toast. The unlocked case comes
    // last because the view it opens would make any later check true.
    EXPECT_FALSE(tapWith({.bLock = true, .nLockTips = 1}));
    EXPECT_FALSE(tapWith({.bLock = true}));
    EXPECT_TRUE(tapWith({.bLock = false}));
    EXPECT_THAT(toasts(), ElementsAre("正在挖掘宝藏，请稍候"));
}

// Each dot is first set against what its store says, so that a refresh shows.
TEST_F(HudJourney, TopicsWaitUnderAnotherViewButCommandsDoNot) {
    player.wait(0.3);
    Node &mail = hud().at("btnMail/panRed"), &friends = hud().at("btnFriend/panRed");
    const bool mailIsRed = mail.isVisible(), friendsAreRed = friends.isVisible();
    // Both dots are set to the opposite of the truth, so a dot that returns to its first value has
    // surely been refreshed.
    mail.setVisible(!mailIsRed);
    friends.setVisible(!friendsAreRed);

    Cover& cover = openView<Cover>();
    Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, HudTopic::Mail);
    Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD);
    // A command is not held back by the cover: the friends' dot is right again at once, while the
    // mail dot, which hangs on a topic, is still wrong.
    Game.notify(24001);
    EXPECT_NE(mail.isVisible(), mailIsRed);
    EXPECT_EQ(friends.isVisible(), friendsAreRed);
    cover.destroy();
    // Checked without a step in between, so the waiting topic must be replayed while the cover is
    // being destroyed.
    EXPECT_EQ(mail.isVisible(), mailIsRed);

    mail.setVisible(!mailIsRed);
    // This cover opens and goes with no new topic sent, so the mail dot must keep its wrong value.
    openView<Cover>().destroy();
    EXPECT_NE(mail.isVisible(), mailIsRed) << "a topic is replayed once";
    Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, HudTopic::Mail);
    EXPECT_EQ(mail.isVisible(), mailIsRed);
}

TEST_F(HudJourney, OnlyALongStayInTheBackgroundReconnects) {
    const auto logins = [&] { return server.received(cmd::AccountLogin).size(); };
    stayInBackground(299);
    // A second return with no departure before it must not be taken for another long stay. The one
    // login counted below is the one that began the test.
    eventDispatcher().dispatch(EngineEvent::EnterForeground);
    player.wait(1);
    EXPECT_EQ(logins(), 1U);
    stayInBackground(302);
    EXPECT_EQ(logins(), 2U);
    // The new session brings the conquerors of this contest round, which are shown once.
    if (Game.uiManager->isOpen<ComAwardContent>()) player.tapOutside();
    // Shows that the HUD still answers taps after the new login.
    player.tap("panPower").waitFor("实力评估");
}
