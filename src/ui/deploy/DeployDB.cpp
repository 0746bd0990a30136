#include "ui/deploy/DeployDB.h"

#include "engine/core/Findings.h"

GAME_MODULE(DeployDB)

namespace {

/// The place codes of a line-up entry: positions go up to 10, talisman slots from 11.
constexpr int kLastPositionCode = 10;
constexpr int kLastFirstSlotCode = 20;

DeployRecord copyOf(const DeployRecordRef& record) {
    return record ? *record : DeployRecord{};
}

}  // namespace

DeployDB::DeployDB() {
    initData();
}

void DeployDB::clear() {
    initData();
}

void DeployDB::initData() {
    m_deploy_list.clear();
    m_deploy_slg_lst.clear();
    m_skip_list.clear();
    p_normal_dup_soldier_num = 0;
}

void DeployDB::onProtocol(int command, const s2c_battle_queue& record) {
    if (command == cmd::BattleQueue.id) initDeployList(record);
}

void DeployDB::initDeployList(const s2c_battle_queue& record) {
    for (const rec_deploy_info& info : record.deploy_info) {
        auto stored = std::make_shared<DeployRecord>(DeployRecord{
            .m_type = info.type,
            .power = info.power,
            .uphand = info.uphand,
            .attr = info.attr,
            .pos = praseDeployData(info.ids),
            .talisman_list = parseTalismanDeployList(info.ids),
        });
        if (info.flag == int(E_DEPLOY_FLAG::KIND)) {
            m_deploy_list[info.type] = std::move(stored);
        } else {
            m_deploy_slg_lst[info.type] = std::move(stored);
        }
    }
}

std::vector<int> DeployDB::praseDeployData(const std::vector<rec_battle_local>& ids) {
    std::vector<int> positions(kDeployPosNum, 0);
    for (const rec_battle_local& entry : ids) {
        // Codes up to 10 that name no position would write past the record: they are ignored.
        if (entry.pos >= 1 && entry.pos <= kDeployPosNum) positions[size_t(entry.pos - 1)] = int(entry.tid);
    }
    return positions;
}

std::vector<int64_t> DeployDB::parseTalismanDeployList(const std::vector<rec_battle_local>& ids) {
    std::vector<int64_t> slots(kDeployTalismanNum, 0);
    for (const rec_battle_local& entry : ids) {
        if (entry.pos <= kLastPositionCode) continue;
        const int slot = entry.pos <= kLastFirstSlotCode ? entry.pos % 10 : entry.pos % 10 + 1;
        if (slot >= 1 && slot <= kDeployTalismanNum) slots[size_t(slot - 1)] = entry.tid;
    }
    return slots;
}

DeployRecord DeployDB::getDeployListByType(int type) const {
    return copyOf(findDeployList(type));
}

DeployRecord DeployDB::getDeploySLGListByType(int troopId) const {
    return copyOf(findDeploySLGList(troopId));
}

DeployRecord DeployDB::getDeploySLGList(int troopId) const {
    if (const DeployRecordRef record = findDeploySLGList(troopId)) return *record;
    return DeployRecord{.m_type = troopId, .talisman_list = std::vector<int64_t>(kDeployTalismanNum, 0)};
}

void DeployDB::setDeploySLGList(int troopId, DeployRecord record) {
    m_deploy_slg_lst[troopId] = std::make_shared<DeployRecord>(std::move(record));
}

DeployRecordRef DeployDB::findDeployList(int type) const {
    const auto found = m_deploy_list.find(type);
    return found == m_deploy_list.end() ? nullptr : found->second;
}

DeployRecordRef DeployDB::findDeploySLGList(int troopId) const {
    const auto found = m_deploy_slg_lst.find(troopId);
    return found == m_deploy_slg_lst.end() ? nullptr : found->second;
}

bool DeployDB::checkIsInDeploy(int tid, E_DEPLOY_TYPE type) const {
    const DeployRecordRef record = findDeployList(int(type));
    return record && std::ranges::find(record->pos, tid) != record->pos.end();
}

bool DeployDB::checkTalismanIsInDeploy(int64_t id, E_DEPLOY_TYPE type) const {
    const DeployRecordRef record = findDeployList(int(type));
    return record && std::ranges::find(record->talisman_list, id) != record->talisman_list.end();
}

bool DeployDB::getIsSkip(E_BATTLE_TYPE type) const {
    const auto found = m_skip_list.find(type);
    return found != m_skip_list.end() && found->second;
}

bool DeployDB::checkThisPosOpen(int /*position*/, const deployParams* /*params*/) {
    notYetBuilt("DeployDB::checkThisPosOpen");
    return true;
}

int DeployDB::getOpenPosNum(const deployParams* /*params*/) {
    notYetBuilt("DeployDB::getOpenPosNum");
    return kDeployPosNum;
}

std::string DeployDB::getSlgPosOpenCondStr(int /*position*/) {
    notYetBuilt("DeployDB::getSlgPosOpenCondStr");
    return {};
}

bool DeployDB::checkThisTalismanPosOpen(int /*slot*/, const deployParams* /*params*/) {
    notYetBuilt("DeployDB::checkThisTalismanPosOpen");
    return true;
}

std::string DeployDB::getTalismanConditionStr(int /*slot*/) {
    notYetBuilt("DeployDB::getTalismanConditionStr");
    return {};
}

HaloCountMap DeployDB::getHaloList(const std::vector<int>& /*tids*/) {
    notYetBuilt("DeployDB::getHaloList");
    return {};
}

std::string DeployDB::getHaloIcon(int /*race*/, int /*count*/) {
    notYetBuilt("DeployDB::getHaloIcon");
    return {};
}

std::string DeployDB::getHaloTitleStr(int /*race*/) {
    notYetBuilt("DeployDB::getHaloTitleStr");
    return {};
}

std::vector<HaloRow> DeployDB::getHaloDataList(int /*race*/, const deployParams* /*params*/) {
    notYetBuilt("DeployDB::getHaloDataList");
    return {};
}

int64_t DeployDB::getAttendBaseDeloyPower(const AttendantData& /*attendant*/) {
    notYetBuilt("DeployDB::getAttendBaseDeloyPower");
    return 0;
}

int64_t DeployDB::getPowerByAttrLst(std::initializer_list<const AttrList*> /*lists*/) {
    notYetBuilt("DeployDB::getPowerByAttrLst");
    return 0;
}
