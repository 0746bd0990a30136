#pragma once

// The waits that a player keeps between two requests of one kind. The screen holds a request back by the same rule by
// which the server refuses it (`ResultCode::CoolingDown`), both on the server's clock in seconds with their fractions
// (the client keeps its clock in step with the server's), so that neither lets through what the other stops.
//
// The server keeps the time of the player's last such request for as long as the player is logged in: a logout
// forgets it, and so does a start from a save. The screens' stores forget theirs at logout too, all but the guild's
// call for members, whose input keeps its time on the device across relogins, for every player who plays there: on
// a relogin that screen alone still waits, and the server does not.
//
// A screen that starts its wait as it sends (the team's invitation, the guild's call) starts it before the server
// does, by the link's delay; so the server judges such a wait with `kSendMargin` less, and takes what such a screen
// let through after its full wait. The guild's call keeps its time in whole seconds rounded up, which starts its wait
// no sooner than the send and so takes nothing of the margin. A screen that starts its wait at the server's reply
// starts it after the server's, and needs no margin.
//
// A wait that a screen keeps for itself alone, such as each chat view's between two of its lines or each comment
// view's between two of its comments, is no player's: the server keeps none for it.

#include <cstdint>

struct RequestWait {
    /// Names the wait in the server's record of the player's waits.
    const char* name = "";
    double seconds = 0;
    /// Whether the screen starts its wait as it sends the request, before the server starts its own.
    bool startsAtSend = false;

    /// Whether the screen lets another go at `now` after the last at `last` (0 when there was none).
    bool isOverAt(double last, double now) const;
    /// Whether the server takes another that arrives at `now`: `isOverAt`, with `kSendMargin` less for a wait that
    /// the screen starts at the send.
    bool isOverOnArrivalAt(double last, double now) const;
    /// The whole seconds still to wait, as the tips count them: `seconds` less the whole seconds passed, 0 at least.
    int64_t secondsLeft(double last, double now) const;
};

namespace RequestWaits {
/// What the server lets a wait that the screen starts at the send fall short by: the most that the link may delay the
/// request that started it.
inline constexpr double kSendMargin = 1;

/// Between two battle records shared into a chat channel.
inline constexpr RequestWait kRecordShare{.name = "recordShare", .seconds = 20};
/// Between two invitations of several friends at once into a group team, or after a share of the team. The
/// invitation view starts it as it sends.
inline constexpr RequestWait kTeamInvitation{.name = "teamInvitation", .seconds = 10, .startsAtSend = true};
/// Between two letters.
inline constexpr RequestWait kLetter{.name = "letter", .seconds = 60};
/// Between two calls for members of the guild in the world's channel: the seconds of `SystemParamConfig` 213. The
/// input starts it as it sends, in whole seconds rounded up, and keeps it on the device across relogins: the one wait
/// that a screen keeps past a logout.
RequestWait guildCall();
}  // namespace RequestWaits
