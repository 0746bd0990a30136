#pragma once

// The world's team monsters, which group teams hunt, for tests that need one as a target.

#include "config/WorldMapConfig.h"
#include "server/features/world.h"

/// The tile of a team monster standing on the map; 0 when none stands.
inline int teamMonsterTile(const server::World& world) {
    for (const auto& [grid, monsters] : server::readObjects(world).monsters) {
        for (const auto& [key, monster] : monsters) {
            const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
            if (row && row->type == SLG_MON_TYPE::TeamMon) return key;
        }
    }
    return 0;
}

/// Makes the monster standing on the tile one of that row, as for a hunt of another level; call within `arrange`.
inline void placeMonster(server::World& world, int tile, int monsterId) {
    if (WorldMonsterRecord* monster = server::changeInBuckets(server::objectsOf(world).monsters, tile))
        monster->npc_id = monsterId;
}
