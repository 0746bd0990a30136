// Gained items and home resources on their way to the HUD.
#include "Game.h"
#include "data/AttrCom.h"
#include "data/LogicCom.h"
#include "data/TransSceneCom.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"
#include "ui/hud/HudView.h"
#include "ui/hud/resource_flight.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/HomeView.h"
#include "ui/perform/PerformMgr.h"
#include "ui/tool/ToolData.h"

namespace {

using enum E_BUILDING_SOURCE;

/// A popup that comes with a gain has opened by then.
constexpr double kPopupWait = 0.1;
// Flight time for pieces that start in the home city; those on the world map and in the dungeons
// keep the default of ResourceFlight.
constexpr double kHomeFlightTime = 0.8;

// Pairs each resource with the building whose position or dropped pieces its flight starts from.
constexpr std::array<std::pair<E_BUILDING_SOURCE, E_BUILDING>, 4> kProducers{{{SPRING, E_BUILDING::XIANQUAN},
                                                                              {LEAF, E_BUILDING::GUSHU},
                                                                              {GRASS, E_BUILDING::XIANCAO},
                                                                              {CRYSTAL, E_BUILDING::ZIKUANG}}};

/// Where the pieces come from in the place that is shown; absent where none fly.
std::optional<ResourceFlight> departure(E_BUILDING producer, std::optional<Vec2> begin) {
    // In these places the pieces start from the middle of the screen, even if the caller gave a
    // starting point.
    if (Game.uiManager->isOpen(Place::WorldMap) || Game.uiManager->isOpen(Place::Mystery)) {
        return ResourceFlight{.bePos = display::center()};
    }
    const HomeView* home = Game.uiManager->getLayer<HomeView>();
    if (!home) return {};

    ResourceFlight flight{
        .bePos = begin.value_or(display::center()), .fFlyTime = kHomeFlightTime, .isFromBuilding = true};
    CCBuilding* building = home->getBuilding(producer);
    // A starting point from the caller takes precedence over the building; without a building the
    // flight keeps the screen's centre.
    if (begin || !building) return flight;
    if (Game.ccBuildingCom->isBuildingResCollect()) {
        // The dropped pieces are handed to the flight before the building clears its own list of
        // them.
        flight.drops = building->getDropOutResFlyNodes();
        building->cleanDropOutResFlyNodes();
    } else {
        flight.bePos = building->getCollectBtnWPos();
    }
    return flight;
}

}  // namespace

void HudView::initGains() {
    listenCustomEvent(GlobalEvent::ON_TOOL_ADD, [](const Event& event) {
        const auto& gain = event.data.as<ToolAdd>();
        if (!AttrCom::isInSheildTipsList(gain.source)) Game.pfmMgr->showFlyTools(gain);
    });
    listenCustomEvent(GlobalEvent::ON_BUILDING_COLLECT, &HudView::checkResourceGains);
    listenCustomEvent(GlobalEvent::VIEW_CLOSE_EVENT, &HudView::checkResourceGains);
}

Node* HudView::getWidget(const AttrTriple& thing) const {
    if (thing.type == E_ROLE_ATTR_TYPE::TOOL) return find("btnBag/btn");
    if (thing.type == E_ROLE_ATTR_TYPE::RESOURCE) {
        // The range is checked before the cast, so resourcePanel is asked only for one of the four
        // resources.
        const bool known = thing.subtype >= toInt(SPRING) && thing.subtype <= toInt(CRYSTAL);
        return known ? resourcePanel(E_BUILDING_SOURCE(thing.subtype)).find("imgIcon") : nullptr;
    }
    if (thing.subtype == toInt(E_CURRENCY_ATTR::GOLD)) return find("panGold/imgIcon");
    if (thing.subtype == toInt(E_CURRENCY_ATTR::SEYEN)) return find("panSeyen/imgIcon");
    return nullptr;
}

void HudView::checkResourceGains() {
    const auto playUnlessCovered = [this] {
        // Nothing is flown while a layer lies on top, and the gains stay queued. The closing of a
        // view triggers this check again, which then plays them.
        if (Game.uiManager->findTopUILayer().count == 0) playAddResAnimation();
    };
    // The condition keeps the flight out of battle scenes. The cover is tested after the wait, so
    // a popup opened in the meantime counts.
    Game.logicCom->addCmd({this, [] { return Game.getScenceIdx() != SCENCE_ID::BATTLE; }},
                          {this, [this, playUnlessCovered] { doSthDelay(playUnlessCovered, kPopupWait); }});
}

void HudView::playAddResAnimation(Node* parent, std::optional<Vec2> begin, std::optional<ResourcePanels> targets) {
    const std::array<int64_t, 4> gained = Game.ccBuildingCom->getAnmResQueue();
    for (const auto& [resource, producer] : kProducers) {
        // Resources count from 1, while the gained amounts and the target panels are indexed from
        // 0.
        const size_t index = toInt(resource) - 1;
        if (gained[index] <= 0) continue;
        const std::optional<ResourceFlight> flight = departure(producer, begin);
        // A missing departure depends on the place shown, not on the resource, so the remaining
        // ones would have none either.
        if (!flight) break;
        flyResource(*flight, gained[index], parent ? *parent : getRoot(),
                    targets ? *(*targets)[index] : resourcePanel(resource));
    }
    // The queue is emptied even if no piece could fly, so these gains are not played again later.
    Game.ccBuildingCom->resetAnmResQueue();
}
