#pragma once

#include "ui/common/UIer.h"

class TextField;

/// A pop-up that takes an x and a y and centres the world map on that tile.
class CCSlgCoordInput : public UIer {
public:
    CCSlgCoordInput(int x, int y);

    void onBtnOkClicked();
    /// The field's text held within 1..400: empty stays empty, and a text that does not read as a number is 1.
    static std::string normalise(std::string_view text);
    /// Empties the field when it takes the keyboard, and holds what is typed within 1..400, a frame after each key.
    static void bindField(Node& owner, TextField& field);
    /// The tile of a text that reads as a number as a whole (blanks around it allowed), its fraction dropped.
    static std::optional<int> readNumber(std::string_view text);

private:
    static std::optional<double> readReal(std::string_view text);

protected:
    void onExit() override;

private:
    int ox = 0;
    int oy = 0;
    Weak<TextField> tfX_;
    Weak<TextField> tfY_;
};
