/*
 * Turns quality, race and step numbers into picture paths and localized words, keeping no state.
 * The step functions look up a colour grade in one table. The skill functions map a quality to its
 * grade's first step and then go through the step functions.
 */
#include "config/DisplayTables.h"

#include <array>

#include "config/StringTable.h"

namespace {

/// The breakthrough steps that share a colour.
struct Grade {
    int firstStep;
    const char* picture;
    const char* nameKey;
};

constexpr int kLastStep = 17;
// Ascending by first step, which the search in `gradeOf` relies on; the place in the list, counted
// from 1, doubles as the quality.
constexpr std::array<Grade, 5> kGrades = {
    {{0, "bai", nullptr}, {1, "lv", "green"}, {4, "lan", "blue"}, {8, "zi", "purple"}, {13, "cheng", "orange"}}};

// Positions count from 1; 0, negatives and anything past the end give the first entry. The result
// refers into `entries`, so a temporary array must be used within the same expression.
template <class T, size_t N>
const T& entryOrFirst(const std::array<T, N>& entries, int position) {
    return entries[position >= 1 && position <= int{N} ? position - 1 : 0];
}

bool isStep(int step) {
    return step >= 0 && step <= kLastStep;
}

// Needs a step of 0 or more, since the search runs down and stops at the latest at the grade that
// starts at 0. Step 9 passes 13 and stops at 8.
const Grade& gradeOf(int step) {
    size_t index = kGrades.size() - 1;
    while (kGrades[index].firstStep > step) --index;
    return kGrades[index];
}

std::string cardPicture(const std::array<int, 6>& numbers, int quality) {
    return formatText("battle/uires_v2/bd_jn_%d.png", entryOrFirst(numbers, quality));
}

}  // namespace

std::string E_COLOR_ICON(E_COLOR_TYPE quality) {
    // Both replacements come before the range check, which then judges the substitute.
    if (quality == E_COLOR_TYPE::NONE) quality = E_COLOR_TYPE::WHITE;
    if (quality == E_COLOR_TYPE::GOLDEN) quality = E_COLOR_TYPE::ORANGE;
    if (quality < E_COLOR_TYPE::WHITE || quality > E_COLOR_TYPE::RED) return "";
    return formatText("uires/common/board_pz_%02d.png", quality);
}

std::string E_COLOR_BOARD_ICON(int quality) {
    return E_ATTENDANT_SKILL_ICON_BOARD(quality);
}

std::string E_ATTR_ICON(E_FIGHT_ATTR attribute) {
    switch (attribute) {
        case E_FIGHT_ATTR::HP: return "uires/hud/icon_ylszl9.png";
        case E_FIGHT_ATTR::ATK: return "uires/hud/icon_ylszl3.png";
        case E_FIGHT_ATTR::DEF: return "uires/hud/icon_ylszl5.png";
        case E_FIGHT_ATTR::MDF: return "uires/hud/icon_ylszl8.png";
        default: return "";
    }
}

std::string E_ATTENDANT_RACE_STR(E_ATTENDANT_RACE race) {
    switch (race) {
        case E_ATTENDANT_RACE::SPRITE: return stringCfgCom.content("race_sprite");
        case E_ATTENDANT_RACE::DEMON: return stringCfgCom.content("race_demon");
        case E_ATTENDANT_RACE::GHOST: return stringCfgCom.content("race_ghost");
        case E_ATTENDANT_RACE::MONSTER: return stringCfgCom.content("race_monster");
    }
    return "";
}

std::string E_ATTENDANT_RARITY_ICON(int rarity) {
    return formatText("uires/fonts/word/font_sc%d.png", entryOrFirst(std::array{30, 31, 32, 40}, rarity));
}

std::string E_ATTENDANT_ICON_BOARD(int step) {
    // Unknown steps become 1, the plain green frame, not the white one of step 0.
    if (!isStep(step)) step = 1;
    const Grade& grade = gradeOf(step);
    const int pips = step - grade.firstStep;
    // Step 10 is 2 above purple's 8 and gives "bd_tx_zi2.png"; step 8 itself gets no digit.
    return formatText("uires/attendant/bd_tx_%s%s.png", grade.picture, pips > 0 ? std::to_string(pips) : "");
}

std::string E_ATTENDANT_ICON(int step) {
    return formatText("uires/attendant/bd_tx_%sdi.png", gradeOf(isStep(step) ? step : 1).picture);
}

std::string E_ATTENDANT_BREACH_STR(int step) {
    // Step 0 has to leave here because its grade has no name key to look up.
    if (step == 0 || !isStep(step)) return "";
    const Grade& grade = gradeOf(step);
    const std::string name = stringCfgCom.content(grade.nameKey);
    return step > grade.firstStep ? formatText("%s+%d", name, step - grade.firstStep) : name;
}

std::string E_ATTENDANT_SKILL_ICON_BOARD(int quality) {
    // Quality 4 becomes step 8; a grade's first step has no digit, so skill frames are plain.
    return E_ATTENDANT_ICON_BOARD(entryOrFirst(kGrades, quality).firstStep);
}

std::string E_ATTENDANT_SKILL_ICON(int quality) {
    return E_ATTENDANT_ICON(entryOrFirst(kGrades, quality).firstStep);
}

std::string E_ATTENDANT_CARD_QUALITY_ICON(int quality) {
    return cardPicture({1, 6, 5, 4, 3, 2}, quality);
}

std::string E_ATTENDANT_CARD_LV_BG(int quality) {
    return cardPicture({8, 7, 10, 12, 9, 11}, quality);
}
