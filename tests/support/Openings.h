#pragma once

// Players brought to a function's opening, for tests whose players act past it.

#include <initializer_list>

#include "config/GameSystemConfig.h"
#include "server/Player.h"
#include "server/features/game_system.h"

/// Grants what the conditions of each function, and of the functions that must open before it, name and the player
/// lacks, as a player who has risen to them would hold it, and opens those that the server lists; a cave is raised,
/// never lowered. Call within `arrange` for the client's own player.
inline void raiseToOpen(server::Player& player, std::initializer_list<SystemGate> gates) {
    for (const SystemGate& gate : gates) {
        for (std::optional<int> system = gate.systemId(); system && *system != 0;) {
            const GameSystemRow& row = GameSystemConfig.at(*system);
            for (const AttrTriple& condition : row.condition) {
                const int64_t held = player.holds(condition);
                if (held < condition.num) player.grant({condition.withNum(condition.num - held)});
            }
            if (row.from_server != OpenedBy::Client) server::openFunction(player, row.id);
            system = row.pre_sys_id;
        }
    }
}
