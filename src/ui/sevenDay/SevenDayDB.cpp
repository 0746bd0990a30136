#include "ui/sevenDay/SevenDayDB.h"

GAME_MODULE(SevenDayDB)

int SevenDayDB::getOpenDay() const {
    notYetBuilt("SevenDayDB::getOpenDay");
    return 0;
}

bool SevenDayDB::checkSevenDayRed() const {
    notYetBuilt("SevenDayDB::checkSevenDayRed");
    return false;
}
