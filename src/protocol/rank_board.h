#pragma once

// The rank boards: the server ranks, the client asks for a range of places or for its own place.

#include <optional>

#include "engine/core/Value.h"
#include "protocol/Command.h"
#include "protocol/ContentParam.h"

/// A place of the own standing that means none: 0 from the server, 99999 once stored, 9999 on a board never asked for.
inline constexpr int kRankNone = 0;
inline constexpr int kRankUnranked = 99999;
inline constexpr int kRankPlaceholder = 9999;

/// One place of a board.
struct rec_rank_entry {
    int type = 0;
    int64_t player_id = 0;
    int rank = 0;
    /// A player's name, or a guild's on a guild board.
    std::string nick;
    /// What the two values mean depends on the board; either may be a number or a text.
    Value value;
    Value subvalue;
    /// The cultivation rank.
    int dh = 1;
    int avatar = 0;
    int pendant = 0;
    int title = 0;
    /// Typed extras; the talisman board carries the ranked talisman here.
    std::vector<ContentParam> param = {};
    FIELDS(type, player_id, rank, nick, value, subvalue, dh, avatar, pendant, title, param)
};

/// The asking player's own standing on a board.
struct rec_rank_self {
    /// 0 when the player has no place.
    int rank = kRankNone;
    Value value;
    Value subvalue;
    std::vector<ContentParam> param = {};
    FIELDS(rank, value, subvalue, param)
};

struct s2c_rank_list {
    int code = 0;
    std::vector<rec_rank_entry> info = {};
    /// The first record, when there is one, is the own standing.
    std::vector<rec_rank_self> self_info = {};
    /// How many places the board holds.
    int len = 0;
    FIELDS(code, info, self_info, len)
};

struct s2c_rank_mine {
    int code = 0;
    /// 0 when the player has no place; left out, nothing is known.
    std::optional<int> rank = {};
    FIELDS(code, rank)
};

namespace cmd {
/// {board type, first place, last place}
inline constexpr Command<s2c_rank_list> RankList{23000};
/// {board type}
inline constexpr Command<s2c_rank_mine> RankMine{23001};
}  // namespace cmd
