#pragma once

#include "engine/scene/Node.h"

/// Makes a panel of the HUD the status list of the player's world-map teams.
class SlgTeamWidget : public Component {
public:
    using Component::Component;
    static SlgTeamWidget& decorate(Node& panel) { return panel.component<SlgTeamWidget>(); }

    void refresh();
    void onEnter() override { refresh(); }
};
