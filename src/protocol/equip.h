#pragma once

#include "engine/core/Fields.h"
#include "protocol/Command.h"

/// A piece of equipment as the server sends it; `lv` is its refine level.
struct rec_equip {
    int64_t id = 0;
    int tid = 0;
    int lv = 0;
    FIELDS(id, tid, lv)
};

/// What is worn at one position of the line-up.
struct rec_equip_queue {
    int pos = 0;
    std::vector<rec_equip> equips = {};
    FIELDS(pos, equips)
};

struct s2c_equip_bag {
    int max_equip_num = 0;
    std::vector<rec_equip> item_list = {};
    FIELDS(max_equip_num, item_list)
};

/// An added piece replaces one of the same id.
struct s2c_equip_update {
    std::vector<rec_equip> add_equip = {};
    std::vector<rec_equip> del_equip = {};
    FIELDS(add_equip, del_equip)
};

struct s2c_equip_deploy {
    std::vector<rec_equip_queue> equip_queue = {};
    FIELDS(equip_queue)
};

// A piece in the bag is named by its id, a worn one by its position and template id.
namespace cmd {
inline constexpr Command<s2c_equip_bag> EquipBag{13050};
/// {counted ids}
inline constexpr Command<CodeReply> EquipDecompose{13051};
inline constexpr Command<s2c_equip_update> EquipUpdate{13052};
/// {id}
inline constexpr Command<CodeReply> EquipRefineOne{13053};
inline constexpr Command<s2c_equip_deploy> EquipDeploy{13060};
/// {position, counted ids}
inline constexpr Command<CodeReply> EquipWear{13061};
/// {position, counted template ids}
inline constexpr Command<CodeReply> EquipOff{13062};
/// {position, counted template ids, one for each level}
inline constexpr Command<CodeReply> EquipRefine{13063};
/// {position, the worn god piece or 0, the god piece to make}
inline constexpr Command<CodeReply> EquipUpstep{13064};
inline constexpr Command<rec_equip_queue> EquipDeployUpdate{13065};
}  // namespace cmd
