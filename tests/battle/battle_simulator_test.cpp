/*
 * Runs simulateFight on random and on tabled sides and holds each record to its own arithmetic.
 * sideOf and ofRace make sides out of roster(), while monsterSide reads them from the monster
 * table. Replayed walks a record in playing order, compares its running HP with the totals written
 * there, and notes in `seen` what kinds of event it met. Every generator and every fight is given
 * a fixed seed, so each run meets the same fights.
 */
#include "config/BaseAttendantConfig.h"
#include "config/SkillConfig.h"
#include "config/SkillTimeline.h"
#include "engine/core/Random.h"
#include "protocol/codec.h"
#include "protocol/frame.h"
#include "server/features/battle.h"
#include "support/EngineTest.h"

namespace server {
namespace {

/// The roster that fights: every attendant with a skill.
std::vector<int> roster() {
    std::vector<int> tids;
    for (const BaseAttendantRow& row : BaseAttendantConfig) {
        // The list keeps the table's order and sideOf picks from it by index, so adding or moving
        // rows changes which attendants a seed gives.
        if (row.id >= 2101 && row.id <= 2513) tids.push_back(row.id);
    }
    return tids;
}

// Draws the strike order value first and then one attendant a card, and an attendant may come
// twice. Level and talisman take no draws, so two generators with the same seed give the same
// cards at different levels.
FightSide sideOf(Random& random, int level, size_t cards, bool talisman) {
    const std::vector<int> tids = roster();
    FightSide side{.name = "甲", .lead = 12, .upperHand = int(random.between(0, 100))};
    for (size_t card = 0; card < cards; ++card) {
        const int tid = tids[size_t(random.between(0, int64_t(tids.size()) - 1))];
        // Whole division: level 35 gives breach 3, and the talisman below level 4; level 5 gives
        // breach 0 and talisman level 1.
        side.cards.push_back(fighterOf(Attendant{.tid = tid, .level = level, .breach = level / 10}));
    }
    if (talisman) side.talismans.push_back({.tid = 3001, .master = 0, .level = level / 10 + 1});
    return side;
}

/// What a record shows when it is played hit by hit: HP floored at 0 and healing unbounded, as the client counts.
struct Replayed {
    // Both start from the HP in the record's opening info, and apply() carries them through the
    // fight.
    int64_t a = 0;
    int64_t b = 0;
    std::set<std::string> seen;

    // The floor works hit by hit, so order matters: 30 HP, hurt by 50 and then healed by 20, ends
    // at 20, while healing first would end at 0. Parts other than 1 and 2 change nothing.
    void apply(int part, int type, int64_t amount) {
        int64_t& hp = part == 1 ? a : b;
        if (part != 1 && part != 2) return;
        if (type == toInt(EBatDamageType::ADD_HP)) hp += amount;
        if (type == toInt(EBatDamageType::HURT_HP)) hp = std::max<int64_t>(0, hp - amount);
    }
    void buffs(const std::vector<rec_bat_buff>& ops) {
        for (const rec_bat_buff& op : ops) {
            apply(op.buff_part, op.damage_type, op.damage);
            seen.insert(op.buff_tid == 13 ? "shield" : "buff");
        }
    }
    /// Checks that each attack's hits number as its timeline's "hurt" actions.
    void attack(const rec_bat_attack& attack, const char* kind) {
        // An entry with skill 0 has no timeline to count against, but its buffs and hits still
        // change HP and are applied below.
        if (attack.skill_id != 0) {
            // A suffer_part of 0 stands for the opponent: 3 - 1 is 2, and 3 - 2 is 1.
            const int target = attack.suffer_part != 0 ? attack.suffer_part : 3 - attack.attend_part;
            EXPECT_EQ(int(attack.dam_list.size()), attackHitCount(attack.skill_id, target)) << attack.skill_id;
            seen.insert(kind);
        }
        // Buffs settled before the attack come first, then each hit followed by its own buffs,
        // then those after the attack. Another order could floor HP at a different moment and
        // break the totals.
        buffs(attack.pre_buff_settle);
        for (const rec_bat_hit& hit : attack.dam_list) {
            apply(hit.damage_part, hit.damage_type, hit.damage);
            buffs(hit.sin_buff_settle);
            if (isCritResult(hit.damage_res)) seen.insert("crit");
            if (isBlockResult(hit.damage_res)) seen.insert("block");
            if (isDodgeResult(hit.damage_res)) seen.insert("dodge");
            if (hit.damage_type == toInt(EBatDamageType::ADD_HP)) seen.insert("heal");
            if (hit.absorb > 0) seen.insert("absorb");
            if (hit.param.starts_with("retraint=")) seen.insert("restraint");
        }
        buffs(attack.buff_settle);
    }
    void round(const rec_bat_round& round) {
        buffs(round.buff_settle);
        for (const rec_bat_attack& entry : round.dam_settle) {
            attack(entry, "skill");
            // Pairs hold pointers so that the lists are not copied. The extra attacks are played
            // in this order, and only after them is HP compared with the entry's a_hp and b_hp,
            // which therefore include them.
            for (const auto& [list, kind] : {std::pair{&entry.multi_skill, "multi"},
                                             {&entry.double_dam, "double"},
                                             {&entry.lead_ack, "leader"},
                                             {&entry.talisman_settle, "talisman"}}) {
                for (const rec_bat_attack& extra : *list) attack(extra, kind);
            }
            EXPECT_EQ(entry.a_hp, a);
            EXPECT_EQ(entry.b_hp, b);
        }
        EXPECT_EQ(round.a_hp, a);
        EXPECT_EQ(round.b_hp, b);
    }
};

struct BattleSimulator : EngineTest {};

TEST_F(BattleSimulator, RandomFightsEndWithAWinnerAndTheHpThatTheirHitsAddUpTo) {
    Random random(20261228);
    std::set<std::string> seen;
    for (int fight = 0; fight < 200; ++fight) {
        FightSide a = sideOf(random, int(random.between(1, 60)), size_t(random.between(1, 5)), random.chance(0.5));
        FightSide b = sideOf(random, int(random.between(1, 60)), size_t(random.between(1, 5)), random.chance(0.5));
        b.type = EBatAttendType::NPC;
        b.boss = random.chance(0.2);
        const BattleReport record = simulateFight(a, b, {.scene = 101, .seed = uint64_t(fight)});

        // Must hold before going on, because the result is dereferenced below.
        ASSERT_TRUE(record.result.has_value());
        Replayed replay{.a = record.a_bat_info.hp, .b = record.b_bat_info.hp};
        for (const rec_bat_round& round : record.round_info) replay.round(round);
        EXPECT_EQ(replay.a, record.a_left_hp);
        EXPECT_EQ(replay.b, record.b_left_hp);
        EXPECT_GT(record.a_left_hp + record.a_lose_hp, 0);
        // HP settles the winner only when a side has fallen; a fight that runs out of rounds can
        // end with both standing. If b is at 0 the result must be 1, and if only a is, it must be
        // something else.
        if (replay.a == 0 || replay.b == 0) EXPECT_EQ(*record.result == 1, replay.b == 0) << fight;
        EXPECT_LE(record.round_info.size(), 15u);
        seen.merge(replay.seen);
    }
    // Guards the test itself: if the random fights stopped producing one of these kinds, the
    // replay checks would pass without having tried it.
    for (const char* kind : {"skill", "multi", "double", "leader", "talisman", "crit", "block", "dodge", "heal",
                             "absorb", "shield", "buff", "restraint"}) {
        EXPECT_TRUE(seen.contains(kind)) << kind;
    }
}

TEST_F(BattleSimulator, TheStrongerSideWinsMore) {
    int strongWins = 0, weakWins = 0;
    for (uint64_t seed = 0; seed < 100; ++seed) {
        Random random(seed);
        const FightSide strong = sideOf(random, 50, 5, true);
        // A second generator with the same seed gives the weak side the same attendants and strike
        // order value. Only level and what follows from it differ: 50 against 15, breach 5 against
        // 1, talisman level 6 against 2.
        Random same(seed);
        const FightSide weak = sideOf(same, 15, 5, true);
        strongWins += *simulateFight(strong, weak, {.seed = seed}).result == 1;
        // The sides also change places, so an advantage of being side a cannot pass for strength.
        weakWins += *simulateFight(weak, strong, {.seed = seed}).result == 1;
    }
    EXPECT_GT(strongWins, 85);
    EXPECT_LT(weakWins, 15);
}

TEST_F(BattleSimulator, TheSameSeedFightsTheSameFight) {
    Random random(7);
    // The two sides are initialised from left to right, so `a` always takes its draws first.
    const FightSide a = sideOf(random, 30, 5, true), b = sideOf(random, 30, 5, false);
    // Comparing the packed records covers everything that is packed, not just the winner.
    EXPECT_EQ(packRecord(simulateFight(a, b, {.seed = 3})), packRecord(simulateFight(a, b, {.seed = 3})));
    EXPECT_NE(packRecord(simulateFight(a, b, {.seed = 3})), packRecord(simulateFight(a, b, {.seed = 4})));
}

TEST_F(BattleSimulator, TheLongestFightFitsOneFrame) {
    size_t longest = 0;
    for (uint64_t seed = 0; seed < 60; ++seed) {
        Random random(seed);
        // Sides that cannot finish each other last every round.
        FightSide a = sideOf(random, 60, 5, true), b = sideOf(random, 60, 5, true);
        // About 1.1 million million HP, far beyond what the fight can take away. Both current and
        // maximum HP are set, on both sides.
        a.hp = a.maxHp = b.hp = b.maxHp = int64_t{1} << 40;
        const BattleReport record =
            simulateFight(a, b, {.scene = 101, .seed = seed, .param = "old_rank=12;new_rank=9"});
        // A fight that ended early would make a shorter record and would not test the longest
        // case.
        ASSERT_EQ(record.round_info.size(), 15u);
        longest = std::max(longest, packRecord(record).size());
    }
    EXPECT_LE(longest, Frame::kMaxBody);
}

/// Attackers of one race.
FightSide ofRace(int race, size_t count) {
    FightSide side{.lead = 12};
    for (const int tid : roster()) {
        // Takes the first that fit in roster order, so the same race and count always give the
        // same cards. If the race has too few, the side is simply smaller.
        const AttendantFighter fighter = fighterOf(Attendant{.tid = tid, .level = 30});
        if (toInt(BaseAttendantConfig.at(tid).race) == race && SkillConfig.at(fighter.skill).show_type != 3 &&
            side.cards.size() < count)
            side.cards.push_back(fighter);
    }
    return side;
}

TEST_F(BattleSimulator, AHaloStrikesTheRaceThatItRestrains) {
    // Race 1 restrains race 2.
    const FightSide sprites = ofRace(1, 3), demons = ofRace(2, 3);
    // A set of attacker's side and badge, so that one look for an empty badge tells whether any of
    // that side's main hits went without one.
    std::set<std::pair<int, std::string>> badges;
    const BattleReport record = simulateFight(sprites, demons, {.seed = 9});
    for (const rec_bat_round& round : record.round_info) {
        for (const rec_bat_attack& attack : round.dam_settle) {
            for (const rec_bat_hit& hit : attack.dam_list) badges.insert({attack.attend_part, hit.param});
        }
    }
    EXPECT_TRUE(badges.contains({1, "retraint=1"}));
    EXPECT_TRUE(badges.contains({2, "retraint=2"}));
    EXPECT_FALSE(badges.contains({1, ""}));
    EXPECT_FALSE(badges.contains({2, ""}));
    ASSERT_FALSE(record.round_info.empty());
    EXPECT_EQ(record.round_info[0].buff_settle.front().buff_tid, 113);

    // The same sides and seed with halos off, so a badge found here could not come from a halo.
    const BattleReport plain = simulateFight(sprites, demons, {.seed = 9, .halos = false});
    for (const rec_bat_round& round : plain.round_info) {
        for (const rec_bat_attack& attack : round.dam_settle) {
            for (const rec_bat_hit& hit : attack.dam_list) EXPECT_EQ(hit.param, "");
        }
    }
    // Five of a race add to their HP.
    EXPECT_GT(simulateFight(ofRace(1, 5), demons, {.seed = 1}).a_bat_info.max_hp,
              simulateFight(ofRace(1, 5), demons, {.seed = 1, .halos = false}).a_bat_info.max_hp);
}

TEST_F(BattleSimulator, AMonsterFightsFromItsTable) {
    const FightSide boss = monsterSide(10001);
    EXPECT_TRUE(boss.boss);
    EXPECT_EQ(boss.hp, 1500) << "its soldiers are its HP";
    const FightSide band = monsterSide(10006);
    Random random(1);
    const BattleReport record = simulateFight(sideOf(random, 20, 3, false), band, {.scene = 101, .seed = 1});
    // Stops before the unit at index 1 is read if the band does not have its three.
    ASSERT_EQ(record.b_atd_info.size(), 3u);
    EXPECT_EQ(record.b_atd_info[1].atd_tid, 2111);
    EXPECT_EQ(record.b_atd_info[1].skill_id, std::vector<int>{1250820});
    EXPECT_EQ(record.b_bat_info.type, toInt(EBatAttendType::NPC));
    EXPECT_EQ(record.b_bat_info.attend_id, 10006);

    // `random` goes on from where the first fight left it, so these three attendants are drawn
    // anew.
    const BattleReport bossFight = simulateFight(sideOf(random, 20, 3, false), boss, {.seed = 2});
    ASSERT_EQ(bossFight.b_atd_info.size(), 1u);
    EXPECT_EQ(bossFight.b_atd_info[0].atd_tid, 2112);
    // The boss fights as a single card with three skills, and the comparison fixes their order as
    // well.
    EXPECT_EQ(bossFight.b_atd_info[0].skill_id, (std::vector<int>{311210, 340510, 311010}));
}

}  // namespace
}  // namespace server
