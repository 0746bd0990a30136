/*
 * Stores the server's scene positions and players in HallDB before notifying, so that listeners
 * already read the new state, and leaves the change of scene to TransSceneCom.
 */
#include "ui/mainhall/HallCom.h"

#include "Game.h"
#include "data/TransSceneCom.h"
#include "ui/mainhall/HomeView.h"

GAME_MODULE(HallCom)

HallCom::HallCom() {
    registerNetHandler(cmd::ScenePos, [this](const s2c_scene_pos& record) {
        db_.setOwnPos(record);
        Game.notify(cmd::ScenePos, record);
    });
    registerNetHandler(cmd::ScenePlayers, [this](const s2c_scene_players& record) {
        db_.setScenePlayers(record);
        Game.notify(cmd::ScenePlayers);
    });
    registerNetHandler(cmd::LoginCompleted, [](const CodeReply&) {});
}

void HallCom::preload() {
    preloadView<HomeView>();
}

void HallCom::tryOpenHomeView() {
    if (isOpen<HomeView>()) return;
    Game.transSceneCom->transToScene(Place::Home);
}

// preload follows the closing and removal, so the ready instance is a new one.
void HallCom::clear() {
    closeView(true);
    removeUnusedViews();
    preload();
    m_bFirstHomeView = false;
}
