#pragma once

// What the battle reads of the main dungeon and opens in it, kept apart from the dungeon's own headers.
namespace battle_dungeon {

/// The player's current section of the main line.
int currentSection();
/// The main line's progress section.
int progressSection();
/// The strategy view of that kind, on its comments page, for the section.
void openCommentsPage(int strategyType, int section);

}  // namespace battle_dungeon
