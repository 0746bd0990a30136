#include "engine/scene/GridVisibility.h"

#include <algorithm>
#include <cmath>

namespace {

/// Keeps a boundary that a view only touches from counting as covered.
constexpr double kTouch = 1e-9;

/// The x range of the convex polygon between two heights, if it reaches between them.
std::optional<std::pair<double, double>> spanBetween(std::span<const Vec2, 4> corners, double low, double high) {
    double from = 1e300, to = -1e300;
    const auto take = [&](double x) { from = std::min(from, x), to = std::max(to, x); };
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
        if (a.y >= low && a.y <= high) take(a.x);
        for (const double line : {low, high}) {
            if ((a.y - line) * (b.y - line) < 0) take(a.x + (b.x - a.x) * (line - a.y) / (b.y - a.y));
        }
    }
    if (from > to) return {};
    return std::pair{from, to};
}

void difference(const std::set<GridVisibility::Cell>& from, const std::set<GridVisibility::Cell>& without,
                std::vector<GridVisibility::Cell>& into) {
    std::ranges::set_difference(from, without, std::back_inserter(into));
}

}  // namespace

GridVisibility::GridVisibility(Config config) : config_(config) {
    config_.blockSize = std::max(1, config_.blockSize);
    config_.farMargin = std::max(config_.farMargin, config_.nearMargin);
}

std::set<GridVisibility::Cell> GridVisibility::covered(std::span<const Vec2, 4> corners, double margin) const {
    double minY = corners[0].y, maxY = minY;
    for (const Vec2 corner : corners) {
        minY = std::min(minY, corner.y), maxY = std::max(maxY, corner.y);
    }
    // Row by row: a cell counts when it overlaps the part of the view within its row, grown by the margin.
    std::set<Cell> cells;
    const int fromY = std::max(1, int(std::floor(minY - margin)));
    const int toY = std::min(config_.cells, int(std::ceil(maxY + margin)) + 1);
    for (int y = fromY; y <= toY; ++y) {
        const auto span = spanBetween(corners, y - 1 - margin + kTouch, y + margin - kTouch);
        if (!span) continue;
        const double left = span->first - margin, right = span->second + margin;
        const int fromX = std::max(1, int(std::floor(left + kTouch)) + 1);
        const int toX = std::min(config_.cells, int(std::ceil(right - kTouch)));
        for (int x = fromX; x <= toX; ++x) cells.insert({x, y});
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
