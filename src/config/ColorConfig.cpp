/*
 * Reads colours from the colour table's lists of numbers. An empty list gives the default colour,
 * or no outline at all.
 */
#include "config/ColorConfig.h"

const ColorTable ColorConfig;

namespace {

Color toColor(const std::vector<int>& parts) {
    if (parts.empty()) return {};
    // A list shorter than three parts is filled up with 0.
    const auto part = [&](size_t index) { return uint8_t(index < parts.size() ? parts[index] : 0); };
    return {part(0), part(1), part(2)};
}

}  // namespace

ColorTable::ColorTable() : ConfigTable("ColorConfig") {}

Color ColorTable::color(Code id) const {
    return toColor(get(id).color);
}

Color ColorTable::color2(Code id) const {
    return toColor(get(id).color2);
}

std::optional<Color> ColorTable::outline(Code id) const {
    const std::vector<int>& parts = get(id).outline;
    return parts.empty() ? std::nullopt : std::optional(toColor(parts));
}

std::optional<Color> ColorTable::alternativeOf(Color color) const {
    for (const ColorRow& row : rows()) {
        // The alpha is set to 255 before comparing, so a half-transparent colour still finds its
        // row.
        if (toColor(row.color) == color.withAlpha(255)) return toColor(row.color2);
    }
    return std::nullopt;
}
