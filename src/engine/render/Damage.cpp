#include "engine/render/Damage.h"

#include <algorithm>
#include <limits>

PixelBox PixelBox::unionWith(const PixelBox& other) const {
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    return {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
            std::max(top, other.top)};
}

PixelBox PixelBox::intersection(const PixelBox& other) const {
    const PixelBox shared{std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
                          std::min(top, other.top)};
    return shared.isEmpty() ? PixelBox{} : shared;
}

void Damage::add(PixelBox box) {
    if (box.isEmpty()) return;
    // A box takes in every box that it overlaps, and grows with each, until it overlaps none.
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < boxes_.size(); ++i) {
            if (boxes_[i].intersection(box).isEmpty()) continue;
            box = box.unionWith(boxes_[i]);
            boxes_.erase(boxes_.begin() + std::ptrdiff_t(i));
            grew = true;
            break;
        }
    }
    boxes_.push_back(box);
    if (boxes_.size() <= kMostBoxes) return;
    // Too many: the two whose common box adds the fewest pixels become that box.
    size_t first = 0, second = 1;
    int64_t leastAdded = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < boxes_.size(); ++i) {
        for (size_t j = i + 1; j < boxes_.size(); ++j) {
            const int64_t added = boxes_[i].unionWith(boxes_[j]).area() - boxes_[i].area() - boxes_[j].area();
            if (added < leastAdded) {
                leastAdded = added;
                first = i;
                second = j;
            }
        }
    }
    const PixelBox merged = boxes_[first].unionWith(boxes_[second]);
    boxes_.erase(boxes_.begin() + std::ptrdiff_t(second));
    boxes_.erase(boxes_.begin() + std::ptrdiff_t(first));
    add(merged);
}

int64_t Damage::area() const {
    int64_t area = 0;
    for (const PixelBox& box : boxes_) area += box.area();
    return area;
}

Pairing pairInOrder(size_t oldCount, size_t newCount, FunctionRef<bool(size_t oldItem, size_t newItem)> same,
                    size_t mostEdits) {
    Pairing pairing{std::vector<char>(oldCount, 0), std::vector<char>(newCount, 0)};
    // The same beginning and end need no search.
    size_t start = 0;
    while (start < oldCount && start < newCount && same(start, start)) {
        pairing.oldPaired[start] = pairing.newPaired[start] = 1;
        ++start;
    }
    size_t oldEnd = oldCount, newEnd = newCount;
    while (oldEnd > start && newEnd > start && same(oldEnd - 1, newEnd - 1)) {
        pairing.oldPaired[--oldEnd] = pairing.newPaired[--newEnd] = 1;
    }
    const auto n = std::ptrdiff_t(oldEnd - start), m = std::ptrdiff_t(newEnd - start);
    if (n == 0 || m == 0) return pairing;

    // The shortest way through the grid of old items across and new ones down, where a diagonal step pairs two
    // equal items: for each number of edits d, the furthest point reached along each diagonal k = x - y.
    const auto most = std::ptrdiff_t(std::min<size_t>(mostEdits, size_t(n + m)));
    std::vector<std::ptrdiff_t> furthest(size_t(2 * most + 3), 0);
    const std::ptrdiff_t offset = most + 1;
    // What `furthest` held over diagonals -d..d after d edits, one after another.
    std::vector<std::ptrdiff_t> trace;
    const auto at = [&](std::ptrdiff_t d, std::ptrdiff_t k) { return trace[size_t(d * d + (k + d))]; };
    const auto pairs = [&](std::ptrdiff_t x, std::ptrdiff_t y) { return same(start + size_t(x), start + size_t(y)); };
    std::ptrdiff_t edits = -1;
    for (std::ptrdiff_t d = 0; d <= most && edits < 0; ++d) {
        for (std::ptrdiff_t k = -d; k <= d; k += 2) {
            const bool down = k == -d || (k != d && furthest[size_t(offset + k - 1)] < furthest[size_t(offset + k + 1)]);
            std::ptrdiff_t x = down ? furthest[size_t(offset + k + 1)] : furthest[size_t(offset + k - 1)] + 1;
            std::ptrdiff_t y = x - k;
            while (x < n && y < m && pairs(x, y)) {
                ++x;
                ++y;
            }
            furthest[size_t(offset + k)] = x;
            if (x >= n && y >= m) edits = d;
        }
        for (std::ptrdiff_t k = -d; k <= d; ++k) trace.push_back(furthest[size_t(offset + k)]);
    }
    if (edits < 0) {
        // Too far apart to search: the items at the same place pair where they are equal.
        for (std::ptrdiff_t i = 0; i < std::min(n, m); ++i) {
            if (!pairs(i, i)) continue;
            pairing.oldPaired[start + size_t(i)] = pairing.newPaired[start + size_t(i)] = 1;
        }
        return pairing;
    }
    // Back from the end: each edit was a step across or down, after which the diagonal run was of equal items.
    std::ptrdiff_t x = n, y = m;
    for (std::ptrdiff_t d = edits; d > 0; --d) {
        const std::ptrdiff_t k = x - y;
        const bool down = k == -d || (k != d && at(d - 1, k - 1) < at(d - 1, k + 1));
        const std::ptrdiff_t fromK = down ? k + 1 : k - 1;
        const std::ptrdiff_t fromX = at(d - 1, fromK), fromY = fromX - fromK;
        const std::ptrdiff_t stepX = down ? fromX : fromX + 1, stepY = stepX - k;
        for (; x > stepX && y > stepY; --x, --y)
            pairing.oldPaired[start + size_t(x - 1)] = pairing.newPaired[start + size_t(y - 1)] = 1;
        x = fromX;
        y = fromY;
    }
    for (; x > 0 && y > 0; --x, --y)
        pairing.oldPaired[start + size_t(x - 1)] = pairing.newPaired[start + size_t(y - 1)] = 1;
    return pairing;
}
