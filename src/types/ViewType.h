#pragma once

#include <array>
#include <string_view>

/// How a view covers the screen and treats touches that miss its widgets.
enum class ViewType { fullScr, modal, pageScr, partScr };

/// Scales of skeletons in rich text, in info views and on the character card.
namespace SpineScale {
inline constexpr double emoji = 0.7;
inline constexpr double other = 0.6;
inline constexpr double story = 0.8;
}  // namespace SpineScale

/// The values of stored switches.
inline constexpr int G_ON = 1;
inline constexpr int G_OFF = 0;

/// The buttons that the click binder gives its special press.
inline constexpr std::array<std::string_view, 1> G_ActionButton{"btnClose"};

enum class E_CUSTOM_POWER_UP_TYPE { ATTENDANT = 1, TALISMAN = 2 };
