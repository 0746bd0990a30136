#pragma once

#include "protocol/Command.h"
#include "protocol/battle.h"
#include "protocol/deploy.h"

/// The ladder's opponent (the `opp_bat_info` of 26023, which the debate's 26043 also carries) and the arena's matched
/// opponent (26003) are one record, so that the fight set-up and the opponent view read every kind alike.
using OppBattleInfo = rec_fight_opponent;
using BowMatchData = rec_fight_opponent;

/// The slogan id that stands for the player's own words; the others are rows of `BowSsSloganConfig`.
inline constexpr int kOwnWordsSlogan = 0;
inline constexpr int kDefaultSlogan = 1;
/// Own words are shown down to this place of the ladder.
inline constexpr int kLastPlaceWithOwnWords = 20;
/// Whether a player at this place of the ladder (0: unranked) may set, and show, a slogan of own words.
inline constexpr bool mayUseOwnSloganWords(int ladderPlace) {
    return ladderPlace <= kLastPlaceWithOwnWords;
}
/// The ladder's top places, which a player challenges only from this place or better, or unranked (place 0).
inline constexpr int kLastTopPlace = 3;
inline constexpr int kTopChallengeFrom = 13;
inline constexpr bool isTopPlace(int place) {
    return place >= 1 && place <= kLastTopPlace;
}
inline constexpr bool mayChallengePlace(int place, int ownPlace) {
    return !isTopPlace(place) || ownPlace <= kTopChallengeFrom;
}
/// The game system that opens the ladder's wipe-out, which spends the skip token.
inline constexpr int kWipeOutSystem = 1037;
/// The debate lets a round be skipped once the player has reached it before.
inline constexpr bool debateRoundReached(int bestRound, int round) {
    return bestRound >= round;
}

/// The shop's goods that change the season arena's opponent for one of a new match. Only a player's match changes:
/// without a match there is nothing to change, and a monster stays the opponent of its score.
inline constexpr int kChangeOpponentGoods = 997;
inline constexpr bool mayChangeOpponent(bool matched, bool monster) {
    return matched && !monster;
}

namespace BowCode {
inline constexpr int NothingToChange = 26004002;
/// Own words need a place within `mayUseOwnSloganWords`.
inline constexpr int OwnWordsNeedPlace = 26022001;
}  // namespace BowCode

struct s2c_bow_ss_slogan {
    int code = 0;
    std::string words;
    int id = kDefaultSlogan;
    FIELDS(code, words, id)
};

using s2c_bow_ss_set_slogan = CodeReply;

/// The season (26000), asked for and pushed after every defence.
struct s2c_bow_data {
    int code = 0;
    std::optional<int> season_type;
    std::optional<int> season_num;
    int64_t season_begin = 0;
    int64_t season_end = 0;
    int64_t bow_fightforce = 0;
    /// Absent, they read as two won of three.
    std::optional<int> wins;
    std::optional<int> losts;
    FIELDS(code, season_type, season_num, season_begin, season_end, bow_fightforce, wins, losts)
};

/// The daily award of the player's section: claimed, claimable or not yet.
enum class BowAwardState { CLAIMED = 0, CLAIMABLE = 1, NOT_CLAIMABLE = 2 };

/// The player's arena score and the state of the daily award (26001).
struct s2c_bow_rank {
    int code = 0;
    int64_t score = 0;
    int award_info = 0;
    FIELDS(code, score, award_info)
};

/// The opponent the server matched (26003): a player or, with `is_monster`, a monster.
struct s2c_bow_match {
    int code = 0;
    rec_fight_opponent match;
    FIELDS(code, match)
};

/// One fight of either arena kind. In the season arena the ranks are the two sides' score changes; on the ladder
/// they are the attacker's places before and after.
struct rec_bow_record {
    /// 1 the season arena, 2 the ladder.
    int battle_type = 1;
    int64_t battle_time = 0;
    int a_dh = 0;
    int b_dh = 0;
    int a_old_rank = 0;
    int a_new_rank = 0;
    /// Without its rounds: a replay asks for them.
    BattleReport battle_data;
    FIELDS(battle_type, battle_time, a_dh, b_dh, a_old_rank, a_new_rank, battle_data)
};

/// The player's fights of both arena kinds (26005), asked for and pushed after every defence.
struct s2c_bow_record {
    int code = 0;
    std::vector<rec_bow_record> battle_rec_list = {};
    FIELDS(code, battle_rec_list)
};

/// An entry of the ladder; a monster holds a place no player holds, with player id 0.
struct rec_bow_ss_entry {
    int rank = 0;
    int64_t player_id = 0;
    int dh = 1;
    std::string nick;
    int64_t ss_power = 0;
    int bust = 0;
    int skin_id = 0;
    std::string slogan;
    int slogan_id = 0;
    FIELDS(rank, player_id, dh, nick, ss_power, bust, skin_id, slogan, slogan_id)
};

/// The ladder places the server shows, the player's own among them (26020).
struct s2c_bow_ss_list {
    int code = 0;
    std::vector<rec_bow_ss_entry> ss_opp_info = {};
    int my_rank = 0;
    int64_t ss_fightforce = 0;
    FIELDS(code, ss_opp_info, my_rank, ss_fightforce)
};

/// A ladder player's line-up (26023).
struct s2c_bow_ss_other {
    int code = 0;
    OppBattleInfo opp_bat_info;
    FIELDS(code, opp_bat_info)
};

struct rec_bow_ss_award {
    int type = 0;
    int tid = 0;
    int64_t num = 0;
    FIELDS(type, tid, num)
};

/// What one wipe-out of a lower place won (26026).
struct s2c_bow_ss_wipe {
    int code = 0;
    std::vector<rec_bow_ss_award> awards = {};
    FIELDS(code, awards)
};

/// The debate challenge's current round (the first element of 26040's `battle_info`).
struct rec_ling_shan_round {
    /// From 1; 0 before a run.
    int battle_round = 0;
    int64_t hp_left = 0;
    int64_t hp_max = 0;
    int64_t opp_hp_left = 0;
    int64_t opp_hp_max = 0;
    int64_t opp_power = 0;
    int64_t player_id = 0;
    std::string nick;
    int sex = 0;
    int dh = 0;
    FIELDS(battle_round, hp_left, hp_max, opp_hp_left, opp_hp_max, opp_power, player_id, nick, sex, dh)
};

/// The debate challenge (26040), asked for and pushed after every change of the run.
struct s2c_ling_shan_info {
    int code = 0;
    int left_time = 0;
    /// An `E_LING_SHAN_STATE` value.
    int state = -1;
    /// 0 while a won round's result has not yet been shown.
    int bat_res = 1;
    std::vector<rec_ling_shan_round> battle_info = {};
    int max_round = 0;
    FIELDS(code, left_time, state, bat_res, battle_info, max_round)
};

/// The debate's opponent (26043), the same reply as the ladder's.
using s2c_ling_shan_other = s2c_bow_ss_other;

/// The run's total awards, on quitting (26044).
struct s2c_ling_shan_quit {
    int code = 0;
    std::vector<rec_bow_ss_award> ttl_awards = {};
    FIELDS(code, ttl_awards)
};

struct s2c_ling_shan_flag {
    int code = 0;
    int bat_res = 1;
    FIELDS(code, bat_res)
};

namespace cmd {
inline constexpr Command<s2c_bow_data> BowData{26000};
inline constexpr Command<s2c_bow_rank> BowRank{26001};
inline constexpr Command<CodeReply> BowAward{26002};
/// {0 normal, 1 double}
inline constexpr Command<s2c_bow_match> BowMatch{26003};
inline constexpr Command<CodeReply> BowBattle{26004};
inline constexpr Command<s2c_bow_record> BowRecord{26005};
inline constexpr Command<s2c_bow_ss_list> BowSsList{26020};
inline constexpr Command<s2c_bow_ss_slogan> BowSsSlogan{26021};
/// {slogan id, words}
inline constexpr Command<s2c_bow_ss_set_slogan> BowSsSetSlogan{26022};
/// {player id}
inline constexpr Command<s2c_bow_ss_other> BowSsOther{26023};
/// {place, player id (0 for a monster)}
inline constexpr Command<CodeReply> BowSsBattle{26024};
/// {{count, attendants}, {count, first talisman}, {count, other talismans}, opponent's player id}
inline constexpr Command<CodeReply> BowSsSimulate{26025};
/// {place, player id}
inline constexpr Command<s2c_bow_ss_wipe> BowSsWipe{26026};
inline constexpr Command<s2c_ling_shan_info> LingShanInfo{26040};
/// {0 to skip the fight, 1 otherwise}: starts a run, or fights its current round.
inline constexpr Command<CodeReply> LingShanBattle{26041};
inline constexpr Command<CodeReply> LingShanAward{26042};
/// {opponent's player id}
inline constexpr Command<s2c_ling_shan_other> LingShanOther{26043};
inline constexpr Command<s2c_ling_shan_quit> LingShanQuit{26044};
inline constexpr Command<s2c_ling_shan_flag> LingShanFlag{26045};
}  // namespace cmd
