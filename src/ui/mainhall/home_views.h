#pragma once

#include <cstdint>
#include <optional>
#include <string>

class Node;

/// What the home city's views share: durations, and at the desk the protagonist's speech bubble and the fatigue line.
namespace home_views {

/// Hours, minutes and seconds of two digits each, the hours not limited to 24; zeros for a time gone by.
std::string durationText(int64_t seconds);

/// Shows the bubble for 5 s and hides it for 5 s, for ever, each time with one of the five texts of the key stem
/// drawn at random; a first text, when given, is the first shown.
void startBubble(Node& dialog, const std::string& keyStem, std::optional<std::string> first = {});

/// The line "fatigue change current/cap", centred in its panel.
void showFatigueLine(Node& line, const std::string& change, const std::string& fatigue);

}  // namespace home_views
