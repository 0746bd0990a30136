#pragma once

#include "Game.h"
#include "support/Journey.h"
#include "ui/common/UIManager.h"
#include "ui/mainhall/CCBuildingCom.h"

/// A journey through the home city's views, as the mid-game account.
class HomeJourney : public Journey {
protected:
    CCBuildingCom& home() { return *Game.ccBuildingCom; }
    /// The open view of that class, or null.
    template <class View>
    View* view() {
        return Game.uiManager->getLayer<View>();
    }
    int64_t wallet() { return holds({E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::GOLD_AND_DIAMOND)}); }
};
