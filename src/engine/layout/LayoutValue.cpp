/*
 * Parses an attribute's text on demand and throws when it does not fit. The readers of several
 * numbers split it with words and pass the parts to numberOf, while flag and choice look up the
 * whole text with indexAmong.
 */
#include "engine/layout/LayoutValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Error.h"

std::vector<std::string> LayoutValue::words() const {
    constexpr const char* kSpaces = " \t\r\n";
    std::vector<std::string> words;
    for (size_t start = text_.find_first_not_of(kSpaces); start != std::string::npos;) {
        const size_t end = text_.find_first_of(kSpaces, start);
        words.push_back(text_.substr(start, end - start));
        // After the last word end is npos, from where this search finds nothing, so the loop ends.
        start = text_.find_first_not_of(kSpaces, end);
    }
    return words;
}

double LayoutValue::numberOf(std::string_view word) {
    // std::from_chars takes no leading plus, but does take "inf" and "nan", hence the finite check
    // below. Leftovers, as in "12px", fail too.
    const std::string_view digits = word.starts_with('+') ? word.substr(1) : word;
    double number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(number)) {
        fail("\"%s\" is not a number", word);
    }
    return number;
}

double LayoutValue::number() const {
    return numberOf(text_);
}

int LayoutValue::integer() const {
    const double value = number();
    // "3.0" passes as 3 and "3.5" fails; the range check keeps the cast defined.
    if (value != std::floor(value) || std::abs(value) > INT32_MAX) fail("\"%s\" is not a whole number", text_);
    return int(value);
}

bool LayoutValue::flag() const {
    return indexAmong({"false", "true"}) == 1;
}

Vec2 LayoutValue::vec2() const {
    const auto parts = words();
    if (parts.empty() || parts.size() > 2) fail("one or two numbers are needed");
    return {numberOf(parts.front()), numberOf(parts.back())};
}

Size LayoutValue::size() const {
    const Vec2 sides = vec2();
    return {sides.x, sides.y};
}

Insets LayoutValue::insets() const {
    const auto parts = words();
    if (parts.size() != 1 && parts.size() != 2 && parts.size() != 4) fail("one, two or four numbers are needed");
    // The index wraps around, so "4 8" is read as 4, 8, 4, 8.
    const auto side = [&](size_t index) { return numberOf(parts[index % parts.size()]); };
    return {side(0), side(1), side(2), side(3)};
}

Color LayoutValue::colorOf(std::string_view word) const {
    // Named colours come first, so a name hides whatever Color::parse would make of the same word.
    if (const auto named = colors_.find(word); named != colors_.end()) return named->second;
    const std::optional<Color> color = Color::parse(word);
    if (!color) fail("\"%s\" is not a colour", word);
    return *color;
}

// The template choice casts this index, so its names must follow the enumerators' order, starting
// at zero.
int LayoutValue::indexAmong(std::initializer_list<std::string_view> names) const {
    const auto found = std::ranges::find(names, text_);
    if (found != names.end()) return int(found - names.begin());
    std::string list;
    for (const std::string_view name : names) list += (list.empty() ? "" : ", ") + std::string(name);
    fail("\"%s\" is none of %s", text_, list);
}
