#pragma once

#include "Game.h"
#include "support/Journey.h"
#include "ui/common/UIManager.h"
#include "ui/mainhall/CCBuilding.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/HomeView.h"

/// Brings the building of the home scene to the middle and taps it there.
inline void tapHomeBuilding(ScriptedPlayer& player, E_BUILDING kind) {
    player.waitUntil([] { return Game.uiManager->getLayer<HomeView>() != nullptr; });
    HomeView& scene = *Game.uiManager->getLayer<HomeView>();
    scene.moveToBuilding(toInt(kind));
    player.tapAt(scene.getBuilding(kind)->getContener().getGlobalFixedBoundingBox().center());
}

/// A journey through the home city's views, as the mid-game account.
class HomeJourney : public Journey {
public:
    explicit HomeJourney(const std::string& account = server::World::kDemoAccount) : Journey(account) {}

protected:
    CCBuildingCom& home() { return *Game.ccBuildingCom; }
    /// The open view of that class, or null.
    template <class View>
    View* view() {
        return Game.uiManager->getLayer<View>();
    }
    void tapBuilding(E_BUILDING kind) { tapHomeBuilding(player, kind); }
    int64_t wallet() { return holds({E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::GOLD_AND_DIAMOND)}); }
};
