/*
 * Turns template ids, steps, qualities and enum values into the pictures, colours and words that
 * the attendant views show. The functions keep no state: they read the config tables and
 * AttendantRules, and ask Game.attrCom or Game.playerDB for display names. Small lookups feed
 * larger ones: getSkillData gathers a skill's texts, frames and name colour into one record, and
 * getTalentStr chooses between a soldier bonus and the text that getTalentStrByList builds.
 */
#include "ui/attendant/AttendantLooks.h"

#include "Game.h"
#include "config/AttendantRules.h"
#include "config/ColorConfig.h"
#include "config/DisplayTables.h"
#include "config/SkillConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "ui/role/PlayerDB.h"

namespace {

/// The subtype of a talent that has a wording of its own.
constexpr int kWordedTalent = 999;
/// The lettering for races and gradations is numbered on from these.
constexpr int kRaceLettering = 25;
constexpr int kGradationLettering = 35;

// Number 26 gives "gameres/fonts/word/font_sc26.png". Races count up from 25 and gradations from
// 35, so a race numbered 10 or more would run into the gradation pictures.
std::string letteringPath(int number) {
    return formatText("gameres/fonts/word/font_sc%d.png", number);
}

}  // namespace

std::string AttendantLooks::getQualityIcon(int breach) {
    return E_ATTENDANT_ICON(breach);
}

std::string AttendantLooks::getQualityIconBoard(int breach) {
    return E_ATTENDANT_ICON_BOARD(breach);
}

std::string AttendantLooks::getAttendantRarityIcon(int rarity) {
    return E_ATTENDANT_RARITY_ICON(rarity);
}

std::string AttendantLooks::getAttendantRarityIconById(int tid) {
    return getAttendantRarityIcon(BaseAttendantConfig.get(tid).rarity);
}

std::string AttendantLooks::getAttendantRarityName(int rarity) {
    // Only 3 and 2 have names of their own; any other number, 0 included, reads as "A".
    return rarity == 3 ? "SS" : rarity == 2 ? "S" : "A";
}

std::string AttendantLooks::getAttendantTypeStr(int tid) {
    switch (BaseAttendantConfig.get(tid).type) {
        case E_ATTENDENT_TYPE::ATK: return "物攻型";
        case E_ATTENDENT_TYPE::MATK: return "法攻型";
        case E_ATTENDENT_TYPE::DEFENSE: return "防御型";
        case E_ATTENDENT_TYPE::CONTROL: return "辅助型";
        case E_ATTENDENT_TYPE::DATK: return "双攻型";
    }
    // Reached only by a value outside the listed types, which then shows as an empty string.
    return {};
}

std::string AttendantLooks::getAttendantRaceStr(E_ATTENDANT_RACE race) {
    return E_ATTENDANT_RACE_STR(race);
}

std::string AttendantLooks::getAttendantRaceIcon(int quality, E_ATTENDANT_RACE race) {
    return formatText("uires/fonts/word/font_zd_%s_%s.png", quality, race);
}

Color AttendantLooks::getAttendantNameColor(Code quality) {
    return ColorConfig.color(E_TYPE_FOR_COLOR::ATTENDANT, quality);
}

std::string AttendantLooks::getAttendantAttrStr(E_FIGHT_ATTR attr) {
    return Game.attrCom->getAttrVal(attr).name;
}

std::string AttendantLooks::getAttendantSpineAni(int skin) {
    return AttendantSkinConfig.path(skin, &AttendantSkinRow::spinePath);
}

std::string AttendantLooks::getPelletTextIconByRace(E_ATTENDANT_RACE race) {
    return letteringPath(kRaceLettering + toInt(race));
}

std::string AttendantLooks::getGradationTextIcon(int gradation) {
    return letteringPath(kGradationLettering + gradation);
}

Color AttendantLooks::getPelletQualityNameColor(Code quality, bool second) {
    const int id = ColorTable::idOf(E_TYPE_FOR_COLOR::PELLET, quality);
    return second ? ColorConfig.color2(id) : ColorConfig.color(id);
}

std::string AttendantLooks::getBreachDHDesc(int tid, int breach) {
    return formatText("%s可突破", Game.playerDB->getDHName(AttendantRules::getBreachDHLImit(tid, breach)));
}

// Materials and price come out of one cost list: this takes the TOOL entries in their order,
// getBreachAssets the ASSETS entry. Entries of another type appear in neither.
std::vector<AttrData> AttendantLooks::getBreachMaterial(int tid, int breach) {
    std::vector<AttrData> materials;
    for (const AttrTriple& cost : AttendantRules::getBreachComsume(tid, breach)) {
        if (cost.type == E_ROLE_ATTR_TYPE::TOOL) materials.push_back(Game.attrCom->getAttrData(cost));
    }
    return materials;
}

std::optional<AttrData> AttendantLooks::getBreachAssets(int tid, int breach) {
    // Stays empty when the step costs no ASSETS; with several such entries the last one is kept.
    std::optional<AttrData> price;
    for (const AttrTriple& cost : AttendantRules::getBreachComsume(tid, breach)) {
        if (cost.type == E_ROLE_ATTR_TYPE::ASSETS) price = Game.attrCom->getAttrData(cost);
    }
    return price;
}

SubStarDesc AttendantLooks::getAttendantSubStarDesc(int star, int subStar, int aptitude) {
    const std::optional<AttrTriple> gain = AttendantRules::subStarGain(star, subStar, aptitude);
    // A gain of 5 gives "+5" beside the attribute's name; a step without a gain leaves both
    // strings empty.
    return gain ? SubStarDesc{formatText("+%s", gain->num), Game.attrCom->getName(*gain)} : SubStarDesc{};
}

std::string AttendantLooks::getTalentStr(int tid, int breach) {
    const BreachRow& row = AttendantRules::breachRow(tid, breach);
    // A soldier bonus takes the place of the talent list: with soldier_add above 0, ex_value is
    // not read.
    if (row.soldier_add > 0) return stringCfgCom.contentfmt("attendant_tips_15", row.soldier_add);
    return getTalentStrByList(row.ex_value);
}

// Two plain talents come out as "name+5、name+3". A skill talent adds a fixed phrase without name
// or number, and kWordedTalent puts its number into a phrase of its own. An empty list gives an
// empty string.
std::string AttendantLooks::getTalentStrByList(const AttrList& talents) {
    std::string text;
    for (const AttrTriple& talent : talents) {
        if (talent.subtype == toInt(E_BASE_ATTR::SKILL_ID)) {
            text += stringCfgCom.content("attendant_tips_1");
            continue;
        }
        if (!text.empty()) text += "、";
        text += talent.subtype == kWordedTalent ? stringCfgCom.contentfmt("attendant_tips_2", talent.num)
                                                : formatText("%s+%s", Game.attrCom->getName(talent), talent.num);
    }
    return text;
}

SkillData AttendantLooks::getSkillData(int skillId) {
    const SkillRow& row = SkillConfig.get(skillId);
    // Quality picks the frames and the colour, so a row with 0 is drawn as quality 1.
    const int quality = std::max(row.quality, 1);
    // Designated initialisers must follow the field order of SkillData, so a field moved there has
    // to move here too.
    return {.id = row.id,
            .lv = row.lv,
            .name = row.name,
            .desc = row.desc,
            .icon = SkillConfig.path(skillId, &SkillRow::iconPath),
            .show_type = SkillConfig.path(skillId, &SkillRow::showTypePath),
            .quality = quality,
            .quality_icon = E_ATTENDANT_SKILL_ICON(quality),
            .quality_icon_board = E_ATTENDANT_SKILL_ICON_BOARD(quality),
            .quality_card_board = E_ATTENDANT_CARD_QUALITY_ICON(quality),
            .quality_card_lv_bg = E_ATTENDANT_CARD_LV_BG(quality),
            .name_color = getSkillNameColor(quality)};
}

Color AttendantLooks::getSkillNameColor(int quality) {
    return ColorConfig.color(E_TYPE_FOR_COLOR::SKILL, quality);
}

RecommendData AttendantLooks::parseRecommendData(int lineupId) {
    const AttLineupRow& row = AttLineupConfig.get(lineupId);
    // Filled by position, so the order must match the fields of RecommendData; only a
    // recommend_type of 1 marks the line-up as recommended.
    return {row.id, row.type, row.recommend_type == 1, row.title_name, row.title_desc, row.attendant, row.talisman};
}

std::vector<RecommendData> AttendantLooks::getRecommendListByType(LineupType type) {
    std::vector<RecommendData> lineups;
    for (const AttLineupRow& row : AttLineupConfig) {
        if (row.type == type) lineups.push_back(parseRecommendData(row.id));
    }
    return lineups;
}
