#include "engine/text/LineBreaking.h"

#include <string_view>

namespace {

constexpr std::u32string_view kClosing = U"，。、！？；：）》〉」』】〕”’…—～·％,.!?;:)]}%";
constexpr std::u32string_view kOpening = U"（《〈「『【〔“‘￥([{$";
/// Forgives the rounding of a width that was summed in another order.
constexpr double kTolerance = 0.01;

bool standsAlone(char32_t character) {
    return character >= 0x2E80;
}

bool mayBreakBetween(char32_t before, char32_t after) {
    if (after == ' ' || kClosing.find(after) != kClosing.npos || kOpening.find(before) != kOpening.npos) return false;
    const bool afterHyphen = before == '-' && (after < '0' || after > '9');
    return before == ' ' || before == U'…' || afterHyphen || standsAlone(before) || standsAlone(after);
}

/// Where the line that starts at `begin` ends: at a line feed, at the end, or where it must be broken.
size_t findLineEnd(std::span<const TextAtom> atoms, size_t begin, double maxWidth, double spacing) {
    double width = -spacing;
    for (size_t i = begin; i < atoms.size(); ++i) {
        if (atoms[i].character == '\n') return i;
        width += atoms[i].advance + spacing;
        if (maxWidth <= 0 || width <= maxWidth + kTolerance || i == begin) continue;
        if (atoms[i].character == ' ') return i;
        for (size_t end = i; end > begin; --end) {
            if (mayBreakBetween(atoms[end - 1].character, atoms[end].character)) return end;
        }
        return i;
    }
    return atoms.size();
}

}  // namespace

std::vector<TextLine> breakLines(std::span<const TextAtom> atoms, double maxWidth, double spacing) {
    const auto is = [&](size_t index, char32_t c) { return index < atoms.size() && atoms[index].character == c; };
    std::vector<TextLine> lines;
    for (size_t begin = 0;;) {
        size_t next = findLineEnd(atoms, begin, maxWidth, spacing);
        TextLine line{begin, next};
        if (next < atoms.size() && !is(next, '\n')) {
            while (line.end > begin && is(line.end - 1, ' ')) --line.end;
            while (is(next, ' ')) ++next;
        }
        for (size_t i = begin; i < line.end; ++i) line.width += atoms[i].advance + (i > begin ? spacing : 0);
        lines.push_back(line);
        if (next >= atoms.size()) return lines;
        begin = is(next, '\n') ? next + 1 : next;
    }
}
