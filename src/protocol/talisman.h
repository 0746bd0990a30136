#pragma once

#include <optional>

#include "engine/core/Fields.h"
#include "protocol/Command.h"
#include "protocol/ContentParam.h"

/// A soul type of a talisman, with the levels of its cells. `exp` is what has been paid towards the next upgrade of
/// the type's lowest cell.
struct SoulWireEntry {
    int type = 0;
    int idx_1 = 0;
    int idx_2 = 0;
    int idx_3 = 0;
    int64_t exp = 0;
    FIELDS(type, idx_1, idx_2, idx_3, exp)

    /// 0 for a cell that it does not name.
    int cellLevel(int cell) const { return cell == 1 ? idx_1 : cell == 2 ? idx_2 : cell == 3 ? idx_3 : 0; }
    void setCellLevel(int cell, int level) { (cell == 1 ? idx_1 : cell == 2 ? idx_2 : idx_3) = level; }
};

/// A talisman as the server sends it, and as other features rebuild it from their own messages.
struct TalismanWireRecord {
    int64_t id = 0;
    int tid = 0;
    int level = 0;
    /// Strengthen experience, counted from level 0.
    std::optional<int64_t> exp = {};
    int star = 1;
    /// 0 is unlocked; a record without it counts as locked.
    int is_lock = 1;
    /// The soul types 1 to this are activated.
    int t_soul_level = 0;
    std::vector<SoulWireEntry> t_soul_list = {};
    FIELDS(id, tid, level, exp, star, is_lock, t_soul_level, t_soul_list)
};

struct s2c_talisman_list {
    int code = 0;
    std::vector<TalismanWireRecord> tals = {};
    /// Every template that the player has ever owned.
    std::vector<int> owned_tids = {};
    int tal_max_num = 0;
    FIELDS(code, tals, owned_tids, tal_max_num)
};

struct s2c_talisman_new {
    int code = 0;
    /// An `E_SOURCE`.
    int source = 0;
    std::vector<TalismanWireRecord> tals = {};
    FIELDS(code, source, tals)
};

/// Deletions first, then the records that replace those of the same id.
struct s2c_talisman_update {
    int code = 0;
    std::vector<int64_t> del_ids = {};
    std::vector<TalismanWireRecord> tals = {};
    FIELDS(code, del_ids, tals)
};

// The server pushes the changed talismans (30009, new ones as 30003) and items before it replies.
namespace cmd {
/// {0}
inline constexpr Command<s2c_talisman_list> TalismanList{30000};
/// {talisman id}
inline constexpr Command<CodeReply> TalismanStreng{30001};
inline constexpr Command<s2c_talisman_new> TalismanNew{30003};
/// {talisman id, counted same-template ids, counted any-template ids}
inline constexpr Command<CodeReply> TalismanUpStar{30004};
/// {1 to lock or 0 to unlock, counted ids}
inline constexpr Command<CodeReply> TalismanLock{30006};
/// {spirit item template id, count}
inline constexpr Command<CodeReply> TalismanCombine{30007};
/// {counted ids}
inline constexpr Command<CodeReply> TalismanDecompose{30008};
inline constexpr Command<s2c_talisman_update> TalismanUpdate{30009};
/// {talisman id}
inline constexpr Command<CodeReply> TalismanReset{30021};
/// {talisman id}
inline constexpr Command<CodeReply> TalismanSoulActive{30030};
/// {talisman id, soul type, cell}
inline constexpr Command<CodeReply> TalismanSoulUpgrade{30031};
/// {chat channel, talisman id}
inline constexpr Command<CodeReply> TalismanShare{12004};
}  // namespace cmd

namespace TalismanCode {
inline constexpr int NoSuchTalisman = 30000001;
inline constexpr int LevelCapped = 30001001;
inline constexpr int StarIsFull = 30004001;
inline constexpr int NotReadyForStar = 30004002;
inline constexpr int WrongMaterials = 30004003;
inline constexpr int MaterialLocked = 30004004;
inline constexpr int IsLocked = 30008001;
inline constexpr int InTroop = 30008002;
inline constexpr int NothingToReset = 30021001;
inline constexpr int BagIsFull = 30021002;
inline constexpr int SoulNotReady = 30030001;
inline constexpr int NoSuchCell = 30031001;
inline constexpr int CellIsFull = 30031002;
}  // namespace TalismanCode

/// A talisman that a message or a board names by a parameter of the kind `TALISMAN`: template id, level, star, soul
/// level and the soul list written as a record text, `{{type, idx_1, idx_2, idx_3, exp}, ...}`. The list is read as
/// data only; one that does not read so is empty.
TalismanWireRecord talismanOfParam(const ContentParam& param);
/// The last talisman among the parameters; none without one.
std::optional<TalismanWireRecord> lastTalismanOf(const std::vector<ContentParam>& params);
