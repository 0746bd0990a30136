#pragma once

/// The player's progress in the main dungeon.
class DungeonDB {
public:
    /// The section after the last one beaten or, at the end of the line, that one.
    int getShowId() const;
    int getHardDupStar(int dungeonId) const;
    int getSectionId() const;
};
