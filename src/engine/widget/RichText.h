#pragma once

#include "engine/text/ShowsText.h"
#include "engine/text/TextStyle.h"
#include "engine/widget/Widget.h"

/// Runs of styled text and inline nodes, flowed from left to right in rows; anchored at its centre.
///
/// Markup: `<font size= face= color=>`, `<outline color= size=>`, `<shadow color=>`, `<glow color=>`, `<b>`, `<u>`,
/// `<a href=>`, `<img src= width= height=/>`, `<br/>`, and the entities `&lt;` `&gt;` `&amp;` `&quot;` `&apos;`
/// `&nbsp;`. A tag that is malformed or unknown shows as text; one left open runs to the end.
class RichText : public Widget, public ShowsText {
public:
    explicit RichText(std::string_view markup = "", const TextStyle& style = {});

    /// Whether the text holds a "<" with a ">" somewhere after it.
    static bool hasMarkup(std::string_view text);

    /// The style from which later markup starts; it also gives the spacing of the rows.
    const TextStyle& getStyle() const { return style_; }
    void setStyle(const TextStyle& style) { style_ = style; }
    /// Replaces all elements.
    void setMarkup(std::string_view markup);
    /// Hears the `href` of a tapped link.
    void onLink(Callback<void(const std::string& href)> handler) { linkHandler_ = handler; }

    void pushText(std::string_view text, const TextStyle& style, Task onTap = {});
    /// The node takes the room of its bounding box, and is never split.
    void pushNode(const Ref<Node>& node);
    void pushNewLine();
    void clear();
    size_t getElementCount() const { return elements_.size(); }

    /// Rows break at this width. A side that is 0 follows the content.
    void setContentSize(Size size) override;
    Size getContentSize() const override;
    void setLayoutSize(std::optional<double> width, std::optional<double> height) override;
    void setContent(const Value& content) override { setMarkup(content.toString()); }
    /// Breaks rows at this width instead of the box's; at 0 only line feeds break them.
    void setWrapWidth(double width);
    void setTextHorizontalAlignment(TextAlign align);
    void setTextVerticalAlignment(TextVAlign valign);
    /// Lays the elements out now; otherwise that happens when the node is next measured or drawn.
    void formatText();
    /// The room that the rows take, whatever the box.
    Size getTextSize() const;
    int getLineCount() const;

    std::string getVisibleText() const override;
    bool overflows() const override;
    Rect getTextBounds() const override;

protected:
    Ref<Node> cloneSelf() const override;
    void cloneChildrenOnto(Node& copy) const override;

private:
    /// A text, or else a node.
    struct Element {
        std::string text;
        TextStyle style;
        Ref<Node> node;
        Task onTap;
        std::optional<std::string> href;
    };
    struct Row;

    std::vector<Row> makeRows();
    Ref<Node> makePiece(const Element& element, std::u32string_view characters);
    void dropPieces();

    std::vector<Element> elements_;
    /// The texts that the last layout made.
    std::vector<Ref<Node>> pieces_;
    Callback<void(const std::string&)> linkHandler_;
    TextBox box_{.valign = TextVAlign::Top};
    TextStyle style_;
    std::optional<double> wrapWidth_;
    Size textSize_;
    int lineCount_ = 0;
    bool stale_ = true;
};
