/*
 * Cuts the number list of the meals' content into windows and places a second of the day against
 * one of them, leaving the comparison to mealPhase, which works in minutes.
 */
#include "config/MealWindows.h"

#include "config/ActivityContentConfig.h"

namespace {
constexpr int64_t kSecondsPerMinute = 60;
constexpr size_t kNumbersPerWindow = 4;
}  // namespace

// Integer division drops towards zero, so negative seconds need their own branch: -1 gives minute
// -1 and -61 gives -2, while 3659 gives 60.
MealPhase mealPhaseAt(const MealWindow& window, int64_t secondOfDay) {
    // Floored, so that a second before midnight is a minute before the first.
    const int64_t minute = secondOfDay >= 0 ? secondOfDay / kSecondsPerMinute
                                            : -((-secondOfDay + kSecondsPerMinute - 1) / kSecondsPerMinute);
    return mealPhase(window, int(minute));
}

std::vector<MealWindow> mealWindows(const ActivityContentRow& meals) {
    std::vector<MealWindow> windows;
    const std::vector<int>& numbers = meals.param;
    for (size_t at = 0; at + kNumbersPerWindow <= numbers.size(); at += kNumbersPerWindow) {
        windows.push_back(
            {.start = numbers[at], .length = numbers[at + 1], .amount = numbers[at + 2], .price = numbers[at + 3]});
    }
    return windows;
}

std::vector<MealWindow> mealWindows() {
    const ActivityContentRow* meals = ActivityContentConfig.find(kMealContent);
    return meals ? mealWindows(*meals) : std::vector<MealWindow>{};
}
