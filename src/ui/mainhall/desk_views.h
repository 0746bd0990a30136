#pragma once

#include <optional>
#include <string>

class Node;

/// What the protagonist's views at the desk share: her speech bubble and the fatigue line.
namespace desk_views {

/// Shows the bubble for 5 s and hides it for 5 s, for ever, each time with one of the five texts of the key stem
/// drawn at random; a first text, when given, is the first shown.
void startBubble(Node& dialog, const std::string& keyStem, std::optional<std::string> first = {});

/// The line "fatigue change current/cap", centred in its panel.
void showFatigueLine(Node& line, const std::string& change, const std::string& fatigue);

}  // namespace desk_views
