// Developing attendants: levels, breakthroughs, inner pellets, spirit and rebirth.
#include "server/Feature.h"
#include "server/features/attendant.h"
#include "types/SystemFuncType.h"

namespace server {
namespace {

using Rule = AttendantRules;

// Pushes before it announces, so the client's copy goes out ahead of anything the listeners do. A
// count of 0 sends the push alone: essence that completes no level changes what is shown, but is
// no level-up.
void report(Player& player, int tid, AttendantChange change, int count = 1) {
    pushAttendant(player, tid);
    if (count > 0) player.announce(AttendantChanged{tid, change, count});
}

/// Essence that does not complete a level still goes into it.
void upgrade(Player& player, int tid, int isBatch) {
    Attendant& attendant = attendantOf(player, tid);
    const int cap =
        std::min(Rule::levelCapOf(int(player.holds(E_BUILDING_TYPE::JULINGTAI))), Rule::getAttendantMaxLevel());
    // The table's own maximum is tested before the building's cap, so a fully grown attendant gets
    // `LevelIsFull` and not `AtLevelCap`.
    require(attendant.level < Rule::getAttendantMaxLevel(), ResultCode::LevelIsFull);
    require(attendant.level < cap, AttendantCode::AtLevelCap);

    const int before = attendant.level, target = isBatch == kUpgradeOneKey ? cap : before + 1;
    // Experience is a running total, and row N holds the total at which level N is complete. From
    // level 4 to target 6, with 700 stored and row 5 at 1000, 300 is missing. If the player can
    // pay only part of it, the loop below stops at whatever level the total reaches.
    const int64_t missing = ExpAttendantConfig.at(target - 1).exp - attendant.exp;
    const int64_t spent = player.chargeUpTo(E_CURRENCY_ATTR::SEYEN, missing, E_SOURCE::ATTENDANT_UPGRADE);
    attendant.exp += spent;
    while (attendant.level < target && attendant.exp >= ExpAttendantConfig.at(attendant.level).exp) ++attendant.level;
    const int gained = attendant.level - before;
    // Experience from `addAttendantExp` can complete a level without any charge, so the refusal
    // needs both to be zero; nothing has been taken or changed then.
    require(spent > 0 || gained > 0, AttendantCode::LacksEssence);
    report(player, tid, AttendantChange::LevelUp, gained);
}

void breakThrough(Player& player, int tid) {
    Attendant& attendant = attendantOf(player, tid);
    require(attendant.breach < Rule::kLastBreachStep, AttendantCode::FullyBrokenThrough);
    require(Rule::isNeedToBreach(tid, attendant.breach, attendant.level), ResultCode::LevelTooLow);
    require(player.holds(E_BASE_ATTR::DH_ID) >= Rule::getBreachDHLImit(tid, attendant.breach), ResultCode::RankTooLow);
    // The price belongs to the step being left, so it must be read before `breach` moves on.
    player.charge(Rule::getBreachComsume(tid, attendant.breach), E_SOURCE::ATT_BREACH);
    ++attendant.breach;
    report(player, tid, AttendantChange::Breakthrough);
}

// Walks the quality rows, taking each rate off the ticket until it is used up. With rates of 6000,
// 3000 and 1000, a ticket of 6500 leaves 500 after the first row and falls below zero at the
// second, which wins. A rate of 0 is never drawn, and both rate columns must add up to 10000 or a
// high ticket runs into the failure.
Pellet rollPellet(Random& random, int hole, WashKind kind) {
    int64_t ticket = random.between(1, 10000);
    for (const AttInnerPelletQualityRow& row : AttInnerPelletQualityConfig) {
        ticket -= kind == WashKind::NORMAL ? row.pellet_rate : row.gold_rate;
        if (ticket <= 0) return {hole, row.lv, int(random.between(row.percentage.lowest, row.percentage.highest))};
    }
    fail("the chances of the pellet qualities do not add up");
}

// The hole must already have its pellet. The reply is filled before the change is announced, so it
// describes the attendant as this command left it.
s2c_attendant_pellet reportPellet(Player& player, const Attendant& attendant, int hole, AttendantChange change) {
    const Pellet& pellet = attendant.pellets.at(hole);
    const s2c_attendant_pellet reply{
        .qlv = pellet.quality, .percent = pellet.percent, .pellet_attr = recordOf(player, attendant).pellet_attr};
    report(player, attendant.tid, change);
    return reply;
}

// Looks at the present level, so after a rebirth a pellet that is still stored cannot be washed
// until its hole reopens.
Attendant& attendantWithHole(Player& player, int tid, int hole) {
    Attendant& attendant = attendantOf(player, tid);
    require(PelletRules::isThisPelletOpen(attendant.level, hole), ResultCode::LevelTooLow);
    return attendant;
}

s2c_attendant_pellet activatePellet(Player& player, int tid, int hole) {
    Attendant& attendant = attendantWithHole(player, tid, hole);
    // Holes fill in order and without gaps, so the size names the next one: with 4 pellets only
    // hole 5 passes. This also keeps an activated pellet from being rolled again for free.
    require(hole == int(attendant.pellets.size()) + 1, AttendantCode::HoleNotNext);
    attendant.pellets[hole] = rollPellet(player.world.random, hole, WashKind::NORMAL);
    return reportPellet(player, attendant, hole, AttendantChange::PelletActivated);
}

/// The safe lock must be held, but is spent only when it keeps a worse result away.
s2c_attendant_pellet washPellet(Player& player, int tid, int hole, WashKind kind, int safe) {
    Attendant& attendant = attendantWithHole(player, tid, hole);
    Pellet& pellet = found(attendant.pellets, hole, AttendantCode::HoleNotActivated);
    require(kind == WashKind::NORMAL || kind == WashKind::HIGH_LEVEL);
    require(!PelletRules::isPerfect(pellet), AttendantCode::PelletIsPerfect);
    const AttInnerPelletRow& row = PelletRules::getPelletHoleData(BaseAttendantConfig.at(tid).inner_pellet_type, hole);
    player.charge(row.washCost(kind), E_SOURCE::PELLET);
    // Checked before the roll, so the lock's price is there if the result turns out worse; and
    // after the wash is charged, so it counts what that has left.
    if (safe) player.requireHolding(row.cost_safe);

    const Pellet rolled = rollPellet(player.world.random, hole, kind);
    // Only the percentage is compared, not the quality. Against 62, a roll of 58 is dropped and
    // costs the lock, while another 62 replaces the pellet and leaves the lock unspent.
    const bool kept = safe && rolled.percent < pellet.percent;
    if (kept) {
        player.charge(row.cost_safe, E_SOURCE::PELLET);
    } else {
        pellet = rolled;
    }
    s2c_attendant_pellet reply = reportPellet(player, attendant, hole, AttendantChange::PelletWashed);
    reply.safe_tri = kept;
    return reply;
}

void rebirth(Player& player, int tid) {
    Attendant& attendant = attendantOf(player, tid);
    require(BaseAttendantConfig.at(tid).gradation <= rebirthGradationOf(player), ResultCode::NotOpen);
    require(attendant.level > 1, AttendantCode::NothingToReturn);

    // The terms depend on the level and breach that are reset below, so they have to be worked out
    // first.
    const RebirthTerms terms = Rule::rebirthTerms(tid, attendant.level, attendant.breach);
    player.charge({{E_CURRENCY_ATTR::GOLD, terms.gold}}, E_SOURCE::ATTENDANT_REBORN);
    // The total counts from level 1, so this returns everything put in, including what had not yet
    // completed a level.
    const int64_t essence = std::exchange(attendant.exp, 0);
    attendant.level = 1;
    attendant.breach = 0;
    // Soldiers beyond what a level 1 attendant without breakthroughs can lead are cut off;
    // pellets, spirit and star stay as they are.
    attendant.soldiers = std::min(attendant.soldiers, Rule::calcSoldierMax(tid, 1, 0));
    player.grant({{E_CURRENCY_ATTR::SEYEN, essence},
                  {E_CURRENCY_ATTR::SILVER, terms.silver},
                  {E_CURRENCY_ATTR::FIRE_SPIRIT, terms.souls}},
                 E_SOURCE::ATTENDANT_REBORN);
    report(player, tid, AttendantChange::Rebirth);
}

/// Stores what has recovered, and keeps the time that has run towards the next point.
rec_att_spirit& settledSpirit(Player& player, int tid) {
    rec_att_spirit& stored = attendantOf(player, tid).spirit;
    const int64_t now = player.world.now();
    const SpiritState state = Rule::recoverSpirit(stored.spirit, stored.last_recover, now);
    // With a point every 300 seconds and the next due in 100, the stored time is 200 seconds ago,
    // so those 200 still count. At full spirit the clock is set to now, or the time spent full
    // would count as recovery after the next spending.
    const bool isFull = state.spirit >= Rule::maxSpirit();
    return stored = {state.spirit, isFull ? now : state.nextPointAt - Rule::secondsPerSpirit()};
}

s2c_attendant_spirit addSpirit(Player& player, int tid, int64_t count) {
    rec_att_spirit& stored = settledSpirit(player, tid);
    require(count > 0);
    require(stored.spirit < Rule::maxSpirit(), AttendantCode::SpiritIsFull);
    // Takes no more items than the spirit has room for: an order of 10 where 3 fill it charges 3.
    // The minimum is taken in 64 bits, so a huge count cannot wrap in the cast.
    const int used = int(std::min<int64_t>(count, Rule::spiritItemsToFill(stored.spirit)));
    player.charge({AttrTriple::item(SpitetItemId, used)}, E_SOURCE::USE_IETM);
    stored.spirit += used * Rule::spiritPerItem();
    return {.id = tid, .spirit = stored.spirit, .last_recover = stored.last_recover, .use_num = used};
}

}  // namespace

int rebirthGradationOf(const Player& player) {
    // Searches from the top down, so a held technology counts even if those of lower gradations
    // are missing.
    int gradation = Rule::kGradationBeyondRebirth - 1;
    while (gradation > 0 && player.holds({E_ROLE_ATTR_TYPE::SLG_TECH, Rule::rebirthTech(gradation)}) == 0) --gradation;
    return gradation;
}

void addAttendantExp(Player& player, int tid, int64_t exp) {
    Attendant& attendant = attendantOf(player, tid);
    // The level stays as it is even when the total now passes its row; `upgrade` turns the surplus
    // into levels.
    attendant.exp += exp;
    player.push(cmd::AttendantExpPush, {{{tid, attendant.exp}}});
}

int spiritOf(Player& player, int tid) {
    // Takes a mutable player because reading the spirit also stores the recovery.
    return settledSpirit(player, tid).spirit;
}

void spendSpirit(Player& player, int tid, int points) {
    rec_att_spirit& stored = settledSpirit(player, tid);
    require(stored.spirit >= points, AttendantCode::LacksSpirit);
    stored.spirit -= points;
    pushAttendant(player, tid);
}

void spendMarchSpirit(Player& player, const std::vector<int>& tids) {
    // All are checked before any is charged, so one tired attendant cannot leave the others with
    // spirit already taken.
    for (const int tid : tids) require(Rule::mayMarchWithSpirit(spiritOf(player, tid)), AttendantCode::LacksSpirit);
    for (const int tid : tids) {
        rec_att_spirit& stored = settledSpirit(player, tid);
        const int taken = Rule::spiritTakenByMarch(stored.spirit);
        if (taken == 0) continue;
        stored.spirit -= taken;
        pushAttendant(player, tid);
    }
}

FEATURE(AttendantGrowth) {
    // The detail's pages, each behind the function that its tab or button checks.
    on(cmd::AttendantUpgrade, E_SYSTEM_TYPE::ATTENDANT_DETAIL, upgrade);
    on(cmd::AttendantBreach, E_SYSTEM_ID::ATTENDANT_BREACH, breakThrough);
    on(cmd::PelletActivate, E_SYSTEM_ID::ATTENDANT_PELLET, activatePellet);
    on(cmd::PelletWash, E_SYSTEM_ID::ATTENDANT_PELLET, washPellet);
    on(cmd::AttendantReborn, E_SYSTEM_TYPE::ATTENDANT, rebirth);
    // Spirit is refilled from the world map's troop picker as well, which stands behind the map alone.
    on(cmd::AttendantAddSpirit, addSpirit);
    // Star-up is switched off.
    on(cmd::AttendantUpgradeStar, [](Player&) { refuse(ResultCode::NotOpen); });
}

}  // namespace server
