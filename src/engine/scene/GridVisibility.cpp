#include "engine/scene/GridVisibility.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

/// The distance from p to the segment a–b.
double distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const double lengthSquared = ab.x * ab.x + ab.y * ab.y;
    const double t =
        lengthSquared == 0 ? 0 : std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSquared, 0.0, 1.0);
    return p.distanceTo(a + ab * t);
}

/// Whether two convex polygons overlap with some area: no axis of their edges separates them.
bool overlap(std::span<const Vec2> a, std::span<const Vec2> b) {
    for (const std::span<const Vec2> polygon : {a, b}) {
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Vec2 edge = polygon[(i + 1) % polygon.size()] - polygon[i];
            const Vec2 axis{-edge.y, edge.x};
            double minA = 1e300, maxA = -1e300, minB = 1e300, maxB = -1e300;
            for (const Vec2 p : a) minA = std::min(minA, p.x * axis.x + p.y * axis.y), maxA = std::max(maxA, p.x * axis.x + p.y * axis.y);
            for (const Vec2 p : b) minB = std::min(minB, p.x * axis.x + p.y * axis.y), maxB = std::max(maxB, p.x * axis.x + p.y * axis.y);
            if (maxA <= minB || maxB <= minA) return false;
        }
    }
    return true;
}

/// The distance between two convex polygons that do not overlap.
double distanceBetween(std::span<const Vec2> a, std::span<const Vec2> b) {
    double nearest = 1e300;
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        for (const Vec2 p : from) {
            for (size_t i = 0; i < to.size(); ++i) nearest = std::min(nearest, distanceToSegment(p, to[i], to[(i + 1) % to.size()]));
        }
    }
    return nearest;
}

template <class Set>
void difference(const Set& from, const Set& without, std::vector<GridVisibility::Cell>& into) {
    std::ranges::set_difference(from, without, std::back_inserter(into));
}

}  // namespace

GridVisibility::GridVisibility(Config config) : config_(config) {
    config_.blockSize = std::max(1, config_.blockSize);
    config_.farMargin = std::max(config_.farMargin, config_.nearMargin);
}

std::set<GridVisibility::Cell> GridVisibility::covered(std::span<const Vec2, 4> corners, double margin) const {
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2 corner : corners) {
        minX = std::min(minX, corner.x), maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y), maxY = std::max(maxY, corner.y);
    }
    // A cell counts when it overlaps the view, or lies nearer to it than the margin.
    const int fromX = std::max(1, int(std::floor(minX - margin)));
    const int toX = std::min(config_.cells, int(std::ceil(maxX + margin)) + 1);
    const int fromY = std::max(1, int(std::floor(minY - margin)));
    const int toY = std::min(config_.cells, int(std::ceil(maxY + margin)) + 1);
    std::set<Cell> cells;
    for (int x = fromX; x <= toX; ++x) {
        for (int y = fromY; y <= toY; ++y) {
            const std::array<Vec2, 4> square{Vec2{x - 1.0, y - 1.0}, Vec2{double(x), y - 1.0}, Vec2{double(x), double(y)},
                                             Vec2{x - 1.0, double(y)}};
            if (overlap(square, corners) || (margin > 0 && distanceBetween(square, corners) < margin)) {
                cells.insert(cells.end(), {x, y});
            }
        }
    }
    return cells;
}

GridVisibility::Change GridVisibility::update(std::span<const Vec2, 4> corners) {
    Change change;
    std::set<Cell> near = covered(corners, config_.nearMargin);
    std::set<Cell> far = covered(corners, config_.farMargin);
    difference(near, near_, change.nearEntered);
    difference(near_, near, change.nearLeft);
    difference(far, far_, change.farEntered);
    difference(far_, far, change.farLeft);
    near_ = std::move(near);
    far_ = std::move(far);

    const int size = config_.blockSize;
    std::set<Cell> blocks;
    for (const Cell cell : near_) blocks.insert({(cell.x - 1) / size * size + 1, (cell.y - 1) / size * size + 1});
    change.blocks.assign(blocks.begin(), blocks.end());

    Vec2 middle;
    for (const Vec2 corner : corners) middle += corner / 4;
    const Cell centre{std::clamp(int(std::floor(middle.x)) + 1, 1, config_.cells),
                      std::clamp(int(std::floor(middle.y)) + 1, 1, config_.cells)};
    change.centre = centre;
    change.centreChanged = centre_ != centre;
    centre_ = centre;
    return change;
}

void GridVisibility::reset() {
    near_.clear();
    far_.clear();
    centre_.reset();
}
