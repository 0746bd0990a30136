#include "ui/wards/TavernCom.h"

#include "Game.h"
#include "ui/wards/TavernDB.h"

GAME_MODULE(TavernCom)

TavernCom::TavernCom() {
    const auto onData = [](const s2c_tavern_data& data) { Game.tavernDB->initTavernData(data); };
    registerNetHandler(cmd::TavernData, onData, true, true);
    registerNetHandler(cmd::AtlasPush, [](const s2c_atlas_update& update) { Game.tavernDB->updateAtlas(update); });
}

void TavernCom::reqTavernData(Task arrived) {
    request(cmd::TavernData, {0}, arrived);
}

void TavernCom::openTavernUI(int /*page*/) {
    notYetBuiltOpener("TavernCom::openTavernUI");
}

void TavernCom::reqToExchangeChip(int /*attendantTid*/, int64_t /*count*/) {
    notYetBuiltOpener("TavernCom::reqToExchangeChip");
}
