#pragma once

#include <concepts>
#include <type_traits>

#include "engine/core/Saturating.h"

/// What a limit leaves once `used` of it is spent, where either may stand anywhere in its type's range, as a count
/// that a reply carries may: 0 or less when nothing is left, and at the end of the type that it would pass.
template <std::signed_integral Number>
constexpr Number leftOf(Number limit, std::type_identity_t<Number> used) {
    return saturatingSub(limit, used);
}

/// What a need lacks of what is held, where what is held is a count that a reply carries: 0 when it is covered, and
/// at the end of the wider of the two types when it would pass it.
template <std::signed_integral Need, std::signed_integral Held>
constexpr std::common_type_t<Need, Held> lackOf(Need need, Held held) {
    using Number = std::common_type_t<Need, Held>;
    const Number lack = saturatingSub(Number(need), Number(held));
    return lack > 0 ? lack : 0;
}
