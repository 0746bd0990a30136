#pragma once

#include <string>
#include <string_view>
#include <vector>

/// UTF-8 text helpers. Character positions count from 1.
namespace string_util {

/// The characters, each as its own bytes; a byte that starts no valid sequence is a character of its own.
std::vector<std::string_view> characters(std::string_view text);
/// The number of characters.
int utf8len2(std::string_view text);
/// The display width: 1 for an ASCII character, 2 for any other.
int utf8AllToEnglishLen(std::string_view text);
/// The characters from `first` on that fit the display width; the last may stick out by 1.
std::string utf8sub(std::string_view text, int first, int width);
/// The non-empty pieces between any of the separator characters.
std::vector<std::string> split_string(std::string_view text, std::string_view separators = ";");
/// Every piece between occurrences of the whole separator, empty ones too.
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);
std::string trim(std::string_view text);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
/// ASCII letters only.
std::string upper(std::string_view text);
/// Turns "\uXXXX" escapes into UTF-8 and leaves everything else alone.
std::string unicode2utf8(std::string_view text);

}  // namespace string_util

/// The last component of a path, cut before its first dot.
std::string getFileName(std::string_view path);
