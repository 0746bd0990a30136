#include "ui/league/LeagueCom.h"

GAME_MODULE(LeagueCom)

void LeagueCom::openLeague() {
    notYetBuiltOpener("LeagueCom::openLeague");
}

void LeagueCom::openLeagueDonateUI() {
    notYetBuiltOpener("LeagueCom::openLeagueDonateUI");
}
