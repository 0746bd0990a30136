/*
 * Cuts, measures and converts UTF-8 text. Functions that depend on character boundaries walk the
 * list from `characters`, while those that search for whole strings or ASCII letters work on
 * bytes, which is sound because UTF-8 never uses ASCII bytes inside a longer character. Nothing
 * here changes its input: results are new strings, numbers, or views into the text given.
 */
#include "util/string_util.h"

#include <charconv>
#include <optional>

#include "engine/text/Utf8.h"

namespace string_util {
namespace {

int widthOf(std::string_view character) {
    return character.size() == 1 ? 1 : 2;
}

constexpr size_t kEscapeSize = 6;

std::optional<uint32_t> escapeAt(std::string_view text, size_t at) {
    if (text.size() < at + kEscapeSize || text.substr(at, 2) != "\\u") return std::nullopt;
    uint32_t unit = 0;
    const char* end = text.data() + at + kEscapeSize;
    return std::from_chars(text.data() + at + 2, end, unit, 16).ptr == end ? std::optional(unit) : std::nullopt;
}

}  // namespace

// The pieces are views into `text`, which must outlive them.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> list;
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        utf8::next(text, offset);
        list.push_back(text.substr(start, offset - start));
    }
    return list;
}

int utf8len2(std::string_view text) {
    return int(utf8::length(text));
}

int utf8AllToEnglishLen(std::string_view text) {
    int width = 0;
    for (const std::string_view character : characters(text)) width += widthOf(character);
    return width;
}

std::string utf8sub(std::string_view text, int first, int width) {
    std::string taken;
    for (const std::string_view character : characters(text)) {
        // A `first` of 1 or less starts at the beginning. The width is tested before a character
        // is added: from "a中b", position 2 and width 1 give "中", which leaves -1 and ends the
        // loop.
        if (--first > 0) continue;
        if (width <= 0) break;
        taken += character;
        width -= widthOf(character);
    }
    return taken;
}

std::vector<std::string> split_string(std::string_view text, std::string_view separators) {
    const auto marks = characters(separators);
    std::vector<std::string> pieces(1);
    for (const std::string_view character : characters(text)) {
        if (std::ranges::find(marks, character) == marks.end()) {
            pieces.back() += character;
        } else {
            pieces.emplace_back();
        }
    }
    // Adjacent or outer separators leave empty pieces, removed here: ";a;;b" gives "a" and "b",
    // and text made of separators alone gives an empty list.
    std::erase(pieces, "");
    return pieces;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at 0 forever, so it skips the loop and the whole text
    // becomes the one piece. The result thus has at least one piece, even for empty text.
    for (size_t at; !separator.empty() && (at = text.find(separator)) != text.npos;) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        // Comparing addresses, not contents, keeps the separator before later pieces that equal
        // the first.
        if (&piece != &pieces.front()) text += separator;
        text += piece;
    }
    return text;
}

std::string trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    return first == text.npos ? "" : std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // Replaced text is not searched again: "aaa" with "aa" turned into "a" gives "aa". An empty
    // `from` returns the text unchanged.
    return join(split(text, from), to);
}

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& letter : result) {
        if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
    }
    return result;
}

std::string unicode2utf8(std::string_view text) {
    constexpr uint32_t kHigh = 0xd800, kLow = 0xdc00, kHalfRange = 0x400;
    std::string result;
    for (size_t at = 0; at < text.size();) {
        const auto unit = escapeAt(text, at);
        if (!unit) {
            result += text[at++];
            continue;
        }
        at += kEscapeSize;
        const uint32_t next = escapeAt(text, at).value_or(0);
        // Unsigned subtraction wraps below the lower bound, so one comparison checks both ends of
        // the range. The 0 that stands for a missing second escape fails it too.
        if (*unit - kHigh < kHalfRange && next - kLow < kHalfRange) {
            utf8::append(result, 0x10000 + (*unit - kHigh) * kHalfRange + (next - kLow));
            at += kEscapeSize;
        } else {
            // A lone half of a pair is written as the replacement character.
            utf8::append(result, *unit);
        }
    }
    return result;
}

}  // namespace string_util

std::string getFileName(std::string_view path) {
    // Without a slash, `rfind` returns `npos`, and adding 1 wraps to 0, so nothing is removed.
    // "a/icon.tar.gz" gives "icon", and a path ending in a slash gives an empty name.
    path.remove_prefix(path.rfind('/') + 1);
    return std::string(path.substr(0, path.find('.')));
}
