#include "server/features/deploy.h"

#include "config/EquipmentRules.h"
#include "config/GameSystemConfig.h"
#include "server/Feature.h"
#include "server/features/attendant.h"
#include "types/DeployType.h"

namespace server {

namespace {

constexpr int kTroopCount = 5;
/// What a new account may take into dungeon fights.
constexpr int64_t kSeedDungeonSoldiers = 30000;

bool positionOpen(Player& p, int position) {
    const std::optional<int> system = EquipmentRules::systemOfPosition(position);
    return !system || p.has(GameSystemConfig.get(*system).condition);
}

bool slotOpen(Player& p, int slot) {
    return p.has(GameSystemConfig.get(TALISMAN_SLOT_OPEN_SYS.at(size_t(slot - 1))).condition);
}

rec_deploy_info describe(int flag, int type, const LineUp& lineUp) {
    rec_deploy_info info{.flag = flag, .type = type};
    for (size_t i = 0; i < lineUp.attendants.size(); ++i) {
        if (lineUp.attendants[i] != 0) info.ids.push_back({int(i + 1), lineUp.attendants[i]});
    }
    for (size_t i = 0; i < lineUp.talismans.size(); ++i) {
        if (lineUp.talismans[i] != 0) info.ids.push_back({talismanSlotCode(int(i + 1)), lineUp.talismans[i]});
    }
    return info;
}

/// Checks what a client asks to save: its own attendants, once each, in open positions; talismans once each, in open
/// slots. Attendants move up over the gaps.
LineUp checkedLineUp(Player& p, const std::vector<int>& attIds, const std::vector<int64_t>& main,
                     const std::vector<int64_t>& others) {
    require(attIds.size() <= size_t(kDeployPosNum) && main.size() <= 1 && others.size() <= 2, ResultCode::BadLineUp);
    LineUp lineUp;
    size_t next = 0;
    for (const int tid : attIds) {
        if (tid == 0) continue;
        attendantOf(p, tid);
        require(std::ranges::count(attIds, tid) == 1, ResultCode::BadLineUp);
        require(positionOpen(p, int(next + 1)), ResultCode::NotOpen);
        lineUp.attendants[next++] = tid;
    }
    std::vector<int64_t> talismans = main;
    talismans.resize(1, 0);
    talismans.insert(talismans.end(), others.begin(), others.end());
    for (size_t slot = 0; slot < talismans.size(); ++slot) {
        const int64_t id = talismans[slot];
        if (id == 0) continue;
        require(std::ranges::count(talismans, id) == 1, ResultCode::BadLineUp);
        require(slotOpen(p, int(slot + 1)), ResultCode::NotOpen);
        lineUp.talismans[slot] = id;
    }
    return lineUp;
}

void saveLineUp(Player& p, int flag, int type, const std::vector<int>& attIds, const std::vector<int64_t>& main,
                const std::vector<int64_t>& others) {
    LineUps& lineUps = p.state<LineUps>();
    const LineUp lineUp = checkedLineUp(p, attIds, main, others);
    if (flag == int(E_DEPLOY_FLAG::TROOP)) {
        require(type >= 1 && type <= kTroopCount, ResultCode::BadLineUp);
        // An attendant or talisman marches with one troop only.
        for (const auto& [troop, other] : lineUps.troops) {
            if (troop == type) continue;
            for (const int tid : lineUp.attendants) {
                require(tid == 0 || std::ranges::count(other.attendants, tid) == 0, ResultCode::BadLineUp);
            }
            for (const int64_t id : lineUp.talismans) {
                require(id == 0 || std::ranges::count(other.talismans, id) == 0, ResultCode::BadLineUp);
            }
        }
        lineUps.troops[type] = lineUp;
    } else {
        require(flag == int(E_DEPLOY_FLAG::KIND) && type >= 0, ResultCode::BadLineUp);
        lineUps.kinds[type] = lineUp;
    }
    p.pushAfterReply(cmd::BattleQueue, {.deploy_info = {describe(flag, type, lineUp)}});
}

s2c_battle_queue queue(Player& p, int flag, int type) {
    const LineUps& lineUps = p.state<LineUps>();
    s2c_battle_queue reply;
    if (flag == int(E_DEPLOY_FLAG::ALL)) {
        for (const auto& [kind, lineUp] : lineUps.kinds) reply.deploy_info.push_back(describe(0, kind, lineUp));
        for (const auto& [troop, lineUp] : lineUps.troops) reply.deploy_info.push_back(describe(1, troop, lineUp));
        return reply;
    }
    const auto& held = flag == int(E_DEPLOY_FLAG::TROOP) ? lineUps.troops : lineUps.kinds;
    if (const auto found = held.find(type); found != held.end())
        reply.deploy_info.push_back(describe(flag == 0 ? 0 : 1, type, found->second));
    return reply;
}

/// Gives every attendant of the troop as many soldiers as it can lead.
s2c_slg_add_soldiers fillTroop(Player& p, int troopId) {
    const LineUp& troop = found(p.state<LineUps>().troops, troopId, ResultCode::NoLineUp);
    s2c_slg_add_soldiers reply{.id = troopId};
    for (const int tid : troop.attendants) {
        if (tid == 0) continue;
        Attendant& attendant = attendantOf(p, tid);
        attendant.soldiers = AttendantRules::calcSoldierMax(tid, attendant.level, attendant.breach);
        reply.att_soldier_info.push_back({tid, attendant.soldiers});
    }
    require(!reply.att_soldier_info.empty(), ResultCode::NoLineUp);
    return reply;
}

/// Moves a place of one troop to another; a place is an attendant position or a talisman slot code. What stood at the
/// target goes the other way.
void swapPlaces(Player& p, int fromTroop, int fromPos, int toTroop, int toPos) {
    LineUps& lineUps = p.state<LineUps>();
    require(fromTroop >= 1 && fromTroop <= kTroopCount && toTroop >= 1 && toTroop <= kTroopCount);
    LineUp& from = lineUps.troops[fromTroop];
    LineUp& to = lineUps.troops[toTroop];
    const auto slotOf = [](int code) {
        for (int slot = 1; slot <= kDeployTalismanNum; ++slot) {
            if (talismanSlotCode(slot) == code) return slot;
        }
        refuse(ResultCode::BadLineUp);
    };
    if (fromPos >= 1 && fromPos <= kDeployPosNum && toPos >= 1 && toPos <= kDeployPosNum) {
        require(positionOpen(p, fromPos) && positionOpen(p, toPos), ResultCode::NotOpen);
        std::swap(from.attendants[size_t(fromPos - 1)], to.attendants[size_t(toPos - 1)]);
    } else {
        std::swap(from.talismans[size_t(slotOf(fromPos) - 1)], to.talismans[size_t(slotOf(toPos) - 1)]);
    }
    p.pushAfterReply(cmd::BattleQueue, {.deploy_info = {describe(1, fromTroop, from), describe(1, toTroop, to)}});
}

/// A new line-up of the strongest attendants in the open positions.
void seedLineUps(Player& p) {
    LineUp lineUp;
    size_t next = 0;
    for (const int tid : strongestAttendants(p, kDeployPosNum)) {
        if (positionOpen(p, int(next + 1))) lineUp.attendants[next++] = tid;
    }
    LineUps& lineUps = p.state<LineUps>();
    lineUps.kinds[int(E_DEPLOY_TYPE::ATTENDANT)] = lineUp;
    lineUps.dungeonSoldiers = kSeedDungeonSoldiers;
}

/// The mid-game account also has its first troop formed, of the two attendants after the strongest three.
void seedTroop(Player& p) {
    const std::vector<int> strongest = strongestAttendants(p);
    LineUp troop;
    for (size_t i = 3; i < strongest.size() && i < 5; ++i) troop.attendants[i - 3] = strongest[i];
    p.state<LineUps>().troops[1] = troop;
}

}  // namespace

LineUp lineUpOf(Player& player, int kind) {
    const auto& kinds = player.state<LineUps>().kinds;
    const auto found = kinds.find(kind);
    return found == kinds.end() ? LineUp{} : found->second;
}

std::vector<int> fightingAttendants(Player& player, int kind, const std::vector<HelpPlacement>& helpers) {
    std::vector<int> own = lineUpOf(player, kind).attendants;
    std::erase(own, 0);
    std::vector<int> fighting(kDeployPosNum, 0);
    for (const HelpPlacement& help : helpers) {
        require(help.pos >= 1 && help.pos <= kDeployPosNum && fighting[size_t(help.pos - 1)] == 0,
                ResultCode::BadLineUp);
        fighting[size_t(help.pos - 1)] = help.att_id;
    }
    size_t next = 0;
    for (int& place : fighting) {
        if (place == 0 && next < own.size()) place = own[next++];
    }
    return fighting;
}

void placeLineUp(Player& player, int kind, LineUp lineUp) {
    player.state<LineUps>().kinds[kind] = std::move(lineUp);
}

FEATURE(Deploy) {
    after("AttendantSeeds");
    onSeed([](Player& p) { seedLineUps(p); });
    onSeed(Profile::MidGame, seedTroop);

    on(cmd::DeployQueue, [](Player& p, int flag, int type, const std::vector<int>& attIds,
                            const std::vector<int64_t>& main, const std::vector<int64_t>& others) {
        saveLineUp(p, flag, type, attIds, main, others);
    });
    on(cmd::BattleQueue, queue);
    on(cmd::SlgAddSoldiers, fillTroop);
    on(cmd::SlgChangePos, swapPlaces);
    on(cmd::NormalDupSoldier, [](Player& p) { return s2c_normal_dup_soldier{.num = p.state<LineUps>().dungeonSoldiers}; });
}

}  // namespace server
