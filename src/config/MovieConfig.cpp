#include "config/MovieConfig.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {

const MovieRow* findRow(int rowId) {
    const MovieRow* row = MovieConfig.find(rowId);
    if (!row) printError("MovieConfig没有id：%s", rowId);
    return row;
}

}  // namespace

std::string movieBgmPath(int rowId) {
    const MovieRow* row = findRow(rowId);
    if (!row || row->pausesMusic()) return "";
    const std::string name = row->bgm.toString();
    return name.empty() ? "" : formatText("bgm/%s.mp3", name);
}

std::string movieSoundPath(int rowId) {
    const MovieRow* row = findRow(rowId);
    return !row || row->sound == 0 ? "" : formatText("sound/%s.mp3", row->sound);
}

std::vector<int> movieRowsOf(int rowOrMovie) {
    // Stories name a movie by its step_id, the debug panel by a row.
    const MovieRow* row = MovieConfig.find(rowOrMovie);
    const int movie = row ? row->step_id : rowOrMovie;
    std::vector<int> rows;
    for (const MovieRow& each : MovieConfig)
        if (each.step_id == movie) rows.push_back(each.id);
    if (rows.empty()) printError("MovieConfig没有id：%s", rowOrMovie);
    // The table's ids come in no order that a movie may rely on.
    std::ranges::sort(rows);
    return rows;
}
