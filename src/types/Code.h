#pragma once

#include <type_traits>

/// A number that may be given as an enumerator: a subtype is an item id for one kind and a currency for another.
struct Code {
    constexpr Code(int number) : value(number) {}
    template <class Enum>
    requires std::is_enum_v<Enum>
    constexpr Code(Enum member) : value(static_cast<int>(member)) {}
    constexpr operator int() const { return value; }

    int value;
};

/// The number behind an enumerator.
template <class Enum>
requires std::is_enum_v<Enum>
constexpr int toInt(Enum member) {
    return static_cast<int>(member);
}
