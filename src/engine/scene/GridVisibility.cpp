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

void difference(const std::vector<GridVisibility::Cell>& from, const std::vector<GridVisibility::Cell>& without,
                std::vector<GridVisibility::Cell>& into) {
    std::ranges::set_difference(from, without, std::back_inserter(into));
}

}  // namespace

GridVisibility::GridVisibility(Config config) : config_(config) {
    config_.blockSize = std::max(1, config_.blockSize);
    config_.farMargin = std::max(config_.farMargin, config_.nearMargin);
}

void GridVisibility::covered(std::span<const Vec2, 4> corners, double margin, std::vector<Cell>& cells) {
    cells.clear();
    double minY = corners[0].y, maxY = minY;
    for (const Vec2 corner : corners) {
        minY = std::min(minY, corner.y), maxY = std::max(maxY, corner.y);
    }
    // Row by row: a cell counts when it overlaps the part of the view within its row, grown by the margin. The rows'
    // ranges are then read column by column, which gives the cells in order without sorting them.
    const int fromY = std::max(1, int(std::floor(minY - margin)));
    const int toY = std::min(config_.cells, int(std::ceil(maxY + margin)) + 1);
    rows_.clear();
    int fromX = config_.cells + 1, toX = 0;
    for (int y = fromY; y <= toY; ++y) {
        const auto span = spanBetween(corners, y - 1 - margin + kTouch, y + margin - kTouch);
        if (!span) {
            rows_.emplace_back(1, 0);
            continue;
        }
        const double left = span->first - margin, right = span->second + margin;
        const auto& row = rows_.emplace_back(std::max(1, int(std::floor(left + kTouch)) + 1),
                                             std::min(config_.cells, int(std::ceil(right - kTouch))));
        fromX = std::min(fromX, row.first), toX = std::max(toX, row.second);
    }
    for (int x = fromX; x <= toX; ++x) {
        for (size_t row = 0; row < rows_.size(); ++row) {
            if (x >= rows_[row].first && x <= rows_[row].second) cells.push_back({x, fromY + int(row)});
        }
    }
}

GridVisibility::Change GridVisibility::update(std::span<const Vec2, 4> corners) {
    Change change;
    if (corners_ && std::ranges::equal(*corners_, corners)) {
        change.blocks = blocks_;
        change.centre = *centre_;
        return change;
    }
    corners_.emplace();
    std::ranges::copy(corners, corners_->begin());

    covered(corners, config_.nearMargin, scratch_);
    difference(scratch_, near_, change.nearEntered);
    difference(near_, scratch_, change.nearLeft);
    std::swap(near_, scratch_);
    covered(corners, config_.farMargin, scratch_);
    difference(scratch_, far_, change.farEntered);
    difference(far_, scratch_, change.farLeft);
    std::swap(far_, scratch_);

    // The near cells come column by column, so the blocks come in order, each column of blocks once per row of cells.
    const int size = config_.blockSize;
    blocks_.clear();
    for (const Cell cell : near_) blocks_.push_back({(cell.x - 1) / size * size + 1, (cell.y - 1) / size * size + 1});
    std::ranges::sort(blocks_);
    blocks_.erase(std::unique(blocks_.begin(), blocks_.end()), blocks_.end());
    change.blocks = blocks_;

    Vec2 middle;
    for (const Vec2 corner : corners) middle += corner / 4;
    const Cell centre{std::clamp(int(std::floor(middle.x)) + 1, 1, config_.cells),
                      std::clamp(int(std::floor(middle.y)) + 1, 1, config_.cells)};
    change.centre = centre;
    change.centreChanged = centre_ != centre;
    centre_ = centre;
    return change;
}

bool GridVisibility::isNear(Cell cell) const {
    return std::ranges::binary_search(near_, cell);
}

void GridVisibility::reset() {
    near_.clear();
    far_.clear();
    blocks_.clear();
    centre_.reset();
    corners_.reset();
}
