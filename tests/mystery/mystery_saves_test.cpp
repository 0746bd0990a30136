// Worlds saved before the ways of the opening dungeon and the dungeons after it and the seeded passes' jade changed,
// loaded by the server of now; and runs of the tables of now, which load as they were saved.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "config/MysteryConfig.h"
#include "config/MysteryDupData.h"
#include "engine/core/Json.h"
#include "mystery/AreaStandIn.h"
#include "mystery/FormerTables.h"
#include "mystery/TableWalk.h"
#include "protocol/mystery.h"
#include "protocol/player.h"
#include "server/Server.h"
#include "server/features/attendant.h"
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
/// monster where the run saved it, on the node that it bars.
const std::vector<SavedEntity> kSavedEntities{
    {70012, 1320 - 943, 700 + 118},
    {70013, 2323 - 943, 822 + 118},
    {70033, 2120 - 943, 1320 + 118, 2, 70004},
    {70035, 2530 - 943, 1600 + 118},
    {70539, 2831 - 943, 2185 + 118, 0, 70006},
    {70542, 3150 - 943, 2510 + 118},
    {70551, 1500, 1900, 0, 70005},
};

/// The world as the server wrote it before a run kept the version of its tables: the running dungeon's has none.
Value asSavedBeforeRunsKeptTheirVersion(const Value& world) {
    Value players = Value::list();
    for (const Value& player : world["players"].items()) {
        Value kept = player;
        Value progress = player["MysteryProgress"];
        progress.set("run_version", Value());
        kept.set("MysteryProgress", progress);
        players.push(kept);
    }
    Value written = world;
    written.set("players", players);
    return written;
}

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
            progress.run.entity_list.push_back({.logic_id = saved.logicId,
                                                .dis_miss = saved.disMiss,
                                                .x = saved.x,
                                                .y = saved.y,
                                                .block = saved.block});
        }
    }
    server::Player& novice = before.player(server::World::kNoviceAccount);
    novice.charge({{E_CURRENCY_ATTR::MYSTERY_JADE, novice.holds(jade())}});
    server::setValue(novice, {E_BASE_ATTR::JADE_TOTAL, 0});
    before.player().charge({{E_CURRENCY_ATTR::MYSTERY_JADE, 3}});
    return asSavedBeforeRunsKeptTheirVersion(before.world().save());
}

/// A world saved in the middle of a run of the dungeon, whose run holds what `fill` puts in it; a figure without a
/// player's id is the account's.
template <class Fill>
Value savedRun(int dungeonId, Fill fill) {
    server::Server before;
    Bot maker(before, kAccount);
    server::MysteryProgress& progress = maker.player().state<server::MysteryProgress>();
    progress.runing_id = dungeonId;
    progress.run.id = dungeonId;
    fill(progress.run);
    for (DupPlayerState& figure : progress.run.players)
        if (figure.player_id == 0) figure.player_id = maker.uid();
    return asSavedBeforeRunsKeptTheirVersion(before.world().save());
}

/// A run saved with the figure standing on `standing`, come there from `passed`.
Value savedStandingPast(int dungeonId, int passed, int standing,
                        const std::function<void(MysteryDupState&)>& more = {}) {
    return savedRun(dungeonId, [&](MysteryDupState& run) {
        run.last_pos = standing;
        run.passed_pos = {passed, standing};
        run.players = {{.player_id = 0, .pos = standing}};
        if (more) more(run);
    });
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
        const MysteryInstruct* placing = dungeon->getInstructByConfig(before.logicId);
        ASSERT_TRUE(placing);
        // One still standing bars the node that its instruction names now.
        EXPECT_EQ(now.block, before.disMiss == 0 ? placing->intParam(3) : before.block);
        const MysteryPoint placed =
            dungeon->tranAreaPosToDup(int(before.logicId / 10000), placing->intParam(1), placing->intParam(2));
        EXPECT_EQ(std::pair(now.x, now.y), std::pair(placed.x, placed.y));
    }
}

TEST_F(MysterySaves, ARunOfALaterDungeonSavedBeforeItsWayMovedFindsEachStillEntityWhereItsInstructionPlacesItNow) {
    // Dungeon 9's ferry, whose crossing has not run in these runs, stands where it is placed.
    for (const int id : {7, 8, 9, 10, 11}) {
        SCOPED_TRACE(id);
        const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(id);
        ASSERT_TRUE(dungeon);
        // Every entity that the dungeon places, saved where the former way had it: further right on the map.
        std::vector<std::pair<int64_t, MysteryPoint>> placed;
        for (const auto& [areaId, area] : dungeon->getAreaConfigMap()) {
            for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
                for (const MysteryProcess& process : node.process) {
                    for (const MysteryInstruct& instruct : process.inss) {
                        const auto type = MS_INSTRUCT_TYPE(instruct.type);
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
            EXPECT_EQ(std::pair(now[index].x, now[index].y), std::pair(at.x, at.y));
        }
    }
}

/// An entity that a script takes along as a follower keeps the saved place where it went. No shipped dungeon has one:
/// dungeon 8's guide follows the figure in a stand-in.
TEST_F(MysterySaves, ARunSavedWithAFollowerFindsItWhereItWent) {
    standInForAFollowingGuide();
    const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(8);
    ASSERT_TRUE(dungeon);
    const MysteryInstruct* placing = dungeon->getInstructByConfig(kGuide);
    ASSERT_TRUE(placing);
    const MysteryPoint placed = dungeon->tranAreaPosToDup(kGuideArea, placing->intParam(1), placing->intParam(2));
    const MysteryPoint went{placed.x + 1080, placed.y};
    const Value saved = savedRun(8, [&](MysteryDupState& run) {
        run.entity_list.push_back({.logic_id = kGuide, .dis_miss = 0, .x = went.x, .y = went.y});
    });
    server::Server after({.world = &saved});
    const std::vector<DupEntityState>& now = after.player(kAccount).state<server::MysteryProgress>().run.entity_list;
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(std::pair(now[0].x, now[0].y), std::pair(went.x, went.y)) << "it stays where it went";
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

/// The processes of a dungeon that start on the figure's arrivals alone.
std::vector<const MysteryProcess*> arrivalProcessesOf(const MysteryConfigHelper& dungeon) {
    std::vector<const MysteryProcess*> arrivals;
    for (const MysteryProcess* process : processesOf(dungeon)) {
        if (!process->cdns.empty() && std::ranges::all_of(process->cdns, [](const auto& c) {
                return MS_CONDITION_TYPE(c.type) == MS_CONDITION_TYPE::ePlayer_Move_To;
            }))
            arrivals.push_back(process);
    }
    return arrivals;
}

/// A run of the dungeon entered by a player who has passed the one before, walked by the tables of before (without
/// the processes `unknown`) to the node `until`, `change` applied as those tables had it, and saved.
template <class Change>
Value savedWalk(int dungeonId, int until, const std::set<int64_t>& unknown, Change change) {
    server::Server before;
    Bot maker(before, kAccount);
    server::MysteryProgress& progress = maker.player().state<server::MysteryProgress>();
    enterAfterItsPredecessor(maker, dungeonId);
    TableWalk walk(maker, dungeonId, unknown);
    EXPECT_TRUE(walk.walk(until)) << walk.trace();
    change(progress);
    return asSavedBeforeRunsKeptTheirVersion(before.world().save());
}

/// The saved run, loaded by the server of now, goes on to its pass by the tables of now; the moons that it wins. `also`
/// checks more of the walk once it has ended.
int walksOnToThePass(const Value& saved, int dungeonId, const std::function<void(TableWalk&)>& also = {}) {
    server::Server after({.world = &saved});
    Bot player(after, kAccount);
    TableWalk walk(player, dungeonId);
    EXPECT_TRUE(walk.walk()) << walk.trace();
    if (also) also(walk);
    const server::MysteryProgress& progress = player.player().state<server::MysteryProgress>();
    EXPECT_EQ(progress.runing_id, 0) << walk.trace();
    const auto record = progress.records.find(dungeonId);
    if (record == progress.records.end()) {
        ADD_FAILURE() << "no pass: " << walk.trace();
        return 0;
    }
    EXPECT_EQ(record->second.thru, 1) << "a pass with its first moon: " << walk.trace();
    EXPECT_EQ(walk.misplacedMoons(), std::vector<std::string>{}) << walk.trace();
    return record->second.score;
}

/// The run of the dungeon walked by the tables of before straight from the entry to the node, and saved there.
Value savedOnFormerNode(const FormerTables& tables, int dungeonId, int node) {
    for (FormerSave& save : savedOnFormerWay(tables, dungeonId, {node}, kAccount)) {
        if (save.node == node) return std::move(save.world);
    }
    ADD_FAILURE() << "no run of dungeon " << dungeonId << " saved on " << node;
    return {};
}

/// The saved run's record of the entity, loaded by the server of now; none where it has none.
std::optional<DupEntityState> loadedEntity(server::Server& after, int64_t logicId) {
    const MysteryDupState& run = after.player(kAccount).state<server::MysteryProgress>().run;
    const auto found = std::ranges::find(run.entity_list, logicId, &DupEntityState::logic_id);
    return found == run.entity_list.end() ? std::nullopt : std::optional(*found);
}

TEST_F(MysterySaves, AnEntitySavedBarringTheNodeThatItsInstructionBarredBeforeBarsTheNodeOfNow) {
    // Each entity that an instruction of dungeons 7 to 11 places and none moves, saved standing and barring another
    // node, bars the node that its instruction names.
    for (const int id : {7, 8, 9, 10, 11}) {
        SCOPED_TRACE(id);
        const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(id);
        ASSERT_TRUE(dungeon);
        std::set<int64_t> moved;
        std::vector<const MysteryInstruct*> placing;
        for (const MysteryProcess* process : processesOf(*dungeon)) {
            for (const MysteryInstruct& instruct : process->inss) {
                switch (MS_INSTRUCT_TYPE(instruct.type)) {
                    case MS_INSTRUCT_TYPE::eEntity_Move:
                    case MS_INSTRUCT_TYPE::eNpc_Follow:
                    case MS_INSTRUCT_TYPE::eSave_Entity: moved.insert(instruct.param(0).asInt64(0)); break;
                    case MS_INSTRUCT_TYPE::eMove_On_Carry: moved.insert(instruct.param(1).asInt64(0)); break;
                    case MS_INSTRUCT_TYPE::eCall_Monster:
                    case MS_INSTRUCT_TYPE::eGen_Award:
                    case MS_INSTRUCT_TYPE::eCall_Npc:
                    case MS_INSTRUCT_TYPE::eGen_Com_Trigger: placing.push_back(&instruct); break;
                    default: break;
                }
            }
        }
        const Value saved = savedRun(id, [&](MysteryDupState& run) {
            for (const MysteryInstruct* instruct : placing)
                run.entity_list.push_back({.logic_id = instruct->logicId, .block = instruct->intParam(3) + 1});
        });
        server::Server after({.world = &saved});
        const std::vector<DupEntityState>& now =
            after.player(kAccount).state<server::MysteryProgress>().run.entity_list;
        ASSERT_EQ(now.size(), placing.size());
        for (size_t index = 0; index < placing.size(); ++index) {
            SCOPED_TRACE(placing[index]->logicId);
            const int expected =
                moved.contains(placing[index]->logicId) ? placing[index]->intParam(3) + 1 : placing[index]->intParam(3);
            EXPECT_EQ(now[index].block, expected);
        }
    }
}

TEST_F(MysterySaves, AnEntityWhoseBlockTheRunCancelledStaysClearOfItsNode) {
    // Dungeon 10's portal, which lets the figure through once its question is answered yes.
    const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(10);
    ASSERT_TRUE(dungeon);
    std::vector<const MysteryInstruct*> cancels;
    for (const MysteryProcess* process : processesOf(*dungeon)) {
        for (const MysteryInstruct& instruct : process->inss)
            if (MS_INSTRUCT_TYPE(instruct.type) == MS_INSTRUCT_TYPE::eCancleEntityBlock) cancels.push_back(&instruct);
    }
    ASSERT_FALSE(cancels.empty());
    for (const MysteryInstruct* cancel : cancels) {
        const int64_t entity = cancel->param(0).asInt64(0);
        const MysteryInstruct* placing = dungeon->getInstructByConfig(entity);
        ASSERT_TRUE(placing);
        for (const bool cancelled : {true, false}) {
            SCOPED_TRACE(std::to_string(entity) + (cancelled ? ", its block cancelled" : ", barring"));
            const Value saved = savedRun(
                10, [&](MysteryDupState& run) { run.entity_list.push_back({.logic_id = entity, .block = 0}); });
            server::Server after({.world = &saved});
            server::MysteryProgress& progress = after.player(kAccount).state<server::MysteryProgress>();
            if (cancelled) {
                progress.performed.push_back(cancel->logicId);
                progress.run.entity_list.front().block = placing->intParam(3) + 1;
            }
            // Saved again as a run of before.
            const Value again = asSavedBeforeRunsKeptTheirVersion(after.world().save());
            server::Server reloaded({.world = &again});
            const DupEntityState& now =
                reloaded.player(kAccount).state<server::MysteryProgress>().run.entity_list.at(0);
            EXPECT_EQ(now.block, cancelled ? 0 : placing->intParam(3));
        }
    }
}

TEST_F(MysterySaves, ARunSavedPastAnArrivalThatHandsOutAnItemNowHoldsItOnce) {
    // Each dungeon item that a process of dungeons 6 to 11 hands out on arrivals alone: a run saved a step past the
    // arrival, which the tables of before lacked, holds it once it loads, and once only, however often it loads and
    // whether or not the figure walks back there; a run saved standing on the node gets it from the rebuild's arrival.
    for (const int id : {6, 7, 8, 9, 10, 11}) {
        const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(id);
        ASSERT_TRUE(dungeon);
        for (const MysteryProcess* process : arrivalProcessesOf(*dungeon)) {
            const auto item =
                std::ranges::find(process->inss, int(MS_INSTRUCT_TYPE::eSend_Myster_Item), &MysteryInstruct::type);
            if (item == process->inss.end()) continue;
            const int node = int(process->cdns.front().params.at(0).asInt64(0));
            const std::vector<int> on = wayToThePass(*dungeon, node);
            ASSERT_FALSE(on.empty());
            for (const bool past : {true, false}) {
                SCOPED_TRACE("dungeon " + std::to_string(id) + ", process " + std::to_string(process->logicId) +
                             (past ? ", saved a step past" : ", saved on its node"));
                const int standing = past ? on.front() : node;
                const Value saved = savedStandingPast(id, node, standing);
                server::Server after({.world = &saved});
                const Value savedAgain = after.world().save();
                server::Server again({.world = &savedAgain});
                const server::MysteryProgress& loaded = again.player(kAccount).state<server::MysteryProgress>();
                const auto held = std::ranges::find(loaded.run.items, item->intParam(0), &MysteryItemData::id);
                if (!past) {
                    EXPECT_EQ(held, loaded.run.items.end()) << "the rebuild's arrival hands it out";
                    continue;
                }
                ASSERT_NE(held, loaded.run.items.end());
                EXPECT_EQ(held->num, item->intParam(1));
                EXPECT_EQ(std::ranges::count(loaded.performed, item->logicId), 1) << "a walk back pays nothing";
            }
        }
    }
}

TEST_F(MysterySaves, ARunSavedPastAnArrivalThatSeesAnEntityOffFindsItGone) {
    // Each entity that a process of dungeons 6 to 11 sees off on arrivals alone, as the opening's greeters leave once
    // the figure moves on from the entry: a run saved a step past the arrival, which the tables of before lacked,
    // finds it gone as it loads, its leaving recorded once however often it loads; a run saved standing on the node
    // finds it there, for the rebuild's arrival to see it off.
    int seen = 0;
    for (const int id : {6, 7, 8, 9, 10, 11}) {
        const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(id);
        ASSERT_TRUE(dungeon);
        for (const MysteryProcess* process : arrivalProcessesOf(*dungeon)) {
            const int node = int(process->cdns.front().params.at(0).asInt64(0));
            for (const MysteryInstruct& leaving : process->inss) {
                if (MS_INSTRUCT_TYPE(leaving.type) != MS_INSTRUCT_TYPE::eEntity_Die) continue;
                ++seen;
                const int64_t entity = leaving.param(0).asInt64(0);
                const std::vector<int> on = wayToThePass(*dungeon, node);
                ASSERT_FALSE(on.empty());
                for (const bool past : {true, false}) {
                    SCOPED_TRACE("dungeon " + std::to_string(id) + ", entity " + std::to_string(entity) +
                                 (past ? ", saved a step past" : ", saved on its node"));
                    const int standing = past ? on.front() : node;
                    const Value saved = savedStandingPast(
                        id, node, standing, [&](MysteryDupState& run) { run.entity_list = {{.logic_id = entity}}; });
                    server::Server after({.world = &saved});
                    const Value savedAgain = after.world().save();
                    server::Server again({.world = &savedAgain});
                    const server::MysteryProgress& loaded = again.player(kAccount).state<server::MysteryProgress>();
                    const auto record = std::ranges::find(loaded.run.entity_list, entity, &DupEntityState::logic_id);
                    ASSERT_NE(record, loaded.run.entity_list.end());
                    EXPECT_EQ(record->dis_miss != 0, past);
                    EXPECT_EQ(std::ranges::count(loaded.performed, leaving.logicId), past ? 1 : 0);
                }
            }
        }
    }
    EXPECT_GE(seen, 2) << "the opening's two greeters";
}

TEST_F(MysterySaves, ARunOfALaterDungeonSavedHalfWayGoesOnToThePass) {
    for (const int id : {7, 8, 9, 10, 11}) {
        SCOPED_TRACE(id);
        const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(id);
        ASSERT_TRUE(dungeon);
        const std::vector<int> way = wayToThePass(*dungeon, dungeon->getEnterNodeId());
        ASSERT_GE(way.size(), 2u);
        EXPECT_GE(walksOnToThePass(savedWalk(id, way[way.size() / 2 - 1], {}, [](server::MysteryProgress&) {}), id), 1);
    }
}

TEST_F(MysterySaves, ARunOfDungeon11SavedWhileItsSecondFireCreatureBarredTheNodeBeforeThePassGoesOnToThePass) {
    constexpr int64_t kSecondFire = 120023;
    const Value saved = savedWalk(11, 120005, {}, [](server::MysteryProgress& progress) {
        for (DupEntityState& entity : progress.run.entity_list)
            if (entity.logic_id == kSecondFire) entity.block = 120006;
    });
    walksOnToThePass(saved, 11);
}

TEST_F(MysterySaves, ARunOfDungeon10SavedWithItsMistBeforeTheCageGoesOnToThePassWithEveryMoon) {
    // The tables of before placed the mist as the figure reached the node before it, barring the node two before the
    // cage's; it now comes where the cage stood, once the cage is open.
    constexpr int64_t kMist = 110619, kMistComes = 110495;
    constexpr int kMistsNodeBefore = 110007;
    const Value saved = savedWalk(10, kMistsNodeBefore - 1, {}, [&](server::MysteryProgress& progress) {
        progress.run.entity_list.push_back({.logic_id = kMist, .x = 840, .y = 900, .block = kMistsNodeBefore});
        progress.run.runed_logic.push_back(kMistComes);
    });
    EXPECT_EQ(walksOnToThePass(saved, 10), 3) << "the mist is answered where the cage stood";
}

TEST_F(MysterySaves, Dungeon10sMistSavedStandingUnansweredComesWhereTheCageStoodOnceTheCageIsOpen) {
    // The tables of before placed the mist on the arrival at 110006, barring 110007; it now comes on the cage's
    // answer 1, where the cage stood. A run saved with it standing unanswered loses it and the process that placed
    // it, so that it is answered after the cage; one that answered it keeps its record, its result and its moon.
    constexpr int64_t kMist = 110619, kMistComes = 110495;
    const FormerTables tables;
    for (const auto& [node, answered] : {std::pair{110006, false}, std::pair{110008, true}}) {
        SCOPED_TRACE("saved on " + std::to_string(node));
        const Value saved = savedOnFormerNode(tables, 10, node);
        {
            server::Server after({.world = &saved});
            const MysteryDupState& run = after.player(kAccount).state<server::MysteryProgress>().run;
            const std::optional<DupEntityState> mist = loadedEntity(after, kMist);
            EXPECT_EQ(mist.has_value(), answered);
            EXPECT_EQ(std::ranges::count(run.runed_logic, kMistComes), answered ? 1 : 0);
            const auto result = std::ranges::find(run.ins_res_list, kMist, &rec_mystery_ins_res::logic_id);
            EXPECT_EQ(result != run.ins_res_list.end() && result->res == 1, answered);
        }
        EXPECT_EQ(walksOnToThePass(saved, 10), 3) << "the mist is answered after the cage, where it stood";
    }
}

TEST_F(MysterySaves, ARunOfTheOpeningSavedWhereItsMoonOrGoldBarredNothingWalksOnAndTakesThemWhereTheyStand) {
    // The tables of before let the moon (right of 70004) and the boss's gold (right of 70006) bar nothing: a run
    // saved on 70005 or 70007 with them untaken keeps them barring nothing, rather than its own node, and they are
    // taken from wherever the figure stands, once each.
    constexpr int64_t kMoon = 70035, kGold = 70542;
    const FormerTables tables;
    for (const int node : {70005, 70007}) {
        SCOPED_TRACE("saved on " + std::to_string(node));
        const Value saved = savedOnFormerNode(tables, NEW_PLAYER_MYSTERY_ID, node);
        server::Server after({.world = &saved});
        const std::vector<int64_t> standing = node == 70005 ? std::vector{kMoon} : std::vector{kMoon, kGold};
        for (const int64_t award : standing) {
            const std::optional<DupEntityState> record = loadedEntity(after, award);
            ASSERT_TRUE(record) << award;
            EXPECT_EQ(record->dis_miss, 0) << award;
            EXPECT_EQ(record->block, 0) << award;
        }
        Bot player(after, kAccount);
        TableWalk walk(player, NEW_PLAYER_MYSTERY_ID);
        ASSERT_TRUE(walk.walk(70007)) << walk.trace();
        for (const int64_t award : standing) {
            player.ask(Command<CodeReply>(cmd::MysteryGetAward.id), {award});
            EXPECT_EQ(player.lastCode(), 0) << award << " from 70007";
            player.ask(Command<CodeReply>(cmd::MysteryGetAward.id), {award});
            EXPECT_EQ(player.lastCode(), MysteryCode::AlreadyDone) << award << " is taken once";
        }
    }
}

TEST_F(MysterySaves, ARunSavedInANookThatMovedToTheEntryStandsWhereTheNookHungOffWithItsAward) {
    // The nooks of dungeons 7, 10 and 11 hung off the third node and hang off the entry now: a run saved in one
    // stands, as it loads, on the node that its nook hung off, which it has reached, and finds the nook's award,
    // which the tables of before lacked, placed, to be taken from there once. Dungeon 8's nook moved on towards the
    // pass, and a run saved there stays.
    const struct {
        int dungeon, nook, standsOn;
        int64_t award;
    } nooks[] = {
        {7, 80009, 80003, 80287}, {10, 110011, 110003, 110804}, {11, 120008, 120003, 120026}, {8, 90009, 90009, 0}};
    const FormerTables tables;
    for (const auto& nook : nooks) {
        SCOPED_TRACE("dungeon " + std::to_string(nook.dungeon) + ", saved in " + std::to_string(nook.nook));
        const Value saved = savedOnFormerNode(tables, nook.dungeon, nook.nook);
        server::Server after({.world = &saved});
        const MysteryDupState& run = after.player(kAccount).state<server::MysteryProgress>().run;
        ASSERT_EQ(run.players.size(), 1u);
        EXPECT_EQ(run.players[0].pos, nook.standsOn);
        EXPECT_EQ(run.last_pos, nook.standsOn);
        EXPECT_EQ(std::ranges::count(run.passed_pos, nook.nook), nook.award != 0 ? 1 : 0) << "the nook is passed";
        EXPECT_EQ(after.player(kAccount).state<server::MysteryProgress>().run_version,
                  loadMainDupConfig(nook.dungeon)->version)
            << "moved once, it follows the tables of now";
        if (nook.award == 0) continue;
        const std::optional<DupEntityState> award = loadedEntity(after, nook.award);
        ASSERT_TRUE(award);
        const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(nook.dungeon);
        const MysteryInstruct* placing = dungeon->getInstructByConfig(nook.award);
        ASSERT_TRUE(placing);
        const MysteryPoint placed =
            dungeon->tranAreaPosToDup(int(nook.award / 10000), placing->intParam(1), placing->intParam(2));
        EXPECT_EQ(std::pair(award->x, award->y), std::pair(placed.x, placed.y));
        EXPECT_EQ(std::pair(award->dis_miss, award->block), std::pair(0, placing->intParam(3)));
        Bot player(after, kAccount);
        player.ask(Command<CodeReply>(cmd::MysteryGetAward.id), {nook.award});
        EXPECT_EQ(player.lastCode(), 0);
        player.ask(Command<CodeReply>(cmd::MysteryGetAward.id), {nook.award});
        EXPECT_EQ(player.lastCode(), MysteryCode::AlreadyDone);
    }
}

TEST_F(MysterySaves, ARunOfDungeon9SavedPastTheSnowBeforeItWasHandedOutGoesOnToThePass) {
    // The snow of Kunlun that the phantom asks for, handed out on an arrival that the tables of before lacked.
    const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(9);
    ASSERT_TRUE(dungeon);
    std::set<int64_t> snow;
    int handedAt = 0;
    for (const MysteryProcess* process : processesOf(*dungeon)) {
        for (const MysteryInstruct& instruct : process->inss) {
            if (MS_INSTRUCT_TYPE(instruct.type) == MS_INSTRUCT_TYPE::eSend_Myster_Item && instruct.intParam(0) == 8) {
                snow.insert(process->logicId);
                handedAt = int(process->cdns.at(0).params.at(0).asInt64(0));
            }
        }
    }
    ASSERT_EQ(snow.size(), 1u);
    const Value saved = savedWalk(9, wayToThePass(*dungeon, handedAt).front(), snow, [](server::MysteryProgress&) {});
    walksOnToThePass(saved, 9);
}

/// The most of each dungeon item that one run can be handed, by the tables of before and of now: each instruction
/// that hands it out or places or sends an award of it counts once.
std::map<int, int> itemsHandedOut(const FormerTables& tables, int dungeonId) {
    std::map<int64_t, std::pair<int, int>> byInstruction;
    for (const bool former : {true, false}) {
        if (former)
            tables.before();
        else
            tables.now();
        const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(dungeonId);
        for (const MysteryProcess* process : processesOf(*dungeon)) {
            for (const MysteryInstruct& instruct : process->inss) {
                const auto type = MS_INSTRUCT_TYPE(instruct.type);
                if (type == MS_INSTRUCT_TYPE::eSend_Myster_Item) {
                    byInstruction[instruct.logicId] = {instruct.intParam(0), instruct.intParam(1)};
                    continue;
                }
                if (type != MS_INSTRUCT_TYPE::eGen_Award && type != MS_INSTRUCT_TYPE::eSend_Award) continue;
                const MysteryAwardRow* award = mysteryAwardConfig.find(instruct.intParam(0));
                if (!award || award->type != int(MS_AWARD_TYPE::eMysteryItem)) continue;
                for (size_t index = 0; index < award->award.size(); ++index) {
                    if (award->award[index].size() >= 2)
                        byInstruction[instruct.logicId * 100 + int64_t(index)] = {award->award[index][0],
                                                                                  award->award[index][1]};
                }
            }
        }
    }
    std::map<int, int> most;
    for (const auto& [logicId, item] : byInstruction) most[item.first] += item.second;
    return most;
}

TEST_F(MysterySaves, ARunSavedOnAnyNodeOfTheFormerTablesPlaysOnByTheClientsRulesToThePass) {
    // Every dungeon of the opening and after it, saved on each node of the tables of before and loaded by the server
    // of now: the client's own rules take it to the pass, with no move more than those tables asked from there, no
    // dungeon item held twice and every moon lit after the load lit where its words say.
    const FormerTables tables;
    for (const int id : {NEW_PLAYER_MYSTERY_ID, 7, 8, 9, 10, 11}) {
        const std::map<int, int> handedOut = itemsHandedOut(tables, id);
        const std::vector<FormerSave> saves = savedOnEachFormerNode(tables, id, kAccount);
        EXPECT_GE(saves.size(), 6u) << "dungeon " << id;
        for (const FormerSave& save : saves) {
            SCOPED_TRACE("dungeon " + std::to_string(id) + ", saved on " + std::to_string(save.node));
            walksOnToThePass(save.world, id, [&](TableWalk& walk) {
                EXPECT_LE(walk.moves(), save.movesLeft) << walk.trace();
                for (const auto& [item, most] : walk.mostHeld()) EXPECT_LE(most, handedOut.at(item)) << "item " << item;
            });
        }
    }
}

/// A run of the tables of now, entered by a player who has passed the dungeon before it and walked to the first node of
/// `way` and on to each but the last; the step to the last is taken, and the game closes before the client reports
/// anything of the arrival (the node left passed, the processes that the arrival starts).
struct MidStep {
    Value world;
    /// The run as it was saved.
    Value progress;
};
MidStep savedMidStep(int dungeonId, const std::vector<int>& way) {
    server::Server before;
    Bot maker(before, kAccount);
    server::MysteryProgress& progress = maker.player().state<server::MysteryProgress>();
    enterAfterItsPredecessor(maker, dungeonId);
    TableWalk walk(maker, dungeonId);
    for (size_t index = 0; index + 1 < way.size(); ++index) EXPECT_TRUE(walk.walk(way[index])) << walk.trace();
    EXPECT_TRUE(walk.step(way.back())) << walk.trace();
    return {before.world().save(), toValue(progress)};
}

TEST_F(MysterySaves, ARunOfTheTablesOfNowSavedMidStepLoadsAsItWasSavedAndGoesOn) {
    // Into each nook, from a node passed on the way back from the next, and out of it again, the game closed in the
    // middle of the step: the figure stays where the step took it, in the nook rather than on the node nearer the
    // pass; the nook's award turns up as the arrival is reported again, dungeon 9's by its draw; and what the arrival
    // at the node left placed (dungeon 8's painting, on 90005; a nook's award) stands untaken.
    const struct {
        int dungeon;
        std::vector<int> way;
        /// Whether the arrival at the last node places an award there.
        bool award;
    } steps[] = {
        {7, {80001, 80002, 80001, 80009}, true},       {7, {80009, 80001}, false},
        {8, {90001, 90002, 90001, 90181}, false},      {8, {90004, 90005, 90009}, false},
        {8, {90009, 90005}, false},                    {9, {100001, 100002, 100001, 100010}, true},
        {9, {100010, 100001}, false},                  {10, {110001, 110002, 110001, 110011}, true},
        {10, {110011, 110001}, false},                 {11, {120001, 120002, 120001, 120008}, true},
        {11, {120008, 120001}, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE("dungeon " + std::to_string(step.dungeon) + ", saved stepping from " +
                     std::to_string(step.way.front()) + " to " + std::to_string(step.way.back()));
        const MidStep saved = savedMidStep(step.dungeon, step.way);
        server::Server after({.world = &saved.world});
        const server::MysteryProgress& loaded = after.player(kAccount).state<server::MysteryProgress>();
        EXPECT_EQ(toJson(toValue(loaded)), toJson(saved.progress)) << "the load leaves the run as it was saved";
        ASSERT_EQ(loaded.run.players.size(), 1u);
        EXPECT_EQ(loaded.run.players[0].pos, step.way.back());
        if (!step.award) continue;
        Bot player(after, kAccount);
        TableWalk walk(player, step.dungeon);
        const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(step.dungeon);
        const bool found = std::ranges::any_of(loaded.run.entity_list, [&](const DupEntityState& entity) {
            const MysteryInstruct* placing = dungeon->getInstructByConfig(entity.logic_id);
            return placing && placing->posNode == step.way.back() &&
                   MS_INSTRUCT_TYPE(placing->type) == MS_INSTRUCT_TYPE::eGen_Award;
        });
        EXPECT_TRUE(found) << "the nook's award turns up: " << walk.trace();
        ASSERT_TRUE(walk.walk()) << walk.trace();
        EXPECT_EQ(loaded.records.at(step.dungeon).thru, 1) << walk.trace();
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
