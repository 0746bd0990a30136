/*
 * Starts the game through `startup::launch`, with the settings already pointed at the local
 * server; `boot`, which `restart` calls, does both, while the constructor sets the addresses and
 * launches nothing.
 */
#include "support/ColdStart.h"

#include "Startup.h"

ColdStart::ColdStart(const ServerRules& extra) : OnlineTest(extra) {
    useLocalServer();
}

void ColdStart::launch() {
    startup::launch();
    step();
}

void ColdStart::boot() {
    useLocalServer();
    launch();
}

void ColdStart::launchToLoginScreen() {
    launch();
    player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::LOGIN; }).wait(ScriptedPlayer::kPause);
}

void ColdStart::logInAs(const std::string& account) {
    player.type("pan1/tf", account).tap("panel/btn").tap("btnLogin", 0);
    waitForMainScene();
}
