// The world's counts of located monsters and precious mines (31221) reach a player who stays online as they change:
// a located monster's fall and return, told once to each player online and true to what stands on the map, and the
// compass's uses renewed at midnight, which the world HUD's tracking row reads on those counts; and a located monster
// whose time has been told leaves the map when it runs out, as a fall without a fight.
#include "config/WorldMapConfig.h"
#include "engine/widget/Text.h"
#include "server/features/world.h"
#include "server/features/world_events.h"
#include "slg/WorldMapJourney.h"
#include "support/Bot.h"
#include "ui/common/UIManager.h"
#include "ui/dailyDungeon/Entry.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/slgActor/WorldMonster.h"
#include "ui/slg/slgInfo/CCSlgMonsterInfo.h"

namespace {

/// What a count of everything on the map gives: located monsters by area, and their kinds with repeats.
struct Recount {
    std::map<int, int> byArea;
    std::multiset<int> kinds;
};

Recount recount(const server::World& world) {
    Recount counted;
    for (const auto& [grid, bucket] : server::readObjects(world).monsters) {
        for (const auto& [key, monster] : bucket) {
            const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
            if (!row || row->type != SLG_MON_TYPE::Locate) continue;
            ++counted.byArea[calcGridAreaIdByKey(key)];
            counted.kinds.insert(monster.npc_id);
        }
    }
    return counted;
}

std::map<int, int> byArea(const std::vector<SlgAreaCount>& areas) {
    std::map<int, int> counts;
    for (const SlgAreaCount& each : areas) counts[each.area_id] = each.num;
    return counts;
}

int countIn(const std::vector<SlgAreaCount>& areas, int area) {
    const auto found = std::ranges::find(areas, area, &SlgAreaCount::area_id);
    return found == areas.end() ? -1 : found->num;
}

class WorldCounts : public WorldMapJourney {
protected:
    /// The rival whose troops march by themselves while nobody plays it, kept online so that only the hunter kills.
    Bot stillRival{server, "rival1"};
    Bot hunter{server, "rival8"};

    /// The nearest monster to the hunter's castle whose kind the test wants, at least that far from the demo castle.
    int nearestToHunter(SLG_MON_TYPE type) {
        const int home = server::readSide(hunter.player()).pos;
        int best = 0;
        for (const auto& [grid, bucket] : server::readObjects(server.world()).monsters) {
            for (const auto& [key, monster] : bucket) {
                const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
                if (!row || row->type != type || (type == SLG_MON_TYPE::Nomarl && row->size != 1)) continue;
                if (best == 0 || calcGridDistance(key, home) < calcGridDistance(best, home)) best = key;
            }
        }
        return best;
    }
    /// The combat entry's line of located monsters by area, while it shows.
    static std::string huntLine() { return tileLine(11); }
    /// The precious mines' line of the same screen.
    static std::string mineLine() { return tileLine(12); }
    static std::string tileLine(int tag) {
        const Entry* entry = Game.uiManager->getLayer<Entry>();
        const Node* tile = entry ? findTagged(*entry, tag) : nullptr;
        return tile ? tile->at<Text>("labExtInfo").getString() : std::string();
    }
    static const Node* findTagged(const Node& node, int tag) {
        for (const Ref<Node>& child : node.getChildren()) {
            if (child->getTag() == tag) return child.get();
            if (const Node* found = findTagged(*child, tag)) return found;
        }
        return nullptr;
    }
    bool standsAt(int key) { return findInBuckets(server::readObjects(server.world()).monsters, key) != nullptr; }
    /// The hunter's first troop marches on the tile and fights there; false when the monster still stands after.
    bool hunt(int key) {
        hunter.ask(cmd::SlgWar, {key, 1});
        if (hunter.lastCode() != 0) return false;
        for (int tries = 0; tries < 60 && standsAt(key); ++tries) passTime(5);
        return !standsAt(key);
    }
    /// The troop home again, with the marches that rival 1 sent before it came online over, each fallen monster back.
    void settle() { passTime(4 * 60); }
    /// The bot hears what changes on the big grid of that tile.
    static void watch(Bot& bot, int key) {
        bot.ask(cmd::SlgMapInfo, {counted(std::vector<int>{converGridKeyToBigGrid(key)})});
    }
    static bool toldGone(Bot& bot, int key) {
        for (const s2c_slg_monster_change& change : bot.pushes(cmd::SlgMonsterChange)) {
            if (std::ranges::find(change.del_monster, key) != change.del_monster.end()) return true;
        }
        return false;
    }
};

TEST_F(WorldCounts, AFallAndAReturnAreToldOnceToEveryoneOnlineAndMatchTheMap) {
    Bot watcher(server, "rival5");
    settle();
    const s2c_slg_spec_num before = watcher.ask(cmd::SlgWorldSpecNum, {0});
    const Recount standing = recount(server.world());
    const int key = nearestToHunter(SLG_MON_TYPE::Locate);
    ASSERT_NE(key, 0);
    const int area = calcGridAreaIdByKey(key);
    ASSERT_EQ(countIn(before.spec_monster, area), standing.byArea.at(area)) << "the reply counts what stands";
    ASSERT_EQ(before.monster_list.size(), standing.kinds.size());
    const size_t heard = watcher.pushes(cmd::SlgWorldSpecNum).size();

    // An ordinary monster's fall moves no count, and tells nobody.
    const int plain = nearestToHunter(SLG_MON_TYPE::Nomarl);
    arrange([&] {
        // The hunter has killed up to the level below the monster, so that it may attack it.
        const WorldMonsterRecord* monster = findInBuckets(server::readObjects(server.world()).monsters, plain);
        const WorldMonsterRow* row = monster ? WorldMonsterConfig.find(monster->npc_id) : nullptr;
        ASSERT_NE(row, nullptr);
        server::sideOf(hunter.player()).killLv = std::max(server::readSide(hunter.player()).killLv, row->lv - 1);
    });
    ASSERT_TRUE(hunt(plain));
    EXPECT_EQ(watcher.pushes(cmd::SlgWorldSpecNum).size(), heard);
    settle();

    ASSERT_TRUE(hunt(key));
    std::vector<s2c_slg_spec_num> pushes = watcher.pushes(cmd::SlgWorldSpecNum);
    ASSERT_EQ(pushes.size(), heard + 1) << "one push for one fall";
    EXPECT_EQ(countIn(pushes.back().spec_monster, area), standing.byArea.at(area) - 1);
    EXPECT_EQ(pushes.back().monster_list.size(), standing.kinds.size() - 1);
    EXPECT_EQ(countIn(pushes.back().spec_monster, area), recount(server.world()).byArea[area]);
    EXPECT_EQ(hunter.pushes(cmd::SlgWorldSpecNum).size(), 1u) << "the hunter hears it too";
    EXPECT_EQ(Game.slgCom->getSpecialInfo().monster_ids.size(),
              std::set<int>(pushes.back().monster_list.begin(), pushes.back().monster_list.end()).size());

    // Some three minutes later it stands again, and the counts are told once more, back where they were.
    passTime(200);
    ASSERT_TRUE(standsAt(key));
    pushes = watcher.pushes(cmd::SlgWorldSpecNum);
    ASSERT_EQ(pushes.size(), heard + 2) << "a second of the clock tells nothing that has not changed";
    EXPECT_EQ(byArea(pushes.back().spec_monster), byArea(before.spec_monster));
    EXPECT_EQ(std::multiset<int>(pushes.back().monster_list.begin(), pushes.back().monster_list.end()), standing.kinds);
    EXPECT_EQ(byArea(watcher.ask(cmd::SlgWorldSpecNum, {0}).spec_monster), byArea(before.spec_monster));
}

/// The last located monster of an area falls: the area is told with 0, which takes it off the client's list, and its
/// return brings it back.
TEST_F(WorldCounts, AnAreaThatLosesItsLastLocatedMonsterIsToldWithNone) {
    settle();
    const int key = nearestToHunter(SLG_MON_TYPE::Locate);
    ASSERT_NE(key, 0);
    const int area = calcGridAreaIdByKey(key);
    // The others of its area leave by the way they fall, so that the counts stay true.
    const Recount standing = recount(server.world());
    ASSERT_GE(standing.byArea.at(area), 1);
    arrange([&] {
        std::vector<WorldMonsterRecord> others;
        for (const auto& [grid, bucket] : server::readObjects(server.world()).monsters) {
            for (const auto& [tile, monster] : bucket) {
                const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
                if (tile != key && row && row->type == SLG_MON_TYPE::Locate && calcGridAreaIdByKey(tile) == area)
                    others.push_back(monster);
            }
        }
        for (const WorldMonsterRecord& monster : others) {
            server::objectsOf(server.world()).monsters.change(converGridKeyToBigGrid(monster.pos)).erase(monster.pos);
            server::countMonster(server.world(), monster, -1);
        }
    });
    player.wait(0.5);
    ASSERT_EQ(countIn(Game.slgCom->getSpecialInfo().spec_monster, area), 1);
    ASSERT_TRUE(hunt(key));
    player.wait(0.5);
    EXPECT_EQ(countIn(hunter.pushes(cmd::SlgWorldSpecNum).back().spec_monster, area), 0);
    EXPECT_EQ(countIn(Game.slgCom->getSpecialInfo().spec_monster, area), -1) << "the area leaves the client's list";
    EXPECT_EQ(countIn(hunter.ask(cmd::SlgWorldSpecNum, {0}).spec_monster, area), -1) << "a new login sees none there";
    passTime(200);
    EXPECT_EQ(countIn(Game.slgCom->getSpecialInfo().spec_monster, area), 1);
}

TEST_F(WorldCounts, ALocatedMonsterLeavesWhenItsToldTimeRunsOutAndStandsAgainLater) {
    settle();
    Bot watcher(server, "rival5");
    const int key = nearestToHunter(SLG_MON_TYPE::Locate);
    ASSERT_NE(key, 0);
    const int area = calcGridAreaIdByKey(key);
    const int standing = recount(server.world()).byArea.at(area);
    watch(watcher, key);
    const double told = hunter.ask(cmd::SlgMonsterTime, {key}).end_time;
    ASSERT_NEAR(told, double(server.world().now()) + 3600, 1);
    const size_t heard = watcher.pushes(cmd::SlgWorldSpecNum).size();

    passTime(told - double(server.world().now()) - 5);
    ASSERT_TRUE(standsAt(key)) << "it stays until its time";
    EXPECT_EQ(hunter.ask(cmd::SlgMonsterTime, {key}).end_time, told) << "asking again tells the same time";
    passTime(10);
    EXPECT_FALSE(standsAt(key));
    EXPECT_TRUE(toldGone(watcher, key)) << "its watchers see it leave, not fall";
    const std::vector<s2c_slg_spec_num> pushes = watcher.pushes(cmd::SlgWorldSpecNum);
    ASSERT_EQ(pushes.size(), heard + 1);
    EXPECT_EQ(countIn(pushes.back().spec_monster, area), standing - 1);
    EXPECT_EQ(countIn(pushes.back().spec_monster, area), recount(server.world()).byArea[area]);
    hunter.ask(cmd::SlgMonsterTime, {key});
    EXPECT_NE(hunter.lastCode(), 0) << "a gone monster has no time";

    // It stands again after the while a fallen one is away, with a time of its own once asked.
    passTime(200);
    ASSERT_TRUE(standsAt(key));
    EXPECT_EQ(countIn(watcher.pushes(cmd::SlgWorldSpecNum).back().spec_monster, area), standing);
    EXPECT_NEAR(hunter.ask(cmd::SlgMonsterTime, {key}).end_time, double(server.world().now()) + 3600, 1);
}

/// A located monster that falls before its time and stands again is a new one: the old time takes nothing away.
TEST_F(WorldCounts, ALocatedMonsterBackFromAFallKeepsNoTimeOfTheOneThatFell) {
    settle();
    const int key = nearestToHunter(SLG_MON_TYPE::Locate);
    ASSERT_NE(key, 0);
    const double told = hunter.ask(cmd::SlgMonsterTime, {key}).end_time;
    ASSERT_TRUE(hunt(key));
    settle();
    ASSERT_TRUE(standsAt(key));
    const size_t heard = hunter.pushes(cmd::SlgWorldSpecNum).size();
    passTime(told - double(server.world().now()) + 5);
    EXPECT_TRUE(standsAt(key));
    EXPECT_EQ(hunter.pushes(cmd::SlgWorldSpecNum).size(), heard);
}

TEST_F(WorldCounts, MidnightTellsTheCountsOnlyToWhoeverSpentCompassUses) {
    Bot idle(server, "rival5");
    arrange([&] { server::keepsakesOf(hunter.player()).mineTracks = 1; });
    const size_t hunterHeard = hunter.pushes(cmd::SlgWorldSpecNum).size();
    const size_t idleHeard = idle.pushes(cmd::SlgWorldSpecNum).size();
    passDay();
    const std::vector<int> arrivals = hunter.arrivals();
    const auto renewed = std::ranges::find(arrivals, cmd::SlgLuoPanInfo.id);
    ASSERT_NE(renewed, arrivals.end());
    EXPECT_NE(std::find(renewed, arrivals.end(), cmd::SlgWorldSpecNum.id), arrivals.end())
        << "the counts follow the renewed uses";
    EXPECT_EQ(hunter.pushes(cmd::SlgWorldSpecNum).size(), hunterHeard + 1);
    EXPECT_EQ(idle.pushes(cmd::SlgWorldSpecNum).size(), idleHeard) << "nothing that it reads has changed";
    EXPECT_FALSE(idle.pushes(cmd::SlgLuoPanInfo).empty());
}

/// The demo player on the world map: the combat entry's count of located monsters falls as the rival hunts one and
/// rises as it comes back, without entering the map again. (The tracking row at midnight: `WorldHud`.)
TEST_F(WorldCounts, ThePlayerOnTheMapSeesTheCountOfLocatedMonstersMoveAsAnotherPlayerHuntsOne) {
    settle();
    enterMap();
    player.waitUntil([] { return !Game.slgCom->getSpecialInfo().monster_ids.empty(); });
    const int key = nearestToHunter(SLG_MON_TYPE::Locate);
    ASSERT_NE(key, 0);
    const int area = calcGridAreaIdByKey(key);
    const int standing = recount(server.world()).byArea.at(area);
    const WorldAreaRow& areaRow = WorldAreaConfig.at(area);
    const auto shows = [&](int count) {
        return huntLine().find(areaRow.desc + std::to_string(count) + "处") != std::string::npos;
    };
    player.tap("panRow/entryTrain/btn").wait(1);
    ASSERT_TRUE(player.finds("Entry"));
    ASSERT_TRUE(shows(standing)) << huntLine();
    // The monster tile and the mine tile share the line's texts, which name neither.
    EXPECT_TRUE(player.sees(huntLine()));
    EXPECT_EQ(huntLine().find("矿"), std::string::npos) << huntLine();
    const std::vector<SlgAreaCount>& mines = Game.slgCom->getSpecialInfo().spec_mine;
    if (!mines.empty()) {
        const SlgAreaCount& first = mines.front();
        EXPECT_NE(mineLine().find(WorldAreaConfig.at(first.area_id).sName + std::to_string(first.num) + "处"),
                  std::string::npos)
            << mineLine();
    }
    player.shot("world-counts-entry");

    ASSERT_TRUE(hunt(key));
    player.wait(0.5);
    EXPECT_TRUE(shows(standing - 1)) << huntLine();
    player.shot("world-counts-after-a-fall");
    passTime(200);
    player.wait(0.5);
    EXPECT_TRUE(shows(standing)) << huntLine();
    player.shot("world-counts-back");
}

/// The demo player reads a located monster's time on its panel and watches the hour run out: the monster leaves the
/// map under the open panel, a second player's map hears it go, and the combat entry counts one fewer.
TEST_F(WorldCounts, ThePlayerSeesALocatedMonsterLeaveTheMapWhenItsTimeRunsOut) {
    settle();
    Bot watcher(server, "rival5");
    CCslgMapUI& map = enterMap();
    player.waitUntil([] { return !Game.slgCom->getSpecialInfo().monster_ids.empty(); });
    int key = 0;
    const int home = Game.slgCom->getSelfPos();
    for (const auto& [grid, bucket] : Game.slgMapCom->getAllWorldMonsterData()) {
        for (const auto& [tile, monster] : bucket) {
            const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
            if (!row || row->type != SLG_MON_TYPE::Locate) continue;
            if (key == 0 || calcGridDistance(tile, home) < calcGridDistance(key, home)) key = tile;
        }
    }
    ASSERT_NE(key, 0);
    const int area = calcGridAreaIdByKey(key);
    const int standing = recount(server.world()).byArea.at(area);
    watch(watcher, key);
    map.jumpToMapGridByKey(key);
    player.wait(1);
    ASSERT_NE(actorAt<WorldMonster>(map, key, SLG_MAP_POOL_OBJ_TYPE::Monster), nullptr);
    player.tapAt(onScreen(map, key) + Vec2{0, 20});
    player.waitUntil([] { return open<CCSlgMonsterInfo>() != nullptr; });
    player.wait(0.3);
    EXPECT_THAT(player.textOf("panTime/labTime"), testing::AnyOf(testing::Eq("01:00"), testing::StartsWith("59:")));
    const WorldMonsterRecord* told = findInBuckets(server::readObjects(server.world()).monsters, key);
    ASSERT_NE(told, nullptr);
    const double leaves = told->end_time;

    passTime(leaves - double(server.world().now()) - 5);
    EXPECT_NE(actorAt<WorldMonster>(map, key, SLG_MAP_POOL_OBJ_TYPE::Monster), nullptr) << "not before its time";
    passTime(10);
    player.wait(0.5);
    EXPECT_EQ(player.textOf("panTime/labTime"), "00:00") << "the panel stays open at none left";
    EXPECT_EQ(actorAt<WorldMonster>(map, key, SLG_MAP_POOL_OBJ_TYPE::Monster), nullptr) << "it has left the map";
    EXPECT_EQ(Game.slgMapCom->getWorldMonsterData(key), nullptr);
    EXPECT_TRUE(toldGone(watcher, key));
    player.shot("world-located-monster-left");

    player.tap("btnClose").wait(0.5).shot("world-located-monster-tile-empty");
    player.tap("panRow/entryTrain/btn").wait(1);
    ASSERT_TRUE(player.finds("Entry"));
    EXPECT_NE(huntLine().find(WorldAreaConfig.at(area).desc + std::to_string(standing - 1) + "处"), std::string::npos)
        << huntLine();
    player.shot("world-located-monster-left-entry");
}

}  // namespace
