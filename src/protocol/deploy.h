#pragma once

#include "engine/core/Fields.h"
#include "protocol/Command.h"
#include "protocol/rec_attr.h"

/// One place of a line-up as the server sends it: attendant positions 1..5 carry the attendant's template id, the
/// talisman slot codes 11, 21 and 22 the talisman's instance id (its template id when it has none).
struct rec_battle_local {
    int pos = 0;
    int64_t tid = 0;
    FIELDS(pos, tid)
};

/// A saved line-up (`flag` 0, `type` its kind) or a world-map troop (`flag` not 0, `type` the troop id).
struct rec_deploy_info {
    int flag = 0;
    int type = 0;
    int64_t power = 0;
    int64_t uphand = 0;
    std::vector<rec_battle_local> ids = {};
    std::vector<rec_attr> attr = {};
    FIELDS(flag, type, power, uphand, ids, attr)
};

struct s2c_battle_queue {
    int code = 0;
    std::vector<rec_deploy_info> deploy_info = {};
    FIELDS(code, deploy_info)
};

/// The soldiers that one attendant of a troop now leads.
struct rec_att_soldier {
    int id = 0;
    int64_t soldier_num = 0;
    FIELDS(id, soldier_num)
};

struct s2c_slg_add_soldiers {
    int code = 0;
    int id = 0;
    std::vector<rec_att_soldier> att_soldier_info = {};
    FIELDS(code, id, att_soldier_info)
};

struct s2c_normal_dup_soldier {
    int code = 0;
    int64_t num = 0;
    FIELDS(code, num)
};

/// What the line-up flags of 18003 and 18004 mean.
enum class E_DEPLOY_FLAG { KIND = 0, TROOP = 1, ALL = 11 };

namespace cmd {
/// {flag, kind or troop id, counted attendant ids by position, counted {slot 1}, counted {slot 2, slot 3}}
inline constexpr Command<CodeReply> DeployQueue{18003};
/// {flag, kind or troop id}: {0, kind} one line-up, {1, troop} one troop, {11, 0} all of them; also pushed
inline constexpr Command<s2c_battle_queue> BattleQueue{18004};
/// {troop id}: fills the troop's attendants with soldiers; also pushed
inline constexpr Command<s2c_slg_add_soldiers> SlgAddSoldiers{18020};
/// {from troop, from place, to troop, to place}; a place is a position 1..5 or a talisman slot code
inline constexpr Command<CodeReply> SlgChangePos{18021};
/// {0}: the soldiers usable in dungeon fights; also pushed
inline constexpr Command<s2c_normal_dup_soldier> NormalDupSoldier{18031};
}  // namespace cmd
