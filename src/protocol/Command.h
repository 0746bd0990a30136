#pragma once

#include <memory>

#include "engine/core/Fields.h"

/// What the codec needs to make and fill a record of some type.
struct RecordType {
    TypeGetter info = nullptr;
    std::shared_ptr<void> (*create)() = nullptr;
};

/// A command number with the type of its replies and pushes, for code that is not a template.
struct AnyCommand {
    int id = 0;
    /// Unset for a command whose messages are not read.
    RecordType reply = {};

    constexpr operator int() const { return id; }
};

namespace detail {
std::shared_ptr<void> adoptRecord(void* record, void (*destroy)(void*));
}

/// The record of a message that carries nothing.
struct NoReply {
    FIELDS()
};

/// The record of a reply that carries only its result code.
struct CodeReply {
    int code = 0;
    FIELDS(code)
};

/// A command of the game server. Constants live in namespace `cmd`, beside their records:
/// `inline constexpr Command<s2c_mail_lock> MailLock{19006};`
template <Record ReplyRecord>
struct Command : AnyCommand {
    using Reply = ReplyRecord;

    explicit constexpr Command(int number) : AnyCommand{number, {&typeOf<Reply>, &create}} {}

private:
    static std::shared_ptr<void> create() {
        return detail::adoptRecord(new Reply{}, [](void* record) { delete static_cast<Reply*>(record); });
    }
};

/// The values of a request, in order: `{mailId, 1}`. A nested list gives its elements in place and an absent value
/// gives nothing; a list that the server is to read as one goes in as `counted(ids)`. A record gives its fields.
class Payload {
public:
    Payload() = default;
    Payload(std::initializer_list<Payload> parts);
    template <class T>
    Payload(const T& part) {
        add(part);
    }

    template <class T>
    Payload& add(const T& part) {
        if constexpr (std::is_same_v<T, Payload>) {
            values_.insert(values_.end(), part.values_.begin(), part.values_.end());
        } else if constexpr (Record<T>) {
            addTyped(typeOf<T>(), &part);
        } else if constexpr (std::is_convertible_v<const T&, Value>) {
            addValue(part);
        } else {
            for (const auto& element : part) add(element);
        }
        return *this;
    }

    /// Scalars only.
    const std::vector<Value>& values() const { return values_; }

private:
    void addValue(const Value& value);
    void addTyped(const TypeInfo& type, const void* object);

    std::vector<Value> values_;
};

/// A list's count, followed by its elements.
template <class List>
Payload counted(const List& list) {
    return {list.size(), list};
}
