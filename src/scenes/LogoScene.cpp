/*
 * Fades the logo in, asks for the server list, and on the answer fades the logo out and opens the
 * entry screen. Each step is started by the callback of the one before, so the logo stays up until
 * the request calls back.
 */
#include "scenes/LogoScene.h"

#include "Game.h"
#include "engine/action/Actions.h"
#include "lib/SubPkgHandler.h"
#include "lib/TimeEx.h"
#include "util/operator_api.h"

namespace {

constexpr double kFadeInTime = 0.2;
constexpr double kLeastStayTime = 0.6;
constexpr double kFadeOutTime = 0.5;

void openEntryScreen() {
    Game.openUpdate();
    Game.subPkgHandler->JustDoRepeatCreateOrDown(1);
}

}  // namespace

void LogoScene::onCreate() {
    printRelease("onCreate: logo scene");
    addBackdrop("ui/common/CCLogoUI");
    Node& logo = at("panMain");
    logo.setOpacity(0);
    logo.runSeq({act::fadeIn(kFadeInTime), act::call({this, &LogoScene::fetchServerList})});
}

void LogoScene::fetchServerList() {
    platform_util::getSvrList({this, [this, askedAt = TimeEx::getOriginTime()] {
                                   // An answer after 0.25 s leaves 0.35 s to wait; one after 0.6 s
                                   // or more is clamped to no wait.
                                   fadeOutAfter(std::max(0.0, askedAt + kLeastStayTime - TimeEx::getOriginTime()));
                               }});
    platform_util::pushGamePoint("GameLogo");
}

void LogoScene::fadeOutAfter(double seconds) {
    at("panMain").runSeq(
        {act::delay(seconds), act::fadeOut(kFadeOutTime), act::call({this, [] { openEntryScreen(); }})});
}
