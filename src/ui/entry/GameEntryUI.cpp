#include "ui/entry/GameEntryUI.h"

#include "Game.h"
#include "config/ConfigCom.h"
#include "engine/core/Findings.h"

GameEntryUI::GameEntryUI(const GameEntryParams& params) {
    notYetBuilt("GameEntryUI::GameEntryUI");
    doSthDelay([this, onenter = params.onenter] {
        ConfigCom::InitAll();
        Game.initGameModule();
        onenter({this, [this] { destroy(); }}, false);
    });
}
