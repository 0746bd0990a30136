// Worlds saved before the ways of the opening dungeon and the dungeons after it and the seeded passes' jade changed,
// loaded by the server of now.
#include <optional>
#include <set>

#include "protocol/mystery.h"
#include "protocol/player.h"
#include "server/Server.h"
#include "server/features/mystery.h"
#include "server/features/player.h"
#include "support/Bot.h"
#include "support/EngineTest.h"
#include "types/AttrType.h"
#include "types/MysteryType.h"
#include "types/PlayerType.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"

namespace {

constexpr const char* kAccount = "saved-opening";

/// An entity record of the opening dungeon as a world of before saved it.
struct SavedEntity {
    int64_t logicId;
    int x, y;
    int disMiss = 0;
    int block = 0;
};

/// The greeters, monsters and awards where the opening's former layouts placed them, one killed; and the second
/// monster, which those layouts lacked, where the run saved it.
const std::vector<SavedEntity> kSavedEntities{
    {70012, 1320 - 943, 700 + 118},
    {70013, 2323 - 943, 822 + 118},
    {70033, 2120 - 943, 1320 + 118, 2, 70004},
    {70035, 2530 - 943, 1600 + 118},
    {70539, 2831 - 943, 2185 + 118, 0, 70006},
    {70542, 3150 - 943, 2510 + 118},
    {70551, 1500, 1900, 0, 70005},
};

AttrTriple jade() {
    return {E_CURRENCY_ATTR::MYSTERY_JADE};
}
AttrTriple jadeTotal() {
    return {E_BASE_ATTR::JADE_TOTAL};
}

/// A world as it was saved before: a role made in the opening dungeon, whose run holds the entities above; the novice
/// seeded with the opening's three moons and no jade; the demo, whose seeded jade covered its moons, having spent some.
Value formerWorld() {
    server::Server before;
    {
        Bot maker(before, kAccount);
        maker.ask(Command<CodeReply>(cmd::MysteryEnter.id), {NEW_PLAYER_MYSTERY_ID});
        maker.ask(cmd::CreateRole, {Gender::Female, "旧档新人"});
        server::MysteryProgress& progress = maker.player().state<server::MysteryProgress>();
        EXPECT_EQ(progress.runing_id, NEW_PLAYER_MYSTERY_ID);
        progress.run.entity_list.clear();
        for (const SavedEntity& saved : kSavedEntities) {
            progress.run.entity_list.push_back(
                {.logic_id = saved.logicId, .dis_miss = saved.disMiss, .x = saved.x, .y = saved.y, .block = saved.block});
        }
    }
    server::Player& novice = before.player(server::World::kNoviceAccount);
    novice.charge({{E_CURRENCY_ATTR::MYSTERY_JADE, novice.holds(jade())}});
    server::setValue(novice, {E_BASE_ATTR::JADE_TOTAL, 0});
    before.player().charge({{E_CURRENCY_ATTR::MYSTERY_JADE, 3}});
    return before.world().save();
}

/// A world saved in the middle of a run of the dungeon, whose run holds what `fill` puts in it.
template <class Fill>
Value savedRun(int dungeonId, Fill fill) {
    server::Server before;
    Bot maker(before, kAccount);
    server::MysteryProgress& progress = maker.player().state<server::MysteryProgress>();
    progress.runing_id = dungeonId;
    progress.run.id = dungeonId;
    fill(progress.run);
    return before.world().save();
}

struct MysterySaves : EngineTest {};

TEST_F(MysterySaves, ARunOfTheOpeningSavedBeforeFindsItsFiguresWhereTheirInstructionsPlaceThemNow) {
    const Value saved = formerWorld();
    server::Server after({.world = &saved});
    const MysteryDupState state = Bot(after, kAccount).ask(cmd::MysteryLoadData, {NEW_PLAYER_MYSTERY_ID});
    ASSERT_EQ(state.entity_list.size(), kSavedEntities.size()) << "no record is dropped or added";

    const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(NEW_PLAYER_MYSTERY_ID);
    ASSERT_TRUE(dungeon);
    for (size_t index = 0; index < kSavedEntities.size(); ++index) {
        const SavedEntity& before = kSavedEntities[index];
        const DupEntityState& now = state.entity_list[index];
        SCOPED_TRACE(before.logicId);
        ASSERT_EQ(now.logic_id, before.logicId);
        EXPECT_EQ(now.dis_miss, before.disMiss);
        EXPECT_EQ(now.block, before.block);
        if (before.logicId == 70551) {
            EXPECT_EQ(std::pair(now.x, now.y), std::pair(before.x, before.y)) << "its instruction has not moved";
            continue;
        }
        const MysteryInstruct* placing = dungeon->getInstructByConfig(before.logicId);
        ASSERT_TRUE(placing);
        const MysteryPoint placed = dungeon->tranAreaPosToDup(int(before.logicId / 10000), placing->intParam(1),
                                                              placing->intParam(2));
        EXPECT_EQ(std::pair(now.x, now.y), std::pair(placed.x, placed.y));
    }
}

TEST_F(MysterySaves, ARunOfALaterDungeonSavedBeforeItsWayMovedFindsEachStillEntityWhereItsInstructionPlacesItNow) {
    // An entity that a script takes along as a follower keeps the saved place where it went. Dungeon 9's ferry, whose
    // crossing has not run in these runs, stands where it is placed.
    for (const int id : {7, 8, 9, 10, 11}) {
        SCOPED_TRACE(id);
        const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(id);
        ASSERT_TRUE(dungeon);
        // Every entity that the dungeon places, saved where the former way had it: further right on the map.
        std::vector<std::pair<int64_t, MysteryPoint>> placed;
        std::set<int64_t> taken;
        for (const auto& [areaId, area] : dungeon->getAreaConfigMap()) {
            for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
                for (const MysteryProcess& process : node.process) {
                    for (const MysteryInstruct& instruct : process.inss) {
                        const auto type = MS_INSTRUCT_TYPE(instruct.type);
                        if (type == MS_INSTRUCT_TYPE::eNpc_Follow) taken.insert(instruct.param(0).asInt64(0));
                        if (type != MS_INSTRUCT_TYPE::eCall_Monster && type != MS_INSTRUCT_TYPE::eGen_Award &&
                            type != MS_INSTRUCT_TYPE::eCall_Npc && type != MS_INSTRUCT_TYPE::eGen_Com_Trigger)
                            continue;
                        const MysteryPoint at =
                            dungeon->tranAreaPosToDup(areaId, instruct.intParam(1), instruct.intParam(2));
                        placed.emplace_back(instruct.logicId, at);
                    }
                }
            }
        }
        ASSERT_GE(placed.size(), 4u);
        const Value saved = savedRun(id, [&](MysteryDupState& run) {
            for (const auto& [logicId, at] : placed)
                run.entity_list.push_back({.logic_id = logicId, .dis_miss = 0, .x = at.x + 1080, .y = at.y});
        });
        server::Server after({.world = &saved});
        const std::vector<DupEntityState>& now =
            after.player(kAccount).state<server::MysteryProgress>().run.entity_list;
        ASSERT_EQ(now.size(), placed.size()) << "no record is dropped or added";
        for (size_t index = 0; index < placed.size(); ++index) {
            const auto& [logicId, at] = placed[index];
            SCOPED_TRACE(logicId);
            ASSERT_EQ(now[index].logic_id, logicId);
            if (taken.contains(logicId))
                EXPECT_EQ(std::pair(now[index].x, now[index].y), std::pair(at.x + 1080, at.y))
                    << "it stays where it went";
            else
                EXPECT_EQ(std::pair(now[index].x, now[index].y), std::pair(at.x, at.y));
        }
    }
}

TEST_F(MysterySaves, ARunOfDungeon9SavedAfterTheCrossingFindsTheFerryWhereTheCrossingLeavesItNow) {
    constexpr int kDungeon = 9;
    constexpr int64_t kFerry = 100439;
    const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(kDungeon);
    ASSERT_TRUE(dungeon);
    // The crossing: the process that moves the ferry; the far bank: where it moves it to.
    std::optional<int64_t> crossing;
    std::optional<MysteryPoint> farBank;
    for (const auto& [areaId, area] : dungeon->getAreaConfigMap()) {
        for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
            for (const MysteryProcess& process : node.process) {
                for (const MysteryInstruct& instruct : process.inss) {
                    if (MS_INSTRUCT_TYPE(instruct.type) == MS_INSTRUCT_TYPE::eEntity_Move &&
                        instruct.param(0).asInt64(0) == kFerry) {
                        crossing = process.logicId;
                        farBank = dungeon->tranAreaPosToDup(areaId, instruct.intParam(1), instruct.intParam(2));
                    }
                }
            }
        }
    }
    ASSERT_TRUE(crossing && farBank);
    const MysteryInstruct* placing = dungeon->getInstructByConfig(kFerry);
    ASSERT_TRUE(placing);
    const MysteryPoint placed =
        dungeon->tranAreaPosToDup(int(kFerry / 10000), placing->intParam(1), placing->intParam(2));
    ASSERT_NE(std::pair(farBank->x, farBank->y), std::pair(placed.x, placed.y));
    for (const bool crossed : {true, false}) {
        SCOPED_TRACE(crossed ? "crossed" : "not crossed");
        const Value saved = savedRun(kDungeon, [&](MysteryDupState& run) {
            // Where the former way's far bank lay, now off the map.
            run.entity_list.push_back({.logic_id = kFerry, .x = farBank->x + 1080, .y = farBank->y});
            if (crossed) run.runed_logic.push_back(*crossing);
        });
        server::Server after({.world = &saved});
        const std::vector<DupEntityState>& now =
            after.player(kAccount).state<server::MysteryProgress>().run.entity_list;
        ASSERT_EQ(now.size(), 1u);
        const MysteryPoint expected = crossed ? *farBank : placed;
        EXPECT_EQ(std::pair(now[0].x, now[0].y), std::pair(expected.x, expected.y));
    }
}

TEST_F(MysterySaves, AnAccountWhoseJadeTotalFallsShortOfItsMoonsGetsTheDifferenceOnce) {
    const Value saved = formerWorld();
    server::Server after({.world = &saved});
    const Value savedAgain = after.world().save();
    server::Server again({.world = &savedAgain});
    struct Account {
        std::string name;
        int64_t jade, total;
    };
    for (const Account& account : {
             Account{server::World::kNoviceAccount, 3, 3},
             Account{server::World::kDemoAccount, 2, 5},
             Account{"rival1", 3, 3},
             Account{kAccount, 0, 0},
         }) {
        for (server::Server* loaded : {&after, &again}) {
            SCOPED_TRACE(account.name + (loaded == &after ? ", loaded once" : ", loaded twice"));
            server::Player& player = loaded->player(account.name);
            EXPECT_EQ(player.holds(jade()), account.jade);
            EXPECT_EQ(player.holds(jadeTotal()), account.total);
        }
    }
}

}  // namespace
