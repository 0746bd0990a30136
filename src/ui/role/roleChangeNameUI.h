#pragma once

#include "ui/common/UIer.h"

class TextField;

/// Asks for the player's new name; the server charges the rename card.
class roleChangeNameUI : public UIer {
public:
    roleChangeNameUI();

private:
    TextField& nameField() const;
    void showTip(std::string_view text);
    void onImgRandomClicked();
    void onBtnComfirmClicked();
    void onAnswered(int code);
};
