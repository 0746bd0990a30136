/*
 * Declares the stateless lookups that give views an attendant's looks and wording, from single
 * icons and colours up to whole SkillData and RecommendData records; callers pass ids or levels
 * and need no object.
 */
#pragma once

#include "data/AttrData.h"
#include "ui/attendant/AttendantData.h"

/// A sub-star step's gain in words.
struct SubStarDesc {
    // Carries its sign, such as "+5"; both strings are empty when the step gives no gain.
    std::string value;
    std::string attrName;
};

/// The pictures, colours and words for attendants, their skills and their talents. None depends on the player.
struct AttendantLooks {
    static std::string getQualityIcon(int breach);
    static std::string getQualityIconBoard(int breach);
    static std::string getAttendantRarityIcon(int rarity);
    static std::string getAttendantRarityIconById(int tid);
    static std::string getAttendantRarityName(int rarity);
    static std::string getAttendantTypeStr(int tid);
    static std::string getAttendantRaceStr(E_ATTENDANT_RACE race);
    static std::string getAttendantRaceIcon(int quality, E_ATTENDANT_RACE race);
    static Color getAttendantNameColor(Code quality = 1);
    static std::string getAttendantAttrStr(E_FIGHT_ATTR attr);
    static std::string getAttendantSpineAni(int skin);
    static std::string getPelletTextIconByRace(E_ATTENDANT_RACE race);
    static std::string getGradationTextIcon(int gradation);
    // With `second`, the other colour of the same quality's row.
    static Color getPelletQualityNameColor(Code quality = 1, bool second = false);

    /// "...可突破", with the rank that the next breakthrough needs.
    static std::string getBreachDHDesc(int tid, int breach);
    static std::vector<AttrData> getBreachMaterial(int tid, int breach);
    // Empty when the step's cost has no ASSETS entry; what getBreachMaterial returns leaves that
    // entry out.
    static std::optional<AttrData> getBreachAssets(int tid, int breach);
    static SubStarDesc getAttendantSubStarDesc(int star, int subStar, int aptitude);
    static std::string getTalentStr(int tid, int breach);
    // Joins the talents with "、" and gives an empty string for an empty list.
    static std::string getTalentStrByList(const AttrList& talents);

    static SkillData getSkillData(int skillId);
    static Color getSkillNameColor(int quality);

    static RecommendData parseRecommendData(int lineupId);
    static std::vector<RecommendData> getRecommendListByType(LineupType type);
};
