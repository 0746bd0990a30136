#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Geometry.h"

/// Which cells of a square grid a view covers, and how that changes as the view moves.
///
/// The grid has `cells` × `cells` cells numbered from 1 on both axes; cell (x, y) is the unit square from (x − 1, y −
/// 1) to (x, y) in grid coordinates. The view is a convex quadrilateral in those coordinates (the screen rectangle
/// mapped through whatever projection the caller uses). Two rings are kept: the near ring of cells within `nearMargin`
/// of the view and the far ring within `farMargin` (at least the near one), and the blocks of `blockSize` × `blockSize`
/// cells that the near ring touches, each named by its first cell.
class GridVisibility {
public:
    struct Cell {
        int x = 0;
        int y = 0;
        auto operator<=>(const Cell&) const = default;
    };
    struct Config {
        int cells = 1;
        int blockSize = 1;
        double nearMargin = 0;
        double farMargin = 0;
    };
    /// What one update found. The block list is in ascending (x, y) order, so an unchanged view gives an equal list.
    struct Change {
        std::vector<Cell> blocks;
        std::vector<Cell> nearEntered;
        std::vector<Cell> nearLeft;
        std::vector<Cell> farEntered;
        std::vector<Cell> farLeft;
        /// The cell under the view's centre, clamped into the grid.
        Cell centre;
        bool centreChanged = false;
        bool empty() const {
            return nearEntered.empty() && nearLeft.empty() && farEntered.empty() && farLeft.empty() && !centreChanged;
        }
    };

    explicit GridVisibility(Config config);

    /// The view as four corners in grid coordinates, in order around it. A view that has not moved since the last
    /// update is answered from what that one found.
    Change update(std::span<const Vec2, 4> corners);
    /// Forgets what was seen: the next update reports every covered cell as entered.
    void reset();

    /// The covered cells, in ascending (x, y) order.
    const std::vector<Cell>& nearCells() const { return near_; }
    const std::vector<Cell>& farCells() const { return far_; }
    bool isNear(Cell cell) const;
    const Config& config() const { return config_; }

private:
    /// Fills `cells` in ascending (x, y) order, reusing its storage.
    void covered(std::span<const Vec2, 4> corners, double margin, std::vector<Cell>& cells);

    Config config_;
    std::vector<Cell> near_;
    std::vector<Cell> far_;
    std::vector<Cell> blocks_;
    std::optional<Cell> centre_;
    std::optional<std::array<Vec2, 4>> corners_;
    /// Scratch space kept between updates, so that a moving view allocates only as it grows.
    std::vector<Cell> scratch_;
    std::vector<std::pair<int, int>> rows_;
};
