// Works a fight out round by round. Each round opens with the buffs that tick, then the side with the upper hand
// strikes with its next card, and the other answers. A strike is the card's skill, its follow-up and extra blows, the
// leader's attack once the side's fury is full, and the main talisman's attack every other round.
#include <cmath>
#include <regex>

#include "config/BaseAttendantConfig.h"
#include "config/BattleRestrainConfig.h"
#include "config/BuffConfig.h"
#include "config/SkillConfig.h"
#include "config/SkillTimeline.h"
#include "engine/core/Random.h"
#include "server/features/battle.h"

namespace server {
namespace {

constexpr int kMaxFury = 100;
// Four strikes of its own fill a side's fury from 0 to 100. Being struck in between fills it
// sooner.
constexpr int kFuryPerStrike = 25;
constexpr int kFuryWhenStruck = 10;
/// The main talisman strikes in every round that this divides.
constexpr int kTalismanRounds = 2;
/// The leader's and a talisman's skill, where the talisman names none.
constexpr int kLeaderSkill = 400100;
constexpr int kTalismanSkill = 500100;

constexpr double kBaseCrit = 0.12;
constexpr double kCritDamage = 1.5;
constexpr double kBaseDodge = 0.06;
constexpr double kBaseBlock = 0.1;
constexpr double kBlocked = 0.5;
// Rolled separately from the extra blow below, so one turn may bring both, either or neither.
constexpr double kFollowUpChance = 0.12;
constexpr double kDoubleChance = 0.12;
constexpr double kBuffChance = 0.3;
// Rolled only after kBuffChance has passed, and only for an icy skill: 0.3 * 0.25 makes 7.5% of
// its strikes.
constexpr double kFreezeChance = 0.25;
/// The leader strikes with the side's strongest attack times this; a talisman with its mean.
constexpr double kLeaderPower = 1.3;
constexpr double kTalismanPower = 0.9;
/// A heal's and a ward's share of the caster's attack, times the skill's rate.
constexpr double kHealShare = 0.6;
constexpr double kWardShare = 0.8;
/// Three attendants of a race make its halo.
constexpr int kHaloFrom = 3;
// Attribute rates and the halo rows' percentages count in ten-thousandths, so 500 stands for 5%.
constexpr double kBasisPoints = 10000;

/// The buffs that the fight puts on.
namespace FightBuff {
// These numbers go into the record as `buff_tid` and also key a side's buffs, whose map order is
// the order of ticking: Renewal heals before Poison and Burn bite.
constexpr int AttackUp = 1;
constexpr int DefenceUp = 2;
constexpr int CritUp = 3;
constexpr int DodgeUp = 4;
constexpr int Renewal = 5;
constexpr int AttackDown = 7;
constexpr int DefenceDown = 8;
constexpr int Poison = 9;
constexpr int Burn = 10;
constexpr int Frozen = 11;
constexpr int Nihility = 12;
constexpr int Shield = 13;
}  // namespace FightBuff

// A side holds at most one of each buff, and putting it on again replaces both fields.
struct ActiveBuff {
    // Counted down at the start of each round. Poison put on for 2 in round 1 bites at the start
    // of rounds 2 and 3, and goes with the second bite.
    int rounds = 0;
    /// HP per round, or a shield's rest.
    int64_t amount = 0;
};

// A card as it strikes and defends. It has no HP of its own, since damage falls on its side's
// pool.
struct Fighter {
    int tid = 0;
    std::vector<int> skills;
    // Grows without a reset and is taken modulo the number of skills, so a boss goes through its
    // skills in order and then starts over.
    size_t nextSkill = 0;
    int race = 0;
    double atk = 0;
    double def = 0;
    double mdf = 0;
    double crit = kBaseCrit;
    double critDamage = kCritDamage;
    double dodge = kBaseDodge;
    double block = kBaseBlock;
};

// A side as one pool of HP, fury and buffs shared by its cards. No card falls alone: all of them
// go on taking turns until the pool is empty.
struct Combatant {
    int part = 1;
    int64_t hp = 1;
    int64_t maxHp = 1;
    int fury = 0;
    int lead = 0;
    int upperHand = 0;
    std::vector<Fighter> fighters;
    // Also picks who defends: the card that would strike next takes the blow.
    size_t next = 0;
    // Points into the FightSide that this was made from, which must outlive the fight.
    const TalismanFighter* talisman = nullptr;
    /// Its halo's row: race * 10 + count, or the row without one; null where halos do not count.
    const BattleRestrainRow* halo = nullptr;
    // Both attack figures are set once at the start. Buffs do not change them; they count when a
    // strike is worked out.
    double bestAtk = 0;
    double meanAtk = 0;
    std::map<int, ActiveBuff> buffs;

    bool has(int buff) const { return buffs.contains(buff); }
};

// The attribute is added to the base rate: a critical rate of 500 on a base of 0.12 gives 0.17.
double rateOf(const FightAttrs& attrs, E_FIGHT_ATTR attr, double base) {
    const auto value = attrs.find(attr);
    return value == attrs.end() ? base : base + value->second / 10000;
}

double attrOf(const FightAttrs& attrs, E_FIGHT_ATTR attr) {
    const auto value = attrs.find(attr);
    return value == attrs.end() ? 0 : value->second;
}

/// "造成130%物理伤害" strikes with 1.3 times the attack.
double skillRate(const SkillRow* skill) {
    // Static, so that the pattern is compiled once instead of at every strike.
    static const std::regex percent("([0-9]+)%");
    std::smatch match;
    // Only the first percentage in the description counts. A skill without a row, or whose text
    // names no percentage, strikes at rate 1.
    if (skill && std::regex_search(skill->desc, match, percent)) return std::stod(match[1]) / 100;
    return 1;
}

// An attendant without a row gets race 0, which haloOf leaves out of its count.
Fighter fighterFrom(const AttendantFighter& card, std::vector<int> skills) {
    const BaseAttendantRow* row = BaseAttendantConfig.find(card.tid);
    Fighter fighter{.tid = card.tid, .skills = std::move(skills), .race = row ? toInt(row->race) : 0};
    // Attack is at least 1, so that a card without the attribute still strikes with something.
    fighter.atk = std::max(1.0, attrOf(card.attrs, E_FIGHT_ATTR::ATK));
    fighter.def = attrOf(card.attrs, E_FIGHT_ATTR::DEF);
    fighter.mdf = attrOf(card.attrs, E_FIGHT_ATTR::MDF);
    fighter.crit = rateOf(card.attrs, E_FIGHT_ATTR::CRTICAL_RATE, kBaseCrit);
    fighter.critDamage = rateOf(card.attrs, E_FIGHT_ATTR::CRIT_DAM, kCritDamage);
    fighter.dodge = rateOf(card.attrs, E_FIGHT_ATTR::DODGE_RATE, kBaseDodge);
    fighter.block = rateOf(card.attrs, E_FIGHT_ATTR::BLOCK_RATE, kBaseBlock);
    return fighter;
}

/// race * 10 + count for a race of three or more, else 0.
int haloOf(const std::vector<Fighter>& fighters) {
    std::map<int, int> counts;
    for (const Fighter& fighter : fighters) {
        if (fighter.race != 0) ++counts[fighter.race];
    }
    // With at most five cards only one race can reach three, so the first match is the only one.
    // Four cards of race 2 give 24.
    for (const auto& [race, count] : counts) {
        if (count >= kHaloFrom) return race * 10 + count;
    }
    return 0;
}

/// The halo's bonus to the side's HP, in basis points.
double haloHpBonus(const BattleRestrainRow* halo) {
    double bonus = 0;
    if (!halo) return bonus;
    // Only the HP entries are summed. The row's other percentages play no part in this fight.
    for (const AttrTriple& triple : halo->attr_percent) {
        if (triple.subtype == toInt(E_FIGHT_ATTR::HP)) bonus += double(triple.num);
    }
    return bonus;
}

// The order matters: the halo is counted from the fighters' races, the HP needs the halo's bonus,
// and the attack figures come once the fighters are complete.
Combatant combatantOf(const FightSide& side, int part, const FightSetup& setup) {
    Combatant combatant{.part = part, .lead = side.lead, .upperHand = side.upperHand};
    int64_t cardsHp = 0;
    if (side.boss && !side.cards.empty()) {
        std::vector<int> skills;
        // The boss's single fighter carries one skill per unit, in the units' order.
        for (const AttendantFighter& unit : side.cards) skills.push_back(unit.skill);
        Fighter boss = fighterFrom(side.cards.front(), skills);
        boss.tid = side.lead != 0 ? side.lead : boss.tid;
        // The first unit's attack counts in full and the others' are divided by the number of
        // units: 300, 600 and 900 make 300 + 200 + 300 = 800. The remaining attributes are the
        // first unit's.
        for (size_t unit = 1; unit < side.cards.size(); ++unit) {
            boss.atk += attrOf(side.cards[unit].attrs, E_FIGHT_ATTR::ATK) / double(side.cards.size());
        }
        combatant.fighters.push_back(std::move(boss));
    } else {
        for (const AttendantFighter& card : side.cards) combatant.fighters.push_back(fighterFrom(card, {card.skill}));
    }
    if (setup.halos) {
        // A halo given with the side wins, even 0 for none. When it is left at -1, a boss gets
        // none and other sides count their races. The offset then moves to another set of rows: 24
        // with an offset of 100 looks up 124.
        const int halo = side.halo >= 0 ? side.halo : side.boss ? 0 : haloOf(combatant.fighters);
        combatant.halo = BattleRestrainConfig.find(halo + setup.haloRows);
    }
    for (const AttendantFighter& card : side.cards) cardsHp += int64_t(attrOf(card.attrs, E_FIGHT_ATTR::HP));
    // A bonus of 500 turns 10000 HP into 10500. A maximum given with the side replaces this sum,
    // halo bonus included.
    cardsHp = int64_t(double(cardsHp) * (1 + haloHpBonus(combatant.halo) / kBasisPoints));
    combatant.maxHp = std::max<int64_t>(1, side.maxHp > 0 ? side.maxHp : cardsHp);
    // A side may enter wounded: 400 of 1000 starts at 400. Above the maximum it is cut down to it,
    // and 0 means full, so that both sides start with at least 1 HP.
    combatant.hp = std::clamp<int64_t>(side.hp > 0 ? side.hp : combatant.maxHp, 1, combatant.maxHp);
    for (const TalismanFighter& talisman : side.talismans) {
        // The first talisman stands in until a main one is found, so a side with talismans but no
        // main one still strikes with its first.
        if (talisman.master == 0 || !combatant.talisman) combatant.talisman = &talisman;
    }
    for (const Fighter& fighter : combatant.fighters) {
        combatant.bestAtk = std::max(combatant.bestAtk, fighter.atk);
        // The division happens only inside the loop, so a side without fighters keeps 0.
        combatant.meanAtk += fighter.atk / double(combatant.fighters.size());
    }
    return combatant;
}

/// The record of a fight while it is worked out.
class Fight {
public:
    // The fighting state is built here and used up by `run`, so an object serves for one fight.
    // The setup is held by reference and must outlive it. The same seed starts the same sequence
    // of rolls.
    Fight(const FightSide& a, const FightSide& b, const FightSetup& setup)
        : a_(combatantOf(a, 1, setup)),
          b_(combatantOf(b, 2, setup)),
          setup_(setup),
          random_(setup.seed * 2654435761u + 1) {}

    BattleReport run(const FightSide& a, const FightSide& b);

private:
    // Compares addresses, so it must be given `a_` or `b_` itself. A copy of `a_` would be taken
    // for side b.
    Combatant& other(const Combatant& side) { return &side == &a_ ? b_ : a_; }
    bool over() const { return a_.hp <= 0 || b_.hp <= 0; }
    void fillHp(rec_bat_attack& attack) const { attack.a_hp = a_.hp, attack.b_hp = b_.hp; }

    rec_bat_round round(int number);
    void tickBuffs(Combatant& side, std::vector<rec_bat_buff>& settle);
    rec_bat_attack turn(Combatant& side, int roundNumber);
    rec_bat_attack strike(Combatant& side, int skill, int atdId, double atk, const Fighter* card);
    void harm(Combatant& attacker, Combatant& target, rec_bat_attack& attack, const SkillRow* row, double atk,
              const Fighter* card);
    void support(Combatant& side, rec_bat_attack& attack, const SkillRow* row, double atk);
    void afflict(Combatant& attacker, Combatant& target, rec_bat_attack& attack, const SkillRow* row);
    rec_bat_buff putOn(Combatant& side, int buff, int rounds, int64_t amount = 0);
    void gainFury(Combatant& side, int amount, std::vector<rec_bat_fury>& changes);
    double restraint(const Combatant& attacker, const Combatant& target, int& badge) const;

    Combatant a_, b_;
    const FightSetup& setup_;
    // Every roll draws from this one sequence. Adding, dropping or reordering a draw changes all
    // the later rolls of a fight with the same seed.
    Random random_;
};

// Renewing does not add up: a shield of 300 put over one with 500 left leaves 300, with its rounds
// starting afresh. The returned entry must go into the record, or the change would not be told.
rec_bat_buff Fight::putOn(Combatant& side, int buff, int rounds, int64_t amount) {
    const bool renewed = side.has(buff);
    side.buffs[buff] = {rounds, amount};
    return {.buff_tid = buff,
            .buff_part = side.part,
            .op = toInt(renewed ? BuffOp::REPLACE : BuffOp::ADD),
            .damage_type = toInt(EBatDamageType::OTHER),
            .absorb = buff == FightBuff::Shield ? amount : 0,
            .last_round = rounds};
}

void Fight::gainFury(Combatant& side, int amount, std::vector<rec_bat_fury>& changes) {
    side.fury = std::clamp(side.fury + amount, 0, kMaxFury);
    // Keeps one entry per side in an attack, holding its latest total and not the amount gained.
    std::erase_if(changes, [&](const rec_bat_fury& change) { return change.change_part == side.part; });
    changes.push_back({side.part, side.fury});
}

void Fight::tickBuffs(Combatant& side, std::vector<rec_bat_buff>& settle) {
    for (auto buff = side.buffs.begin(); buff != side.buffs.end();) {
        // Copied out, because the entry may be erased before the pass is done with it.
        const auto [tid, state] = *buff;
        rec_bat_buff op{.buff_tid = tid,
                        .buff_part = side.part,
                        .op = toInt(BuffOp::REPLACE),
                        .damage_type = toInt(EBatDamageType::OTHER),
                        .last_round = state.rounds - 1};
        if (tid == FightBuff::Poison || tid == FightBuff::Burn) {
            op.damage_type = toInt(EBatDamageType::HURT_HP);
            // Capped at the HP left, so the pool stops at 0. A tick can therefore end the fight
            // before anyone strikes.
            op.damage = std::min(side.hp, state.amount);
            side.hp -= op.damage;
        } else if (tid == FightBuff::Renewal) {
            op.damage_type = toInt(EBatDamageType::ADD_HP);
            op.damage = std::min(side.maxHp - side.hp, state.amount);
            side.hp += op.damage;
        }
        if (--buff->second.rounds <= 0) {
            // In a buff's last round its HP change is told first and its removal second. Without
            // the extra entry the last bite or heal would be missing from the record.
            const bool changedHp = op.damage > 0;
            if (changedHp) settle.push_back(op);
            settle.push_back({.buff_tid = tid,
                              .buff_part = side.part,
                              .op = toInt(BuffOp::REMOVE),
                              .damage_type = toInt(EBatDamageType::OTHER)});
            buff = side.buffs.erase(buff);
        } else {
            settle.push_back(op);
            ++buff;
        }
    }
}

double Fight::restraint(const Combatant& attacker, const Combatant& target, int& badge) const {
    // A halo strikes harder at the race that it restrains, and at a line-up without a halo, and takes less from them.
    badge = 0;
    const BattleRestrainRow* own = attacker.halo;
    const BattleRestrainRow* other = target.halo;
    // Where halos do not count, or a row is not found, nothing is restrained and no badge is
    // shown.
    if (!own || !other) return 1;
    double factor = 1;
    // Type 0 is the row without a halo. A `restain` of 1000 makes the blow 1.1 times as strong.
    if (own->type != 0 && (other->type == 0 || other->type == own->r_type)) {
        factor *= 1 + own->restain / kBasisPoints;
        badge = 1;
    }
    // The target's halo is tested on its own, so both factors may apply. Badge 2, for the target's
    // protection, shows only where badge 1 did not.
    if (other->type != 0 && (own->type == 0 || own->type == other->r_type)) {
        factor *= 1 - other->be_restain / kBasisPoints;
        if (badge == 0) badge = 2;
    }
    return factor;
}

void Fight::harm(Combatant& attacker, Combatant& target, rec_bat_attack& attack, const SkillRow* row, double atk,
                 const Fighter* card) {
    const bool magic = row && row->damage_type == toInt(EBatDmgHurtType::MAGIC);
    const int hits = attackHitCount(attack.skill_id, target.part);
    // A line-up without fighters defends with a default Fighter: no defence, base dodge and block.
    // The const reference keeps that temporary alive to the end of the method.
    const Fighter& defender =
        target.fighters.empty() ? Fighter{} : target.fighters[target.next % target.fighters.size()];
    const double defence = magic ? defender.mdf : defender.def;
    double power = atk * skillRate(row);
    if (attacker.has(FightBuff::AttackUp)) power *= 1.2;
    if (attacker.has(FightBuff::AttackDown)) power *= 0.8;
    // Defence wears the blow down without ever cancelling it: power 1000 against defence 1000
    // leaves 500, and against 3000 leaves 250. The test avoids dividing by zero.
    power = power + defence > 0 ? power * power / (power + defence) : 0;
    // The attack buffs above change the power that meets the defence, while these scale what is
    // left after it.
    if (target.has(FightBuff::DefenceUp)) power *= 0.85;
    if (target.has(FightBuff::DefenceDown)) power *= 1.15;
    int badge = 0;
    power *= restraint(attacker, target, badge);
    // The leader and the talisman strike without a card, and so with the base critical rate and
    // damage.
    const double crit = (card ? card->crit : kBaseCrit) + (attacker.has(FightBuff::CritUp) ? 0.25 : 0);
    const double dodge = defender.dodge + (target.has(FightBuff::DodgeUp) ? 0.2 : 0);
    for (int hit = 0; hit < hits; ++hit) {
        rec_bat_hit blow{.damage_part = target.part, .damage_type = toInt(EBatDamageType::HURT_HP)};
        if (badge != 0) blow.param = formatText("%s=%s", BatParamKey::retraint, badge);
        // Stealth is rolled before the dodge, and only for a target with the buff. Either one
        // spares this hit alone, and the next hit rolls anew.
        if (target.has(FightBuff::Nihility) && random_.chance(0.5)) {
            blow.damage_res = toInt(EDamageResult::STEALTH);
        } else if (random_.chance(dodge)) {
            blow.damage_res = toInt(EDamageResult::DODGE);
        } else {
            // The power is split evenly over the hits, each varying by up to a tenth either way:
            // 900 over three hits is 270 to 330 apiece.
            double amount = power / hits * random_.real(0.9, 1.1);
            const bool critical = random_.chance(crit);
            const bool blocked = random_.chance(defender.block);
            // Critical and block may fall together: at the base values 1.5 * 0.5 leaves 0.75 of
            // the damage.
            if (critical) amount *= card ? card->critDamage : kCritDamage;
            if (blocked) amount *= kBlocked;
            blow.damage_res = toInt(critical && blocked ? EDamageResult::CRIT_BLOCK
                                    : critical          ? EDamageResult::CRIT
                                    : blocked           ? EDamageResult::BLOCK
                                                        : EDamageResult::NORMAL);
            int64_t damage = std::max<int64_t>(1, std::llround(amount));
            // The shield takes the damage before the HP does: with 300 left against 500, it
            // absorbs 300, is removed within this hit, and 200 goes through.
            if (const auto shield = target.buffs.find(FightBuff::Shield); shield != target.buffs.end()) {
                blow.absorb = std::min(shield->second.amount, damage);
                damage -= blow.absorb;
                shield->second.amount -= blow.absorb;
                if (shield->second.amount <= 0) {
                    target.buffs.erase(shield);
                    blow.sin_buff_settle.push_back({.buff_tid = FightBuff::Shield,
                                                    .buff_part = target.part,
                                                    .op = toInt(BuffOp::REMOVE),
                                                    .damage_type = toInt(EBatDamageType::OTHER)});
                }
            }
            // Capped at the HP left. Once the pool is empty the remaining hits are still listed,
            // with no damage, so the record keeps the skill's number of hits.
            blow.damage = std::min(target.hp, damage);
            target.hp -= blow.damage;
        }
        attack.dam_list.push_back(std::move(blow));
    }
    // Given once per strike and not per hit, even when every hit was dodged.
    if (hits > 0) gainFury(target, kFuryWhenStruck, attack.fury_change);
    afflict(attacker, target, attack, row);
}

// Called after the hits, so that a target already beaten gets no buff. The early tests also spare
// the roll when there is no skill row.
void Fight::afflict(Combatant& attacker, Combatant& target, rec_bat_attack& attack, const SkillRow* row) {
    if (!row || target.hp <= 0 || !random_.chance(kBuffChance)) return;
    // Icy skills are told by the characters for frost, cold and ice in their names. One that fails
    // to freeze goes on to the common choice below.
    const bool icy = row->name.find("霜") != std::string::npos || row->name.find("寒") != std::string::npos ||
                     row->name.find("冰") != std::string::npos;
    if (icy && random_.chance(kFreezeChance)) {
        attack.buff_settle.push_back(putOn(target, FightBuff::Frozen, 1));
        return;
    }
    // A tick takes 15% of the attacking side's mean attack, whoever struck: 150 for a mean of
    // 1000, and at least 1.
    const int64_t tick = std::max<int64_t>(1, std::llround(attacker.meanAtk * 0.15));
    // Six equally likely outcomes. The first four weaken the target; the last two strengthen the
    // attacker and go into the list of buffs settled before the blow.
    switch (random_.between(0, 5)) {
        case 0: attack.buff_settle.push_back(putOn(target, FightBuff::Poison, 2, tick)); break;
        case 1: attack.buff_settle.push_back(putOn(target, FightBuff::Burn, 2, tick)); break;
        case 2: attack.buff_settle.push_back(putOn(target, FightBuff::AttackDown, 2)); break;
        case 3: attack.buff_settle.push_back(putOn(target, FightBuff::DefenceDown, 2)); break;
        case 4: attack.pre_buff_settle.push_back(putOn(attacker, FightBuff::AttackUp, 2)); break;
        default: attack.pre_buff_settle.push_back(putOn(attacker, FightBuff::CritUp, 2)); break;
    }
}

// The counterpart of harm for a side's own skills. It rolls no critical, dodge or block.
void Fight::support(Combatant& side, rec_bat_attack& attack, const SkillRow* row, double atk) {
    const double power = atk * skillRate(row);
    const int hits = attackHitCount(attack.skill_id, side.part);
    // A skill that speaks of restoring heals; any other support skill wards its side with a shield.
    const bool heals = row && row->desc.find("恢复") != std::string::npos;
    for (int hit = 0; hit < hits; ++hit) {
        // A warding skill still lists its hits, each healing 0. A heal is split over the hits and
        // cut to the HP that is missing.
        const int64_t heal = heals ? std::llround(power * kHealShare / hits * random_.real(0.9, 1.1)) : 0;
        rec_bat_hit blow{.damage_part = side.part,
                         .damage_type = toInt(EBatDamageType::ADD_HP),
                         .damage = std::clamp<int64_t>(heal, 0, side.maxHp - side.hp)};
        side.hp += blow.damage;
        attack.dam_list.push_back(std::move(blow));
    }
    if (!heals) {
        // With an attack of 1000 and a rate of 1.2 the shield holds 960. Unlike a heal's extra
        // buffs, it needs no roll.
        attack.buff_settle.push_back(putOn(side, FightBuff::Shield, 2, std::llround(power * kWardShare)));
    } else if (random_.chance(kBuffChance)) {
        attack.buff_settle.push_back(
            putOn(side, FightBuff::Renewal, 2, std::max<int64_t>(1, std::llround(power * kHealShare * 0.3))));
    } else if (random_.chance(kBuffChance)) {
        // Reached only when Renewal was not rolled, so a heal brings one of these two in 0.7 * 0.3
        // = 21% of cases.
        attack.buff_settle.push_back(putOn(side, random_.chance(0.5) ? FightBuff::DefenceUp : FightBuff::DodgeUp, 2));
    }
}

rec_bat_attack Fight::strike(Combatant& side, int skill, int atdId, double atk, const Fighter* card) {
    const SkillRow* row = SkillConfig.find(skill);
    // Skills of this show type work on the caster's own side. A skill without a row counts as an
    // attack.
    const bool own = row && row->show_type == 3;
    Combatant& target = own ? side : other(side);
    rec_bat_attack attack{.attend_part = side.part, .suffer_part = target.part, .atd_id = atdId, .skill_id = skill};
    if (own) {
        support(side, attack, row, atk);
    } else {
        harm(side, target, attack, row, atk, card);
    }
    return attack;
}

// One card's turn, with everything it sets off nested in a single attack entry. The leader and the
// talisman act even when the card is frozen.
rec_bat_attack Fight::turn(Combatant& side, int roundNumber) {
    Combatant& target = other(side);
    rec_bat_attack attack{.attend_part = side.part, .suffer_part = target.part};
    if (!side.fighters.empty()) {
        // The index moves on before the freeze is tested, so a frozen card loses its turn instead
        // of putting it off.
        Fighter& card = side.fighters[side.next++ % side.fighters.size()];
        attack.atd_id = card.tid;
        if (!side.has(FightBuff::Frozen) && !card.skills.empty()) {
            const int skill = card.skills[card.nextSkill++ % card.skills.size()];
            attack = strike(side, skill, card.tid, card.atk, &card);
            // Must follow the strike, whose result replaces the whole entry. Follow-up and extra
            // blows bring the striking side no fury of their own.
            gainFury(side, kFuryPerStrike, attack.fury_change);
            // Testing for the end first means that a finished fight gets no further blows and
            // draws no further rolls.
            if (!over() && random_.chance(kFollowUpChance))
                attack.multi_skill.push_back(strike(side, skill, card.tid, card.atk, &card));
            if (!over() && random_.chance(kDoubleChance))
                attack.double_dam.push_back(strike(side, skill, card.tid, card.atk, &card));
        }
    }
    // Tested after the card's strike, so the leader attacks in the same turn in which the fury
    // fills up.
    if (!over() && side.fury >= kMaxFury) {
        rec_bat_attack lead = strike(side, kLeaderSkill, side.lead, side.bestAtk * kLeaderPower, nullptr);
        side.fury = 0;
        lead.fury_change.push_back({side.part, 0});
        attack.lead_ack.push_back(std::move(lead));
    }
    if (!over() && side.talisman && roundNumber % kTalismanRounds == 0) {
        const int skill = side.talisman->skill != 0 ? side.talisman->skill : kTalismanSkill;
        // Each talisman level adds 5%: at level 10 it strikes with 0.9 * 1.5 = 1.35 times the
        // side's mean attack.
        const double power = side.meanAtk * kTalismanPower * (1 + 0.05 * side.talisman->level);
        attack.talisman_settle.push_back(strike(side, skill, side.talisman->tid, power, nullptr));
    }
    // Filled in last, so that the totals include the nested strikes.
    fillHp(attack);
    return attack;
}

rec_bat_round Fight::round(int number) {
    rec_bat_round round;
    // The halos' buffs are only announced here, for the record. Their effects come from the HP
    // bonus and the restraint, and they are not among the buffs that tick.
    if (number == 1) {
        for (const Combatant* side : {&a_, &b_}) {
            if (!side->halo || side->halo->type == 0 || side->halo->buff_id.empty()) continue;
            round.buff_settle.push_back({.buff_tid = side->halo->buff_id.front(),
                                         .buff_part = side->part,
                                         .op = toInt(BuffOp::ADD),
                                         .damage_type = toInt(EBatDamageType::OTHER)});
        }
    }
    // Both sides tick before either strikes, so a buff that runs out now no longer counts in this
    // round's blows.
    tickBuffs(a_, round.buff_settle);
    tickBuffs(b_, round.buff_settle);
    std::array order = {&a_, &b_};
    // The comparison is strict, which leaves ties to side a.
    if (b_.upperHand > a_.upperHand) std::swap(order[0], order[1]);
    for (Combatant* side : order) {
        // A side beaten by a tick or by the first blow does not answer. The round is still
        // recorded, possibly without any turn.
        if (over()) break;
        round.dam_settle.push_back(turn(*side, number));
    }
    round.a_hp = a_.hp;
    round.b_hp = b_.hp;
    return round;
}

// Takes the HP as it stands at the call, so it must run before the first round to show what the
// side started with.
rec_bat_side sideRecord(const FightSide& side, const Combatant& combatant) {
    return {.type = toInt(side.type),
            .attend_id = side.id,
            .attend_name = side.name,
            .dh = side.dh,
            .lead = side.lead,
            .force = side.force,
            .hp = combatant.hp,
            .max_hp = combatant.maxHp,
            .fury = 0,
            .max_fury = kMaxFury,
            .priority = side.upperHand};
}

std::vector<rec_bat_card> cardRecords(const FightSide& side) {
    std::vector<rec_bat_card> cards;
    // A boss is told as one card, under the same tid that combatantOf gives its fighter, so that
    // the `atd_id` of its strikes matches this card.
    if (side.boss && !side.cards.empty()) {
        rec_bat_card boss{.atd_tid = side.lead != 0 ? side.lead : side.cards.front().tid,
                          .lv = side.cards.front().level};
        for (const AttendantFighter& unit : side.cards) boss.skill_id.push_back(unit.skill);
        return {boss};
    }
    for (const AttendantFighter& card : side.cards) {
        const BaseAttendantRow* row = BaseAttendantConfig.find(card.tid);
        cards.push_back({.atd_tid = card.tid,
                         .quality = card.quality,
                         .star_lv = card.star,
                         .breach = card.breach,
                         .race = row ? toInt(row->race) : 1,
                         .lv = card.level,
                         .skill_id = {card.skill},
                         .skin_id = card.skin});
    }
    return cards;
}

std::vector<rec_bat_talisman> talismanRecords(const FightSide& side) {
    std::vector<rec_bat_talisman> talismans;
    // A talisman without a skill of its own is listed with the same fallback skill that `turn`
    // strikes with.
    for (const TalismanFighter& talisman : side.talismans) {
        talismans.push_back({.tal_tid = talisman.tid,
                             .master = talisman.master,
                             .lv = talisman.level,
                             .skill_id = talisman.skill != 0 ? talisman.skill : kTalismanSkill,
                             .step = talisman.star});
    }
    return talismans;
}

// The sides are written into the record before any round is fought, while both still have their
// starting HP.
BattleReport Fight::run(const FightSide& a, const FightSide& b) {
    BattleReport record{.scene_id = setup_.scene,
                        .param = setup_.param,
                        .att_exp_changes = setup_.expChanges,
                        .use_quick_item = setup_.useQuickItem,
                        .a_bat_info = sideRecord(a, a_),
                        .b_bat_info = sideRecord(b, b_),
                        .a_atd_info = cardRecords(a),
                        .b_atd_info = cardRecords(b),
                        .a_ts_info = talismanRecords(a),
                        .b_ts_info = talismanRecords(b)};
    addAwards(record, setup_.award);
    const int64_t aStart = a_.hp, bStart = b_.hp;
    for (int number = 1; number <= setup_.maxRounds && !over(); ++number) record.round_info.push_back(round(number));
    // A fight that runs out of rounds goes to the side with the larger share of its HP left, and a tie to side b.
    const bool aWon = b_.hp <= 0 || (a_.hp > 0 && double(a_.hp) / double(a_.maxHp) > double(b_.hp) / double(b_.maxHp));
    record.result = aWon ? 1 : 0;
    record.a_left_hp = a_.hp;
    // Healing can lift a wounded side above its start: from 400 to 600 counts as 0 lost, not as
    // -200.
    record.a_lose_hp = std::max<int64_t>(0, aStart - a_.hp);
    if (record.a_left_hp + record.a_lose_hp == 0) record.a_lose_hp = 1;
    record.b_left_hp = b_.hp;
    record.b_lose_hp = std::max<int64_t>(0, bStart - b_.hp);
    return record;
}

}  // namespace

void addAwards(BattleReport& record, const AttrList& award) {
    // Appends without merging, so an item that is already listed appears a second time.
    for (const AttrTriple& each : award) record.award.push_back({toInt(each.type), each.subtype, each.num});
}

BattleReport simulateFight(const FightSide& a, const FightSide& b, const FightSetup& setup) {
    // The sides go in twice: the constructor builds the fighting state from them, and `run` reads
    // the names, cards and talismans for the record.
    return Fight(a, b, setup).run(a, b);
}

}  // namespace server
