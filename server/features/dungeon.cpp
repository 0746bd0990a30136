#include "server/features/dungeon.h"

#include "config/DungeonConfig.h"
#include "config/SystemParamConfig.h"
#include "config/VipConfig.h"
#include "server/Feature.h"
#include "server/features/attendant.h"
#include "server/features/battle.h"
#include "server/features/deploy.h"
#include "server/features/equipment.h"
#include "server/features/player.h"
#include "server/features/recharge.h"
#include "types/DeployType.h"

namespace server {
namespace {

using enum EBatDungeonType;

using namespace DungeonRule;

constexpr int kFirstEquipment = 180111;
/// The clears of a section that can be watched.
constexpr size_t kClearsKept = 5;
/// The section that the furthest rival has beaten, in the last chapter.
constexpr int kFurthestRivalSection = 56;
/// Attendant experience: one pill for every half hour.
constexpr int kExpPill = 10003;
constexpr int64_t kMinutesPerPill = 30;
/// A won section gives each attendant that fought this much experience for each point of mana it cost.
constexpr int64_t kExpPerMana = 2500;
/// The first-step pieces, 180111 to 180114, one after the other by section.
constexpr int kEquipmentKinds = 4;

DungeonProgress& progressOf(Player& p) {
    return p.state<DungeonProgress>();
}
const DungeonProgress& progressOf(const Player& p) {
    return p.state<DungeonProgress>();
}

const DungeonRow& sectionRow(int section) {
    return found(DungeonConfig.find(section), DungeonCode::NoSuchSection);
}

bool isMainLine(const DungeonRow& row) {
    return row.type == toInt(MAIN_LINE) || row.type == kMainLineExType || row.type == toInt(ELITE);
}

rec_hard_dup& eliteRecord(Player& p, int section) {
    rec_hard_dup& record = progressOf(p).elite[section];
    record.id = section;
    return record;
}

int vipAllowance(Player& p, std::pair<int, int> privilege) {
    return findPrvgeCount(vipOf(p), privilege.first, privilege.second);
}

s2c_dungeon_data dataOf(Player& p) {
    const DungeonProgress& progress = progressOf(p);
    s2c_dungeon_data record{.beat_id = progress.beat_id,
                            .q_times = progress.q_times,
                            .handup_info = {progress.idle_section, progress.off_time}};
    for (const auto& [id, elite] : progress.elite) record.hard_dup_info.push_back(elite);
    return record;
}

void pushElite(Player& p, int section) {
    p.push(cmd::DungeonHardUpdate, {.hard_dup = eliteRecord(p, section)});
}

// ---- Idle output

/// The section whose output accrues: the highest beaten one, or the first.
int idleSection(const DungeonProgress& progress) {
    return std::max(progress.idle_section, 1);
}

/// What so many seconds at a section bring, in whole minutes.
AttrList idleOutput(int section, int64_t seconds) {
    const int64_t minutes = std::clamp<int64_t>(seconds, 0, kIdleLimit) / kIdleStep;
    if (minutes == 0) return {};
    AttrList output{
        {E_CURRENCY_ATTR::SILVER, minutes * (10 + section)},
        {E_CURRENCY_ATTR::SEYEN, std::max<int64_t>(1, minutes * (2 + section / 10) / 60)},
    };
    if (const int64_t pills = minutes / kMinutesPerPill; pills > 0) output.push_back(AttrTriple::item(kExpPill, pills));
    if (const int64_t pieces = idlePieces(seconds); pieces > 0)
        output.push_back({E_ROLE_ATTR_TYPE::EQUIP, kFirstEquipment + section % kEquipmentKinds, pieces});
    return output;
}

s2c_dungeon_handup idleOf(Player& p) {
    const DungeonProgress& progress = progressOf(p);
    return {.off_time = progress.off_time,
            .info = idleOutput(idleSection(progress), p.world.now() - progress.off_time)};
}

// ---- Challenges

/// The text-free form of the client's open rule: the first condition, the required section, and no skipping ahead.
void requireOpen(Player& p, const DungeonRow& row) {
    require(isMainLine(row), DungeonCode::NoSuchSection);
    if (!row.condition.empty()) p.requireHolding({row.condition.front()});
    const int beaten = progressOf(p).beat_id;
    require(beaten >= row.dup_limit && beaten + 1 >= row.id, DungeonCode::SectionLocked);
}

/// Challenges left today of an elite section.
int challengesLeft(Player& p, int section) {
    return eliteChallengesLeft(hasMonthCard(p), eliteRecord(p, section).beat_time);
}

/// What winning a section brings on top of its idle output: its own rewards, an elite's first or common ones.
AttrList winAwards(Player& p, const DungeonRow& row) {
    AttrList awards = row.award;
    if (!row.isElite()) return awards;
    if (const DupEliteRow* elite = DupEliteConfig.find(row.id)) {
        const AttrList& extra = eliteRecord(p, row.id).star > 0 ? elite->common_award : elite->first_kill_award;
        awards.insert(awards.end(), extra.begin(), extra.end());
    }
    return awards;
}

/// The help price: the numbers of the highest beaten section's `bat_help`, in its first currency.
AttrList helpPrice(Player& p, size_t helpers) {
    if (helpers == 0) return {};
    const DungeonRow* beaten = DungeonConfig.find(std::max(progressOf(p).beat_id, 1));
    if (!beaten || beaten->bat_help.empty()) return {};
    AttrTriple price = beaten->bat_help.front().withNum(0);
    for (const AttrTriple& part : beaten->bat_help) price.num += part.num;
    return {price};
}

/// Keeps a won fight among the section's clears, the weakest winning line-ups first.
void keepClear(Player& p, int section, const BattleReport& record, int64_t battleId) {
    rec_strategy clear{.name = nameOf(p), .dh = rankOf(p), .force = record.a_bat_info.force, .battle_id = battleId};
    for (const rec_bat_card& card : record.a_atd_info)
        clear.queue.push_back({card.atd_tid, card.skill_id.empty() ? 0 : card.skill_id.front()});
    std::vector<rec_strategy>& clears = p.world.state<DungeonClears>().bySection[section];
    std::erase_if(clears, [&](const rec_strategy& kept) { return kept.name == clear.name; });
    clears.push_back(clear);
    std::ranges::sort(clears, {}, &rec_strategy::force);
    if (clears.size() > kClearsKept) clears.resize(kClearsKept);
}

/// A borrowed attendant must be one that a fellow member of the player's guild owns.
void requireLent(Player& p, const HelpPlacement& help) {
    const int64_t guild = leagueOf(p);
    require(guild != 0 && help.player_id != p.uid(), DungeonCode::NoSuchHelper);
    const Player* lender = std::as_const(p.world).findPlayer(help.player_id);
    require(lender && leagueOf(*lender) == guild, DungeonCode::NoSuchHelper);
    require(lender->state<Attendants>().owned.contains(help.att_id), DungeonCode::NoSuchHelper);
}

/// A fight of the main line: charged and rewarded only when won.
/// Each of the player's own attendants that fought gains the experience; borrowed ones gain nothing here.
std::vector<rec_bat_exp> gainExperience(Player& p, const std::vector<int>& fighters,
                                        const std::vector<HelpPlacement>& helpers, int64_t exp) {
    std::vector<rec_bat_exp> gains;
    for (const int tid : fighters) {
        if (tid == 0 || std::ranges::any_of(helpers, [tid](const HelpPlacement& h) { return h.att_id == tid; })) {
            continue;
        }
        const Attendant& before = attendantOf(p, tid);
        gains.push_back({.att_id = tid, .lv = before.level, .old_exp = before.exp, .add_exp = exp});
        addAttendantExp(p, tid, exp);
    }
    return gains;
}

void challenge(Player& p, int play, int section, const std::vector<HelpPlacement>& helpers) {
    const DungeonRow& row = sectionRow(section);
    requireOpen(p, row);
    DungeonProgress& progress = progressOf(p);
    const bool firstPass = row.id == progress.beat_id + 1;
    const bool elite = row.isElite();
    require(firstPass || elite, DungeonCode::SectionLocked);
    if (elite) require(challengesLeft(p, section) > 0, DungeonCode::NoChallengeLeft);
    const AttrList costs = [&] {
        AttrList all{{E_ROLE_RECOVER_ATTR::MANA, row.mana_cost}};
        for (const AttrTriple& price : helpPrice(p, helpers.size())) all.push_back(price);
        return all;
    }();
    p.requireHolding(costs);
    // A skipped fight spends its token whatever its outcome: the skip itself is what it pays for.
    if (play == 0) chargeSkip(p, E_BATTLE_TYPE::NORMAL_DUP);
    for (const HelpPlacement& help : helpers) requireLent(p, help);

    const std::vector<int> attendants = fightingAttendants(p, toInt(E_DEPLOY_TYPE::ATTENDANT), helpers);
    require(std::ranges::any_of(attendants, [](int tid) { return tid != 0; }), ResultCode::NoLineUp);
    const AttrList awards = winAwards(p, row);
    FightSetup setup{.scene = section, .seed = p.world.random.next(), .award = awards};
    if (play == 0) setup.useQuickItem = 0;
    BattleReport record =
        simulateFight(playerSide(p, attendants, fightingTalismans(p, toInt(E_DEPLOY_TYPE::ATTENDANT))),
                      monsterSide(row.monster_id, row.commend_power), setup);
    const bool won = record.result == 1;
    PendingResult& pending = progress.pending;
    pending = {.active = true, .pass = 0, .elite = elite ? section : 0};
    if (won) {
        p.charge(costs);
        p.grant(awards, elite ? E_SOURCE::ACK_HARD_DUP : E_SOURCE::ACK_DUP);
        if (elite) {
            rec_hard_dup& standing = eliteRecord(p, section);
            ++standing.beat_time;
            const int stars = fightStars(record);
            if (stars > standing.star) {
                standing.star = stars;
                p.announce(EliteStarsRaised{section});
            }
        }
        if (firstPass) {
            progress.beat_id = section;
            progress.idle_section = section;
            pending.pass = section;
            setValue(p, {E_ROLE_ATTR::DUP_PROCESS, section});
            p.announce(DungeonCleared{section});
        }
        progress.losses = 0;
        record.att_exp_changes = gainExperience(p, attendants, helpers, row.mana_cost * kExpPerMana);
    } else {
        ++progress.losses;
    }
    const int64_t battleId = pushFight(p, std::move(record));
    pending.battleId = battleId;
    if (won) keepClear(p, section, *findReplay(p.world, battleId), battleId);
    if (!won) p.push(cmd::DungeonLose, {.num = progress.losses});
}

/// What the battle screen would have hidden follows once the player has left it: the views under it hear nothing
/// while it is open.
void releaseResult(Player& p) {
    PendingResult& pending = progressOf(p).pending;
    if (!pending.active) return;
    p.push(cmd::DungeonPass, {.id = pending.pass});
    if (pending.elite != 0) pushElite(p, pending.elite);
    p.push(cmd::DungeonData, dataOf(p));
    pending = {};
}

void newDay(Player& p) {
    DungeonProgress& progress = progressOf(p);
    progress.q_times = 0;
    for (auto& [id, elite] : progress.elite) {
        elite.beat_time = 0;
        elite.reset_time = 0;
    }
    // The day's quick fights and elite challenges come back to a player who stays in the game.
    if (p.isOnline()) p.push(cmd::DungeonData, dataOf(p));
}

/// The main dungeon beaten up to that section, with the stars of the elite sections.
void seedProgress(Player& p, int beaten, const std::map<int, int>& stars = {}) {
    DungeonProgress& progress = progressOf(p);
    progress.beat_id = beaten;
    progress.idle_section = beaten;
    progress.off_time = p.world.now() - 3 * 3600;
    for (const auto& [section, count] : stars) eliteRecord(p, section).star = count;
    setValue(p, {E_ROLE_ATTR::DUP_PROCESS, beaten});
}

}  // namespace

int beatenSection(const Player& player) {
    return progressOf(player).beat_id;
}

FEATURE(Dungeon) {
    after("Player");

    // The mid-game account stands before the last section of the second chapter, with most elites three-starred.
    onSeed(Profile::MidGame, [](Player& p) {
        seedProgress(p, 14, {{1, 3}, {3, 3}, {6, 3}, {7, 3}, {9, 2}, {13, 1}});
        p.grant({AttrTriple::item(kQuickFightItem, 6), AttrTriple::item(kSweepTicket, 20)});
    });
    // The rivals stand six sections apart; the last is well into the last chapter.
    onSeed(Profile::Rival, [](Player& p) {
        const int number = p.account().rivalNumber;
        seedProgress(p, number == World::kRivalCount ? kFurthestRivalSection : 6 * number, {});
    });
    onSeed(Profile::Novice, [](Player& p) { progressOf(p).off_time = p.world.now(); });
    onSeed(Profile::New, [](Player& p) { progressOf(p).off_time = p.world.now(); });
    onDayChange(newDay);

    onEvent<BattleLeft>([](Player& p, const BattleLeft&) { releaseResult(p); });
    onLogout([](Player& p) { progressOf(p).pending = {}; });

    on(cmd::DungeonData, dataOf);
    on(cmd::DungeonChallenge, E_SYSTEM_TYPE::DUP, challenge);
    on(cmd::DungeonStrategy, [](Player& p, int kind, int id) {
        s2c_dungeon_strategy reply;
        if (kind != toInt(EStrategyKind::MainLine)) return reply;
        const auto& clears = p.world.state<DungeonClears>().bySection;
        if (const auto found = clears.find(id); found != clears.end()) reply.battle = found->second;
        std::erase_if(reply.battle, [&](const rec_strategy& clear) { return !findReplay(p.world, clear.battle_id); });
        return reply;
    });
    on(cmd::DungeonHandup, idleOf);

    on(cmd::DungeonDrawHandup, kIdleSystem, [](Player& p) {
        const s2c_dungeon_handup pile = idleOf(p);
        require(!pile.info.empty(), DungeonCode::NothingToCollect);
        require(bagTakesPieces(freeEquipmentSlots(p), equipmentPiecesOf(pile.info)), ResultCode::BagIsFull);
        p.grant(pile.info, E_SOURCE::DUP_HAND);
        // The minutes not yet whole keep accruing.
        DungeonProgress& progress = progressOf(p);
        const int64_t counted = std::min(p.world.now() - progress.off_time, kIdleLimit) / kIdleStep * kIdleStep;
        progress.off_time = std::max(progress.off_time + counted, p.world.now() - kIdleLimit);
        p.push(cmd::DungeonHandup, idleOf(p));
    });

    on(cmd::DungeonQuickFight, kQuickFightSystem, [](Player& p, int section) {
        DungeonProgress& progress = progressOf(p);
        require(section >= 1 && section <= std::max(progress.beat_id, 1), DungeonCode::SectionLocked);
        require(quickFightsLeft(vipAllowance(p, kQuickFightPrvge), progress.q_times) > 0,
                DungeonCode::NoQuickFightLeft);
        require(bagTakesPieces(freeEquipmentSlots(p), idlePieces(kQuickFightSeconds)), ResultCode::BagIsFull);
        if (const DupFastBattleRow* cost = nextQuickFightCost(progress.q_times)) p.charge(cost->consume);
        ++progress.q_times;
        p.grant(idleOutput(section, kQuickFightSeconds), E_SOURCE::QUICK_FIGHT);
        p.pushAfterReply(cmd::DungeonData, dataOf(p));
    });

    on(cmd::DungeonReset, E_SYSTEM_TYPE::DUP, [](Player& p, int section) {
        require(sectionRow(section).isElite(), DungeonCode::NoSuchSection);
        rec_hard_dup& record = eliteRecord(p, section);
        require(record.reset_time < vipAllowance(p, kResetPrvge), DungeonCode::NoResetLeft);
        const auto prices = systemParam<AttrList>(kResetPriceParam);
        require(record.reset_time < int(prices.size()), DungeonCode::NoResetLeft);
        p.charge({prices[record.reset_time]});
        ++record.reset_time;
        record.beat_time = 0;
        pushElite(p, section);
    });

    on(cmd::DungeonWipeOut, E_SYSTEM_TYPE::DUP, [](Player& p, int section) {
        const DungeonRow& row = sectionRow(section);
        require(row.isElite(), DungeonCode::NoSuchSection);
        require(eliteRecord(p, section).star >= 3, DungeonCode::NotThreeStars);
        require(challengesLeft(p, section) > 0, DungeonCode::NoChallengeLeft);
        p.charge({{E_ROLE_RECOVER_ATTR::MANA, row.mana_cost}, AttrTriple::item(kSweepTicket, 1)});
        ++eliteRecord(p, section).beat_time;
        const AttrList awards = winAwards(p, row);
        p.grant(awards, E_SOURCE::ACK_ELI_DUP);
        pushElite(p, section);
        return s2c_dungeon_wipe_out::of(awards);
    });

    on(cmd::DungeonBox, E_SYSTEM_TYPE::DUP, [](Player& p, int chapter) {
        const DungeonChapRow& row = found(DungeonChapConfig.find(chapter), DungeonCode::NoSuchBox);
        require(progressOf(p).beat_id >= row.lastId(), DungeonCode::SectionLocked);
        require(progressOf(p).boxes.insert(chapter).second, ResultCode::AlreadyClaimed);
        p.grant({AttrTriple::item(kSweepTicket, 2 + chapter)}, E_SOURCE::DUP_BOX);
        return s2c_dungeon_box{.id = chapter};
    });
}

}  // namespace server
