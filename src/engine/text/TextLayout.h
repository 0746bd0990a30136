#pragma once

#include <memory>

#include "engine/core/FunctionRef.h"
#include "engine/text/LineBreaking.h"
#include "engine/text/TextStyle.h"

struct DrawnGlyphs;
struct Font;

/// A text broken into lines and fitted into its box. It keeps measures only, so colours may change without it.
struct TextLayout {
    TextLayout(std::string_view text, const TextStyle& style, const TextBox& box);

    /// The height of one line of that font size.
    static double lineHeightOf(double fontSize);
    /// How far the baseline lies below the middle of its line, in ems.
    static constexpr double kBaselineDrop = 0.36;

    /// The box's size, with the text's own for the sides that follow it.
    Size blockSize() const { return box.sizeAround(size); }
    /// Where a line, and where the whole text lies in the block.
    Rect lineBox(size_t line) const;
    Rect bounds() const { return box.place(size); }
    bool overflows() const;
    /// Gives each character with the point where its pen stands on the baseline.
    void forEachCharacter(size_t line, FunctionRef<void(char32_t, Vec2 pen)> visit) const;
    /// The line on which a caret before that character stands, and its place there, of no width.
    size_t lineOf(size_t index) const;
    Rect caretBox(size_t index) const;
    /// The caret position nearest to a point.
    size_t indexAt(Vec2 point) const;

    const Font* font;
    /// The glyphs' quads as last drawn, which a text at rest draws again; made and read by the painting.
    mutable std::shared_ptr<DrawnGlyphs> drawn;
    TextBox box;
    std::vector<TextAtom> atoms;
    std::vector<TextLine> lines;
    /// Below 1 when the text has been shrunk; atoms, lines and the next four count without it.
    double scale = 1;
    double fontSize;
    double letterSpacing;
    double lineSpacing;
    double lineHeight;
    Size size;

private:
    void wrap(double width);
    double inkHeight() const;
    void shrinkToFit();
    void cutWithEllipsis();
};
