#include "protocol/player.h"

#include <cctype>

#include "engine/text/Utf8.h"

bool isNameCharacter(char32_t character) {
    return (character >= U'\u4E00' && character <= U'\u9FFF') || (character < 0x80 && std::isalnum(int(character)));
}

bool isRenameText(std::string_view name) {
    return std::ranges::all_of(utf8::decode(name), [](char32_t character) { return character >= 0x80 && isNameCharacter(character); });
}
