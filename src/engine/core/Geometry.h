#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

/// A point or offset in design units; y points up.
struct Vec2 {
    double x = 0;
    double y = 0;

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(double factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(double divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    bool operator==(const Vec2&) const = default;

    double length() const { return std::hypot(x, y); }
    double distanceTo(Vec2 other) const { return (*this - other).length(); }
    /// Of length 1; the zero vector stays zero.
    Vec2 normalized() const {
        const double size = length();
        return size > 0 ? *this / size : *this;
    }
    constexpr Vec2 lerp(Vec2 to, double fraction) const { return *this + (to - *this) * fraction; }
};

struct Size {
    double width = 0;
    double height = 0;

    constexpr Size operator*(double factor) const { return {width * factor, height * factor}; }
    constexpr Vec2 center() const { return {width / 2, height / 2}; }
    bool operator==(const Size&) const = default;
};

/// An upright rectangle given by its bottom-left corner.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    constexpr double right() const { return x + width; }
    constexpr double top() const { return y + height; }
    constexpr Vec2 origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= top(); }
    // In the header, as the rest: a busy frame asks thousands of boxes whether they meet and where.
    constexpr bool intersects(const Rect& other) const {
        return x <= other.right() && other.x <= right() && y <= other.top() && other.y <= top();
    }
    constexpr Rect intersection(const Rect& other) const {
        const double left = std::max(x, other.x), bottom = std::max(y, other.y);
        return {left, bottom, std::max(0.0, std::min(right(), other.right()) - left),
                std::max(0.0, std::min(top(), other.top()) - bottom)};
    }
    constexpr Rect unionWith(const Rect& other) const {
        const double left = std::min(x, other.x), bottom = std::min(y, other.y);
        return {left, bottom, std::max(right(), other.right()) - left, std::max(top(), other.top()) - bottom};
    }
    bool operator==(const Rect&) const = default;
};

/// Distances from the four edges, in the order that style sheets use.
struct Insets {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;

    bool operator==(const Insets&) const = default;
};

/// Maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The upright box around the transformed rectangle.
    Rect bounds(const Rect& rect) const {
        const Vec2 middle = apply(rect.center());
        const double width = std::abs(a * rect.width) + std::abs(c * rect.height);
        const double height = std::abs(b * rect.width) + std::abs(d * rect.height);
        return {middle.x - width / 2, middle.y - height / 2, width, height};
    }
    /// `inner` first, then this.
    constexpr Affine operator*(const Affine& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    /// A transform that has collapsed to a line or point inverts to one that maps everything far away.
    Affine inverted() const {
        constexpr double kFarAway = 1e9;
        const double det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, kFarAway, kFarAway};
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    bool operator==(const Affine&) const = default;
};

/// A colour with straight (not premultiplied) alpha.
struct Color {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    static constexpr Color rgb(uint32_t hex) { return {uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex)}; }
    /// Reads "#rrggbb" or "#rrggbbaa"; the "#" is optional.
    static std::optional<Color> parse(std::string_view text);

    constexpr Color withAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const {
        return {uint8_t(r * o.r / 255), uint8_t(g * o.g / 255), uint8_t(b * o.b / 255), uint8_t(a * o.a / 255)};
    }
    Color lerp(Color to, double fraction) const;
    bool operator==(const Color&) const = default;
};
