#include "ui/battle/BattleBaseDataDelegate.h"

#include "engine/core/Findings.h"

BattleBaseDataDelegate::BattleBaseDataDelegate(std::shared_ptr<deployParams> params) : params_(std::move(params)) {}

std::optional<BattleReport> BattleBaseDataDelegate::makeBattleData() {
    notYetBuilt("BattleBaseDataDelegate::makeBattleData");
    return std::nullopt;
}

std::optional<BattleReport> BattleBaseDataDelegate::initEnemyData() {
    notYetBuilt("BattleBaseDataDelegate::initEnemyData");
    return std::nullopt;
}

BattleReport& BattleBaseDataDelegate::updateSelfData(BattleReport& record, std::shared_ptr<delegateDeploy>) {
    notYetBuilt("BattleBaseDataDelegate::updateSelfData");
    return record;
}

std::optional<BattleReport> BattleBaseDataDelegate::initByDungeon(int, int) {
    notYetBuilt("BattleBaseDataDelegate::initByDungeon");
    return std::nullopt;
}

std::optional<BattleReport> BattleBaseDataDelegate::initByMatchData(const BattleMatchData*) {
    notYetBuilt("BattleBaseDataDelegate::initByMatchData");
    return std::nullopt;
}

std::optional<BattleReport> BattleBaseDataDelegate::initNorMalDupDetail() {
    notYetBuilt("BattleBaseDataDelegate::initNorMalDupDetail");
    return std::nullopt;
}

std::optional<BattleReport> BattleBaseDataDelegate::initDailyDupDetail() {
    notYetBuilt("BattleBaseDataDelegate::initDailyDupDetail");
    return std::nullopt;
}

std::optional<BattleReport> BattleBaseDataDelegate::initBowDetail() {
    notYetBuilt("BattleBaseDataDelegate::initBowDetail");
    return std::nullopt;
}

std::optional<BattleReport> BattleBaseDataDelegate::initBowSsDetail() {
    notYetBuilt("BattleBaseDataDelegate::initBowSsDetail");
    return std::nullopt;
}

std::optional<BattleReport> BattleBaseDataDelegate::initLingShanDetail() {
    notYetBuilt("BattleBaseDataDelegate::initLingShanDetail");
    return std::nullopt;
}

BattleBaseDataDelegate::Hp BattleBaseDataDelegate::calcMyHp(const std::vector<AttendantData>&) const {
    notYetBuilt("BattleBaseDataDelegate::calcMyHp");
    return {};
}

BattleBaseDataDelegate::Hp BattleBaseDataDelegate::calcEnemyHp(const BattleMatchData*) const {
    notYetBuilt("BattleBaseDataDelegate::calcEnemyHp");
    return {};
}

int BattleBaseDataDelegate::getBatDupId() const {
    notYetBuilt("BattleBaseDataDelegate::getBatDupId");
    return 0;
}
