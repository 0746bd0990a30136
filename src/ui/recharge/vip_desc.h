#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

class Node;

/// One line of a VIP level's privileges: its text without the colour marker, and the marker's letter (G, R or B), or
/// 0 for a plain line.
struct VipDescLine {
    std::string text;
    char colour = 0;
};

VipDescLine readVipDescLine(std::string line);

/// The colours of the lines, by marker.
struct VipDescColours {
    Color plain = Color::rgb(0x4d4f63);
    Color green = Color::rgb(0x2f8a3c);
    Color red = Color::rgb(0xd0342c);
    Color blue = Color::rgb(0x2f62c0);
    /// 0 keeps the model's size.
    double fontSize = 0;
};

/// Empties the list and fills it with a text cloned from the model for each line.
void fillVipDesc(Node& list, const Node& model, const std::vector<std::string>& lines, const VipDescColours& colours);
