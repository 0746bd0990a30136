/*
 * Turns key releases into developer shortcuts and the back action, and carries out the exit from
 * the game. One listener serves both: developer keys work only while the registered node is on
 * stage, player keys only while `ignoresPlayerKeys` allows them. A back key goes to the view
 * manager first and reaches `exitGame` only on Android, when that manager returns 0.
 */
#include "GameState.h"
#include "Startup.h"
#include "config/ConfigCom.h"
#include "config/Settings.h"
#include "engine/input/InputDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "lib/TimeEx.h"
#include "types/ShellEvents.h"
#include "ui/common/ComTipUI.h"
#include "ui/common/UIManager.h"
#include "ui/guide/GuideCom.h"
#include "ui/hud/HudCom.h"
#include "util/sdk_util.h"

namespace {

void reloadContent() {
    // The file cache goes first, so that the steps below do not get their content from it.
    files().purgeCachedEntries();
    ConfigCom::dropChanged();
    startup::loadStrings();
    layoutLoader().clearCache();
    Game.tipMsg("重读语言包成功！！！");
}

void onDeveloperKey(const KeyEvent& event) {
    // `openGMView` makes its own check of who may open it, so none is needed here.
    if (event.key == Key::Enter && event.keypad) Game.openGMView();
    if (event.key == Key::F2 && debugLevel() >= 1) reloadContent();
    if (event.key == Key::F3 && Game.hudCom) Game.hudCom->forSlgViewDebug();
}

bool ignoresPlayerKeys() {
    const DebugSwitches& debug = settings().DebugCfg;
    if (platform().isIos() || (Game.guideCom && Game.guideCom->isForceGuiding())) return true;
    // The editor switches mute the player keys on desktop only; a forced guide, tested above, does
    // so on every platform.
    return platform().isDesktop() && (debug.USE_SLG_MAP_EDITOR || debug.USE_DUP_AREA_EDITOR);
}

void onBackKey() {
    // Without a view manager the count is 0, so on Android the back key then leads straight to the
    // exit.
    const int viewsLeft = Game.uiManager ? Game.uiManager->popShowUILayer2() : 0;
    printInfo("===on BACK clicked!=== len is: %d", viewsLeft);
    if (viewsLeft == 0 && platform().isAndroid()) Game.exitGame();
}

}  // namespace

void GameClass::registerKeyboard(Node& node) {
    // One node at a time: a later call takes the keys away from the earlier node.
    state_->keyboardNode = node;
}

void GameClass::addGlobalEvent() {
    const auto onKey = [this](const KeyEvent& event) {
        // Acting on release makes a held key count once, however often its press repeats.
        if (event.pressed) return;
        if (state_->keyboardNode && state_->keyboardNode->isRunning()) onDeveloperKey(event);
        if (event.key == Key::Back && !ignoresPlayerKeys()) onBackKey();
        if (event.key == Key::Menu && !ignoresPlayerKeys()) printInfo("===on MENU clicked!===");
    };
    inputDispatcher().addKeyListener({this, onKey});
}

void GameClass::exitGame(bool force) {
    // Forced, or without a third-party SDK, the game ends without a question. With such an SDK its
    // own exit view comes first: any result but 0 leaves the matter there, and 0 leads on to the
    // dialog below.
    const bool asksFirst = !force && sdk_util::isThirdSDK();
    if (asksFirst && sdk_util::showExitView() != 0) return;

    dispatchCustomEvent(GlobalEvent::CMD_DESTROY_EVENT, DestroyEvent{int64_t(TimeEx::getDeviceTime())});
    if (!asksFirst) return director().end();
    showConfirmTip(
        {.sTip = "确定退出游戏？", .sBtnName1 = "确定", .sBtnName2 = "取消", .fCallBack1 = {this, [] {
                                                                                                director().end();
                                                                                            }}});
}
