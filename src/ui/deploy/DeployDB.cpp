/*
 * Keeps the client's copy of line-ups and troops and answers questions about open places, halo and
 * power. A battle queue message is split by place code into positions and talisman slots, then
 * stored as shared records in one of two maps, chosen by the entry's flag. The find functions hand
 * out the stored record itself, while the get functions hand out a copy, so a change to a copy
 * must be put back with setDeploySLGList to count. The static functions use config tables and
 * other game modules and read none of the stored maps.
 */
#include "ui/deploy/DeployDB.h"

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/BattleRestrainConfig.h"
#include "config/FightPower.h"
#include "config/GhostDupConfig.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "engine/core/Findings.h"
#include "engine/core/Saturating.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/attendant/AttendantLooks.h"
#include "ui/ghostDup/GhostDupDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/talisman/TalismanDB.h"

GAME_MODULE(DeployDB)

namespace {

/// The place codes of a line-up entry: positions go up to 10, talisman slots from 11.
constexpr int kLastPositionCode = 10;
constexpr int kLastFirstSlotCode = 20;
/// Race 0 stands for a line-up in which no race reaches `kHaloCount`.
constexpr int kNoHaloRace = 0;
constexpr int kHaloCount = 3;
constexpr int kMonsterDupHaloOffset = 100;

// Null gives a default record whose lists have no elements at all, not five or three zeros, so
// read places through entryAtPlace or check the size before indexing.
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

// Runs from the constructor and from clear. Emptying the maps only drops their share of each
// record, so an editor that still holds a DeployRecordRef keeps a valid one that is no longer
// stored here.
void DeployDB::initData() {
    m_deploy_list.clear();
    m_deploy_slg_lst.clear();
    m_skip_list.clear();
    p_normal_dup_soldier_num = 0;
}

void DeployDB::onProtocol(int command, const s2c_battle_queue& record) {
    if (command == cmd::BattleQueue.id) initDeployList(record);
}

// Merges rather than replaces: types the message does not name keep their old record. The calls to
// other modules come after the store, so anything they look up here is already new.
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
            Game.slgCom->updateDeployRedStatus();
        }
        Game.talismanDB->updateTalismanDeployStatusByDeployData();
    }
}

// The result has five elements whatever comes in. If two entries name the same position, the later
// one wins.
std::vector<int> DeployDB::praseDeployData(const std::vector<rec_battle_local>& ids) {
    std::vector<int> positions(kDeployPosNum, 0);
    for (const rec_battle_local& entry : ids) {
        // Codes up to 10 that name no position would write past the record: they are ignored.
        if (entry.pos >= 1 && entry.pos <= kDeployPosNum) positions[size_t(entry.pos - 1)] = clampedTo<int>(entry.tid);
    }
    return positions;
}

std::vector<int64_t> DeployDB::parseTalismanDeployList(const std::vector<rec_battle_local>& ids) {
    std::vector<int64_t> slots(kDeployTalismanNum, 0);
    for (const rec_battle_local& entry : ids) {
        // Codes 6 to 10 are dropped here as well as in praseDeployData, so they end up in neither
        // list.
        if (entry.pos <= kLastPositionCode) continue;
        // Two code ranges lead to the same three slots. 11, 12 and 13 give slots 1, 2 and 3, while
        // above 20 the last digit is raised by one, so 21 gives 2 and 22 gives 3. Code 20 gives 0
        // and 23 gives 4, and the check below drops both.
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
    // The troop id is filled in so that the record can be edited and handed to setDeploySLGList as
    // it is; the position list stays without elements.
    return DeployRecord{.m_type = troopId, .talisman_list = std::vector<int64_t>(kDeployTalismanNum, 0)};
}

void DeployDB::setDeploySLGList(int troopId, DeployRecord record) {
    // A new record is allocated even for a troop already held, so references taken earlier from
    // findDeploySLGList go on pointing at the old one.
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
    // Only line-ups are searched, not troops. Empty positions hold 0, so a tid of 0 matches any
    // free position.
    return record && std::ranges::find(record->pos, tid) != record->pos.end();
}

bool DeployDB::checkTalismanIsInDeploy(int64_t id, E_DEPLOY_TYPE type) const {
    const DeployRecordRef record = findDeployList(int(type));
    return record && std::ranges::find(record->talisman_list, id) != record->talisman_list.end();
}

bool DeployDB::getIsSkip(E_BATTLE_TYPE type) const {
    // Looks up without inserting; a battle type for which no choice was set counts as not skipped.
    const auto found = m_skip_list.find(type);
    return found != m_skip_list.end() && found->second;
}

bool DeployDB::checkThisPosOpen(int position, const deployParams* params) {
    // Also catches 0 and negative numbers, which keeps the list index at the end from going below
    // 0.
    if (position <= 1) return true;
    if (params && params->battleType() == E_BATTLE_TYPE::GHOST_DUP) {
        // In a ghost dungeon the floor's own row decides instead of the system conditions: with
        // bat_att_num 3, positions 2 and 3 are open and 4 is closed. An unknown floor leaves only
        // position 1.
        const GhostDupRow* floor = GhostDupConfig.find(params->ghost_dup_id.value_or(0));
        return floor && position <= floor->bat_att_num;
    }
    if (position > kDeployPosNum) return false;
    return Game.gameSystemCom->checkSystemOpenBySysId(E_DEPLOY_COND_KEY_LIST[size_t(position - 1)]);
}

int DeployDB::getOpenPosNum(const deployParams* params) {
    int open = 0;
    for (int position = 1; position <= kDeployPosNum; ++position) open += checkThisPosOpen(position, params) ? 1 : 0;
    return open;
}

std::string DeployDB::getSlgPosOpenCondStr(int position) {
    if (position <= 1 || position > kDeployPosNum) return {};
    return Game.gameSystemCom->getSystemOpenConditionStr(E_DEPLOY_COND_KEY_LIST[size_t(position - 1)]);
}

bool DeployDB::checkThisTalismanPosOpen(int slot, const deployParams* params) {
    if (slot < 1 || slot > kDeployTalismanNum) return false;
    if (params && params->battleType() == E_BATTLE_TYPE::GHOST_DUP) {
        // A missing floor id counts as 0, and a slot opens on the very floor whose id
        // getDeployTalismanOpenId returns.
        return params->ghost_dup_id.value_or(0) >= Game.ghostDupDB->getDeployTalismanOpenId(slot);
    }
    return Game.gameSystemCom->checkSystemOpenBySysId(TALISMAN_SLOT_OPEN_SYS[size_t(slot - 1)]);
}

std::string DeployDB::getTalismanConditionStr(int slot) {
    if (slot < 1 || slot > kDeployTalismanNum) return {};
    return Game.gameSystemCom->getSystemOpenConditionStr(TALISMAN_SLOT_OPEN_SYS[size_t(slot - 1)]);
}

HaloCountMap DeployDB::getHaloList(const std::vector<int>& tids) {
    HaloCountMap counts;
    for (const int tid : tids) {
        if (tid <= 0) continue;
        if (const BaseAttendantRow* row = BaseAttendantConfig.find(tid)) ++counts[int(row->race)];
    }
    // Must be worked out before the entry for race 0 is written, since that entry may itself be 3.
    // Races 1,1,1,2,2 give {0:0, 1:3, 2:2}, while 1,1,2,2,3 give {0:3, 1:2, 2:2, 3:1}.
    const bool resonates = std::ranges::any_of(counts, [](const auto& race) { return race.second >= kHaloCount; });
    counts[kNoHaloRace] = resonates ? 0 : kHaloCount;
    return counts;
}

std::string DeployDB::getHaloIcon(int race, int count) {
    // The picture's last digit is the step above two attendants: race 2 with count 3 gives 721,
    // with count 5 gives 723, and any count up to 2 gives 720.
    return formatText("battle/bufficon/7%s%s.png", race, std::max(0, count - 2));
}

std::string DeployDB::getHaloTitleStr(int race) {
    if (race == kNoHaloRace) return stringCfgCom.content("deploy_tips_9");
    return stringCfgCom.contentfmt("deploy_tips_8", AttendantLooks::getAttendantRaceStr(E_ATTENDANT_RACE(race)));
}

std::vector<HaloRow> DeployDB::getHaloDataList(int race, const deployParams* params) {
    const int offset = params && params->battleType() == E_BATTLE_TYPE::MONSTER_DUP ? kMonsterDupHaloOffset : 0;
    std::vector<HaloRow> rows;
    for (int num = 0; num <= kDeployPosNum; ++num) {
        // Row ids are built from race and count: race 2 with three attendants is 23, or 123 in a
        // monster dungeon. Ids without a row are skipped, so the result may have gaps in num.
        const int id = race * 10 + num + offset;
        if (const BattleRestrainRow* row = BattleRestrainConfig.find(id))
            rows.push_back({.id = id, .num = num, .desc = row->desc, .title = row->title, .race = race});
    }
    return rows;
}

int64_t DeployDB::getAttendBaseDeloyPower(const AttendantData& attendant) {
    FightAttrs totals;
    AttendantDB::getAttendantBastFightAttr(attendant, totals);
    return calcFightPower(totals);
}

int64_t DeployDB::getPowerByAttrLst(std::initializer_list<const AttrList*> lists) {
    FightAttrs totals{{E_FIGHT_ATTR::ATK, 0}, {E_FIGHT_ATTR::DEF, 0},       {E_FIGHT_ATTR::MDF, 0},
                      {E_FIGHT_ATTR::HP, 0},  {E_FIGHT_ATTR::DAM_LEVEL, 0}, {E_FIGHT_ATTR::RESIST_LEVEL, 0}};
    for (const AttrList* list : lists) {
        if (!list) continue;
        for (const AttrTriple& triple : *list) {
            // The range is checked before the cast, so subtypes outside it add nothing to the
            // power. Equal subtypes add up across lists: ATK 100 in one and 50 in another count as
            // 150.
            if (triple.subtype >= 0 && triple.subtype <= int(E_FIGHT_ATTR::CALC_POWER_MAX))
                totals[E_FIGHT_ATTR(triple.subtype)] += double(triple.num);
        }
    }
    return calcFightPower(totals);
}
