/*
 * Shows text of mixed styles with pictures and links. Markup and the push methods only fill a list
 * of elements and mark the layout stale. The first read of a size then runs formatText, which
 * breaks the elements into rows, makes a Text child for each stretch of text and places
 * everything. Those Text children are throwaway pieces, rebuilt at each layout, whereas nodes
 * pushed by the caller stay children until clear.
 */
#include "engine/widget/RichText.h"

#include <algorithm>
#include <utility>

#include "engine/text/Markup.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"

namespace {

// An overshoot up to this much does not count as overflow.
constexpr double kOverflowTolerance = 0.5;

Ref<Node> makePicture(const MarkupRun& run) {
    const auto image = make<ImageView>(run.picture);
    const auto [width, height] = run.pictureSize;
    // A side that the markup leaves at 0 takes the picture's own measure, each side by itself.
    image->setContentSize(
        {width > 0 ? width : image->getContentWidth(), height > 0 ? height : image->getContentHeight()});
    return image;
}

}  // namespace

struct RichText::Row {
    /// What each element puts on the row, with the width it takes.
    std::vector<std::pair<Ref<Node>, double>> pieces;
    Size size;
};

RichText::RichText(std::string_view markup, const TextStyle& style) : style_(style) {
    setSizedOnDemand();
    setMarkup(markup);
}

bool RichText::hasMarkup(std::string_view text) {
    // Only looks for a '<' with a '>' somewhere after it, so "1 < 2 > 0" counts as markup and "a >
    // b" does not.
    return text.find('>', text.find('<')) != text.npos;
}

void RichText::setMarkup(std::string_view markup) {
    clear();
    for (const MarkupRun& run : parseMarkup(markup, style_)) {
        if (run.picture.empty()) {
            pushText(run.text, run.style);
        } else {
            pushNode(makePicture(run));
        }
        // Each push above adds exactly one element, so the last one belongs to this run.
        elements_.back().href = run.href;
    }
}

void RichText::pushText(std::string_view text, const TextStyle& style, Task onTap) {
    elements_.push_back({.text = std::string(text), .style = style, .onTap = onTap});
    stale_ = true;
}

void RichText::pushNode(const Ref<Node>& node) {
    // Becomes a child at once, but gets its place only at the next layout.
    addChild(node);
    elements_.push_back({.node = node});
    stale_ = true;
}

void RichText::pushNewLine() {
    pushText("\n", style_);
}

void RichText::clear() {
    dropPieces();
    for (const Element& element : std::exchange(elements_, {})) {
        if (element.node) element.node->removeFromParent();
    }
    stale_ = true;
}

void RichText::dropPieces() {
    for (const Ref<Node>& piece : std::exchange(pieces_, {})) piece->removeFromParent();
}

void RichText::setContentSize(Size size) {
    // Records the wanted area only; the real size comes out of formatText. The `|=` keeps an
    // earlier stale mark when the size is unchanged.
    stale_ |= std::exchange(box_.area, size) != size;
}

Size RichText::getContentSize() const {
    // Layout is put off until a size is read, which is why a const getter has to change the
    // object.
    const_cast<RichText*>(this)->formatText();
    return Widget::getContentSize();
}

void RichText::setLayoutSize(std::optional<double> width, std::optional<double> height) {
    setContentSize({width.value_or(0), height.value_or(0)});
}

void RichText::setWrapWidth(double width) {
    wrapWidth_ = width;
    stale_ = true;
}

void RichText::setTextHorizontalAlignment(TextAlign align) {
    box_.align = align;
    stale_ = true;
}

void RichText::setTextVerticalAlignment(TextVAlign valign) {
    box_.valign = valign;
    stale_ = true;
}

std::vector<RichText::Row> RichText::makeRows() {
    std::vector<TextAtom> atoms;
    std::u32string characters;
    // Runs parallel to `atoms` and names the element each came from. The pointers hold because
    // elements_ does not change while rows are made.
    std::vector<const Element*> sources;
    for (const Element& element : elements_) {
        if (element.node) {
            atoms.push_back({TextAtom::kObject, element.node->getBoundingBox().width});
        } else {
            // Laid out without a box, just to learn the advance of each character; letter spacing
            // is added because the line breaker sees nothing but advances.
            const TextLayout run(element.text, element.style, {});
            for (const TextAtom& atom : run.atoms) atoms.push_back({atom.character, atom.advance + run.letterSpacing});
        }
        sources.resize(atoms.size(), &element);
    }
    for (const TextAtom& atom : atoms) characters += atom.character;

    std::vector<Row> rows;
    // A wrap width, once set, takes precedence over the width of the box.
    for (const TextLine& line : breakLines(atoms, wrapWidth_.value_or(box_.area.width))) {
        Row& row = rows.emplace_back();
        // An empty line has no piece to give it height, so it takes that of the default style.
        row.size = {line.width, line.begin == line.end ? TextLayout::lineHeightOf(style_.size) : 0};
        // Neighbouring atoms of one element form one piece, so an element that wraps over two
        // lines yields two pieces.
        for (size_t begin = line.begin, end = begin; begin < line.end; begin = end) {
            double width = 0;
            while (end < line.end && sources[end] == sources[begin]) width += atoms[end++].advance;
            const Ref<Node> piece = makePiece(*sources[begin], characters.substr(begin, end - begin));
            row.pieces.push_back({piece, width});
            row.size.height = std::max(row.size.height, piece->getBoundingBox().height);
        }
    }
    return rows;
}

Ref<Node> RichText::makePiece(const Element& element, std::u32string_view characters) {
    Ref<Node> piece = element.node;
    if (!piece) {
        auto& text = emplace<Text>(utf8::encode(characters));
        text.setStyle(element.style);
        // Recorded so that dropPieces can remove it; a pushed node is not, and so outlives the
        // layout.
        pieces_.push_back(piece = text);
    }
    // A link takes precedence over the element's own tap task.
    const Task onTap = element.href ? Task(this, [this, href = *element.href] { linkHandler_(href); }) : element.onTap;
    if (auto* widget = dynamic_cast<Widget*>(piece.get()); widget && !onTap.isExpired()) {
        widget->setTouchEnabled(true);
        widget->addTouchEventListener({this, [onTap](Widget&, TouchType type) {
                                           if (type == TouchType::ended) onTap();
                                       }});
    }
    return piece;
}

void RichText::formatText() {
    // The mark is cleared before the work, so that a size read during layout returns instead of
    // starting another.
    if (!std::exchange(stale_, false)) return;
    // Old pieces must go first, because makeRows fills pieces_ again.
    dropPieces();
    const std::vector<Row> rows = makeRows();
    lineCount_ = int(rows.size());
    // Starts one spacing below zero so that spacing counts only between rows: heights 20 and 30
    // with spacing 4 give -4 + 24 + 34 = 54.
    textSize_ = {0, -style_.lineSpacing};
    for (const Row& row : rows) {
        textSize_ = {std::max(textSize_.width, row.size.width),
                     textSize_.height + row.size.height + style_.lineSpacing};
    }
    const Size size = box_.sizeAround(textSize_);

    double top = box_.place(textSize_).top();
    for (const Row& row : rows) {
        double x = (size.width - row.size.width) * shareBefore(box_.align);
        for (const auto& [piece, width] : row.pieces) {
            const Rect box = piece->getBoundingBox();
            // Moves by the distance from the present box, so the anchor of the piece does not
            // matter. It is centred in the row: 20 high in a row of 30, its bottom lies 25 below
            // `top`.
            piece->moveVec2(Vec2{x, top - (row.size.height + box.height) / 2} - box.origin());
            x += width;
        }
        top -= row.size.height + style_.lineSpacing;
    }
    // The base version, since the override here would take the result for a new wanted area and
    // mark the layout stale again.
    Widget::setContentSize(size);
}

Size RichText::getTextSize() const {
    // Called for its side effect: it brings textSize_ up to date.
    getContentSize();
    return textSize_;
}

int RichText::getLineCount() const {
    getContentSize();
    return lineCount_;
}

std::string RichText::getVisibleText() const {
    std::string text;
    // Read from the elements, not the pieces, so wrapping adds no line breaks and no layout is
    // needed.
    for (const Element& element : elements_) text += element.node ? visibleText(*element.node) : element.text;
    return text;
}

bool RichText::overflows() const {
    const Size text = getTextSize(), box = getContentSize();
    // The part of the line height beyond the font size may stick out of the box without counting
    // as overflow.
    const double air = TextLayout::lineHeightOf(style_.size) - style_.size;
    return !elements_.empty() &&
           (text.width > box.width + kOverflowTolerance || text.height - air > box.height + kOverflowTolerance);
}

Rect RichText::getTextBounds() const {
    return box_.place(getTextSize());
}

Ref<Node> RichText::cloneSelf() const {
    const auto copy = make<RichText>("", style_);
    copyWidgetOnto(*copy);
    copy->box_ = box_;
    copy->wrapWidth_ = wrapWidth_;
    for (Element element : elements_) {
        // An element whose node yields no clone is left out of the copy.
        if (element.node && !(element.node = element.node->clone())) continue;
        if (element.node) copy->addChild(element.node);
        // The tap task is not carried over, whereas a link is kept and gets bound to the copy when
        // that is laid out.
        element.onTap = {};
        copy->elements_.push_back(std::move(element));
    }
    return copy;
}

void RichText::cloneChildrenOnto(Node& copy) const {
    for (const Ref<Node>& child : getChildren()) {
        // Pieces are rebuilt by the copy's own layout and element nodes were cloned in cloneSelf;
        // cloning them here would show them twice.
        if (std::ranges::count(pieces_, child) || std::ranges::count(elements_, child, &Element::node)) continue;
        if (const Ref<Node> childCopy = child->clone()) copy.addChild(childCopy);
    }
}
