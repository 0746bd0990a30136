#include "engine/render/Damage.h"

#include <algorithm>
#include <bit>
#include <limits>

Damage::Damage(int width, int height)
    : width_(width),
      height_(height),
      columns_((width + kTile - 1) / kTile),
      rows_((height + kTile - 1) / kTile),
      marked_(size_t(columns_) * size_t(rows_), 0) {}

void Damage::setBoxCost(int64_t pixels) {
    boxCost_ = pixels;
    settled_ = false;
}

void Damage::add(const PixelBox& box) {
    // Within the last box marked, as the second triangle of a quad is, it marks nothing more.
    if (box.left >= last_.left && box.bottom >= last_.bottom && box.right <= last_.right && box.top <= last_.top)
        return;
    const PixelBox shown = box.intersection({0, 0, width_, height_});
    if (shown.isEmpty()) return;
    last_ = box;
    settled_ = false;
    for (int row = shown.bottom / kTile; row <= (shown.top - 1) / kTile; ++row) {
        char* tiles = &marked_[size_t(row) * size_t(columns_)];
        std::fill(tiles + shown.left / kTile, tiles + (shown.right - 1) / kTile + 1, 1);
    }
}

const std::vector<PixelBox>& Damage::boxes() {
    if (settled_) return boxes_;
    settled_ = true;
    boxes_.clear();
    rowBoxes_.clear();
    columnBoxes_.clear();
    // Runs of marked tiles along each row, each grown down the rows below that have the same run.
    struct Run {
        int first, end, fromRow;
    };
    std::vector<Run> open, next;
    const auto close = [&](const Run& run, int row) {
        boxes_.push_back({run.first * kTile, run.fromRow * kTile, std::min(width_, run.end * kTile),
                          std::min(height_, row * kTile)});
    };
    for (int row = 0; row <= rows_; ++row) {
        next.clear();
        for (int column = 0; row < rows_ && column < columns_;) {
            const char* tiles = &marked_[size_t(row) * size_t(columns_)];
            if (!tiles[column]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns_ && tiles[column]) ++column;
            const auto same =
                std::ranges::find_if(open, [&](const Run& run) { return run.first == first && run.end == column; });
            next.push_back({first, column, same == open.end() ? row : same->fromRow});
        }
        for (const Run& run : open) {
            const bool goesOn = std::ranges::any_of(
                next, [&](const Run& later) { return later.first == run.first && later.end == run.end; });
            if (!goesOn) close(run, row);
        }
        std::swap(open, next);
    }
    // Too many, or two whose common box adds fewer pixels than a box costs: the two whose common box adds the fewest
    // pixels become that box, which takes in any that it overlaps, and comes last. Boxes that are merged stay in place,
    // marked gone, so that the others keep their order; each keeps the box after it whose merging with it adds the
    // fewest pixels, the first of those that add as few.
    if (boxes_.size() <= 1 || (boxes_.size() <= kMostBoxes && boxCost_ <= 0)) return boxes_;
    struct Entry {
        PixelBox box;
        bool gone = false;
        int64_t added = std::numeric_limits<int64_t>::max();
        size_t partner = 0;
    };
    std::vector<Entry> entries;
    entries.reserve(boxes_.size() * 2);
    for (const PixelBox& box : boxes_) entries.push_back({box});
    const auto addedBy = [](const PixelBox& a, const PixelBox& b) {
        return a.unionWith(b).area() - a.area() - b.area();
    };
    const auto findPartner = [&](size_t i) {
        Entry& entry = entries[i];
        entry.added = std::numeric_limits<int64_t>::max();
        for (size_t j = i + 1; j < entries.size(); ++j) {
            if (entries[j].gone) continue;
            const int64_t added = addedBy(entry.box, entries[j].box);
            if (added < entry.added) {
                entry.added = added;
                entry.partner = j;
            }
        }
    };
    for (size_t i = 0; i < entries.size(); ++i) findPartner(i);
    for (size_t left = boxes_.size(); left > 1;) {
        size_t first = entries.size();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i].gone && (first == entries.size() || entries[i].added < entries[first].added)) first = i;
        }
        if (left <= kMostBoxes && entries[first].added >= boxCost_) break;
        const size_t second = entries[first].partner;
        PixelBox merged = entries[first].box.unionWith(entries[second].box);
        entries[first].gone = entries[second].gone = true;
        left -= 2;
        for (bool grew = true; grew;) {
            grew = false;
            for (Entry& entry : entries) {
                if (entry.gone || entry.box.intersection(merged).isEmpty()) continue;
                merged = merged.unionWith(entry.box);
                entry.gone = true;
                --left;
                grew = true;
                break;
            }
        }
        entries.push_back({merged});
        ++left;
        const size_t last = entries.size() - 1;
        for (size_t i = 0; i < last; ++i) {
            Entry& entry = entries[i];
            if (entry.gone) continue;
            if (entries[entry.partner].gone) {
                findPartner(i);
                continue;
            }
            // The new box comes after every other, so it wins only by adding fewer.
            const int64_t added = addedBy(entry.box, merged);
            if (added < entry.added) {
                entry.added = added;
                entry.partner = last;
            }
        }
    }
    boxes_.clear();
    for (const Entry& entry : entries) {
        if (!entry.gone) boxes_.push_back(entry.box);
    }
    return boxes_;
}

void Damage::boxesReached(const PixelBox& box, std::vector<uint16_t>& into) {
    into.clear();
    const std::vector<PixelBox>& all = boxes();
    const PixelBox shown = box.intersection({0, 0, width_, height_});
    if (shown.isEmpty()) return;
    static_assert(kMostBoxes <= 64, "a bit for each box");
    // Boxes are made of whole tiles: one reaches into a box of pixels when it holds one of its rows of tiles and one
    // of its columns.
    if (rowBoxes_.empty()) {
        rowBoxes_.assign(size_t(rows_), 0);
        columnBoxes_.assign(size_t(columns_), 0);
        for (size_t i = 0; i < all.size(); ++i) {
            const PixelBox& held = all[i];
            for (int row = held.bottom / kTile; row < (held.top + kTile - 1) / kTile; ++row)
                rowBoxes_[size_t(row)] |= uint64_t(1) << i;
            for (int column = held.left / kTile; column < (held.right + kTile - 1) / kTile; ++column)
                columnBoxes_[size_t(column)] |= uint64_t(1) << i;
        }
    }
    uint64_t inRows = 0, inColumns = 0;
    for (int row = shown.bottom / kTile; row <= (shown.top - 1) / kTile; ++row) inRows |= rowBoxes_[size_t(row)];
    for (int column = shown.left / kTile; column <= (shown.right - 1) / kTile; ++column)
        inColumns |= columnBoxes_[size_t(column)];
    for (uint64_t reached = inRows & inColumns; reached; reached &= reached - 1)
        into.push_back(uint16_t(std::countr_zero(reached)));
}

int64_t Damage::markedArea() const {
    int64_t area = 0;
    for (int row = 0; row < rows_; ++row) {
        const int height = std::min(kTile, height_ - row * kTile);
        for (int column = 0; column < columns_; ++column) {
            if (marked_[size_t(row) * size_t(columns_) + size_t(column)])
                area += int64_t(height) * std::min(kTile, width_ - column * kTile);
        }
    }
    return area;
}

int64_t Damage::area() {
    int64_t area = 0;
    for (const PixelBox& box : boxes()) area += box.area();
    return area;
}

namespace {

class Pairer {
public:
    Pairer(std::span<const uint64_t> oldKeys, std::span<const uint64_t> newKeys, FunctionRef<bool(size_t, size_t)> same,
           size_t mostEdits)
        : oldKeys_(oldKeys),
          newKeys_(newKeys),
          same_(same),
          mostEdits_(mostEdits),
          pairing_{std::vector<char>(oldKeys.size(), 0), std::vector<char>(newKeys.size(), 0)} {}

    Pairing take() && { return std::move(pairing_); }

    /// Pairs within the old items [oldFrom, oldTo) and the new ones [newFrom, newTo).
    void pair(size_t oldFrom, size_t oldTo, size_t newFrom, size_t newTo) {
        while (oldFrom < oldTo && newFrom < newTo && equal(oldFrom, newFrom)) mark(oldFrom++, newFrom++);
        while (oldFrom < oldTo && newFrom < newTo && equal(oldTo - 1, newTo - 1)) mark(--oldTo, --newTo);
        if (oldFrom == oldTo || newFrom == newTo) return;
        // A short stretch is searched for its fewest edits at once; a long one is first cut at items that each
        // side holds once, a search of which costs more the more it holds.
        const bool longStretch = (oldTo - oldFrom) + (newTo - newFrom) > 4 * mostEdits_;
        // Where the two sides hold no key in common, as where all that moves has moved, nothing pairs.
        if (!longStretch && !sharesAKey(oldFrom, oldTo, newFrom, newTo)) return;
        if (!longStretch && shortestEdit(oldFrom, oldTo, newFrom, newTo)) return;
        if (cutAtSingles(oldFrom, oldTo, newFrom, newTo)) return;
        if (longStretch && shortestEdit(oldFrom, oldTo, newFrom, newTo)) return;
        // Nothing better: the items at the same place pair where they are equal.
        for (size_t i = 0; oldFrom + i < oldTo && newFrom + i < newTo; ++i) {
            if (equal(oldFrom + i, newFrom + i)) mark(oldFrom + i, newFrom + i);
        }
    }

private:
    bool equal(size_t oldItem, size_t newItem) const {
        return oldKeys_[oldItem] == newKeys_[newItem] && same_(oldItem, newItem);
    }
    void mark(size_t oldItem, size_t newItem) { pairing_.oldPaired[oldItem] = pairing_.newPaired[newItem] = 1; }

    /// Whether a key of the old items of the stretch is that of one of its new items too.
    bool sharesAKey(size_t oldFrom, size_t oldTo, size_t newFrom, size_t newTo) {
        std::vector<uint64_t>& sorted = sorted_;
        sorted.assign(oldKeys_.begin() + std::ptrdiff_t(oldFrom), oldKeys_.begin() + std::ptrdiff_t(oldTo));
        std::ranges::sort(sorted);
        return std::any_of(newKeys_.begin() + std::ptrdiff_t(newFrom), newKeys_.begin() + std::ptrdiff_t(newTo),
                           [&](uint64_t key) { return std::ranges::binary_search(sorted, key); });
    }

    /// The shortest way through the grid of old items across and new ones down, where a diagonal step pairs two
    /// equal items: for each number of edits d, the furthest point reached along each diagonal k = x - y.
    bool shortestEdit(size_t oldFrom, size_t oldTo, size_t newFrom, size_t newTo) {
        const auto n = std::ptrdiff_t(oldTo - oldFrom), m = std::ptrdiff_t(newTo - newFrom);
        const auto most = std::ptrdiff_t(std::min<size_t>(mostEdits_, size_t(n + m)));
        // Kept between searches: a frame runs many short ones.
        std::vector<std::ptrdiff_t>& furthest = furthest_;
        furthest.assign(size_t(2 * most + 3), 0);
        const std::ptrdiff_t offset = most + 1;
        // What `furthest` held over diagonals -d..d after d edits, one after another.
        std::vector<std::ptrdiff_t>& trace = trace_;
        trace.clear();
        const auto at = [&](std::ptrdiff_t d, std::ptrdiff_t k) { return trace[size_t(d * d + (k + d))]; };
        const auto pairs = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
            return equal(oldFrom + size_t(x), newFrom + size_t(y));
        };
        std::ptrdiff_t edits = -1;
        for (std::ptrdiff_t d = 0; d <= most && edits < 0; ++d) {
            for (std::ptrdiff_t k = -d; k <= d; k += 2) {
                const bool down =
                    k == -d || (k != d && furthest[size_t(offset + k - 1)] < furthest[size_t(offset + k + 1)]);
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
        if (edits < 0) return false;
        // Back from the end: each edit was a step across or down, after which the diagonal run was of equal items.
        std::ptrdiff_t x = n, y = m;
        const auto markAt = [&](std::ptrdiff_t x, std::ptrdiff_t y) { mark(oldFrom + size_t(x), newFrom + size_t(y)); };
        for (std::ptrdiff_t d = edits; d > 0; --d) {
            const std::ptrdiff_t k = x - y;
            const bool down = k == -d || (k != d && at(d - 1, k - 1) < at(d - 1, k + 1));
            const std::ptrdiff_t fromK = down ? k + 1 : k - 1;
            const std::ptrdiff_t fromX = at(d - 1, fromK), fromY = fromX - fromK;
            const std::ptrdiff_t stepX = down ? fromX : fromX + 1, stepY = stepX - k;
            for (; x > stepX && y > stepY; --x, --y) markAt(x - 1, y - 1);
            x = fromX;
            y = fromY;
        }
        for (; x > 0 && y > 0; --x, --y) markAt(x - 1, y - 1);
        return true;
    }

    /// Pairs the longest run, in order on both sides, of the items whose keys each side holds once, and the
    /// stretches between them in turn. Gives false where there are none, though the two sides share some key.
    bool cutAtSingles(size_t oldFrom, size_t oldTo, size_t newFrom, size_t newTo) {
        // Each key's old place and new place, or kNone, or kMany, in a table open to probing whose slots are
        // found by the key's own bits: keys are hashes already.
        size_t slots = 16;
        while (slots < 2 * ((oldTo - oldFrom) + (newTo - newFrom))) slots *= 2;
        std::vector<Slot>& table = table_;
        table.assign(slots, Slot{0, kNone, kNone});
        std::vector<char>& used = used_;
        used.assign(slots, 0);
        const auto find = [&](uint64_t key) -> Slot& {
            size_t at = size_t((key ^ (key >> 29)) * 0x9e3779b97f4a7c15u >> 20) & (slots - 1);
            while (used[at] && table[at].key != key) at = (at + 1) & (slots - 1);
            if (!used[at]) {
                used[at] = 1;
                table[at].key = key;
            }
            return table[at];
        };
        for (size_t i = oldFrom; i < oldTo; ++i) {
            Slot& slot = find(oldKeys_[i]);
            slot.oldPlace = slot.oldPlace == kNone ? i : kMany;
        }
        for (size_t j = newFrom; j < newTo; ++j) {
            Slot& slot = find(newKeys_[j]);
            slot.newPlace = slot.newPlace == kNone ? j : kMany;
        }
        // In the order of the new items, the old places of those held once on both sides.
        std::vector<std::pair<size_t, size_t>> singles;
        bool shared = false;
        for (size_t j = newFrom; j < newTo; ++j) {
            const Slot& slot = find(newKeys_[j]);
            shared |= slot.oldPlace != kNone;
            if (slot.oldPlace < kNone && slot.newPlace == j && equal(slot.oldPlace, j))
                singles.emplace_back(slot.oldPlace, j);
        }
        // With no key in common nothing pairs; with none held once on both sides the search goes on otherwise.
        if (!shared) return true;
        if (singles.empty()) return false;
        // The longest run whose old places rise, by patience: `tails[l]` ends the best run of length l + 1 so far.
        std::vector<size_t> tails, before(singles.size(), kMany);
        for (size_t i = 0; i < singles.size(); ++i) {
            const auto place =
                std::ranges::lower_bound(tails, singles[i].first, {}, [&](size_t tail) { return singles[tail].first; });
            if (place != tails.begin()) before[i] = *(place - 1);
            if (place == tails.end()) {
                tails.push_back(i);
            } else {
                *place = i;
            }
        }
        std::vector<size_t> run;
        for (size_t i = tails.back(); i != kMany; i = before[i]) run.push_back(i);
        std::ranges::reverse(run);
        size_t oldAt = oldFrom, newAt = newFrom;
        for (const size_t i : run) {
            const auto [oldPlace, newPlace] = singles[i];
            pair(oldAt, oldPlace, newAt, newPlace);
            mark(oldPlace, newPlace);
            oldAt = oldPlace + 1;
            newAt = newPlace + 1;
        }
        pair(oldAt, oldTo, newAt, newTo);
        return true;
    }

    std::span<const uint64_t> oldKeys_, newKeys_;
    FunctionRef<bool(size_t, size_t)> same_;
    size_t mostEdits_;
    Pairing pairing_;
    static constexpr size_t kMany = size_t(-1);
    static constexpr size_t kNone = size_t(-2);
    struct Slot {
        uint64_t key;
        size_t oldPlace, newPlace;
    };
    std::vector<std::ptrdiff_t> furthest_, trace_;
    std::vector<uint64_t> sorted_;
    std::vector<Slot> table_;
    std::vector<char> used_;
};

}  // namespace

Pairing pairInOrder(std::span<const uint64_t> oldKeys, std::span<const uint64_t> newKeys,
                    FunctionRef<bool(size_t oldItem, size_t newItem)> same, size_t mostEdits) {
    Pairer pairer(oldKeys, newKeys, same, mostEdits);
    pairer.pair(0, oldKeys.size(), 0, newKeys.size());
    return std::move(pairer).take();
}
