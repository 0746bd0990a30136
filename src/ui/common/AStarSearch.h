#pragma once

#include <compare>
#include <vector>

/// A cell of a grid, counted from 1.
struct GridCell {
    int x = 1;
    int y = 1;

    auto operator<=>(const GridCell&) const = default;
};

/// Finds a path on a grid whose cells have eight neighbours. It favours speed: the path need not be the shortest.
class AStarSearch {
public:
    using Cells = std::vector<GridCell>;

    /// The cells from the goal back to the start, both included; empty when there is no path. With `nearest`, a goal
    /// out of reach gives the path to the cell closest to it. A goal beside the start counts as reached unseen.
    static Cells calcPath(int width, int height, GridCell start, GridCell goal, const Cells& blocked = {},
                          bool nearest = false);
};
