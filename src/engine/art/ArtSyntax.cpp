/*
 * Turns the text of art files into words, recipes and values. splitWords breaks a line into words,
 * and parseRecipe sorts these into a name, parameters and layers, leaving any holes as written.
 * Holes are filled separately: fillVariables passes each one to evaluate, which either puts in a
 * variable's text or has calculate work out a number. Malformed input ends in fail().
 */
#include "engine/art/ArtSyntax.h"

#include <charconv>

namespace art {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isNameCharacter(char c) {
    return isDigit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string_view leadingName(std::string_view text) {
    return text.substr(0, std::ranges::find_if_not(text, isNameCharacter) - text.begin());
}

// The whole text must be a number, so "12px" gives nothing. from_chars also reads "inf" and "nan",
// which the last test turns away.
std::optional<double> parseNumber(std::string_view text) {
    double value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

const std::string& variable(std::string_view name, const ArtParams& variables) {
    const std::string* value = variables.find(name);
    if (!value) fail("unknown variable \"%s\"", name);
    return *value;
}

/// Products bind before sums; there are no brackets.
double calculate(std::string_view sum, const ArtParams& variables) {
    // Cutting at the last operator makes equals bind from the left: "10-3-2" is (10-3)-2 = 5,
    // where a cut at the first would give 9. A sign at the very start has nothing to its left and
    // counts from 0, so "-5" is 0-5.
    if (const size_t cut = sum.find_last_of("+-"); cut != sum.npos) {
        const double left = cut == 0 ? 0 : calculate(sum.substr(0, cut), variables);
        const double right = calculate(sum.substr(cut + 1), variables);
        return sum[cut] == '+' ? left + right : left - right;
    }
    // No sum is left by now, so "w-2*3" with w=10 has become 10 and "2*3", which gives 4.
    if (const size_t cut = sum.find_last_of("*/%"); cut != sum.npos) {
        const double left = calculate(sum.substr(0, cut), variables);
        const double right = calculate(sum.substr(cut + 1), variables);
        if (sum[cut] == '*') return left * right;
        if (right == 0) fail("\"%s\" divides by zero", sum);
        return sum[cut] == '/' ? left / right : std::fmod(left, right);
    }
    if (const auto literal = parseNumber(sum)) return *literal;
    // The variable must hold a plain number; a sum inside its value is not worked out.
    return toNumber(variable(sum, variables));
}

void addParameter(const std::string& word, ArtParams& params) {
    const size_t equals = word.find('=');
    if (word == "*") {
        params.set("*", "");
    } else if (equals != word.npos) {
        // Only the first "=" parts name from value, so a value may contain more of them.
        params.set(word.substr(0, equals), word.substr(equals + 1));
    } else if (isDigit(word[0]) || word[0] == '{') {
        // A bare word such as "64x32" or "{w}x{h}" is short for size=.
        params.set("size", word);
    } else {
        fail("expected name=value, not \"%s\"", word);
    }
}

}  // namespace

std::vector<std::string> split(std::string_view text, char separator) {
    // There is always at least one part, and empty ones are kept: "a,,b" gives three.
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// Quotes are dropped and what they hold joins the word around them, so text="Big win" is the one
// word text=Big win. Empty words are left out.
std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words(1);
    bool quoted = false;
    // Each run up to the next quote, or blank outside quotes, joins the word at once.
    for (size_t at = 0; at < line.size();) {
        const size_t end = std::min(quoted ? line.find('"', at) : line.find_first_of("\" \t\r", at), line.size());
        words.back().append(line.substr(at, end - at));
        if (end == line.size()) break;
        at = end + 1;
        if (line[end] == '"') {
            quoted = !quoted;
        } else if (words.back() == "#") {
            break;
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (quoted) fail("a quote is not closed");
    if (words.back().empty() || words.back() == "#") words.pop_back();
    return words;
}

double toNumber(std::string_view text) {
    const auto value = parseNumber(text);
    if (!value) fail("\"%s\" is not a number", text);
    return *value;
}

Size toSize(std::string_view text) {
    const std::vector<std::string> sides = split(text, 'x');
    if (sides.size() != 2) fail("\"%s\" is not a size", text);
    return {toNumber(sides[0]), toNumber(sides[1])};
}

// Takes "coin 64x64 : disc c=gold | ring w=2" to the name "coin" with size=64x64 and the layers
// disc and ring, each with its own parameter. Once a layer has begun, parameters go to the latest
// one and no longer to the recipe. A separator must be a word of its own, and one at the end adds
// nothing.
Recipe parseRecipe(std::span<const std::string> words) {
    if (words.empty()) fail("the entry has no name");
    Recipe recipe{.name = words[0]};
    bool startsLayer = false;
    for (const std::string& word : words.subspan(1)) {
        if (word == ":" || word == "|") {
            startsLayer = true;
        } else if (std::exchange(startsLayer, false)) {
            recipe.layers.push_back({word});
        } else {
            addParameter(word, recipe.layers.empty() ? recipe.params : recipe.layers.back().params);
        }
    }
    return recipe;
}

// Keeps what is not reserved: of size, alpha and c, only c is passed on.
ArtParams argumentsAmong(const ArtParams& params) {
    static const std::set<std::string_view> reserved = {"size",  "inset",  "box",  "at",   "scale", "rotate", "flip",
                                                        "alpha", "gray",   "tint", "blur", "grain", "bevel",  "outline",
                                                        "glow",  "shadow", "mode", "with", "*"};
    ArtParams arguments;
    for (const auto& [name, value] : params.entries()) {
        if (!reserved.contains(name)) arguments.set(name, value);
    }
    return arguments;
}

// A hole ends at the first "}", so holes cannot nest. The filled-in text is not searched again, so
// braces in a value stay as they are.
std::string fillHoles(std::string_view text, FunctionRef<std::string(std::string_view)> fill) {
    std::string result;
    for (size_t open; (open = text.find('{')) != text.npos;) {
        const size_t close = text.find('}', open);
        if (close == text.npos) fail("a brace is not closed");
        result += text.substr(0, open);
        result += fill(text.substr(open + 1, close - open - 1));
        text.remove_prefix(close + 1);
    }
    return result += text;
}

std::string evaluate(std::string_view hole, const ArtParams& variables) {
    const std::string_view name = leadingName(hole);
    // A hole such as "2*w" starts with a digit, which is no variable's name, and goes straight to
    // the calculation.
    if (!name.empty() && !isDigit(name[0])) {
        const std::string& value = variable(name, variables);
        // A lone variable is put in exactly as written, without rounding. One that is not a number
        // keeps the rest of the hole as text: "c-20" with c=gold gives "gold-20", which a colour
        // reads as darker gold. With w=64, "w/2" is calculated instead and gives 32.
        if (name == hole || !parseNumber(value)) return value + std::string(hole.substr(name.size()));
    }
    // Rounds to three decimals, so 1/3 becomes 0.333.
    return fmt::format("{}", std::round(calculate(hole, variables) * 1000) / 1000);
}

std::string fillVariables(std::string_view text, const ArtParams& variables) {
    return fillHoles(text, [&](std::string_view hole) { return evaluate(hole, variables); });
}

}  // namespace art
