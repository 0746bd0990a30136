#pragma once

// The seeded players' friendships, for tests whose players act with their friends.

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "server/World.h"
#include "server/features/social.h"

/// The uids of the first `count` rivals, weakest first, whom the player has for friends; it throws when there are
/// fewer.
inline std::vector<int64_t> rivalFriendsOf(server::Player& player, size_t count) {
    std::vector<int64_t> friends;
    for (int number = 1; number <= server::World::kRivalCount && friends.size() < count; ++number) {
        server::Player& rival = player.world.rival(number);
        if (server::areFriends(player, rival)) friends.push_back(rival.uid());
    }
    if (friends.size() < count) throw std::runtime_error("the player has too few rivals for friends");
    return friends;
}
