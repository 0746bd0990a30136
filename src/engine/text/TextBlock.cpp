#include "engine/text/TextBlock.h"

#include "engine/core/Value.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextPainting.h"
#include "engine/text/Utf8.h"

TextBlock::TextBlock() = default;
TextBlock::~TextBlock() = default;

void TextBlock::setString(std::string_view text) {
    if (text == string_) return;
    string_ = text;
    layout_.reset();
}

void TextBlock::setReal(double number) {
    setString(Value(number).toString());
}

void TextBlock::setStyle(const TextStyle& style) {
    style_ = style;
    layout_.reset();
}

void TextBlock::setFontName(std::string_view font) {
    style_.font = font;
    layout_.reset();
}

void TextBlock::setFontSize(double size) {
    style_.size = size;
    layout_.reset();
}

void TextBlock::enableOutline(Color color, double size) {
    style_.outlineColor = color;
    style_.outlineSize = size;
}

void TextBlock::enableShadow(Color color, Vec2 offset) {
    style_.shadowColor = color;
    style_.shadowOffset = offset;
}

void TextBlock::disableEffects() {
    style_.outlineSize = 0;
    style_.shadowOffset = {};
    style_.glowColor.reset();
}

void TextBlock::enableBold(bool bold) {
    style_.bold = bold;
}

void TextBlock::setLetterSpacing(double spacing) {
    style_.letterSpacing = spacing;
    layout_.reset();
}

void TextBlock::setLineSpacing(double spacing) {
    style_.lineSpacing = spacing;
    layout_.reset();
}

void TextBlock::setTextBox(const TextBox& box) {
    if (box == box_) return;
    box_ = box;
    layout_.reset();
}

void TextBlock::setTextAreaSize(Size area) {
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
    if (textOpacity_ == 0) return "";
    std::string text;
    for (const TextAtom& atom : layout().atoms) utf8::append(text, atom.character);
    return text;
}

bool TextBlock::overflows() const {
    return textOpacity_ > 0 && layout().overflows();
}

const TextLayout& TextBlock::layout() const {
    if (!layout_) layout_ = std::make_unique<TextLayout>(string_, style_, box_);
    return *layout_;
}

Size TextBlock::blockSize() const {
    return box_.area.width > 0 && box_.area.height > 0 ? box_.area : layout().blockSize();
}

void TextBlock::drawText(Renderer& renderer, const DrawState& state) const {
    if (string_.empty() || textOpacity_ == 0) return;
    drawTextLayout(renderer, state.tinted(Color().withAlpha(textOpacity_)), layout(), style_, drawnScale_);
}

void TextBlock::copyTextFrom(const TextBlock& other) {
    string_ = other.string_;
    style_ = other.style_;
    box_ = other.box_;
    textOpacity_ = other.textOpacity_;
    layout_.reset();
}
