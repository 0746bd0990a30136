#pragma once

#include "ui/common/EmojiInput.h"
#include "ui/common/UIer.h"

/// One line of text with an emoji picker: a guild's invitation, or a word to the team.
class ComInputUI : public UIer {
public:
    explicit ComInputUI(E_COMM_INPUT_UI_TYPE type = E_COMM_INPUT_UI_TYPE::LEAGUE_INVITE);

private:
    void send();
    void sendInvitation(const std::string& text);

    E_COMM_INPUT_UI_TYPE type_;
    Weak<EmojiInput> input_;
};
