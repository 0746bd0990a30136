#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

/// A value whose type is known only at run time: absent, a boolean, a number, a text, a list or a map.
/// Reading never fails: asking for what it is not gives the fallback, an absent value or an empty container.
class Value {
public:
    enum class Kind : uint8_t { Nil, Bool, Int, Real, Text, List, Map };
    using List = std::vector<Value>;
    /// Entries in the order in which they were first set.
    using Map = std::vector<std::pair<Value, Value>>;

    Value() {}
    Value(std::nullopt_t) {}
    template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T> Value(T scalar) {
        if constexpr (std::is_floating_point_v<T>) {
            kind_ = Kind::Real;
            real_ = scalar;
        } else {
            kind_ = std::is_same_v<T, bool> ? Kind::Bool : Kind::Int;
            int_ = static_cast<int64_t>(scalar);
        }
    }
    Value(const char* text);
    Value(std::string_view text);
    Value(std::string text);
    Value(List items);
    Value(Map entries);
    template <class T>
    requires std::is_convertible_v<const T&, Value> Value(const std::vector<T>& items) : Value(list()) {
        for (const T& item : items) push(item);
    }
    template <class T>
    requires std::is_convertible_v<const T&, Value> Value(const std::optional<T>& maybe) {
        if (maybe) *this = Value(*maybe);
    }
    static Value list(std::initializer_list<Value> items = {});
    static Value map(std::initializer_list<std::pair<Value, Value>> entries = {});

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(Value other) noexcept;
    ~Value();

    Kind kind() const { return kind_; }
    bool isNil() const { return kind_ == Kind::Nil; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isNumber() const { return kind_ == Kind::Int || kind_ == Kind::Real; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isList() const { return kind_ == Kind::List; }
    bool isMap() const { return kind_ == Kind::Map; }

    bool asBool(bool fallback = false) const;
    /// A number, or a text that spells one.
    std::optional<double> toNumber() const;
    /// As `toNumber`, rounded down and held within the result's range.
    int64_t asInt64(int64_t fallback = 0) const;
    int asInt(int fallback = 0) const;
    double asReal(double fallback = 0) const;
    /// The text itself; empty for every other kind.
    const std::string& text() const;
    /// As a player would read it: whole reals have no fraction, absent is empty.
    std::string toString() const;

    const List& items() const;
    const Map& entries() const;
    /// The number of items or entries.
    size_t size() const;
    /// A list's item, counted from 0, or a map's entry.
    const Value& operator[](const Value& key) const;
    /// Turns anything but a list into an empty one first.
    Value& push(Value item);
    /// Turns anything but a map into an empty one first; an absent value removes the entry.
    Value& set(Value key, Value value);

    /// Numbers compare by value, maps regardless of order.
    bool operator==(const Value& other) const;

private:
    Kind kind_ = Kind::Nil;
    union {
        int64_t int_ = 0;
        double real_;
        std::string* text_;
        List* list_;
        Map* map_;
    };
};
