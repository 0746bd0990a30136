#include "server/features/mystery.h"

#include <algorithm>

#include "config/DungeonConfig.h"
#include "config/MysteryConfig.h"
#include "config/MysteryDupData.h"
#include "config/MysteryEntityConfig.h"
#include "engine/core/Findings.h"
#include "protocol/mystery.h"
#include "server/Feature.h"
#include "server/features/battle.h"
#include "server/features/deploy.h"
#include "server/features/dungeon.h"
#include "server/features/player.h"
#include "types/DeployType.h"
#include "types/GainSource.h"
#include "types/MysteryType.h"

namespace server {

namespace {

/// Soldiers that a run in a soldier-costing dungeon starts with, and what a fight costs.
constexpr int kRunSoldiers = 100;
constexpr int kFightSoldiers = 10;

/// What the server reads of a dungeon's files: links, blocks and instructions.
struct MysteryGraph {
    int enterNodeId = 0;
    std::map<int, MysteryNode> nodes;
    std::map<int64_t, MysteryInstruct> instructs;

    bool linked(int a, int b) const {
        const auto from = nodes.find(a);
        const auto to = nodes.find(b);
        if (from == nodes.end() || to == nodes.end()) return false;
        return std::ranges::count(from->second.nexts, b) > 0 || std::ranges::count(to->second.nexts, a) > 0;
    }
};

MysteryGraph graphOf(int dungeonId) {
    const std::optional<MysteryDupConfig> dungeon = loadMainDupConfig(dungeonId);
    require(dungeon.has_value(), MysteryCode::NoSuchDungeon);
    MysteryGraph graph{.enterNodeId = dungeon->enterNodeId};
    for (const MysteryAreaPlace& place : dungeon->areaList) {
        const std::optional<MysteryAreaConfig> area = loadDupAreaConfig(place.id);
        if (!area) continue;
        for (const auto& [id, node] : area->tNodeList) {
            graph.nodes[id] = node;
            for (const MysteryProcess& process : node.process) {
                for (const MysteryInstruct& instruct : process.inss) graph.instructs[instruct.logicId] = instruct;
            }
        }
    }
    return graph;
}

MysteryProgress& progressOf(Player& p) {
    return p.state<MysteryProgress>();
}

s2c_mystery_short_info shortInfo(Player& p) {
    MysteryProgress& progress = progressOf(p);
    s2c_mystery_short_info info{.runing_id = progress.runing_id};
    for (const auto& [id, record] : progress.records) {
        info.list.push_back(
            {.id = id, .score = record.score, .thru = record.thru, .score_detail = record.score_detail});
    }
    return info;
}

MysteryDupState& runOf(Player& p) {
    MysteryProgress& progress = progressOf(p);
    require(progress.runing_id != 0, MysteryCode::NotRunning);
    return progress.run;
}

DupPlayerState& figureOf(Player& p) {
    MysteryDupState& run = runOf(p);
    for (DupPlayerState& figure : run.players) {
        if (figure.player_id == p.uid()) return figure;
    }
    refuse(MysteryCode::NotRunning);
}

int standingNode(Player& p, const MysteryGraph& graph) {
    const int pos = figureOf(p).pos;
    return pos != 0 ? pos : graph.enterNodeId;
}

bool blocked(const MysteryDupState& run, int node) {
    if (std::ranges::count(run.block_list, node) > 0) return true;
    return std::ranges::any_of(
        run.entity_list, [&](const DupEntityState& entity) { return entity.block == node && entity.dis_miss == 0; });
}

const MysteryInstruct& instructOf(const MysteryGraph& graph, int64_t logicId, MS_INSTRUCT_TYPE kind) {
    const auto found = graph.instructs.find(logicId);
    require(found != graph.instructs.end() && found->second.type == int(kind), MysteryCode::NoSuchEntity);
    return found->second;
}

/// The entity blocks a node: the figure must stand beside it; otherwise anywhere.
void requireBeside(Player& p, const MysteryGraph& graph, const MysteryInstruct& instruct) {
    const int block = instruct.intParam(3);
    if (block == 0) return;
    const int at = standingNode(p, graph);
    require(at == block || graph.linked(at, block), MysteryCode::NotBeside);
}

DupEntityState& entityOf(MysteryDupState& run, int64_t logicId, int block) {
    for (DupEntityState& entity : run.entity_list) {
        if (entity.logic_id == logicId) return entity;
    }
    return run.entity_list.emplace_back(DupEntityState{.logic_id = logicId, .block = block});
}

void enter(Player& p, int dungeonId) {
    const MysteryRow& row = found(MysteryConfig.find(dungeonId), MysteryCode::NoSuchDungeon);
    MysteryProgress& progress = progressOf(p);
    require(progress.runing_id == 0 || progress.runing_id == dungeonId, MysteryCode::AnotherRunning);
    if (row.pre_id != 0) {
        const auto before = progress.records.find(row.pre_id);
        require(before != progress.records.end() && before->second.thru > 0, MysteryCode::Locked);
    }
    const MysteryGraph graph = graphOf(dungeonId);
    if (progress.runing_id == dungeonId) return;
    // Steps are above 0 even where they cost nothing, and soldiers are there wherever they cost.
    const int soldiers = row.cost_soldier > 0 ? kRunSoldiers : 0;
    progress.runing_id = dungeonId;
    progress.run = {.id = dungeonId,
                    .last_pos = graph.enterNodeId,
                    .soldier_num = soldiers,
                    .ttl_soldier = soldiers,
                    .left_count = std::max(row.steps, 1),
                    .players = {{.player_id = p.uid(), .pos = graph.enterNodeId}}};
    // The stars of earlier runs: what the monsters show, and which of them fall without a fight.
    if (const auto bests = progress.kill_stars.find(dungeonId); bests != progress.kill_stars.end()) {
        for (const auto& [logicId, stars] : bests->second) {
            progress.run.killed_monster.push_back({.logic_id = logicId, .star = stars});
        }
    }
    p.push(cmd::MysteryShortInfo, shortInfo(p));
}

void quit(Player& p) {
    MysteryProgress& progress = progressOf(p);
    require(progress.runing_id != 0, MysteryCode::NotRunning);
    progress.runing_id = 0;
    progress.run = {};
    p.push(cmd::MysteryShortInfo, shortInfo(p));
}

MysteryDupState load(Player& p, int dungeonId) {
    MysteryProgress& progress = progressOf(p);
    if (progress.runing_id == 0 || progress.runing_id != dungeonId) return {};
    return progress.run;
}

void move(Player& p, const std::vector<int>& path) {
    MysteryDupState& run = runOf(p);
    const MysteryGraph graph = graphOf(run.id);
    require(!path.empty(), MysteryCode::NoWay);
    // The destination comes first: walk the list from its end.
    int at = standingNode(p, graph);
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
        require(graph.linked(at, *step) && !blocked(run, *step), MysteryCode::NoWay);
        at = *step;
    }
    const MysteryRow& row = MysteryConfig.at(run.id);
    if (row.cost_steps > 0) {
        require(run.left_count >= int(path.size()), MysteryCode::NoStepsLeft);
        run.left_count -= int(path.size());
        p.push(cmd::MysteryLeftCount, {.left_count = run.left_count});
    }
    figureOf(p).pos = at;
    run.last_pos = at;
}

void takeAward(Player& p, int64_t logicId) {
    MysteryDupState& run = runOf(p);
    const MysteryGraph graph = graphOf(run.id);
    const MysteryInstruct& instruct = instructOf(graph, logicId, MS_INSTRUCT_TYPE::eGen_Award);
    require(std::ranges::count(run.got_award, logicId) == 0, MysteryCode::AlreadyDone);
    requireBeside(p, graph, instruct);
    const MysteryAwardRow& award = found(mysteryAwardConfig.find(instruct.intParam(0)), MysteryCode::NoSuchEntity);
    if (award.type == int(MS_AWARD_TYPE::eMysteryItem)) {
        s2c_mystery_update_item update;
        for (const std::vector<int>& pair : award.award) {
            if (pair.size() < 2) continue;
            const MysteryItemData item{.id = pair[0], .num = pair[1]};
            update.new_list.push_back(item);
            const auto held = std::ranges::find(run.items, item.id, &MysteryItemData::id);
            if (held == run.items.end())
                run.items.push_back(item);
            else
                held->num += item.num;
        }
        p.push(cmd::MysteryUpdateItem, update);
    } else if (award.type == int(MS_AWARD_TYPE::eNormal)) {
        AttrList things;
        for (const std::vector<int>& triple : award.award) {
            if (triple.size() == 3) things.push_back({E_ROLE_ATTR_TYPE(triple[0]), triple[1], triple[2]});
        }
        p.grant(things, E_SOURCE::MYSTERY_DUP_AWARD);
    }
    run.got_award.push_back(logicId);
    entityOf(run, logicId, instruct.intParam(3)).dis_miss = 1;
}

/// The fight against a monster's section with the attendant line-up: its stars, 0 for a lost one.
int fightMonster(Player& p, const MysteryMonsterRow& monster) {
    const DungeonRow& section = found(DungeonConfig.find(monster.dupId), MysteryCode::NoSuchEntity);
    const std::vector<int> attendants = fightingAttendants(p, toInt(E_DEPLOY_TYPE::ATTENDANT), {});
    require(std::ranges::any_of(attendants, [](int tid) { return tid != 0; }), ResultCode::NoLineUp);
    const FightSetup setup{.scene = section.id, .seed = p.world.random.next()};
    BattleReport record =
        simulateFight(playerSide(p, attendants, fightingTalismans(p, toInt(E_DEPLOY_TYPE::ATTENDANT))),
                      monsterSide(section.monster_id, section.commend_power), setup);
    const int stars = record.result == 1 ? starsFor(record.a_left_hp, record.a_lose_hp) : 0;
    pushFight(p, std::move(record));
    return stars;
}

/// A monster beaten with three stars before dies unfought; any other is fought. Soldiers pay for each try.
s2c_mystery_kill_monster killMonster(Player& p, int64_t logicId) {
    MysteryDupState& run = runOf(p);
    const MysteryGraph graph = graphOf(run.id);
    const MysteryInstruct& instruct = instructOf(graph, logicId, MS_INSTRUCT_TYPE::eCall_Monster);
    const MysteryMonsterRow& monster =
        found(mysteryMonsterConfig.find(instruct.intParam(0)), MysteryCode::NoSuchEntity);
    DupEntityState& entity = entityOf(run, logicId, instruct.intParam(3));
    require(entity.dis_miss == 0, MysteryCode::AlreadyDone);
    requireBeside(p, graph, instruct);
    if (MysteryConfig.at(run.id).cost_soldier > 0) require(run.soldier_num > 0, MysteryCode::NoSoldiersLeft);
    std::map<int64_t, int>& bests = progressOf(p).kill_stars[run.id];
    const int best = bests.contains(logicId) ? bests.at(logicId) : 0;
    const int stars = best >= 3 ? 3 : fightMonster(p, monster);
    if (MysteryConfig.at(run.id).cost_soldier > 0) {
        run.soldier_num = std::max(0, run.soldier_num - kFightSoldiers);
        p.push(cmd::MysterySoldierNum, {.soldier_num = run.soldier_num});
    }
    const rec_mystery_kill kill{.logic_id = logicId, .star = stars};
    std::erase_if(run.killed_monster, [&](const rec_mystery_kill& held) { return held.logic_id == logicId; });
    run.killed_monster.push_back(kill);
    if (stars > 0) {
        bests[logicId] = std::max(best, stars);
        entity.dis_miss = 2;
    }
    return {.logic_id = logicId, .star = stars};
}

/// The result of a gear, per kind: the loading gear wants its item held, the word question the player's own verdict.
int judgeGear(const MysteryDupState& run, const MysteryInstruct& instruct, const std::vector<int64_t>& answers) {
    switch (MS_COM_TRIGGER_TYPE(instruct.intParam(4))) {
        case MS_COM_TRIGGER_TYPE::eLoading: {
            const int item = instruct.intParam(5);
            if (item == 0) return 1;
            const auto held = std::ranges::find(run.items, item, &MysteryItemData::id);
            require(held != run.items.end() && held->num >= instruct.intParam(6), MysteryCode::ItemMissing);
            return 1;
        }
        case MS_COM_TRIGGER_TYPE::eWordQues: return !answers.empty() && answers.front() == 1 ? 1 : 0;
        case MS_COM_TRIGGER_TYPE::ePicture:
        case MS_COM_TRIGGER_TYPE::eAttandant:
        case MS_COM_TRIGGER_TYPE::eSelectQestion:
            notYetBuilt("server: the answers of the picture, trial and choice gears");
            return 1;
    }
    refuse(MysteryCode::NoSuchEntity);
}

/// Loading and choice gears work again; picture and word gears until answered right; a trial only once.
s2c_mystery_trigger_res openGear(Player& p, int64_t logicId, const std::vector<int64_t>& answers) {
    MysteryDupState& run = runOf(p);
    const MysteryGraph graph = graphOf(run.id);
    const MysteryInstruct& instruct = instructOf(graph, logicId, MS_INSTRUCT_TYPE::eGen_Com_Trigger);
    requireBeside(p, graph, instruct);
    const auto held = std::ranges::find(run.ins_res_list, logicId, &rec_mystery_ins_res::logic_id);
    if (held != run.ins_res_list.end()) {
        switch (MS_COM_TRIGGER_TYPE(instruct.intParam(4))) {
            case MS_COM_TRIGGER_TYPE::eAttandant: refuse(MysteryCode::AlreadyDone);
            case MS_COM_TRIGGER_TYPE::ePicture:
            case MS_COM_TRIGGER_TYPE::eWordQues: require(held->res != 1, MysteryCode::AlreadyDone); break;
            default: break;
        }
    }
    const rec_mystery_ins_res result{.logic_id = logicId, .res = judgeGear(run, instruct, answers)};
    std::erase_if(run.ins_res_list, [&](const rec_mystery_ins_res& kept) { return kept.logic_id == logicId; });
    run.ins_res_list.push_back(result);
    return {.logic_id = logicId, .res = result.res};
}

void addKeyInstruct(Player& p, int64_t logicId) {
    MysteryDupState& run = runOf(p);
    require(graphOf(run.id).instructs.contains(logicId), MysteryCode::NoSuchEntity);
    if (std::ranges::count(run.key_ins_list, logicId) == 0) run.key_ins_list.push_back(logicId);
}

void delKeyInstruct(Player& p, int64_t logicId) {
    std::erase(runOf(p).key_ins_list, logicId);
}

void updateEntity(Player& p, int64_t logicId, int x, int y) {
    MysteryDupState& run = runOf(p);
    require(graphOf(run.id).instructs.contains(logicId), MysteryCode::NoSuchEntity);
    DupEntityState& entity = entityOf(run, logicId, 0);
    entity.x = x;
    entity.y = y;
}

void addPassedNode(Player& p, int node) {
    MysteryDupState& run = runOf(p);
    require(graphOf(run.id).nodes.contains(node), MysteryCode::NoSuchNode);
    if (std::ranges::count(run.passed_pos, node) == 0) run.passed_pos.push_back(node);
}

/// A process that ran to its end: once in the run, and in the history for replays.
void addRunedLogic(Player& p, int64_t processId) {
    MysteryDupState& run = runOf(p);
    std::erase(run.running_logic, processId);
    if (std::ranges::count(run.runed_logic, processId) == 0) run.runed_logic.push_back(processId);
    if (std::ranges::count(run.runed_logic_his, processId) == 0) run.runed_logic_his.push_back(processId);
}

/// A resume or rebuild may say so again: it is kept once.
void addRunningLogic(Player& p, int64_t processId) {
    MysteryDupState& run = runOf(p);
    if (std::ranges::count(run.running_logic, processId) == 0) run.running_logic.push_back(processId);
}

s2c_del_mystery_running_logic delRunningLogic(Player& p, int64_t processId) {
    std::erase(runOf(p).running_logic, processId);
    return {};
}

void checkCondition(Player& p, int64_t /*conditionId*/) {
    runOf(p);
    notYetBuilt("server: the conditions that the server checks");
}

/// An instruction that the client has run. Those that place an entity or set a block change what a move may cross;
/// a rebuild reports them again, which changes nothing.
s2c_mystery_check_instruction checkInstruction(Player& p, int64_t instructionId) {
    MysteryDupState& run = runOf(p);
    const MysteryGraph graph = graphOf(run.id);
    const auto found = graph.instructs.find(instructionId);
    require(found != graph.instructs.end(), MysteryCode::NoSuchEntity);
    const MysteryInstruct& instruct = found->second;
    switch (MS_INSTRUCT_TYPE(instruct.type)) {
        case MS_INSTRUCT_TYPE::eCall_Monster:
        case MS_INSTRUCT_TYPE::eGen_Award:
        case MS_INSTRUCT_TYPE::eCall_Npc:
        case MS_INSTRUCT_TYPE::eGen_Com_Trigger: {
            const bool known = std::ranges::count(run.entity_list, instructionId, &DupEntityState::logic_id) > 0;
            if (!known) entityOf(run, instructionId, instruct.intParam(3));
            break;
        }
        case MS_INSTRUCT_TYPE::eSet_Block: {
            const int node = instruct.intParam(0);
            std::erase(run.block_list, node);
            if (instruct.intParam(1) > 0) run.block_list.push_back(node);
            break;
        }
        default: notYetBuilt("server: the other instructions that the server performs");
    }
    return {};
}

s2c_mystery_moon_box claimBox(Player& p, int boxId) {
    MysteryProgress& progress = progressOf(p);
    if (boxId != 0) {
        const MysteryMoonAwardRow& box = found(MysteryMoonAwardConfig.find(boxId), MysteryCode::BoxNotReached);
        int moons = 0;
        for (const auto& [id, record] : progress.records) moons += record.score;
        require(moons >= box.moon, MysteryCode::BoxNotReached);
        require(progress.got_boxes.insert(boxId).second, MysteryCode::BoxClaimed);
        p.grant(box.award, E_SOURCE::MYSTERY_MOONBOX_AWARD);
    }
    return {.got_list = {progress.got_boxes.begin(), progress.got_boxes.end()}};
}

/// The opening dungeon, passed with every moon.
void seedPassedOpening(Player& p) {
    progressOf(p).records[NEW_PLAYER_MYSTERY_ID] = {.score = 3, .thru = 1, .score_detail = {1, 2, 3}};
}

}  // namespace

FEATURE(Mystery) {
    onSeed(Profile::Novice, seedPassedOpening);
    onSeed(Profile::MidGame, [](Player& p) {
        seedPassedOpening(p);
        progressOf(p).records[7] = {.score = 2, .thru = 1, .score_detail = {1, 3}};
    });
    onSeed(Profile::Rival, seedPassedOpening);
    // Until the opening dungeon plays its script, its role creation ends it.
    onEvent<OpeningEnded>([](Player& p, const OpeningEnded&) {
        MysteryProgress& progress = progressOf(p);
        MysteryRecord& record = progress.records[NEW_PLAYER_MYSTERY_ID];
        record.thru = 1;
        if (progress.runing_id == NEW_PLAYER_MYSTERY_ID) {
            progress.runing_id = 0;
            progress.run = {};
        }
        p.push(cmd::MysteryShortInfo, shortInfo(p));
    });

    on(cmd::MysteryShortInfo, [](Player& p) { return shortInfo(p); });
    on(cmd::MysteryMoonBox, claimBox);
    on(cmd::MysteryEnter, enter);
    on(cmd::MysteryQuit, quit);
    on(cmd::MysteryLoadData, load);
    on(cmd::MysteryPlayerMove, move);
    on(cmd::MysteryGetAward, takeAward);
    on(cmd::MysteryKillMonster, killMonster);
    on(cmd::MysteryGearOpen, openGear);
    on(cmd::MysteryAddKeyInstruct, addKeyInstruct);
    on(cmd::MysteryDelKeyInstruct, delKeyInstruct);
    on(cmd::MysteryUpdateEntity, updateEntity);
    on(cmd::MysteryAddPassedNode, addPassedNode);
    on(cmd::MysteryCheckCondition, checkCondition);
    on(cmd::MysteryCheckInstruction, checkInstruction);
    on(cmd::MysteryAddRunedLogic, addRunedLogic);
    on(cmd::MysteryAddRunningLogic, addRunningLogic);
    on(cmd::MysteryDelRunningLogic, delRunningLogic);
}

}  // namespace server
