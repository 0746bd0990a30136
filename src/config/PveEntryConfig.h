#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"

/// A tile of the combat-entry screen.
struct PveEntryRow {
    int id = 0;
    std::string name;
    /// The function that must be open for the tile to work.
    int System_id = 0;
    std::string name_word;
    std::string award_desc;
    /// Six hexadecimal digits.
    std::string word_color;
    std::string outline_color;
    int bg_res = 0;
    /// 1: the picture stands on the right.
    int img_right = 0;
    int img_res = 0;
    /// Ascending on the screen.
    int order = 0;
    FIELDS(id, name, System_id, name_word, award_desc, word_color, outline_color, bg_res, img_right, img_res, order)

    std::string nameWordPath() const { return formatText("uires/fonts/word/%s.png", name_word); }
    std::string bgPath() const { return formatText("uires/PveEntry/%s.png", bg_res); }
    std::string imgPath() const { return formatText("uires/PveEntry/%s.png", img_res); }
};

inline const ConfigTable<PveEntryRow> PveEntryConfig{"PveEntryConfig"};
