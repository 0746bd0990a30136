#pragma once

// The waits that a player keeps between two requests of one kind. The screen holds a request back by the same rule by
// which the server refuses it (`ResultCode::CoolingDown`), both on the server's clock in seconds with their fractions
// (the client keeps its clock in step with the server's), so that neither lets through what the other stops. Each side
// keeps the time of the player's last such request for as long as the player is logged in. A wait that a screen keeps
// for itself alone, such as each chat view's between two of its lines, is no player's: the server keeps none for it.

#include <cstdint>

struct RequestWait {
    double seconds = 0;

    /// Whether another may go at `now` after the last at `last` (0 when there was none).
    bool isOverAt(double last, double now) const;
    /// The whole seconds still to wait, as the tips count them: `seconds` less the whole seconds passed, 0 at least.
    int64_t secondsLeft(double last, double now) const;
    /// Starts the wait anew at `now` when it is over there, as a request that goes does; false, changing nothing, when
    /// it is not.
    bool restartAt(double& last, double now) const;
};

namespace RequestWaits {
/// Between two battle records shared into a chat channel.
inline constexpr RequestWait kRecordShare{.seconds = 20};
/// Between two invitations of several friends at once into a group team, or after a share of the team.
inline constexpr RequestWait kTeamInvitation{.seconds = 10};
/// Between two letters.
inline constexpr RequestWait kLetter{.seconds = 60};
}  // namespace RequestWaits
