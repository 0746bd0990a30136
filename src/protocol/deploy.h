#pragma once

#include <algorithm>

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

/// An attendant of another player's line-up.
struct rec_opponent_att {
    int att_id = 0;
    int lv = 1;
    int star = 1;
    int breach = 1;
    FIELDS(att_id, lv, star, breach)
};

/// A talisman of another player's line-up.
struct rec_opponent_tal {
    int tid = 0;
    int level = 1;
    int star = 1;
    int skill = 0;
    FIELDS(tid, level, star, skill)
};

/// Another player as an opponent: the ladder's, the debate's, a co-op mate's or the arena's match. The ladder and the
/// debate spell its power and figure `power` and `bust`, the arena `force` and `dust`; read them through `fightPower`
/// and `figureId`. The defaults are what an absent field reads as.
struct rec_fight_opponent {
    int64_t player_id = 0;
    std::string nick;
    int dh = 1;
    int64_t power = 0;
    int64_t force = 0;
    int64_t uphand = 0;
    std::vector<rec_opponent_att> att_queue = {};
    std::vector<rec_opponent_tal> tal_info = {};
    /// The highest main-dungeon section passed.
    int beat_dup = 1;
    int skin_id = 0;
    /// A `RoleResConfig` key; 0 for none.
    int bust = 0;
    int dust = 0;
    /// The arena's match only: a monster stands in for a player, and the opponent's season so far.
    int is_monster = 0;
    int wins = 2;
    int losts = 1;
    int64_t score = 0;
    /// A co-op mate only.
    int sex = 0;
    FIELDS(player_id, nick, dh, power, force, uphand, att_queue, tal_info, beat_dup, skin_id, bust, dust, is_monster,
           wins, losts, score, sex)

    /// The larger of the two spellings of its power.
    int64_t fightPower() const { return std::max(power, force); }
    /// Its figure's `RoleResConfig` key: `bust`, else `dust`; 0 for none.
    int figureId() const { return bust != 0 ? bust : dust; }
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
