#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The debug panel's command language, which names things and never runs code. Commands are separated by ";", words
/// by blanks:
///
/// | command | does |
/// |---|---|
/// | `views` | writes the views in draw order to the log |
/// | `close NAME` | closes the open view of that class |
/// | `scene NAME` | goes to a place of the main scene: HomeView, CCslgMapUI |
/// | `set SWITCH on` / `off` | a debug switch: D_RENDER, D_SKELETON_SLOTS, D_SKELETON_BONE, SHOW_TIME_OUT, OPEN_ALL_SYS
/// | | `speed N` | the main scheduler runs N times as fast | | `movie N`, `story N`, `guide N` | plays the movie row,
/// starts the story, runs the guide group with all its steps | | `gm -…` / `gm +…` | a GM console command, as written |
class DebugCommands {
public:
    /// Runs every command of the text; gives a sentence for each that could not run. Blank text does nothing.
    static std::vector<std::string> run(std::string_view text);

private:
    /// "" when it ran.
    static std::string runOne(const std::vector<std::string>& words, std::string_view rest);
};
