#pragma once

// The tower dungeon: a run of floors fought with a pool of attendants and talismans that the server lends.

#include <array>
#include <optional>

#include "protocol/Command.h"
#include "protocol/attendant.h"
#include "protocol/limits.h"
#include "protocol/talisman.h"
#include "types/AttrTriple.h"

/// Where a tower run stands; only the server moves it on.
enum class E_GHOST_DUP_STATE {
    /// The floor's monster waits.
    NORMAL = 0,
    /// The last fight was lost: revive or give up.
    DEAD = 1,
    /// A won floor's box waits to be opened.
    CAN_GET_BOX_AWARD = 2,
    /// A card draw waits.
    CAN_DRAW_CARD = 3,
    /// The run is over and waits to be settled.
    FINISHED = 4,
};

/// One place of the tower's line-up: position codes 1 to 5 are attendants, 11, 21 and 22 the talisman slots.
struct rec_ghost_queue {
    int pos = 0;
    int tid = 0;
    FIELDS(pos, tid)
};

/// The run, also pushed whenever it changes. A refused request's record carries only `code`.
struct s2c_ghost_dup_data {
    int code = 0;
    /// The run's floor; 0 while no run is going.
    std::optional<int> ghost_id = {};
    int state = 0;
    std::vector<rec_ghost_queue> bat_queue = {};
    /// The highest floor open in this run; 0 when the client works it out.
    int max_ghost_id = 0;
    /// The floors whose first-pass awards have been claimed.
    std::vector<int> got_ids = {};
    /// Revives used in this run.
    int relived = 0;
    /// The highest floor ever passed.
    int all_thru = 0;
    FIELDS(code, ghost_id, state, bat_queue, max_ghost_id, got_ids, relived, all_thru)
};

struct s2c_ghost_dup_battle {
    int code = 0;
    /// 1 won, 0 lost.
    int res = 0;
    FIELDS(code, res)
};

/// One thing that a box or a first-pass award brought.
struct rec_ghost_award {
    int type = 0;
    int tid = 0;
    int64_t num = 0;
    FIELDS(type, tid, num)
};

struct s2c_ghost_dup_awards {
    int code = 0;
    std::vector<rec_ghost_award> award_list = {};
    FIELDS(code, award_list)
};

/// The kinds of a card draw.
enum class E_GHOST_DRAW_TYPE { ATTENDANT = 0, TALISMAN = 1 };

/// A card draw's offer, one template id per card.
struct s2c_ghost_dup_draw {
    int code = 0;
    int type = 0;
    std::vector<int> ids = {};
    int change_times = 0;
    int view_times = 0;
    /// Sent with an offer that has been previewed.
    std::optional<int64_t> ttl_gradation = {};
    FIELDS(code, type, ids, change_times, view_times, ttl_gradation)
};

/// The lent pool of the run.
struct s2c_ghost_dup_list {
    int code = 0;
    std::optional<std::vector<rec_attendant>> own_atts = {};
    std::optional<std::vector<TalismanWireRecord>> own_tals = {};
    FIELDS(code, own_atts, own_tals)
};

struct s2c_ghost_dup_reset {
    int code = 0;
    /// The place in the tower's ranking; 0 outside the first 100.
    int rank = 0;
    FIELDS(code, rank)
};

/// What both ends of the tower name by number.
namespace GhostDupRule {
/// The tower's function in `GameSystemConfig`.
inline constexpr int kTowerSystem = 86;
/// Revives of a run: the first ones free, the rest at a price in gold.
inline constexpr int kFreeRevives = 3;
inline constexpr int kRevives = 8;
inline constexpr int64_t kRevivePrice = 20;
/// The free revives and all the revives a run has left once that many were used, where the count used is a record's
/// and may stand anywhere in its type's range: 0 or less when none is.
inline constexpr int freeRevivesLeft(int used) {
    return leftOf(kFreeRevives, used);
}
inline constexpr int revivesLeft(int used) {
    return leftOf(kRevives, used);
}
/// Tries a player holds at most; one starts a run.
inline constexpr int kTries = 3;
/// Changes and previews of one card draw.
inline constexpr int kDrawChanges = 3;
inline constexpr int kDrawPreviews = 3;
/// `SystemParamConfig` rows: the price of a change and of a preview (lists of triples), and the breakthrough at which
/// drawn attendants are shown.
inline constexpr int kChangePriceParam = 83;
inline constexpr int kPreviewPriceParam = 84;
inline constexpr int kShownBreachParam = 144;
/// The talisman slots' position codes.
inline constexpr std::array kTalismanCodes = {11, 21, 22};
/// The ranking's places that are told; beyond them the place is 0.
inline constexpr int kRankedPlaces = 100;
}  // namespace GhostDupRule

namespace GhostDupCode {
inline constexpr int NoRun = 22110001;
inline constexpr int RunGoing = 22119001;
inline constexpr int WrongState = 22110002;
inline constexpr int NoSuchFloor = 22112001;
inline constexpr int CannotSkip = 22112002;
inline constexpr int NoReviveLeft = 22111001;
inline constexpr int NoChangeLeft = 22114001;
inline constexpr int NoPreviewLeft = 22114002;
inline constexpr int NoSuchCard = 22115001;
inline constexpr int NotInPool = 22120001;
inline constexpr int PlaceClosed = 22120002;
inline constexpr int NotPassed = 22117001;
}  // namespace GhostDupCode

namespace cmd {
/// {0}; also pushed whenever the run changes.
inline constexpr Command<s2c_ghost_dup_data> GhostDupData{22110};
/// {0}
inline constexpr Command<CodeReply> GhostDupRelive{22111};
/// {0 to skip the fight or 1 to fight it, floor}
inline constexpr Command<s2c_ghost_dup_battle> GhostDupBattle{22112};
/// {0}
inline constexpr Command<s2c_ghost_dup_awards> GhostDupBox{22113};
/// {0 the offer as it stands, 1 preview it, 2 change it}
inline constexpr Command<s2c_ghost_dup_draw> GhostDupDrawData{22114};
/// {card, from 1}
inline constexpr Command<s2c_ghost_dup_draw> GhostDupDraw{22115};
/// {0}
inline constexpr Command<s2c_ghost_dup_list> GhostDupList{22116};
/// {floor}
inline constexpr Command<s2c_ghost_dup_awards> GhostDupFirstPass{22117};
/// {0}: gives the run up, or settles a finished one.
inline constexpr Command<s2c_ghost_dup_reset> GhostDupReset{22118};
/// {0}: starts a run with a try.
inline constexpr Command<CodeReply> GhostDupStart{22119};
/// {attendants: count, ids by position; first talisman: count, id; the others: count, ids}
inline constexpr Command<CodeReply> GhostDupDeploy{22120};
}  // namespace cmd
