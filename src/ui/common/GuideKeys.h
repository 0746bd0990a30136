#pragma once

#include <charconv>
#include <optional>
#include <string_view>

/// A guide path that a view reads itself, "KEY/NUMBER": the number, when the path is one of that key.
inline std::optional<int> guideKeyNumber(std::string_view path, std::string_view key) {
    if (!path.starts_with(key) || path.size() <= key.size() || path[key.size()] != '/') return std::nullopt;
    const std::string_view digits = path.substr(key.size() + 1);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}
