#pragma once

#include <string>

#include "types/AttrType.h"
#include "types/CommType.h"

// The pictures and words for qualities, races and breakthrough steps. An index that is out of range gives entry 1
// unless it says otherwise.

/// An item's frame; empty for a quality that has none.
std::string E_COLOR_ICON(E_COLOR_TYPE quality);
/// The frame of heads and league buffs, by quality 1 to 5.
std::string E_COLOR_BOARD_ICON(int quality);
/// The icon of one of the four basic attributes; empty for the others.
std::string E_ATTR_ICON(E_FIGHT_ATTR attribute);

/// Empty for an unknown race.
std::string E_ATTENDANT_RACE_STR(E_ATTENDANT_RACE race);
/// The rarity word, by rarity 1 to 4.
std::string E_ATTENDANT_RARITY_ICON(int rarity);

/// A head's frame and background, by breakthrough step 0 to 17.
std::string E_ATTENDANT_ICON_BOARD(int step);
std::string E_ATTENDANT_ICON(int step);
/// A breakthrough step's name, such as "紫色+1"; empty for step 0 and for unknown steps.
std::string E_ATTENDANT_BREACH_STR(int step);

/// A skill's frame and background, by quality 1 to 5.
std::string E_ATTENDANT_SKILL_ICON_BOARD(int quality);
std::string E_ATTENDANT_SKILL_ICON(int quality);

/// A battle card's frame and level plate, by skill quality 1 to 6.
std::string E_ATTENDANT_CARD_QUALITY_ICON(int quality);
std::string E_ATTENDANT_CARD_LV_BG(int quality);
