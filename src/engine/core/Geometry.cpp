#include "engine/core/Geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

double Vec2::length() const {
    return std::hypot(x, y);
}

Vec2 Vec2::normalized() const {
    const double size = length();
    return size > 0 ? *this / size : *this;
}

bool Rect::intersects(const Rect& other) const {
    return x <= other.right() && other.x <= right() && y <= other.top() && other.y <= top();
}

Rect Rect::intersection(const Rect& other) const {
    const double left = std::max(x, other.x), bottom = std::max(y, other.y);
    return {left, bottom, std::max(0.0, std::min(right(), other.right()) - left),
            std::max(0.0, std::min(top(), other.top()) - bottom)};
}

Rect Rect::unionWith(const Rect& other) const {
    const double left = std::min(x, other.x), bottom = std::min(y, other.y);
    return {left, bottom, std::max(right(), other.right()) - left, std::max(top(), other.top()) - bottom};
}

Rect Affine::bounds(const Rect& rect) const {
    const Vec2 middle = apply(rect.center());
    const double width = std::abs(a * rect.width) + std::abs(c * rect.height);
    const double height = std::abs(b * rect.width) + std::abs(d * rect.height);
    return {middle.x - width / 2, middle.y - height / 2, width, height};
}

Affine Affine::inverted() const {
    constexpr double kFarAway = 1e9;
    const double det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, kFarAway, kFarAway};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

std::optional<Color> Color::parse(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    uint32_t hex = 0;
    if (std::from_chars(text.begin(), text.end(), hex, 16).ptr != text.end()) return std::nullopt;
    return text.size() == 6 ? rgb(hex) : rgb(hex >> 8).withAlpha(uint8_t(hex));
}

Color Color::lerp(Color to, double fraction) const {
    const auto mix = [fraction](uint8_t from, uint8_t target) {
        return uint8_t(std::clamp(std::lround(from + (target - from) * fraction), 0L, 255L));
    };
    return {mix(r, to.r), mix(g, to.g), mix(b, to.b), mix(a, to.a)};
}
