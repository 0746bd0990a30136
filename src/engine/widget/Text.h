#pragma once

#include "engine/text/TextBlock.h"
#include "engine/widget/Widget.h"

class RichText;

/// The text widget, anchored at its centre. `TextBlock` has its plain operations; the ones that need the game's
/// colours and markup are in "ui/common/text_ext.h".
class Text : public TextNode<Widget> {
public:
    explicit Text(std::string_view text = "", double fontSize = 22, Color color = {});

    void setLayoutSize(std::optional<double> width, std::optional<double> height) override;
    void setContent(const Value& content) override { setString(content.toString()); }

    /// Narrows the text area to the text, or wraps it at `maxWidth`; each line counts one font size in height.
    void AdapteWidth(double maxWidth, bool extraLine = true);
    /// Switching it off does nothing.
    void setGlow(bool on, Color color);
    /// Outlines this text and every text below it.
    void setOutlineColor(Color color, double size = 1);

    /// Remembers the present size; only the first call counts.
    void storeOriginalSize();
    std::optional<Size> getOriginalSize() const { return originalSize_; }
    /// The width at which rich content wraps.
    void setMaxWidth(double width) { maxWidth_ = width; }
    std::optional<double> getMaxWidth() const { return maxWidth_; }

    /// Whether rich content stands in for the text's own characters.
    bool isRich() const { return getTextOpacity() == 0; }
    /// Shows angle-bracket markup (see `RichText`) in this text's style and box, and leaves the text itself a
    /// blank; any other text is shown plainly.
    void setRichText(std::string_view text);
    /// The child that shows the markup; null for a plain text.
    RichText* getRichText() const;

protected:
    Ref<Node> cloneSelf() const override;
    /// Copies what `Text` keeps, for the `cloneSelf` of derived classes.
    void copyFrom(const Text& other);

private:
    std::optional<Size> originalSize_;
    std::optional<double> maxWidth_;
};
