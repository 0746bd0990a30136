#include "ui/rank/RankCom.h"

GAME_MODULE(RankCom)

void RankCom::openRankUI(int /*board*/) {
    notYetBuiltOpener("RankCom::openRankUI");
}
