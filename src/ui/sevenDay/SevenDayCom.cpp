#include "ui/sevenDay/SevenDayCom.h"

GAME_MODULE(SevenDayCom)

void SevenDayCom::openSevenDayUI() {
    notYetBuiltOpener("SevenDayCom::openSevenDayUI");
}

void SevenDayCom::openSevenDayRankUI() {
    notYetBuiltOpener("SevenDayCom::openSevenDayRankUI");
}

bool SevenDayCom::isSevenDayActOpen() const {
    notYetBuilt("SevenDayCom::isSevenDayActOpen");
    return false;
}

void SevenDayCom::reqToSevenDayData(Task done) {
    notYetBuilt("SevenDayCom::reqToSevenDayData");
    done();
}
