#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"

/// What a movie row does with its figure.
enum class MovieRoleType { Animate = 0, Create = 1, Remove = 2, Move = 3 };

/// A row of a movie: rows that share `step_id` play one after another by id.
struct MovieRow {
    int id = 0;
    int step_id = 0;
    MovieRoleType type = MovieRoleType::Animate;
    /// A `RoleResConfig` row; 0 for none.
    int role_id = 0;
    double role_scale = 1;
    std::string action;
    /// {x, y} or empty.
    Value pos = Value::list();
    /// Milliseconds; -1 ends the row when what it started completes.
    int time = 0;
    /// Only the first item counts: a text hides the backdrop.
    Value bg = Value::list();
    /// A music name; "" leaves the music alone and the number 0 pauses it.
    Value bgm = Value("");
    int sound = 0;
    std::string speak;
    std::string word_btm;
    std::string chapter_title;
    /// {effect, clip} or {effect, clip, x, y}.
    Value effect = Value::list();
    /// "" or "ViewClass,method".
    std::string call_back;
    FIELDS(id, step_id, type, role_id, role_scale, action, pos, time, bg, bgm, sound, speak, word_btm, chapter_title,
           effect, call_back)

    bool pausesMusic() const { return bgm.isNumber() && bgm.asInt() == 0; }
    bool waits() const { return time == -1; }
    bool hidesBg() const { return bg.size() > 0 && bg[0].isText(); }
};

inline const ConfigTable<MovieRow> MovieConfig{"MovieConfig"};

/// "bgm/<name>.mp3"; "" for a missing row, a row that leaves the music alone or one that pauses it.
std::string movieBgmPath(int rowId);
/// "sound/<id>.mp3"; "" for a missing row or one without a sound.
std::string movieSoundPath(int rowId);
/// The rows, ascending, of the movie that the row belongs to, or of the movie of that step_id; empty for neither.
std::vector<int> movieRowsOf(int rowOrMovie);
