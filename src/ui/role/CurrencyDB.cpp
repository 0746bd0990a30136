#include "ui/role/CurrencyDB.h"

GAME_MODULE(CurrencyDB)

int64_t CurrencyDB::getCurrencyValueByType(Code /*currency*/) const {
    notYetBuilt("CurrencyDB::getCurrencyValueByType");
    return 0;
}

bool CurrencyDB::isEnough(Code /*currency*/, int64_t /*amount*/) const {
    notYetBuilt("CurrencyDB::isEnough");
    return false;
}

int64_t CurrencyDB::getGold() const {
    notYetBuilt("CurrencyDB::getGold");
    return 0;
}

int64_t CurrencyDB::getDiamond() const {
    notYetBuilt("CurrencyDB::getDiamond");
    return {};
}
