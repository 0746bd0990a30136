#include "ui/bow/BowDB.h"

GAME_MODULE(BowDB)

int64_t BowDB::getLastRankScore() const {
    notYetBuilt("BowDB::getLastRankScore");
    return 0;
}

void BowDB::clear() {
    ssMyRank_ = 0;
    slogan_ = {};
}
