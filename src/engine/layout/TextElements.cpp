// The text widgets as layout elements.
#include "engine/layout/LayoutRegistry.h"
#include "engine/widget/RichText.h"
#include "engine/widget/TextBMFont.h"
#include "engine/widget/TextField.h"

namespace {

/// "WIDTH COLOUR", in either order, or "none".
void readOutline(TextStyle& style, const LayoutValue& value) {
    // The width starts at 2 when the value is not "none", so a value that names just a colour
    // still gets an outline. "none" leaves outlineColor as it was, since a width of 0 ends the
    // reading here.
    style.outlineSize = value.text() == "none" ? 0 : 2;
    if (style.outlineSize == 0) return;
    for (const std::string& word : value.words()) {
        // Each word is told apart by whether it reads as a number, which is what lets the two come
        // in either order. If two words of the same sort are given, the later one wins.
        if (Value(word).toNumber()) {
            style.outlineSize = LayoutValue::numberOf(word);
        } else {
            style.outlineColor = value.colorOf(word);
        }
    }
}

/// "COLOUR", "COLOUR DX DY" or "none".
void readShadow(TextStyle& style, const LayoutValue& value) {
    const std::vector<std::string> words = value.words();
    // This check also covers an empty value, so words[0] below is in range, and words[1] and
    // words[2] are read only when there are three.
    if (words.size() != 1 && words.size() != 3) fail("\"%s\" is not a colour with an optional offset", value.text());
    // The offset is cleared before "none" is looked for, so "none" ends with a zero offset and an
    // untouched colour. A lone colour gets the offset (0, -2), and a colour followed by "3 -4"
    // gets (3, -4).
    style.shadowOffset = {};
    if (words[0] == "none") return;
    style.shadowColor = value.colorOf(words[0]);
    style.shadowOffset =
        words.size() == 1 ? Vec2{0, -2} : Vec2{LayoutValue::numberOf(words[1]), LayoutValue::numberOf(words[2])};
}

/// One colour, or the top's and the foot's.
void readColor(TextStyle& style, const LayoutValue& value) {
    const std::vector<std::string> words = value.words();
    style.color = words.size() == 2 ? value.colorOf(words[0]) : value.color();
    // With anything but two words the foot's colour is cleared, so a plain colour set after a pair
    // does not keep the pair's lower half.
    style.bottomColor = words.size() == 2 ? std::optional(value.colorOf(words[1])) : std::nullopt;
}

// Reads the node's whole style, lets Restyle change its part and sets it back, so the attributes
// of one node add up instead of resetting each other. Restyle is made anew from its type, so it
// has to be a lambda without captures.
template <class T, class Restyle>
void applyToStyle(T& node, const LayoutValue& value) {
    TextStyle style = node.getStyle();
    Restyle()(style, value);
    node.setStyle(style);
}

// The last parameter is unnamed because only its type matters: it selects an applyToStyle for each
// lambda. The three text widgets share no registration here, so each gets its own, and a style
// attribute added through this reaches all three.
template <class Restyle>
void addStyleAttribute(LayoutRegistry& registry, std::string_view name, Restyle) {
    registry.addAttribute<Text>(name, applyToStyle<Text, Restyle>);
    registry.addAttribute<RichText>(name, applyToStyle<RichText, Restyle>);
    registry.addAttribute<TextField>(name, applyToStyle<TextField, Restyle>);
}

// Each lambda changes a TextStyle and never sees the widget. A new style attribute needs one line
// here and no code for the single widgets.
void addStyleAttributes(LayoutRegistry& registry) {
    using V = const LayoutValue&;
    addStyleAttribute(registry, "font", [](TextStyle& style, V value) { style.font = value.text(); });
    addStyleAttribute(registry, "fontSize", [](TextStyle& style, V value) { style.size = value.number(); });
    addStyleAttribute(registry, "color", [](TextStyle& style, V value) { readColor(style, value); });
    addStyleAttribute(registry, "outline", [](TextStyle& style, V value) { readOutline(style, value); });
    addStyleAttribute(registry, "shadow", [](TextStyle& style, V value) { readShadow(style, value); });
    addStyleAttribute(registry, "glow", [](TextStyle& style, V value) { style.glowColor = value.color(); });
    addStyleAttribute(registry, "bold", [](TextStyle& style, V value) { style.bold = value.flag(); });
    addStyleAttribute(registry, "underline", [](TextStyle& style, V value) { style.underline = value.flag(); });
    addStyleAttribute(registry, "fillPicture", [](TextStyle& style, V value) { style.fillPicture = value.text(); });
    addStyleAttribute(registry, "letterSpacing",
                      [](TextStyle& style, V value) { style.letterSpacing = value.number(); });
    addStyleAttribute(registry, "lineSpacing", [](TextStyle& style, V value) { style.lineSpacing = value.number(); });
}

// The choice lists name no enumerators, so a word is tied to one by its place in the list. Keep
// the words in the order of TextAlign and TextVAlign.
template <class T>
void addAlignment(LayoutRegistry& registry) {
    registry.addAttribute<T>("align", [](T& node, const LayoutValue& value) {
        node.setTextHorizontalAlignment(value.choice<TextAlign>({"left", "center", "right"}));
    });
    registry.addAttribute<T>("valign", [](T& node, const LayoutValue& value) {
        node.setTextVerticalAlignment(value.choice<TextVAlign>({"top", "center", "bottom"}));
    });
}

/// A backslash and "n" stand for a line feed, which XML would turn into a blank.
std::string withLineFeeds(std::string text) {
    // The search goes on from the line feed just written, which cannot match again, so the loop
    // ends. In a, backslash, n, b the pair is found at 1 and the text shrinks from four characters
    // to three.
    for (size_t at = 0; (at = text.find("\\n", at)) != text.npos;) text.replace(at, 2, "\n");
    return text;
}

void addFieldAttributes(LayoutRegistry& registry) {
    using V = const LayoutValue&;
    // The function pointer type lets a lambda without captures convert to it and tells
    // addAttribute that the node is a TextField, so the lines below need no template argument.
    const auto add = [&](std::string_view name, void (*apply)(TextField&, V)) { registry.addAttribute(name, apply); };
    add("image", [](TextField& field, V value) { field.setBackGroundImage(value.text()); });
    add("inset", [](TextField& field, V value) { field.setPadding(value.insets()); });
    // Unlike "text", the placeholder does not go through withLineFeeds.
    add("placeholder", [](TextField& field, V value) { field.setPlaceHolder(value.text()); });
    add("placeholderColor", [](TextField& field, V value) { field.setPlaceHolderColor(value.color()); });
    add("maxLength", [](TextField& field, V value) { field.setMaxLength(value.integer()); });
    add("password", [](TextField& field, V value) { field.setPasswordEnabled(value.flag()); });
    add("multiline", [](TextField& field, V value) { field.setMultiline(value.flag()); });
}

template <class T>
void addText(LayoutRegistry& registry) {
    registry.addAttribute<T>("text",
                             [](T& node, const LayoutValue& value) { node.setContent(withLineFeeds(value.text())); });
}

}  // namespace

// The factories only set the defaults that a layout's attributes then change. The calls after them
// tie attributes to widget types, so a new text widget needs its own line in each group that
// should apply to it.
void addTextElements(LayoutRegistry& registry) {
    // Body text is dark, since panels are light.
    static constexpr Color kBodyColor = Color::rgb(0x4D4F63);
    // The constant is static, so the lambdas can use it without a capture.
    registry.addKind("Text", []() -> Ref<Node> { return make<Text>("", 22, kBodyColor); });
    registry.addKind("RichText", []() -> Ref<Node> { return make<RichText>("", TextStyle{.color = kBodyColor}); });
    registry.addKind("TextField", []() -> Ref<Node> {
        const auto field = make<TextField>();
        field->setTextColor(kBodyColor);
        return field;
    });
    registry.addKind<TextBMFont>("TextBMFont");

    addStyleAttributes(registry);
    addFieldAttributes(registry);
    addAlignment<Text>(registry);
    addAlignment<RichText>(registry);
    addAlignment<TextField>(registry);
    // Only Text gets this attribute. As with the alignments, the order of the words has to follow
    // that of TextOverflow.
    registry.addAttribute<Text>("overflow", [](Text& text, const LayoutValue& value) {
        text.setOverflow(value.choice<TextOverflow>({"wrap", "shrink", "ellipsis", "none"}));
    });
    addText<Text>(registry);
    addText<RichText>(registry);
    addText<TextField>(registry);
}
