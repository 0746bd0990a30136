#pragma once

#include <string>

/// One line of a VIP level's privileges: its text without the colour marker, and the marker's letter (G, R or B), or
/// 0 for a plain line.
struct VipDescLine {
    std::string text;
    char colour = 0;
};

VipDescLine readVipDescLine(std::string line);
