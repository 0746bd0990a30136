/*
 * Opens the client's scenes and keeps track of which one is current. `gameStart` picks the logo or
 * the login, while `openUpdate` shows the entry screen, whose callback runs `enterGame` to go on
 * to the login or a debug tool. `openGameWithIdx` builds the view, shows it, records its id and
 * then announces the change. Recording the id in `setScenceIdx` also runs the tasks that were
 * waiting for that scene. The id, the waiting tasks and a weak link to the scene node are kept in
 * `state_`.
 */
#include "GameState.h"
#include "config/Settings.h"
#include "data/Installation.h"
#include "scenes/BattleScene.h"
#include "scenes/CreateRoleScene.h"
#include "scenes/LoginScene.h"
#include "scenes/LogoScene.h"
#include "scenes/MainScene.h"
#include "ui/battle/BattleCom.h"
#include "ui/common/display.h"
#include "ui/dupEdite/CCDupEditeTabUI.h"
#include "ui/entry/GameEntryUI.h"
#include "ui/mainhall/HallCom.h"
#include "ui/slg/slgActor/WorldLineAnimateCache.h"
#include "ui/slgMapEdite/CCslgMapEditeUI.h"

namespace {

Ref<ViewBase> createSceneView(SCENCE_ID scene) {
    switch (scene) {
        case SCENCE_ID::LOGO: return make<LogoScene>();
        case SCENCE_ID::LOGIN: return make<LoginScene>();
        case SCENCE_ID::PLATEFORM: return make<MainScene>();
        case SCENCE_ID::BATTLE: return make<BattleScene>();
        case SCENCE_ID::CREATEROLE: return make<CreateRoleScene>();
    }
    // Reached by an id without a case above, as there is no view to return for it.
    fail("there is no scene %d", scene);
}

/// The login, unless a debug switch names something else.
void enterGame(const Task& entered) {
    Game.hallCom->preload();
    const DebugSwitches& debug = settings().DebugCfg;
    // The first switch that is set wins, so a battle test hides both editors and the table check.
    if (debug.USE_BATTLE_TEST) {
        Game.battleCom->EnterBattleScene();
    } else if (debug.USE_SLG_MAP_EDITOR) {
        CCslgMapEditeUI::open();
    } else if (debug.USE_DUP_AREA_EDITOR) {
        CCDupEditeTabUI::open();
    } else if (debug.CHECK_GAME_CONFIG) {
        // The tables have loaded by now; what they name must also be drawable.
        if (const auto missing = WorldLineAnimateCache::findMissingFrames(); !missing.empty()) {
            fail("%d march soldier frames are missing from their sheets, the first %s", missing.size(), missing[0]);
        }
        Game.exitGame(true);
    } else {
        Game.openGameWithIdx(SCENCE_ID::LOGIN);
    }
    // Comes after the chosen screen has been opened; from `openUpdate` it is what calls
    // `exit(false)` on the entry screen.
    entered();
}

}  // namespace

void GameClass::gameStart() {
    printRelease("StartGame : Show LOGO Scene >>>\n");
    openGameWithIdx(installation().gReloadFlag ? SCENCE_ID::LOGIN : SCENCE_ID::LOGO);
}

void GameClass::openUpdate() {
    const Ref<Scene> scene = display::newScene("UPD");
    display::runScene(scene);
    // Set directly and not through `setNowScenceObj`, so this scene is not registered for the
    // keyboard here.
    state_->nowScenceObj = scene;
    scene->emplace<GameEntryUI>(GameEntryParams{.layoutFile = "ui/common/updateUI",
                                                .version = installation().gClientVersion,
                                                .onenter = {this, [](const EntryExit& exit) {
                                                                enterGame({&Game, [exit] { exit(false); }});
                                                            }}});
}

void GameClass::openGameWithIdx(SCENCE_ID scene, Task extra) {
    printRelease("===GameClass openGameWithIdx idx is: %d", scene);
    createSceneView(scene)->showWithScene(scene);
    // Runs with the new view already shown but the id not yet changed: `getScenceIdx` still gives
    // the previous scene in here.
    extra();
    setScenceIdx(scene);
    dispatchCustomEvent(GlobalEvent::CHANGE_SCENE_EVENT);
}

SCENCE_ID GameClass::getScenceIdx() const {
    return state_->scenceIdx;
}

void GameClass::setScenceIdx(SCENCE_ID scene) {
    // What a replay of recorded touches waits for before it touches the new scene.
    if (scene != state_->scenceIdx) printRelease("===GameClass scene is open: %d", scene);
    state_->scenceIdx = scene;
    // The list is moved out of the map before it is walked, so a task that registers another for
    // the same scene appends to a fresh list and does not disturb this loop. This happens even
    // when the scene is opened again over itself.
    for (const Task& task : std::exchange(state_->sceneFuncCallBack[scene], {})) task();
}

void GameClass::addSceneCallBackFunc(SCENCE_ID scene, Task task) {
    if (scene == state_->scenceIdx) task();
    state_->sceneFuncCallBack[scene].push_back(task);
}

Node* GameClass::getNowScenceObj() const {
    return state_->nowScenceObj.get();
}

void GameClass::setNowScenceObj(Node& node) {
    // Held weakly: storing the node here does not keep it alive.
    state_->nowScenceObj = node;
    registerKeyboard(node);
}
