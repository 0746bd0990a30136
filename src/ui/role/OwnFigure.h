#pragma once

#include "engine/scene/Node.h"

/// Stands the figure that the player wears at its node's origin, and follows a change of it.
class OwnFigure : public Component {
public:
    explicit OwnFigure(Node& place);
    void onEnter() override { refresh(); }

private:
    void refresh();

    std::string skeleton_;
};
