#pragma once

#include "types/PlayerType.h"
#include "ui/common/UIer.h"

class TextField;

/// Role creation: the new player chooses a gender and a name. Only an accepted creation closes it.
class SelectSexual : public UIer {
public:
    SelectSexual(BaseCom* ctrler, Task onCreated);

private:
    /// What stands for one gender on the screen.
    struct Character {
        Node& button;
        Node& figure;
        Node& logo;
    };

    void buildScene();
    Character characterOf(int gender) const;
    void applyGender(int gender);
    void slide(const Character& incoming, const Character& outgoing, double offset);
    TextField& nameField() const;
    void onRandomClicked();
    void onConfirmClicked(Widget& button);
    void onAnswered(int code);

    int gender_ = Gender::NotChosen;
    Task onCreated_;
};
