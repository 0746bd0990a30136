/*
 * Parses hexadecimal colour texts and blends two colours channel by channel.
 */
#include "engine/core/Geometry.h"

#include <algorithm>
#include <charconv>

std::optional<Color> Color::parse(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    uint32_t hex = 0;
    if (std::from_chars(text.begin(), text.end(), hex, 16).ptr != text.end()) return std::nullopt;
    // The last two of eight digits are the alpha: "11223380" gives 112233 with alpha 128.
    return text.size() == 6 ? rgb(hex) : rgb(hex >> 8).withAlpha(uint8_t(hex));
}

Color Color::lerp(Color to, double fraction) const {
    const auto mix = [fraction](uint8_t from, uint8_t target) {
        // The clamp keeps fractions outside 0 to 1 from wrapping around.
        return uint8_t(std::clamp(std::lround(from + (target - from) * fraction), 0L, 255L));
    };
    return {mix(r, to.r), mix(g, to.g), mix(b, to.b), mix(a, to.a)};
}
