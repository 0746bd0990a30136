#pragma once

#include <memory>

#include "engine/text/ShowsText.h"
#include "engine/text/TextStyle.h"

class Renderer;
struct DrawState;
struct TextLayout;

/// A string with its style and box: what labels and text widgets have in common. It is laid out only when it is
/// measured or drawn.
class TextBlock : public ShowsText {
public:
    const std::string& getString() const { return string_; }
    void setString(std::string_view text);
    /// Shows a number; whole reals have no fraction.
    template <class T>
    requires std::is_arithmetic_v<T>
    void setString(T number) { std::is_integral_v<T> ? setString(std::to_string(number)) : setReal(number); }

    const TextStyle& getStyle() const { return style_; }
    void setStyle(const TextStyle& style);
    const std::string& getFontName() const { return style_.font; }
    void setFontName(std::string_view font);
    double getFontSize() const { return style_.size; }
    void setFontSize(double size);
    Color getTextColor() const { return style_.color; }
    void setTextColor(Color color) {
        style_.color = color;
        looksStamp_ = 0;
    }
    double getOutlineSize() const { return style_.outlineSize; }
    /// The colour of the outline.
    Color getEffectColor() const { return style_.outlineColor; }
    void enableOutline(Color color, double size = 1);
    void enableShadow(Color color = {0, 0, 0, 128}, Vec2 offset = {2, -2});
    void enableGlow(Color color) {
        style_.glowColor = color;
        looksStamp_ = 0;
    }
    /// Takes outline, shadow and glow away.
    void disableEffects();
    void enableBold(bool bold = true);
    void enableUnderline(bool underline = true) {
        style_.underline = underline;
        looksStamp_ = 0;
    }
    /// Fills the characters with a picture, stretched over the text's lines; an empty path gives them their colours
    /// again.
    void setFillPicture(std::string_view path) {
        style_.fillPicture = path;
        looksStamp_ = 0;
    }
    void setLetterSpacing(double spacing);
    void setLineSpacing(double spacing);
    /// Of the characters alone, not of the node's children; 0 to 255.
    int getTextOpacity() const { return textOpacity_; }
    void setTextOpacity(int opacity) { textOpacity_ = uint8_t(opacity); }

    const TextBox& getTextBox() const { return box_; }
    void setTextBox(const TextBox& box);
    Size getTextAreaSize() const { return box_.area; }
    /// A side that is 0 follows the text: `{300, 0}` wraps at 300 and grows downwards.
    void setTextAreaSize(Size area);
    void setTextHorizontalAlignment(TextAlign align);
    void setTextVerticalAlignment(TextVAlign valign);
    void setOverflow(TextOverflow overflow);

    /// The room that the characters take, whatever the box.
    Size getTextSize() const;
    Rect getTextBounds() const override;
    int getLineCount() const;

    std::string getVisibleText() const override;
    bool overflows() const override;

protected:
    TextBlock();
    ~TextBlock();

    const TextLayout& layout() const;
    /// The text area, with the text's own measures for the sides that follow it.
    Size blockSize() const;
    void drawText(Renderer& renderer, const DrawState& state) const;
    /// Takes over string, style and box.
    void copyTextFrom(const TextBlock& other);
    /// The characters or their measures changed.
    virtual void onRelayout() {}

private:
    void setReal(double number);
    /// The measures change: the text is laid out again when next measured or drawn.
    void relayout();

    // What the frame reads of a text at rest comes first: its size, and what its drawing checks before it draws the
    // quads that it kept.
    mutable std::unique_ptr<TextLayout> layout_;
    mutable double drawnScale_ = 0;
    /// The block's size, worked out with the layout.
    mutable Size blockSize_;
    /// Names the style while it stays as it is; 0 until the next draw gives it a new one.
    mutable uint64_t looksStamp_ = 0;
    uint8_t textOpacity_ = 255;
    bool empty_ = true;
    std::string string_;
    TextStyle style_;
    TextBox box_;
};

/// A node of class `Base` whose content is a text block. Giving it a size gives the text its area.
template <class Base>
class TextNode : public Base, public TextBlock {
public:
    TextNode() { this->setSizedOnDemand(); }

    Size getContentSize() const override {
        const_cast<TextNode*>(this)->Base::setContentSize(blockSize());
        return Base::getContentSize();
    }
    void setContentSize(Size size) override {
        setTextAreaSize(size);
        getContentSize();
    }

protected:
    void draw(Renderer& renderer, const DrawState& state) override { drawText(renderer, state); }
    /// What the text shows is part of its shape, whether its size changes or not.
    void onRelayout() override { this->noteShapeChanged(); }
};
