/*
 * Keeps the line-ups of attendants and talismans, one map by kind of fight and one by troop, and
 * turns them into fighters, power and soldiers. A line-up sent by a client goes through
 * `checkedLineUp` before `saveLineUp` stores it, while the seeds and `placeLineUp` write directly.
 * Other features get their fighters from `fightingAttendants`, `fightingTalismans` and
 * `troopTalismans`. A client's edits to a troop need `troopAtHome` to hold. Attendants lent within
 * a guild are kept in `HelpLending`, where `lend` sets the loan and `useHelper` counts the
 * borrowing.
 */
#include "server/features/deploy.h"

#include "config/DailyDungeonConfig.h"
#include "config/EquipmentRules.h"
#include "config/GameSystemConfig.h"
#include "config/LineUpPower.h"
#include "config/TalismanRules.h"
#include "server/Feature.h"
#include "server/features/attendant.h"
#include "server/features/game_system.h"
#include "server/features/home.h"
#include "server/features/player.h"
#include "server/features/talisman.h"
#include "server/features/world.h"
#include "types/DeployType.h"

namespace server {

namespace {

constexpr int kTroopCount = 5;
namespace code {
constexpr int TroopOutSave = 18003001;
constexpr int TroopOutFill = 18020001;
constexpr int TroopOutMove = 18021001;
}  // namespace code
/// What a new account may take into dungeon fights.
constexpr int64_t kSeedDungeonSoldiers = 30000;

/// The kinds of `E_DEPLOY_TYPE`, and the two of each daily-dungeon group.
bool isLineUpKind(int type) {
    switch (E_DEPLOY_TYPE(type)) {
        case E_DEPLOY_TYPE::ATTENDANT:
        case E_DEPLOY_TYPE::BOW:
        case E_DEPLOY_TYPE::BOW_ATK:
        case E_DEPLOY_TYPE::BOW_SS_DEF:
        case E_DEPLOY_TYPE::BOW_SS_ATK:
        case E_DEPLOY_TYPE::MONSTER_DUP:
        case E_DEPLOY_TYPE::LING_SHAN:
        case E_DEPLOY_TYPE::SLG_TREASURE: return true;
    }
    // Type 100101 splits into group 1001 and remainder 1, the kind that group uses for difficulty
    // 1; a remainder above 1 is no kind.
    return type % 100 <= 1 && DailyDungeonConfig.contains(type / 100);
}

// Positions are stored from 0 and sent from 1; talismans go into the same list under their slot
// codes. Empty places are left out.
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

/// Checks what a client asks to save: its own attendants, once each, in open positions; its own talismans, once each,
/// in open slots. Attendants move up over the gaps.
LineUp checkedLineUp(Player& p, const std::vector<int>& attIds, const std::vector<int64_t>& main,
                     const std::vector<int64_t>& others) {
    // The sizes bound the indexing below: `next` can't pass the number of positions, and the
    // talismans make at most three slots.
    require(attIds.size() <= size_t(kDeployPosNum) && main.size() <= 1 && others.size() <= 2, ResultCode::BadLineUp);
    LineUp lineUp;
    size_t next = 0;
    for (const int tid : attIds) {
        if (tid == 0) continue;
        attendantOf(p, tid);
        require(std::ranges::count(attIds, tid) == 1, ResultCode::BadLineUp);
        // The position tested is the one after moving up: from 0, 12, 0, 15 the attendants 12 and
        // 15 need positions 1 and 2 open.
        require(positionIsOpen(p, int(next + 1)), ResultCode::NotOpen);
        lineUp.attendants[next++] = tid;
    }
    std::vector<int64_t> talismans = main;
    // The main talisman keeps slot 1 even when none is sent: no main and others 7 and 8 give 0, 7,
    // 8. Unlike attendants, talismans do not move up, since the slot decides whether one fights as
    // the main talisman.
    talismans.resize(1, 0);
    talismans.insert(talismans.end(), others.begin(), others.end());
    for (size_t slot = 0; slot < talismans.size(); ++slot) {
        const int64_t id = talismans[slot];
        if (id == 0) continue;
        require(findTalisman(p, id) && std::ranges::count(talismans, id) == 1, ResultCode::BadLineUp);
        require(talismanSlotIsOpen(p, int(slot + 1)), ResultCode::NotOpen);
        lineUp.talismans[slot] = id;
    }
    return lineUp;
}

/// A troop that stands at home, or has never left it.
bool troopAtHome(const Player& p, int troopId) {
    const auto& troops = readSide(p).troops;
    const auto found = troops.find(troopId);
    return found == troops.end() || SLG_TEAM_MODIFY_ST(found->second.info.state);
}

void saveLineUp(Player& p, int flag, int type, const std::vector<int>& attIds, const std::vector<int64_t>& main,
                const std::vector<int64_t>& others) {
    LineUps& lineUps = p.state<LineUps>();
    // Everything is checked before the first write, so a refused request leaves the stored
    // line-ups as they were.
    const LineUp lineUp = checkedLineUp(p, attIds, main, others);
    if (flag == int(E_DEPLOY_FLAG::TROOP)) {
        require(type >= 1 && type <= kTroopCount, ResultCode::BadLineUp);
        // As the troop editor opens only for a troop at home, a troop away keeps the line-up it left with.
        require(troopAtHome(p, type), code::TroopOutSave);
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
        // The troop's power follows its attendants.
        pushTroop(p, type);
    } else {
        require(flag == int(E_DEPLOY_FLAG::KIND) && isLineUpKind(type), ResultCode::BadLineUp);
        lineUps.kinds[type] = lineUp;
    }
    // The client gets the line-up as stored, which differs from what it sent once gaps are closed.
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
    // Flags other than `ALL` and `TROOP` read the kinds, and a line-up that was never saved gives
    // an empty reply.
    const auto& held = flag == int(E_DEPLOY_FLAG::TROOP) ? lineUps.troops : lineUps.kinds;
    if (const auto found = held.find(type); found != held.end())
        reply.deploy_info.push_back(describe(flag == 0 ? 0 : 1, type, found->second));
    return reply;
}

/// Fills every attendant of the line-up that the player still owns, as far as the soldiers at home go.
s2c_slg_add_soldiers soldiersFromHome(Player& p, int troopId, const LineUp& troop) {
    s2c_slg_add_soldiers reply{.id = troopId};
    auto& owned = p.state<Attendants>().owned;
    for (const int tid : troop.attendants) {
        const auto attendant = owned.find(tid);
        if (tid == 0 || attendant == owned.end()) continue;
        Attendant& leader = attendant->second;
        const int64_t room = AttendantRules::calcSoldierMax(tid, leader.level, leader.breach) - leader.soldiers;
        // Earlier positions fill first: with room for 500 and 800 and 900 soldiers at home, the
        // first takes 500 and the second 400.
        leader.soldiers += decltype(leader.soldiers)(takeHomeSoldiers(p, room));
        // Listed even when nothing was added, so an empty list means that no owned attendant
        // stands in the troop, not that soldiers ran out.
        reply.att_soldier_info.push_back({tid, leader.soldiers});
    }
    return reply;
}

s2c_slg_add_soldiers fillTroop(Player& p, int troopId) {
    require(troopAtHome(p, troopId), code::TroopOutFill);
    const LineUp& troop = found(p.state<LineUps>().troops, troopId, ResultCode::NoLineUp);
    s2c_slg_add_soldiers reply = soldiersFromHome(p, troopId, troop);
    require(!reply.att_soldier_info.empty(), ResultCode::NoLineUp);
    return reply;
}

/// Moves a place of one troop to another; a place is an attendant position or a talisman slot code. What stood at the
/// target goes the other way.
void swapPlaces(Player& p, int fromTroop, int fromPos, int toTroop, int toPos) {
    LineUps& lineUps = p.state<LineUps>();
    // The numbers are checked before `troops[...]` below, which would otherwise add an entry for a
    // troop that does not exist.
    require(fromTroop >= 1 && fromTroop <= kTroopCount && toTroop >= 1 && toTroop <= kTroopCount);
    require(troopAtHome(p, fromTroop) && troopAtHome(p, toTroop), code::TroopOutMove);
    // A troop without a line-up gets an empty one here, so an attendant can move into a troop
    // never formed before. For a move within one troop both references name the same line-up.
    LineUp& from = lineUps.troops[fromTroop];
    LineUp& to = lineUps.troops[toTroop];
    const auto slotOf = [](int code) {
        for (int slot = 1; slot <= kDeployTalismanNum; ++slot) {
            if (talismanSlotCode(slot) == code) return slot;
        }
        refuse(ResultCode::BadLineUp);
    };
    // Both places must be attendant positions for this branch; a mixed pair goes on to the
    // talisman branch.
    if (fromPos >= 1 && fromPos <= kDeployPosNum && toPos >= 1 && toPos <= kDeployPosNum) {
        require(positionIsOpen(p, fromPos) && positionIsOpen(p, toPos), ResultCode::NotOpen);
        std::swap(from.attendants[size_t(fromPos - 1)], to.attendants[size_t(toPos - 1)]);
        // Between troops the attendants move up over the gap that the move leaves.
        if (fromTroop != toTroop) {
            for (LineUp* lineUp : {&from, &to}) {
                // Keeps the order of those that stay: 12, 0, 15 becomes 12, 15, 0. Within one
                // troop a gap is left where the move made it.
                std::ranges::stable_partition(lineUp->attendants, [](int tid) { return tid != 0; });
            }
        }
    } else {
        const int fromSlot = slotOf(fromPos), toSlot = slotOf(toPos);
        require(talismanSlotIsOpen(p, fromSlot) && talismanSlotIsOpen(p, toSlot), ResultCode::NotOpen);
        std::swap(from.talismans[size_t(fromSlot - 1)], to.talismans[size_t(toSlot - 1)]);
    }
    p.pushAfterReply(cmd::BattleQueue, {.deploy_info = {describe(1, fromTroop, from), describe(1, toTroop, to)}});
    pushTroop(p, fromTroop);
    if (toTroop != fromTroop) pushTroop(p, toTroop);
}

/// A new line-up of the strongest attendants in the positions whose functions have opened.
void seedLineUps(Player& p) {
    LineUp lineUp;
    size_t next = 0;
    for (const int tid : strongestAttendants(p, kDeployPosNum)) {
        const std::optional<int> system = EquipmentRules::systemOfPosition(int(next + 1));
        // `next` advances only when a place is filled, so the first closed position ends the
        // filling: with 1 and 2 open and 3 closed, the two strongest are placed and the rest find
        // 3 closed again.
        if (!system || isFunctionOpen(p, *system)) lineUp.attendants[next++] = tid;
    }
    LineUps& lineUps = p.state<LineUps>();
    lineUps.kinds[int(E_DEPLOY_TYPE::ATTENDANT)] = lineUp;
    lineUps.dungeonSoldiers = kSeedDungeonSoldiers;
}

/// The mid-game account has set up its season and ladder defences as its main line-up; the talismans' seeds add
/// theirs.
void seedDefences(Player& p) {
    // Only the attendants are copied, so talismans already placed in these kinds stay.
    // `seedLineUps` must have stored the main line-up first, or empty ones are copied.
    LineUps& lineUps = p.state<LineUps>();
    for (const E_DEPLOY_TYPE kind : {E_DEPLOY_TYPE::BOW, E_DEPLOY_TYPE::BOW_SS_DEF})
        lineUps.kinds[toInt(kind)].attendants = lineUps.kinds[toInt(E_DEPLOY_TYPE::ATTENDANT)].attendants;
}

/// The mid-game account also has its first troop formed, of the two attendants after the strongest three.
void seedTroop(Player& p) {
    const std::vector<int> strongest = strongestAttendants(p);
    LineUp troop;
    // Indices 3 and 4 become positions 1 and 2; with four attendants owned one place is filled,
    // with three or fewer the troop stays empty.
    for (size_t i = 3; i < strongest.size() && i < 5; ++i) troop.attendants[i - 3] = strongest[i];
    p.state<LineUps>().troops[1] = troop;
}

/// A borrowed attendant must be lent by a member of the player's own guild, not by the player, and not have fought for
/// the player today; the day's allowance must not be spent. Using it counts.
void useHelper(Player& p, const HelpPlacement& help) {
    const int64_t guild = leagueOf(p);
    // A guild of 0 means none; without this test two players outside any guild would match below.
    require(guild != 0 && help.player_id != p.uid(), ResultCode::BadLineUp);
    Player& lender = found(p.world.findPlayer(help.player_id), ResultCode::NoSuchPlayer);
    require(leagueOf(lender) == guild && lender.state<HelpLending>().lent == help.att_id, ResultCode::BadLineUp);
    HelpLending& mine = p.state<HelpLending>();
    int used = 0;
    for (const auto& [from, times] : mine.usedFrom) used += times;
    require(used < kDailyHelps && mine.usedFrom[help.player_id] == 0, ResultCode::BadLineUp);
    // Counted as the line-up is put together, before the fight, so a lost fight also spends the
    // help.
    ++mine.usedFrom[help.player_id];
}

s2c_league_help_info helpInfo(Player& p) {
    s2c_league_help_info info;
    const int64_t guild = leagueOf(p);
    if (guild == 0) return info;
    const HelpLending& mine = p.state<HelpLending>();
    int usedCount = 0;
    for (const auto& [from, times] : mine.usedFrom) usedCount += times;
    info.can_use = std::max(0, kDailyHelps - usedCount);
    if (mine.lent != 0) info.my_att.push_back(recordOf(p, attendantOf(p, mine.lent)));
    for (const Player& member : p.world.players()) {
        const int lent = member.state<HelpLending>().lent;
        if (lent == 0 || leagueOf(member) != guild || member.uid() == p.uid()) continue;
        const auto used = mine.usedFrom.find(member.uid());
        // A lender already used today stays in the list, with the times used.
        info.league_atts.push_back({.player_id = member.uid(),
                                    .name = nameOf(member),
                                    .dh = rankOf(member),
                                    .used = used == mine.usedFrom.end() ? 0 : used->second,
                                    .att = {recordOf(member, attendantOf(member, lent))}});
    }
    return info;
}

void lend(Player& p, int tid) {
    require(leagueOf(p) != 0, ResultCode::NotOpen);
    HelpLending& mine = p.state<HelpLending>();
    // 0 takes the lent attendant back. To lend another, the one lent must come back first: with 12
    // lent, a request for 15 is refused until 0 was sent.
    if (tid == 0) {
        require(mine.lent != 0);
    } else {
        attendantOf(p, tid);
        require(mine.lent == 0, ResultCode::Failed);
    }
    mine.lent = tid;
}

}  // namespace

bool positionIsOpen(Player& player, int position) {
    const std::optional<int> system = EquipmentRules::systemOfPosition(position);
    return !system || mayUseFunction(player, *system);
}

bool talismanSlotIsOpen(Player& player, int slot) {
    // Slots count from 1, the table from 0; `at` throws for a slot outside the table.
    return mayUseFunction(player, TALISMAN_SLOT_OPEN_SYS.at(size_t(slot - 1)));
}

// Returns a copy, and an empty line-up for a kind never saved, so callers need no check of their
// own.
LineUp lineUpOf(const Player& player, int kind) {
    const auto& kinds = player.state<LineUps>().kinds;
    const auto found = kinds.find(kind);
    return found == kinds.end() ? LineUp{} : found->second;
}

// Borrowed attendants take the positions asked for, then the player's own fill the free ones in
// order: own 12 and 15 with helper 30 at position 2 give 12, 30, 15. Own ones beyond the last free
// position stay out. The result has an entry for every position, 0 where nobody stands.
std::vector<int> fightingAttendants(Player& player, int kind, const std::vector<HelpPlacement>& helpers) {
    std::vector<int> own = lineUpOf(player, kind).attendants;
    std::erase(own, 0);
    std::vector<int> fighting(kDeployPosNum, 0);
    for (const HelpPlacement& help : helpers) {
        require(help.pos >= 1 && help.pos <= kDeployPosNum && fighting[size_t(help.pos - 1)] == 0,
                ResultCode::BadLineUp);
        useHelper(player, help);
        fighting[size_t(help.pos - 1)] = help.att_id;
    }
    size_t next = 0;
    for (int& place : fighting) {
        if (place == 0 && next < own.size()) place = own[next++];
    }
    return fighting;
}

namespace {

/// A talisman of a line-up's slot (from 0, the main one's) as it fights.
TalismanFighter talismanFighterOf(const TalismanWireRecord& talisman, size_t slot) {
    return {.tid = talisman.tid,
            .master = slot == 0 ? 0 : 1,
            .level = std::max(talisman.level, 1),
            .star = talisman.star,
            .skill = TalismanRules::getSkillId(talisman.tid, talisman.star),
            .souls = TalismanRules::parseSoulList(talisman.t_soul_list, talisman.t_soul_level, talisman.tid)};
}

std::vector<TalismanFighter> talismansInSlots(const Player& player, const std::vector<int64_t>& slots) {
    std::vector<TalismanFighter> fighting;
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        // The original slot is passed on, so a talisman in slot 2 does not become the main one
        // when slot 1 is empty. Ids no longer found are passed over.
        if (const TalismanWireRecord* held = slots[slot] == 0 ? nullptr : findTalisman(player, slots[slot]))
            fighting.push_back(talismanFighterOf(*held, slot));
    }
    return fighting;
}

}  // namespace

std::vector<TalismanFighter> fightingTalismans(const Player& player, int kind) {
    return talismansInSlots(player, lineUpOf(player, kind).talismans);
}

std::vector<TalismanFighter> troopTalismans(Player& player, int troopId) {
    const auto& troops = player.state<LineUps>().troops;
    const auto troop = troops.find(troopId);
    return troop == troops.end() ? std::vector<TalismanFighter>{} : talismansInSlots(player, troop->second.talismans);
}

// Collects the attendants, the player's own values, soldiers, talismans and equipment into
// `LineUpParts`, which `lineUpPower` turns into one number. Soldiers count at the full strength of
// the attendants, not at what they hold now.
int64_t troopPower(const Player& player, const LineUp& lineUp) {
    auto& owned = player.state<Attendants>().owned;
    std::vector<int> attendants;
    for (const int tid : lineUp.attendants) {
        // Attendants no longer owned count as absent; if none is left, the power is 0.
        if (tid != 0 && owned.contains(tid)) attendants.push_back(tid);
    }
    if (attendants.empty()) return 0;
    LineUpParts parts{.halo = haloPercent(attendants)};
    const FightAttrs own = ownFightValues(player);
    for (const E_FIGHT_ATTR attr : kLineUpPowerAttrs) {
        if (const auto value = own.find(attr); value != own.end()) parts.own[attr] = value->second;
    }
    for (const auto& [attr, level] : {std::pair(E_FIGHT_ATTR::DAM_LEVEL, &parts.damageLevel),
                                      std::pair(E_FIGHT_ATTR::RESIST_LEVEL, &parts.resistLevel)}) {
        if (const auto value = own.find(attr); value != own.end()) *level = value->second;
    }
    int64_t need = 0;
    for (const int tid : attendants) {
        const Attendant& attendant = owned.at(tid);
        // The base attributes as the attendant's record tells them: the last entry of each kind.
        std::map<int, double> base;
        for (const rec_attr& entry : recordOf(player, attendant).base_attr) base[entry.subtype] = entry.value;
        for (const auto& [subtype, value] : base) parts.attendants[E_FIGHT_ATTR(subtype)] += value;
        need += AttendantRules::calcSoldierMax(tid, attendant.level, attendant.breach);
    }
    parts.soldiers = soldierAttrs(worldParamsOf(player).soldier_lv, need);
    for (const int64_t id : lineUp.talismans) {
        if (const TalismanWireRecord* talisman = id == 0 ? nullptr : findTalisman(player, id)) {
            addTalismanAttrs(
                parts, talisman->tid, talisman->star, talisman->level,
                TalismanRules::parseSoulList(talisman->t_soul_list, talisman->t_soul_level, talisman->tid));
        }
    }
    // The equipment of the positions up to the first empty one.
    std::vector<rec_equip_queue> worn;
    // The list starts empty and is filled by whoever handles the event, so the loop below needs
    // this call first.
    player.announce(GatherWornEquipment{worn});
    for (const rec_equip_queue& position : worn) {
        if (position.pos < 1 || position.pos > int(lineUp.attendants.size())) continue;
        const auto first = lineUp.attendants.begin();
        // `find` returns the end of the range only if no position up to this one is empty: for 12,
        // 15, 0, 18 the equipment of positions 1 and 2 counts and that of 4 does not.
        if (std::find(first, first + position.pos, 0) != first + position.pos) continue;
        for (const rec_equip& piece : position.equips) {
            for (const AttrTriple& triple : EquipmentRules::totalAttr(piece.tid, piece.lv))
                parts.equipment[E_FIGHT_ATTR(triple.subtype)] += double(triple.num);
        }
    }
    return lineUpPower(parts);
}

// Replaces the kind's line-up without going through `checkedLineUp`; the caller answers for owned,
// unrepeated ids.
void placeLineUp(Player& player, int kind, LineUp lineUp) {
    player.state<LineUps>().kinds[kind] = std::move(lineUp);
}

// Sets the loan without the tests in `lend`; `helpInfo` later looks the attendant up, so the
// player must own it.
void lendAttendant(Player& player, int tid) {
    player.state<HelpLending>().lent = tid;
}

// Must be called while the troop still counts as at home, or it does nothing. Unlike `fillTroop`,
// it returns quietly when the troop has no line-up.
void fillTroopAsItLeaves(Player& player, int troopId) {
    const auto& troops = player.state<LineUps>().troops;
    const auto troop = troops.find(troopId);
    if (troop == troops.end() || !troopAtHome(player, troopId)) return;
    const int64_t before = homeSoldiersOf(player);
    const s2c_slg_add_soldiers filled = soldiersFromHome(player, troopId, troop->second);
    // The filled list names attendants even when none got soldiers, so the stock at home tells
    // whether anything moved.
    if (homeSoldiersOf(player) != before) player.push(cmd::SlgAddSoldiers, filled);
}

FEATURE(Deploy) {
    after("AttendantSeeds");
    onSeed([](Player& p) { seedLineUps(p); });
    onSeed(Profile::MidGame, seedTroop);
    onSeed(Profile::MidGame, seedDefences);

    on(cmd::DeployQueue,
       [](Player& p, int flag, int type, const std::vector<int>& attIds, const std::vector<int64_t>& main,
          const std::vector<int64_t>& others) { saveLineUp(p, flag, type, attIds, main, others); });
    on(cmd::BattleQueue, queue);
    on(cmd::SlgAddSoldiers, fillTroop);
    on(cmd::SlgChangePos, swapPlaces);
    on(cmd::LeagueHelpInfo, helpInfo);
    on(cmd::LeagueHelp, lend);
    // The lent attendant stays lent; the new day frees the lenders already used and the allowance.
    onDayChange([](Player& p) { p.state<HelpLending>().usedFrom.clear(); });
    on(cmd::NormalDupSoldier,
       [](Player& p) { return s2c_normal_dup_soldier{.num = p.state<LineUps>().dungeonSoldiers}; });
}

}  // namespace server
