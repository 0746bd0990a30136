#include "ui/wards/WardsCom.h"

GAME_MODULE(WardsCom)

void WardsCom::openExchangeUI() {
    notYetBuiltOpener("WardsCom::openExchangeUI");
}
