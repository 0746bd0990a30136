#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Services.h"
#include "engine/scene/Director.h"

/// What a crowd in step works out once a frame and shares: entries kept by a hash and found again by comparing them,
/// given up with each new frame of the director, or when `Most` are held, so that a small table stays in the cache.
/// `Entry` has `release()`, which lets go of what it holds; its memory is filled anew by later entries.
template <class Entry, size_t Most>
class FrameTable {
public:
    /// The entry of that hash that `matches`, or null.
    template <class Matches>
    Entry* find(size_t hash, Matches&& matches) {
        startFrame();
        for (size_t at = hash & kSlotMask; slots_[at].round == round_; at = (at + 1) & kSlotMask) {
            Entry& entry = entries_[slots_[at].entry];
            if (slots_[at].hash == hash && matches(entry)) return &entry;
        }
        return nullptr;
    }

    /// An entry to fill, kept under that hash. It lies where it was for as long as the round lasts.
    Entry& add(size_t hash) {
        startFrame();
        if (used_ >= Most) forget();
        if (used_ == entries_.size()) entries_.emplace_back();
        size_t at = hash & kSlotMask;
        while (slots_[at].round == round_) at = (at + 1) & kSlotMask;
        slots_[at] = {hash, used_, round_};
        return entries_[used_++];
    }

    /// Changes whenever the entries kept so far are given up: one found in an earlier round may since have been
    /// filled anew.
    uint64_t round() {
        startFrame();
        return round_;
    }

private:
    /// Twice as many slots as entries, so that a probe soon meets a free one.
    static constexpr size_t kSlotMask = 2 * Most - 1;
    static_assert((kSlotMask & (kSlotMask + 1)) == 0, "the most entries are a power of two");

    /// Where the table points at an entry. A slot is taken only in the round that filled it.
    struct Slot {
        size_t hash = 0;
        size_t entry = 0;
        uint64_t round = 0;
    };

    // What past frames worked out is seldom asked for again.
    void startFrame() {
        const Director* stage = findService<Director>();
        const uint64_t frame = stage ? stage->getFrameCount() : 0;
        if (frame != frame_) forget();
        frame_ = frame;
    }

    /// Empties the table at once, by starting a new round.
    void forget() {
        ++round_;
        for (size_t i = 0; i < used_; ++i) entries_[i].release();
        used_ = 0;
    }

    std::vector<Slot> slots_ = std::vector<Slot>(kSlotMask + 1);
    std::vector<Entry> entries_;
    size_t used_ = 0;
    uint64_t round_ = 1;
    uint64_t frame_ = 0;
};
