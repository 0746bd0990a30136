#pragma once

#include <string>

#include "config/ConfigTable.h"
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

/// A background picture that the dungeon editor offers for an area.
struct MysteryAreaBgRow {
    int id = 0;
    /// The picture "uires/mystery/map/%s.png".
    int mapName = 0;
    /// The label of its row.
    std::string name;
    FIELDS(id, mapName, name)

    std::string picture() const { return formatText("uires/mystery/map/%s.png", mapName); }
};

inline const ConfigTable<MysteryAreaBgRow> mysteryAreaBgConfig{"mysteryAreaBgConfig"};

/// The row of a background id, or null with a log line: the editors' accessor.
inline const MysteryAreaBgRow* findMysteryAreaBg(int id) {
    const MysteryAreaBgRow* row = mysteryAreaBgConfig.find(id);
    if (!row) printRelease("mysteryAreaBgConfig没有id：%d", id);
    return row;
}
