#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "types/AttendantType.h"
#include "types/AttrTriple.h"
#include "types/CommType.h"
#include "types/GainWay.h"

/// An attendant's card item, and the souls that a rebirth returns for each card spent.
struct CardParam {
    int card_id = 0;
    int souls = 0;
    FIELDS(card_id, souls)
};

/// Moves a skeleton that has been centred on its "half_body" bone.
struct FigureOffset {
    int x = 0;
    int y = 0;
    FIELDS(x, y)
};

/// A kind of attendant, or a further figure that stories and battles show in the same way.
struct BaseAttendantRow {
    int id = 0;
    std::string name;
    /// A syllable for each character of the name, with blanks between.
    std::string pinyin;
    /// Follows the name in links.
    std::string ex_name;
    AttrList base_attr;
    AttrList apti_attr;
    E_ATTENDENT_TYPE type = E_ATTENDENT_TYPE::ATK;
    int inner_pellet_type = 1;
    E_ATTENDANT_RACE race = E_ATTENDANT_RACE::SPRITE;
    int breach_show = 1;
    int base_lv = 1;
    int base_breach = 0;
    int star = 1;
    int star_max = 6;
    /// The skill before any breakthrough.
    int skill = 0;
    int icon = 0;
    int icon2 = 0;
    int spine_ani = 0;
    /// 1 when the art faces right.
    int orientation = 0;
    /// Voice line, battle cry and death cry; 0 for none.
    int sound_normal = 0;
    int sound_battle = 0;
    int sound_die = 0;
    int can_recruit = 0;
    AttrList recruit_cost;
    CardParam card_param;
    int chip_id = 0;
    int aptitude_id = 0;
    int exchange = 4;
    std::vector<GainWay> gain_type;
    /// The recruit screen hides the aptitude until these hold.
    AttrList condition;
    int gradation = 0;
    int default_skin = 0;
    /// The skins beside the default one.
    std::vector<int> skin_list;
    int add_avator = 0;
    int add_bust = 0;
    int aptitude = 80;
    /// Soldiers gained with each level, times 100.
    int soldier_param = 1000;
    /// Chips for a sub-star step, by star.
    std::vector<int> star_cost;
    int rarity = 0;
    int bg = 1;
    /// The battle's card layout when this figure leads a side.
    int bat_card_pos = 1;
    double gain_scale = 1;
    FigureOffset gain_offset;
    FIELDS(id, name, pinyin, ex_name, base_attr, apti_attr, type, inner_pellet_type, race, breach_show, base_lv,
           base_breach, star, star_max, skill, icon, icon2, spine_ani, orientation, sound_normal, sound_battle,
           sound_die, can_recruit, recruit_cost, card_param, chip_id, aptitude_id, exchange, gain_type, condition,
           gradation, default_skin, skin_list, add_avator, add_bust, aptitude, soldier_param, star_cost, rarity, bg,
           bat_card_pos, gain_scale, gain_offset)

    bool isCollectible() const { return can_recruit == 1; }
    std::string iconPath() const { return formatText("uires/icon/monster/%s.png", icon); }
    std::string icon2Path() const { return formatText("uires/icon/monster/%s.png", icon2); }
    std::string figurePath() const { return formatText("uires/icon/attendant/big/%d.png", icon); }
    std::string spinePath() const { return formatText("battle/model/%s/skeleton", spine_ani); }
    /// "" for an attendant without a voice.
    std::string soundPath() const { return sound_normal != 0 ? formatText("sound/%s.mp3", sound_normal) : ""; }
};

inline const ConfigTable<BaseAttendantRow> BaseAttendantConfig{"BaseAttendantConfig"};
