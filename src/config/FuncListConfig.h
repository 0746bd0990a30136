#pragma once

#include "config/ConfigTable.h"

/// An entry of the HUD's function list; one of `entry_type` 1 also needs its activity to be open.
struct FuncListRow {
    int id = 0;
    std::string name;
    /// Lower ones come first.
    int order = 0;
    int gamesystem_id = 0;
    int entry_type = 0;
    int activity_id = 0;
    int content_id = 0;
    std::string res;
    std::string res_word;
    double scale = 1;
    /// A named effect that stands in for the button.
    std::string spine;
    /// Behind and before the button: a named effect and its clip, or 0.
    Value effect1;
    Value effect2;
    FIELDS(id, name, order, gamesystem_id, entry_type, activity_id, content_id, res, res_word, scale, spine, effect1,
           effect2)

    bool opensActivity() const { return entry_type == 1; }
    bool opensGiftOffer() const { return entry_type == 0 && content_id != 0; }
};

inline const ConfigTable<FuncListRow> FuncListConfig{"FuncListConfig"};
