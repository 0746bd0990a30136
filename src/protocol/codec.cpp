/*
 * Turns records and dynamic values into MessagePack bytes and back, guided by `TypeInfo`.
 * `BodyWriter` walks a record's fields or a value's items and appends to one string. `BodyReader`
 * goes the other way: `nextToken` consumes one scalar or header from `rest_`, and `read`,
 * `readItems` and `toValue` fit it to its target. Both sides ask `isCounted` how a container
 * begins, so a change there alters both directions of the format.
 */
#include "protocol/codec.h"

#include <bit>
#include <cmath>
#include <limits>

#include "protocol/big_endian.h"

using Kind = TypeInfo::Kind;

namespace {

constexpr int kDepthLimit = 48;
// Exact as a double, unlike INT64_MAX, which would round up to it; upper limits are therefore
// tested with `<` or `>=`.
constexpr double kInt64Bound = 0x1p63;

/// The first byte of a MessagePack value. Wider forms of a kind follow the narrowest.
enum Tag : uint8_t {
    FixMap = 0x80,
    FixArray = 0x90,
    FixStr = 0xA0,
    Nil = 0xC0,
    False = 0xC2,
    True = 0xC3,
    Bin8 = 0xC4,
    Ext8 = 0xC7,
    Float32 = 0xCA,
    Float64 = 0xCB,
    Uint8 = 0xCC,
    Int8 = 0xD0,
    FixExt1 = 0xD4,
    Str8 = 0xD9,
    Str16 = 0xDA,
    Array16 = 0xDC,
    Map16 = 0xDE,
    NegativeFixInt = 0xE0,
};

// An optional scalar needs no count, since nil marks its absence. A record has no header, and its
// first field may itself be nil, so an optional one is written as 0, or as 1 and its fields.
bool isCounted(const TypeInfo& type) {
    return type.kind != Kind::Optional || type.element().kind == Kind::Record;
}

class BodyWriter {
public:
    void write(const TypeInfo& type, const void* object) {
        if (type.kind == Kind::Record) {
            for (const FieldInfo& field : type.fields) write(field.type(), field.in(object));
        } else if (type.forEach) {
            writeItems(type, object);
        } else {
            write(toValue(type, object));
        }
    }

    void write(const Value& value) {
        switch (value.kind()) {
            case Value::Kind::Nil: return put(Nil);
            case Value::Kind::Bool: return put(value.asBool() ? True : False);
            case Value::Kind::Int: return writeWhole(value.asInt64());
            case Value::Kind::Real: return writeReal(value.asReal());
            case Value::Kind::Text: putSize(value.text().size(), FixStr, 32, Str16); break;
            case Value::Kind::List: putSize(value.size(), FixArray, 16, Array16); break;
            case Value::Kind::Map: putSize(value.size(), FixMap, 16, Map16); break;
        }
        bytes += value.text();
        for (const Value& item : value.items()) write(item);
        for (const auto& [key, entry] : value.entries()) {
            write(key);
            write(entry);
        }
    }

    std::string bytes;

private:
    void put(int tag, uint64_t number = 0, int size = 0) {
        bytes += char(tag);
        appendBigEndian(bytes, number, size);
    }

    // Small sizes go into the tag's low bits: a text of 5 bytes starts with 0xA5. Larger ones
    // follow the tag: 40 bytes give 0xDA 0x00 0x28, as the one-byte form `Str8` is read but not
    // written.
    void putSize(size_t size, Tag fixed, size_t fixedBound, Tag wide) {
        if (size < fixedBound) return put(fixed + size);
        size <= UINT16_MAX ? put(wide, size, 2) : put(wide + 1, size, 4);
    }

    void writeWhole(int64_t number) {
        if (number >= -32 && number <= INT8_MAX) return put(number);
        // A negative number needs the bits of its complement and a sign bit: -200 has 199, 8 bits,
        // plus 1, so two bytes and the tag `Int8 + 1`. 70000 has 17 bits, so three bytes, rounded
        // up to four, and the tag `Uint8 + 2`.
        const int bits = number < 0 ? std::bit_width(~uint64_t(number)) + 1 : std::bit_width(uint64_t(number));
        const unsigned size = std::bit_ceil((bits + 7u) / 8);
        put((number < 0 ? Int8 : Uint8) + std::countr_zero(size), number, size);
    }

    void writeReal(double number) {
        // Fractions, infinities and numbers beyond 64 bits stay floating point, as does NaN, which
        // differs even from itself. Other whole reals go out as integers, 3.0 as the single byte
        // 3.
        if (number != std::floor(number) || number < -kInt64Bound || number >= 2 * kInt64Bound)
            return put(Float64, std::bit_cast<uint64_t>(number), 8);
        number < kInt64Bound ? writeWhole(int64_t(number)) : put(Uint8 + 3, uint64_t(number), 8);
    }

    void writeItems(const TypeInfo& type, const void* container) {
        // The count is a plain integer, not an array header. An uncounted optional that is present
        // writes only its element.
        if (isCounted(type)) {
            writeWhole(type.size(container));
        } else if (type.size(container) == 0) {
            put(Nil);
        }
        type.forEach(container, [&](const void* key, const void* element) {
            if (key) write(type.key(), key);
            write(type.element(), element);
        });
    }
};

[[noreturn]] void failType(const char* wanted) {
    throw DecodeError(std::string("wrong type: ") + wanted + " expected");
}

}  // namespace

std::string packPayload(const Payload& payload) {
    BodyWriter writer;
    for (const Value& value : payload.values()) writer.write(value);
    return std::move(writer.bytes);
}

std::string packRecord(const TypeInfo& type, const void* record) {
    BodyWriter writer;
    writer.write(type, record);
    return std::move(writer.bytes);
}

int* findResultCode(const TypeInfo& type, void* record) {
    for (const FieldInfo& field : type.fields) {
        if (field.name == "code" && field.type().kind == Kind::Int) return static_cast<int*>(field.in(record));
    }
    return nullptr;
}

/// A scalar, or the header of an array or map with its count in `whole`.
struct BodyReader::Token {
    Value::Kind kind = Value::Kind::Nil;
    int64_t whole = 0;
    double real = 0;
    std::string_view text = {};

    double toReal() const {
        if (kind == Value::Kind::Real) return real;
        if (kind == Value::Kind::Int || kind == Value::Kind::Bool) return whole;
        if (const auto spelt = Value(text).toNumber()) return *spelt;
        failType("a number");
    }

    template <class Whole>
    Whole toWhole() const {
        int64_t number = whole;
        // An `Int` skips the detour through `double`, which would round large ids above 2^53.
        // Other kinds are floored: 2.7 gives 2 and -2.5 gives -3.
        if (kind != Value::Kind::Int) {
            const double floored = std::floor(toReal());
            // Negated so that NaN, which fails both comparisons, is refused too; the cast below is
            // undefined outside this range.
            if (!(floored >= -kInt64Bound && floored < kInt64Bound)) failType("a whole number");
            number = int64_t(floored);
        }
        if (!std::in_range<Whole>(number)) failType("a smaller number");
        return Whole(number);
    }

    void assignTo(std::string& field) const {
        switch (kind) {
            case Value::Kind::Text: field = text; break;
            case Value::Kind::Int: field = std::to_string(whole); break;
            case Value::Kind::Real: field = Value(real).toString(); break;
            default: failType("a text");
        }
    }
};

std::string_view BodyReader::take(uint64_t size) {
    // Checked before the view is cut, so a length read from the input can't reach past the body.
    // The returned view borrows the body's bytes.
    if (size > rest_.size()) throw DecodeError("missing bytes");
    const std::string_view taken(rest_.data(), size);
    rest_.remove_prefix(size);
    return taken;
}

uint64_t BodyReader::takeNumber(int size) {
    return readBigEndian(take(size));
}

BodyReader::Token BodyReader::nextToken() {
    using enum Value::Kind;
    const uint8_t tag = take(1)[0];
    // The tests rely on their order, each taking what the earlier ones left. For sized kinds the
    // distance from the narrowest tag gives the width: `Map16 + 1` means 2 << 1, or 4 bytes.
    if (tag < FixMap || tag >= NegativeFixInt) return {Int, int8_t(tag)};
    if (tag < FixArray) return {Map, tag - FixMap};
    if (tag < FixStr) return {List, tag - FixArray};
    if (tag < Tag::Nil) return {Text, 0, 0, take(tag - FixStr)};
    if (tag >= Map16) return {Map, int64_t(takeNumber(2 << (tag - Map16)))};
    if (tag >= Array16) return {List, int64_t(takeNumber(2 << (tag - Array16)))};
    if (tag >= Str8) return {Text, 0, 0, take(takeNumber(1 << (tag - Str8)))};
    // An extension has a type byte before its data; both are skipped and the value reads as nil.
    if (tag >= FixExt1) return take(1 + (1 << (tag - FixExt1))), Token{};
    if (tag >= Int8) {
        const int size = 1 << (tag - Int8);
        const int unused = 64 - 8 * size;
        // Moves the number's top bit to bit 63, then shifts back with the sign: 0xFF38 in two
        // bytes moves by 48 and gives -200.
        return {Int, int64_t(takeNumber(size) << unused) >> unused};
    }
    if (tag >= Uint8) {
        const uint64_t number = takeNumber(1 << (tag - Uint8));
        // An unsigned number above INT64_MAX doesn't fit `whole`, so it becomes a real, rounded to
        // a double's precision.
        return std::in_range<int64_t>(number) ? Token{Int, int64_t(number)} : Token{Real, 0, double(number)};
    }
    if (tag == Float64) return {Real, 0, std::bit_cast<double>(takeNumber(8))};
    if (tag == Float32) return {Real, 0, std::bit_cast<float>(uint32_t(takeNumber(4)))};
    if (tag >= Ext8) return take(1 + takeNumber(1 << (tag - Ext8))), Token{};
    if (tag >= Bin8) return {Text, 0, 0, take(takeNumber(1 << (tag - Bin8)))};
    if (tag >= False) return {Bool, tag == True};
    if (tag == Tag::Nil) return {};
    throw DecodeError("not a MessagePack value");
}

Value BodyReader::toValue(const Token& token, int depth) {
    if (depth > kDepthLimit) throw DecodeError("nested too deeply");
    switch (token.kind) {
        case Value::Kind::Nil: return {};
        case Value::Kind::Bool: return token.whole != 0;
        case Value::Kind::Int: return token.whole;
        case Value::Kind::Real: return token.real;
        case Value::Kind::Text: return token.text;
        case Value::Kind::List: {
            Value::List items;
            for (int64_t i = 0; i < token.whole; ++i) items.push_back(toValue(nextToken(), depth + 1));
            return items;
        }
        case Value::Kind::Map: break;
    }
    Value::Map entries;
    for (int64_t i = 0; i < token.whole; ++i) {
        // Two statements, because call arguments have no fixed order of evaluation. The entry is
        // read even when a nil key drops the pair, or the next key would start at the wrong byte.
        Value key = toValue(nextToken(), depth + 1);
        Value entry = toValue(nextToken(), depth + 1);
        if (!key.isNil()) entries.emplace_back(std::move(key), std::move(entry));
    }
    return entries;
}

void BodyReader::read(const TypeInfo& type, void* object, int depth) {
    if (type.kind == Kind::Record) {
        for (const FieldInfo& field : type.fields) read(field.type(), field.in(object), depth + 1);
        return;
    }
    if (type.append) return readItems(type, object, depth);

    const Token token = nextToken();
    if (token.kind == Value::Kind::Nil) return;
    switch (type.kind) {
        case Kind::Bool: *static_cast<bool*>(object) = token.toReal() != 0; break;
        case Kind::Int: *static_cast<int*>(object) = token.toWhole<int>(); break;
        case Kind::Int64: *static_cast<int64_t*>(object) = token.toWhole<int64_t>(); break;
        case Kind::Real: *static_cast<double*>(object) = token.toReal(); break;
        case Kind::Text: token.assignTo(*static_cast<std::string*>(object)); break;
        default: *static_cast<Value*>(object) = toValue(token, depth); break;
    }
}

void BodyReader::readItems(const TypeInfo& type, void* container, int depth) {
    if (depth > kDepthLimit) throw DecodeError("nested too deeply");
    const std::string_view start = rest_;
    const Token first = nextToken();
    // Nil empties a container, whereas it leaves a scalar field alone.
    type.clear(container);
    if (first.kind == Value::Kind::Nil) return;

    const int64_t count = isCounted(type) ? first.toWhole<int64_t>() : 1;
    // For an uncounted optional the token was only a look for nil; going back lets `read` decode
    // the same bytes as the element.
    if (!isCounted(type)) rest_ = start;
    if (count < 0) failType("a count");
    // Items of at least one byte each can't outnumber the bytes left, so a huge count fails before
    // anything is appended.
    if (uint64_t(count) > rest_.size()) throw DecodeError("missing bytes");
    const TypeInfo& elementType = type.element();
    for (int64_t i = 0; i < count; ++i) {
        type.append(container, [&](void* key, void* element) {
            if (key) read(type.key(), key, depth + 1);
            read(elementType, element, depth + 1);
        });
    }
}
