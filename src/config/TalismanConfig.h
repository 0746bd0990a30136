#pragma once

#include "config/BaseTalismanConfig.h"

/// A fight attribute that a talisman gives; its value may be fractional. In tables `[kind, attribute, value]`;
/// a percentage is in ten-thousandths.
struct TalismanAttr {
    E_ROLE_ATTR_TYPE type = E_ROLE_ATTR_TYPE::FIGHT;
    int subtype = 0;
    double num = 0;
    FIELDS(type, subtype, num)

    bool operator==(const TalismanAttr&) const = default;
};
using TalismanAttrList = std::vector<TalismanAttr>;

/// The strengthen attributes at a level; id tid * 1000 + level. The first is the base attribute.
struct TalismanAttrRow {
    int id = 0;
    TalismanAttrList attr_list;
    FIELDS(id, attr_list)
};
inline const ConfigTable<TalismanAttrRow> TalismanAttrConfig{"TalismanAttrConfig"};

/// What a star gives; id tid * 1000 + star. Each list is stored as what the star adds, and read as the running total
/// over the stars up to this one.
struct TalismanExAttrRow {
    int id = 0;
    TalismanAttrList ex_attr;
    /// For the whole line-up, in ten-thousandths.
    TalismanAttrList ex_attr_percent;
    int skill_id = 0;
    FIELDS(id, ex_attr, ex_attr_percent, skill_id)
};
void addUpTalismanStars(std::vector<TalismanExAttrRow>& rows);
inline const ConfigTable<TalismanExAttrRow> TalismanExAttrConfig{"TalismanExAttrConfig", addUpTalismanStars};

/// Talismans used up to raise a star: kind 1 any template of the position, any other kind the same template.
struct TalismanStarMaterial {
    int kind = 0;
    int star = 0;
    int count = 0;
    FIELDS(kind, star, count)

    bool anyTemplate() const { return kind == 1; }
    bool operator==(const TalismanStarMaterial&) const = default;
};

/// A star of a position; id (position - 1) * 100 + star.
struct TalismanStarRow {
    int id = 0;
    /// The strengthen cap at this star.
    int max_streng = 0;
    /// The cap shown for it.
    int streng_limit = 0;
    /// Of the position's common star item.
    int64_t star_base_cost = 0;
    /// Same-template rows first, each kind by star, highest first.
    std::vector<TalismanStarMaterial> star_cost;
    FIELDS(id, max_streng, streng_limit, star_base_cost, star_cost)
};
void sortTalismanStarCosts(std::vector<TalismanStarRow>& rows);
inline const ConfigTable<TalismanStarRow> TalismanStarConfig{"TalismanStarConfig", sortTalismanStarCosts};

/// A quality of a position; id (position - 1) * 10 + quality.
struct TalismanQualityRow {
    int id = 0;
    int common_item_id = 0;
    /// The cells of each soul type.
    int soul_num = 0;
    AttrList reset_cost;
    FIELDS(id, common_item_id, soul_num, reset_cost)
};
inline const ConfigTable<TalismanQualityRow> TalismanQualityConfig{"TalismanQualityConfig"};

/// The total strengthen experience at which a level is left; id quality * 10000 + is_master * 1000 + level.
struct TalismanStrengthenRow {
    int id = 0;
    int64_t streng_cost = 0;
    FIELDS(id, streng_cost)
};
inline const ConfigTable<TalismanStrengthenRow> TalismanStrengthenConfig{"TalismanStrengthenConfig"};

/// A soul type, 1 to 5.
struct TalismanSoulTypeRow {
    int id = 0;
    std::string name;
    /// The star at which it can be activated.
    int active_star = 0;
    std::string icon;
    std::string icon_select;
    FIELDS(id, name, active_star, icon, icon_select)

    std::string iconPath() const { return formatText("uires/talisman/%s.png", icon); }
    std::string iconSelectPath() const { return formatText("uires/talisman/%s.png", icon_select); }
};
inline const ConfigTable<TalismanSoulTypeRow> TalismanSoulTypeConfig{"TalismanSoulTypeConfig"};

/// A soul cell at a level; id (position - 1) * 10000 + type * 1000 + cell * 100 + level.
struct TalismanSoulRow {
    int id = 0;
    std::string name;
    /// Of the next level; the first triple's number is the experience it needs.
    AttrList cost;
    TalismanAttrList attrs;
    /// What the next level adds; the next row's `attrs` is what is shown.
    TalismanAttrList attr_one;
    std::string spine;
    int icon = 0;
    FIELDS(id, name, cost, attrs, attr_one, spine, icon)

    std::string iconPath() const { return formatText("uires/icon/goods/%s.png", icon); }
};
inline const ConfigTable<TalismanSoulRow> TalismanSoulConfig{"TalismanSoulConfig"};

/// A master level of a soul type; id (position - 1) * 1000 + type * 100 + level.
struct TalismanSoulMasterRow {
    int id = 0;
    /// The total of the type's cell levels that reaches it.
    int min_level = 0;
    /// Totals up to this level.
    TalismanAttrList attrs;
    /// On the type's cell attributes, in ten-thousandths.
    int attr_page = 0;
    /// On the talisman's strengthen attributes, in ten-thousandths.
    int strengthen_attr_percent = 0;
    std::string name;
    std::string icon;
    FIELDS(id, min_level, attrs, attr_page, strengthen_attr_percent, name, icon)

    std::string iconPath() const { return formatText("uires/talisman/%s.png", icon); }
};
inline const ConfigTable<TalismanSoulMasterRow> TalismanSoulMasterConfig{"TalismanSoulMasterConfig"};

/// A master level of a soul type, by the cell-level total that reaches it.
struct SoulMasterLevel {
    int lv = 0;
    int id = 0;
    bool operator==(const SoulMasterLevel&) const = default;
};
/// By (position - 1) * 10 + type, in order of `lv`.
extern const Derived<std::map<int, std::vector<SoulMasterLevel>>> TalismanSoulMasterGroups;

/// The template and star whose star row names a skill.
struct TalismanSkillStar {
    int id = 0;
    int star = 0;
};
/// By skill id; of star rows that name the same skill, the last.
extern const Derived<std::map<int, TalismanSkillStar>> TalismanSkillStarMap;
