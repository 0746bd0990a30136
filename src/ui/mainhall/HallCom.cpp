#include "ui/mainhall/HallCom.h"

GAME_MODULE(HallCom)

void HallCom::preload() {
    notYetBuilt("HallCom::preload");
}
