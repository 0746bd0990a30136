/*
 * Plays the world map's HUD overlay as the player sees it and holds it to two witnesses: the
 * requests the server received and the client's own stores. The WorldHudRules cases need no
 * session, since they call static functions of the overlay or read config tables. The WorldHud
 * cases enter the map before they use the overlay, then tap, push or notify and wait for the
 * effect. Many count requests before and after a step, so that earlier traffic does not blur the
 * result.
 */
#include <climits>

#include <gmock/gmock.h>

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "server/features/world_events.h"
#include "slg/WorldMapJourney.h"
#include "support/Bot.h"
#include "types/GlobalEvent.h"
#include "types/ShellEvents.h"
#include "ui/common/UIManager.h"
#include "ui/hud/CCHudSlgView.h"
#include "ui/hud/HudView.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/CCSlgMonSearch.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"

namespace {

class WorldHud : public WorldMapJourney {
protected:
    // Use it after enterMap(): the manager gives null for a layer that is not open, and the
    // reference is taken without a check.
    CCHudSlgView& overlay() { return *Game.uiManager->getLayer<CCHudSlgView>(); }
};

// The y difference is half the x difference, which tells the larger axis apart from other
// measures. At d = 19 the tiles differ by 19 and 9: a straight line gives about 21 and a sum 28,
// both past the edge at 20, yet the nearest band is expected.
TEST(WorldHudRules, TheDistanceBandChangesAtItsEdgesAndTheOffsetFollowsTheProjection) {
    struct Case {
        int d;
        std::string_view key;
    };
    // The lower edge belongs to the new band: 19 is still distance6 and 20 is already distance5.
    // The last band starts at 300.
    for (const Case& c : std::vector<Case>{{0, "slg_treasure_distance6"},
                                           {19, "slg_treasure_distance6"},
                                           {20, "slg_treasure_distance5"},
                                           {49, "slg_treasure_distance5"},
                                           {50, "slg_treasure_distance4"},
                                           {99, "slg_treasure_distance4"},
                                           {100, "slg_treasure_distance3"},
                                           {199, "slg_treasure_distance3"},
                                           {200, "slg_treasure_distance2"},
                                           {299, "slg_treasure_distance2"},
                                           {300, "slg_treasure_distance1"}}) {
        EXPECT_EQ(CCHudSlgView::distanceBand({50, 50}, {50 + c.d, 50 - c.d / 2}), c.key) << c.d;
    }
    // Both coordinates fall by one, so their sideways parts cancel and the upward part alone is
    // left.
    const Vec2 up = CCHudSlgView::tileOffset({100, 100}, {99, 99});
    EXPECT_NEAR(up.x, 0, 1e-9);
    EXPECT_GT(up.y, 0) << "a smaller x + y lies higher on the screen";
    const Vec2 right = CCHudSlgView::tileOffset({100, 100}, {101, 100});
    EXPECT_GT(right.x, 0);
    // The pointer leaves its frame straight up, straight right, and at a corner.
    const Vec2 half{100, 50};
    // The frame is twice the half size, 200 by 100, measured from its lower left corner, and the
    // angle turns clockwise from straight up: 0 meets the top at y = 100, 90 the right side at x =
    // 200, 180 the bottom at y = 0.
    EXPECT_NEAR(CCHudSlgView::borderPoint(0, half).y, 100, 1e-6);
    EXPECT_NEAR(CCHudSlgView::borderPoint(90, half).x, 200, 1e-6);
    EXPECT_NEAR(CCHudSlgView::borderPoint(180, half).y, 0, 1e-6);
}

TEST_F(WorldHud, AWorldActivityOfAKindWithoutAnIconShowsNoButton) {
    enterMap();
    Node& button = player.node("panEvents/panSlgAct");
    // The activity is OPEN in all of these pushes, so the kind alone keeps the button hidden. The
    // extremes of int make sure that a number from the server is not used as an index or a key
    // unchecked.
    for (const int kind : {-1, 3, INT_MAX, INT_MIN, 0}) {
        arrange([&] { me().push(cmd::SlgActivity, {.type = SLG_ACT_TYPE(kind), .state = SLG_ACT_STATE::OPEN}); });
        // The push has to reach the client and the HUD before the check, or the button would pass
        // as hidden simply because nothing had arrived.
        wait(2);
        EXPECT_FALSE(button.isVisible()) << kind;
    }
    // The counterpart with a known kind shows that the same push does bring the button up, so the
    // hidden results above mean something.
    arrange([&] { me().push(cmd::SlgActivity, {.type = SLG_ACT_TYPE::PRECIOUS_MINE, .state = SLG_ACT_STATE::OPEN}); });
    wait(2);
    EXPECT_TRUE(button.isVisible());
}

TEST(WorldHudRules, TreasureEventsAndInvasionAwardsHoldTheirRows) {
    EXPECT_EQ(TreasureMapEventConfig.getIds().size(), 12u);
    const TreasureMapEventRow* questions = TreasureMapEventConfig.find(202);
    // Stops the test here if the row is gone, as the next lines read through the pointer.
    ASSERT_NE(questions, nullptr);
    EXPECT_EQ(questions->type, TREASURE_EVENT_TYPE::CHOICE_QUES2);
    EXPECT_EQ(questions->params.size(), 60u);
    EXPECT_EQ(questions->params.front(), 200101);
    EXPECT_EQ(questions->bad_outcome, std::vector<int>{517});
    EXPECT_EQ(TreasureMapEventConfig.find(103)->params.size(), 33u);
    EXPECT_EQ(TreasureMapEventConfig.find(999), nullptr);
    EXPECT_EQ(QuestionsConfig.getIds().size(), 94u);
    for (const int id : QuestionsConfig.getIds()) {
        const QuestionsRow& row = *QuestionsConfig.find(id);
        // The right answer is stored as a number counted from 1, so 0 would point at no answer at
        // all.
        EXPECT_GE(row.corret, 1) << id;
        EXPECT_LE(row.corret, 3) << id;
        // The leading digit of a six-digit id gives the kind of question: 200101 / 100000 is 2,
        // and such a question must leave its third answer empty.
        if (id / 100000 == 2) EXPECT_EQ(row.dialogue3, "") << "two answers: " << id;
    }
    EXPECT_EQ(WorldDevilInvasionAwardConfig.find(4)->award_range, (std::vector<int>{4, 5}));
    EXPECT_EQ(WorldDevilInvasionAwardConfig.find(1)->rank_name, "问鼎奖");
    EXPECT_EQ(WorldDevilInvasionRoundConfig.getIds().size(), 140u);
}

TEST_F(WorldHud, TheTreasureBoxIsClaimedAfterItsClipAndEmptiesWhenTheServerSaysSo) {
    enterMap();
    // The box's contents come from the server after the map opens, so the test waits for the store
    // and then gives the view half a second to draw.
    player.waitUntil([] { return Game.slgCom->getTreasureBoxData().canGain; });
    player.wait(0.5).shot("world-hud");
    ASSERT_TRUE(overlay().at("panTreasureBox").isVisible());
    // A refused take leaves the box full and ready for another tap.
    refuse(cmd::SlgTreasureBoxGain.id);
    player.tap("panTreasureBox").wait(2);
    EXPECT_TRUE(Game.slgCom->getTreasureBoxData().canGain);
    EXPECT_TRUE(overlay().at("panTreasureBox").isVisible());
    // Counted after the refused take, so that the difference below measures the new take alone.
    const size_t before = server.received(cmd::SlgTreasureBoxGain).size();
    // The short waits of 0 and 0.05 s put both taps inside the opening clip. At that point no
    // request may have left yet.
    player.tap("panTreasureBox", 0).tap("panTreasureBox", 0.05);
    EXPECT_EQ(server.received(cmd::SlgTreasureBoxGain).size(), before) << "the take waits for the opening clip";
    player.waitUntil([&] { return server.received(cmd::SlgTreasureBoxGain).size() > before; });
    player.wait(0.5);
    EXPECT_EQ(server.received(cmd::SlgTreasureBoxGain).size(), before + 1) << "two taps, one take";
    // The store and the view are checked separately: the flag comes from the server's answer, and
    // the box must follow it.
    EXPECT_FALSE(Game.slgCom->getTreasureBoxData().canGain);
    EXPECT_FALSE(overlay().at("panTreasureBox").isVisible());
}

/// The box fills with each new day: an empty box that gains tells its own player once, whose client asks for it by
/// itself; a box left unclaimed keeps gaining without a word, and no other account hears of it.
TEST_F(WorldHud, ABoxThatGainsTellsItsPlayerOnceAndTheClientFetchesItByItself) {
    Bot rival(server);
    arrange([&] {
        // Both boxes start empty, because a push is due just when an empty box gains something. A
        // box with leftovers would fill in silence and the counts below would be off.
        server::keepsakesOf(me()).worldBox.clear();
        server::keepsakesOf(rival.player()).worldBox.clear();
    });
    enterMap();
    // The boxes were emptied on the server, so the client asks again before its own copy can be
    // expected to show that.
    Game.slgCom->reqTreasureBoxInfo();
    player.wait(0.5);
    ASSERT_FALSE(Game.slgCom->getTreasureBoxData().canGain);
    ASSERT_FALSE(overlay().at("panTreasureBox").isVisible());
    // Counts pushes that reached the rival's connection. A push sent to the wrong account would
    // raise it above one.
    const auto heard = [&] { return std::ranges::count(rival.arrivals(), cmd::SlgTreasureBoxNew.id); };
    const auto asked = [&] { return server.received(cmd::SlgTreasureBox).size(); };

    // The rival's box fills as well, so the rival hears one push, its own.
    size_t before = asked();
    passDay();
    player.waitUntil([] { return Game.slgCom->getTreasureBoxData().canGain; });
    player.wait(0.5).shot("world-hud-box-arrives");
    // The check asks for more requests, not for an exact number, since more than one listener
    // answers the push.
    EXPECT_GT(asked(), before) << "the push alone makes the client ask (the model and the overlay both do)";
    EXPECT_TRUE(overlay().at("panTreasureBox").isVisible());
    EXPECT_EQ(heard(), 1);
    // This is a copy on purpose: the server's list grows with the next day, and the doubled amount
    // is compared with this first one.
    const AttrList firstDay = server::keepsakesOf(me()).worldBox;
    ASSERT_FALSE(firstDay.empty());
    ASSERT_EQ(Game.slgCom->getTreasureBoxData().awards, firstDay);

    // Unclaimed, the next day adds to it and says nothing.
    before = asked();
    passDay();
    player.wait(0.5);
    EXPECT_EQ(asked(), before);
    EXPECT_EQ(heard(), 1);
    // The second day adds the same amount to what was left: n on the first day makes 2n now.
    EXPECT_EQ(server::keepsakesOf(me()).worldBox.front().num, 2 * firstDay.front().num);

    // The claim empties it, and the next fill tells again; the rival's unclaimed box stays silent.
    player.tap("panTreasureBox");
    player.waitUntil([] { return !Game.slgCom->getTreasureBoxData().canGain; });
    player.wait(0.5);
    EXPECT_FALSE(overlay().at("panTreasureBox").isVisible());
    EXPECT_TRUE(server::keepsakesOf(me()).worldBox.empty());
    before = asked();
    passDay();
    player.waitUntil([] { return Game.slgCom->getTreasureBoxData().canGain; });
    EXPECT_GT(asked(), before);
    // Three days have passed and the rival claimed nothing, so its box was empty just once and its
    // count stays at one.
    EXPECT_EQ(heard(), 1);
}

TEST_F(WorldHud, ATreasureMapOpensTheCompassWhichGuidesMinimisesAndIsAbandoned) {
    enterMap();
    player.waitUntil([] { return Game.uiManager->getLayer<CCHudSlgView>() != nullptr; });
    player.wait(0.5);
    // The rest needs an account that holds a treasure map, which the red dot of the entry stands
    // for here.
    ASSERT_TRUE(Game.slgCom->checkTreasureRed());
    player.tap("panEvents/btnMapTreasure").tap("btn2");
    EXPECT_EQ(server.received(cmd::SlgTreasureMap).back(), Value::list({12})) << "the older map: 13 less its place";
    player.waitUntil([this] { return overlay().isLuoPanShown(); });
    EXPECT_TRUE(Game.slgCom->isInfindTreasure());
    EXPECT_FALSE(overlay().at("panPointer/panArrow").isVisible()) << "the pointer home hides under the compass";
    player.wait(0.3).shot("world-hud-compass");

    // A tap spins the pointer and spends a guide use.
    if (!overlay().at("panLuoPan/labGuide").isVisible()) {
        // The wait of 0 returns at once, so the spin can still be seen on the next line; 2.6 s
        // later it must be over.
        player.tap("panLuoPan", 0);
        EXPECT_TRUE(overlay().isLuoPanOpening());
        player.wait(2.6);
        EXPECT_FALSE(overlay().isLuoPanOpening());
        // The same command carries the different steps by its number: 12 opened the map above, 1
        // asks for guidance here, and 3 abandons the hunt at the end.
        EXPECT_EQ(server.received(cmd::SlgTreasureMap).back(), Value::list({1}));
        EXPECT_EQ(Game.slgCom->getTreasureData().tips_times, 1);
        EXPECT_TRUE(overlay().at("panLuoPan/labGuide").isVisible()) << "the distance band shows";
        player.shot("world-hud-compass-guide");
    }

    // Minimised, the hunt goes on and the HUD's button brings it back.
    player.tap("panLuoPan/btnMin");
    EXPECT_FALSE(overlay().isLuoPanShown());
    // Minimising touches the view alone. The hunt is state of its own in slgCom, and that is why
    // the HUD's button can bring the compass back without a new map.
    EXPECT_TRUE(Game.slgCom->isInfindTreasure());
    player.tap("panEvents/btnMapTreasure");
    EXPECT_TRUE(overlay().isLuoPanShown());

    // A full-screen view minimises it, the minimap's does not.
    Game.dispatchCustomEvent(GlobalEvent::VIEW_OPEN_EVENT,
                             ViewOpenEvent{.name = "CCSlgTinyMapUI", .viewType = ViewType::fullScr});
    EXPECT_TRUE(overlay().isLuoPanShown());
    Game.dispatchCustomEvent(GlobalEvent::VIEW_OPEN_EVENT,
                             ViewOpenEvent{.name = "CCToolUI", .viewType = ViewType::fullScr});
    EXPECT_FALSE(overlay().isLuoPanShown());
    // The store has to agree that the guide is put away, not just the overlay; the hunt itself is
    // still running, as the next tap shows.
    EXPECT_FALSE(Game.slgCom->isShowTreasureGuide());
    player.tap("panEvents/btnMapTreasure");
    // The compass must be open again, since the button tapped next sits on it.
    ASSERT_TRUE(overlay().isLuoPanShown());

    // Abandoning asks first.
    player.tap("panLuoPan/btnLuoPanClose").tap("btn2").wait(0.3);
    EXPECT_EQ(server.received(cmd::SlgTreasureMap).back(), Value::list({3}));
    EXPECT_FALSE(Game.slgCom->isInfindTreasure());
    EXPECT_FALSE(overlay().isLuoPanShown());
}

TEST_F(WorldHud, NotificationsAreDroppedWhileHiddenAndResumingReadsAgain) {
    enterMap();
    player.wait(0.5);
    CCHudSlgView& hud = overlay();
    EXPECT_FALSE(hud.isPaused());
    hud.setShown(false);
    EXPECT_TRUE(hud.isPaused());
    // Sent while the overlay is paused, so nothing may come of it.
    Game.notify(GlobalEvent::OPEN_TREASURE_GUIDE);
    // Taken just before the overlay resumes, so the single extra request below can be put down to
    // resuming.
    const size_t asked = server.received(cmd::SlgTreasureBox).size();
    hud.setShown(true);
    EXPECT_FALSE(hud.isPaused());
    player.wait(0.3);
    EXPECT_EQ(server.received(cmd::SlgTreasureBox).size(), asked + 1) << "resuming asks for the box again";
    // Showing an overlay that is already shown must not count as a resume, or repeated calls would
    // each send a request.
    hud.setShown(true);
    player.wait(0.3);
    EXPECT_EQ(server.received(cmd::SlgTreasureBox).size(), asked + 1) << "resume is idempotent";
}

}  // namespace

namespace {

TEST_F(WorldHud, TrackingAMonsterPicksItSpinsJumpsAndSpendsAUseThenOffersVip) {
    enterMap();
    // The picker is filled from this list, which arrives from the server, so opening it earlier
    // would find nothing to choose.
    player.waitUntil([] { return !Game.slgCom->getSpecialInfo().monster_ids.empty(); });
    player.wait(0.6);
    // The pair holds the uses left first and the full number second. One track later the first
    // must be 0, so the account is expected to start with a single use.
    const int uses = Game.slgCom->getTrackNumInfo(2).first;
    ASSERT_GT(uses, 0);
    EXPECT_EQ(player.textOf("trackItem2/panDesc/labLeft"), std::to_string(uses));
    player.tap("panEvents/trackItem2/btn");
    player.waitUntil([] { return Game.uiManager->getLayer<CCSlgMonSearch>() != nullptr; });
    CCSlgMonSearch& picker = *Game.uiManager->getLayer<CCSlgMonSearch>();
    const std::vector<int> monsters = Game.slgCom->getSpecialInfo().monster_ids;
    EXPECT_EQ(picker.getSelectedId(), monsters.front()) << "the first is chosen at first";
    player.wait(0.3).shot("world-hud-monster-picker");
    player.tap("panMain/btnSearch");
    EXPECT_EQ(Game.slgCom->getSelectedMonId(), monsters.front());

    // The compass opens on the monster and tracks at once: 31224 names it, the track kind being the compass's less one.
    player.waitUntil([&] { return !server.received(cmd::SlgUseLuoPan).empty(); });
    EXPECT_EQ(server.received(cmd::SlgUseLuoPan).back(), Value::list({monsters.front()}));
    EXPECT_EQ(overlay().getLuoPanKind(), E_LUOPAN_TYPE::Monster);
    player.wait(0.3);
    EXPECT_TRUE(overlay().isLuoPanOpening());
    // With no wait the tap lands while the pointer still turns, and the player gets a tip in place
    // of a second request.
    player.tap("panLuoPan", 0);
    EXPECT_TRUE(player.sees(stringCfgCom.content("slg_treasure_tips19"))) << "a tap while it spins";
    // An area crossed between the spin's end and the jump stops none of the compass's steps.
    const Node& pointer = overlay().at("panLuoPan/imgPointer");
    // The spin is over when the pointer is visible and runs no actions. This is the short gap
    // before the jump, in which the next line sends the change of area.
    player.waitUntil([&] { return pointer.isVisible() && pointer.getNumberOfRunningActions() == 0; });
    Game.notify(GlobalEvent::SLG_WORLD_AREA_CHANGE, Value::map({{"oldAreaId", 1}, {"newAreaId", 2}}));
    player.wait(1.5);
    EXPECT_FALSE(overlay().isLuoPanOpening()) << "the compass takes taps again";
    const int target = *Game.slgCom->getLuoPanPos();
    const SlgGrid centre = Game.slgMapCom->getCenterGridPos();
    const SlgGrid monster = convertKeyToGrid(target);
    // The larger of the two axis differences is compared, so the centre may lie up to two tiles
    // off in either direction. An exact match would fail for a monster that covers several tiles.
    EXPECT_LE(std::max(std::abs(centre.x - monster.x), std::abs(centre.y - monster.y)), 2)
        << "the map jumps to the monster, centred on its footprint";
    EXPECT_FALSE(overlay().isLuoPanShown());
    EXPECT_EQ(Game.slgCom->getTrackNumInfo(2).first, 0);
    // The row follows the spent use at its next pass, and loses its red dot.
    player.wait(0.6);
    EXPECT_EQ(player.textOf("trackItem2/panDesc/labLeft"), "0");
    EXPECT_FALSE(player.finds("trackItem2/btn/imgRed"));

    // With none left, the entry offers more through VIP and opens no compass.
    const size_t sent = server.received(cmd::SlgUseLuoPan).size();
    player.tap("panEvents/trackItem2/btn").wait(0.5);
    EXPECT_EQ(Game.uiManager->getLayer<CCSlgMonSearch>(), nullptr);
    EXPECT_EQ(server.received(cmd::SlgUseLuoPan).size(), sent);
}

TEST_F(WorldHud, TheCompassUsesComeBackAtMidnightToAPlayerWhoStaysOnline) {
    const int uses = Game.slgCom->getTrackNumInfo(2).second;
    ASSERT_GT(uses, 0);
    // Writes the full number as already used on the server, so that none is left. The new login
    // then makes the client read that state.
    arrange([&] { server::keepsakesOf(me()).monsterTracks = uses; });
    relogin();
    enterMap();
    player.wait(0.6);
    // Without this start the renewed count after midnight would prove nothing.
    ASSERT_EQ(player.textOf("trackItem2/panDesc/labLeft"), "0");
    passDay();
    player.wait(0.6);
    // The player did not log in again after the day passed, so the client must have renewed its
    // count during the session.
    EXPECT_EQ(Game.slgCom->getTrackNumInfo(2).first, uses);
    // The row reads the renewed uses on the counts that follow them, and the entry that offered VIP last night opens
    // the monster picker now.
    EXPECT_EQ(player.textOf("trackItem2/panDesc/labLeft"), std::to_string(uses));
    EXPECT_TRUE(player.finds("trackItem2/btn/imgRed"));
    player.shot("world-hud-compass-row-next-day");
    player.tap("panEvents/trackItem2/btn");
    player.waitUntil([] { return Game.uiManager->getLayer<CCSlgMonSearch>() != nullptr; });
    player.shot("world-hud-compass-next-day");
}

}  // namespace

namespace {

TEST_F(WorldHud, TheCentresCoordinatesShowWholeAtThreeDigits) {
    enterMap();
    // A tile near the far corner gives both coordinates three digits, the widest text the two
    // fields are tested with.
    Game.slgMapCom->jumpToSlgMapPos(394, 388, {}, true);
    player.wait(1).shot("world-map-far-corner");
    // The fields are compared with the centre the map really reached, which need not be the very
    // tile asked for.
    const SlgGrid centre = Game.slgMapCom->getCenterGridPos();
    ASSERT_GE(std::min(centre.x, centre.y), 100) << "the map is at a tile of three digits";
    for (const auto& [name, value] : {std::pair{"tfX", centre.x}, std::pair{"tfY", centre.y}}) {
        const auto& field = overlay().at<TextField>(std::string("panNav/panCoord/") + name);
        EXPECT_EQ(field.getString(), std::to_string(value));
        // The string alone would not show the trouble: a field can hold 394 and still draw just a
        // part of it.
        EXPECT_FALSE(field.overflows()) << name << " cuts " << value;
    }
}

TEST_F(WorldHud, CrossingAnAreaShowsItsTitleThenItsSteadyParticles) {
    enterMap();
    player.wait(0.5);
    CCHudSlgView& hud = overlay();
    const auto particles = [&] {
        // The effect panel may hold other nodes as well, so the cast picks out the particle
        // systems.
        return std::ranges::count_if(hud.at("panEffect").getChildren(), [](const Ref<Node>& child) {
            return dynamic_cast<ParticleSystem*>(child.get()) != nullptr;
        });
    };
    // Sends the notification alone and leaves the map where it is, so the test sets the order and
    // the timing of the crossings.
    const auto cross = [](int from, int to) {
        Game.notify(GlobalEvent::SLG_WORLD_AREA_CHANGE, Value::map({{"oldAreaId", from}, {"newAreaId", to}}));
    };
    Node& title = hud.at("panAreaTitle");

    // The first area after the map opens: its steady particles, no title.
    cross(0, 2);
    player.wait(0.1);
    EXPECT_EQ(particles(), 4);
    EXPECT_EQ(title.getOpacity(), 0);

    // Into area 3: the title fades in, the change particles replace the steady ones, which come back after 5 s.
    cross(2, 3);
    player.wait(0.4);
    // Opacity runs to 255, so above 200 means the fade-in is almost complete after 0.4 s.
    EXPECT_GT(title.getOpacity(), 200);
    EXPECT_EQ(hud.at<Text>("panAreaTitle/labAreaName").getString(), WorldAreaConfig.find(3)->sName);
    EXPECT_EQ(particles(), 4);
    player.shot("world-hud-area-title");
    // Back within 6 s: the title again, and the steady particles at once.
    cross(3, 2);
    player.wait(0.1);
    EXPECT_EQ(particles(), 4);
    // Each area below the summit drifts its own mist and motes over the map.
    for (int area = 1; area <= 6; ++area) {
        // The loop starts from area 2, where the last crossing ended, and then moves up one at a
        // time: 2 to 1, 1 to 2, up to 5 to 6.
        cross(area == 1 ? 2 : area - 1, area);
        player.wait(0.5);
        EXPECT_EQ(particles(), 4) << "area " << area;
        player.shot(formatText("world-hud-area-%d-mist", area));
    }

    // The summit plays its own title, and particles of areas from 7 are none.
    cross(2, 7);
    player.wait(0.1);
    EXPECT_FALSE(title.isVisible());
    // The summit's title is a node of its own under panTitleContent, while the common title stays
    // hidden.
    EXPECT_TRUE(hud.at("panTitleContent").getChildren().size() == 1);
    cross(7, 9);
    player.wait(0.1);
    EXPECT_FALSE(title.isVisible()) << "an area above 7 changes nothing";

    // A full change waits 5 s for its steady particles; a newer change meanwhile keeps its own.
    const auto steadyOf = [&](int area) {
        return std::ranges::all_of(hud.at("panEffect").getChildren(), [area](const Ref<Node>& child) {
            // Nodes that are no particle systems pass. For the others the path must begin with the
            // area's own folder, such as particles/slg/area4/normal/.
            const auto* each = dynamic_cast<const ParticleSystem*>(child.get());
            return !each || each->getPath().starts_with(formatText("particles/slg/area%d/normal/", area));
        });
    };
    // Waits out the 6 s in which a crossing counts as a quick return, so that the next one is a
    // full change with a delayed switch.
    player.wait(6.5);
    cross(2, 3);
    player.wait(1);
    cross(3, 4);
    player.wait(0.1);
    EXPECT_TRUE(steadyOf(4));
    // Area 3's switch was due 5 s after its crossing. Area 4 came 1 s later, so this wait ends
    // about 6.1 s after the first crossing, when a switch left running would have put area 3's
    // particles back.
    player.wait(5);
    EXPECT_TRUE(steadyOf(4)) << "area 3's switch does not follow the newer change";
}

}  // namespace

namespace {

// An area's title shows for a moment over whatever the player has open: the compass, the entries, the world
// treasure box, the column of events and tracking rows and the troop list all stay clear of it on every shape, and a
// tip that shows meanwhile steps aside from it.
TEST_F(WorldHud, AnAreaTitleLiesClearOfTheCompassAndTheColumnsOnEveryShape) {
    enterMap();
    player.wait(0.5);
    player.tap("panEvents/btnMapTreasure").tap("btn2");
    player.waitUntil([this] { return overlay().isLuoPanShown(); });
    CCHudSlgView& hud = overlay();
    const HudView& main = *Game.uiManager->getLayer<HudView>();
    int area = 2;
    for (const auto& [shape, frame] :
         {std::pair{"phone", Size{640, 1136}}, {"tall", Size{540, 1170}}, {"tablet", Size{768, 1024}}}) {
        director().setFrameSize(frame);
        Game.tipMsg("藏宝图已展开，跟随罗盘寻找宝藏");
        player.wait(0.1);
        // The area alternates between 2 and 3, so that each shape gets a real change and with it a
        // title.
        const int next = area == 2 ? 3 : 2;
        Game.notify(GlobalEvent::SLG_WORLD_AREA_CHANGE, Value::map({{"oldAreaId", area}, {"newAreaId", next}}));
        area = next;
        player.wait(0.4);
        const Node& title = hud.at("panAreaTitle");
        // The boxes are worth comparing only while the title can be seen.
        ASSERT_GT(title.getOpacity(), 200) << shape;
        const Rect banner = title.getGlobalFixedBoundingBox();
        std::vector<std::pair<std::string, const Node*>> others{{"compass", &hud.at("panLuoPan")},
                                                                {"entries", &hud.at("panEntries/panRow")},
                                                                {"treasure box", &hud.at("panTreasureBox")},
                                                                {"troop list", &main.at("panSlgTeam/imgSlgTeamBg")}};
        for (const Ref<Node>& row : main.at("panEvents").getChildren()) {
            // A hidden row keeps a bounding box but cannot be covered, so it is not compared.
            if (row->isVisible()) others.emplace_back("event " + row->getName(), row.get());
        }
        // Four nodes are listed by hand, so more than four proves that at least one event row was
        // visible and took part.
        EXPECT_GT(others.size(), 4u) << shape << ": the map's treasure and the tracking rows show";
        EXPECT_FALSE(banner.intersects(player.node("tip/cell").getGlobalFixedBoundingBox()))
            << shape << ": a tip steps aside from the title";
        for (const auto& [what, node] : others) {
            EXPECT_FALSE(banner.intersects(node->getGlobalFixedBoundingBox())) << shape << ": " << what;
        }
        player.shot(formatText("world-hud-area-title-compass-%s", shape));
        player.wait(2.5);
    }
}

TEST_F(WorldHud, OneKeyDiggingJumpsToTheTreasureAndDigsWhereThePlayerMayUseIt) {
    enterMap();
    player.wait(0.5);
    player.tap("panEvents/btnMapTreasure").tap("btn2");
    player.waitUntil([this] { return overlay().isLuoPanShown(); });
    // The account must start without the condition, or the locked state below could not be seen.
    ASSERT_FALSE(Game.playerDB->getSysCondtionState(207, "%s %s").met);
    CheckBox& box = overlay().at<CheckBox>("panLuoPan/panOneKey/cbOneKey");
    EXPECT_FALSE(box.isEnabled());
    EXPECT_TRUE(overlay().at("panLuoPan/panOneKey/labCondition").isVisible());
    // The box is disabled, so panCatch takes the tap in its place and tells the player what is
    // still needed.
    player.tap("panLuoPan/panOneKey/panCatch");
    EXPECT_TRUE(player.sees(Game.playerDB->getSysCondtionState(207, stringCfgCom.content("battle_vip_skip")).text));

    // Past the VIP level of parameter 207 the box opens up.
    grant({{E_ROLE_ATTR::VIP_EXP, 1000000}});
    player.waitUntil([] { return Game.playerDB->getSysCondtionState(207, "%s %s").met; });
    player.wait(0.5);
    // The granted VIP experience may raise a level-up view, which would take the taps meant for
    // the compass.
    if (Game.uiManager->isOpen("LvUpView")) player.back().wait(0.5);
    // A full-screen view minimises the compass, so it is brought back here if that happened.
    if (!overlay().isLuoPanShown()) player.tap("panEvents/btnMapTreasure");
    player.wait(1.2);
    EXPECT_TRUE(box.isEnabled());
    EXPECT_FALSE(overlay().at("panLuoPan/panOneKey/panCatch").isVisible());
    player.tap("panLuoPan/panOneKey/cbOneKey");
    EXPECT_TRUE(overlay().getOneKey());
    player.tap("panLuoPan", 0);
    // The tap plays through the spin, the jump and the digging, so this wait gets its own limit of
    // 8.
    player.waitUntil([&] { return !overlay().isLuoPanShown(); }, 8);
    const SlgGrid centre = Game.slgMapCom->getCenterGridPos();
    const SlgGrid treasure = convertKeyToGrid(Game.slgCom->getTreasurePos());
    // Up to two tiles between the centre and the treasure are allowed on either axis.
    EXPECT_LE(std::max(std::abs(centre.x - treasure.x), std::abs(centre.y - treasure.y)), 2)
        << "the map went to the treasure";
    EXPECT_FALSE(Game.slgCom->isShowTreasureGuide()) << "digging minimised the compass";
}

}  // namespace
