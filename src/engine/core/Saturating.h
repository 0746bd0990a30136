#pragma once

#include <concepts>
#include <limits>
#include <utility>

// Sums and differences of numbers that a reply carries, which may stand anywhere in their type's range: past its ends
// they stay at the end they passed, where the plain operators would overflow.

template <std::signed_integral Number>
constexpr Number saturatingAdd(Number left, Number right) {
    Number sum;
    if (!__builtin_add_overflow(left, right, &sum)) return sum;
    return right > 0 ? std::numeric_limits<Number>::max() : std::numeric_limits<Number>::min();
}

template <std::signed_integral Number, std::signed_integral... More>
constexpr Number saturatingAdd(Number first, Number second, More... more) {
    return saturatingAdd(saturatingAdd(first, second), Number(more)...);
}

template <std::signed_integral Number>
constexpr Number saturatingSub(Number left, Number right) {
    Number difference;
    if (!__builtin_sub_overflow(left, right, &difference)) return difference;
    return right < 0 ? std::numeric_limits<Number>::max() : std::numeric_limits<Number>::min();
}

template <std::signed_integral Number>
constexpr Number saturatingMul(Number left, Number right) {
    Number product;
    if (!__builtin_mul_overflow(left, right, &product)) return product;
    return (left < 0) == (right < 0) ? std::numeric_limits<Number>::max() : std::numeric_limits<Number>::min();
}

/// The quotient rounded up, for a divisor above 0, without the overflow of `(amount + divisor - 1) / divisor` near the
/// top of the range.
template <std::signed_integral Number>
constexpr Number divideRoundingUp(Number amount, Number divisor) {
    return Number(amount / divisor + (amount % divisor > 0));
}

/// The number held to the range of `Into`, a NaN as 0: a time or an amount that no table or screen could have come to
/// stays at the end it passed instead of wrapping.
template <std::signed_integral Into, class Number>
constexpr Into clampedTo(Number number) {
    constexpr Into kLeast = std::numeric_limits<Into>::min(), kMost = std::numeric_limits<Into>::max();
    if constexpr (std::floating_point<Number>) {
        if (number != number) return 0;
        if (number <= Number(kLeast)) return kLeast;
        if (number >= Number(kMost)) return kMost;
    } else {
        if (std::cmp_less(number, kLeast)) return kLeast;
        if (std::cmp_greater(number, kMost)) return kMost;
    }
    return Into(number);
}
