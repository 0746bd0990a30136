#pragma once

// An attendant's id on the wire is always its template id.

#include "protocol/Command.h"
#include "protocol/equip.h"
#include "protocol/rec_attr.h"
#include "types/GainSource.h"

/// An activated hole; `qlv` is its pellet's quality.
struct rec_inner_pellet {
    int id = 0;
    int qlv = 0;
    int percent = 0;
    FIELDS(id, qlv, percent)
};

/// The spirit held at the last recovery, and when that was.
struct rec_att_spirit {
    int spirit = 0;
    int64_t last_recover = 0;
    FIELDS(spirit, last_recover)
};

/// An attendant as the server sends it. An id, star, skin or skill of 0, or an empty list, leaves it to the template.
struct rec_attendant {
    int id = 0;
    int tid = 0;
    int level = 1;
    /// Counted from level 1.
    int64_t exp = 0;
    int breach = 0;
    int star = 0;
    int sub_star = 0;
    int skin_id = 0;
    int skill = 0;
    std::vector<rec_attr> base_attr = {};
    std::vector<rec_attr> pellet_attr = {};
    std::vector<rec_inner_pellet> inner_pellet = {};
    rec_att_spirit att_spirit = {};
    int ex_apt = 0;
    int soldier_num = 0;
    FIELDS(id, tid, level, exp, breach, star, sub_star, skin_id, skill, base_attr, pellet_attr, inner_pellet,
           att_spirit, ex_apt, soldier_num)
};

/// Some or all of the player's attendants; those that it leaves out stay as they are.
struct s2c_attendant_list {
    std::vector<rec_attendant> atts = {};
    FIELDS(atts)
};

struct s2c_attendant_other {
    int code = 0;
    std::vector<rec_attendant> att = {};
    std::vector<rec_equip_queue> equips = {};
    FIELDS(code, att, equips)
};

struct s2c_attendant_skins {
    std::vector<int> skin_list = {};
    FIELDS(skin_list)
};

/// A hole after its activation or a wash. `safe_tri` is 1 when the safe lock kept the old pellet.
struct s2c_attendant_pellet {
    int code = 0;
    int qlv = 0;
    int percent = 0;
    std::vector<rec_attr> pellet_attr = {};
    int safe_tri = 0;
    FIELDS(code, qlv, percent, pellet_attr, safe_tri)
};

struct s2c_attendant_spirit {
    int code = 0;
    int id = 0;
    int spirit = 0;
    int64_t last_recover = 0;
    int use_num = 0;
    FIELDS(code, id, spirit, last_recover, use_num)
};

/// An attendant's new total of experience.
struct rec_attendant_exp {
    int id = 0;
    int64_t exp = 0;
    FIELDS(id, exp)
};

struct s2c_attendant_exp {
    std::vector<rec_attendant_exp> changed_list = {};
    FIELDS(changed_list)
};

struct s2c_attendant_gained {
    int code = 0;
    std::vector<rec_attendant> att = {};
    E_SOURCE source = E_SOURCE::INIT;
    FIELDS(code, att, source)
};

namespace cmd {
/// {attendant, or 0 for all}; also pushed whenever attendants change.
inline constexpr Command<s2c_attendant_list> AttendantList{18000};
/// {attendant}
inline constexpr Command<CodeReply> AttendantBreach{18001};
/// {attendant, `kUpgradeOneLevel` or `kUpgradeOneKey`}
inline constexpr Command<CodeReply> AttendantUpgrade{18002};
/// {player}
inline constexpr Command<s2c_attendant_other> AttendantOtherList{18005};
/// {attendant, skin}
inline constexpr Command<CodeReply> AttendantChangeSkin{18006};
/// {0}
inline constexpr Command<s2c_attendant_skins> AttendantSkinList{18007};
inline constexpr Command<s2c_attendant_skins> AttendantSkinPush{18008};
/// {attendant}
inline constexpr Command<CodeReply> AttendantUpgradeStar{18009};
/// {attendant, hole}
inline constexpr Command<s2c_attendant_pellet> PelletActivate{18010};
/// {attendant, hole, `WashKind`, 1 with the safe lock}
inline constexpr Command<s2c_attendant_pellet> PelletWash{18012};
/// {attendant}
inline constexpr Command<CodeReply> AttendantReborn{18013};
/// {attendant, items}
inline constexpr Command<s2c_attendant_spirit> AttendantAddSpirit{18022};
inline constexpr Command<s2c_attendant_exp> AttendantExpPush{18023};
/// {attendant}
inline constexpr Command<s2c_attendant_gained> AttendantRecruit{18050};
/// Attendants that came in any other way.
inline constexpr Command<s2c_attendant_gained> AttendantGainedPush{20005};
}  // namespace cmd

/// The values of a level-up's `is_batch`: one level, or as many as the essence and the cap allow.
inline constexpr int kUpgradeOneLevel = 1;
inline constexpr int kUpgradeOneKey = 0;

namespace AttendantCode {
inline constexpr int LacksEssence = 114;
inline constexpr int NotOwned = 18000001;
inline constexpr int FullyBrokenThrough = 18001001;
inline constexpr int AtLevelCap = 18002001;
inline constexpr int SkinNotOwned = 18006001;
inline constexpr int SkinAlreadyOwned = 18006002;
inline constexpr int HoleNotNext = 18010001;
inline constexpr int HoleNotActivated = 18012001;
inline constexpr int PelletIsPerfect = 18012002;
inline constexpr int NothingToReturn = 18013001;
inline constexpr int SpiritIsFull = 18022001;
inline constexpr int LacksSpirit = 18022002;
inline constexpr int AlreadyOwned = 18050001;
}  // namespace AttendantCode
