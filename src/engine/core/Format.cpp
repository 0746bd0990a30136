/*
 * Fills printf-style patterns from a list of `Value`s. `formatList` copies the plain text and
 * hands what follows each "%" to `takeConversion`; `convert` then prints the next argument. The
 * pattern itself never reaches `snprintf`: it gets a format rebuilt from checked flags and a
 * checked letter.
 */
#include "engine/core/Format.h"

#include <cstdio>

namespace {

/// One conversion of a pattern: "%", flags, width, precision and a letter.
struct Conversion {
    std::string flags;
    int width = 0;
    // Negative means not given, which `snprintf` takes in the same sense.
    int precision = -1;
    char letter = 0;
};

/// At most two digits, so that no pattern can ask for a huge text.
int takeNumber(std::string_view& rest) {
    int number = 0;
    // A third digit stays in the text and spoils the conversion: "%100d" takes 10, finds "0" where
    // the letter should be, and prints as it stands.
    for (int digits = 0; digits < 2 && !rest.empty() && rest[0] >= '0' && rest[0] <= '9'; ++digits) {
        number = number * 10 + (rest[0] - '0');
        rest.remove_prefix(1);
    }
    return number;
}

// Moves `pattern` on just when the conversion is complete, so that a failed one can be printed as
// text.
std::optional<Conversion> takeConversion(std::string_view& pattern) {
    std::string_view rest = pattern;
    Conversion conversion;
    while (!rest.empty() && std::string_view("-+0#").find(rest[0]) != rest.npos) {
        conversion.flags += rest[0];
        rest.remove_prefix(1);
    }
    conversion.width = takeNumber(rest);
    if (rest.starts_with('.')) {
        rest.remove_prefix(1);
        conversion.precision = takeNumber(rest);
    }
    if (rest.empty() || std::string_view("sdiuxXfeg").find(rest[0]) == rest.npos) return std::nullopt;
    conversion.letter = rest[0];
    pattern = rest.substr(1);
    return conversion;
}

std::string convert(const Conversion& conversion, const Value& argument) {
    const char letter = conversion.letter;
    // A text that is no number prints as text under any letter.
    if (letter == 's' || !argument.toNumber()) {
        const std::string text = argument.toString();
        const std::string padding(text.size() < size_t(conversion.width) ? conversion.width - text.size() : 0, ' ');
        return conversion.flags.find('-') == text.npos ? padding + text : text + padding;
    }
    // Large enough for the longest real: 309 digits, a sign, a point and at most 99 decimals.
    char buffer[512];
    // "%-5.2f" becomes "%-*.*f", with 5 and 2 passed as arguments.
    const std::string start = "%" + conversion.flags + "*.*";
    if (letter == 'f' || letter == 'e' || letter == 'g') {
        std::snprintf(buffer, sizeof buffer, (start + letter).c_str(), conversion.width, conversion.precision,
                      argument.asReal());
    } else {
        // `%u` prints as signed, so -1 stays "-1".
        std::snprintf(buffer, sizeof buffer, (start + "ll" + (letter == 'u' ? 'd' : letter)).c_str(), conversion.width,
                      conversion.precision, static_cast<long long>(argument.asInt64()));
    }
    return buffer;
}

}  // namespace

std::string formatList(std::string_view pattern, std::span<const Value> arguments) {
    std::string result;
    size_t next = 0;
    for (size_t percent; (percent = pattern.find('%')) != pattern.npos;) {
        result += pattern.substr(0, percent);
        pattern.remove_prefix(percent + 1);
        if (const auto conversion = takeConversion(pattern)) {
            if (next < arguments.size()) result += convert(*conversion, arguments[next++]);
        } else {
            result += '%';
            // "%%" gives one "%".
            if (pattern.starts_with('%')) pattern.remove_prefix(1);
        }
    }
    return result += pattern;
}
