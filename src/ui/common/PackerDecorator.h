#pragma once

#include "engine/scene/Node.h"

/// Makes a button the handle of a menu: the items in its child "panel", which start unfolded.
class PackerDecorator : public Component {
public:
    explicit PackerDecorator(Node& button);
    static PackerDecorator& decorate(Node& button) { return button.component<PackerDecorator>(); }

    bool isOpen() const { return open_; }
    void onClicked();

private:
    void turnHandle(double degrees, double seconds);

    bool open_ = true;
};
