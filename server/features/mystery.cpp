#include "server/features/mystery.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "config/DungeonConfig.h"
#include "config/MysteryConfig.h"
#include "config/MysteryDupData.h"
#include "config/MysteryEntityConfig.h"
#include "engine/core/Findings.h"
#include "engine/platform/Files.h"
#include "protocol/mystery.h"
#include "server/Feature.h"
#include "server/features/attendant.h"
#include "server/features/battle.h"
#include "server/features/deploy.h"
#include "server/features/player.h"
#include "types/DeployType.h"
#include "types/GainSource.h"
#include "types/MysteryType.h"

namespace server {

namespace {

/// Soldiers that a run in a soldier-costing dungeon starts with, and what a fight costs.
constexpr int kRunSoldiers = 100;
constexpr int kFightSoldiers = 10;
/// What a gear's answer costs where steps count.
constexpr int kGearSteps = 1;

/// What the server reads of a dungeon's files: links, blocks and instructions.
struct MysteryGraph {
    int enterNodeId = 0;
    /// The version of the dungeon's tables.
    int version = 0;
    std::map<int, MysteryNode> nodes;
    std::map<int64_t, MysteryInstruct> instructs;
    std::map<int64_t, MysteryCondition> conditions;
    std::set<int64_t> processes;
    /// The neighbours of the server module that the dungeon editor wrote with the dungeon, when it is played.
    std::optional<std::map<int, std::vector<int>>> nearpos;

    bool linked(int a, int b) const {
        if (nearpos) {
            const auto near = nearpos->find(a);
            return nodes.contains(b) && near != nearpos->end() && std::ranges::count(near->second, b) > 0;
        }
        const auto from = nodes.find(a);
        const auto to = nodes.find(b);
        if (from == nodes.end() || to == nodes.end()) return false;
        return std::ranges::count(from->second.nexts, b) > 0 || std::ranges::count(to->second.nexts, a) > 0;
    }
};

MysteryGraph graphOf(int dungeonId) {
    const std::optional<MysteryDupConfig> dungeon = loadMainDupConfig(dungeonId);
    require(dungeon.has_value(), MysteryCode::NoSuchDungeon);
    MysteryGraph graph{.enterNodeId = dungeon->enterNodeId, .version = dungeon->version};
    for (const MysteryAreaPlace& place : dungeon->areaList) {
        const std::optional<MysteryAreaConfig> area = loadDupAreaConfig(place.id);
        if (!area) continue;
        for (const auto& [id, node] : area->tNodeList) {
            graph.nodes[id] = node;
            for (const MysteryProcess& process : node.process) {
                graph.processes.insert(process.logicId);
                for (const MysteryInstruct& instruct : process.inss) graph.instructs[instruct.logicId] = instruct;
                for (const MysteryCondition& condition : process.cdns) graph.conditions[condition.logicId] = condition;
            }
        }
    }
    if (const auto edited = loadEditedServerModule(dungeonId, files().getWritablePath())) {
        graph.enterNodeId = edited->enter_node;
        graph.version = edited->version;
        graph.nearpos = edited->nearpos;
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

/// No dungeon runs, and nothing of the last run stays.
void endRun(MysteryProgress& progress) {
    progress.runing_id = 0;
    progress.run = {};
    progress.performed.clear();
    progress.node_states.clear();
    progress.run_version = 0;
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

/// The entity blocks a node: the figure must stand beside it; otherwise anywhere. The block is the one that the run
/// holds for it, as the client's tap reads it, and the instruction's until the run holds one.
void requireBeside(Player& p, const MysteryGraph& graph, const MysteryInstruct& instruct) {
    const MysteryDupState& run = runOf(p);
    const auto held = std::ranges::find(run.entity_list, instruct.logicId, &DupEntityState::logic_id);
    const int block = held != run.entity_list.end() ? held->block : instruct.intParam(3);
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
    require(row.caveLets(caveLevelOf(p)), MysteryCode::Locked);
    const MysteryGraph graph = graphOf(dungeonId);
    if (progress.runing_id == dungeonId) return;
    // Steps are above 0 even where they cost nothing, and soldiers are there wherever they cost.
    const int soldiers = row.cost_soldier > 0 ? kRunSoldiers : 0;
    endRun(progress);
    progress.runing_id = dungeonId;
    progress.run_version = graph.version;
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
    endRun(progress);
    p.push(cmd::MysteryShortInfo, shortInfo(p));
}

MysteryDupState load(Player& p, int dungeonId) {
    MysteryProgress& progress = progressOf(p);
    if (progress.runing_id == 0 || progress.runing_id != dungeonId) return {};
    return progress.run;
}

/// A figure's state wears off step by step; a node with a state gives it to the figure that stops there.
void stepNodeStates(Player& p, DupPlayerState& figure, int steps) {
    const int before = figure.state;
    const int left = figure.state_left_step;
    if (figure.state != 0) {
        figure.state_left_step = std::max(0, figure.state_left_step - steps);
        if (figure.state_left_step == 0) figure.state = 0;
    }
    const std::map<int, std::vector<int>>& states = progressOf(p).node_states;
    if (const auto found = states.find(figure.pos); found != states.end() && found->second.size() >= 2) {
        figure.state = found->second[0];
        figure.state_left_step = found->second[1];
    }
    if (figure.state != before || figure.state_left_step != left) {
        DupPlayerState update = figure;
        update.followers.clear();
        p.push(cmd::MysteryPlayerUpdate, {.info = {update}});
    }
}

/// In a dungeon that costs steps, each move and each gear answered takes its steps. One that the steps left cannot
/// pay is taken all the same and leaves them at -1, which the client reads as the run's loss; once lost, the run takes
/// no more.
void spendSteps(Player& p, MysteryDupState& run, int steps) {
    if (MysteryConfig.at(run.id).cost_steps <= 0) return;
    require(run.left_count >= 0, MysteryCode::NoStepsLeft);
    run.left_count = run.left_count >= steps ? run.left_count - steps : -1;
    p.push(cmd::MysteryLeftCount, {.left_count = run.left_count});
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
    spendSteps(p, run, int(path.size()));
    DupPlayerState& figure = figureOf(p);
    figure.pos = at;
    run.last_pos = at;
    stepNodeStates(p, figure, int(path.size()));
}

/// Dungeon items into the run, pushed with 32106.
void giveItems(Player& p, MysteryDupState& run, const s2c_mystery_update_item& update) {
    for (const MysteryItemData& item : update.new_list) {
        const auto held = std::ranges::find(run.items, item.id, &MysteryItemData::id);
        if (held == run.items.end()) {
            run.items.push_back(item);
        } else {
            held->num += item.num;
        }
    }
    p.push(cmd::MysteryUpdateItem, update);
}

void grantAward(Player& p, MysteryDupState& run, const MysteryAwardRow& award);

void takeAward(Player& p, int64_t logicId) {
    MysteryDupState& run = runOf(p);
    const MysteryGraph graph = graphOf(run.id);
    const MysteryInstruct& instruct = instructOf(graph, logicId, MS_INSTRUCT_TYPE::eGen_Award);
    require(std::ranges::count(run.got_award, logicId) == 0, MysteryCode::AlreadyDone);
    requireBeside(p, graph, instruct);
    const MysteryAwardRow& award = found(mysteryAwardConfig.find(instruct.intParam(0)), MysteryCode::NoSuchEntity);
    grantAward(p, run, award);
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
    const int stars = fightStars(record);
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
/// The result row of an attendant trial, drawn by the weights of the attendants sent: each owned, once, and no more
/// than the trial's slots. They weigh with the power that the player's screens show, as the trial's hint does.
int drawTrialResult(Player& p, int trialId, const std::vector<int64_t>& sent) {
    const MysteryAttTriggerRow& trial = found(mysteryAttTriggerConfig.find(trialId), MysteryCode::NoSuchAnswer);
    require(!sent.empty() && sent.size() <= size_t(std::max(trial.max_att_count, 1)), MysteryCode::NoSuchAnswer);
    std::vector<MysteryTrialAttendant> attendants;
    for (int64_t tid : sent) {
        require(std::ranges::count(sent, tid) == 1, MysteryCode::NoSuchAnswer);
        require(p.state<Attendants>().owned.contains(int(tid)), MysteryCode::NoSuchAnswer);
        attendants.push_back({.tid = int(tid), .power = shownPowerOf(p, int(tid))});
    }
    const std::vector<double> weights = trial.weigh(attendants);
    double total = 0;
    for (double weight : weights) total += weight;
    require(total > 0, MysteryCode::NoSuchAnswer);
    double roll = p.world.random.real(0, total);
    for (size_t row = 0; row < weights.size(); ++row) {
        if (roll < weights[row]) return int(row) + 1;
        roll -= weights[row];
    }
    return int(weights.size());
}

int judgeGear(Player& p, const MysteryDupState& run, const MysteryInstruct& instruct,
              const std::vector<int64_t>& answers) {
    switch (MS_COM_TRIGGER_TYPE(instruct.intParam(4))) {
        case MS_COM_TRIGGER_TYPE::eLoading: {
            const int item = instruct.intParam(5);
            if (item == 0) return 1;
            const auto held = std::ranges::find(run.items, item, &MysteryItemData::id);
            require(held != run.items.end() && held->num >= instruct.intParam(6), MysteryCode::ItemMissing);
            return 1;
        }
        case MS_COM_TRIGGER_TYPE::eWordQues: return !answers.empty() && answers.front() == 1 ? 1 : 0;
        case MS_COM_TRIGGER_TYPE::eSelectQestion: {
            // The position of the answer chosen, from 1; 0 when none was.
            const MysterySelectQuestionRow& question =
                found(mysterySelectQuestionConfig.find(instruct.intParam(5)), MysteryCode::NoSuchAnswer);
            const int64_t chosen = answers.empty() ? 0 : answers.front();
            require(chosen >= 0 && chosen <= int64_t(question.answer_list.size()), MysteryCode::NoSuchAnswer);
            return int(chosen);
        }
        case MS_COM_TRIGGER_TYPE::ePicture: {
            // An item in each hole, 0 for an empty one; each placed item must be held.
            const MysteryImagePuzzleRow& puzzle =
                found(MysteryImagePuzzleConfig.find(instruct.intParam(5)), MysteryCode::NoSuchAnswer);
            require(answers.size() == puzzle.answers.size(), MysteryCode::NoSuchAnswer);
            std::map<int64_t, int> placed;
            for (int64_t item : answers) {
                if (item != 0) ++placed[item];
            }
            for (const auto& [item, count] : placed) {
                const auto held = std::ranges::find(run.items, item, &MysteryItemData::id);
                require(held != run.items.end() && held->num >= count, MysteryCode::ItemMissing);
            }
            return std::ranges::equal(answers, puzzle.answers) ? 1 : 0;
        }
        case MS_COM_TRIGGER_TYPE::eAttandant: return drawTrialResult(p, instruct.intParam(5), answers);
    }
    refuse(MysteryCode::NoSuchEntity);
}

/// Loading and choice gears work again; picture and word gears until answered right; a trial only once.
s2c_mystery_trigger_res openGear(Player& p, int64_t logicId, const std::vector<int64_t>& answers) {
    MysteryDupState& run = runOf(p);
    const MysteryGraph graph = graphOf(run.id);
    const MysteryInstruct& instruct = instructOf(graph, logicId, MS_INSTRUCT_TYPE::eGen_Com_Trigger);
    requireBeside(p, graph, instruct);
    // A gear that the script has taken away answers no more.
    require(std::ranges::none_of(
                run.entity_list,
                [&](const DupEntityState& entity) { return entity.logic_id == logicId && entity.dis_miss != 0; }),
            MysteryCode::NoSuchEntity);
    const auto held = std::ranges::find(run.ins_res_list, logicId, &rec_mystery_ins_res::logic_id);
    if (held != run.ins_res_list.end()) {
        switch (MS_COM_TRIGGER_TYPE(instruct.intParam(4))) {
            case MS_COM_TRIGGER_TYPE::eAttandant: refuse(MysteryCode::AlreadyDone);
            case MS_COM_TRIGGER_TYPE::ePicture:
            case MS_COM_TRIGGER_TYPE::eWordQues: require(held->res != 1, MysteryCode::AlreadyDone); break;
            default: break;
        }
    }
    const rec_mystery_ins_res result{.logic_id = logicId, .res = judgeGear(p, run, instruct, answers)};
    std::erase_if(run.ins_res_list, [&](const rec_mystery_ins_res& kept) { return kept.logic_id == logicId; });
    run.ins_res_list.push_back(result);
    spendSteps(p, run, kGearSteps);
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
    require(graphOf(run.id).processes.contains(processId), MysteryCode::NoSuchEntity);
    std::erase(run.running_logic, processId);
    if (std::ranges::count(run.runed_logic, processId) == 0) run.runed_logic.push_back(processId);
    if (std::ranges::count(run.runed_logic_his, processId) == 0) run.runed_logic_his.push_back(processId);
}

/// A resume or rebuild may say so again: it is kept once.
void addRunningLogic(Player& p, int64_t processId) {
    MysteryDupState& run = runOf(p);
    require(graphOf(run.id).processes.contains(processId), MysteryCode::NoSuchEntity);
    if (std::ranges::count(run.running_logic, processId) == 0) run.running_logic.push_back(processId);
}

s2c_del_mystery_running_logic delRunningLogic(Player& p, int64_t processId) {
    std::erase(runOf(p).running_logic, processId);
    return {};
}

std::optional<int> resultOf(const MysteryDupState& run, int64_t logicId) {
    const auto found = std::ranges::find(run.ins_res_list, logicId, &rec_mystery_ins_res::logic_id);
    if (found == run.ins_res_list.end()) return std::nullopt;
    return found->res;
}

bool entityGone(const MysteryDupState& run, int64_t logicId, int disMiss) {
    return std::ranges::any_of(run.entity_list, [&](const DupEntityState& entity) {
        return entity.logic_id == logicId && entity.dis_miss == disMiss;
    });
}

/// A monster dies in the run that kills it. A lost fight leaves it standing with a record of 0 stars, and the records
/// that a run begins with are the stars of earlier runs, which the monster shows and by which it may fall unfought:
/// neither is a death.
bool monsterDead(const MysteryDupState& run, int64_t logicId) {
    return entityGone(run, logicId, 2);
}

/// The stars of the monster's kill record: this run's fight, else the best of earlier runs; 0 without one.
int killStars(const MysteryDupState& run, int64_t logicId) {
    const auto found = std::ranges::find(run.killed_monster, logicId, &rec_mystery_kill::logic_id);
    return found == run.killed_monster.end() ? 0 : found->star;
}

bool nodeReached(const MysteryDupState& run, int node) {
    return run.last_pos == node || std::ranges::count(run.passed_pos, node) > 0 ||
           std::ranges::any_of(run.players, [&](const DupPlayerState& figure) { return figure.pos == node; });
}

/// The conditions that the server checks as well: what the run's state says of them.
bool conditionMet(const MysteryDupState& run, const MysteryCondition& condition) {
    const auto param = [&](size_t index) -> int64_t {
        return index < condition.params.size() ? condition.params[index].asInt64(0) : 0;
    };
    switch (condition.type) {
        case int(MS_CONDITION_TYPE::ePlayer_Move_To): return nodeReached(run, int(param(0)));
        case int(MS_CONDITION_TYPE::eMonster_Die): return monsterDead(run, param(0));
        case int(MS_CONDITION_TYPE::eAtt_Trigger): return resultOf(run, param(0)) == param(1);
        case int(MS_CONDITION_TYPE::eNode_Block_Cancle): return std::ranges::count(run.block_list, int(param(0))) == 0;
        case int(MS_CONDITION_TYPE::eTrigger_Or_Res): {
            const std::optional<int> result = resultOf(run, param(0));
            if (!result) return false;
            for (size_t slot = 1; slot < condition.params.size(); ++slot) {
                if (param(slot) == *result) return true;
            }
            return false;
        }
        case int(MS_CONDITION_TYPE::eCompare_Random_num): {
            const std::optional<int> result = resultOf(run, param(0));
            return result && param(1) <= *result && *result <= param(2);
        }
        default: return true;
    }
}

void checkCondition(Player& p, int64_t conditionId) {
    const MysteryDupState& run = runOf(p);
    const MysteryGraph graph = graphOf(run.id);
    const auto found = graph.conditions.find(conditionId);
    require(found != graph.conditions.end(), MysteryCode::NoSuchCondition);
    require(conditionMet(run, found->second), MysteryCode::ConditionNotMet);
}

/// A pass condition of the catalogue, judged from the run's state as the client judges it.
bool passConditionMet(const MysteryDupState& run, const std::vector<int>& pair) {
    if (pair.size() < 2) return false;
    const int value = pair[1];
    switch (MS_PASS_CDN_TYPE(pair[0])) {
        case MS_PASS_CDN_TYPE::eKill_Boss: return monsterDead(run, value);
        case MS_PASS_CDN_TYPE::eAction_Value: return run.left_count >= value;
        case MS_PASS_CDN_TYPE::eHp_Percent:
            if (run.ttl_soldier == 0) return run.soldier_num > 0;
            return run.soldier_num * 100 / run.ttl_soldier >= value;
        case MS_PASS_CDN_TYPE::ePass_Node: return nodeReached(run, value);
        case MS_PASS_CDN_TYPE::eMaxstar_kill: return monsterDead(run, value) && killStars(run, value) >= 3;
        case MS_PASS_CDN_TYPE::eKillMon_Count:
            return std::ranges::count(run.entity_list, 2, &DupEntityState::dis_miss) >= value;
        case MS_PASS_CDN_TYPE::eDo_Trigger: return resultOf(run, value).value_or(0) > 0;
    }
    return false;
}

/// The pass instruction. A pass with the first condition met is a victory: the moons are scored, the run ends and,
/// the first time for the opening dungeon, the opening ends with it. Otherwise the run goes on until it is quit.
void passDungeon(Player& p) {
    MysteryProgress& progress = progressOf(p);
    const int dungeonId = progress.runing_id;
    const MysteryRow& row = MysteryConfig.at(dungeonId);
    std::vector<int> achieved;
    for (size_t index = 0; index < row.condition.size(); ++index) {
        if (passConditionMet(progress.run, row.condition[index])) achieved.push_back(int(index + 1));
    }
    if (achieved.empty() || achieved.front() != 1) return;
    MysteryRecord& record = progress.records[dungeonId];
    const bool firstPass = record.thru == 0;
    record.thru = 1;
    if (int(achieved.size()) >= record.score) {
        // Each moon won for the first time is a jade, which raises the home city's buildings.
        const int newMoons = int(achieved.size()) - record.score;
        record.score = int(achieved.size());
        record.score_detail = achieved;
        if (newMoons > 0) p.grant({{E_CURRENCY_ATTR::MYSTERY_JADE, newMoons}}, E_SOURCE::MYSTERY_DUP_AWARD);
    }
    endRun(progress);
    p.push(cmd::MysteryShortInfo, shortInfo(p));
    p.announce(MysteryPassed{dungeonId});
    if (dungeonId == NEW_PLAYER_MYSTERY_ID && firstPass) p.announce(OpeningEnded{});
}

/// The things of an award row: `AttrTriple`s, or dungeon items.
void grantAward(Player& p, MysteryDupState& run, const MysteryAwardRow& award) {
    if (award.type == int(MS_AWARD_TYPE::eMysteryItem)) {
        s2c_mystery_update_item update;
        for (const std::vector<int>& pair : award.award) {
            if (pair.size() < 2) continue;
            update.new_list.push_back({.id = pair[0], .num = pair[1]});
        }
        giveItems(p, run, update);
        return;
    }
    if (award.type != int(MS_AWARD_TYPE::eNormal)) return;
    AttrList things;
    for (const std::vector<int>& triple : award.award) {
        if (triple.size() == 3) things.push_back({E_ROLE_ATTR_TYPE(triple[0]), triple[1], triple[2]});
    }
    p.grant(things, E_SOURCE::MYSTERY_DUP_AWARD);
}

/// An entity that an instruction takes away: a monster dies (2), whatever else leaves (1).
void dismiss(MysteryDupState& run, const MysteryGraph& graph, int64_t target) {
    const auto placed = graph.instructs.find(target);
    const bool monster = placed != graph.instructs.end() && placed->second.type == int(MS_INSTRUCT_TYPE::eCall_Monster);
    entityOf(run, target, 0).dis_miss = monster ? 2 : 1;
}

/// An instruction that the client has run. The server performs those that change the run; a resume or a rebuild
/// reports them again, which changes nothing and is never refused.
s2c_mystery_check_instruction checkInstruction(Player& p, int64_t instructionId) {
    MysteryProgress& progress = progressOf(p);
    MysteryDupState& run = runOf(p);
    const MysteryGraph graph = graphOf(run.id);
    const auto found = graph.instructs.find(instructionId);
    require(found != graph.instructs.end(), MysteryCode::NoSuchEntity);
    const MysteryInstruct& instruct = found->second;
    const bool again = std::ranges::count(progress.performed, instructionId) > 0;
    if (!again) progress.performed.push_back(instructionId);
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
        case MS_INSTRUCT_TYPE::ePass_Dup: passDungeon(p); break;
        case MS_INSTRUCT_TYPE::eNpc_Follow: {
            const int64_t follower = instruct.param(0).asInt64(0);
            std::vector<int64_t>& followers = figureOf(p).followers;
            if (std::ranges::count(followers, follower) == 0) followers.push_back(follower);
            for (DupEntityState& entity : run.entity_list) {
                if (entity.logic_id == follower) entity.block = 0;
            }
            break;
        }
        case MS_INSTRUCT_TYPE::eCancleEntityBlock:
            for (DupEntityState& entity : run.entity_list) {
                if (entity.logic_id == instruct.param(0).asInt64(0)) entity.block = 0;
            }
            break;
        case MS_INSTRUCT_TYPE::eEntity_Die: dismiss(run, graph, instruct.param(0).asInt64(0)); break;
        case MS_INSTRUCT_TYPE::eTrans_Node: {
            const int node = instruct.intParam(0);
            if (graph.nodes.contains(node) && !blocked(run, node)) {
                figureOf(p).pos = node;
                run.last_pos = node;
            }
            break;
        }
        case MS_INSTRUCT_TYPE::eSend_Award:
            if (again) break;
            if (const MysteryAwardRow* award = mysteryAwardConfig.find(instruct.intParam(0)))
                grantAward(p, run, *award);
            break;
        case MS_INSTRUCT_TYPE::eSend_Myster_Item:
            if (again || instruct.intParam(1) <= 0) break;
            giveItems(p, run, {.new_list = {{.id = instruct.intParam(0), .num = instruct.intParam(1)}}});
            break;
        case MS_INSTRUCT_TYPE::eGen_Random_Num: {
            // Drawn once; a repeated report hears the same number again.
            std::optional<int> drawn = resultOf(run, instructionId);
            if (!drawn) {
                const bool bounded = !instruct.param(1).isNil();
                const int low = instruct.intParam(0), high = bounded ? instruct.intParam(1) : 100;
                drawn = int(p.world.random.between(std::min(low, high), std::max(low, high)));
                run.ins_res_list.push_back({.logic_id = instructionId, .res = *drawn});
            }
            p.pushAfterReply(cmd::MysteryGearOpen, {.logic_id = instructionId, .res = *drawn});
            break;
        }
        case MS_INSTRUCT_TYPE::eAdd_Node_State:
            progress.node_states[instruct.intParam(0)] = {instruct.intParam(1), instruct.intParam(2)};
            break;
        case MS_INSTRUCT_TYPE::eDel_Node_State: progress.node_states.erase(instruct.intParam(0)); break;
        default: break;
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

/// A seeded pass, with the jade that its moons win in play.
void seedPass(Player& p, int dungeonId, const std::vector<int>& moons) {
    progressOf(p).records[dungeonId] = {.score = int(moons.size()), .thru = 1, .score_detail = moons};
    p.grant({{E_CURRENCY_ATTR::MYSTERY_JADE, int64_t(moons.size())}});
}

/// The opening dungeon, passed with every moon.
void seedPassedOpening(Player& p) {
    seedPass(p, NEW_PLAYER_MYSTERY_ID, {1, 2, 3});
}

/// Where a placing instruction of the dungeon puts its entity: its x and y in its area, moved by the area's place in
/// the dungeon, as the client places it.
std::optional<std::pair<int, int>> placementOf(int dungeonId, int64_t logicId) {
    std::optional<std::pair<int, int>> placed;
    forEachMysteryProcess(dungeonId, [&](const MysteryAreaPlace& place, const MysteryProcess& process) {
        for (const MysteryInstruct& instruct : process.inss) {
            if (instruct.logicId == logicId && !placed)
                placed = std::pair{place.x + instruct.intParam(1), place.y + instruct.intParam(2)};
        }
    });
    return placed;
}

/// The instructions of the dungeon's areas.
std::vector<MysteryInstruct> instructsOf(int dungeonId) {
    std::vector<MysteryInstruct> instructs;
    forEachMysteryProcess(dungeonId, [&](const MysteryAreaPlace&, const MysteryProcess& process) {
        instructs.insert(instructs.end(), process.inss.begin(), process.inss.end());
    });
    return instructs;
}

/// Whether the instruction places an entity on the map: a monster, an award, a character or a gear.
bool placesEntity(const MysteryInstruct& instruct) {
    using Type = MS_INSTRUCT_TYPE;
    const auto type = Type(instruct.type);
    return type == Type::eCall_Monster || type == Type::eGen_Award || type == Type::eCall_Npc ||
           type == Type::eGen_Com_Trigger;
}

/// The entities that an instruction of the dungeon places and none moves, carries, takes along or saves where it went.
std::set<int64_t> stillEntities(int dungeonId) {
    using Type = MS_INSTRUCT_TYPE;
    const std::vector<MysteryInstruct> instructs = instructsOf(dungeonId);
    std::set<int64_t> placed;
    for (const MysteryInstruct& instruct : instructs) {
        if (placesEntity(instruct)) placed.insert(instruct.logicId);
    }
    for (const MysteryInstruct& instruct : instructs) {
        const auto type = Type(instruct.type);
        if (type == Type::eEntity_Move || type == Type::eNpc_Follow || type == Type::eSave_Entity)
            placed.erase(instruct.intParam(0));
        else if (type == Type::eMove_On_Carry)
            placed.erase(instruct.intParam(1));
    }
    return placed;
}

/// Where an entity that a process moves, and that never follows the figure, stands once the process has run: the
/// move's end, in the dungeon; by the process's id and the entity.
std::map<std::pair<int64_t, int64_t>, std::pair<int, int>> movedTo(int dungeonId) {
    using Type = MS_INSTRUCT_TYPE;
    std::map<std::pair<int64_t, int64_t>, std::pair<int, int>> moved;
    std::set<int64_t> following;
    forEachMysteryProcess(dungeonId, [&](const MysteryAreaPlace& place, const MysteryProcess& process) {
        for (const MysteryInstruct& instruct : process.inss) {
            const auto type = Type(instruct.type);
            if (type == Type::eNpc_Follow) following.insert(instruct.param(0).asInt64(0));
            else if (type == Type::eEntity_Move)
                moved[{process.logicId, instruct.param(0).asInt64(0)}] =
                    std::pair{place.x + instruct.intParam(1), place.y + instruct.intParam(2)};
        }
    });
    std::erase_if(moved, [&](const auto& entry) { return following.contains(entry.first.second); });
    return moved;
}

/// Entities that stand where their instructions place them, which no instruction moves, and whose instructions placed
/// them elsewhere in worlds saved before: the opening dungeon's two greeters, its monsters and its awards; and in
/// dungeons 7 to 11, whose ways were drawn anew so that each node shows from the one before, every such entity.
struct MovedPlacements {
    int dungeonId;
    /// None: every entity that an instruction of the dungeon places and none moves.
    std::vector<int64_t> entities;
};
const std::vector<MovedPlacements> kMovedPlacements{
    {NEW_PLAYER_MYSTERY_ID, {70012, 70013, 70033, 70035, 70539, 70542, 70551}},
    {7, {}},
    {8, {}},
    {9, {}},
    {10, {}},
    {11, {}},
};

/// Whether an instruction that the run has performed took the entity's block away: a follow (17) or a cancelled
/// block (20) of it.
bool blockCleared(const MysteryProgress& progress, const MysteryGraph& graph, int64_t logicId) {
    return std::ranges::any_of(progress.performed, [&](int64_t performed) {
        const auto found = graph.instructs.find(performed);
        if (found == graph.instructs.end()) return false;
        const auto type = MS_INSTRUCT_TYPE(found->second.type);
        return (type == MS_INSTRUCT_TYPE::eNpc_Follow || type == MS_INSTRUCT_TYPE::eCancleEntityBlock) &&
               found->second.param(0).asInt64(0) == logicId;
    });
}

/// A rebuilt entity goes back to its saved position and blocks its saved node: a run saved before its instruction
/// moved it finds it where the instruction places it now, barring the node that the instruction names, unless the
/// run has taken that block away. The records stay as they are otherwise.
void moveFormerPlacements(Player& p) {
    MysteryProgress& progress = progressOf(p);
    for (const MovedPlacements& moved : kMovedPlacements) {
        if (progress.runing_id != moved.dungeonId || progress.run.id != moved.dungeonId) continue;
        const std::set<int64_t> still = moved.entities.empty()
                                            ? stillEntities(moved.dungeonId)
                                            : std::set<int64_t>(moved.entities.begin(), moved.entities.end());
        const MysteryGraph graph = graphOf(moved.dungeonId);
        for (DupEntityState& entity : progress.run.entity_list) {
            if (!still.contains(entity.logic_id)) continue;
            if (const auto placed = placementOf(moved.dungeonId, entity.logic_id))
                std::tie(entity.x, entity.y) = *placed;
            const auto placing = graph.instructs.find(entity.logic_id);
            if (entity.dis_miss != 0 || placing == graph.instructs.end()) continue;
            // A node that the run has reached is barred no more: the entity keeps the block that it was saved with,
            // as the opening's moon and gold, which barred nothing before, on the node where the figure stands.
            const int names = placing->second.intParam(3);
            if (names != 0 && nodeReached(progress.run, names)) continue;
            entity.block = blockCleared(progress, graph, entity.logic_id) ? 0 : placing->second.intParam(3);
        }
        if (!moved.entities.empty()) continue;
        // One that a process moves, saved where the move of before left it, stands where the move leaves it now;
        // one whose move has not run stands where it is placed. A follower keeps its place behind the figure.
        for (const auto& [key, end] : movedTo(moved.dungeonId)) {
            const auto& [processId, logicId] = key;
            for (DupEntityState& entity : progress.run.entity_list) {
                if (entity.logic_id != logicId) continue;
                const auto placed = placementOf(moved.dungeonId, logicId);
                if (std::ranges::count(progress.run.runed_logic, processId) > 0)
                    std::tie(entity.x, entity.y) = end;
                else if (placed)
                    std::tie(entity.x, entity.y) = *placed;
            }
        }
    }
}

/// A condition that nothing in the run has met yet: an arrival at a node never reached, the death of a monster
/// standing, a gear's result where the gear has none. Once met, none of these is unmet again.
bool neverMet(const MysteryDupState& run, const MysteryCondition& condition) {
    const int64_t first = condition.params.empty() ? 0 : condition.params[0].asInt64(0);
    switch (MS_CONDITION_TYPE(condition.type)) {
        case MS_CONDITION_TYPE::ePlayer_Move_To: return !nodeReached(run, int(first));
        case MS_CONDITION_TYPE::eMonster_Die: return !monsterDead(run, first);
        case MS_CONDITION_TYPE::eAtt_Trigger:
        case MS_CONDITION_TYPE::eTrigger_Or_Res:
        case MS_CONDITION_TYPE::eCompare_Random_num: return !resultOf(run, first).has_value();
        default: return false;
    }
}

/// A process that ran under the tables of before, on conditions that the tables of now set later (dungeon 10's mist,
/// which came on an arrival and now waits for the cage's answer), runs again when they are met: where a condition of
/// a process that the run has run was never met, whatever it placed that stands untouched (not gone, not answered,
/// not taken) leaves the run, and the process with it, so that the rebuild does not stand it where the instruction
/// places it now, before its time. One that the run has touched keeps its record, and the process stays run.
void withdrawEarlyPlacements(Player& p) {
    MysteryProgress& progress = progressOf(p);
    MysteryDupState& run = progress.run;
    if (progress.runing_id == 0 || run.id != progress.runing_id) return;
    std::vector<int64_t> withdrawn;
    forEachMysteryProcess(run.id, [&](const MysteryAreaPlace&, const MysteryProcess& process) {
        if (process.type != int(MS_LOGIC_NODE_TYPE::eNomarl) || std::ranges::count(run.runed_logic, process.logicId) == 0)
            return;
        if (std::ranges::none_of(process.cdns, [&](const MysteryCondition& c) { return neverMet(run, c); })) return;
        std::vector<int64_t> placed;
        for (const MysteryInstruct& instruct : process.inss) {
            if (!placesEntity(instruct)) continue;
            const auto record = std::ranges::find(run.entity_list, instruct.logicId, &DupEntityState::logic_id);
            const bool touched = record != run.entity_list.end() &&
                                 (record->dis_miss != 0 || resultOf(run, instruct.logicId) ||
                                  std::ranges::count(run.got_award, instruct.logicId) > 0);
            if (touched) return;
            placed.push_back(instruct.logicId);
        }
        if (placed.empty()) return;
        withdrawn.insert(withdrawn.end(), placed.begin(), placed.end());
        std::erase(run.runed_logic, process.logicId);
        std::erase(run.running_logic, process.logicId);
    });
    for (const int64_t logicId : withdrawn) {
        std::erase_if(run.entity_list, [&](const DupEntityState& entity) { return entity.logic_id == logicId; });
        std::erase(run.key_ins_list, logicId);
        std::erase(progress.performed, logicId);
    }
}

/// The nodes of the dungeon whose script passes it.
std::set<int> passNodes(const MysteryGraph& graph) {
    std::set<int> passes;
    for (const auto& [logicId, instruct] : graph.instructs) {
        if (instruct.type == int(MS_INSTRUCT_TYPE::ePass_Dup)) passes.insert(instruct.posNode);
    }
    return passes;
}

/// The links from each node of the dungeon to the nearest node that passes it; none where no way leads there.
std::map<int, int> stepsToThePass(const MysteryGraph& graph) {
    std::map<int, int> steps;
    std::vector<int> open;
    for (const int pass : passNodes(graph)) {
        steps[pass] = 0;
        open.push_back(pass);
    }
    for (size_t at = 0; at < open.size(); ++at) {
        for (const auto& [node, config] : graph.nodes) {
            if (steps.contains(node) || !graph.linked(open[at], node)) continue;
            steps[node] = steps.at(open[at]) + 1;
            open.push_back(node);
        }
    }
    return steps;
}

/// A run saved in a nook that the tables of before hung off a node further on (dungeons 7, 10 and 11 hung theirs off
/// the third node, and hang them off the entry now) would walk back the long way, paying for each step. A figure that
/// stands on a node whose arrival the run has never run, its tables having lacked it, while a node that it has
/// reached lies nearer the pass, stands as the run loads on the reached node nearest the pass, having passed the
/// nook; what the nook's arrival places is then placed with the arrivals passed. A figure whose nook moved on towards
/// the pass, as dungeon 8's did, stays where it is.
void returnFromMovedNooks(Player& p) {
    MysteryProgress& progress = progressOf(p);
    MysteryDupState& run = progress.run;
    if (progress.runing_id == 0 || run.id != progress.runing_id) return;
    const MysteryGraph graph = graphOf(run.id);
    const auto figure = std::ranges::find(run.players, p.uid(), &DupPlayerState::player_id);
    if (figure == run.players.end()) return;
    const int standing = figure->pos == 0 ? graph.enterNodeId : figure->pos;
    bool arrivals = false, arrived = false;
    forEachMysteryProcess(run.id, [&](const MysteryAreaPlace&, const MysteryProcess& process) {
        if (process.type != int(MS_LOGIC_NODE_TYPE::eNomarl) || process.cdns.empty()) return;
        const bool hereAlone = std::ranges::all_of(process.cdns, [&](const MysteryCondition& condition) {
            return condition.type == int(MS_CONDITION_TYPE::ePlayer_Move_To) && !condition.params.empty() &&
                   condition.params[0].asInt64(0) == standing;
        });
        if (!hereAlone) return;
        arrivals = true;
        arrived = arrived || std::ranges::count(run.runed_logic, process.logicId) > 0 ||
                  std::ranges::count(run.running_logic, process.logicId) > 0;
    });
    if (!arrivals || arrived) return;
    const std::map<int, int> steps = stepsToThePass(graph);
    const auto stepsFrom = [&](int node) {
        const auto found = steps.find(node);
        return found == steps.end() ? int(graph.nodes.size()) + 1 : found->second;
    };
    int nearest = standing;
    for (const auto& [node, config] : graph.nodes) {
        if (node != standing && nodeReached(run, node) && stepsFrom(node) < stepsFrom(nearest)) nearest = node;
    }
    if (nearest == standing) return;
    if (std::ranges::count(run.passed_pos, standing) == 0) run.passed_pos.push_back(standing);
    figure->pos = nearest;
    run.last_pos = nearest;
}

/// What a process of the running dungeon that has not run would have done by now: each normal process whose conditions
/// are all arrivals at nodes that the run has reached, but for the node the figure stands on, whose arrival the rebuild
/// reports again, hands out its dungeon items (kind 47), takes away the entities that it sees off (kind 22), as the
/// opening's greeters leave once the figure moves on from the entry, and places its awards (kind 5), as a nook's. A
/// run saved before such a process was added to a node behind it finds them done as it loads, each recorded as
/// performed, so that a walk back there does not pay twice, and no greeter stands at the entry under the HUD of a stop
/// far up the way.
void performPassedArrivals(Player& p) {
    MysteryProgress& progress = progressOf(p);
    if (progress.runing_id == 0 || progress.run.id != progress.runing_id) return;
    MysteryDupState& run = progress.run;
    const std::optional<MysteryDupConfig> dungeon = loadMainDupConfig(run.id);
    if (!dungeon) return;
    const MysteryGraph graph = graphOf(run.id);
    const auto figure = std::ranges::find(run.players, p.uid(), &DupPlayerState::player_id);
    const int standing = figure == run.players.end() || figure->pos == 0 ? graph.enterNodeId : figure->pos;
    forEachMysteryProcess(run.id, [&](const MysteryAreaPlace&, const MysteryProcess& process) {
        if (process.type != int(MS_LOGIC_NODE_TYPE::eNomarl) || process.cdns.empty()) return;
        if (std::ranges::count(run.runed_logic, process.logicId) > 0 ||
            std::ranges::count(run.running_logic, process.logicId) > 0)
            return;
        const bool passed = std::ranges::all_of(process.cdns, [&](const MysteryCondition& condition) {
            if (condition.type != int(MS_CONDITION_TYPE::ePlayer_Move_To) || condition.params.empty()) return false;
            const int node = int(condition.params[0].asInt64(0));
            return node != standing && nodeReached(run, node);
        });
        if (!passed) return;
        for (const MysteryInstruct& instruct : process.inss) {
            if (std::ranges::count(progress.performed, instruct.logicId) > 0) continue;
            if (instruct.type == int(MS_INSTRUCT_TYPE::eEntity_Die)) {
                progress.performed.push_back(instruct.logicId);
                dismiss(run, graph, instruct.param(0).asInt64(0));
                continue;
            }
            if (instruct.type == int(MS_INSTRUCT_TYPE::eGen_Award)) {
                // Its award stands where it is placed, to be taken from anywhere or where it bars.
                if (std::ranges::count(run.entity_list, instruct.logicId, &DupEntityState::logic_id) > 0) continue;
                progress.performed.push_back(instruct.logicId);
                DupEntityState& award = entityOf(run, instruct.logicId, instruct.intParam(3));
                if (const auto placed = placementOf(run.id, instruct.logicId)) std::tie(award.x, award.y) = *placed;
                continue;
            }
            if (instruct.type != int(MS_INSTRUCT_TYPE::eSend_Myster_Item) || instruct.intParam(1) <= 0) continue;
            progress.performed.push_back(instruct.logicId);
            const auto held = std::ranges::find(run.items, instruct.intParam(0), &MysteryItemData::id);
            if (held == run.items.end())
                run.items.push_back({.id = instruct.intParam(0), .num = instruct.intParam(1)});
            else
                held->num += instruct.intParam(1);
        }
    });
}

/// Worlds saved before seeded passes came with their jade: an account gets the jade of the moons that its total lacks.
void grantJadeOfMoons(Player& p) {
    int64_t moons = 0;
    for (const auto& [id, record] : progressOf(p).records) moons += record.score;
    const int64_t lacking = moons - p.holds(AttrTriple{E_BASE_ATTR::JADE_TOTAL});
    if (lacking > 0) p.grant({{E_CURRENCY_ATTR::MYSTERY_JADE, lacking}});
}

/// Per dungeon, the version of its tables since which its ways and scripts are those of now: the opening's figures and
/// the later dungeons' ways laid anew, their nooks moved and their arrivals given more to do. The load rules above,
/// written for runs of the tables before, move only a run that follows an older version; one entered since is left as
/// it was saved, even in the middle of a step, where it would otherwise look like a run of before.
const std::map<int, int> kWaysLaidAnew{{NEW_PLAYER_MYSTERY_ID, 10}, {7, 4}, {8, 4}, {9, 4}, {10, 4}, {11, 3}};

/// A load rule for the runs of a dungeon's tables older than `versions` gives for it: no other run is touched.
Feature::PlayerHook forRunsBefore(const std::map<int, int>& versions, void (*rule)(Player&)) {
    return [&versions, rule](Player& p) {
        const MysteryProgress& progress = progressOf(p);
        if (progress.runing_id == 0 || progress.run.id != progress.runing_id) return;
        const auto since = versions.find(progress.runing_id);
        if (since != versions.end() && progress.run_version < since->second) rule(p);
    };
}

/// Once the load rules have moved a run onto the tables of now, it follows their version, and no later load moves it
/// again.
void followTheTablesOfNow(Player& p) {
    MysteryProgress& progress = progressOf(p);
    // A dungeon whose tables are gone keeps what it was saved with.
    if (progress.runing_id == 0 || !loadMainDupConfig(progress.runing_id)) return;
    progress.run_version = std::max(progress.run_version, graphOf(progress.runing_id).version);
}

}  // namespace

FEATURE(Mystery) {
    onLoad(forRunsBefore(kWaysLaidAnew, withdrawEarlyPlacements));
    onLoad(forRunsBefore(kWaysLaidAnew, moveFormerPlacements));
    onLoad(forRunsBefore(kWaysLaidAnew, returnFromMovedNooks));
    onLoad(forRunsBefore(kWaysLaidAnew, performPassedArrivals));
    onLoad(followTheTablesOfNow);
    onLoad(grantJadeOfMoons);
    onSeed(Profile::Novice, seedPassedOpening);
    onSeed(Profile::MidGame, [](Player& p) {
        seedPassedOpening(p);
        seedPass(p, 7, {1, 3});
    });
    onSeed(Profile::Rival, seedPassedOpening);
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
