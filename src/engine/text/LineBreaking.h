#pragma once

#include <span>
#include <vector>

/// What lines are made of: a character, or anything else that takes room and cannot be split.
struct TextAtom {
    /// Stands for an inline node.
    static constexpr char32_t kObject = 0xFFFC;

    char32_t character = 0;
    double advance = 0;
};

/// The atoms from `begin` up to `end`, without the line feed or the blanks at which the line was broken.
struct TextLine {
    size_t begin = 0;
    size_t end = 0;
    double width = 0;
};

/// Breaks at line feeds, and wherever `maxWidth` (0: no limit) demands it: between Chinese characters and between
/// Latin words, never before closing or after opening punctuation. A word wider than the line is cut, and every line
/// takes at least one atom, and a paragraph's last line no lone Chinese character where the line before can spare one.
/// `spacing` is added between neighbours. No atoms make one empty line.
std::vector<TextLine> breakLines(std::span<const TextAtom> atoms, double maxWidth, double spacing = 0);
