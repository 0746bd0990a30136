#include "Startup.h"

#include "Game.h"
#include "data/Installation.h"

void startup::prepare() {
    installation().prepareFolders();
    installation().readVersion();
    Game.init();
}

void startup::shutDown() {
    Game.destroy();
}
