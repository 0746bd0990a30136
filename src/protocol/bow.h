#pragma once

#include "protocol/Command.h"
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

struct s2c_bow_ss_slogan {
    int code = 0;
    std::string words;
    int id = kDefaultSlogan;
    FIELDS(code, words, id)
};

using s2c_bow_ss_set_slogan = CodeReply;

namespace cmd {
inline constexpr Command<s2c_bow_ss_slogan> BowSsSlogan{26021};
/// {slogan id, words}
inline constexpr Command<s2c_bow_ss_set_slogan> BowSsSetSlogan{26022};
}  // namespace cmd
