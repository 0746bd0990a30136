/*
 * Judges single name characters by code point and whole rename texts byte by byte, where an empty
 * text passes.
 */
#include "protocol/player.h"

#include <algorithm>
#include <cctype>

bool isNameCharacter(char32_t character) {
    return (character >= U'\u4E00' && character <= U'\u9FFF') || (character < 0x80 && std::isalnum(int(character)));
}

bool isRenameText(std::string_view name) {
    return std::ranges::none_of(name, [](char byte) { return static_cast<unsigned char>(byte) <= 127; });
}
