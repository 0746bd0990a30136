/*
 * Builds the battle record that is shown before a fight takes place and checks both of its sides.
 * Parameters made by paramsOf go into a BattleBaseDataDelegate, which fills the enemy from a
 * section's monster or from another player's data; updateSelfData later writes the player's own
 * line-up into the same record. The builders give an empty result when there is no enemy to show,
 * so their result has to be tested before it is dereferenced. The debate's HP calculations are
 * checked on their own, without a record.
 */
#include "ui/battle/BattleBaseDataDelegate.h"

#include "config/DungeonConfig.h"
#include "protocol/deploy.h"
#include "support/GameTest.h"
#include "types/BattleType.h"
#include "ui/deploy/delegateDeploy.h"
#include "ui/deploy/deployParams.h"

namespace {

// Leaving out playerId keeps it unset, which is different from 0: the last ladder case below
// passes 0 for the computer.
DeployParamsRef paramsOf(E_BATTLE_TYPE type, int dupId, std::optional<int64_t> playerId = {}) {
    auto params = std::make_shared<deployParams>();
    params->battle_type = type;
    params->dup_id = dupId;
    params->player_id = playerId;
    return params;
}

std::vector<int> tids(const std::vector<rec_bat_card>& cards) {
    std::vector<int> result;
    for (const rec_bat_card& card : cards) result.push_back(card.atd_tid);
    return result;
}

struct PreFightRecord : GameTest {};

TEST_F(PreFightRecord, AMonsterFightsAsOneBossCardOrACardForEachUnit) {
    // Replaces the sections with two rows, one per line, so the expected ids and power do not hang
    // on the real table.
    DungeonConfig.substitute(R"({"id": 101, "monster_id": 10001, "commend_power": 4073}
{"id": 106, "monster_id": 10006, "commend_power": 6356})");
    BattleBaseDataDelegate bossFight(paramsOf(E_BATTLE_TYPE::NORMAL_DUP, 101));
    const BattleReport boss = *bossFight.makeBattleData();
    EXPECT_EQ(boss.scene_id, 101);
    ASSERT_EQ(boss.b_atd_info.size(), 1u);
    EXPECT_EQ(boss.b_atd_info[0].atd_tid, 2112);
    EXPECT_EQ(boss.b_atd_info[0].skill_id, (std::vector<int>{311210, 340510, 311010}));
    EXPECT_EQ(boss.b_bat_info.type, toInt(EBatAttendType::NPC));
    EXPECT_EQ(boss.b_bat_info.attend_name, "后山精怪");
    EXPECT_EQ(boss.b_bat_info.force, 4073);
    EXPECT_EQ(boss.b_bat_info.priority, 50);
    // With a single boss card the lead is that card's own id. The band below has a lead, 103, that
    // is none of its three cards.
    EXPECT_EQ(boss.b_bat_info.lead, 2112);
    EXPECT_EQ(boss.b_bat_info.max_hp, 1);
    EXPECT_EQ(boss.a_left_hp + boss.a_lose_hp, 2);
    // No result and no rounds: the record describes a fight that is yet to be fought.
    EXPECT_FALSE(boss.result.has_value());
    EXPECT_TRUE(boss.round_info.empty());
    ASSERT_TRUE(boss.deployData);
    EXPECT_NE(boss.deployData->deployDelegate, nullptr);
    EXPECT_EQ(boss.deployData->deployParams->dup_id, 101);

    BattleBaseDataDelegate bandFight(paramsOf(E_BATTLE_TYPE::NORMAL_DUP, 106));
    const BattleReport band = *bandFight.makeBattleData();
    EXPECT_EQ(tids(band.b_atd_info), (std::vector<int>{2108, 2111, 2201}));
    EXPECT_EQ(band.b_atd_info[1].skill_id, std::vector<int>{1250820});
    EXPECT_EQ(band.b_bat_info.lead, 103);

    // The section exists here but its monster 999 yields no enemy, and the whole record is then
    // withheld instead of coming back with an empty side.
    DungeonConfig.substitute(R"({"id": 107, "monster_id": 999})");
    EXPECT_FALSE(BattleBaseDataDelegate(paramsOf(E_BATTLE_TYPE::NORMAL_DUP, 107)).makeBattleData());
}

TEST_F(PreFightRecord, TheOwnCardsStopAtTheFirstEmptyPosition) {
    const DeployParamsRef params = paramsOf(E_BATTLE_TYPE::NORMAL_DUP, 6);
    BattleBaseDataDelegate builder(params);
    BattleReport record = *builder.makeBattleData();
    struct Case {
        std::vector<int> positions;
        std::vector<int> cards;
    };
    // In the second case 2105 stands at position 3 behind an empty position 2 and is left out.
    // Builder and record are shared by both cases, so the second also shows that the own cards are
    // replaced: appending would leave three.
    for (const Case& c : {Case{{2103, 2105, 0, 0, 0}, {2103, 2105}}, Case{{2103, 0, 2105, 0, 0}, {2103}}}) {
        auto rules = std::make_shared<delegateDeploy>(params);
        // Positions count from 1 while the vector counts from 0.
        for (int position = 1; position <= 5; ++position)
            rules->setAttendantDeploy(c.positions[size_t(position - 1)], position);
        builder.updateSelfData(record, rules);
        EXPECT_EQ(tids(record.a_atd_info), c.cards);
        EXPECT_EQ(record.deployData->deployDelegate, rules);
    }
    // Updating the own side must leave the enemy's cards, the scene and the deploy parameters as
    // makeBattleData set them.
    EXPECT_EQ(record.a_bat_info.type, toInt(EBatAttendType::PLAYER));
    EXPECT_EQ(record.a_bat_info.max_fury, 100);
    EXPECT_EQ(tids(record.b_atd_info), (std::vector<int>{2108, 2111, 2201}));
    EXPECT_EQ(record.scene_id, 6);
    EXPECT_EQ(record.deployData->deployParams, params);
}

TEST_F(PreFightRecord, AnotherPlayerTakesTheSceneOfItsKindOfFight) {
    rec_fight_opponent rival{.player_id = 88,
                             .nick = "云中客",
                             .dh = 2100,
                             .power = 7000,
                             .uphand = 66,
                             .att_queue = {{.att_id = 2301, .lv = 30, .star = 2, .breach = 5}}};
    struct Case {
        E_BATTLE_TYPE type;
        int scene;
    };
    // The section id is 0 in every case, so the scene can only come from the kind of fight.
    // BOW_SS_SIMULATE shares scene 43 with BOW_ATK, not with BOW_SS_ATK.
    for (const Case& c : {Case{E_BATTLE_TYPE::BOW_SS_ATK, 999999}, Case{E_BATTLE_TYPE::BOW_SS_SIMULATE, 43},
                          Case{E_BATTLE_TYPE::BOW_ATK, 43}, Case{E_BATTLE_TYPE::LING_SHAN, 999993}}) {
        // The opponent is named by its own data, whatever the entry's parameters carried.
        BattleBaseDataDelegate builder(paramsOf(c.type, 0, 5));
        const BattleReport record = *builder.initByMatchData(&rival);
        EXPECT_EQ(record.scene_id, c.scene);
        EXPECT_EQ(record.b_bat_info.attend_id, 88);
        EXPECT_EQ(record.b_bat_info.attend_name, "云中客");
        EXPECT_EQ(record.b_bat_info.force, 7000);
        EXPECT_EQ(record.b_bat_info.priority, 66);
        ASSERT_EQ(record.b_atd_info.size(), 1u);
        EXPECT_EQ(record.b_atd_info[0].lv, 30);
        EXPECT_EQ(record.b_atd_info[0].breach, 5);
    }
    // The player id in the parameters does not replace missing opponent data: a null opponent
    // gives no record.
    EXPECT_FALSE(BattleBaseDataDelegate(paramsOf(E_BATTLE_TYPE::BOW_SS_ATK, 0, 88)).initByMatchData(nullptr));

    // The arena spells power and figure `force` and `dust`, the ladder `power` and `bust`: both lead to one enemy, the
    // larger power counts, and a skin stands in for the figure.
    struct Spelling {
        // The first five fields go into the opponent; shownForce and lead are what the record must
        // then hold.
        int64_t power, force;
        int bust, dust, skin;
        int64_t shownForce;
        int lead;
    };
    // The third case fills both spellings: 7000 beats 500, and the figure comes from bust, since
    // 6002 leads to 11 and 6001 to 12. In the fourth the skin's id becomes the lead unchanged.
    // With nothing set, force and lead are both 0.
    for (const Spelling& c : {Spelling{7000, 0, 6001, 0, 0, 7000, 12}, Spelling{0, 7000, 0, 6001, 0, 7000, 12},
                              Spelling{500, 7000, 6002, 6001, 0, 7000, 11},
                              Spelling{7000, 0, 6001, 0, 602103, 7000, 602103}, Spelling{0, 0, 0, 0, 0, 0, 0}}) {
        // The one rival serves all cases, so each of the five fields is written every time; a
        // skipped one would carry over from the case before.
        rival.power = c.power;
        rival.force = c.force;
        rival.bust = c.bust;
        rival.dust = c.dust;
        rival.skin_id = c.skin;
        const BattleReport record =
            *BattleBaseDataDelegate(paramsOf(E_BATTLE_TYPE::BOW_ATK, 0, 88)).initByMatchData(&rival);
        EXPECT_EQ(record.b_bat_info.force, c.shownForce) << c.power << "/" << c.force;
        EXPECT_EQ(record.b_bat_info.lead, c.lead) << c.bust << "/" << c.dust << "/" << c.skin;
    }

    // A ladder fight against the computer is the section's monster.
    auto computer = paramsOf(E_BATTLE_TYPE::BOW_SS_ATK, 6, 0);
    // The monster is given directly here, and its id becomes the enemy's attend_id, while the
    // section only supplies the scene.
    computer->monster_id = 10002;
    const BattleReport record = *BattleBaseDataDelegate(computer).initEnemyData();
    EXPECT_EQ(record.scene_id, 6);
    EXPECT_EQ(record.b_bat_info.attend_id, 10002);
}

TEST_F(PreFightRecord, TheDebateChallengeCarriesEachSidesHpIntoTheNextRound) {
    auto soldiers = [](std::vector<int> caps) {
        std::vector<AttendantData> line;
        for (const int cap : caps) line.push_back(AttendantData{.max_soldier_num = cap});
        return line;
    };
    // hp_max is fixed at 9000, which no expected value contains: the own maximum has to come from
    // the line-up.
    auto round = [](int64_t left, int64_t oppMax, int64_t oppLeft) {
        return std::optional<Value>(Value::map({{"battle_round", 3},
                                                {"hp_left", left},
                                                {"hp_max", 9000},
                                                {"opp_hp_left", oppLeft},
                                                {"opp_hp_max", oppMax}}));
    };
    using Hp = BattleBaseDataDelegate::Hp;
    // Hp holds the maximum, then what is left. The soldiers add up, so 1200 + 800 + 500 with 1500
    // left gives 2500 and 1500. A remainder that reaches or exceeds the sum, or an empty line-up,
    // counts as whole and gives 1 and 1. A negative remainder is raised to 0, so -30 of 2000 shows
    // an empty bar.
    struct Case {
        std::vector<int> caps;
        int64_t left;
        Hp mine;
    };
    // The line-up's soldiers are the bar; only what the earlier rounds took from it shows.
    for (const Case& c : {Case{{1200, 800, 500}, 1500, {2500, 1500}}, Case{{1200, 800}, 2000, {1, 1}},
                          Case{{1200}, 5000, {1, 1}}, Case{{}, 0, {1, 1}}, Case{{1200, 800}, -30, {2000, 0}}}) {
        EXPECT_EQ(BattleBaseDataDelegate::debateMyHp(soldiers(c.caps), round(c.left, 1, 1)), c.mine) << c.left;
    }
    EXPECT_EQ(BattleBaseDataDelegate::debateMyHp(soldiers({1200}), std::nullopt), (Hp{1, 1}));

    // The enemy's line-up plays no part: both numbers are read from the round, and a maximum of 0
    // falls back to a whole bar of 1 and 1.
    EXPECT_EQ(BattleBaseDataDelegate::debateEnemyHp(round(0, 6400, 2100)), (Hp{6400, 2100}));
    EXPECT_EQ(BattleBaseDataDelegate::debateEnemyHp(round(0, 0, 2100)), (Hp{1, 1}));
    EXPECT_EQ(BattleBaseDataDelegate::debateEnemyHp(std::nullopt), (Hp{1, 1}));

    // Outside the debate both sides start whole, whatever a round says.
    const BattleBaseDataDelegate dungeon(paramsOf(E_BATTLE_TYPE::NORMAL_DUP, 6));
    // Unlike the static functions above, this one looks at the kind of fight first; the 2000
    // soldiers are ignored for a dungeon.
    EXPECT_EQ(dungeon.calcMyHp(soldiers({1200, 800})), (Hp{1, 1}));
}

}  // namespace
