/*
 * Searches outwards from the start, taking the open cell with the lowest score first. A cell is
 * marked as visited when it is first reached and is not scored again, so its cost and predecessor
 * stay as first set; this saves time at the price of a possibly longer path. The path is then read
 * backwards through the predecessors.
 */
#include "ui/common/AStarSearch.h"

#include <map>
#include <set>

namespace {

/// In the order in which they are tried, which decides between equal scores.
constexpr GridCell kNeighbours[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
constexpr double kStraightCost = 1;
constexpr double kDiagonalCost = 1.5;
// A diagonal neighbour is 1 + 1 = 2 away when squared, so a distance up to this means the same
// cell or one beside it.
constexpr double kSquaredDiagonal = 2;

struct AStarNode {
    GridCell cell;
    /// The cost from the start.
    double g = 0;
};

double squaredDistance(GridCell from, GridCell to) {
    const double dx = from.x - to.x, dy = from.y - to.y;
    return dx * dx + dy * dy;
}

// Stops at the start, the one reached cell without a predecessor, because it counts as visited
// from the beginning.
AStarSearch::Cells traceBack(GridCell end, const std::map<GridCell, GridCell>& predecessors) {
    AStarSearch::Cells path{end};
    while (predecessors.contains(path.back())) path.push_back(predecessors.at(path.back()));
    return path;
}

}  // namespace

AStarSearch::Cells AStarSearch::calcPath(int width, int height, GridCell start, GridCell goal, const Cells& blocked,
                                         bool nearest) {
    if (squaredDistance(start, goal) <= kSquaredDiagonal) return {goal, start};
    // Blocked cells begin as visited, so a single test keeps out both obstacles and repeats.
    std::set<GridCell> visited(blocked.begin(), blocked.end());
    visited.insert(start);
    std::map<GridCell, GridCell> predecessors;
    // By score; of equal ones, the earlier comes first.
    std::multimap<double, AStarNode> open{{0, {start}}};
    GridCell closest = start;
    while (!open.empty()) {
        const AStarNode taken = open.extract(open.begin()).mapped();
        if (taken.cell == goal) return traceBack(goal, predecessors);
        for (const GridCell step : kNeighbours) {
            const GridCell cell{taken.cell.x + step.x, taken.cell.y + step.y};
            const bool inside = cell.x >= 1 && cell.x <= width && cell.y >= 1 && cell.y <= height;
            // Bounds are tested first, so cells outside the grid never enter the set.
            if (!inside || !visited.insert(cell).second) continue;
            const double g = taken.g + (step.x != 0 && step.y != 0 ? kDiagonalCost : kStraightCost);
            const double h = squaredDistance(cell, goal);
            predecessors[cell] = taken.cell;
            // h is a squared distance, so g is squared to match: a first diagonal step that ends 2
            // cells from the goal scores 1.5 * 1.5 + 4 = 6.25.
            open.emplace(g * g + h, AStarNode{cell, g});
            if (h < squaredDistance(closest, goal)) closest = cell;
        }
    }
    // If no reached cell is closer to the goal than the start, the result is empty even with
    // `nearest`.
    return nearest && closest != start ? traceBack(closest, predecessors) : Cells();
}
