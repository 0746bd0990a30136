#include "ui/talisman/TalismanDB.h"

#include "config/ColorConfig.h"

GAME_MODULE(TalismanDB)

TalismanData TalismanDB::parseTalismanData(const TalismanWireRecord& record) const {
    notYetBuilt("TalismanDB::parseTalismanData");
    return {.tid = record.tid};
}

Color TalismanDB::getTalismanNameColor(Code quality) const {
    return ColorConfig.color(E_TYPE_FOR_COLOR::ATTENDANT, quality);
}

bool TalismanDB::checkHasTalismanCanCombine(std::optional<int> /*position*/) const {
    notYetBuilt("TalismanDB::checkHasTalismanCanCombine");
    return false;
}

bool TalismanDB::checkTalismanAllRed() const {
    notYetBuilt("TalismanDB::checkTalismanAllRed");
    return false;
}

int TalismanDB::getMaxTalismanTotalLv() const {
    notYetBuilt("TalismanDB::getMaxTalismanTotalLv");
    return 0;
}

int TalismanDB::getMaxTalismanTotalStar() const {
    notYetBuilt("TalismanDB::getMaxTalismanTotalStar");
    return 0;
}

bool TalismanDB::existTidTalisman(int /*tid*/) const {
    notYetBuilt("TalismanDB::existTidTalisman");
    return false;
}
