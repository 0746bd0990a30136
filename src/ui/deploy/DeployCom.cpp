#include "ui/deploy/DeployCom.h"

GAME_MODULE(DeployCom)

void DeployCom::reqDeployTroopsDataInit(Task done) {
    notYetBuilt("DeployCom::reqDeployTroopsDataInit");
    done();
}

void DeployCom::reqNormalDupSoliderNum(Task done) {
    notYetBuilt("DeployCom::reqNormalDupSoliderNum");
    done();
}

void DeployCom::openPracticeFight(int64_t) {
    notYetBuiltOpener("DeployCom::openPracticeFight");
}
