/*
 * Writes an integer's low `size` bytes, highest first, and folds bytes back into one; no bytes
 * read as 0.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline void appendBigEndian(std::string& bytes, uint64_t number, int size) {
    while (size-- > 0) bytes += char(number >> (8 * size));
}

inline uint64_t readBigEndian(std::string_view bytes) {
    uint64_t number = 0;
    for (const unsigned char byte : bytes) number = number << 8 | byte;
    return number;
}
