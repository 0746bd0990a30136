#pragma once

#include "config/ConfigTable.h"

/// A sound or a piece of music that features ask for by key.
struct SoundRow {
    std::string sws;
    /// Without its extension; empty for a silent key.
    std::string file;
    int loop = 0;
    /// 1 music, 0 effect.
    int type = 0;
    FIELDS(sws, file, loop, type)

    std::string filePath() const { return file.empty() ? "" : file + ".mp3"; }
};

inline const ConfigTable<SoundRow, std::string> SoundConfig{"SoundConfig"};
