#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Node.h"
#include "protocol/chat.h"

class TextField;

/// A text field with an emoji picker. It drives "btnEmoji" and "panEmojiContent" with its grid "panEmoji", as the style
/// `emojiPicker` has them.
class EmojiInput : public Component {
public:
    /// From this count on, no more emoji are taken.
    static constexpr int kMostCharacters = ChatText::kLongestText;
    enum class Typing { Free, StopsAtLimit };

    /// `emojiScale` is the grid's, as `fillEmojiGrid` takes it.
    EmojiInput(Node& root, TextField& field, Typing typing = Typing::Free, double emojiScale = 1);

    const std::string& getText() const;
    void setText(std::string_view text);
    /// For the request that sends `text`: empties the input once the server takes it, when the input still holds
    /// it, and keeps it on a refusal, so that what the player typed is not lost.
    Done emptiedWhenTaken(const std::string& text);
    /// An emoji counts 5.
    double countCharacters() const;
    bool showsEmojis() const;
    void showEmojis(bool shown);

private:
    void append(const std::string& code);
    void limitTyping();

    Weak<TextField> field_;
    Typing typing_;
};
