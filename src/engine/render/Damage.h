#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FunctionRef.h"

/// A box of a target's pixels, its right and top ends excluded.
struct PixelBox {
    int left = 0, bottom = 0, right = 0, top = 0;

    bool isEmpty() const { return right <= left || top <= bottom; }
    int64_t area() const { return isEmpty() ? 0 : int64_t(right - left) * (top - bottom); }
    PixelBox unionWith(const PixelBox& other) const;
    PixelBox intersection(const PixelBox& other) const;
    bool operator==(const PixelBox&) const = default;
};

/// The pixels of a target that must be painted anew: a few boxes that do not overlap, so that painting each of them
/// from the clearing of the target on gives every pixel once.
class Damage {
public:
    static constexpr size_t kMostBoxes = 8;

    void add(PixelBox box);
    const std::vector<PixelBox>& boxes() const { return boxes_; }
    int64_t area() const;

private:
    std::vector<PixelBox> boxes_;
};

/// Pairs items of an old sequence with equal items of a new one, keeping their order on both sides, so that an item
/// left unpaired is one that was taken away or put in: `oldPaired[i]` and `newPaired[j]` tell which were paired. It
/// looks for the fewest such items, up to `mostEdits`; beyond that it pairs the items that stand at the same place.
struct Pairing {
    std::vector<char> oldPaired, newPaired;
};
Pairing pairInOrder(size_t oldCount, size_t newCount, FunctionRef<bool(size_t oldItem, size_t newItem)> same,
                    size_t mostEdits);
