#pragma once

#include "ui/common/UIer.h"

class TextField;

/// One line of text with an emoji picker: a guild's invitation, or a word to the team.
class ComInputUI : public UIer {
public:
    explicit ComInputUI(E_COMM_INPUT_UI_TYPE type = E_COMM_INPUT_UI_TYPE::LEAGUE_INVITE);

private:
    TextField& field() const;
    double countCharacters() const;
    void fitField();
    void appendEmoji(const std::string& code);
    void showEmojis(bool shown);
    void send();
    void sendInvitation(const std::string& text);

    E_COMM_INPUT_UI_TYPE type_;
};
