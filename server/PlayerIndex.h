#pragma once

// Who names a thing, found without a walk over every account: the players of a guild, those whose friend list holds a
// player. The index is derived from the players' records at its first use after each start and never saved, so a
// saved world keeps it. A refused request puts a record back without a word, so nobody is taken out of it: a reading
// keeps those whose record still names the key.

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/FunctionRef.h"
#include "server/World.h"

namespace server {

/// `Names` gives the keys that a player's record names, `static void keysOf(const Player&, FunctionRef<void(int64_t)>)`,
/// and whether it names one now, `static bool names(const Player&, int64_t key)`.
template <class Names>
class PlayerIndex {
public:
    /// The players whose records name the key now, in the order of their uids.
    static std::vector<int64_t> uidsOf(World& world, int64_t key) {
        std::vector<int64_t> uids;
        const PlayerIndex& index = madeIn(world);
        const auto listed = index.uids_.find(key);
        if (listed == index.uids_.end()) return uids;
        for (const int64_t uid : listed->second) {
            const Player* each = std::as_const(world).findPlayer(uid);
            if (each && Names::names(*each, key)) uids.push_back(uid);
        }
        return uids;
    }
    /// The player's record names the key from now on. An index not yet made reads it at its first use.
    static void add(World& world, int64_t key, int64_t uid) {
        PlayerIndex& index = world.derived<PlayerIndex>();
        if (index.made_) index.uids_[key].insert(uid);
    }

private:
    static PlayerIndex& madeIn(World& world) {
        PlayerIndex& index = world.derived<PlayerIndex>();
        if (!index.made_) {
            index.made_ = true;
            for (const Player& each : std::as_const(world).players())
                Names::keysOf(each, [&](int64_t key) { index.uids_[key].insert(each.uid()); });
        }
        return index;
    }

    bool made_ = false;
    std::unordered_map<int64_t, std::set<int64_t>> uids_;
};

}  // namespace server
