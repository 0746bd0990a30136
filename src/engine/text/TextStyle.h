#pragma once

#include <string>

#include "engine/core/Geometry.h"

inline constexpr std::string_view kDefaultFont = "gamefont.ttf";

/// How characters look. Lengths are design units.
struct TextStyle {
    /// An outline font ("*.ttf") or a picture font ("*.fnt"), which brings its own size and looks.
    std::string font{kDefaultFont};
    double size = 22;
    Color color;
    /// When set, each character shades from `color` at its top to this at its foot.
    std::optional<Color> bottomColor;
    /// When set, the characters show this picture, stretched over the text's lines, in place of their colours; the
    /// outline, shadow and glow keep theirs.
    std::string fillPicture;
    bool bold = false;
    bool underline = false;
    /// Outline, shadow and glow spread beyond the text's box; they do not change its measures.
    double outlineSize = 0;
    Color outlineColor{0, 0, 0};
    /// None while zero.
    Vec2 shadowOffset;
    Color shadowColor{0, 0, 0, 128};
    std::optional<Color> glowColor;
    /// Added between two characters, and between two lines.
    double letterSpacing = 0;
    double lineSpacing = 0;

    bool operator==(const TextStyle&) const = default;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

/// The share of the spare room that lies left of the text, and above it.
constexpr double shareBefore(TextAlign align) {
    return int(align) / 2.0;
}
constexpr double shareBefore(TextVAlign valign) {
    return int(valign) / 2.0;
}

/// What becomes of a text that is larger than its box.
enum class TextOverflow {
    /// Lines break at the box's width; too many of them spill over its height.
    Wrap,
    /// The text is made smaller until it fits; without a box height it stays on one line.
    Shrink,
    /// What does not fit gives way to "…"; without a box height it stays on one line.
    Ellipsis,
    /// Lines break only at line feeds.
    None,
};

/// The room that a text has, and its place in it.
struct TextBox {
    /// A side that is 0 follows the text.
    Size area;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Center;
    TextOverflow overflow = TextOverflow::Wrap;

    /// The area, with the text's own measures for the sides that follow it.
    Size sizeAround(Size text) const {
        return {area.width > 0 ? area.width : text.width, area.height > 0 ? area.height : text.height};
    }
    /// Where a text of that size lies in it.
    Rect place(Size text) const {
        const Size room = sizeAround(text);
        return {(room.width - text.width) * shareBefore(align), (room.height - text.height) * (1 - shareBefore(valign)),
                text.width, text.height};
    }
    bool operator==(const TextBox&) const = default;
};
