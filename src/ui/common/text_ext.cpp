/*
 * Applies the colour table and the text markup to labels. changeString first clears what the
 * previous text left behind, then either sets a plain string or has parseTable split the markup
 * into elements that are drawn under the label, whose own text turns transparent. A component on
 * the label carries its former area from a rich text to the next call, so a reused label starts
 * from its own room again.
 */
#include "ui/common/text_ext.h"

#include <algorithm>

#include "Game.h"
#include "config/ColorConfig.h"
#include "engine/layout/LayoutData.h"
#include "engine/text/Lettering.h"
#include "engine/text/Utf8.h"
#include "types/Palette.h"
#include "ui/common/KeyboardLift.h"
#include "util/RichTextUtil.h"

namespace {

constexpr size_t kEmojiCodeLength = 3;

// With both codes in the data the later one wins; without layout data the caller's scheme stands.
ColorScheme schemeOf(const Text& text, ColorScheme scheme) {
    const auto* data = text.findComponent<LayoutData>();
    const Value codes = data ? data->decodeExtensionData() : Value();
    for (const Value& code : codes.items()) {
        if (code.text() == "C1") scheme = ColorScheme::C1;
        if (code.text() == "C2") scheme = ColorScheme::C2;
    }
    return scheme;
}

std::optional<Color> colorOfCode(char32_t letter) {
    switch (letter) {
        case 'R': return palette::RED;
        case 'G': return palette::GREEN;
        case 'B': return palette::BLUE;
        case 'C': return Color::rgb(0x853f11);
        case 'Y': return palette::YELLOW;
        case 'P': return palette::PURPLE;
        case 'F': return Color::rgb(0xFF2A8B);
        default: return std::nullopt;
    }
}

/// The room that a label had before rich content resized it; the next text starts from it again.
struct RichRoom : Component {
    using Component::Component;
    Size area;
    Size given;
};

// Each side is restored only if it still has the size that the rich text gave it, so a later
// resize survives. With an area of 200 x 0 that became 140 x 30 and was then set to 140 x 50, the
// result is 200 x 50.
void restoreRoom(Text& text) {
    const auto* room = text.findComponent<RichRoom>();
    if (!room) return;
    const Size now = text.getTextAreaSize();
    text.setTextAreaSize({now.width == room->given.width ? room->area.width : now.width,
                          now.height == room->given.height ? room->area.height : now.height});
    text.removeComponent(*room);
}

void showRich(Text& text, std::string_view content, const ChangeStringOptions& options) {
    const Size area = text.getTextAreaSize();
    // The string goes in before the width is read, because the content size is the last fallback
    // for it; hideText may empty it only afterwards.
    text.setString(content);
    const double width = text.getMaxWidth().value_or(text.getOriginalSize().value_or(text.getContentSize()).width);
    if (options.hideText) text.setString("");
    text.setTextOpacity(0);
    Game.richTextUtil->createByParams(
        {.parentNode = text,
         .max_width = width,
         .max_height =
             area.height > 0 ? area.height : measureText("", text.getStyle()).height + text.getStyle().lineSpacing,
         .auto_fit_width = options.autoFit,
         .is_one_line = options.oneLine,
         .tData = parseTable(text, content)});
    // Recorded after the rich text is built, as building it may resize the label.
    auto& room = text.addComponent<RichRoom>();
    room.area = area;
    room.given = text.getTextAreaSize();
}

}  // namespace

void changeColor(Text& text, Color color, ColorScheme scheme) {
    text.setTextColor(color);
    const bool second = schemeOf(text, scheme) == ColorScheme::C2, outlined = text.getOutlineSize() > 0;
    // The table is needed only for an outline or the second colour; a plain label is finished
    // here.
    if (!second && !outlined) return;

    const auto row =
        std::ranges::find(ColorConfig.rows(), std::vector<int>{color.r, color.g, color.b}, &ColorRow::color);
    if (row == ColorConfig.end()) return;
    // Recolours an existing outline, but gives none to a label without one.
    if (const auto outline = ColorConfig.outline(row->id); outline && outlined)
        text.enableOutline(*outline, row->outlineSize);
    if (second) text.setTextColor(ColorConfig.color2(row->id));
}

void handlePercent(Text& text, double current, double maximum) {
    auto& numerator = text.at<Text>("txtNumerator");
    numerator.setString(current);
    // Goes through changeColor so that an outline follows the colour. 3 of 5 gives a red "3"
    // before "/5"; 5 of 5 is already green.
    changeColor(numerator, current >= maximum ? palette::GREEN : palette::RED);
    text.setString(formatText("/%s", maximum));
}

void changeString(Text& text, std::string_view content, const ChangeStringOptions& options) {
    // Takes every child, not just earlier rich content, so a label that needs its children, such
    // as handlePercent's, must not be filled this way.
    text.removeAllChildren();
    restoreRoom(text);
    if (isRich(content)) return showRich(text, content, options);

    const bool cuts = options.oneLine && utf8::length(content) > size_t(options.maxChars);
    text.setString(cuts ? std::string(utf8::leadingColumns(content, options.maxChars)) + "……" : std::string(content));
    // Undoes the transparency that an earlier rich text left.
    text.setTextOpacity(255);
}

bool isRich(std::string_view content) {
    // A single mark is enough, even when no valid code follows it.
    return content.find('#') != content.npos;
}

RichTextElements parseTable(const Text& text, std::string_view content) {
    const std::u32string characters = utf8::decode(content);
    RichTextElements elements;
    const auto add = [&](E_CONTENT_TYPE kind, std::u32string_view shown, Color color) {
        elements.push_back(
            {.type = kind, .content = utf8::encode(shown), .color = color, .fontSize = text.getFontSize()});
    };

    std::optional<Color> runColor;
    for (std::u32string_view rest = characters; !rest.empty();) {
        size_t taken = 1;
        const bool isMark = rest[0] == '#';
        // Tested before the codes, so inside a coloured run any mark just ends the run: "#G5#R7"
        // gives a green 5, then "R7" in the text's own colour. A new colour or an emoji needs a
        // closing mark first.
        if (isMark && runColor) {
            runColor.reset();
        } else if (isMark && rest.size() > 1 && (runColor = colorOfCode(rest[1]))) {
            taken = 2;
        } else if (const auto code = rest.substr(1, kEmojiCodeLength);
                   isMark && RichTextUtil::checkIsEmoji(utf8::encode(code))) {
            // Stored without its mark; with it, "#012" takes four characters from the rest.
            add(E_CONTENT_TYPE::EMOJI, code, palette::WHITE);
            taken += kEmojiCodeLength;
        } else if (rest[0] == '\n') {
            add(E_CONTENT_TYPE::NEW_LINE, U"", runColor.value_or(text.getTextColor()));
        } else {
            add(E_CONTENT_TYPE::CONTENT_FOR_CHAT, rest.substr(0, 1), runColor.value_or(text.getTextColor()));
        }
        rest.remove_prefix(taken);
    }
    return elements;
}

TextField& onEvent(TextField& field, TextField::Listener listener) {
    field.component<KeyboardLift>();
    field.setEventCallBack(listener);
    return field;
}
