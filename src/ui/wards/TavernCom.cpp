#include "ui/wards/TavernCom.h"

GAME_MODULE(TavernCom)

void TavernCom::openTavernUI(int /*page*/) {
    notYetBuiltOpener("TavernCom::openTavernUI");
}
