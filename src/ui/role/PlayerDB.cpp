#include "ui/role/PlayerDB.h"

#include "config/ColorConfig.h"

GAME_MODULE(PlayerDB)

std::optional<int64_t> PlayerDB::getPlayerUid() const {
    notYetBuilt("PlayerDB::getPlayerUid");
    return std::nullopt;
}

int PlayerDB::getGender() const {
    notYetBuilt("PlayerDB::getGender");
    return 1;
}

int PlayerDB::getVip() const {
    notYetBuilt("PlayerDB::getVip");
    return 0;
}

int64_t PlayerDB::getRoleAttrByType(Code /*type*/) const {
    notYetBuilt("PlayerDB::getRoleAttrByType");
    return 0;
}

int64_t PlayerDB::getRoleRecoverValue(Code /*type*/) const {
    notYetBuilt("PlayerDB::getRoleRecoverValue");
    return 0;
}

int64_t PlayerDB::getOtherValue(Code /*type*/) const {
    notYetBuilt("PlayerDB::getOtherValue");
    return 0;
}

std::string PlayerDB::getDHDay(int64_t /*experience*/) const {
    notYetBuilt("PlayerDB::getDHDay");
    return {};
}

std::string PlayerDB::getDHName(std::optional<int> /*rankId*/) const {
    notYetBuilt("PlayerDB::getDHName");
    return {};
}

Color PlayerDB::getDHNameColor(std::optional<int> /*rankId*/, bool secondColor) const {
    notYetBuilt("PlayerDB::getDHNameColor");
    const int lowest = ColorTable::idOf(E_TYPE_FOR_COLOR::ROLE, 1);
    return secondColor ? ColorConfig.color2(lowest) : ColorConfig.color(lowest);
}

bool PlayerDB::isInLeague() const {
    notYetBuilt("PlayerDB::isInLeague");
    return false;
}

std::string PlayerDB::getPlayerName() const {
    notYetBuilt("PlayerDB::getPlayerName");
    return {};
}

int PlayerDB::getRoleLevel() const {
    notYetBuilt("PlayerDB::getRoleLevel");
    return InitDhId;
}

int64_t PlayerDB::getRoleFightPower() const {
    notYetBuilt("PlayerDB::getRoleFightPower");
    return {};
}

int64_t PlayerDB::getLeagueID() const {
    notYetBuilt("PlayerDB::getLeagueID");
    return {};
}
