#pragma once

#include <string_view>

#include "protocol/Command.h"

/// What a notification to the open views is about: a server command, or the name of a change inside the client.
struct Topic {
    constexpr Topic(int command) : cmd(command) {}
    constexpr Topic(const AnyCommand& command) : cmd(command.id) {}
    constexpr Topic(std::string_view change) : name(change) {}
    constexpr Topic(const char* change) : name(change) {}

    bool operator==(const Topic&) const = default;

    int cmd = 0;
    std::string_view name;
};
