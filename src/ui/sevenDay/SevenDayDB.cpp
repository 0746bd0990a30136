#include "ui/sevenDay/SevenDayDB.h"

GAME_MODULE(SevenDayDB)

int SevenDayDB::getOpenDay() const {
    notYetBuilt("SevenDayDB::getOpenDay");
    return 0;
}
