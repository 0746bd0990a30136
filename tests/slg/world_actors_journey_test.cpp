// The actors of the world map around the demo castle, against the local server: the own castle and a guild mate's
// with their defence controls, a ruined castle, a mine gathered by a rival and a precious one, haloed monsters, a
// fairy land whose bar stacks its layers while the contest is open, the player's own gathering and a treasure dig.
#include <gmock/gmock.h>

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "engine/render/Sprite.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "server/features/league.h"
#include "server/features/player.h"
#include "server/features/world.h"
#include "slg/WorldMapJourney.h"
#include "support/Bot.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/slg/SlgActorLayout.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/slgActor/WorldCastel.h"
#include "ui/slg/slgActor/WorldCave.h"
#include "ui/slg/slgActor/WorldCollect.h"
#include "ui/slg/slgActor/WorldMine.h"
#include "ui/slg/slgActor/WorldMonster.h"
#include "ui/slg/slgActor/WorldTreasure.h"

namespace {

using Kind = SLG_MAP_POOL_OBJ_TYPE;

// Finds the places that the tests look at and changes the defence or the guild on the server.
// Expected tiles come from the server's records, while the actors are read from the client's map
// after lookAt has brought them in.
class MapActorsJourney : public WorldMapJourney {
protected:
    static constexpr int kDefenceSoldiers = 300;
    /// Centres the map on the tile and lets its objects come.
    void lookAt(CCslgMapUI& map, int key) {
        map.jumpToMapGridByKey(key);
        player.wait(0.8);
    }
    int castleOf(const std::string& account) { return server::readSide(server.player(account)).pos; }
    /// The tile where a rival's second troop gathers.
    int gatheringOf(const std::string& account) {
        const auto& troops = server::readSide(server.player(account)).troops;
        // Both a missing second troop and one that is not gathering answer 0, so the tests check
        // for 0 before they move the map.
        const auto troop = troops.find(2);
        return troop == troops.end() || troop->second.info.collect_state.empty()
                   ? 0
                   : troop->second.info.collect_state.front().pos;
    }
    /// Into the seeded guild of rivals 1 to 5.
    void joinTheRivalsGuild() {
        // Changes the server's record directly, then logs in again so that the client loads its
        // new guild.
        arrange([&] { server::setLeague(me(), server::leagueNamed(server.world(), "青云门")); });
        relogin();
    }
    // Writes the first place of the defence troop only, where 0 empties it. The push brings the
    // change to the client without a new login, so an open map has to follow it.
    void setDefence(int attendant) {
        arrange([&] {
            me().state<server::LineUps>().troops[SlgBaseCom::getDefTeamId()].attendants[0] = attendant;
            server::pushTroop(me(), SlgBaseCom::getDefTeamId());
        });
        player.wait(0.5);
    }
    static std::string textOf(Node& node, std::string_view path) {
        const auto* text = node.find<Text>(path);
        // A missing label reads as empty, so a comparison with a real text fails with a message
        // instead of stopping at a null pointer.
        return text ? text->getString() : "";
    }
    static bool shown(Node& node, std::string_view path) {
        const Node* found = node.find(path);
        // A missing node counts as hidden. A check that something is not shown therefore passes
        // whether the node is invisible or absent.
        return found && found->isVisible();
    }
};

// Goes through the states of the defence controls: the own castle with an empty defence and with
// one attendant, then a guild mate's castle before and after the player's troop is sent there.
TEST_F(MapActorsJourney, TheOwnCastleIsGreenWithItsDefenceAndAGuildMatesOffersHelp) {
    joinTheRivalsGuild();
    // Emptied before the map opens, so the castle is first drawn with its add button.
    setDefence(0);
    ASSERT_TRUE(Game.slgCom->checkDefTeamOpen()) << "the demo account has its defence troop";
    CCslgMapUI& map = enterMap();
    const int home = Game.slgCom->getSelfPos();
    WorldCastel* own = actorAt<WorldCastel>(map, home, Kind::Castle);
    ASSERT_NE(own, nullptr);
    // The same widget is read again after the defence has changed, so the castle must update it in
    // place.
    Node& castle = own->getWidget();
    EXPECT_EQ(castle.getName(), WorldCastel::kOwnCastle);
    EXPECT_EQ(textOf(castle, "panName/txtName"), "我的洞府");
    EXPECT_EQ(castle.at<Text>("panName/txtName").getColor(), Color::rgb(WorldCastel::kOwnInk));
    EXPECT_TRUE(shown(castle, "btnAddtroop")) << "an empty defence troop is set up from the castle";
    EXPECT_FALSE(shown(castle, "panShowTroop"));
    EXPECT_GE(castle.at("panName").getContentWidth(), WorldCastel::kLeastPlateWidth);
    player.shot("map-actors-own-castle");
    player.tap(castle.at("btnAddtroop")).wait(0.5);
    EXPECT_TRUE(Game.uiManager->isOpen("CCDeployUI")) << "the add button opens the defence troop's line-up";
    player.back().wait(0.5);

    // With a defence attendant the own castle shows it, and the mate's castle offers to send it.
    const AttendantList owned = Game.attendantDB->getAttendantsList();
    ASSERT_FALSE(owned.empty());
    const int attendant = owned.front().tid;
    arrange([&] {
        // The attendant gets its soldiers, and the client hears of them, before the troop names
        // it. The defence then arrives with its strength already known.
        server::attendantOf(me(), attendant).soldiers = kDefenceSoldiers;
        server::pushAttendant(me(), attendant);
    });
    setDefence(attendant);
    EXPECT_FALSE(shown(castle, "btnAddtroop"));
    EXPECT_TRUE(shown(castle, "panShowTroop"));
    // Rival 2 belongs to the guild joined at the start, which is what makes this castle offer the
    // button.
    const int mate = castleOf("rival2");
    lookAt(map, mate);
    WorldCastel* theirs = actorAt<WorldCastel>(map, mate, Kind::Castle);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(theirs->getWidget().at<Text>("panName/txtName").getColor(), Color::rgb(WorldCastel::kOtherInk));
    ASSERT_TRUE(shown(theirs->getWidget(), "btnAddtroop")) << "a guild mate's castle takes help";
    player.shot("map-actors-guild-mate");
    player.tap(theirs->getWidget().at("btnAddtroop")).wait(0.3);
    player.shot("map-actors-help-ask");
    EXPECT_FALSE(map.at("panGirdMenu").isVisible()) << "the button's tap is no tap on the tile";
    ASSERT_TRUE(player.sees("确定"));
    player.tapText("确定").wait(1);
    // The server records the garrison by the tile of the helped castle, so this proves that the
    // request went through and not only that the view changed.
    EXPECT_EQ(server::readSide(me()).help.pos, mate) << "the defence troop garrisons the mate's castle";
    EXPECT_TRUE(shown(theirs->getWidget(), "panShowTroop")) << "the helped castle shows the troop";
    EXPECT_FALSE(shown(theirs->getWidget(), "btnAddtroop"));
    player.shot("map-actors-helping");
}

// Visits the seeded sights one after another: ruins, an ordinary mine with a rival on it, a
// precious mine and the monsters near the castle. The player joins no guild here, so every rival
// is a stranger.
TEST_F(MapActorsJourney, ARuinedCastleMinesAndHaloedMonstersStandAroundTheCastle) {
    CCslgMapUI& map = enterMap();
    const int ruined = castleOf("rival7");
    lookAt(map, ruined);
    WorldCastel* ruins = actorAt<WorldCastel>(map, ruined, Kind::Castle);
    ASSERT_NE(ruins, nullptr);
    ASSERT_NE(ruins->getData(), nullptr);
    EXPECT_TRUE(checkCastleIsRuins(ruins->getData()->reduce_prosperity, ruins->getData()->totle_prosperity));
    player.shot("map-actors-ruins");

    const int gathered = gatheringOf("rival2");
    ASSERT_NE(gathered, 0);
    lookAt(map, gathered);
    WorldMine* mine = actorAt<WorldMine>(map, gathered, Kind::Mine);
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->isCollectEffectShown());
    EXPECT_THAT(textOf(mine->getWidget(), "panName/txtCollectName"), testing::HasSubstr("采集中"));
    EXPECT_EQ(mine->getWidget().at<Text>("panName/txtCollectName").getColor(), Color::rgb(WorldMine::kStrangerInk))
        << "the demo account is in no guild";
    // The mine and its gatherer are two actors on one tile, so each is looked up by its own kind.
    WorldCollect* other = actorAt<WorldCollect>(map, gathered, Kind::Collect);
    ASSERT_NE(other, nullptr);
    // The progress of a stranger on an ordinary mine stays hidden, whereas the precious mine below
    // shows its time.
    EXPECT_EQ(textOf(other->getWidget(), "panName/txtProgress"), "???");
    EXPECT_EQ(other->getSoldiers().size(), 2u);
    player.shot("map-actors-gathered-mine");

    const int precious = gatheringOf("rival3");
    ASSERT_NE(precious, 0);
    lookAt(map, precious);
    WorldCollect* gathering = actorAt<WorldCollect>(map, precious, Kind::Collect);
    ASSERT_NE(gathering, nullptr);
    EXPECT_TRUE(gathering->hasPreciousIcons());
    player.wait(1);
    EXPECT_GT(gathering->getNextStep(), 0);
    EXPECT_THAT(textOf(gathering->getWidget(), "panName/txtProgress"), testing::MatchesRegex("[0-9][0-9]:[0-9][0-9]"));
    player.shot("map-actors-precious-mine");

    // Gathered for 50 minutes, against steps at 10, 30 and 60: the next step walks up a row a refresh, to 60.
    const double started = double(server.world().now()) - 50 * 60;
    arrange([&] {
        // The record is changed in place in the server's buckets. The client holds its own data,
        // so the push that follows is what makes the actor notice.
        WorldCollectRecord& record = *server::changeInBuckets(server::objectsOf(server.world()).collects, precious);
        record.start_time = started;
        server::pushToWatchers(server.world(), precious, cmd::SlgCollectChange, {.collect_info = {record}});
    });
    // The start time doubles as the sign that the push has arrived. It is compared exactly, as the
    // same value was sent.
    player.waitUntil([&] { return gathering->getData() && gathering->getData()->start_time == started; });
    EXPECT_LT(gathering->getNextStep(), 60) << "one row a refresh, not straight to the step";
    player.wait(1.5);
    EXPECT_EQ(gathering->getNextStep(), 60);
    // 50 of 60 minutes are 83.33 percent. The tolerance of 0.2 equals about 7 seconds of the hour,
    // which covers the time that passes during the waits.
    EXPECT_NEAR(gathering->getWidget().at<LoadingBar>("panName/oProgress").getPercent(), 50.0 / 60 * 100, 0.2);
    // Leaves the last digit open, so any reading from 50:00 to 50:09 fits.
    EXPECT_THAT(textOf(gathering->getWidget(), "panName/txtProgress"), testing::StartsWith("50:0"));

    // Haloed monsters: one that marks a location and one that guards a treasure.
    int haloed = 0;
    for (const auto& [grid, monsters] : Game.slgMapCom->getAllWorldMonsterData()) {
        for (const auto& [key, monster] : monsters) {
            const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
            const bool haloedKind =
                row && (row->type == SLG_MON_TYPE::TreasureMon || row->type == SLG_MON_TYPE::Locate);
            // Only monsters within 8 tiles of the castle are visited, which bounds the number of
            // jumps across the map.
            if (!haloedKind || calcGridDistance(key, Game.slgCom->getSelfPos()) > 8) continue;
            lookAt(map, key);
            // A monster whose actor is not on the map is passed over. The check after the loops
            // then makes sure that at least one halo was really looked at.
            if (auto* shownMonster = actorAt<WorldMonster>(map, key, Kind::Monster)) {
                EXPECT_TRUE(shownMonster->hasHalo());
                haloed = key;
            }
        }
    }
    EXPECT_NE(haloed, 0);
    player.shot("map-actors-haloed-monster");
}

// The contest is opened before the map, so the land is drawn in its fighting state from the start.
// Its layers, counter, attack mark and animation are then read from one actor.
TEST_F(MapActorsJourney, AnOpenFairyLandStacksItsHitPointsInLayers) {
    openTheFight();
    CCslgMapUI& map = enterMap();
    const WorldFairyLandRow& land = *WorldFairyLandConfig.find(1);
    // The configuration gives the land's tile as x and y, while the map and its actors are
    // addressed by a single key.
    const int key = convetGridToKey(land.pos.x, land.pos.y);
    Game.slgMapCom->jumpToSlgMapPosByKey(key, {}, true);
    player.wait(1);
    WorldCave* cave = actorAt<WorldCave>(map, key, Kind::Cave);
    ASSERT_NE(cave, nullptr);
    Node& bar = cave->getWidget().at("panName/oProgress");
    EXPECT_TRUE(bar.at("imgProgress2").isVisible()) << "a whole land shows its top layer over the one below";
    EXPECT_TRUE(bar.at("labHpNum").isVisible());
    EXPECT_EQ(textOf(bar, "labHpNum"), "x10");
    EXPECT_TRUE(shown(cave->getWidget(), "panName/panSpine")) << "the attack mark";
    EXPECT_EQ(cave->getAnimationName(), "fight1");
    player.shot("map-actors-fairy-land");
}

// Sends a troop to the nearest free mine, waits until it gathers and then sets the times of that
// gathering, so that the expected share is a fixed number.
TEST_F(MapActorsJourney, TheOwnGatheringShowsItsShareOfTheTime) {
    CCslgMapUI& map = enterMap();
    const int home = Game.slgCom->getSelfPos();
    int target = 0;
    for (const auto& [grid, mines] : Game.slgMapCom->getAllWorldMineData()) {
        for (const auto& [key, mine] : mines) {
            const WorldMineRow* row = WorldMineConfig.find(mine.npc_id);
            // Leaves out mines without a configuration row, those of another type and those that
            // already have a gatherer, since the troop must be able to settle there.
            if (!row || row->mine_type != SLG_MINE_TYPE::Nomarl || Game.slgMapCom->getWorldColoectData(key)) continue;
            if (target == 0 || calcGridDistance(home, key) < calcGridDistance(home, target)) target = key;
        }
    }
    ASSERT_NE(target, 0);
    Game.slgCom->reqWar(target, 1);
    // The march has to reach the mine first; until then the troop has no gathering whose times
    // could be changed.
    player.waitUntil([] { return Game.slgCom->getTeamInfo(1).state == SLG_TEAM_STATE::Gatter; }, 600);
    lookAt(map, target);
    // A long gathering, 37.5 % through, so that the frames of the push do not show in the second decimal.
    arrange([&] {
        auto& gathering = server::sideOf(me()).troops[1].info.collect_state.front();
        const double now = double(server.world().now());
        // 37,500 seconds gone out of 100,000 make 37.50 percent. One second more adds only 0.001,
        // so the moment spent on the push and the wait does not reach the shown digits.
        gathering.start_time = now - 37'500;
        gathering.end_time = now + 62'500;
        server::pushTroop(me(), 1);
    });
    player.wait(1);
    WorldCollect* collect = actorAt<WorldCollect>(map, target, Kind::Collect);
    ASSERT_NE(collect, nullptr);
    EXPECT_EQ(collect->getTeamId(), 1);
    EXPECT_EQ(textOf(collect->getWidget(), "panName/txtProgress"), "37.50%");
    WorldMine* mine = actorAt<WorldMine>(map, target, Kind::Mine);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->getWidget().at<Text>("panName/txtCollectName").getColor(), Color::rgb(WorldMine::kFriendInk));
    player.shot("map-actors-own-gathering");
}

// The server is told to refuse the dig, so the test covers the harder ending: the HUD must come
// free and the treasure must count as dug although nothing was granted.
TEST_F(MapActorsJourney, ADigLocksTheHudForTwoSecondsAndAsksOnceWhateverTheAnswer) {
    grant({AttrTriple::item(TREASURE_MAP_ITEM[0], 1)});
    CCslgMapUI& map = enterMap();
    Game.slgCom->reqUseTreasureMapId(12);
    // The position comes with the server's answer, so the test waits until it is set before it
    // moves the map there.
    player.waitUntil([] { return Game.slgCom->getTreasurePos() > 0; });
    const int spot = Game.slgCom->getTreasurePos();
    lookAt(map, spot);
    WorldTreasure* treasure = actorAt<WorldTreasure>(map, spot, Kind::Treasure);
    ASSERT_NE(treasure, nullptr);
    player.shot("map-actors-treasure");

    // Set up before the tap, so that the lock at the very start of the dig is among the recorded
    // events.
    Overheard<HudLockChange> locks(GlobalEvent::ON_HUDVIEW_LOCK_CHANGE);
    refuse(cmd::SlgTreasureMap);
    // The dots after the digging text run ".", "..", "...", "." and so on, about every half second.
    const Text& caption = treasure->getWidget().at<Text>("panName/txtName");
    const std::string digging = stringCfgCom.content("slg_treasure_tips17");
    std::vector<std::string> dots;
    // Samples the caption every 0.05 seconds and keeps a text only when it differs from the last
    // one kept. Samples of ".", ".", ".." are stored as ".", "..", so the list shows the order of
    // the changes and not their length.
    const auto follow = [&](double seconds) {
        for (double passed = 0; passed < seconds; passed += 0.05) {
            player.wait(0.05);
            // Samples outside the dig are dropped, so the name before it and the text after it do
            // not mix with the dots.
            if (!caption.getString().starts_with(digging) || !treasure->isDigingTreasure()) continue;
            const std::string shown = caption.getString().substr(digging.size());
            if (dots.empty() || dots.back() != shown) dots.push_back(shown);
        }
    };
    player.tap(treasure->getWidget().at("panTips/btnTips"), 0);
    follow(1);
    EXPECT_TRUE(treasure->isDigingTreasure());
    ASSERT_FALSE(locks.events.empty());
    EXPECT_TRUE(locks.events.back().bLock) << "the world-map HUD answered the tap, and the dig locks it";
    EXPECT_FALSE(map.at("panGirdMenu").isVisible());
    player.shot("map-actors-digging");
    // Counted while the dig still runs. The request goes out at its end, within the two seconds
    // followed next.
    const size_t asked = server.received(cmd::SlgTreasureMap).size();
    follow(2);
    // Four changes of about half a second fill the two seconds of the dig, so a fifth entry would
    // mean that it ran too long.
    EXPECT_THAT(dots, testing::ElementsAre(".", "..", "...", "."));
    EXPECT_EQ(server.received(cmd::SlgTreasureMap).size(), asked + 1) << "one dig request";
    EXPECT_FALSE(locks.events.back().bLock) << "a refused dig gives the HUD back";
    // Set in spite of the refusal, which keeps the same spot from asking a second time.
    EXPECT_TRUE(treasure->isAlreadyDig());
}

}  // namespace
