#include "ui/common/EmojiInput.h"

#include "engine/widget/TextField.h"
#include "types/ContentType.h"
#include "ui/common/Actor.h"
#include "ui/common/clicks.h"
#include "ui/common/text_ext.h"
#include "util/RichTextUtil.h"

namespace {

constexpr int kEmojiCount = 20;
constexpr double kPitch = G_EMOJI_WIDTH + 20;
constexpr double kRowHeight = 60;
constexpr Vec2 kOffset{8, -15};
constexpr int kLongestTyping = 999;

}  // namespace

EmojiInput::EmojiInput(Node& root, TextField& field, Typing typing) : Component(root), field_(field), typing_(typing) {
    buildGrid();
    showEmojis(false);
    onEvent(field, {&root, [this](TextFieldEvent event) {
                        if (event == TextFieldEvent::Attached) showEmojis(false);
                        limitTyping();
                    }});
    for (const char* toggle : {"btnEmoji", "panEmojiContent"})
        bindClickFunc(root.at(toggle), {&root, [this] { showEmojis(!showsEmojis()); }});
}

void EmojiInput::buildGrid() {
    Node& grid = node().at("panEmoji");
    const int columns = int(grid.getContentWidth() / kPitch);
    const Vec2 topLeft{(grid.getContentWidth() - columns * kPitch) / 2, grid.getContentHeight()};
    for (int index = 0; index < kEmojiCount; ++index) {
        const int number = index + 1;
        const int row = index / columns;
        auto& emoji =
            grid.emplace<Actor>(formatText("uieffect/emoji/%03d/skeleton", number), ActorParams{.ani = "animation"});
        emoji.setName("emoji" + std::to_string(number));
        emoji.align({0, 0}, topLeft + kOffset + Vec2{index % columns * kPitch, -kRowHeight * (row + 1)});
        bindClickFunc(emoji, {&node(), [this, number] { append(number); }});
    }
}

const std::string& EmojiInput::getText() const {
    return field_->getString();
}

void EmojiInput::setText(std::string_view text) {
    field_->setMaxLength(kLongestTyping);
    field_->setString(text);
    limitTyping();
}

double EmojiInput::countCharacters() const {
    return RichTextUtil::getContentCharNum(getText());
}

void EmojiInput::limitTyping() {
    if (typing_ == Typing::Free) return;
    const auto characters = std::ranges::count_if(getText(), [](char byte) { return (byte & 0xC0) != 0x80; });
    field_->setMaxLength(countCharacters() >= kMostCharacters ? int(characters) : kLongestTyping);
}

void EmojiInput::append(int number) {
    if (countCharacters() >= kMostCharacters) return;
    setText(getText() + formatText("[%03d]", number));
    showEmojis(false);
}

bool EmojiInput::showsEmojis() const {
    return node().at("panEmojiContent").isVisible();
}

void EmojiInput::showEmojis(bool shown) {
    node().at("panEmojiContent").setVisible(shown);
}
