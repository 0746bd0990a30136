#include "ui/rank/RankDB.h"

GAME_MODULE(RankDB)

int RankDB::getMyRank(E_RANK_TYPE /*type*/) const {
    notYetBuilt("RankDB::getMyRank");
    return 0;
}
