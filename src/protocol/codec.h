#pragma once

#include <stdexcept>

#include "protocol/Command.h"

// A body is a flat sequence of MessagePack values. A record is its fields in order. A vector, set or map is a count
// and then its items, and an optional record is such a list of one or none. Any other absent optional is nil.

/// A body that is cut short, nested too deeply, or holds a value that its field cannot take.
class DecodeError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

std::string packPayload(const Payload& payload);
std::string packRecord(const TypeInfo& type, const void* record);

template <class T>
std::string packRecord(const T& record) {
    return packRecord(typeOf<T>(), &record);
}

/// Reads a body from its start. Every operation throws `DecodeError` on bad input.
class BodyReader {
public:
    /// The body is borrowed.
    explicit BodyReader(std::string_view body) : rest_(body) {}

    bool atEnd() const { return rest_.empty(); }
    /// A nil leaves its field as it is. Numbers and texts that spell them convert into each other.
    void read(const TypeInfo& type, void* object) { read(type, object, 0); }

    template <class T>
    T read() {
        T object{};
        read(typeOf<T>(), &object);
        return object;
    }

private:
    struct Token;

    std::string_view take(uint64_t size);
    uint64_t takeNumber(int size);
    Token nextToken();
    Value toValue(const Token& token, int depth);
    void read(const TypeInfo& type, void* object, int depth);
    void readItems(const TypeInfo& type, void* container, int depth);

    std::string_view rest_;
};

/// The record's `code` field; null when it has none.
int* findResultCode(const TypeInfo& type, void* record);
