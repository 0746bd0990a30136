/*
 * Cuts a row of atoms into lines greedily, then evens out the ends of paragraphs. `breakLines`
 * asks `findLineEnd` for each end, drops the blanks around a forced break and measures what is
 * left. `avoidLoneCharacter` runs last, since it shifts the border between two finished lines.
 */
#include "engine/text/LineBreaking.h"

#include <string_view>

namespace {

constexpr std::u32string_view kClosing = U"，。、！？；：）》〉」』】〕”’…—～·％,.!?;:)]}%";
constexpr std::u32string_view kOpening = U"（《〈「『【〔“‘￥([{$";
/// Forgives the rounding of a width that was summed in another order.
constexpr double kTolerance = 0.01;

bool standsAlone(char32_t character) {
    // Holds for inline objects too, as `kObject` lies above this bound; a line may break on either
    // side of them.
    return character >= 0x2E80;
}

bool mayBreakBetween(char32_t before, char32_t after) {
    if (after == ' ' || kClosing.find(after) != kClosing.npos || kOpening.find(before) != kOpening.npos) return false;
    // A hyphen before a digit holds, so "-5" stays whole, while "well-known" may break after its
    // hyphen.
    const bool afterHyphen = before == '-' && (after < '0' || after > '9');
    return before == ' ' || before == U'…' || afterHyphen || standsAlone(before) || standsAlone(after);
}

/// Where the line that starts at `begin` ends: at a line feed, at the end, or where it must be broken.
size_t findLineEnd(std::span<const TextAtom> atoms, size_t begin, double maxWidth, double spacing) {
    // Starting one gap below zero cancels the first atom's spacing: three atoms of 10 with spacing
    // 2 make 34.
    double width = -spacing;
    for (size_t i = begin; i < atoms.size(); ++i) {
        if (atoms[i].character == '\n') return i;
        width += atoms[i].advance + spacing;
        // The first atom is accepted at any width; otherwise a narrow line would end where it
        // began and the caller would never advance.
        if (maxWidth <= 0 || width <= maxWidth + kTolerance || i == begin) continue;
        if (atoms[i].character == ' ') return i;
        // Walks back from the atom that did not fit. With "ab cd" at 10 each and a width of 30,
        // "c" overflows and the break falls before it; the blank is trimmed later.
        for (size_t end = i; end > begin; --end) {
            if (mayBreakBetween(atoms[end - 1].character, atoms[end].character)) return end;
        }
        return i;
    }
    return atoms.size();
}

double widthOf(std::span<const TextAtom> atoms, const TextLine& line, double spacing) {
    double width = 0;
    for (size_t i = line.begin; i < line.end; ++i) width += atoms[i].advance + (i > line.begin ? spacing : 0);
    return width;
}

/// A paragraph whose last line would hold one character alone takes one more down from the line before, which still
/// keeps two, so that it keeps its number of lines.
void avoidLoneCharacter(std::span<const TextAtom> atoms, std::vector<TextLine>& lines, double maxWidth,
                        double spacing) {
    for (size_t k = 1; k < lines.size(); ++k) {
        TextLine &before = lines[k - 1], &last = lines[k];
        const bool endsParagraph = last.end >= atoms.size() || atoms[last.end].character == '\n';
        // Different borders mean that a blank or a line feed was dropped between the lines, so
        // they are left alone.
        if (!endsParagraph || before.end != last.begin || last.end != last.begin + 1 || before.end < before.begin + 3)
            continue;
        const size_t moved = before.end - 1;
        if (!standsAlone(atoms[last.begin].character) ||
            !mayBreakBetween(atoms[moved - 1].character, atoms[moved].character))
            continue;
        // Seven Chinese characters in a width of six first break as 6 and 1, and end as 5 and 2.
        const TextLine shorter{before.begin, moved}, longer{moved, last.end};
        const double width = widthOf(atoms, longer, spacing);
        if (maxWidth > 0 && width > maxWidth + kTolerance) continue;
        before = {shorter.begin, shorter.end, widthOf(atoms, shorter, spacing)};
        last = {longer.begin, longer.end, width};
    }
}

}  // namespace

std::vector<TextLine> breakLines(std::span<const TextAtom> atoms, double maxWidth, double spacing) {
    const auto is = [&](size_t index, char32_t c) { return index < atoms.size() && atoms[index].character == c; };
    std::vector<TextLine> lines;
    for (size_t begin = 0;;) {
        size_t next = findLineEnd(atoms, begin, maxWidth, spacing);
        TextLine line{begin, next};
        // Only a break forced by the width drops blanks; those before a line feed or at the end of
        // the text stay and count.
        if (next < atoms.size() && !is(next, '\n')) {
            while (line.end > begin && is(line.end - 1, ' ')) --line.end;
            while (is(next, ' ')) ++next;
        }
        line.width = widthOf(atoms, line, spacing);
        lines.push_back(line);
        if (next >= atoms.size()) break;
        // A line feed right after a forced break is consumed with it and adds no empty line. One
        // at the very end of the text does: "a" and a line feed make two lines.
        begin = is(next, '\n') ? next + 1 : next;
    }
    if (maxWidth > 0) avoidLoneCharacter(atoms, lines, maxWidth, spacing);
    return lines;
}
