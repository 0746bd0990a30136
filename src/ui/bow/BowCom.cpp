#include "ui/bow/BowCom.h"

GAME_MODULE(BowCom)

void BowCom::openBowListUI(std::optional<int> /*entry*/) {
    notYetBuiltOpener("BowCom::openBowListUI");
}

void BowCom::reqToReviewBattle(int64_t /*battleId*/, int /*shared*/) {
    notYetBuiltOpener("BowCom::reqToReviewBattle");
}

void BowCom::reqToGetBowData(Task done) {
    notYetBuilt("BowCom::reqToGetBowData");
    done();
}

void BowCom::reqToGetMySloganData(Task done) {
    notYetBuilt("BowCom::reqToGetMySloganData");
    done();
}
