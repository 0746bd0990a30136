#pragma once

#include "ui/role/AppearanceView.h"

class CheckBox;
class TextField;

/// Where the player picks the figure that others see, and the slogan for the ladder. Closing it saves the slogan.
class RoleChangeFigure : public AppearanceView {
public:
    RoleChangeFigure();

    void destroy(Task closed = {}) override;

private:
    enum class Tab { Figure = 1, Slogan = 2 };

    void onChangeState(Tab tab);
    void buildFigureList();
    void drawPicture(Node& cell, const RoleResRow& row) override;
    void drawPreview() override;

    void buildSloganPage();
    void chooseSlogan(int id);
    void onCheckDIY(bool ticked);
    void appendEmoji(const std::string& code);
    void saveSlogan() const;
    TextField& wordsField() const;

    int sloganId_ = 0;
    /// Each is tagged with its slogan id.
    std::vector<Weak<CheckBox>> sloganBoxes_;
};
