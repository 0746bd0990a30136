#pragma once

#include <string>
#include <string_view>

/// The event of every moment that a replay of recorded touches waits for, such as a guide's step that takes touches
/// or a raise that has ended; its data is a `ReplayMark`.
inline constexpr std::string_view REPLAY_MARK = "REPLAY_MARK";

struct ReplayMark {
    std::string what;
    std::string name;
};

/// Prints the moment as "===GameClass WHAT: NAME", which a replay reads on the game's output, and tells the listeners
/// of `REPLAY_MARK`.
void announceMoment(std::string_view what, std::string_view name);
