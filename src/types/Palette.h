/*
 * Gives names to fixed colours as compile-time constants, with the components in the order red,
 * green, blue.
 */
#pragma once

#include "engine/core/Geometry.h"

/// The colours that code gives to texts and outlines.
namespace palette {
inline constexpr Color RED{232, 3, 8};
inline constexpr Color GREEN{86, 182, 0};
inline constexpr Color BLUE{17, 136, 185};
inline constexpr Color BLACK{0, 0, 0};
inline constexpr Color WHITE{255, 255, 255};
inline constexpr Color YELLOW{255, 255, 0};
inline constexpr Color DEFAULT_COLOR{77, 79, 99};
inline constexpr Color LIGHT_BRUE{85, 98, 147};
inline constexpr Color PURPLE{148, 12, 199};
inline constexpr Color ORANGE{209, 156, 13};
// Another name for `DEFAULT_COLOR`, not a second set of numbers: a change there changes this too.
inline constexpr Color NORMAL = DEFAULT_COLOR;
inline constexpr Color GRAY{152, 155, 166};
}  // namespace palette
