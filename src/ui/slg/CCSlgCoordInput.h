#pragma once

#include "ui/common/UIer.h"

class TextField;

/// A pop-up that takes an x and a y and centres the world map on that tile.
class CCSlgCoordInput : public UIer {
public:
    CCSlgCoordInput(int x, int y);

    void onBtnOkClicked();
    /// The field's text as typed, held within 1..400; empty stays empty.
    static std::string normalise(std::string_view text);

protected:
    void onExit() override;

private:
    void bindField(TextField& field);

    int ox = 0;
    int oy = 0;
    Weak<TextField> tfX_;
    Weak<TextField> tfY_;
};
