#pragma once

#include <optional>

#include "lib/NetCom.h"
#include "support/Journey.h"

/// Sends the request as it stands, past the client's own checks, over the client's connection, and waits for the code
/// of its reply; the reply belongs to `owner`.
inline int askPastChecks(ScriptedPlayer& player, Owner& owner, AnyCommand command, const Payload& payload) {
    std::optional<int> code;
    netCom().send(Command<CodeReply>(command.id), payload,
                  {&owner, [&](const CodeReply& reply) { code = reply.code; }});
    player.waitUntil([&] { return code.has_value(); });
    return code.value_or(-1);
}

/// A journey that also sends requests as they stand, past the client's own checks, as a client that skipped them
/// would, over the client's own connection.
class RawRequests : public Journey {
protected:
    using Journey::Journey;

    /// Sends the request as it stands, past the client's own checks, and gives the code of its reply.
    int ask(AnyCommand command, const Payload& payload) { return askPastChecks(player, replies, command, payload); }

    Owner replies;
};
