#include "util/string_util.h"

#include <charconv>
#include <optional>

namespace string_util {
namespace {

size_t characterSize(unsigned char lead) {
    size_t size = 1;
    for (const int threshold : {192, 224, 240, 248, 252}) size += lead >= threshold;
    return size;
}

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

void appendUtf8(std::string& text, uint32_t code) {
    constexpr uint32_t kLeads[] = {0x00, 0xc0, 0xe0, 0xf0};
    const int following = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
    text += char(kLeads[following] | code >> (6 * following));
    for (int i = following - 1; i >= 0; --i) text += char(0x80 | (code >> (6 * i) & 0x3f));
}

}  // namespace

std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> list;
    for (size_t at = 0; at < text.size(); at += list.back().size())
        list.push_back(text.substr(at, characterSize(text[at])));
    return list;
}

int utf8len2(std::string_view text) {
    return int(characters(text).size());
}

int utf8AllToEnglishLen(std::string_view text) {
    int width = 0;
    for (const std::string_view character : characters(text)) width += widthOf(character);
    return width;
}

std::string utf8sub(std::string_view text, int first, int width) {
    std::string taken;
    for (const std::string_view character : characters(text)) {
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
    std::erase(pieces, "");
    return pieces;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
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
    constexpr uint32_t kHigh = 0xd800, kLow = 0xdc00, kHalfRange = 0x400, kReplacement = 0xfffd;
    std::string result;
    for (size_t at = 0; at < text.size();) {
        const auto unit = escapeAt(text, at);
        if (!unit) {
            result += text[at++];
            continue;
        }
        at += kEscapeSize;
        const uint32_t next = escapeAt(text, at).value_or(0);
        if (*unit - kHigh < kHalfRange && next - kLow < kHalfRange) {
            appendUtf8(result, 0x10000 + (*unit - kHigh) * kHalfRange + (next - kLow));
            at += kEscapeSize;
        } else {
            appendUtf8(result, *unit - kHigh < 2 * kHalfRange ? kReplacement : *unit);
        }
    }
    return result;
}

}  // namespace string_util

std::string getFileName(std::string_view path) {
    path.remove_prefix(path.rfind('/') + 1);
    return std::string(path.substr(0, path.find('.')));
}
