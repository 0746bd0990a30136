/*
 * Switches the main scene from one place to another: the old view is destroyed, open views are
 * closed, the new view is added and then the switch is announced. When the world map is on either
 * side this happens inside the cloud transition, otherwise at once. transing_ turns further
 * switches away until arriveAt has begun.
 */
#include "data/TransSceneCom.h"

#include "Game.h"
#include "data/GameCom.h"
#include "ui/common/UIManager.h"
#include "ui/mainhall/HallCom.h"
#include "ui/mainhall/HomeView.h"
#include "ui/slg/SlgMapCom.h"

GAME_MODULE(TransSceneCom)

namespace {

bool isPlace(std::string_view name) {
    return name == Place::Home || name == Place::WorldMap || name == Place::Mystery;
}

void destroyPlace(std::string_view place) {
    if (UIer* view = Game.uiManager->getLayer(place); view && !view->isDirty()) view->destroy();
}

/// An exploration dungeon adds its own view once it hears that the switch is done.
void addPlace(std::string_view place) {
    if (place == Place::Home) make<HomeView>(Game.hallCom.get())->addToScene();
    if (place == Place::WorldMap) Game.slgMapCom->afterTransToSlg();
}

}  // namespace

void TransSceneCom::transToScene(std::string_view place, const WorldMapEntry& entry, Task done) {
    if (!isPlace(place) || transing_ || place == curSceneName_) return;
    if (Game.uiManager->isOpen(place)) {
        // The view is already there, so only the record of the current place is put right.
        curSceneName_ = place;
        return;
    }

    // Stays empty unless the world map is the goal; only its loading is checked.
    Callback<bool()> isReady;
    if (place == Place::WorldMap) {
        Game.slgMapCom->beforTransToSlg(entry);
        isReady = {this, [] { return Game.slgMapCom->checkTransLoading(); }};
    }
    if (!isNeedToShowCloud(place) && !isNeedToShowCloud(curSceneName_)) return arriveAt(std::string(place), done);

    transing_ = true;
    // The name is copied into a string, since the text behind the view may be gone when the clouds
    // call back.
    Game.tinyCom->transSceneWithCloud({this, [this, name = std::string(place), done] { arriveAt(name, done); }},
                                      isReady);
}

void TransSceneCom::arriveAt(const std::string& place, const Task& done) {
    // Cleared first, so that `done` or a listener of the event can start the next switch.
    transing_ = false;
    destroyPlace(std::exchange(curSceneName_, place));
    // Must come before addPlace, or the new view could be closed with the rest.
    Game.uiManager->closeAllView();
    addPlace(place);
    done();
    Game.dispatchCustomEvent(GlobalEvent::ON_SCENE_VIEW_READY, place);
}

void TransSceneCom::leaveFromScene(std::string_view place) {
    if (place != curSceneName_) return;
    // `place` may be a view of curSceneName_ itself, so it is used before clear() empties that.
    destroyPlace(place);
    clear();
}

bool TransSceneCom::isNeedToShowCloud(std::string_view place) const {
    return place == Place::WorldMap;
}

void TransSceneCom::clear() {
    curSceneName_.clear();
    transing_ = false;
}
