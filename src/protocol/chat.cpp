/*
 * Measures a chat line and decides whether it is refused: `refusalOf` judges the total from
 * `lengthOf`, which splits the text at brackets and weighs each piece through the other two
 * functions.
 */
#include "protocol/chat.h"

#include <algorithm>

#include "protocol/result_code.h"

namespace ChatText {

bool isEmojiCode(std::string_view segment) {
    if (segment.size() != 3 || segment[0] != '0' || !std::ranges::all_of(segment, [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int code = (segment[1] - '0') * 10 + (segment[2] - '0');
    return code >= 1 && code <= kEmojiCount;
}

double charactersOf(std::string_view text) {
    const auto high = std::ranges::count_if(text, [](char byte) { return static_cast<unsigned char>(byte) > 127; });
    return double(text.size()) - double(high) * 2 / 3.0;
}

double lengthOf(std::string_view text) {
    double length = 0;
    size_t start = 0;
    while (start <= text.size()) {
        // Without a further bracket, `min` turns `npos` into the text's end, and `start` then
        // passes it, ending the loop. "[001]" gives "", "001" and "", thus 0 + 5 + 0.
        const size_t cut = std::min(text.find_first_of("[]", start), text.size());
        const std::string_view segment = text.substr(start, cut - start);
        length += isEmojiCode(segment) ? kEmojiLength : charactersOf(segment);
        start = cut + 1;
    }
    return length;
}

int refusalOf(std::string_view text) {
    const double length = lengthOf(text);
    if (length <= 0) return ChatCode::EmptyText;
    return length > kLongestText ? ResultCode::TooLong : ResultCode::Ok;
}

}  // namespace ChatText
