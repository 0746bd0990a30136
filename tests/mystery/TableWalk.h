#pragma once

// A run of an exploration dungeon played over the protocol from the tables alone, as its client plays it; and runs of
// a dungeon saved on each node of the tables of before (`FormerTables`), as players of then walked them there.
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/MysteryConfig.h"
#include "mystery/FormerTables.h"
#include "protocol/mystery.h"
#include "server/Server.h"
#include "server/features/attendant.h"
#include "server/features/mystery.h"
#include "support/Bot.h"
#include "types/MysteryType.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"

/// Every process of the dungeon, the prefix ones too.
inline std::vector<const MysteryProcess*> processesOf(const MysteryConfigHelper& dungeon) {
    std::vector<const MysteryProcess*> processes;
    for (const auto& [areaId, area] : dungeon.getAreaConfigMap()) {
        for (const auto& [nodeId, node] : area.detailConfig.tNodeList)
            for (const MysteryProcess& process : node.process) processes.push_back(&process);
    }
    return processes;
}

/// The nodes of the dungeon whose script passes it.
inline std::set<int> passNodesOf(const MysteryConfigHelper& dungeon) {
    std::set<int> passes;
    for (const MysteryProcess* process : processesOf(dungeon)) {
        for (const MysteryInstruct& instruct : process->inss)
            if (MS_INSTRUCT_TYPE(instruct.type) == MS_INSTRUCT_TYPE::ePass_Dup) passes.insert(process->posNode);
    }
    return passes;
}

/// The shortest way over the dungeon's links from a node to one of `goals`, the start left out.
inline std::vector<int> wayTo(const MysteryConfigHelper& dungeon, int from, const std::set<int>& goals) {
    std::map<int, int> before{{from, 0}};
    std::deque<int> open{from};
    while (!open.empty()) {
        const int at = open.front();
        open.pop_front();
        if (goals.contains(at)) {
            std::vector<int> way;
            for (int node = at; node != from; node = before.at(node)) way.insert(way.begin(), node);
            return way;
        }
        for (const auto& [next, node] : dungeon.getAllNodePosConfig()) {
            if (before.contains(next) || !dungeon.checkIsNearNode(at, next)) continue;
            before[next] = at;
            open.push_back(next);
        }
    }
    return {};
}

/// The shortest way from a node to a node whose script passes the dungeon, the start left out.
inline std::vector<int> wayToThePass(const MysteryConfigHelper& dungeon, int from) {
    return wayTo(dungeon, from, passNodesOf(dungeon));
}

/// A run of a dungeon played over the protocol as its client plays it, from the tables: the processes start as their
/// conditions are met by the run's state or by the figure's arrivals, their server-performed instructions are reported
/// (32251) and their end (32252); each entity that the server's record has barring the next node is beaten (three
/// stars before, so unfought), taken or its gear answered, and then the figure steps on. It keeps the client's rules:
/// no step from or onto a barred node, and an entity that bars a node is tapped only from a node beside that one.
/// `unknown` are processes that the tables of before lacked, which a run of then never starts.
///
/// It also notes, from the load on, the moves it asked for, the most of each dungeon item held, and each moon that
/// lights where its words do not say: a boss's on another deed than his fall, a gear's on another than its answer or
/// on an answer given before the process that places the gear could have run, a node's on another than the arrival
/// there, and a kill count's on no kill; a moon of the steps or soldiers left lights at the load or never.
class TableWalk {
public:
    TableWalk(Bot& bot, int dungeonId, std::set<int64_t> unknown = {})
        : bot_(bot), id_(dungeonId), dungeon_(MysteryConfigHelper::load(dungeonId)), unknown_(std::move(unknown)) {
        refresh();
        for (const int64_t done : state_.runed_logic) started_.insert(done);
        reached_.insert(standing());
        lit_ = litMoons();
        // The rebuild runs the processes that were under way again, without their conditions.
        for (const int64_t running : state_.running_logic) {
            for (const MysteryProcess* process : processesOf(*dungeon_))
                if (process->logicId == running) run(*process);
        }
        unfold();
        deed("the load", Deed::Load, 0);
    }

    /// Walks on until the figure stands on the node `until`, or to the pass; false at the first refusal or a node
    /// that stays barred, with what happened in `trace`.
    bool walk(std::optional<int> until = std::nullopt) {
        while (progress().runing_id == id_) {
            if (until && standing() == *until) return true;
            const std::vector<int> way =
                until ? wayTo(*dungeon_, standing(), {*until}) : wayToThePass(*dungeon_, standing());
            if (way.empty()) return fail("no way on from " + std::to_string(standing()));
            const int next = way.front();
            const int from = standing();
            if (!step(next)) return false;
            arrive(from, next);
            deed("the arrival at " + std::to_string(next), Deed::Arrival, next);
            // An arrival whose script takes the figure on has reached the node all the same.
            if (until && next == *until) return true;
        }
        return true;
    }

    /// Clears what bars the linked node and steps there, as a client that closes in the middle of the walk leaves
    /// it: the server has taken the step, and nothing of the arrival (the node left passed, the processes that it
    /// starts) has been reported.
    bool step(int next) {
        for (int tries = 0; const DupEntityState* bar = barring(next); ++tries) {
            if (tries > 3)
                return fail("node " + std::to_string(next) + " stays barred by " + std::to_string(bar->logic_id));
            if (!beat(*bar)) return false;
        }
        const int from = standing();
        if (barring(from)) return fail("the figure's own node " + std::to_string(from) + " is barred");
        if (!ask(cmd::MysteryPlayerMove, {counted(std::vector{next})}, "step to " + std::to_string(next)))
            return false;
        ++moves_;
        return true;
    }

    const std::string& trace() const { return trace_; }
    /// The moves asked for since the walk began.
    int moves() const { return moves_; }
    /// The most of each dungeon item that the run held at once.
    const std::map<int, int>& mostHeld() const { return mostHeld_; }
    /// Each moon lit where its words do not say, with the deed that lit it.
    const std::vector<std::string>& misplacedMoons() const { return misplaced_; }

private:
    enum class Deed { Load, Arrival, Kill, Answer, EarlyAnswer, Take };

    /// Beats, takes or answers what bars a node, from where the figure stands, as the client lets it.
    bool beat(const DupEntityState& bar) {
        const int64_t logicId = bar.logic_id;
        const MysteryInstruct* placing = dungeon_->getInstructByConfig(logicId);
        if (!placing) return fail("no instruction places " + std::to_string(logicId));
        if (bar.block > 0 && !dungeon_->checkIsNearNode(standing(), bar.block))
            return fail(std::to_string(logicId) + " bars " + std::to_string(bar.block) + ", out of reach from " +
                        std::to_string(standing()));
        // Whether the process that places it could have run by the tables of now, before the tap.
        const MysteryProcess* placedBy = dungeon_->getProcessOfInstruct(logicId);
        const bool inItsTime =
            placedBy && std::ranges::all_of(placedBy->cdns, [&](const MysteryCondition& c) { return met(c); });
        switch (MS_INSTRUCT_TYPE(placing->type)) {
            case MS_INSTRUCT_TYPE::eCall_Monster:
                progress().kill_stars[id_][logicId] = 3;
                if (!ask(cmd::MysteryKillMonster, {logicId}, "kill")) return false;
                unfold();
                deed("the kill of " + std::to_string(logicId), Deed::Kill, logicId);
                return true;
            case MS_INSTRUCT_TYPE::eGen_Award:
                if (!ask(cmd::MysteryGetAward, {logicId}, "take")) return false;
                unfold();
                deed("the taking of " + std::to_string(logicId), Deed::Take, logicId);
                return true;
            default:
                if (!ask(cmd::MysteryGearOpen, {logicId, counted(answerOf(*placing))}, "answer")) return false;
                unfold();
                deed("the answer of " + std::to_string(logicId) + (inItsTime ? "" : " before its time"),
                     inItsTime ? Deed::Answer : Deed::EarlyAnswer, logicId);
                return true;
        }
    }

    /// The right answer of a gear, as its table gives it: a picture's pieces, an attendant owned for a trial, else the
    /// first choice or a right word.
    std::vector<int64_t> answerOf(const MysteryInstruct& gear) {
        if (MS_COM_TRIGGER_TYPE(gear.intParam(4)) == MS_COM_TRIGGER_TYPE::eAttandant) {
            const std::map<int, server::Attendant>& owned = bot_.player().state<server::Attendants>().owned;
            return owned.empty() ? std::vector<int64_t>{} : std::vector<int64_t>{owned.begin()->first};
        }
        if (MS_COM_TRIGGER_TYPE(gear.intParam(4)) != MS_COM_TRIGGER_TYPE::ePicture) return {1};
        const std::vector<int>& pieces = MysteryImagePuzzleConfig.at(gear.intParam(5)).answers;
        return {pieces.begin(), pieces.end()};
    }
    server::MysteryProgress& progress() { return bot_.player().state<server::MysteryProgress>(); }
    void refresh() {
        if (progress().runing_id != id_) return;
        state_ = progress().run;
        for (const MysteryItemData& item : state_.items) mostHeld_[item.id] = std::max(mostHeld_[item.id], item.num);
    }
    int standing() {
        refresh();
        for (const DupPlayerState& figure : state_.players)
            if (figure.player_id == bot_.uid() && figure.pos != 0) return figure.pos;
        return dungeon_->getEnterNodeId();
    }
    /// The figure's arrival from a node, which it has passed.
    void arrive(int from, int node) {
        trace_ += " " + std::to_string(node);
        ask(cmd::MysteryAddPassedNode, {from}, "pass");
        reached_.insert(node);
        unfold();
        // A transfer that the arrival's script makes is an arrival too.
        if (progress().runing_id == id_ && standing() != node) arrive(node, standing());
    }
    bool fail(const std::string& why) {
        trace_ += ": " + why;
        return false;
    }
    template <class Reply>
    bool ask(const Command<Reply>& command, const Payload& payload, const std::string& what) {
        // The moons as they stand before a request that may pass the dungeon, which clears the run.
        if (progress().runing_id == id_) beforeLast_ = litMoons();
        bot_.ask(Command<CodeReply>(command.id), payload);
        refresh();
        if (bot_.lastCode() == 0) return true;
        return fail(what + " refused with " + std::to_string(bot_.lastCode()));
    }
    const DupEntityState* barring(int node) {
        refresh();
        if (progress().runing_id != id_) return nullptr;
        if (std::ranges::count(progress().run.block_list, node) > 0) return nullptr;
        for (const DupEntityState& entity : progress().run.entity_list)
            if (entity.dis_miss == 0 && entity.block == node) return &entity;
        return nullptr;
    }
    std::optional<int> result(int64_t logicId) const {
        for (const rec_mystery_ins_res& held : state_.ins_res_list)
            if (held.logic_id == logicId) return held.res;
        return std::nullopt;
    }
    bool dead(int64_t logicId) const {
        return std::ranges::any_of(state_.entity_list, [&](const DupEntityState& entity) {
            return entity.logic_id == logicId && entity.dis_miss == 2;
        });
    }
    /// The moons of the dungeon that its run meets, by their position from 1, as the pass conditions read them.
    std::set<int> litMoons() const {
        std::set<int> lit;
        const std::vector<std::vector<int>>& moons = MysteryConfig.at(id_).condition;
        for (size_t index = 0; index < moons.size(); ++index) {
            const int value = moons[index].at(1);
            bool met = false;
            switch (MS_PASS_CDN_TYPE(moons[index].at(0))) {
                case MS_PASS_CDN_TYPE::eKill_Boss: met = dead(value); break;
                case MS_PASS_CDN_TYPE::eAction_Value: met = state_.left_count >= value; break;
                case MS_PASS_CDN_TYPE::eHp_Percent:
                    met = state_.ttl_soldier == 0 ? state_.soldier_num > 0
                                                  : state_.soldier_num * 100 / state_.ttl_soldier >= value;
                    break;
                case MS_PASS_CDN_TYPE::ePass_Node: met = reached_.contains(value); break;
                case MS_PASS_CDN_TYPE::eMaxstar_kill: met = dead(value); break;
                case MS_PASS_CDN_TYPE::eKillMon_Count:
                    met = std::ranges::count(state_.entity_list, 2, &DupEntityState::dis_miss) >= value;
                    break;
                case MS_PASS_CDN_TYPE::eDo_Trigger: met = result(value).value_or(0) > 0; break;
            }
            if (met) lit.insert(int(index + 1));
        }
        return lit;
    }
    /// The moons that a deed lit, weighed against their words; at the pass, those that the record scored.
    void deed(const std::string& what, Deed kind, int64_t subject) {
        const bool passed = progress().runing_id != id_;
        std::set<int> now = passed ? beforeLast_ : litMoons();
        if (passed) {
            const auto record = progress().records.find(id_);
            if (record != progress().records.end()) now = {record->second.score_detail.begin(),
                                                            record->second.score_detail.end()};
        }
        const std::vector<std::vector<int>>& moons = MysteryConfig.at(id_).condition;
        for (const int moon : now) {
            if (lit_.contains(moon) || kind == Deed::Load) continue;
            const int value = moons.at(moon - 1).at(1);
            bool right = false;
            switch (MS_PASS_CDN_TYPE(moons.at(moon - 1).at(0))) {
                case MS_PASS_CDN_TYPE::eKill_Boss:
                case MS_PASS_CDN_TYPE::eMaxstar_kill: right = kind == Deed::Kill && subject == value; break;
                case MS_PASS_CDN_TYPE::eKillMon_Count: right = kind == Deed::Kill; break;
                case MS_PASS_CDN_TYPE::eDo_Trigger: right = kind == Deed::Answer && subject == value; break;
                case MS_PASS_CDN_TYPE::ePass_Node: right = kind == Deed::Arrival && subject == value; break;
                case MS_PASS_CDN_TYPE::eAction_Value:
                case MS_PASS_CDN_TYPE::eHp_Percent: right = false; break;
            }
            if (!right) misplaced_.push_back("moon " + std::to_string(moon) + " lit by " + what);
        }
        lit_ = now;
    }
    bool met(const MysteryCondition& condition) const {
        const auto param = [&](size_t index) -> int64_t {
            return index < condition.params.size() ? condition.params[index].asInt64(0) : 0;
        };
        switch (MS_CONDITION_TYPE(condition.type)) {
            case MS_CONDITION_TYPE::ePlayer_Move_To: return reached_.contains(int(param(0)));
            case MS_CONDITION_TYPE::eMonster_Die: return dead(param(0));
            case MS_CONDITION_TYPE::eAtt_Trigger: return result(param(0)) == param(1);
            case MS_CONDITION_TYPE::eTrigger_Or_Res: {
                const std::optional<int> res = result(param(0));
                for (size_t slot = 1; res && slot < condition.params.size(); ++slot)
                    if (param(slot) == *res) return true;
                return false;
            }
            case MS_CONDITION_TYPE::eCompare_Random_num: {
                const std::optional<int> res = result(param(0));
                return res && param(1) <= *res && *res <= param(2);
            }
            case MS_CONDITION_TYPE::eNode_Block_Cancle:
                return std::ranges::count(state_.block_list, int(param(0))) == 0;
            case MS_CONDITION_TYPE::eStory_Finish:
            case MS_CONDITION_TYPE::eCreate_Role_Finish: return true;
        }
        return false;
    }
    void run(const MysteryProcess& process) {
        started_.insert(process.logicId);
        for (const MysteryInstruct& instruct : process.inss) {
            const MysteryInstructRow* kind = mysteryInstructConfig.find(instruct.type);
            if (kind && kind->is_server != 0) ask(cmd::MysteryCheckInstruction, {instruct.logicId}, "report");
            if (progress().runing_id != id_) return;
        }
        if (process.type != int(MS_LOGIC_NODE_TYPE::ePrefix)) ask(cmd::MysteryAddRunedLogic, {process.logicId}, "end");
    }
    void unfold() {
        for (bool more = true; more && progress().runing_id == id_;) {
            more = false;
            refresh();
            for (const MysteryProcess* process : processesOf(*dungeon_)) {
                if (started_.contains(process->logicId) || unknown_.contains(process->logicId)) continue;
                if (!std::ranges::all_of(process->cdns, [&](const MysteryCondition& c) { return met(c); })) continue;
                run(*process);
                more = true;
                break;
            }
        }
    }

    Bot& bot_;
    const int id_;
    std::shared_ptr<const MysteryConfigHelper> dungeon_;
    const std::set<int64_t> unknown_;
    MysteryDupState state_;
    std::set<int64_t> started_;
    std::set<int> reached_;
    std::set<int> lit_, beforeLast_;
    int moves_ = 0;
    std::map<int, int> mostHeld_;
    std::vector<std::string> misplaced_;
    std::string trace_ = "walked";
};

/// The account of `maker` enters the dungeon as a player who has passed the one before it, at its cave level and with
/// the demon that dungeon 8's trial asks for.
inline void enterAfterItsPredecessor(Bot& maker, int dungeonId) {
    server::MysteryProgress& progress = maker.player().state<server::MysteryProgress>();
    if (const int pre = MysteryConfig.at(dungeonId).pre_id; pre != 0) progress.records[pre] = {.score = 3, .thru = 1};
    maker.player().grant(
        {{E_ROLE_ATTR_TYPE::BUILDING, toInt(E_BUILDING_TYPE::DONGFU), MysteryConfig.at(dungeonId).unlock}});
    server::placeAttendant(maker.player(), 2102);
    maker.ask(Command<CodeReply>(cmd::MysteryEnter.id), {dungeonId});
    EXPECT_EQ(maker.lastCode(), 0);
}

/// A run of the dungeon saved on a node by the tables of before, as a player of then walked it there.
struct FormerSave {
    int node;
    Value world;
    /// The moves that the tables of before asked from that node to the pass.
    int movesLeft;
};

/// The nodes of the dungeon, nearest the entry first, and those that pass it left out.
inline std::vector<int> nodesInOrder(const MysteryConfigHelper& dungeon) {
    const std::set<int> passes = passNodesOf(dungeon);
    std::vector<int> order{dungeon.getEnterNodeId()};
    for (size_t at = 0; at < order.size(); ++at) {
        for (const auto& [next, node] : dungeon.getAllNodePosConfig()) {
            if (std::ranges::count(order, next) == 0 && dungeon.checkIsNearNode(order[at], next)) order.push_back(next);
        }
    }
    std::erase_if(order, [&](int node) { return passes.contains(node); });
    return order;
}

/// A run of the dungeon walked by the tables of before from its entry to each node of `way` in turn, saved as it
/// stands on each with what its arrival put there standing, by a player who has passed the dungeon before it. A node
/// whose arrival takes the figure on is saved where it is taken; one that asks for what the way further on hands out
/// is walked to again once the rest are.
inline std::vector<FormerSave> savedOnFormerWay(const FormerTables& tables, int dungeonId, std::vector<int> way,
                                                const std::string& account) {
    tables.before();
    const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(dungeonId);
    std::vector<FormerSave> saves;
    server::Server before;
    Bot maker(before, account);
    server::MysteryProgress& progress = maker.player().state<server::MysteryProgress>();
    enterAfterItsPredecessor(maker, dungeonId);
    TableWalk walk(maker, dungeonId);
    std::set<int> again;
    for (size_t index = 0; index < way.size(); ++index) {
        const int node = way[index];
        if (!walk.walk(node)) {
            if (again.insert(node).second) {
                way.push_back(node);
                continue;
            }
            ADD_FAILURE() << "the tables of before, to " << node << ": " << walk.trace();
            break;
        }
        const int standing = progress.run.players.at(0).pos;
        if (std::ranges::count(saves, standing, &FormerSave::node) > 0) continue;
        saves.push_back({standing, before.world().save(), int(wayToThePass(*dungeon, standing).size())});
    }
    tables.now();
    return saves;
}

/// Runs of the dungeon saved by the tables of before on each of its nodes in turn, nearest the entry first.
inline std::vector<FormerSave> savedOnEachFormerNode(const FormerTables& tables, int dungeonId,
                                                     const std::string& account) {
    tables.before();
    const std::vector<int> order = nodesInOrder(*MysteryConfigHelper::load(dungeonId));
    return savedOnFormerWay(tables, dungeonId, order, account);
}

