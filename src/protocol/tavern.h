#pragma once

#include "protocol/Command.h"
#include "types/AttendantType.h"
#include "types/AttrTriple.h"

/// When the free draw of the pool `type` is next ready.
struct rec_free_refresh_time {
    int type = 0;
    int64_t time = 0;
    FIELDS(type, time)
};

/// The draws made in a pool.
struct rec_ld_num {
    int pool = 0;
    int draw_num = 0;
    int gold_draw_one = 0;
    int gold_draw_com = 0;
    FIELDS(pool, draw_num, gold_draw_one, gold_draw_com)
};

/// An attendant whose atlas reward has been taken.
struct rec_single_atlas {
    int id = 0;
    AtlasState state = AtlasState::Taken;
    FIELDS(id, state)
};

/// A combination of the atlas; `process` counts its members that are owned.
struct rec_atlas {
    int id = 0;
    int process = 0;
    AtlasState state = AtlasState::Incomplete;
    FIELDS(id, process, state)
};

struct s2c_tavern_data {
    std::vector<rec_free_refresh_time> free_refresh_time = {};
    std::vector<rec_ld_num> ld_num = {};
    std::vector<rec_single_atlas> single_atlas = {};
    std::vector<rec_atlas> atlas = {};
    FIELDS(free_refresh_time, ld_num, single_atlas, atlas)
};

/// The combinations that have changed, and all single entries that are taken.
struct s2c_atlas_update {
    std::vector<rec_atlas> ids = {};
    std::vector<rec_single_atlas> sids = {};
    FIELDS(ids, sids)
};

/// One thing a draw brought.
struct rec_luck_award {
    int type = 0;
    int tid = 0;
    int64_t num = 0;
    /// Set by the draw pool view: an attendant card whose attendant was owned already, so it became chips.
    bool is_card_exist = false;
    FIELDS(type, tid, num)

    AttrTriple triple() const { return {E_ROLE_ATTR_TYPE(type), tid, num}; }
};

/// Whether a draw is a single one or a five-draw.
enum class DrawKind { Single = 1, Five = 2 };

struct s2c_lottery_draw {
    int code = 0;
    /// In the order drawn.
    std::vector<rec_luck_award> luck_award = {};
    /// Given besides, and listed under a heading of their own.
    std::vector<rec_luck_award> award = {};
    FIELDS(code, luck_award, award)

    /// Set by the client.
    DrawKind draw_type = DrawKind::Single;
};

namespace cmd {
inline constexpr Command<s2c_atlas_update> AtlasPush{20004};
/// {`AtlasKind`, combination or attendant}
inline constexpr Command<CodeReply> AtlasClaim{20007};
/// {0}
inline constexpr Command<s2c_tavern_data> TavernData{20100};
/// {pool, `DrawKind`}
inline constexpr Command<s2c_lottery_draw> LotteryDraw{20101};
/// {attendant, count}: universal chips of its rarity for its own
inline constexpr Command<CodeReply> ExchangeChip{20102};
}  // namespace cmd

namespace TavernCode {
inline constexpr int NoSuchPool = 20101001;
inline constexpr int PoolLocked = 20101002;
inline constexpr int LimitReached = 20101003;
inline constexpr int NotYetAvailable = 20102001;
}  // namespace TavernCode

namespace AtlasCode {
inline constexpr int Incomplete = 20007001;
}
