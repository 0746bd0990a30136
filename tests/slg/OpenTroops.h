#pragma once

#include <initializer_list>

#include "config/GameSystemConfig.h"
#include "server/Player.h"
#include "types/SystemFuncType.h"

/// Gives the player what opens the functions of the troops, as a player who sends them has. Run it inside `arrange`.
inline void openTroops(server::Player& player, std::initializer_list<int> troops) {
    for (const int troop : troops) {
        for (const AttrTriple& condition : GameSystemConfig.get(TEAM_DEPLOY_SYSTEM(troop)).condition) {
            const int64_t held = player.holds(condition);
            if (held < condition.num) player.grant({condition.withNum(condition.num - held)});
        }
    }
}
