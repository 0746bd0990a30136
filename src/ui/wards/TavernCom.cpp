#include "ui/wards/TavernCom.h"

GAME_MODULE(TavernCom)

void TavernCom::openTavernUI(int /*page*/) {
    notYetBuiltOpener("TavernCom::openTavernUI");
}

void TavernCom::reqTavernData(Task done) {
    notYetBuilt("TavernCom::reqTavernData");
    done();
}
