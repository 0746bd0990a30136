#pragma once

#include "config/PelletRules.h"
#include "engine/core/Geometry.h"
#include "protocol/rec_attr.h"
#include "types/AttendantType.h"
#include "types/CommType.h"

/// An attendant as the player has it, or would get it. `id` and `tid` are both its template id.
struct AttendantData {
    int id = 0;
    int tid = 0;
    int level = 1;
    /// Inside the level, and since level 1.
    int64_t exp = 0;
    int64_t totalExp = 0;
    int skill = 0;
    std::vector<rec_attr> base_attr;
    std::vector<rec_attr> pellet_attr;
    Pellets pellet;
    int pellTotalScore = 0;
    int pellet_type = 0;
    int star = 1;
    int sub_star = 0;
    int breach = 0;
    int skin_id = 0;
    /// With the step's suffix, such as "+1".
    std::string name;
    E_ATTENDANT_RACE race = E_ATTENDANT_RACE::SPRITE;
    E_ATTENDENT_TYPE type = E_ATTENDENT_TYPE::ATK;
    int quality = 1;
    std::vector<rec_attr> apti_attr;
    /// Picture paths: the head, and its background and frame at this step.
    std::string icon;
    std::string icon2;
    std::string quality_icon;
    std::string quality_icon_board;
    /// The chips as they stood when the record was made; a share of 1 or more is enough to compose the attendant.
    int chip_id = 0;
    int64_t own_chip_num = 0;
    int64_t need_chip_num = 0;
    double chip_precent = 0;
    int rarity = 1;
    int apti = 0;
    int ex_apti = 0;
    int can_recruit = 0;
    AttrList recruit_cost;
    /// As stored at the last recovery.
    int spirit = 0;
    int64_t spirit_last_recover = 0;
    int soldier_num = 0;
    int max_soldier_num = 0;
    int64_t power = 0;
    /// The spirit now, the time of its next point, and the seconds until then (0 when it is full).
    int cur_sprite = 0;
    int64_t next_sprite_recover = 0;
    int64_t left_sprit_recover = 0;
    /// Marks the player's own attendant among the league's helpers.
    bool myDispath = false;

    bool hasAllChips() const { return own_chip_num > 0 && own_chip_num >= need_chip_num; }
};

using AttendantList = std::vector<AttendantData>;

/// A skill as it is shown; its id is 0 when there is no such skill.
struct SkillData {
    int id = 0;
    int lv = 0;
    std::string name;
    std::string desc;
    /// These two and the four frames are picture paths.
    std::string icon;
    std::string show_type;
    int quality = 1;
    std::string quality_icon;
    std::string quality_icon_board;
    std::string quality_card_board;
    std::string quality_card_lv_bg;
    Color name_color;
};

/// What an attendant gains at one breakthrough step.
struct TalentData {
    int breach = 0;
    bool isHave = false;
    Color name_color;
    AttrList params;
    int soldier_add = 0;
};

/// A recommended line-up.
struct RecommendData {
    int id = 0;
    LineupType type = LineupType::ROOKIE;
    bool is_recommend = false;
    std::string name;
    std::string desc;
    std::vector<int> attendant_list;
    std::vector<int> talisman_tid_list;
};

/// What the attendant views tell each other through `Game.notify`.
namespace AttendantNotice {
inline constexpr std::string_view Upgraded = "on_attendant_upgrade";
inline constexpr std::string_view BreachSucceeded = "on_breach_succeed";
/// With the skin's id.
inline constexpr std::string_view SkinChanged = "on_attendant_skin_change";
inline constexpr std::string_view SkinViewClosed = "on_skin_view_close";
inline constexpr std::string_view ListClosed = "on_close_attendantUI";
inline constexpr std::string_view RecommendCleared = "clear_recommend";
}  // namespace AttendantNotice
