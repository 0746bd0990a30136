// The season arena, where the server matches an opponent by score and a fight moves both sides' scores by their
// sections, and the ladder, whose places 1 to 3000 are held by players or, where no player holds one, by the monster
// of the place's daily band. A defence is told to the defender at once, with its season and records.

#include "server/features/bow.h"

#include "config/BowConfig.h"
#include "config/DungeonConfig.h"
#include "config/FightSkip.h"
#include "protocol/bow.h"
#include "server/Feature.h"
#include "server/features/appearance.h"
#include "server/features/attendant.h"
#include "server/features/battle.h"
#include "server/features/deploy.h"
#include "server/features/game_system.h"
#include "server/features/player.h"
#include "server/features/rank_board.h"
#include "server/features/shop.h"
#include "server/features/talisman.h"
#include "types/DeployType.h"
#include "types/GainSource.h"
#include "types/RankType.h"
#include "types/SystemFuncType.h"

namespace server {
namespace {

// These refusal codes go to require, which stops the handler before the steps after it.
// changeOpponent also copies such a code into the match reply it pushes.
constexpr int kNoMatch = 26004001;
constexpr int kPlaceChanged = 26024001;
constexpr int kTopOutOfReach = 26024002;
constexpr int kNotBelow = 26026001;
constexpr int kRecordsKept = 30;
constexpr int kDoubleMatch = 1;
constexpr int kLadderWinPoints = 10;
/// What a lost defence costs in the season arena.
constexpr int kDefenceLoss = 5;

// One fight, written as an amount the player holds. The same triple is tested by requireHolding,
// taken by charge and, multiplied through withCount, granted when fights are bought, so all three
// must keep naming the same attribute.
const AttrTriple kSeasonFight{E_ROLE_ATTR_TYPE::RECOVER, toInt(E_ROLE_RECOVER_ATTR::BOW_TIMES), 1};
const AttrTriple kLadderFight{E_ROLE_ATTR_TYPE::RECOVER, toInt(E_ROLE_RECOVER_ATTR::BOS_SS_TIMES), 1};
/// The shop's goods that add season fights and add ladder fights.
constexpr int kSeasonFightsGoods = 999;
constexpr int kLadderFightsGoods = 992;

// The triple comes in by value, so the shared constant stays at one fight. A purchase of 3 turns
// kSeasonFight's count of 1 into 3.
AttrTriple withCount(AttrTriple thing, int64_t count) {
    thing.num *= count;
    return thing;
}

/// The season, which every player shares.
struct BowSeason {
    int type = 1;
    int num = 1;
    int64_t begin = 0;
    int64_t end = 0;
    FIELDS(type, num, begin, end)
};

/// The ladder's places held by players.
struct Ladder {
    // Maps a place to the uid of its holder. A place missing from the map belongs to the monster
    // of its band, so a uid of 0 is never stored here. A player may stand under one place only,
    // because placeOf stops at the first hit.
    std::map<int, int64_t> holders;
    FIELDS(holders)
};

// The opponent found by match and held until fightSeason uses it up. Either monster or uid is set
// and the other stays 0. The match type is kept too, since it decides at fight time how many
// fights are charged and how far results are multiplied.
struct BowMatch {
    int monster = 0;
    int64_t uid = 0;
    int matchType = 0;
    FIELDS(monster, uid, matchType)
};

// One player's season results, plus the records of both arenas. The score is written through
// setScore alone, which keeps the rank board in step. The records run newest first and are cut by
// keepRecord.
struct BowStanding {
    int64_t score = 0;
    int wins = 0;
    int losts = 0;
    /// The day the player last fought in the season arena, and last claimed the daily award.
    int foughtDay = -1;
    // Compared with the world's current day, so nothing has to be reset at midnight: a claim made
    // yesterday simply stops matching today. The starting -1 stands for no claim yet.
    int claimedDay = -1;
    std::optional<BowMatch> match;
    std::vector<rec_bow_record> records;
    FIELDS(score, wins, losts, foughtDay, claimedDay, match, records)
};

BowStanding& standingOf(Player& p) {
    return p.state<BowStanding>();
}
const BowStanding& standingOf(const Player& p) {
    return p.state<BowStanding>();
}

// Walks the holders from place 1 downwards, as the map is keyed by place and not by player.
// Returns 0 for a player without a place, which callers test with isLadderPlace before using it as
// a place.
int placeOf(Player& p) {
    for (const auto& [place, uid] : p.world.state<Ladder>().holders) {
        if (uid == p.uid()) return place;
    }
    return 0;
}

// Returns 0 where a monster holds the place. Callers rely on that 0 both as "no player to load"
// and as the uid a client must send to challenge a monster's place.
int64_t holderOf(World& world, int place) {
    const auto& holders = world.state<Ladder>().holders;
    const auto found = holders.find(place);
    return found == holders.end() ? 0 : found->second;
}

/// The line-up of the kind, or the player's strongest five where none was saved.
std::vector<int> lineUpAttendants(const Player& p, E_DEPLOY_TYPE kind) {
    // A slot of 0 is an empty one. A line-up with even one attendant is used as it stands; the
    // fallback serves only a list that is empty or all zeros.
    std::vector<int> attendants = lineUpOf(p, toInt(kind)).attendants;
    if (std::ranges::none_of(attendants, [](int tid) { return tid != 0; })) attendants = strongestAttendants(p, 5);
    return attendants;
}

FightSide sideOf(Player& p, E_DEPLOY_TYPE kind) {
    FightSide side = playerSide(p, lineUpAttendants(p, kind), fightingTalismans(p, toInt(kind)));
    return side;
}

// Describes a player as an opponent for the given line-up kind. The wins, losses and score come
// from the season arena even when the line-up is a ladder defence, as in defenceOf.
rec_fight_opponent opponentOf(const Player& p, E_DEPLOY_TYPE kind) {
    rec_fight_opponent opponent{.player_id = p.uid(),
                                .nick = nameOf(p),
                                .dh = rankOf(p),
                                .power = powerOf(p),
                                .uphand = upperHandOf(p, fightingTalismans(p, toInt(kind)))};
    opponent.force = opponent.power;
    opponent.dust = wornAppearance(p, E_ROLE_SHAPE_TYPE::FIGURE);
    for (const int tid : lineUpAttendants(p, kind)) {
        // Empty slots are left out, so the queue can be shorter than the line-up and an index in
        // it is not a slot number.
        if (tid == 0) continue;
        const Attendant& attendant = attendantOf(p, tid);
        opponent.att_queue.push_back(
            {.att_id = tid, .lv = attendant.level, .star = attendant.star, .breach = attendant.breach});
    }
    for (const TalismanFighter& talisman : fightingTalismans(p, toInt(kind)))
        opponent.tal_info.push_back(
            {.tid = talisman.tid, .level = talisman.level, .star = talisman.star, .skill = talisman.skill});
    opponent.wins = standingOf(p).wins;
    opponent.losts = standingOf(p).losts;
    opponent.score = standingOf(p).score;
    return opponent;
}

void keepRecord(Player& p, const rec_bow_record& record) {
    std::vector<rec_bow_record>& records = standingOf(p).records;
    // New records go to the front, so the resize drops the oldest: with 30 kept, the 31st falls
    // off the end.
    records.insert(records.begin(), record);
    if (records.size() > size_t(kRecordsKept)) records.resize(kRecordsKept);
}

// Builds the one record that both sides keep, always from the attacker's side, p. The two rank
// fields depend on the kind: for a season fight (1) they carry the score changes of attacker and
// defender, for a ladder fight (2) the attacker's place before and after.
rec_bow_record recordOf(Player& p, int kind, const BattleReport& fight, int oldRank, int newRank, int bDh) {
    rec_bow_record record{.battle_type = kind,
                          .battle_time = p.world.now(),
                          .a_dh = rankOf(p),
                          .b_dh = bDh,
                          .a_old_rank = oldRank,
                          .a_new_rank = newRank,
                          .battle_data = fight};
    // A record keeps the fight's result without its rounds and awards. Only the record's copy is
    // emptied; the caller's report stays whole.
    record.battle_data.round_info.clear();
    record.battle_data.award.clear();
    return record;
}

// ---- The season arena

s2c_bow_data seasonOf(Player& p) {
    const BowSeason& season = p.world.state<BowSeason>();
    const BowStanding& standing = standingOf(p);
    return {.season_type = season.type,
            .season_num = season.num,
            .season_begin = season.begin,
            .season_end = season.end,
            .bow_fightforce = powerOf(p),
            .wins = standing.wins,
            .losts = standing.losts};
}

// The claim is tested first, so a player who fights again after claiming stays at claimed for the
// rest of the day.
int awardStateOf(Player& p) {
    const BowStanding& standing = standingOf(p);
    if (standing.claimedDay == p.world.day()) return int(BowAwardState::CLAIMED);
    return standing.foughtDay == p.world.day() ? int(BowAwardState::CLAIMABLE) : int(BowAwardState::NOT_CLAIMABLE);
}

// Every change of a season score passes through here. The score stops at 0, and the board is given
// the stored value after that limit, so a score of 3 with a change of -5 ends as 0 in both.
void setScore(Player& p, int64_t score) {
    standingOf(p).score = std::max<int64_t>(0, score);
    setBoardScore(p, toInt(E_RANK_TYPE::BOW), standingOf(p).score);
}

s2c_bow_record recordsOf(Player& p) {
    return {.battle_rec_list = standingOf(p).records};
}

/// A defender hears of the fight at once, unasked.
void tellDefender(Player& defender) {
    // Nothing is lost for an offline defender: the score and record are already stored, and the
    // BowData and BowRecord requests read them later.
    if (!defender.isOnline()) return;
    defender.pushAfterReply(cmd::BowData, seasonOf(defender));
    defender.pushAfterReply(cmd::BowRecord, recordsOf(defender));
}

// Finds an opponent and stores it for fightSeason, replacing any match held before. The fights are
// only checked here and are charged when the fight is fought, so matching again by itself takes
// none.
s2c_bow_match match(Player& p, int matchType) {
    AttrTriple fights = kSeasonFight;
    if (matchType == kDoubleMatch) {
        requirePerk(p, Perk::kDoubleMatch);
        fights.num = 2;
    }
    p.requireHolding({fights});
    const int64_t score = standingOf(p).score;
    // The pointers serve only within this call. What is stored is the uid, from which fightSeason
    // looks the player up again.
    std::vector<const Player*> near;
    for (const Player& other : p.world.players()) {
        if (other.uid() == p.uid() || nameOf(other).empty()) continue;
        // The range is inclusive on both sides: a score of 1000 meets players from 400 to 1600.
        if (std::abs(standingOf(other).score - score) <= 600) near.push_back(&other);
    }
    BowMatch chosen{.matchType = matchType};
    s2c_bow_match reply;
    if (near.empty()) {
        // With nobody in range, the player's score picks the monster's dungeon, and both its power
        // figures come from that row's recommended power.
        chosen.monster = bowSeasonMonsterDungeon(score);
        const DungeonRow& section = DungeonConfig.at(chosen.monster);
        // The score is the player's own, from which the client finds the same monster.
        reply.match = {.nick = section.name,
                       .power = section.commend_power,
                       .force = section.commend_power,
                       .is_monster = 1,
                       .score = score};
    } else {
        const Player& other = *near.at(size_t(p.world.random.between(0, int64_t(near.size()) - 1)));
        chosen.uid = other.uid();
        reply.match = opponentOf(other, E_DEPLOY_TYPE::BOW);
    }
    // Stored only once the opponent is fully worked out, so a refusal further up leaves the
    // earlier match in place.
    standingOf(p).match = chosen;
    return reply;
}

/// A bought change of opponent matches anew, of the kind held; the new match follows the purchase's reply. The
/// purchase is refused, and nothing paid, where there is no player's match to change.
void changeOpponent(Player& p) {
    const std::optional<BowMatch>& held = standingOf(p).match;
    require(mayChangeOpponent(held.has_value(), held && held->monster != 0), BowCode::NothingToChange);
    try {
        // The old match's type is passed by value, so it survives match overwriting the held one.
        // A double match is therefore checked again for its perk and for two fights; if that
        // fails, the refusal's code is pushed as the match reply.
        p.pushAfterReply(cmd::BowMatch, match(p, held->matchType));
    } catch (const Refusal& refusal) {
        p.pushAfterReply(cmd::BowMatch, s2c_bow_match{.code = refusal.code});
    }
}

// Fights the held match from charge to records. The match is needed first and is cleared
// afterwards, so each fight needs a new call to match.
void fightSeason(Player& p) {
    BowStanding& standing = standingOf(p);
    require(standing.match.has_value(), kNoMatch);
    // A copy, because the stored match is reset further down while the fight still needs its
    // values.
    const BowMatch chosen = *standing.match;
    const int times = chosen.matchType == kDoubleMatch ? 2 : 1;
    AttrTriple fights = kSeasonFight;
    fights.num = times;
    // Charged before anything is changed, so a player who has spent the fights since matching is
    // refused with the match still held.
    p.charge({fights});
    // The section is taken from the score before the fight. It sets both the score change and the
    // award, even when the result carries the player into another section.
    const BowSectionRow& section = BowSectionConfig.at(bowSectionOfScore(standing.score));
    Player* defender = chosen.uid != 0 ? &p.world.player(chosen.uid) : nullptr;
    const FightSide them = defender ? sideOf(*defender, E_DEPLOY_TYPE::BOW)
                                    : monsterSide(DungeonConfig.at(chosen.monster).monster_id,
                                                  DungeonConfig.at(chosen.monster).commend_power);
    BattleReport fight = simulateFight(
        sideOf(p, E_DEPLOY_TYPE::BOW_ATK), them,
        {.scene = DungeonConfig.contains(chosen.monster) ? chosen.monster : 999999, .seed = p.world.random.next()});
    const bool won = fight.result == 1;
    // A double match multiplies the score change, the win or loss count and the award by 2, in
    // return for the two fights charged. The defender's side below is not doubled.
    const int change = (won ? section.win_award_1 : section.lose_award_1) * times;
    int defenderChange = 0;
    setScore(p, standing.score + change);
    (won ? standing.wins : standing.losts) += times;
    standing.foughtDay = p.world.day();
    standing.match.reset();
    AttrList award = won ? section.win_award_2 : section.lose_award_2;
    for (AttrTriple& each : award) each.num *= times;
    p.grant(award, E_SOURCE::BOW_BATTLE);
    addAwards(fight, award);
    if (defender) {
        BowStanding& theirs = standingOf(*defender);
        // Worked out before the score is set, and limited to what the defender has, so the record
        // shows the real loss: a defender at 3 loses 3, one at 50 loses 5. A defence that holds
        // gains a win but no score.
        defenderChange = won ? -std::min<int64_t>(kDefenceLoss, theirs.score) : 0;
        setScore(*defender, theirs.score + defenderChange);
        (won ? theirs.losts : theirs.wins) += 1;
    }
    const int64_t battleId = pushFight(p, fight);
    // The id from pushFight is put into the report before the record is built, so that the kept
    // copy carries it.
    fight.id = battleId;
    const rec_bow_record record = recordOf(p, 1, fight, change, defenderChange, defender ? rankOf(*defender) : 0);
    keepRecord(p, record);
    if (defender) {
        keepRecord(*defender, record);
        tellDefender(*defender);
    }
}

void claimAward(Player& p) {
    require(awardStateOf(p) == int(BowAwardState::CLAIMABLE), ResultCode::AlreadyClaimed);
    // The day is marked before the grant, and the award follows the section of the score at the
    // time of the claim, not at the time of the fight.
    standingOf(p).claimedDay = p.world.day();
    p.grant(BowSectionConfig.at(bowSectionOfScore(standingOf(p).score)).daily_award, E_SOURCE::BOW_BATTLE);
}

// ---- The ladder

/// The places shown: the top three, the seven above the player's own, the own and the two below it, which a
/// wipe-out can take.
s2c_bow_ss_list ladderOf(Player& p) {
    const int own = placeOf(p);
    // A player without a place is treated as standing just past the last one, at 3001, and so is
    // shown 2994 to 3000 after the top three.
    const int from = isLadderPlace(own) ? own : kLadderPlaces + 1;
    std::vector<int> places = {1, 2, 3};
    // Starting at 4 or later keeps the top three from being listed twice. From place 13 this adds
    // 6 to 12 and the next loop 13 to 15; from place 5 it adds only 4, then 5 to 7.
    for (int place = std::max(4, from - 7); place < from; ++place) places.push_back(place);
    for (int place = std::max(4, own); isLadderPlace(own) && place <= std::min(own + 2, kLadderPlaces); ++place)
        places.push_back(place);
    s2c_bow_ss_list reply{.my_rank = own, .ss_fightforce = powerOf(p)};
    for (const int place : places) {
        rec_bow_ss_entry entry{.rank = place};
        // For a monster's place the entry carries the rank alone, with player_id left unset.
        if (const int64_t uid = holderOf(p.world, place)) {
            Player& holder = p.world.player(uid);
            entry.player_id = uid;
            entry.dh = rankOf(holder);
            entry.nick = nameOf(holder);
            entry.ss_power = powerOf(holder);
            entry.bust = headOf(holder).avatar;
        }
        reply.ss_opp_info.push_back(std::move(entry));
    }
    return reply;
}

// The fighter that a ladder challenge meets: the holder's ladder defence, or the monster of the
// place's daily band. A place without a band is refused.
FightSide defenderOfPlace(World& world, int place) {
    if (const int64_t uid = holderOf(world, place)) return sideOf(world.player(uid), E_DEPLOY_TYPE::BOW_SS_DEF);
    const std::optional<int> band = ladderBandOfPlace(BowSsDailyAwardsConfig, place);
    require(band.has_value(), ResultCode::NotOpen);
    const DungeonRow& section = DungeonConfig.at(BowSsDailyAwardsConfig.at(*band).def_dungeon);
    return monsterSide(section.monster_id, section.commend_power);
}

void requireHolder(World& world, int place, int64_t uid) {
    require(isLadderPlace(place), ResultCode::NotOpen);
    // The client names the holder it saw, 0 for a monster. If somebody took the place in the
    // meantime the uids differ, and the request is refused before anything is charged.
    require(holderOf(world, place) == uid, kPlaceChanged);
}

/// A challenge or a wipe-out takes only a place that the player's list shows, the own one aside; the list has moved on
/// from any other.
void requireShown(Player& p, int place) {
    const s2c_bow_ss_list shown = ladderOf(p);
    require(place != shown.my_rank &&
                std::ranges::any_of(shown.ss_opp_info, [place](const rec_bow_ss_entry& e) { return e.rank == place; }),
            kPlaceChanged);
}

// Fights for a place, then swaps holders, pays and records. All the checks come before the charge,
// so a refused challenge costs no fight.
void challenge(Player& p, int place, int64_t uid) {
    requireHolder(p.world, place, uid);
    requireShown(p, place);
    const int own = placeOf(p);
    require(mayChallengePlace(place, own), kTopOutOfReach);
    p.charge({kLadderFight});
    BattleReport fight = simulateFight(sideOf(p, E_DEPLOY_TYPE::BOW_SS_ATK), defenderOfPlace(p.world, place),
                                       {.scene = 999999, .seed = p.world.random.next()});
    const bool won = fight.result == 1;
    // The ladder view challenges a place below the own one too: that fight is fought and recorded, and a win over it
    // scores as any win does, but nobody climbs down, so both places stay as they are.
    const bool climbed = won && (!isLadderPlace(own) || place < own);
    if (won) {
        for (const E_RANK_TYPE board : {E_RANK_TYPE::BOW_SS_DAILY, E_RANK_TYPE::BOW_SS_WEEKLY})
            setBoardScore(p, toInt(board), boardScore(p, toInt(board)) + kLadderWinPoints);
    }
    if (climbed) {
        auto& holders = p.world.state<Ladder>().holders;
        // The two players swap: when 13 beats 12, the loser is put on 13. If 12 was a monster's,
        // 13 falls back to its monster, and if the challenger had no place, the loser is left
        // without one. Erasing the own place is what keeps the winner from standing on two.
        holders.erase(place);
        if (isLadderPlace(own)) {
            holders.erase(own);
            if (uid != 0) holders[own] = uid;
        }
        holders[place] = p.uid();
        // A win pays what a wipe-out from the place won pays, and its result shows that and the places.
        if (const std::optional<int> band = ladderBandOfPlace(BowSsDailyAwardsConfig, place)) {
            const AttrList& award = BowSsDailyAwardsConfig.at(*band).drop_show;
            p.grant(award, E_SOURCE::BOW_SS);
            addAwards(fight, award);
        }
        // Written only when there was an old place to show; own still holds the place from before
        // the swap.
        if (isLadderPlace(own)) fight.param = formatText("old_rank=%s;new_rank=%s", own, place);
    }
    const int64_t battleId = pushFight(p, fight);
    fight.id = battleId;
    Player* defender = uid != 0 ? &p.world.player(uid) : nullptr;
    // Without a climb the old and new place are the same. Rank 0 stands for a monster defender.
    const rec_bow_record record = recordOf(p, 2, fight, own, climbed ? place : own, defender ? rankOf(*defender) : 0);
    keepRecord(p, record);
    if (defender) {
        keepRecord(*defender, record);
        if (defender->isOnline()) defender->pushAfterReply(cmd::BowRecord, recordsOf(*defender));
    }
}

// A trial against another player's ladder defence with a line-up sent in the request. It charges
// nothing, keeps no record and moves no places.
void practise(Player& p, const std::vector<int>& attendants, const std::vector<int64_t>& first,
              const std::vector<int64_t>& rest, int64_t uid) {
    Player& opponent = found(p.world.findPlayer(uid), ResultCode::NoSuchPlayer);
    std::vector<TalismanFighter> talismans;
    std::vector<int64_t> ids = first;
    ids.insert(ids.end(), rest.begin(), rest.end());
    for (const int64_t id : ids) {
        const TalismanWireRecord* talisman = findTalisman(p, id);
        // Ids that the player has no talisman for are passed over. The master value of 0 therefore
        // goes to the first talisman found, which need not be the first id sent.
        if (!talisman) continue;
        talismans.push_back({.tid = talisman->tid,
                             .master = talismans.empty() ? 0 : 1,
                             .level = talisman->level,
                             .star = talisman->star});
    }
    require(std::ranges::any_of(attendants, [](int tid) { return tid != 0; }), ResultCode::NoLineUp);
    BattleReport fight =
        simulateFight(playerSide(p, attendants, talismans), sideOf(opponent, E_DEPLOY_TYPE::BOW_SS_DEF),
                      {.scene = 999999, .seed = p.world.random.next()});
    pushFight(p, std::move(fight));
}

// Takes the award for a place below the own one without a fight, so no place, board score or
// record changes.
s2c_bow_ss_wipe wipeOut(Player& p, int place, int64_t uid) {
    requireHolder(p.world, place, uid);
    requireShown(p, place);
    const int own = placeOf(p);
    // Lower places have larger numbers: from 13, places 14 and 15 pass, and the higher ones on the
    // list are refused.
    require(place > own, kNotBelow);
    requirePerk(p, Perk::kLadderWipeOut);
    // Costs a ladder fight and one skip token, taken only after the place and the perk have been
    // checked.
    p.charge({kLadderFight, AttrTriple::item(kSkipTokenItem, 1)});
    s2c_bow_ss_wipe reply;
    const std::optional<int> band = ladderBandOfPlace(BowSsDailyAwardsConfig, own);
    if (!band) return reply;
    // The award comes from the band of the player's own place, so it is the same whichever place
    // below is chosen.
    const AttrList& award = BowSsDailyAwardsConfig.at(*band).drop_show;
    p.grant(award, E_SOURCE::BOW_SS);
    for (const AttrTriple& each : award)
        reply.awards.push_back({.type = toInt(each.type), .tid = each.subtype, .num = each.num});
    return reply;
}

/// Another player's ladder defence, which the ladder's and the debate's opponents both fight.
s2c_bow_ss_other defenceOf(Player& p, int64_t uid) {
    Player& other = found(p.world.findPlayer(uid), ResultCode::NoSuchPlayer);
    return s2c_bow_ss_other{.opp_bat_info = opponentOf(other, E_DEPLOY_TYPE::BOW_SS_DEF)};
}

// ---- The debate challenge

constexpr int kDebateStart = 3;
constexpr int kNoAttempt = 26041001;
constexpr int kNotFighting = 26041002;
constexpr int kNoHp = 26041003;
constexpr int kNoTreasure = 26042001;
constexpr int kNoRun = 26044001;
constexpr int kCannotSkip = 26041004;
/// The round's awards: what a won round's box holds, a third more for a kind 2 box and twice as much for kind 3.
const AttrList kDebateBox{{E_CURRENCY_ATTR::SILVER, 20000}, AttrTriple::item(10032, 1)};

// A debate run. State 0 is no run, 1 a round to fight, 2 a won round whose box is waiting, 3 the
// last box taken. From 1 a win leads to 2, the box leads back to 1 or on to 3, and quitting from 1
// or 3 returns to 0.
struct Debate {
    int left = kDebateStart;
    int state = 0;
    // Goes to 0 when a round is won and back to 1 when the box is taken, the run is started or
    // ended, or the client reports through debateShown.
    int batRes = 1;
    int maxRound = 0;
    rec_ling_shan_round round;
    // A tally of the boxes already granted in this run, which debateQuit shows at the end.
    AttrList total;
    FIELDS(left, state, batRes, maxRound, round, total)
};

Debate& debateOf(Player& p) {
    return p.state<Debate>();
}

s2c_ling_shan_info debateInfoOf(Player& p) {
    const Debate& debate = debateOf(p);
    s2c_ling_shan_info info{
        .left_time = debate.left, .state = debate.state, .bat_res = debate.batRes, .max_round = debate.maxRound};
    // Only the reply says -1 while the function is closed to the player; the stored run is
    // untouched and its round is still sent.
    if (!mayUseFunction(p, toInt(E_SYSTEM_TYPE::LING_SHAN))) info.state = -1;
    if (debate.state != 0) info.battle_info.push_back(debate.round);
    return info;
}

/// Goes ahead of the reply of the request that changed the run, so that its callback reads the new state.
void pushDebate(Player& p) {
    p.push(cmd::LingShanInfo, debateInfoOf(p));
}

/// The sides' full HP, as a fight between them counts it.
std::pair<int64_t, int64_t> fullHpOf(Player& p, Player& opponent) {
    // Fights a trial round only to read the HP: what a side has left plus what it lost is what it
    // began with. The fixed seed leaves the world's random sequence alone, and the minimum of 1
    // keeps the values usable as a full HP.
    const BattleReport probe =
        simulateFight(sideOf(p, E_DEPLOY_TYPE::LING_SHAN), sideOf(opponent, E_DEPLOY_TYPE::BOW_SS_DEF), {.seed = 1});
    return {std::max<int64_t>(1, probe.a_left_hp + probe.a_lose_hp),
            std::max<int64_t>(1, probe.b_left_hp + probe.b_lose_hp)};
}

/// The round's opponent, one of the rivals in turn.
void meetOpponent(Player& p, int round) {
    Debate& debate = debateOf(p);
    // Rounds count from 1 and wrap around, so the round after the last rival meets rival 1 again.
    Player& opponent = p.world.rival(1 + (round - 1) % World::kRivalCount);
    const auto [mine, theirs] = fullHpOf(p, opponent);
    debate.round.battle_round = round;
    // The player's HP is set in round 1 only and carries over from round to round, while each
    // opponent starts full.
    if (round == 1) debate.round.hp_left = debate.round.hp_max = mine;
    debate.round.opp_hp_left = debate.round.opp_hp_max = theirs;
    debate.round.opp_power = powerOf(opponent);
    debate.round.player_id = opponent.uid();
    debate.round.nick = nameOf(opponent);
    debate.round.sex = genderOf(opponent);
    debate.round.dh = rankOf(opponent);
}

// The first call starts a run and only shows the first opponent; the next call fights. A lost
// round leaves the state at 1 with no HP, so further fights are refused and only quitting is left.
void debateBattle(Player& p, int fightFlag) {
    Debate& debate = debateOf(p);
    if (debate.state == 0) {
        require(debate.left > 0, kNoAttempt);
        --debate.left;
        debate.state = 1;
        debate.batRes = 1;
        debate.total.clear();
        // Clears the last run's round before the first opponent is filled in. The best round is
        // not part of it and stays.
        debate.round = {};
        meetOpponent(p, 1);
        return pushDebate(p);
    }
    require(debate.state == 1, kNotFighting);
    require(debate.round.hp_left > 0, kNoHp);
    const bool skip = fightFlag == 0;
    // A fight flag of 0 asks to skip. It is charged before the fight, and whether the round was
    // reached in an earlier run is part of what chargeSkip is told.
    if (skip) chargeSkip(p, E_BATTLE_TYPE::LING_SHAN, debateRoundReached(debate.maxRound, debate.round.battle_round), kCannotSkip);
    Player& opponent = p.world.player(debate.round.player_id);
    FightSide mine = sideOf(p, E_DEPLOY_TYPE::LING_SHAN);
    FightSide theirs = sideOf(opponent, E_DEPLOY_TYPE::BOW_SS_DEF);
    // The sides are built with their own HP, so the run's values must replace it before the
    // simulation; otherwise damage from earlier rounds would be forgotten.
    mine.hp = debate.round.hp_left;
    mine.maxHp = debate.round.hp_max;
    theirs.hp = debate.round.opp_hp_left;
    theirs.maxHp = debate.round.opp_hp_max;
    FightSetup setup{.scene = 999993, .seed = p.world.random.next()};
    if (skip) setup.useQuickItem = 0;
    BattleReport fight = simulateFight(mine, theirs, setup);
    if (fight.result == 1) {
        // A winner keeps at least 1 HP, since 0 would make the next round's check refuse the
        // fight.
        debate.round.hp_left = std::clamp<int64_t>(fight.a_left_hp, 1, debate.round.hp_max);
        debate.round.opp_hp_left = 0;
        debate.state = 2;
        debate.batRes = 0;
        debate.maxRound = std::max(debate.maxRound, debate.round.battle_round);
    } else {
        debate.round.hp_left = 0;
        debate.round.opp_hp_left = std::clamp<int64_t>(fight.b_left_hp, 0, debate.round.opp_hp_max);
    }
    pushFight(p, std::move(fight));
    pushDebate(p);
}

void debateTreasure(Player& p) {
    Debate& debate = debateOf(p);
    // The box can be taken once: this state comes only from a won round, and every path below
    // leaves it.
    require(debate.state == 2, kNoTreasure);
    const int kind = lundaoBoxOf(debate.round.battle_round);
    AttrList box = kDebateBox;
    // Multiplying before dividing keeps the fraction until the end, and the division cuts it off:
    // 20000 silver becomes 26666 for kind 2 and 40000 for kind 3, while the single item stays 1
    // for kind 2 and becomes 2 for kind 3.
    for (AttrTriple& each : box) each.num = each.num * (kind == 3 ? 6 : kind == 2 ? 4 : 3) / 3;
    p.grant(box, E_SOURCE::SOURCE_LUNDAO_ACK);
    debate.total.insert(debate.total.end(), box.begin(), box.end());
    debate.batRes = 1;
    // After the last round no opponent is met, and only debateQuit is left to close the run.
    if (debate.round.battle_round >= lundaoMaxId()) {
        debate.state = 3;
    } else {
        debate.state = 1;
        meetOpponent(p, debate.round.battle_round + 1);
    }
    pushDebate(p);
}

s2c_ling_shan_quit debateQuit(Player& p) {
    Debate& debate = debateOf(p);
    // A run in state 2 cannot be ended: the won box has to be taken first.
    require(debate.state == 1 || debate.state == 3, kNoRun);
    s2c_ling_shan_quit reply;
    // Lists the awards for the client only. debateTreasure granted them round by round, so
    // granting here would pay them twice.
    for (const AttrTriple& each : debate.total)
        reply.ttl_awards.push_back({.type = toInt(each.type), .tid = each.subtype, .num = each.num});
    debate.state = 0;
    debate.batRes = 1;
    debate.round = {};
    debate.total.clear();
    pushDebate(p);
    return reply;
}

s2c_ling_shan_flag debateShown(Player& p) {
    Debate& debate = debateOf(p);
    debate.batRes = 1;
    pushDebate(p);
    return {.bat_res = 1};
}

// ---- Seeds

/// The mid-game account is in round 4 of a run, with HP spent and one attempt used.
void seedDebate(Player& p) {
    Debate& debate = debateOf(p);
    debate.left = kDebateStart - 1;
    debate.state = 1;
    debate.maxRound = 3;
    // Round 1 is met first because only that sets the full HP. The spent HP is then set, and
    // meeting round 4 changes the opponent but leaves the player's HP as it is.
    meetOpponent(p, 1);
    debate.round.hp_left = debate.round.hp_max * 3 / 5;
    meetOpponent(p, 4);
    // Three boxes at the plain rate: 3 times 20000 silver and 3 items.
    debate.total = {{E_CURRENCY_ATTR::SILVER, 60000}, AttrTriple::item(10032, 3)};
}

/// The mid-game account holds place 13, with the rivals in the places above, and has lost a season defence and
/// fought on the ladder.
void seedArena(World& world) {
    auto& holders = world.state<Ladder>().holders;
    for (int number = 1; number <= World::kRivalCount; ++number) {
        Player& rival = world.rival(number);
        // Rival 1 stands on 12, rival 2 on 11 and so on upwards, right above place 13. The number
        // of rivals must stay below 13, or the places would run down to 0.
        holders[13 - number] = rival.uid();
        // The score is read from the board and passed back through setScore, which gives the
        // standing the same value.
        setScore(rival, boardScore(rival, toInt(E_RANK_TYPE::BOW)));
        standingOf(rival).wins = 10 + number;
        standingOf(rival).losts = 8;
    }
    for (Player& p : world.playersToChange()) {
        if (p.profile() != Profile::MidGame) continue;
        holders[13] = p.uid();
        setScore(p, boardScore(p, toInt(E_RANK_TYPE::BOW)));
        standingOf(p).wins = 24;
        standingOf(p).losts = 11;
        Player& attacker = world.rival(8);
        BattleReport fight = simulateFight(sideOf(attacker, E_DEPLOY_TYPE::BOW_ATK), sideOf(p, E_DEPLOY_TYPE::BOW),
                                           {.scene = 999999, .seed = world.random.next()});
        // The result is set by hand, so the record shows a win for the attacker whatever the
        // simulation gave, in keeping with the score changes of 10 and -5 written with it.
        fight.result = 1;
        fight.id = world.newId();
        rec_bow_record loss = recordOf(attacker, 1, fight, 10, -kDefenceLoss, rankOf(p));
        loss.battle_time = world.now() - 3600;
        keepRecord(p, loss);
        for (int step = 0; step < 2; ++step) {
            Player& defender = world.rival(1 + step);
            BattleReport climb =
                simulateFight(sideOf(p, E_DEPLOY_TYPE::BOW_SS_ATK), sideOf(defender, E_DEPLOY_TYPE::BOW_SS_DEF),
                              {.scene = 999999, .seed = world.random.next()});
            climb.id = world.newId();
            rec_bow_record ladder =
                recordOf(p, 2, climb, 14 + step, climb.result == 1 ? 12 - step : 14 + step, rankOf(defender));
            ladder.battle_time = world.now() - 7200 * (step + 1);
            keepRecord(p, ladder);
        }
    }
    BowSeason& season = world.state<BowSeason>();
    // Ten days of the 28 have passed at seeding, which leaves 18.
    season.begin = world.dayStart() - 10 * 86400;
    season.end = season.begin + 28 * 86400;
}

}  // namespace

int ladderPlaceOf(Player& player) {
    return placeOf(player);
}

int64_t seasonScoreOf(Player& player) {
    return standingOf(player).score;
}

// Goes through setScore, so the lower limit of 0 and the board update hold for outside callers
// too.
void setSeasonScore(Player& player, int64_t score) {
    setScore(player, score);
}

void setDebateBestRound(Player& player, int round) {
    debateOf(player).maxRound = round;
    pushDebate(player);
}

FEATURE(Bow) {
    // seedArena reads scores that the boards already hold, so this feature has to come after them.
    after("RankBoard");
    onWorldSeed(seedArena);
    onSeed(Profile::MidGame, seedDebate);
    // Acts on goods bought in the shop; ids without a case are ignored here. A refusal from
    // changeOpponent has to pass out of this handler for the purchase to be refused.
    onEvent<ShopGoodsBought>([](Player& p, const ShopGoodsBought& bought) {
        switch (bought.goodsId) {
            case kLundaoShopBuyId: debateOf(p).left += int(bought.count); return pushDebate(p);
            case kSeasonFightsGoods: return p.grant({withCount(kSeasonFight, bought.count)}, E_SOURCE::BOW_BATTLE);
            case kLadderFightsGoods: return p.grant({withCount(kLadderFight, bought.count)}, E_SOURCE::BOW_SS);
            case kChangeOpponentGoods: return changeOpponent(p);
        }
    });

    // Handlers registered without a system only read and answer. Those that fight, pay or change a
    // player's state are given the system they belong to.
    on(cmd::BowData, [](Player& p) { return seasonOf(p); });
    on(cmd::BowRank,
       [](Player& p) { return s2c_bow_rank{.score = standingOf(p).score, .award_info = awardStateOf(p)}; });
    on(cmd::BowAward, E_SYSTEM_TYPE::BOW, claimAward);
    on(cmd::BowMatch, E_SYSTEM_TYPE::BOW, match);
    on(cmd::BowBattle, E_SYSTEM_TYPE::BOW, fightSeason);
    on(cmd::BowRecord, recordsOf);
    on(cmd::BowSsList, ladderOf);
    on(cmd::BowSsOther, defenceOf);
    on(cmd::BowSsBattle, E_SYSTEM_TYPE::BOW_SS, challenge);
    on(cmd::BowSsSimulate, E_SYSTEM_TYPE::BOW_SS, practise);
    on(cmd::BowSsWipe, kWipeOutSystem, wipeOut);
    on(cmd::LingShanInfo, debateInfoOf);
    on(cmd::LingShanBattle, E_SYSTEM_TYPE::LING_SHAN, debateBattle);
    on(cmd::LingShanAward, E_SYSTEM_TYPE::LING_SHAN, debateTreasure);
    on(cmd::LingShanOther, defenceOf);
    on(cmd::LingShanQuit, E_SYSTEM_TYPE::LING_SHAN, debateQuit);
    on(cmd::LingShanFlag, E_SYSTEM_TYPE::LING_SHAN, debateShown);
}

}  // namespace server
