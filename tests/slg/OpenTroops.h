#pragma once

#include <algorithm>
#include <initializer_list>

#include "config/ConfigCom.h"
#include "config/GameSystemConfig.h"
#include "engine/core/Format.h"
#include "server/Player.h"
#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "server/features/world.h"
#include "support/Openings.h"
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

/// The troop takes up to `count` of the strongest attendants that no other troop has, so that it marches on its own,
/// and the client hears of it.
inline void troopTakesFreeAttendants(server::Player& player, int team, size_t count) {
    auto& troops = player.state<server::LineUps>().troops;
    size_t placed = 0;
    for (const int tid : server::strongestAttendants(player, 30)) {
        const bool taken = std::ranges::any_of(troops, [&](const auto& troop) {
            return std::ranges::find(troop.second.attendants, tid) != troop.second.attendants.end();
        });
        if (!taken && placed < count) troops[team].attendants.at(placed++) = tid;
    }
    server::pushTroop(player, team);
}

/// Each attendant of the troop's line-up holds its most soldiers, as one filled at home does. Run it inside `arrange`.
inline void fillTroopSoldiers(server::Player& player, int team) {
    for (const int tid : player.state<server::LineUps>().troops[team].attendants) {
        if (tid == 0) continue;
        server::Attendant& attendant = server::attendantOf(player, tid);
        attendant.soldiers =
            decltype(attendant.soldiers)(AttendantRules::calcSoldierMax(tid, attendant.level, attendant.breach));
    }
}

/// The function opens later than its shipped row says: it asks besides for one item 10232 more than the player holds,
/// which `raiseToOpen` then grants. The server reads the row so changed; the client keeps the shipped one.
inline void openFunctionLater(int system, server::Player& holder) {
    askForTokensBesides({{system, holder.holds(AttrTriple::item(kOpeningToken)) + 1}});
}
