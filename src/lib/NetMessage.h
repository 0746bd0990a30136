#pragma once

#include "engine/core/Callback.h"
#include "protocol/Command.h"

/// A decoded reply or push, whatever its record's type. The record is borrowed for the dispatch.
struct NetMessage {
    int cmd;
    const void* record;
};

using MessageCallback = Callback<void(const NetMessage&)>;

/// Hears a command's record. It is made like any callback, `{this, [this](const s2c_mail_lock& reply) { ... }}`;
/// the callable takes the record and the command number, the record alone, or nothing.
template <class Reply>
class ReplyCallback : public MessageCallback {
public:
    ReplyCallback() = default;
    ReplyCallback(std::nullptr_t) {}

    template <class Function>
    requires std::is_class_v<Function> ReplyCallback(const Owner* owner, Function function)
        : MessageCallback(owner, [function = std::move(function)](const NetMessage& message) mutable {
              detail::callWithLeading(function, *static_cast<const Reply*>(message.record), message.cmd);
          }) {}

    template <class Self, class Class, class Returned, class... Taken>
    ReplyCallback(Self* owner, Returned (Class::*method)(Taken...))
        : ReplyCallback(owner, [owner, method](Taken... taken) { (owner->*method)(taken...); }) {}
};
