#include "Startup.h"

#include "Game.h"
#include "data/Installation.h"
#include "engine/art/ArtSource.h"

void startup::prepare() {
    installation().prepareFolders();
    installation().readVersion();
    installArt();
    Game.init();
}

void startup::shutDown() {
    Game.destroy();
}
