/*
 * Keeps the last accepted server answers on the season arena and the ladder, and works out from
 * them what the views show: powers, award bands, plates, slogans and red dots. The `onProtocol`
 * overloads replace the stored state, and most leave it untouched when the reply is a refusal. The
 * getters join that state with the config tables and with other stores, such as attendants,
 * line-ups and currency, at each call, so nothing derived has to be kept up to date. The dots are
 * flags with a remembered time or count beside them, which keeps old news from raising them again.
 */
#include "ui/bow/BowDB.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "config/BowSsSloganConfig.h"
#include "config/ColorConfig.h"
#include "config/DungeonConfig.h"
#include "config/FightPower.h"
#include "config/MonsterConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/VipOrCave.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "engine/core/Saturating.h"
#include "types/DeployType.h"
#include "types/HallBuildingType.h"
#include "types/ShopType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/deploy/DeployDB.h"
#include "ui/lingshan/LingShanCom.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/role/CurrencyDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/shop/ShopDB.h"
#include "ui/talisman/TalismanDB.h"
#include "util/common_util.h"

GAME_MODULE(BowDB)

namespace {

/// The device-wide time of the latest season defence lost that the player was told of.
constexpr std::string_view kDefLoseTimeKey = "bowDefLoseTime";
// Added to a section's `name_color` to reach its `ColorConfig` row: a `name_color` of 3 reads row
// 43.
constexpr int kColorGroupBow = 40;
constexpr int kDefaultSeason = 1;
// Each stands in by itself for a number the server leaves out: with both absent the record reads 2
// wins in 3 fights, and with 10 wins and no losses sent it reads 10 in 11.
constexpr int kWinsWithoutRecord = 2, kLostsWithoutRecord = 1;

BowRecordSide sideOf(const rec_bat_side& side, int dh, const std::vector<rec_bat_card>& cards) {
    BowRecordSide out{.name = side.attend_name, .dh = dh, .force = side.force, .player_id = side.attend_id};
    for (const rec_bat_card& card : cards) out.att_tid_list.push_back(card.atd_tid);
    return out;
}

// HP has a weight of its own, both defences share one, and every other attribute falls to the
// default.
double weightOf(int subtype) {
    const auto weight = [](int key) { return SystemParamConfig.at(key).value.asReal(0); };
    switch (E_FIGHT_ATTR(subtype)) {
        case E_FIGHT_ATTR::HP: return weight(7);
        case E_FIGHT_ATTR::DEF:
        case E_FIGHT_ATTR::MDF: return weight(6);
        default: return weight(5);
    }
}

// The names cross over here: `rank_name` of the band is the finished text, while the row's
// `rank_name`, the band's numbers, becomes `rank_section`.
BowAwardBand bandOf(const BowAwardRow& row, std::string text) {
    return {.id = row.id,
            .rank_name = std::move(text),
            .rank_section = row.rank_name,
            .award_name = row.award_name,
            .award_icon = row.iconPath(),
            .quality = row.quality,
            .award = row.award};
}

// Picks the text by the band's shape: {50, 0} uses the first number alone, {4, 10} both, and {1}
// the single-place text. The test for a second number of 0 has to come first, or {50, 0} would be
// written as a range ending at 0. An empty band reads as place 0.
std::string bandText(const std::vector<int>& band) {
    if (band.size() >= 2 && band[1] == 0) return stringCfgCom.contentfmt("bow_tips_1", band[0]);
    if (band.size() >= 2) return stringCfgCom.contentfmt("bow_tips_2", band[0], band[1]);
    return stringCfgCom.contentfmt("bow_tips_3", band.empty() ? 0 : band[0]);
}

std::string randomSlogan() {
    const std::vector<int>& ids = BowSsSloganConfig.getIds();
    // Without this an empty table would ask for a random index between 0 and -1.
    if (ids.empty()) return "";
    return BowSsSloganConfig.at(ids[size_t(common_util::randomInt(0, int(ids.size()) - 1))]).slogan;
}

// Any type other than the season arena gets the ladder's defence line-up.
E_DEPLOY_TYPE defenceOf(E_SYSTEM_TYPE type) {
    return type == E_SYSTEM_TYPE::BOW ? E_DEPLOY_TYPE::BOW : E_DEPLOY_TYPE::BOW_SS_DEF;
}

}  // namespace

// The remembered record time and shop count must go back to 0 along with the flags. Otherwise the
// next account's records and goods would be measured against this one's and its dots could stay
// dark.
void BowDB::clear() {
    bowData_ = {};
    score_ = 0;
    awardState_ = 0;
    match_.reset();
    records_.clear();
    ssRecordRed_ = defLoseRed_ = shopRed_ = false;
    ssRecordTime_ = 0;
    ssList_.clear();
    ssMyRank_ = 0;
    ssPower_ = 0;
    other_.reset();
    slogan_ = {};
    shopCount_ = 0;
}

void BowDB::onProtocol(const s2c_bow_data& reply) {
    if (reply.code != 0) return;
    const int wins = reply.wins.value_or(kWinsWithoutRecord), losts = reply.losts.value_or(kLostsWithoutRecord);
    bowData_ = {.id = reply.season_type.value_or(kDefaultSeason),
                .season_num = reply.season_num.value_or(1),
                .start_time = reply.season_begin,
                .end_time = reply.season_end,
                .power = reply.bow_fightforce,
                .all_combat_times = saturatingAdd(wins, losts),
                .win_combat_times = wins};
}

void BowDB::onProtocol(const s2c_bow_rank& reply) {
    if (reply.code != 0) return;
    score_ = reply.score;
    awardState_ = reply.award_info;
}

// A refusal keeps the earlier match; `clearMatchData` is what removes it.
void BowDB::onProtocol(const s2c_bow_match& reply) {
    if (reply.code == 0) match_ = reply.match;
}

// Rebuilds the whole record list from the reply, both kinds together, and looks on the way for the
// latest season defence that cost the player score. The two dot checks come last and work from the
// reply and from that time, not from `records_`.
void BowDB::onProtocol(const s2c_bow_record& reply) {
    int64_t defLoseTime = 0;
    records_.clear();
    for (const rec_bow_record& element : reply.battle_rec_list) {
        const BattleReport& battle = element.battle_data;
        BowRecord record{.a_player = sideOf(battle.a_bat_info, element.a_dh, battle.a_atd_info),
                         .b_player = sideOf(battle.b_bat_info, element.b_dh, battle.b_atd_info),
                         .time = element.battle_time,
                         .battle_id = battle.id.value_or(0),
                         .result = battle.result.value_or(0),
                         .battle_type = element.battle_type,
                         .old_rank = element.a_old_rank,
                         .new_rank = element.a_new_rank};
        // `result` is told from the attacker's side, with 1 for the attacker's win. A result of 1
        // is thus a win if the player attacked and a loss if the player defended; a missing result
        // counts as 0, which is a win for the defender.
        const bool attacked = Game.playerDB->isPlayerSelf(Value(record.a_player.player_id));
        record.isWin = attacked ? record.result == 1 : record.result != 1;
        // In a season record `a_new_rank` is the defender's score change in spite of its name, so
        // a value below 0 with the own player as defender means a defence lost. Ladder records
        // must stay out, as the same field holds a place there.
        if (element.battle_type == int(BowRecordKind::SEASON) &&
            Game.playerDB->isPlayerSelf(Value(record.b_player.player_id)) && element.a_new_rank < 0)
            defLoseTime = std::max(defLoseTime, element.battle_time);
        records_.push_back(std::move(record));
    }
    checkBowSsRecordRed(reply);
    checkDefLose(defLoseTime);
}

// The remembered time moves up as the loop goes, so it ends at the latest ladder record in
// whatever order they arrive. From 100, records at 90, 120 and 110 raise the dot once, at 120, and
// leave 120 behind. After `clear` it stands at 0, so the first ladder record raises the dot.
void BowDB::checkBowSsRecordRed(const s2c_bow_record& reply) {
    for (const rec_bow_record& element : reply.battle_rec_list) {
        if (element.battle_type != int(BowRecordKind::LADDER) || element.battle_time <= ssRecordTime_) continue;
        ssRecordRed_ = true;
        ssRecordTime_ = element.battle_time;
    }
}

// A `time` of 0 means the reply held no lost defence. The time is written before the views are
// told, so a later reply with the same records finds it already known and stays quiet.
void BowDB::checkDefLose(int64_t time) {
    if (time == 0 || Game.localDB->getIntForKey(std::string(kDefLoseTimeKey)) >= time) return;
    Game.localDB->setIntForKey(std::string(kDefLoseTimeKey), time);
    defLoseRed_ = true;
    Game.notify("updateBowDefLose");
}

// Only the flag goes down. The stored time stays, so the same defeat can't raise the dot again.
void BowDB::resetBowDefLoseRed() {
    defLoseRed_ = false;
    Game.notify("updateBowDefLose");
}

// Without an id this gives season 1. For an id without a row the defaults remain, with a factor of
// 10000 and no boosted attendants, so the power sums still work and boost nobody.
BowSeasonData BowDB::getBowSeasonData(std::optional<int> seasonId) const {
    BowSeasonData season{.id = seasonId.value_or(kDefaultSeason)};
    if (const BowSeasonRow* row = BowSeasonConfig.find(season.id)) {
        season.name = row->season_name;
        season.desc = row->effect_des;
        season.fac = row->effect_multi;
        season.attends_list = row->attends_list;
        season.app_season = row->app_season;
    }
    return season;
}

BowSectionData BowDB::getSectionData(int section) const {
    const BowSectionRow& row = BowSectionConfig.get(section);
    return {.id = section,
            .section_name = row.section_name,
            .section_icon = BowSectionConfig.path(section, &BowSectionRow::iconPath),
            .quality = row.name_color,
            .award_des = row.award_des,
            .score = row.score,
            .rand_award = row.rand_award,
            .season_reduce = row.season_reduce};
}

// The current score, read from the currency store. `getLastRankScore` is another number: the score
// that came with the last rank reply.
int64_t BowDB::getBowScore() const {
    return Game.currencyDB->getBowScore();
}

int64_t BowDB::getNextGradeNeedScore(int section) const {
    return BowSectionConfig.get(section).next_score;
}

Color BowDB::getGradeNameColor(int section) const {
    return ColorConfig.color(kColorGroupBow + BowSectionConfig.get(section).name_color);
}

// Works on a copy, so the attendant's own attributes stay unboosted. With a factor of 12500, a
// value of 1001 becomes 1251.25 and is rounded up to 1252. The boost applies once for each time
// the id stands in the season's list, so ids must be listed once to agree with `getAttendantFac`.
std::vector<rec_attr> BowDB::getFinalAttr(int tid) const {
    std::vector<rec_attr> attrs = Game.attendantDB->getAttendantDataByTid(tid).base_attr;
    const BowSeasonData season = getBowSeasonData(bowData_.id);
    for (const int boosted : season.attends_list) {
        if (boosted != tid) continue;
        for (rec_attr& attr : attrs) attr.value = std::ceil(attr.value * double(season.fac) / 10000);
    }
    return attrs;
}

// The boost as a plain multiplier: 12500 gives 1.25, and an attendant outside the season's list
// gets 1.
double BowDB::getAttendantFac(int tid) const {
    const BowSeasonData season = getBowSeasonData(bowData_.id);
    return std::ranges::count(season.attends_list, tid) > 0 ? double(season.fac) / 10000 : 1;
}

// Sums the boosted attributes, each divided by 1000 and then weighted: a value of 2000 with a
// weight of 3 adds 6.
double BowDB::getBowPower(int tid) const {
    double power = 0;
    for (const rec_attr& attr : getFinalAttr(tid)) power += attr.value / 1000 * weightOf(attr.subtype);
    return power;
}

// The power is a double and is clamped to the integer's range before it is stored. The stable sort
// leaves attendants of equal power in the order of the player's list, so the order doesn't jump
// between calls.
std::vector<PowerListEntry> BowDB::getMaxPowerList() const {
    std::vector<PowerListEntry> entries;
    for (const AttendantData& attendant : Game.attendantDB->getAttendantsList())
        entries.push_back({attendant.tid, clampedTo<int64_t>(getBowPower(attendant.tid))});
    std::ranges::stable_sort(entries, std::greater<>(), &PowerListEntry::power);
    return entries;
}

std::vector<BowAwardBand> BowDB::getBowRankList() const {
    std::vector<BowAwardBand> bands;
    for (const BowAwardRow& row : BowRankConfig) bands.push_back(bandOf(row, getBowRankName(row.id)));
    return bands;
}

// A band passed in wins over the id, which isn't looked up then.
std::string BowDB::getBowRankName(int bandId, std::optional<std::vector<int>> band) const {
    return bandText(band ? *band : BowRankConfig.get(bandId).rank_name);
}

std::vector<BowRecord> BowDB::getBowRecord(BowRecordKind kind) const {
    std::vector<BowRecord> records;
    for (const BowRecord& record : records_) {
        if (record.battle_type == int(kind)) records.push_back(record);
    }
    std::ranges::stable_sort(records, std::greater<>(), &BowRecord::time);
    return records;
}

// A closed system counts as 0, so that fights left there light no dot.
int64_t BowDB::getBowRedNum() const {
    return Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::BOW) ? Game.playerDB->getBowLeftTimes() : 0;
}

// ---- The ladder

void BowDB::onProtocol(const s2c_bow_ss_list& reply) {
    if (reply.code != 0) return;
    ssList_.clear();
    for (const rec_bow_ss_entry& element : reply.ss_opp_info) {
        BowSsData entry{.rank = element.rank,
                        .player_id = element.player_id,
                        .dh = element.dh,
                        .player_name = element.nick,
                        .power = element.ss_power,
                        .bust = element.bust,
                        .skin_id = element.skin_id,
                        .slogan = element.slogan,
                        .slogan_id = element.slogan_id};
        const std::optional<int> band = getDailyAwardsIdByRank(element.rank);
        // A player id of 0 marks a place held by a monster. Its section comes from the daily award
        // band of the place, and name, power and picture come from that section's rows, so
        // monsters of one band look alike. Outside the bands the entry stays as the server sent
        // it, with a `dup_id` of 0.
        if (element.player_id == 0 && band) {
            entry.dup_id = BowSsDailyAwardsConfig.at(*band).def_dungeon;
            const DungeonRow& dungeon = DungeonConfig.get(entry.dup_id);
            entry.monster_id = dungeon.monster_id;
            entry.power = dungeon.commend_power;
            const MonsterRow& monster = MonsterConfig.get(entry.monster_id);
            entry.player_name = monster.name;
            entry.bust = monster.spine_ani;
        }
        ssList_.push_back(std::move(entry));
    }
    ssMyRank_ = reply.my_rank;
    ssPower_ = reply.ss_fightforce;
}

// A refusal leaves the opponent fetched before in place, although the request's `done` still runs.
void BowDB::onProtocol(const s2c_bow_ss_other& reply) {
    if (reply.code == 0) other_ = reply.opp_bat_info;
}

// Without an argument this shows the own place. A number that is no ladder place, such as the 0 of
// an unplaced player, gives a text in its stead.
std::string BowDB::getBowSsRankStr(std::optional<int> place) const {
    const int shown = place.value_or(ssMyRank_);
    return isLadderPlace(shown) ? std::to_string(shown) : stringCfgCom.content("bow_ss_tips_2");
}

// The pointer leads into `ssList_` and is dead once the next list arrives or `clear` runs, so
// don't keep it. Monsters share the id 0; asking for 0 finds the first of them.
const BowSsData* BowDB::getBowSsDataByPlayerId(int64_t playerId) const {
    const auto entry = std::ranges::find(ssList_, playerId, &BowSsData::player_id);
    return entry == ssList_.end() ? nullptr : &*entry;
}

std::optional<int> BowDB::getDailyAwardsIdByRank(int place) const {
    return ladderBandOfPlace(BowSsDailyAwardsConfig, place);
}

std::optional<int> BowDB::getWeeklyAwardsIdByRank(int place) const {
    return ladderBandOfPlace(BowSsWeekAwardsConfig, place);
}

std::vector<BowAwardBand> BowDB::getBowSsDailyRankList() const {
    std::vector<BowAwardBand> bands;
    for (const BowAwardRow& row : BowSsDailyAwardsConfig) bands.push_back(bandOf(row, bandText(row.rank_name)));
    return bands;
}

std::vector<BowAwardBand> BowDB::getBowSsWeeklyRankList() const {
    std::vector<BowAwardBand> bands;
    for (const BowAwardRow& row : BowSsWeekAwardsConfig) bands.push_back(bandOf(row, bandText(row.rank_name)));
    return bands;
}

// Attributes of the same kind are added up first, since the power is worked out from the totals
// and not entry by entry. No season boost enters here.
int64_t BowDB::getBowSsPower(const std::vector<rec_attr>& attrs) const {
    FightAttrs sums;
    for (const rec_attr& attr : attrs) sums[E_FIGHT_ATTR(attr.subtype)] += attr.value;
    return calcFightPower(sums);
}

// Ranks by the unboosted base attributes, so its order can differ from `getMaxPowerList`.
std::vector<PowerListEntry> BowDB::getBowSsMaxPowerList() const {
    std::vector<PowerListEntry> entries;
    for (const AttendantData& attendant : Game.attendantDB->getAttendantsList())
        entries.push_back({attendant.tid, getBowSsPower(attendant.base_attr)});
    std::ranges::stable_sort(entries, std::greater<>(), &PowerListEntry::power);
    return entries;
}

std::string BowDB::getRankIcon(int place, int64_t playerId) const {
    static constexpr std::array<std::string_view, 3> kTop = {"board_tt13", "board_tt14", "board_tt15"};
    std::string_view plate = Game.playerDB->isPlayerSelf(Value(playerId)) ? "board_tt17" : "board_tt16";
    // The top three override the own plate: the player at place 2 gets `board_tt14`, and
    // `board_tt17` from place 4 on.
    if (place >= 1 && place <= 3) plate = kTop.at(size_t(place - 1));
    return formatText("uires/ladder/%s.png", plate);
}

std::pair<std::string, double> BowDB::getRankHeadIcon(int place) const {
    // The top three pictures carry even numbers: places 1, 2 and 3 use 2, 4 and 6.
    if (place >= 1 && place <= 3) return {formatText("uires/icon/bow/%s.png", place * 2), 0.64};
    return {"uires/ladder/board_tt12.png", 1};
}

std::optional<std::pair<std::string, std::string>> BowDB::getSelfSpineAnimationName(int64_t playerId) const {
    if (!Game.playerDB->isPlayerSelf(Value(playerId))) return std::nullopt;
    return std::pair<std::string, std::string>{"putonglan1", "animation"};
}

// Places outside 1 to 3, including the 0 of no place, have no animation. The check also keeps the
// array index within bounds.
std::optional<std::string> BowDB::getStairAnimationName(int place) const {
    static constexpr std::array<std::string_view, 3> kTop = {"chen", "zi", "lan"};
    if (place < 1 || place > 3) return std::nullopt;
    return std::string(kTop.at(size_t(place - 1)));
}

// A chosen stock slogan wins at any place. The player's words count only with `kOwnWordsSlogan`,
// at a place that may use them, and when they aren't empty; otherwise a random stock slogan steps
// in.
std::string BowDB::getSloganByRank(int place, const std::string& words, int sloganId) const {
    if (sloganId != kOwnWordsSlogan) return BowSsSloganConfig.get(sloganId).slogan;
    if (mayUseOwnSloganWords(place) && !words.empty()) return words;
    return randomSlogan();
}

// The daily award of the own place, from the first band that holds it; empty if no band does.
std::optional<AttrList> BowDB::getRankAward() const {
    for (const BowAwardRow& row : BowSsDailyAwardsConfig) {
        if (row.holds(ssMyRank_)) return row.drop_show;
    }
    return std::nullopt;
}

bool BowDB::isBowssWipeOpen(int place) const {
    // Only places below the own one qualify, which means larger numbers: from place 50, 51 passes
    // and 50 doesn't.
    if (place <= ssMyRank_) return false;
    return Game.gameSystemCom->checkSystemOpenBySysId(kWipeOutSystem);
}

// Not a silent query: a failed check shows a tip naming both the cave level and the VIP level
// asked for. Call it when the player acts, not while drawing a view.
bool BowDB::checkCanUseWipe() const {
    const VipOrCave perk = VipOrCave::ofParam(Perk::kLadderWipeOut);
    if (perk.metBy(Game.playerDB->getVip(), Game.ccBuildingCom->getBuildingLvByType(E_BUILDING_TYPE::DONGFU)))
        return true;
    Game.tipMsg(stringCfgCom.contentfmt("bow_wipe_tips", perk.caveLevel, perk.vip));
    return false;
}

int64_t BowDB::getBowSsRedNum() const {
    return Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::BOW_SS) ? Game.playerDB->getBowSsLeftTimes() : 0;
}

// Lights up when a slot is open and an attendant is left to fill it. With 5 slots open and 3
// filled, owning 3 gives no dot and owning 4 does. Entries of 0 in the line-up are empty slots.
bool BowDB::checkDeployAttendantRed(E_SYSTEM_TYPE type) const {
    const DeployRecord lineUp = Game.deployDB->getDeployListByType(defenceOf(type));
    const auto placed = std::ranges::count_if(lineUp.pos, [](int tid) { return tid != 0; });
    return placed < DeployDB::getOpenPosNum() && placed < Game.attendantDB->getAttendantNum();
}

bool BowDB::checkDeployTalismanRed(E_SYSTEM_TYPE type) const {
    const DeployRecord lineUp = Game.deployDB->getDeployListByType(defenceOf(type));
    for (int slot = 1; slot <= 3; ++slot) {
        // Closed slots and filled ones need no hint. For the rest, a talisman counts only if its
        // own `pos` is this slot, so spare ones for other slots don't light the dot.
        if (!DeployDB::checkThisTalismanPosOpen(slot) || entryAtPlace(lineUp.talisman_list, slot) != 0) continue;
        if (std::ranges::any_of(Game.talismanDB->getTailsmanList(),
                                [slot](const TalismanData& talisman) { return talisman.pos == slot; }))
            return true;
    }
    return false;
}

bool BowDB::checkDeployTotalRed(E_SYSTEM_TYPE type) const {
    if (!Game.gameSystemCom->checkSystemOpen(type)) return false;
    return checkDeployAttendantRed(type) || checkDeployTalismanRed(type);
}

// `shopCount_` keeps the highest count seen since `clear`, and only a higher one raises the dot.
// After 3, a fall to 1 and a return to 3 stay quiet, while 4 raises it. Clearing the dot leaves
// the count alone.
void BowDB::checkBowSsShopRed() {
    const int count = Game.shopDB->getShopCanBuyNumByPage(int(E_SHOP_TYPE::BOW));
    if (count <= shopCount_) return;
    shopRed_ = true;
    shopCount_ = count;
}

// Counts what is left to do in both arenas plus the red number of `lingshanCom`, which
// `getBowTotalRedNum` leaves out.
int64_t BowDB::getBowTotalLeftTimes() const {
    return saturatingAdd(getBowRedNum(), getBowSsRedNum(), Game.lingshanCom->GetRedNum());
}

// Fights left count in full and each ladder dot adds 1: 2 season and 3 ladder fights with the
// line-up and record dots lit make 7. The flag for a lost season defence isn't part of the sum.
int64_t BowDB::getBowTotalRedNum() const {
    return saturatingAdd(getBowRedNum(), getBowSsRedNum(),
                         int64_t(checkDeployTotalRed()) + int64_t(ssRecordRed_) + int64_t(shopRed_));
}
