#pragma once

#include "config/RequestWaits.h"
#include "server/Player.h"

// The player's waits between two requests of a kind, by the rules of `config/RequestWaits.h`.
namespace server {

/// When the player last made a request of each wait's kind, on the clock's seconds with their fractions, by the
/// wait's name. Only what was asked since the login: the logout forgets it all, and so does a start from a save, for
/// a player who was online when the world was last written.
struct PlayerWaits {
    std::map<std::string, double> last;
    FIELDS(last)
};

/// Lets the request through when the player's wait of its kind is over for a request that arrives now, and starts the
/// wait anew; refuses it with `ResultCode::CoolingDown`, changing nothing, when it is not.
void requireWaited(Player& player, const RequestWait& wait);
/// Starts the player's wait of that kind anew, as a request that starts a wait of another kind does.
void startWait(Player& player, const RequestWait& wait);

}  // namespace server
