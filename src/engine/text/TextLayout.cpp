/*
 * Measures a text's characters, breaks them into lines and fits them into a box by wrapping,
 * shrinking or cutting. The constructor does all of this once; the queries for boxes, pens and
 * carets only read the result. Atoms and lines keep their measures at full font size, while `size`
 * and the places that the queries give have `scale` applied.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Services.h"
#include "engine/text/Fonts.h"
#include "engine/text/Utf8.h"

namespace {

constexpr double kLineHeightPerSize = 1.2;
constexpr double kShrinkStep = 0.04;
constexpr double kOverflowTolerance = 0.5;
constexpr char32_t kEllipsis = U'…';

}  // namespace

// The members' declared order matters: `fontSize` reads `font`, and `lineHeight` reads `fontSize`.
TextLayout::TextLayout(std::string_view text, const TextStyle& style, const TextBox& textBox)
    : font(&service<Fonts>().get(style.font)),
      box(textBox),
      fontSize(std::max(0.0, font->looksOf(style).size)),
      letterSpacing(style.letterSpacing + (font->ownStyle ? font->ownStyle->letterSpacing : 0)),
      lineSpacing(style.lineSpacing),
      lineHeight(lineHeightOf(fontSize)) {
    atoms.reserve(text.size());
    for (size_t offset = 0; offset < text.size();) {
        const char32_t character = utf8::next(text, offset);
        atoms.push_back({character, font->advance(character, fontSize)});
    }

    // An ellipsis text wraps only if a second line fits: at size 20 with lines of 24 that takes a
    // height of 44, as the last line needs just its font size.
    const bool wraps = box.overflow == TextOverflow::Wrap ||
                       (box.overflow == TextOverflow::Ellipsis && box.area.height >= lineHeight + fontSize);
    wrap(wraps ? box.area.width : 0);
    if (box.overflow == TextOverflow::Shrink) shrinkToFit();
    if (box.overflow == TextOverflow::Ellipsis) cutWithEllipsis();
}

double TextLayout::lineHeightOf(double fontSize) {
    return std::round(fontSize * kLineHeightPerSize);
}

void TextLayout::wrap(double width) {
    // Atoms are unscaled, so the width grows instead: at scale 0.5 a box of 100 holds 200 units of
    // them.
    lines = breakLines(atoms, width / scale, letterSpacing);
    size = {0, (lines.size() * (lineHeight + lineSpacing) - lineSpacing) * scale};
    for (const TextLine& line : lines) size.width = std::max(size.width, line.width * scale);
}

/// Without the air above the first line and below the last, which may stick out of a box unseen.
double TextLayout::inkHeight() const {
    return size.height - (lineHeight - fontSize) * scale;
}

// `unwrapped` is the scale at which the unwrapped lines fit, say 0.25 for 400 units in a width of
// 100. Wrapping at a larger scale is preferred, so 1, 0.96, 0.92 and so on are tried first.
// Without a height the loop is skipped.
void TextLayout::shrinkToFit() {
    const auto [width, height] = box.area;
    double unwrapped = 1;
    if (width > 0 && size.width > width) unwrapped = width / size.width;
    if (height > 0 && inkHeight() > height) unwrapped = std::min(unwrapped, height / inkHeight());

    for (; height > 0 && scale > unwrapped; scale -= kShrinkStep) {
        wrap(width);
        if (!overflows()) return;
    }
    scale = unwrapped;
    wrap(0);
}

void TextLayout::cutWithEllipsis() {
    const double roomForMore = std::max(0.0, box.area.height - fontSize);
    // The first line stays whatever the height. At height 70, size 20 and 24 per line, 50 / 24
    // adds 2 more.
    const size_t kept = std::min(lines.size(), 1 + size_t(roomForMore / std::max(1.0, lineHeight + lineSpacing)));
    const double width = box.area.width > 0 ? box.area.width : HUGE_VAL;
    TextLine last = lines[kept - 1];
    if (kept == lines.size() && last.width <= width + kOverflowTolerance) return;

    const TextAtom ellipsis{kEllipsis, font->advance(kEllipsis, fontSize)};
    // Without letter spacing, a width of 100, a line of 95 and an ellipsis of 10, dropping a
    // character of 8 leaves 87 + 10, which fits.
    while (last.end > last.begin && last.width + letterSpacing + ellipsis.advance > width) {
        last.width -= atoms[--last.end].advance + letterSpacing;
    }
    atoms.resize(last.end);
    atoms.push_back(ellipsis);
    lines.resize(kept);
    lines.back() = {last.begin, atoms.size(), last.width + letterSpacing + ellipsis.advance};
    // `scale` is still 1 here, since a text is either shrunk or cut.
    size = {std::ranges::max(lines, {}, &TextLine::width).width, kept * (lineHeight + lineSpacing) - lineSpacing};
}

Rect TextLayout::lineBox(size_t line) const {
    const double width = lines[line].width * scale;
    const double top = bounds().top() - line * (lineHeight + lineSpacing) * scale;
    return {(blockSize().width - width) * shareBefore(box.align), top - lineHeight * scale, width, lineHeight * scale};
}

bool TextLayout::overflows() const {
    const Size block = blockSize();
    return !atoms.empty() &&
           (size.width > block.width + kOverflowTolerance || inkHeight() > block.height + kOverflowTolerance);
}

void TextLayout::forEachCharacter(size_t line, FunctionRef<void(char32_t, Vec2)> visit) const {
    const Rect room = lineBox(line);
    Vec2 pen{room.x, room.center().y - kBaselineDrop * fontSize * scale};
    for (size_t i = lines[line].begin; i < lines[line].end; ++i) {
        visit(atoms[i].character, pen);
        pen.x += (atoms[i].advance + letterSpacing) * scale;
    }
}

size_t TextLayout::lineOf(size_t index) const {
    // With lines beginning at 0, 5 and 9, index 5 belongs to the second, not to the end of the
    // first.
    return std::ranges::upper_bound(lines, index, {}, &TextLine::begin) - lines.begin() - 1;
}

Rect TextLayout::caretBox(size_t index) const {
    const size_t line = lineOf(index);
    Rect caret = lineBox(line);
    caret.width = 0;
    for (size_t i = lines[line].begin; i < std::min(index, lines[line].end); ++i) {
        caret.x += (atoms[i].advance + letterSpacing) * scale;
    }
    return caret;
}

size_t TextLayout::indexAt(Vec2 point) const {
    size_t line = 0;
    while (line + 1 < lines.size() && point.y < lineBox(line).y) ++line;
    size_t index = lines[line].begin;
    // Passes a character only beyond its middle: with an advance of 10, a point at 4 stays before
    // it and one at 6 goes after.
    for (double x = lineBox(line).x; index < lines[line].end && point.x > x + atoms[index].advance * scale / 2;) {
        x += (atoms[index++].advance + letterSpacing) * scale;
    }
    return index;
}
