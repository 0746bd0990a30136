#pragma once

#include <string>
#include <string_view>
#include <vector>

/// UTF-8 texts by character. Any bytes are safe: each one that starts no valid sequence is a character of its own.
namespace utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

/// The character at `offset`, which moves past it; `kReplacement` for an invalid byte, or at the end of the text.
char32_t next(std::string_view text, size_t& offset);
/// Where the character that ends at `offset` begins.
size_t previous(std::string_view text, size_t offset);

/// A surrogate, or a value beyond Unicode, is written as `kReplacement`.
void append(std::string& text, char32_t character);
std::string encode(std::u32string_view characters);
std::u32string decode(std::string_view text);

bool isValid(std::string_view text);
/// With `kReplacement` in place of each invalid byte.
std::string sanitized(std::string_view text);

/// The number of characters.
size_t length(std::string_view text);
/// The width in half-width columns: 1 for each ASCII character, 2 for every other.
size_t columns(std::string_view text);

/// Each character as a text.
std::vector<std::string> characters(std::string_view text);
/// At most `count` characters from the one at index `first`, counted from 0.
std::string_view substr(std::string_view text, size_t first, size_t count = std::string_view::npos);
/// The characters that begin within the first `width` columns.
std::string_view leadingColumns(std::string_view text, size_t width);

}  // namespace utf8
