#pragma once

#include <cstdint>
#include <vector>

struct ActivityContentRow;

/// The daily meals' content: its `param` holds the windows, four numbers each.
inline constexpr int kMealContent = 1401;

/// One meal window of the day, as a row of the meals' `param`.
struct MealWindow {
    /// The first minute of the day inside the window, and the minutes it lasts after it.
    int start = 0;
    int length = 0;
    /// The mana that the make-up prompt names, and the gold that a make-up costs.
    int amount = 0;
    int price = 0;

    /// The last minute inside the window.
    int end() const { return start + length; }
};

/// Where a moment of the day stands to a window: before it, inside it (the meal is free), after it (made up for gold).
enum class MealPhase { Ahead, Open, Passed };

/// The one rule of the meal windows, which the server's charge, the meal page and the red dot all read: a window holds
/// both its start minute and its end minute, so the meal is free through the whole end minute and made up for only
/// from the minute after.
inline MealPhase mealPhase(const MealWindow& window, int minuteOfDay) {
    if (minuteOfDay < window.start) return MealPhase::Ahead;
    return minuteOfDay <= window.end() ? MealPhase::Open : MealPhase::Passed;
}

/// The same, at a second of the server's day: the second counts as the minute it falls in.
MealPhase mealPhaseAt(const MealWindow& window, int64_t secondOfDay);

/// The windows of the meals' content in slot order (slot 1 first); a row cut short is not a window.
std::vector<MealWindow> mealWindows(const ActivityContentRow& meals);
/// Those of the table, or none without the meals' content.
std::vector<MealWindow> mealWindows();
