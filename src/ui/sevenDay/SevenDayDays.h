#pragma once

#include <optional>

class Node;

/// What the event page and the rank page share of their day lists.
namespace seven_day {

/// Draws a day's entry: its name and icon, focused when selected, locked while the day is.
void drawDayEntry(Node& entry, int day, int selected, bool red);
/// The list position (from 0) that the list starts scrolled to, for a selected day beyond the first four of its set.
std::optional<int> positionToShow(int selected);

}  // namespace seven_day
