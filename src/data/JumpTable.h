#pragma once

#include <optional>

struct GameSystemRow;

/// Opens the screen that the function's type leads to, if it leads anywhere. Dungeons, home buildings and the arena
/// hub get the caller's argument; every other screen gets the row's `page`.
void jumpTo(const GameSystemRow& function, std::optional<int> argument);
