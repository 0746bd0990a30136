#pragma once

#include "protocol/rank_board.h"

/// One place of a board as the store keeps it.
struct RankEntry {
    int rank_type = 0;
    int64_t player_id = 0;
    int rank = 0;
    /// A player's name, or a guild's on a guild board.
    std::string name;
    Value value_1;
    Value value_2;
    int dh_id = 1;
    int avatar = 0;
    int pendant = 0;
    /// 0: no title.
    int title = 0;
    std::vector<ContentParam> param;
};

/// The player's own standing on a board.
struct RankStanding {
    /// 99999 once answered without a place, 9999 on a board never asked for.
    int rank = kRankPlaceholder;
    Value value_1 = "";
    Value value_2 = "";
    std::vector<ContentParam> param;
};

/// The last page of a board that the server gave, with the board's names from `RankConfig`.
struct RankBoard {
    int rank_type = 0;
    /// In the order of the reply.
    std::vector<RankEntry> data;
    std::string rank_name;
    std::string value_name_1;
    std::string value_name_2;
    RankStanding my_rank_data;
    /// How many places the board holds; unknown until the server has answered.
    std::optional<int> total_len;
    int order = 0;
};
