#include "scenes/MainScene.h"

#include "Game.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "data/LoginCom.h"
#include "data/TransSceneCom.h"
#include "lib/ActionEx.h"
#include "types/MysteryType.h"
#include "types/SystemFuncType.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/hud/HudCom.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/role/OwnFigure.h"
#include "ui/role/PlayerDB.h"
#include "util/sdk_util.h"

namespace {

bool isNewPlayer(int runningDungeon) {
    const bool inFirstDungeon = runningDungeon == NEW_PLAYER_MYSTERY_ID &&
                                !Game.mysteryCom->checkMysteryThru(NEW_PLAYER_MYSTERY_ID).value_or(false);
    return inFirstDungeon || Game.playerDB->getGender() == 0;
}

void enterDungeon(int runningDungeon) {
    Game.hudCom->showHudView();
    Game.hudCom->hideHud();
    // The opening dungeon's script waits for its prologue; a script that has gone past it ignores the story's end.
    const auto prologue = [] {
        if (Game.mysteryLogicCom->getCurMysteryId() == NEW_PLAYER_MYSTERY_ID) {
            Game.storyCom->start(NEW_PLAYER_PROLOGUE_STORY, {}, true);
        }
    };
    if (runningDungeon != 0) {
        Game.mysteryLogicCom->resumeDup({Game.mysteryLogicCom.get(), prologue});
    } else {
        Game.mysteryLogicCom->reqEnterMysteryDup(NEW_PLAYER_MYSTERY_ID, {Game.mysteryLogicCom.get(), prologue});
    }
    Game.loginCom->setMainSceneReady();
}

void enterHomeOrWorld() {
    if (Game.gameSystemCom->isOpenBySystemId(E_SYSTEM_ID::BUILDING_DONGFU)) {
        Game.hudCom->showHudView();
        Game.transSceneCom->transToScene(Place::Home);
    } else {
        Game.transSceneCom->transToScene(Place::WorldMap);
        Game.hudCom->showHudView(E_HUD_VIEW_TYPE::SlgView);
    }
    Game.loginCom->setMainSceneReady();
}

}  // namespace

void MainScene::onCreate() {
    printRelease("onCreate: plateform scene");
    if (const int running = Game.mysteryCom->getCurRunningId(); isNewPlayer(running)) {
        // The isle stands behind the dungeon until its scene comes. A place covers the whole screen, so the isle
        // is left undrawn while one is open, as it is for a role that has never seen it.
        Node& backdrop = addBackdrop("ui/common/mainScenery");
        backdrop.schedule(
            Task(&backdrop, [&backdrop] { backdrop.setVisible(Game.transSceneCom->getCurScemeName().empty()); }), 0);
        at("panIsle/hero").addComponent<OwnFigure>();
        ActionEx::floatingUpAndDown(at("panIsle"), {.range = 8, .time = 3});
        Game.tinyCom->transSceneWithCloud({this, [running] { enterDungeon(running); }});
    } else {
        enterHomeOrWorld();
    }
    sdk_util::common(Value::map({{"handleType", "PayCheck"}, {"productId", ""}}));
}
