#pragma once

#include "config/ConfigTable.h"

/// A ranked activity's personal and guild boards, and the award group of each. Keyed by activity id.
struct RankCommonListRow {
    int id = 0;
    /// The activity's content kind; the server's alone.
    int content_type = 0;
    /// 0: the activity ranks no single players.
    int rank_id = 0;
    int league_rank_id = 0;
    /// Award groups of `RankCommonAwardConfig`; 0 is none.
    int common_type = 0;
    int league_common_type = 0;
    FIELDS(id, content_type, rank_id, league_rank_id, common_type, league_common_type)
};

inline const ConfigTable<RankCommonListRow> RankCommonListConfig{"RankCommonListConfig"};
