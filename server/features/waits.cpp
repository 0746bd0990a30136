// The waits between two requests of a kind, which last while the player is logged in.
#include "server/features/waits.h"

#include "server/Feature.h"

namespace server {
namespace {

void forget(Player& player) {
    // A player who asked nothing that waits is given no record.
    if (!std::as_const(player).state<PlayerWaits>().last.empty()) player.state<PlayerWaits>().last.clear();
}

}  // namespace

void requireWaited(Player& player, const RequestWait& wait) {
    const double now = player.world.preciseNow();
    const auto& last = std::as_const(player).state<PlayerWaits>().last;
    const auto found = last.find(wait.name);
    require(wait.isOverOnArrivalAt(found == last.end() ? 0 : found->second, now), ResultCode::CoolingDown);
    startWait(player, wait);
}

void startWait(Player& player, const RequestWait& wait) {
    player.state<PlayerWaits>().last[wait.name] = player.world.preciseNow();
}

FEATURE(Waits) {
    onLogout(forget);
    onLoad(forget);
}

}  // namespace server
