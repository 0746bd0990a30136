/*
 * Joins a text field to an emoji grid, whose picked codes are appended to the field's text. Field
 * events and `setText` both end in `limitTyping`, which holds typing back by adjusting the field's
 * maximum length instead of cutting the text.
 */
#include "ui/common/EmojiInput.h"

#include "engine/text/Utf8.h"
#include "engine/widget/TextField.h"
#include "ui/common/clicks.h"
#include "ui/common/emoji_grid.h"
#include "ui/common/text_ext.h"
#include "util/RichTextUtil.h"

namespace {

constexpr int kLongestTyping = 999;

}  // namespace

EmojiInput::EmojiInput(Node& root, TextField& field, Typing typing, double emojiScale)
    : Component(root), field_(field), typing_(typing) {
    fillEmojiGrid(root.at("panEmoji"), {&root, [this](const std::string& code) { append(code); }}, emojiScale);
    showEmojis(false);
    onEvent(field, {&root, [this](TextFieldEvent event) {
                        if (event == TextFieldEvent::Attached) showEmojis(false);
                        limitTyping();
                    }});
    for (const char* toggle : {"btnEmoji", "panEmojiContent"})
        bindClickFunc(root.at(toggle), {&root, [this] { showEmojis(!showsEmojis()); }});
}

const std::string& EmojiInput::getText() const {
    return field_->getString();
}

void EmojiInput::setText(std::string_view text) {
    // Raised first, since a maximum left from an earlier text could cut the new one short;
    // `limitTyping` then tightens it again if needed.
    field_->setMaxLength(kLongestTyping);
    field_->setString(text);
    limitTyping();
}

Done EmojiInput::emptiedWhenTaken(const std::string& text) {
    return {this, [this, text](int code) {
                if (code == 0 && getText() == text) setText("");
            }};
}

double EmojiInput::countCharacters() const {
    return RichTextUtil::getContentCharNum(getText());
}

// The limit is in content characters, in which an emoji counts 5, but the field counts the
// characters of its code. So once the limit is reached, the maximum is frozen at the field's
// present length; a deletion that brings the count below the limit lifts it again on the next
// event.
void EmojiInput::limitTyping() {
    if (typing_ == Typing::Free) return;
    // The field counts characters as the engine reads them.
    const size_t characters = utf8::length(getText());
    field_->setMaxLength(countCharacters() >= kMostCharacters ? int(characters) : kLongestTyping);
}

void EmojiInput::append(const std::string& code) {
    // Tested before the code is added, so the last emoji may overshoot: at one below the limit it
    // is still taken, and the count ends 4 above.
    if (countCharacters() >= kMostCharacters) return;
    setText(getText() + code);
    showEmojis(false);
}

bool EmojiInput::showsEmojis() const {
    return node().at("panEmojiContent").isVisible();
}

void EmojiInput::showEmojis(bool shown) {
    node().at("panEmojiContent").setVisible(shown);
}
