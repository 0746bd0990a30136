/*
 * Converts between UTF-8 bytes and characters, and measures and cuts texts by character or by
 * column. The reading functions walk the text through `next`, which moves the offset by one valid
 * sequence, or by a single byte where there is none, so their loops end and agree on where
 * characters begin. Writing goes through `append`, so `encode` and `sanitized` share its check for
 * unwritable values.
 */
#include "engine/text/Utf8.h"

#include <algorithm>

namespace utf8 {
namespace {

constexpr size_t kMaxSequence = 4;

bool isContinuation(char byte) {
    return (byte & 0xC0) == 0x80;
}

bool isScalar(char32_t value) {
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

size_t skip(std::string_view text, size_t offset, size_t count) {
    for (; count > 0 && offset < text.size(); --count) next(text, offset);
    return offset;
}

}  // namespace

char32_t next(std::string_view text, size_t& offset) {
    if (offset >= text.size()) return kReplacement;
    const auto lead = static_cast<unsigned char>(text[offset++]);
    if (lead < 0x80) return lead;
    // A continuation byte (0x80 to 0xBF) cannot lead, nor can 0xF8 and above. `offset` has already
    // passed this one byte, so a failure here or below uses up exactly one byte.
    if (lead < 0xC0 || lead >= 0xF8) return kReplacement;

    const size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    if (text.size() - offset < following) return kReplacement;
    // The mask keeps the lead's own bits: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes.
    char32_t value = lead & (0x3F >> following);
    for (size_t i = 0; i < following; ++i) {
        if (!isContinuation(text[offset + i])) return kReplacement;
        value = value << 6 | (text[offset + i] & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Also rejects overlong forms: C0 80 would give 0, but two bytes must hold at least 0x80.
    if (value < kSmallest[following] || !isScalar(value)) return kReplacement;
    offset += following;
    return value;
}

size_t previous(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    if (offset == 0) return 0;
    // Steps back over at most three continuation bytes to a possible lead, then decodes forwards.
    // Unless that sequence ends exactly at `offset`, the last byte is a character of its own.
    size_t start = offset - 1;
    while (start > 0 && offset - start < kMaxSequence && isContinuation(text[start])) --start;
    return skip(text, start, 1) == offset ? start : offset - 1;
}

void append(std::string& text, char32_t character) {
    if (!isScalar(character)) character = kReplacement;
    const int following = character < 0x80 ? 0 : character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
    constexpr char32_t kLead[] = {0, 0xC0, 0xE0, 0xF0};
    // U+20AC has two following bytes: its top four bits make the lead E2, then six bits each make
    // 82 and AC.
    text += char(kLead[following] | character >> 6 * following);
    for (int i = following - 1; i >= 0; --i) text += char(0x80 | (character >> 6 * i & 0x3F));
}

std::string encode(std::u32string_view characters) {
    std::string text;
    for (char32_t character : characters) append(text, character);
    return text;
}

std::u32string decode(std::string_view text) {
    std::u32string decoded;
    for (size_t offset = 0; offset < text.size();) decoded += next(text, offset);
    return decoded;
}

bool isValid(std::string_view text) {
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        // A genuine U+FFFD takes three bytes, so a replacement that moved by only one marks an
        // invalid byte.
        if (next(text, offset) == kReplacement && offset == start + 1) return false;
    }
    return true;
}

std::string sanitized(std::string_view text) {
    return encode(decode(text));
}

size_t length(std::string_view text) {
    size_t count = 0;
    for (size_t offset = 0; offset < text.size(); ++count) next(text, offset);
    return count;
}

size_t columns(std::string_view text) {
    size_t width = 0;
    for (size_t offset = 0; offset < text.size();) width += next(text, offset) < 0x80 ? 1 : 2;
    return width;
}

std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> list;
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        next(text, offset);
        list.emplace_back(text.substr(start, offset - start));
    }
    return list;
}

std::string_view substr(std::string_view text, size_t first, size_t count) {
    const size_t start = skip(text, 0, first);
    return text.substr(start, skip(text, start, count) - start);
}

std::string_view leadingColumns(std::string_view text, size_t width) {
    size_t offset = 0;
    // The width is tested before each character, so a wide one may overrun it: 3 columns of two
    // wide characters return both, 4 columns in all.
    for (size_t used = 0; used < width && offset < text.size();) used += next(text, offset) < 0x80 ? 1 : 2;
    return text.substr(0, offset);
}

}  // namespace utf8
