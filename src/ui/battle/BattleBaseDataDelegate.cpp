/*
 * Builds a fight's record on the client from the entry's parameters, config tables, stored
 * opponent data and the line-up rules. The kind of fight picks one of several enemy routes, and
 * these end in two builders: one for a monster, one for another player's data. The enemy comes
 * first because its builder creates the record that the player's side is then written into; if it
 * yields nothing, the whole build yields nothing. Health is a plain 1 of 1 on both sides except in
 * a LING_SHAN fight, where the state of the current round sets the bars.
 */
#include "ui/battle/BattleBaseDataDelegate.h"

#include "Game.h"
#include "config/BaseTalismanConfig.h"
#include "config/BowConfig.h"
#include "config/DailyDungeonConfig.h"
#include "config/DungeonConfig.h"
#include "config/MonsterConfig.h"
#include "config/RoleResConfig.h"
#include "config/SkillConfig.h"
#include "config/TalismanRules.h"
#include "engine/core/Findings.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "protocol/deploy.h"
#include "types/BattleType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/bow/BowDB.h"
#include "ui/deploy/delegateDeploy.h"
#include "ui/deploy/deployParams.h"
#include "ui/league/LeagueDB.h"
#include "ui/lingshan/LingShanCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/talisman/TalismanDB.h"

namespace {

/// The `DungeonConfig` rows whose name and background fights against other players show.
constexpr int kArenaScene = 999999;
constexpr int kDebateScene = 999993;
// Also the fallback scene: getBatDupId gives it to player fights of the kinds it has no case for.
constexpr int kOtherPlayerScene = 43;
constexpr int kFullFury = 100;

// The type is kept as a plain int, so switches and comparisons pass through this cast; a number
// with no case of its own takes the default branch.
E_BATTLE_TYPE typeOf(int type) {
    return static_cast<E_BATTLE_TYPE>(type);
}

// Gives the card exactly one skill, with skill_lv and skin_id at 0. Callers overwrite what their
// source knows better: quality and skill for a monster's unit, atd_tid for the player's line-up.
rec_bat_card cardOf(const AttendantData& data) {
    return {.atd_tid = data.tid,
            .quality = data.quality,
            .star_lv = data.star,
            .breach = data.breach,
            .race = toInt(data.race),
            .lv = data.level,
            .skill_lv = 0,
            .skill_id = {data.skill},
            .skin_id = 0};
}

// The star counts twice: it picks the skill through TalismanRules and is stored as the step.
rec_bat_talisman talismanOf(int tid, int level, int star) {
    return {.tal_tid = tid,
            .master = BaseTalismanConfig.get(tid).is_master,
            .lv = level,
            .skill_id = TalismanRules::getSkillId(tid, star),
            .step = star};
}

}  // namespace

BattleBaseDataDelegate::BattleBaseDataDelegate(std::shared_ptr<deployParams> params) : params_(std::move(params)) {
    // Later methods dereference params_ without a check, so null parameters are replaced by an
    // empty set here.
    if (!params_) params_ = std::make_shared<deployParams>();
    battleType_ = toInt(params_->battleType());
    // The ids are copied once, with 0 for a missing one, while hard_idx and player_id are read
    // from params_ at the time of use.
    dupId_ = params_->dup_id.value_or(0);
    monsterId_ = params_->monster_id.value_or(0);
}

// Creates deployData along with the record, so that makeBattleData can write into it without a
// check.
BattleReport BattleBaseDataDelegate::emptyRecord(int sceneId) const {
    BattleReport record;
    record.deployData = std::make_shared<BattleDeployData>();
    record.scene_id = sceneId;
    record.a_lose_hp = record.a_left_hp = record.b_lose_hp = record.b_left_hp = 1;
    return record;
}

std::optional<BattleReport> BattleBaseDataDelegate::makeBattleData() {
    std::optional<BattleReport> record = initEnemyData();
    if (!record) return std::nullopt;
    updateSelfData(*record, std::make_shared<delegateDeploy>(params_));
    // Needed although updateSelfData can set the parameters too: it does so only when it has to
    // create deployData itself, and emptyRecord has already created it here.
    record->deployData->deployParams = params_;
    return record;
}

std::optional<BattleReport> BattleBaseDataDelegate::initEnemyData() {
    switch (typeOf(battleType_)) {
        case E_BATTLE_TYPE::BOW_ATK: return initBowDetail();
        case E_BATTLE_TYPE::DAILY_DUP: return initDailyDupDetail();
        case E_BATTLE_TYPE::BOW_SS_ATK:
        case E_BATTLE_TYPE::BOW_SS_SIMULATE: return initBowSsDetail();
        case E_BATTLE_TYPE::LING_SHAN: return initLingShanDetail();
        // Any other kind is treated as a plain dungeon fight, with dup_id read as a DungeonConfig
        // row.
        default: return initNorMalDupDetail();
    }
}

std::optional<BattleReport> BattleBaseDataDelegate::initNorMalDupDetail() {
    const DungeonRow* section = DungeonConfig.find(dupId_);
    // The section's own monster wins over the one in the parameters, which serves only when the
    // table has no such row.
    return initByDungeon(dupId_, section ? section->monster_id : monsterId_);
}

// The difficulty counts from 1. With a list of three sections, hard_idx 3 reads index 2, while 4,
// 0 or a missing hard_idx gives nothing. The test for less than 1 must come before the cast to
// size_t, which would turn a negative number into a huge one.
std::optional<int> BattleBaseDataDelegate::dailySection() const {
    const DailyDungeonRow* group = DailyDungeonConfig.find(dupId_);
    const int difficulty = params_->hard_idx.value_or(0);
    if (!group || difficulty < 1 || size_t(difficulty) > group->dup_id_list.size()) return std::nullopt;
    return group->dup_id_list[size_t(difficulty - 1)];
}

std::optional<BattleReport> BattleBaseDataDelegate::initDailyDupDetail() {
    const std::optional<int> section = dailySection();
    if (!section) return std::nullopt;
    const DungeonRow* row = DungeonConfig.find(*section);
    return initByDungeon(*section, row ? row->monster_id : 0);
}

std::optional<BattleReport> BattleBaseDataDelegate::initBowDetail() {
    const std::optional<rec_fight_opponent> match = Game.bowDB->getMatchData();
    if (!match) return std::nullopt;
    // A real player's data goes straight to the player builder; only a monster match needs a
    // dungeon worked out.
    if (match->is_monster == 0) return initByMatchData(&*match);
    // A monster match carries the score it was matched at, which names the monster's dungeon as on the server.
    const int dungeon = bowSeasonMonsterDungeon(match->score);
    const DungeonRow* row = DungeonConfig.find(dungeon);
    return initByDungeon(dungeon, row ? row->monster_id : 0);
}

std::optional<BattleReport> BattleBaseDataDelegate::initBowSsDetail() {
    // Without a player id the opponent is a monster, and both ids come from the parameters as they
    // stand, with no look-up of the section's own monster.
    if (params_->player_id.value_or(0) == 0) return initByDungeon(dupId_, monsterId_);
    const std::optional<rec_fight_opponent> match = Game.bowDB->getBowSsOtherData();
    return initByMatchData(match ? &*match : nullptr);
}

std::optional<BattleReport> BattleBaseDataDelegate::initLingShanDetail() {
    const std::optional<rec_fight_opponent> match = Game.lingshanCom->GetBattleOtherInfo();
    return initByMatchData(match ? &*match : nullptr);
}

std::optional<BattleReport> BattleBaseDataDelegate::initByDungeon(int section, int monsterId) {
    // For a daily fight dup_id names the group, not a section, so a caller that passes the group's
    // id still gets the section of the chosen difficulty. An out-of-range difficulty keeps the
    // section passed in. The monster id is used as given in either case.
    if (typeOf(battleType_) == E_BATTLE_TYPE::DAILY_DUP && params_->hard_idx)
        section = dailySection().value_or(section);
    const MonsterRow* monster = MonsterConfig.find(monsterId);
    if (!monster) {
        printLog("BATTLE", "MonsterConfig没有id：%s", monsterId);
        return std::nullopt;
    }
    BattleReport record = emptyRecord(section);
    // A missing dungeon row is tolerated and only leaves the force at 0, unlike a missing monster,
    // which ends the build.
    const DungeonRow* dungeon = DungeonConfig.find(section);
    const Hp hp = calcEnemyHp(nullptr);
    record.b_bat_info = {.type = toInt(EBatAttendType::NPC),
                         .attend_id = monsterId,
                         .attend_name = monster->name,
                         .lead = monster->captain_ani,
                         .force = dungeon ? dungeon->commend_power : 0,
                         .hp = hp.hp,
                         .max_hp = hp.max_hp,
                         .fury = 0,
                         .max_fury = kFullFury,
                         .priority = monster->uphand};
    // A boss is a single card that holds the skills of all its units, with the captain's figure as
    // its id. Any other monster gets one card per unit, each with one skill: three units make one
    // card with three skills for a boss, and three cards otherwise.
    if (monster->is_boss == 1) {
        rec_bat_card boss{.atd_tid = monster->captain_ani, .quality = 1, .star_lv = 1, .race = 1, .lv = 1};
        for (const MonsterUnit& unit : monster->battle_unit) boss.skill_id.push_back(unit.skill);
        record.b_atd_info.push_back(std::move(boss));
    } else {
        for (const MonsterUnit& unit : monster->battle_unit) {
            // Units are built at level 1, star 1 and breach 0; the quality shown then comes from
            // the skill's row, or is 1 without one.
            rec_bat_card card = cardOf(AttendantDB::getAttendantInitDataByTid(unit.tid, 1, 1, 0));
            const SkillRow* skill = SkillConfig.find(unit.skill);
            card.quality = skill ? skill->quality : 1;
            card.skill_id = {unit.skill};
            record.b_atd_info.push_back(std::move(card));
        }
    }
    for (const MonsterTalisman& talisman : monster->talisman) {
        // The skill comes from the monster's own row rather than from the star, which is why
        // talismanOf is not used here.
        record.b_ts_info.push_back({.tal_tid = talisman.tid,
                                    .master = BaseTalismanConfig.get(talisman.tid).is_master,
                                    .lv = 1,
                                    .skill_id = talisman.skill,
                                    .step = 1});
    }
    return record;
}

int BattleBaseDataDelegate::getBatDupId() const {
    switch (typeOf(battleType_)) {
        case E_BATTLE_TYPE::LING_SHAN: return kDebateScene;
        case E_BATTLE_TYPE::BOW_SS_ATK: return kArenaScene;
        // BOW_ATK against a player and BOW_SS_SIMULATE both end here, so a simulated fight shows a
        // different scene from BOW_SS_ATK.
        default: return kOtherPlayerScene;
    }
}

std::optional<BattleReport> BattleBaseDataDelegate::initByMatchData(const rec_fight_opponent* match) {
    if (!match) return std::nullopt;
    BattleReport record = emptyRecord(getBatDupId());
    const RoleResRow* figure = RoleResConfig.find(match->figureId());
    // A worn skin wins over the default figure; if there is neither a skin nor a row for the
    // figure, the lead is 0.
    const int lead = match->skin_id != 0 ? match->skin_id : figure ? figure->spine_path : 0;
    const Hp hp = calcEnemyHp(match);
    record.b_bat_info = {.type = toInt(EBatAttendType::PLAYER),
                         .attend_id = match->player_id,
                         .attend_name = match->nick,
                         .dh = match->dh,
                         .lead = lead,
                         .force = match->fightPower(),
                         .hp = hp.hp,
                         .max_hp = hp.max_hp,
                         .fury = 0,
                         .max_fury = kFullFury,
                         .priority = clampedTo<int>(match->uphand)};
    for (const rec_opponent_att& attendant : match->att_queue) {
        record.b_atd_info.push_back(cardOf(
            AttendantDB::getAttendantInitDataByTid(attendant.att_id, attendant.lv, attendant.star, attendant.breach)));
    }
    for (const rec_opponent_tal& talisman : match->tal_info) {
        record.b_ts_info.push_back(talismanOf(talisman.tid, talisman.level, talisman.star));
    }
    return record;
}

// Also accepts a record that has no deployData yet, and may run again on the same record: the
// player's info is replaced and both lists are cleared before they are filled.
BattleReport& BattleBaseDataDelegate::updateSelfData(BattleReport& record, std::shared_ptr<delegateDeploy> rules) {
    if (!record.deployData) {
        record.deployData = std::make_shared<BattleDeployData>();
        record.deployData->deployParams = params_;
    }
    record.deployData->deployDelegate = rules;
    // Null rules are still stored above, but the player's side then keeps whatever it held.
    if (!rules) return record;

    const PlayerDB& player = *Game.playerDB;
    record.a_bat_info = {.type = toInt(EBatAttendType::PLAYER),
                         .attend_id = player.getPlayerUid().value_or(0),
                         .attend_name = player.getPlayerName(),
                         .dh = player.getCurDHId(),
                         .lead = player.getGenderFigureSpineId(),
                         .force = rules->getDeployPower(),
                         .fury = 0,
                         .max_fury = kFullFury,
                         .priority = int(rules->getUpperhandValue())};

    record.a_atd_info.clear();
    std::vector<AttendantData> used;
    for (const int tid : rules->getDeployAttendantList()) {
        // A zero ends the line-up instead of being skipped: 11, 12, 0, 13 gives two cards. An
        // attendant whose data can't be found ends it in the same way, whereas the talismans below
        // skip their gaps.
        if (tid == 0) break;
        std::optional<AttendantData> data;
        // A lender's id means the attendant is borrowed, so its data is looked up among the
        // league's help under that lender and not among the player's own.
        if (const std::optional<int64_t> lender = rules->checkDeloyAttIsHelp(tid)) {
            if (auto lent = Game.leagueDB->getLeagueHelpData(tid, *lender)) data = *lent;
        } else if (auto own = rules->getAttendantDataById(tid)) {
            data = *own;
        }
        if (!data) break;
        rec_bat_card card = cardOf(*data);
        // The card keeps the id used in the line-up, whatever tid the found data carries.
        card.atd_tid = tid;
        record.a_atd_info.push_back(std::move(card));
        used.push_back(std::move(*data));
    }

    record.a_ts_info.clear();
    for (const int64_t id : rules->getDeployTalismanList()) {
        if (id == 0) continue;
        std::optional<TalismanData> talisman = rules->getTalismanDataById(id);
        // An id that the rules don't know is read as a talisman's tid, and the data for its
        // highest form stands in.
        if (!talisman) talisman = Game.talismanDB->parseMaxTalismanDataByTid(int(id));
        if (talisman) record.a_ts_info.push_back(talismanOf(talisman->tid, talisman->level, talisman->star));
    }

    // Comes last because the bar is summed from the attendants that really made it into the
    // line-up.
    const Hp hp = calcMyHp(used);
    record.a_bat_info.max_hp = hp.max_hp;
    record.a_bat_info.hp = hp.hp;
    return record;
}

namespace {

/// The round the debate challenge's server reported, or none before a run.
std::optional<Value> debateRound() {
    const rec_ling_shan_round& round = Game.lingshanCom->GetBattleInfo();
    if (round.battle_round <= 0) return std::nullopt;
    return toValue(round);
}

}  // namespace

BattleBaseDataDelegate::Hp BattleBaseDataDelegate::calcMyHp(const std::vector<AttendantData>& attendants) const {
    // The empty braces mean the defaults of Hp, 1 of 1, which is a full bar and not an empty one.
    if (typeOf(battleType_) != E_BATTLE_TYPE::LING_SHAN) return {};
    return debateMyHp(attendants, debateRound());
}

BattleBaseDataDelegate::Hp BattleBaseDataDelegate::calcEnemyHp(const rec_fight_opponent* match) const {
    // A null match stands for a monster, which is how initByDungeon calls this, so monsters get
    // the full default bar.
    if (!match || typeOf(battleType_) != E_BATTLE_TYPE::LING_SHAN) return {};
    return debateEnemyHp(debateRound());
}

BattleBaseDataDelegate::Hp BattleBaseDataDelegate::debateMyHp(const std::vector<AttendantData>& attendants,
                                                              const std::optional<Value>& round) {
    if (!round) return {};
    // The soldiers of the line-up are the side's full bar; what the challenge has left of them carries over, so the bar
    // starts partly empty once the earlier rounds have cost more than the line-up could lose.
    int64_t soldiers = 0;
    for (const AttendantData& attendant : attendants) soldiers += std::max<int64_t>(0, attendant.max_soldier_num);
    // A round without hp_left falls back to the full sum, which makes the side whole.
    const int64_t left = std::max<int64_t>(0, (*round)[Value("hp_left")].asInt64(soldiers));
    // With soldiers 300 and 200, hp_left 320 gives a bar of 320 of 500, while 500 or more gives
    // the default 1 of 1. An empty line-up sums to 0 and also returns here, so max_hp can't become
    // 0.
    if (soldiers <= left) return {};
    return {.max_hp = soldiers, .hp = left};
}

BattleBaseDataDelegate::Hp BattleBaseDataDelegate::debateEnemyHp(const std::optional<Value>& round) {
    if (!round) return {};
    // A bar is never empty-sized, and what is left never exceeds it, whatever the round says.
    const int64_t max = std::max<int64_t>(1, (*round)[Value("opp_hp_max")].asInt64(1));
    // With opp_hp_max 800, an opp_hp_left of 900 is cut to 800, -5 becomes 0, and a missing one
    // counts as 800. The clamp needs its upper bound to be no lower than 0, which the line above
    // ensures.
    return {.max_hp = max, .hp = std::clamp<int64_t>((*round)[Value("opp_hp_left")].asInt64(max), 0, max)};
}
