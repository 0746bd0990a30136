#pragma once

#include "Game.h"
#include "support/Journey.h"
#include "ui/common/UIManager.h"
#include "ui/slg/CCslgMapUI.h"
#include "ui/slg/SlgMapCom.h"

/// The demo player opens the world map from the HUD.
class WorldMapJourney : public Journey {
public:
    using Journey::Journey;

protected:
    CCslgMapUI& enterMap() {
        player.tap("btnSwitch");
        player.waitUntil([] { return Game.uiManager->getLayer<CCslgMapUI>() && Game.slgMapCom->isInSlgMap(); });
        player.wait(1);
        return *Game.uiManager->getLayer<CCslgMapUI>();
    }
    /// The layout point of a tile, where the screen shows it now.
    Vec2 onScreen(CCslgMapUI& map, int key) {
        const SlgGrid grid = convertKeyToGrid(key);
        return map.mapPosToWorldPos(CCslgMapUI::converMapGridToLayout(grid.x, grid.y));
    }
};
