#include "ui/bow/BowCom.h"

GAME_MODULE(BowCom)

void BowCom::openBowListUI(std::optional<int> /*entry*/) {
    notYetBuiltOpener("BowCom::openBowListUI");
}
