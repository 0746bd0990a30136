/*
 * Plays the demo player's client and scripted rival players against one test server, and checks
 * both what the server decides and what the client is told of it. The fixture listens for castle
 * and line pushes from the start, and its watch call returns the castles and monsters from which
 * tests choose their targets. Requests are answered over time, so each step is followed by a short
 * wait before its outcome is read, while whole marches are skipped by moving the clock. Tests
 * build on their own earlier steps: a march starts from wherever the last accepted move left the
 * castle.
 */
#include <gmock/gmock.h>

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "server/features/home.h"
#include "server/features/world.h"
#include "support/Journey.h"
#include "types/ChatType.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"

namespace {

using testing::Contains;
using testing::Field;
using testing::Not;

/// The demo player watches the land around the castle, as the map does, and notes what the world pushes.
class WorldJourney : public Journey {
protected:
    // The handlers only append, so the front of each vector is the first push since the fixture
    // was built and the back is the latest one.
    WorldJourney() {
        SlgMapCom& map = *Game.slgMapCom;
        map.registerNetHandler(cmd::SlgCastleChange,
                               [this](const s2c_slg_castle_change& change) { castleChanges.push_back(change); });
        map.registerNetHandler(cmd::SlgLineChange,
                               [this](const s2c_slg_line_change& change) { lineChanges.push_back(change); });
    }

    // Takes one tile per SlgBigGrid step in each direction and asks for the big grids those tiles
    // fall in. Both limits are inclusive, but a far edge that no step lands on is not asked for on
    // its own.
    s2c_slg_map_info watch(int fromX, int fromY, int toX, int toY) {
        std::vector<int> grids;
        for (int x = fromX; x <= toX; x += SlgBigGrid) {
            for (int y = fromY; y <= toY; y += SlgBigGrid) grids.push_back(converGridToBigGrid(x, y));
        }
        s2c_slg_map_info seen;
        Game.slgMapCom->request(cmd::SlgMapInfo, {counted(grids)}, [&](const s2c_slg_map_info& info) { seen = info; });
        // The callback fills the local record during this wait. With no answer by then, the caller
        // gets a record with empty lists.
        wait(0.2);
        return seen;
    }

    std::vector<s2c_slg_castle_change> castleChanges;
    std::vector<s2c_slg_line_change> lineChanges;
};

TEST_F(WorldJourney, ASecondPlayersCastleAndMarchReachTheWatchingPlayer) {
    SlgBaseCom& slg = *Game.slgCom;
    const int home = slg.getSelfPos();
    ASSERT_EQ(slg.getSelfCastleState(), SLG_MY_CASTLE_STATE::Nomarl);
    Bot rival(server, "rival2");
    const int rivalHome = rival.ask(cmd::SlgMyMapInfo, {0}).pos;
    ASSERT_NE(rivalHome, 0);

    const s2c_slg_map_info seen = watch(40, 30, 85, 70);
    EXPECT_THAT(seen.castle_info, Contains(Field(&WorldCastleRecord::pos, home)));
    EXPECT_THAT(seen.castle_info, Contains(testing::AllOf(Field(&WorldCastleRecord::pos, rivalHome),
                                                          Field(&WorldCastleRecord::player_id, rival.uid()))));
    EXPECT_FALSE(seen.monster_info.empty());

    // The rival moves next door: the watcher sees the old castle go and the new one come.
    server.player("rival2").grant({{E_CURRENCY_ATTR::GOLD, 500}});
    const SlgGrid near = convertKeyToGrid(home);
    int target = 0;
    // Tries the eight tiles two to nine columns over and three rows off until the server accepts
    // one. From a home at (60, 48) that is (62, 45) up to (69, 45). A target still 0 afterwards
    // means that each was refused.
    for (int dx = 2; dx < 10 && target == 0; ++dx) {
        const int key = convetGridToKey(near.x + dx, near.y - 3);
        rival.ask(cmd::SlgMoveCastle, {key});
        if (rival.lastCode() == 0) target = key;
    }
    ASSERT_NE(target, 0);
    wait(0.2);
    ASSERT_FALSE(castleChanges.empty());
    // The removal is looked for in the first push and the arrival in the last, so the test holds
    // whether the server sends them together or apart.
    EXPECT_THAT(castleChanges.front().del_castle, Contains(rivalHome));
    EXPECT_THAT(castleChanges.back().castle_info, Contains(Field(&WorldCastleRecord::pos, target)));

    // Its troop marches on the demo castle: the line shows and the attack is announced.
    rival.ask(cmd::SlgWar, {home, 1});
    ASSERT_EQ(rival.lastCode(), 0);
    wait(1);
    ASSERT_FALSE(lineChanges.empty());
    ASSERT_FALSE(lineChanges.back().line_info.empty());
    const WorldLineRecord& line = lineChanges.back().line_info.front();
    EXPECT_EQ(line.player_id, rival.uid());
    // The end of a line carries one more decimal digit than a tile key, and the integer division
    // drops it: 610490 to 610499 all give 61049.
    EXPECT_EQ(line.end_pos / 10, home);
    const double factor = slgSpeedFactor(server::worldParamsOf(server.player("rival2")).expedition_speed);
    // The march is timed from the castle's new tile and with the rival's own speed, not the
    // watcher's, and must match the shared formula to the second.
    EXPECT_EQ(line.end_time - line.start_time, calcMarchSeconds(target, home, factor));
    EXPECT_TRUE(slg.isBeAttack());
    ASSERT_EQ(slg.getBeAckInfo().size(), 1u);
    EXPECT_EQ(slg.getBeAckInfo().front().id, 0);

    // A troop already out is refused, and nothing of the march changes.
    rival.ask(cmd::SlgWar, {home, 1});
    EXPECT_EQ(rival.lastCode(), 31101001);
    // Lines and their owners are kept in two containers. A refused march that was entered in just
    // one of them would make the sizes differ.
    EXPECT_EQ(server.world().state<server::WorldObjects>().lines.size(),
              server.world().state<server::WorldObjects>().owners.size());
}

TEST_F(WorldJourney, ATroopMarchesFightsAndComesHome) {
    SlgBaseCom& slg = *Game.slgCom;
    const int home = slg.getSelfPos();
    const s2c_slg_map_info seen = watch(40, 30, 85, 70);
    ASSERT_FALSE(seen.monster_info.empty());
    // The nearest monster keeps the walk short. The assertion above is needed because min_element
    // on an empty list returns its end, which must not be dereferenced.
    const WorldMonsterRecord target = *std::ranges::min_element(
        seen.monster_info, {}, [&](const auto& monster) { return calcGridDistance(monster.pos, home); });
    slg.reqWar(target.pos, 1);
    wait(0.5);
    // Taken by value, so the times read below remain those of the way out after the team has
    // turned back.
    const SlgTeam marching = slg.getTeamInfo(1);
    ASSERT_EQ(marching.state, SLG_TEAM_STATE::Atk);
    ASSERT_FALSE(marching.line_state.empty());
    const double walk = marching.line_state.front().end_time - marching.line_state.front().start_time;
    EXPECT_EQ(int(walk), slg.calcWorldLineWalkTime(home, target.pos));
    EXPECT_EQ(slg.checkPosIsMyAck(target.pos), 1);

    // One second beyond the walk ends each leg. For a walk of 40 s the clock moves 41 s and the
    // troop is on its way back, then another 41 s and it is home.
    passTime(walk + 1);
    wait(0.5);
    EXPECT_EQ(slg.getTeamInfo(1).state, SLG_TEAM_STATE::Back);
    passTime(walk + 1);
    wait(0.5);
    EXPECT_EQ(slg.getTeamInfo(1).state, SLG_TEAM_STATE::Idle);
    EXPECT_THAT(toasts(), Contains(testing::HasSubstr("已回城")));
}

// The world keeps its monsters: an ordinary one that falls stands on its tile again, whole, three minutes later, and
// the players who watch the tile are told. A treasure box once opened stays gone.
TEST_F(WorldJourney, AFallenMonsterStandsAgainOnItsTileAfterThreeMinutes) {
    constexpr double kAway = 3 * 60;
    SlgBaseCom& slg = *Game.slgCom;
    const int home = slg.getSelfPos();
    const s2c_slg_map_info seen = watch(40, 30, 85, 70);
    std::optional<WorldMonsterRecord> target;
    // Keeps the nearest ordinary monster of level 1. A monster without a config row is passed
    // over, and of two at the same distance the first stays.
    for (const WorldMonsterRecord& monster : seen.monster_info) {
        const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
        if (row && row->type == SLG_MON_TYPE::Nomarl && row->lv == 1 &&
            (!target || calcGridDistance(monster.pos, home) < calcGridDistance(target->pos, home)))
            target = monster;
    }
    ASSERT_TRUE(target) << "a monster of the first level near the castle";
    // Looks the tile up anew on each call, because the record goes away and comes back during the
    // test. Null means that no monster stands there now.
    const auto standing = [&] { return findInBuckets(server::readObjects(server.world()).monsters, target->pos); };
    slg.reqWar(target->pos, 1);
    wait(0.5);
    const double walk = slg.calcWorldLineWalkTime(home, target->pos);
    passTime(walk + 1);
    wait(0.5);
    ASSERT_EQ(standing(), nullptr) << "the first troop beats a monster of the first level";
    EXPECT_EQ(Game.slgMapCom->getWorldMonsterData(target->pos), nullptr);

    // About two seconds have passed since the troop arrived, so this jump stops near 177 of the
    // 180 seconds, and the 10 seconds that follow go past them.
    passTime(kAway - 5);
    wait(0.5);
    EXPECT_EQ(standing(), nullptr) << "not yet";
    passTime(10);
    wait(0.5);
    ASSERT_NE(standing(), nullptr);
    EXPECT_EQ(standing()->npc_id, target->npc_id);
    // Full strength is ten times the row's recom_power, so a monster of 300 has to return with
    // 3000 and not with what the fight left it.
    EXPECT_EQ(standing()->left_hp, WorldMonsterConfig.at(target->npc_id).recom_power * 10) << "whole again";
    EXPECT_NE(Game.slgMapCom->getWorldMonsterData(target->pos), nullptr) << "the watching client is told";
}

}  // namespace

namespace {

TEST_F(WorldJourney, NoPrivateObjectIsAttackedThatTheGuideDidNotPlace) {
    Bot rival(server, "rival2");
    rival.ask(cmd::SlgInitPrivate, {10021, int(SLG_PRIVATE_OBJ_TYPE::MONSTER)});
    EXPECT_EQ(rival.lastCode(), 31261001);
    const int home = rival.ask(cmd::SlgMyMapInfo, {0}).pos;
    // The placement above was refused, so there is no private monster on any tile, and the attack
    // must fail with the same code as the placement.
    rival.ask(cmd::SlgAckPrivate, {1, int(SLG_PRIVATE_OBJ_TYPE::MONSTER), home + 1});
    EXPECT_EQ(rival.lastCode(), 31261001);
    EXPECT_TRUE(rival.pushes(cmd::SlgPrivateObjects).empty());
}

TEST_F(WorldJourney, ANewcomersOwnMonsterStandsBesideItsCastleWhereNoCastleCoversIt) {
    // The new castle goes up near the demo castle, whose figure reaches over the tiles next to it.
    Bot newcomer(server, "newcomer");
    newcomer.ask(cmd::SlgWorldPosState, {2});
    ASSERT_EQ(newcomer.lastCode(), 0);
    const int home = newcomer.ask(cmd::SlgMyMapInfo, {0}).pos;
    newcomer.ask(cmd::SlgInitPrivate, {45002, int(SLG_PRIVATE_OBJ_TYPE::MONSTER)});
    ASSERT_EQ(newcomer.lastCode(), 0);
    const std::vector<s2c_slg_private_objects> told = newcomer.pushes(cmd::SlgPrivateObjects);
    ASSERT_EQ(told.size(), 1u);
    ASSERT_EQ(told.front().monster_info.size(), 1u);
    const int monster = told.front().monster_info.front().pos;
    EXPECT_LE(calcGridDistance(monster, home), 3) << "beside the castle";
    const SlgGrid tile = convertKeyToGrid(monster);
    const server::WorldObjects& objects = server::readObjects(server.world());
    // Covers the monster's own tile and its eight neighbours. The newcomer's castle counts like
    // any other, so the monster may be near it but not touch it.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            EXPECT_EQ(findInBuckets(objects.castles, convetGridToKey(tile.x + dx, tile.y + dy)), nullptr)
                << "a castle stands beside the monster at " << tile.x << ", " << tile.y;
        }
    }
    newcomer.ask(cmd::SlgAckPrivate, {1, int(SLG_PRIVATE_OBJ_TYPE::MONSTER), monster});
    // Rules out only the refusal for a monster that was not placed. Whether the attack then
    // succeeds is left open.
    EXPECT_NE(newcomer.lastCode(), 31261001) << "the monster stands where it was told to";
}

TEST_F(WorldJourney, ATileIsSharedOnlyWhenTheServerTakesIt) {
    const std::string shared = stringCfgCom.content("share_tips_2");
    // The refused share comes first, since a success toast from the other request could still be
    // listed and hide the difference.
    Game.slgCom->reqFavoriteShare(int(E_CHAT_CHANNEL::CN_WORLD), 0);
    wait(0.2);
    EXPECT_THAT(toasts(), Not(Contains(shared)));
    Game.slgCom->reqFavoriteShare(int(E_CHAT_CHANNEL::CN_WORLD), 61050);
    wait(0.2);
    EXPECT_THAT(toasts(), Contains(shared));
    EXPECT_EQ(server.received(cmd::SlgFavoriteShare).back(), Value::list({0, 61050}));
}

}  // namespace
