#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/FunctionRef.h"

/// A box of a target's pixels, its right and top ends excluded.
struct PixelBox {
    int left = 0, bottom = 0, right = 0, top = 0;

    bool isEmpty() const { return right <= left || top <= bottom; }
    int64_t area() const { return isEmpty() ? 0 : int64_t(right - left) * (top - bottom); }
    // Inline: the batch asks them of every piece of a frame several times over.
    PixelBox unionWith(const PixelBox& other) const {
        if (isEmpty()) return other;
        if (other.isEmpty()) return *this;
        return {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
                std::max(top, other.top)};
    }
    PixelBox intersection(const PixelBox& other) const {
        const PixelBox shared{std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
                              std::min(top, other.top)};
        return shared.isEmpty() ? PixelBox{} : shared;
    }
    bool operator==(const PixelBox&) const = default;
};

/// The pixels of a target that must be painted anew, in tiles, given as a few boxes that do not overlap, so that
/// painting each of them from the clearing of the target on gives every pixel once.
class Damage {
public:
    static constexpr int kTile = 16;
    /// A box costs a software rasterizer a draw call for each batch that reaches into it, and the setting up again of
    /// each triangle that reaches into two: on the world map at rest, 32 boxes run fewer instructions than 16 or 64.
    static constexpr size_t kMostBoxes = 32;

    Damage(int width, int height);
    /// What a box costs, in the pixels that painting would cost as much: two boxes whose common box adds fewer pixels
    /// than that become one, however few there are. None by default.
    void setBoxCost(int64_t pixels);
    /// Marks the tiles that the box reaches into.
    void add(const PixelBox& box);
    /// The marked tiles, within boxes that hold no more than a few unmarked ones besides.
    const std::vector<PixelBox>& boxes();
    int64_t area();
    /// The pixels of the marked tiles, found sooner than those of the boxes.
    int64_t markedArea() const;
    /// Puts into `into` the places among `boxes()` of those that a box of the target's pixels reaches into, each
    /// once and in their order.
    void boxesReached(const PixelBox& box, std::vector<uint16_t>& into);

private:
    int width_, height_, columns_, rows_;
    std::vector<char> marked_;
    std::vector<PixelBox> boxes_;
    /// For each row of tiles and each column, a bit for each box that holds some of it.
    std::vector<uint64_t> rowBoxes_, columnBoxes_;
    bool settled_ = true;
    int64_t boxCost_ = 0;
    /// The last box that marked some tiles.
    PixelBox last_{0, 0, -1, -1};
};

/// Pairs items of an old sequence with equal items of a new one, keeping their order on both sides, so that an item
/// left unpaired is one that was taken away or put in: `oldPaired[i]` and `newPaired[j]` tell which were paired.
/// Items of different keys are never the same; `same` tells of those of one key. Up to `mostEdits` it finds the
/// fewest unpaired items; beyond that it pairs around the items whose keys each sequence holds once.
struct Pairing {
    std::vector<char> oldPaired, newPaired;
};
Pairing pairInOrder(std::span<const uint64_t> oldKeys, std::span<const uint64_t> newKeys,
                    FunctionRef<bool(size_t oldItem, size_t newItem)> same, size_t mostEdits);
