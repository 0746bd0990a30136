#include "ui/deploy/delegateDeploy.h"

#include "engine/core/Findings.h"

delegateDeploy::delegateDeploy(DeployParamsRef params)
    : m_params(std::move(params)), record_(std::make_shared<DeployRecord>()) {
    record_->pos.assign(kDeployPosNum, 0);
    record_->talisman_list.assign(kDeployTalismanNum, 0);
}

void delegateDeploy::initList() {
    notYetBuilt("delegateDeploy::initList");
}

LeagueHelpAttList delegateDeploy::getAttendantListByType(DEPLOY_ATT_FILTER /*filter*/) const {
    notYetBuilt("delegateDeploy::getAttendantListByType");
    return {};
}

LeagueHelpAttList delegateDeploy::getAttendantAssistList() const {
    notYetBuilt("delegateDeploy::getAttendantAssistList");
    return {};
}

std::vector<TalismanData> delegateDeploy::getTalismanByType(DEPLOY_TALISMAN_FILTER /*filter*/) const {
    notYetBuilt("delegateDeploy::getTalismanByType");
    return {};
}

std::optional<LeagueHelpAttData> delegateDeploy::getAttendantDataById(int /*tid*/) const {
    notYetBuilt("delegateDeploy::getAttendantDataById");
    return {};
}

std::optional<TalismanData> delegateDeploy::getTalismanDataById(int64_t /*id*/) const {
    notYetBuilt("delegateDeploy::getTalismanDataById");
    return {};
}

bool delegateDeploy::checkDeployPosOpen(int /*position*/) const {
    notYetBuilt("delegateDeploy::checkDeployPosOpen");
    return {};
}

int delegateDeploy::getOpenPosNum() const {
    notYetBuilt("delegateDeploy::getOpenPosNum");
    return {};
}

std::string delegateDeploy::getPosConditionStr(int /*position*/) const {
    notYetBuilt("delegateDeploy::getPosConditionStr");
    return {};
}

bool delegateDeploy::checkIsCanSelected(int /*tid*/) const {
    notYetBuilt("delegateDeploy::checkIsCanSelected");
    return {};
}

std::pair<bool, int> delegateDeploy::checkIsSelect(const LeagueHelpAttData& /*record*/) const {
    notYetBuilt("delegateDeploy::checkIsSelect");
    return {};
}

void delegateDeploy::setAttendantDeploy(int /*tid*/, int /*position*/) {
    notYetBuilt("delegateDeploy::setAttendantDeploy");
}

void delegateDeploy::onCancelSelectDeploy(int /*tid*/) {
    notYetBuilt("delegateDeploy::onCancelSelectDeploy");
}

int delegateDeploy::getDeployedAttLen() const {
    notYetBuilt("delegateDeploy::getDeployedAttLen");
    return {};
}

bool delegateDeploy::checkCanDeploy() const {
    notYetBuilt("delegateDeploy::checkCanDeploy");
    return {};
}

int delegateDeploy::getCanDeployAttLen() const {
    notYetBuilt("delegateDeploy::getCanDeployAttLen");
    return {};
}

bool delegateDeploy::checkCanUseHelpAttendant() const {
    notYetBuilt("delegateDeploy::checkCanUseHelpAttendant");
    return {};
}

void delegateDeploy::setHelpAttendant(int /*tid*/, int64_t /*playerId*/) {
    notYetBuilt("delegateDeploy::setHelpAttendant");
}

std::optional<int64_t> delegateDeploy::checkDeloyAttIsHelp(int /*tid*/) const {
    notYetBuilt("delegateDeploy::checkDeloyAttIsHelp");
    return {};
}

std::vector<DeployHelpEntry> delegateDeploy::getHelpDeployList() const {
    notYetBuilt("delegateDeploy::getHelpDeployList");
    return {};
}

std::vector<int> delegateDeploy::getMyDeployList() const {
    notYetBuilt("delegateDeploy::getMyDeployList");
    return {};
}

bool delegateDeploy::checkThisTalismanPosOpen(int /*slot*/) const {
    notYetBuilt("delegateDeploy::checkThisTalismanPosOpen");
    return {};
}

std::string delegateDeploy::getTalismanConditionStr(int /*slot*/) const {
    notYetBuilt("delegateDeploy::getTalismanConditionStr");
    return {};
}

void delegateDeploy::setTalismanDeploy(std::optional<int64_t> /*id*/, int /*slot*/) {
    notYetBuilt("delegateDeploy::setTalismanDeploy");
}

void delegateDeploy::onCancelTalismanSelect(int64_t /*id*/) {
    notYetBuilt("delegateDeploy::onCancelTalismanSelect");
}

bool delegateDeploy::checkIsSelectTalisman(int64_t /*id*/) const {
    notYetBuilt("delegateDeploy::checkIsSelectTalisman");
    return {};
}

bool delegateDeploy::checkThisTalismanPosIsOccupy(int /*slot*/) const {
    notYetBuilt("delegateDeploy::checkThisTalismanPosIsOccupy");
    return {};
}

bool delegateDeploy::checUseSoldier() const {
    notYetBuilt("delegateDeploy::checUseSoldier");
    return {};
}

int delegateDeploy::getCurDupId() const {
    notYetBuilt("delegateDeploy::getCurDupId");
    return {};
}

int64_t delegateDeploy::calcSoldierTotalNeed() const {
    notYetBuilt("delegateDeploy::calcSoldierTotalNeed");
    return {};
}

void delegateDeploy::addAttendantSoldier(const AttendantData& /*attendant*/) {
    notYetBuilt("delegateDeploy::addAttendantSoldier");
}

void delegateDeploy::updateSoldierNum() {
    notYetBuilt("delegateDeploy::updateSoldierNum");
}

std::pair<FightAttrs, double> delegateDeploy::getSoldierAttrList() const {
    notYetBuilt("delegateDeploy::getSoldierAttrList");
    return {};
}

bool delegateDeploy::checkHaloOpen() const {
    notYetBuilt("delegateDeploy::checkHaloOpen");
    return {};
}

HaloCountMap delegateDeploy::getHaloList() const {
    notYetBuilt("delegateDeploy::getHaloList");
    return {};
}

int delegateDeploy::getHaloId(const std::vector<int>& /*tids*/) {
    notYetBuilt("delegateDeploy::getHaloId");
    return {};
}

AttrList delegateDeploy::getHaloAddAttr(const std::vector<int>& /*tids*/) {
    notYetBuilt("delegateDeploy::getHaloAddAttr");
    return {};
}

FightAttrs delegateDeploy::getHaloAttrFacList() const {
    notYetBuilt("delegateDeploy::getHaloAttrFacList");
    return {};
}

FightAttrs delegateDeploy::getAttendantAttrList() const {
    notYetBuilt("delegateDeploy::getAttendantAttrList");
    return {};
}

double delegateDeploy::getBaseAttr(const std::vector<rec_attr>& /*baseAttr*/, int /*subtype*/) {
    notYetBuilt("delegateDeploy::getBaseAttr");
    return {};
}

std::pair<FightAttrs, FightAttrs> delegateDeploy::getTalismanAttrList() const {
    notYetBuilt("delegateDeploy::getTalismanAttrList");
    return {};
}

FightAttrs delegateDeploy::getEquipAttrList() const {
    notYetBuilt("delegateDeploy::getEquipAttrList");
    return {};
}

FightAttrs delegateDeploy::getTotalDeployAttrList() const {
    notYetBuilt("delegateDeploy::getTotalDeployAttrList");
    return {};
}

int64_t delegateDeploy::getDeployPower() const {
    notYetBuilt("delegateDeploy::getDeployPower");
    return {};
}

int64_t delegateDeploy::getUpperhandValue() const {
    notYetBuilt("delegateDeploy::getUpperhandValue");
    return {};
}

bool delegateDeploy::getVipSkip() const {
    notYetBuilt("delegateDeploy::getVipSkip");
    return {};
}

void delegateDeploy::setVipSkip(std::optional<bool> /*skip*/) {
    notYetBuilt("delegateDeploy::setVipSkip");
}

std::string delegateDeploy::getVipSkipKey() const {
    notYetBuilt("delegateDeploy::getVipSkipKey");
    return {};
}

bool delegateDeploy::isDefaultSkip() const {
    notYetBuilt("delegateDeploy::isDefaultSkip");
    return {};
}

bool delegateDeploy::isLastSkip() const {
    notYetBuilt("delegateDeploy::isLastSkip");
    return {};
}

void delegateDeploy::setSkip(bool /*skip*/) {
    notYetBuilt("delegateDeploy::setSkip");
}

std::string delegateDeploy::getSkipKey() const {
    notYetBuilt("delegateDeploy::getSkipKey");
    return {};
}

bool delegateDeploy::checkDeployAttendantRed() const {
    notYetBuilt("delegateDeploy::checkDeployAttendantRed");
    return {};
}

bool delegateDeploy::checkDeployTalismanRed() const {
    notYetBuilt("delegateDeploy::checkDeployTalismanRed");
    return {};
}

bool delegateDeploy::checkAssisRed() const {
    notYetBuilt("delegateDeploy::checkAssisRed");
    return {};
}

void delegateDeploy::onBtnMaxClicked() {
    notYetBuilt("delegateDeploy::onBtnMaxClicked");
}

void delegateDeploy::onBtnDailyAutoSetClicked() {
    notYetBuilt("delegateDeploy::onBtnDailyAutoSetClicked");
}

std::vector<std::pair<int, int64_t>> delegateDeploy::getDailyDupMaxPowerList() const {
    notYetBuilt("delegateDeploy::getDailyDupMaxPowerList");
    return {};
}

std::optional<TalismanData> delegateDeploy::slotTalisman(int64_t /*id*/) const {
    notYetBuilt("delegateDeploy::slotTalisman");
    return {};
}

void delegateDeploy::fillPositions(const std::vector<int>& /*candidates*/) {
    notYetBuilt("delegateDeploy::fillPositions");
}

