/*
 * Keeps a text with its style and box, and lays it out only when a size, a line count or a drawing
 * asks for it. Setters that move characters call `relayout`, which drops the layout; those that
 * change only the looks clear `looksStamp_`. `drawText` then takes a new stamp and passes it on
 * with the layout. A new setter has to do one or the other, or the old state stays in use.
 */
#include "engine/text/TextBlock.h"

#include "engine/core/Value.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextPainting.h"
#include "engine/text/Utf8.h"

TextBlock::TextBlock() = default;
// Defined here, where `TextLayout` is a complete type that `layout_` can destroy.
TextBlock::~TextBlock() = default;

void TextBlock::setString(std::string_view text) {
    // Setting the same text again costs one comparison and keeps the layout.
    if (text == string_) return;
    string_ = text;
    empty_ = string_.empty();
    relayout();
}

void TextBlock::setReal(double number) {
    setString(Value(number).toString());
}

void TextBlock::setStyle(const TextStyle& style) {
    style_ = style;
    relayout();
}

void TextBlock::setFontName(std::string_view font) {
    style_.font = font;
    relayout();
}

void TextBlock::setFontSize(double size) {
    style_.size = size;
    relayout();
}

void TextBlock::enableOutline(Color color, double size) {
    style_.outlineColor = color;
    style_.outlineSize = size;
    // Zero means that no stamp has been taken; the layout stays.
    looksStamp_ = 0;
}

void TextBlock::enableShadow(Color color, Vec2 offset) {
    style_.shadowColor = color;
    style_.shadowOffset = offset;
    looksStamp_ = 0;
}

void TextBlock::disableEffects() {
    style_.outlineSize = 0;
    style_.shadowOffset = {};
    style_.glowColor.reset();
    looksStamp_ = 0;
}

void TextBlock::enableBold(bool bold) {
    style_.bold = bold;
    // Bold grows the glyphs but not their advances, so the layout can stay.
    looksStamp_ = 0;
}

void TextBlock::setLetterSpacing(double spacing) {
    style_.letterSpacing = spacing;
    relayout();
}

void TextBlock::setLineSpacing(double spacing) {
    style_.lineSpacing = spacing;
    relayout();
}

void TextBlock::setTextBox(const TextBox& box) {
    if (box == box_) return;
    box_ = box;
    relayout();
}

void TextBlock::setTextAreaSize(Size area) {
    // This and the next three setters replace one field of the box, and `setTextBox` ignores a box
    // that has not changed.
    setTextBox({area, box_.align, box_.valign, box_.overflow});
}

void TextBlock::setTextHorizontalAlignment(TextAlign align) {
    setTextBox({box_.area, align, box_.valign, box_.overflow});
}

void TextBlock::setTextVerticalAlignment(TextVAlign valign) {
    setTextBox({box_.area, box_.align, valign, box_.overflow});
}

void TextBlock::setOverflow(TextOverflow overflow) {
    setTextBox({box_.area, box_.align, box_.valign, overflow});
}

Size TextBlock::getTextSize() const {
    return layout().size;
}

Rect TextBlock::getTextBounds() const {
    return layout().bounds();
}

int TextBlock::getLineCount() const {
    return int(layout().lines.size());
}

std::string TextBlock::getVisibleText() const {
    // Hidden text returns before `layout()` and so builds nothing.
    if (textOpacity_ == 0) return "";
    std::string text;
    for (const TextAtom& atom : layout().atoms) utf8::append(text, atom.character);
    return text;
}

bool TextBlock::overflows() const {
    return textOpacity_ > 0 && layout().overflows();
}

void TextBlock::relayout() {
    layout_.reset();
    looksStamp_ = 0;
    // Called last, so that a hook asking for the size gets the new one.
    onRelayout();
}

const TextLayout& TextBlock::layout() const {
    if (!layout_) {
        layout_ = std::make_unique<TextLayout>(string_, style_, box_);
        // Set together with `layout_`, and valid only while that exists. The box counts only when
        // both its sides are given; with a width alone the size comes from the layout.
        blockSize_ = box_.area.width > 0 && box_.area.height > 0 ? box_.area : layout_->blockSize();
    }
    return *layout_;
}

// A text at rest is asked its size before every use; once it is laid out, the answer is kept beside the layout, in
// what its drawing reads anyway.
Size TextBlock::blockSize() const {
    if (layout_) return blockSize_;
    // A fully fixed box is answered without laying out the text.
    if (box_.area.width > 0 && box_.area.height > 0) return box_.area;
    // Called for its side effect of filling `blockSize_`.
    layout();
    return blockSize_;
}

void TextBlock::drawText(Renderer& renderer, const DrawState& state) const {
    if (empty_ || textOpacity_ == 0) return;
    // Several changes between two drawings take only one new stamp.
    if (looksStamp_ == 0) looksStamp_ = newLooksStamp();
    // The opacity goes into the tint rather than the style, so fading needs neither a new layout
    // nor a new stamp.
    drawTextLayout(renderer, state.tinted(Color().withAlpha(textOpacity_)), layout(), style_, drawnScale_, looksStamp_);
}

void TextBlock::copyTextFrom(const TextBlock& other) {
    string_ = other.string_;
    style_ = other.style_;
    box_ = other.box_;
    textOpacity_ = other.textOpacity_;
    empty_ = string_.empty();
    // The layout and the stamp are not copied; this text makes its own from the copied inputs.
    relayout();
}
