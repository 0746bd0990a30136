/*
 * Works out one fight's line-up around a single working record: which attendants and talismans may
 * be used, who stands where, how many soldiers follow, and the attributes and power that result.
 * The constructor fixes the battle kind, builds the pools and then chooses record_, which the
 * position, soldier, halo and power methods read. Edits write straight into that record, which
 * outside GHOST_DUP may be the one DeployDB holds. Needs and attributes are recomputed on request,
 * but the soldier count is stored and has to be refreshed after a change. Lenders of help
 * attendants are kept apart in m_helpAtt_list, keyed by template id.
 */
#include "ui/deploy/delegateDeploy.h"

#include <cmath>
#include <set>

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/BattleRestrainConfig.h"
#include "config/DailyDungeonConfig.h"
#include "config/DungeonConfig.h"
#include "config/FightPower.h"
#include "config/FightSkip.h"
#include "config/LineUpPower.h"
#include "config/SlgSoldierConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "data/LoginDB.h"
#include "engine/core/Findings.h"
#include "engine/core/Saturating.h"
#include "types/HallBuildingType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/bow/BowDB.h"
#include "ui/dailyDungeon/DailyDungeonCom.h"
#include "ui/deploy/DeployDB.h"
#include "ui/equip/EquipDB.h"
#include "ui/ghostDup/GhostDupDB.h"
#include "ui/league/LeagueDB.h"
#include "ui/lingshan/LingShanCom.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"

namespace {

/// Rates are in ten-thousandths.
constexpr double kBasisPoints = 10000;

// Adds to what is already there, so repeated subtypes sum up and one call can follow another on
// the same map. An attribute not yet present starts from zero.
void addTriples(FightAttrs& into, const AttrList& triples) {
    for (const AttrTriple& triple : triples) into[E_FIGHT_ATTR(triple.subtype)] += double(triple.num);
}

// Integer division drops the last two digits of the deploy type, so 1203 looks up group 12. The
// result is null when there is no such group.
const DailyDungeonRow* dailyGroupOf(int deployType) {
    return DailyDungeonConfig.find(deployType / 100);
}

// Only the attendant part is filled in. checkIsSelect reads a player_id of 0 as the player's own
// attendant.
LeagueHelpAttData asPoolRecord(const AttendantData& attendant) {
    return LeagueHelpAttData{attendant};
}

}  // namespace

// The order matters: initList reads the battle kind, deploy type and difficulty, and the soldier
// and attribute sums at the end read both the pools and record_. A null params is replaced by an
// empty one, so m_params can be dereferenced everywhere else.
delegateDeploy::delegateDeploy(DeployParamsRef params) : m_params(std::move(params)) {
    if (!m_params) m_params = std::make_shared<deployParams>();
    m_dup_id = m_params->dup_id.value_or(1);
    m_hard_idx = m_params->hard_idx;
    m_battle_type = m_params->battleType();
    m_deploy_type = m_params->deploy_type.value_or(int(E_DEPLOY_TYPE::ATTENDANT));
    initList();

    if (m_battle_type == E_BATTLE_TYPE::GHOST_DUP) {
        // The two queues are copied into a fresh record, so edits made here do not reach the lists
        // GhostDupDB keeps.
        record_ = std::make_shared<DeployRecord>(DeployRecord{
            .pos = Game.ghostDupDB->getCurDeployAttendantQueue(),
            .talisman_list = Game.ghostDupDB->getCurDeployTalismanQueue(),
        });
    } else if (m_battle_type == E_BATTLE_TYPE::SLG_TROOP) {
        const int troop = m_params->troop_id.value_or(0);
        // The shared record is preferred, so that edits show up in DeployDB at once. The fallback
        // below is a copy that belongs to this object.
        record_ = Game.deployDB->findDeploySLGList(troop);
        if (!record_) record_ = std::make_shared<DeployRecord>(Game.deployDB->getDeploySLGList(troop));
    } else {
        record_ = Game.deployDB->findDeployList(m_deploy_type);
        if (!record_) record_ = std::make_shared<DeployRecord>(DeployRecord{.m_type = m_deploy_type});
    }
    // A record without places (one never received) takes them on first use.
    if (record_->pos.size() < size_t(kDeployPosNum)) record_->pos.resize(kDeployPosNum, 0);
    if (record_->talisman_list.size() < size_t(kDeployTalismanNum))
        record_->talisman_list.resize(kDeployTalismanNum, 0);

    // An SLG troop starts from 0 soldiers here. Other kinds start from the remembered number, held
    // to what the player has now.
    if (m_battle_type != E_BATTLE_TYPE::SLG_TROOP) {
        p_soldier_deploy_num = std::min(Game.deployDB->getNormalDupSoldierNum(), Game.ccBuildingCom->getSoldierNum());
    }
    // Caps the count at the line-up's need and sets the enough flag. It comes before the attribute
    // snapshot, because the soldiers' share in that sum is the deployed count over the need.
    updateSoldierNum();
    m_last_deploy_attr_list = getTotalDeployAttrList();
}

// ---- Pools

void delegateDeploy::initList() {
    // Rebuilds the pool, the lookup by template id and the filter pages from the databases. The
    // line-up itself is not touched, so this can run before record_ exists.
    AttendantList pool;
    if (m_battle_type == E_BATTLE_TYPE::GHOST_DUP) {
        pool = Game.ghostDupDB->getAttendantList();
    } else if (m_battle_type == E_BATTLE_TYPE::SLG_TROOP) {
        // An attendant serves in one troop at a time, so those standing in the other troops are
        // left out, while those of the edited troop stay choosable.
        const std::set<int64_t> elsewhere = inOtherTroops(&DeployRecord::pos);
        for (const AttendantData& attendant : Game.attendantDB->getAttendantsList()) {
            if (!elsewhere.contains(attendant.tid)) pool.push_back(attendant);
        }
    } else {
        pool = Game.attendantDB->getAttendantsList();
        if (const DailyDungeonRow* group = restrictedDailyGroup()) {
            // Attendants allowed in this difficulty move to the front and the rest stay in the
            // list behind them. Being stable, the partition keeps the database order within both
            // halves.
            std::ranges::stable_partition(pool, [group](const AttendantData& attendant) {
                return std::ranges::count(group->eff_att, attendant.tid) > 0;
            });
        }
    }
    m_total_attendant_list = std::move(pool);
    m_total_attendant_data_list.clear();
    m_attendant_list.clear();
    for (const DEPLOY_ATT_FILTER page :
         {DEPLOY_ATT_FILTER::ATK, DEPLOY_ATT_FILTER::MATK, DEPLOY_ATT_FILTER::DEFENSE, DEPLOY_ATT_FILTER::CONTROL}) {
        m_attendant_list[page] = {};
    }
    for (const AttendantData& attendant : m_total_attendant_list) {
        m_total_attendant_data_list[attendant.tid] = attendant;
        // A DATK attendant is listed on both the ATK and the MATK page, so the pages overlap and
        // their sizes do not add up to the pool's.
        if (attendant.type == E_ATTENDENT_TYPE::DATK) {
            m_attendant_list[DEPLOY_ATT_FILTER::ATK].push_back(attendant);
            m_attendant_list[DEPLOY_ATT_FILTER::MATK].push_back(attendant);
        } else {
            // The cast needs the remaining E_ATTENDENT_TYPE values to have the same numbers as
            // their DEPLOY_ATT_FILTER pages. Renumbering either enum would put attendants on the
            // wrong page.
            m_attendant_list[DEPLOY_ATT_FILTER(int(attendant.type))].push_back(attendant);
        }
    }
    m_attendant_list[DEPLOY_ATT_FILTER::ALL] = m_total_attendant_list;
    initTalismanList();
}

// The member pointer selects which list of each record is read, positions or talisman slots, and
// both are widened to int64_t. Troops count from 1, so without a troop_id the edited number is 0
// and no troop is skipped.
template <class List>
std::set<int64_t> delegateDeploy::inOtherTroops(List DeployRecord::*places) const {
    std::set<int64_t> held;
    const int edited = m_params->troop_id.value_or(0);
    for (int troop = 1; troop <= SlgBaseCom::getMaxTeamNum(); ++troop) {
        if (troop == edited) continue;
        for (const auto id : Game.deployDB->getDeploySLGList(troop).*places) {
            if (id != 0) held.insert(id);
        }
    }
    return held;
}

// The template body is visible in this source alone, so the talisman form is instantiated
// explicitly to let other sources link to it. initList already brings about the form for
// positions.
template std::set<int64_t> delegateDeploy::inOtherTroops(std::vector<int64_t> DeployRecord::*) const;

const DailyDungeonRow* delegateDeploy::restrictedDailyGroup() const {
    // Difficulty 1 is open to everyone, as is a fight without a chosen difficulty. Beyond that,
    // the group restricts entry only when its limit is 1.
    if (m_battle_type != E_BATTLE_TYPE::DAILY_DUP || !m_hard_idx || *m_hard_idx == 1) return nullptr;
    const DailyDungeonRow* group = dailyGroupOf(m_deploy_type);
    return group && group->limit == 1 ? group : nullptr;
}

LeagueHelpAttList delegateDeploy::getAttendantListByType(DEPLOY_ATT_FILTER filter) const {
    if (filter == DEPLOY_ATT_FILTER::ASSIST) return getAttendantAssistList();
    const auto page = m_attendant_list.find(filter);
    if (page == m_attendant_list.end()) return {};
    LeagueHelpAttList list;
    for (const AttendantData& attendant : page->second) list.push_back(asPoolRecord(attendant));
    return list;
}

LeagueHelpAttList delegateDeploy::getAttendantAssistList() const {
    return Game.leagueDB->getSortHelpData();
}

std::vector<TalismanData> delegateDeploy::getTalismanByType(DEPLOY_TALISMAN_FILTER filter) const {
    const auto page = m_talisman_list.find(filter);
    return page == m_talisman_list.end() ? std::vector<TalismanData>{} : page->second;
}

// The lender is looked up first, so an id registered as help gives the lent record even if the
// player owns the same attendant. An id found nowhere gives an empty record, not an absent one, so
// callers that care must also test tid against 0.
std::optional<LeagueHelpAttData> delegateDeploy::getAttendantDataById(int tid) const {
    if (const auto lender = checkDeloyAttIsHelp(tid)) return Game.leagueDB->getLeagueHelpData(tid, *lender);
    const auto own = m_total_attendant_data_list.find(tid);
    return own == m_total_attendant_data_list.end() ? LeagueHelpAttData{} : asPoolRecord(own->second);
}

std::optional<TalismanData> delegateDeploy::getTalismanDataById(int64_t id) const {
    const auto found = m_total_talisman_data_list.find(id);
    return found == m_total_talisman_data_list.end() ? std::nullopt : std::optional(found->second);
}

// ---- Positions

bool delegateDeploy::checkDeployPosOpen(int position) const {
    return DeployDB::checkThisPosOpen(position, m_params.get());
}

int delegateDeploy::getOpenPosNum() const {
    return DeployDB::getOpenPosNum(m_params.get());
}

std::string delegateDeploy::getPosConditionStr(int position) const {
    if (m_battle_type == E_BATTLE_TYPE::GHOST_DUP)
        return stringCfgCom.contentfmt("dup_level_tips_short", Game.ghostDupDB->getDeployAttendantOpenId(position));
    // The first position has no opening condition to describe, so its text is empty.
    return position <= 1 ? std::string() : DeployDB::getSlgPosOpenCondStr(position);
}

bool delegateDeploy::checkIsCanSelected(int tid) const {
    const DailyDungeonRow* group = restrictedDailyGroup();
    return !group || std::ranges::count(group->eff_att, tid) > 0;
}

// Own and lent attendants can share a template id, so the lender must match before positions are
// compared. If 7 is registered as lent by player 42, the player's own 7 gives {false, 0}, and so
// does a 7 lent by someone else.
std::pair<bool, int> delegateDeploy::checkIsSelect(const LeagueHelpAttData& record) const {
    const std::optional<int64_t> lender = checkDeloyAttIsHelp(record.tid);
    const bool lent = record.player_id != 0;
    if (lent != lender.has_value() || (lent && *lender != record.player_id)) return {false, 0};
    const std::vector<int>& positions = record_->pos;
    // Searching from the back finds the last match, and positions are reported from 1: with places
    // 5, 0, 5 the answer for 5 is position 3. The test before the decrement keeps the unsigned
    // index from wrapping.
    for (size_t i = positions.size(); i-- > 0;) {
        if (positions[i] == record.tid) return {true, int(i + 1)};
    }
    return {false, 0};
}

// For a help attendant setHelpAttendant must come first, or the soldier need is worked out from
// the own or empty record. A position outside the range is ignored; whether it is open, and
// whether the id already stands elsewhere, is left to the caller.
void delegateDeploy::setAttendantDeploy(int tid, int position) {
    if (position < 1 || position > kDeployPosNum) return;
    record_->pos[size_t(position - 1)] = tid;
    if (tid == 0) {
        updateSoldierNum();
    } else if (const auto record = getAttendantDataById(tid)) {
        addAttendantSoldier(*record);
    }
}

void delegateDeploy::onCancelSelectDeploy(int tid) {
    // The removal is made on a copy, because the soldier need below still has to be computed with
    // the leaving attendant in record_.
    std::vector<int> positions = record_->pos;
    for (size_t i = positions.size(); i-- > 0;) {
        if (positions[i] == tid) {
            positions[i] = 0;
            break;
        }
    }
    if (m_battle_type != E_BATTLE_TYPE::SLG_TROOP) {
        if (const auto record = getAttendantDataById(tid)) {
            const int64_t need = calcSoldierTotalNeed();
            // The remaining soldiers shrink in proportion to the need. With 300 deployed, a need
            // of 1000 and an attendant who takes 250, the new count is floor(300 * 750 / 1000) =
            // 225. A need of 0 is handled apart to avoid dividing by zero.
            p_soldier_deploy_num =
                need != 0 ? clampedTo<int64_t>(std::floor(double(p_soldier_deploy_num) *
                                                          double(need - record->max_soldier_num) / double(need)))
                          : 0;
        }
    }
    // The lender is forgotten only now, since the record lookup above depends on it to find the
    // lent attendant's soldier number.
    m_helpAtt_list.erase(tid);
    // Closes the gap by moving later attendants forward and filling the tail with 0: places 5, 7,
    // 9 without 7 become 5, 9, 0. getEquipAttrList stops at the first empty place, so a gap would
    // cut off those behind it.
    std::vector<int>& working = record_->pos;
    size_t next = 0;
    for (const int id : positions) {
        if (id != 0 && next < working.size()) working[next++] = id;
    }
    for (; next < working.size(); ++next) working[next] = 0;
    updateSoldierNum();
}

int delegateDeploy::getDeployedAttLen() const {
    return int(std::ranges::count_if(record_->pos, [](int tid) { return tid != 0; }));
}

bool delegateDeploy::checkCanDeploy() const {
    return getDeployedAttLen() < getOpenPosNum();
}

int delegateDeploy::getCanDeployAttLen() const {
    // In a restricted difficulty only the attendants it admits count, although the pool still
    // holds the others.
    if (const DailyDungeonRow* group = restrictedDailyGroup()) {
        return int(std::ranges::count_if(m_total_attendant_list, [group](const AttendantData& attendant) {
            return std::ranges::count(group->eff_att, attendant.tid) > 0;
        }));
    }
    return int(m_total_attendant_list.size());
}

// ---- Guild help

bool delegateDeploy::checkCanUseHelpAttendant() const {
    return m_battle_type == E_BATTLE_TYPE::NORMAL_DUP || m_battle_type == E_BATTLE_TYPE::DAILY_DUP;
}

// Registers the lender without placing anyone. A second call for the same id replaces the lender,
// and the entry lasts until onCancelSelectDeploy removes it.
void delegateDeploy::setHelpAttendant(int tid, int64_t playerId) {
    m_helpAtt_list[tid] = playerId;
}

std::optional<int64_t> delegateDeploy::checkDeloyAttIsHelp(int tid) const {
    const auto found = m_helpAtt_list.find(tid);
    return found == m_helpAtt_list.end() ? std::nullopt : std::optional(found->second);
}

std::vector<DeployHelpEntry> delegateDeploy::getHelpDeployList() const {
    std::vector<DeployHelpEntry> helpers;
    for (size_t i = 0; i < record_->pos.size(); ++i) {
        const int tid = record_->pos[i];
        if (const auto lender = tid != 0 ? checkDeloyAttIsHelp(tid) : std::nullopt)
            helpers.push_back({tid, *lender, int(i + 1)});
    }
    return helpers;
}

std::vector<int> delegateDeploy::getMyDeployList() const {
    std::vector<int> own;
    for (const int tid : record_->pos) {
        // Empty places are kept as 0 while lent attendants are dropped, so with 8 lent, 5, 8, 0
        // becomes 5, 0. An index into the result is therefore not a position.
        if (tid == 0 || !checkDeloyAttIsHelp(tid)) own.push_back(tid);
    }
    return own;
}

// ---- Talismans

bool delegateDeploy::checkThisTalismanPosOpen(int slot) const {
    return DeployDB::checkThisTalismanPosOpen(slot, m_params.get());
}

std::string delegateDeploy::getTalismanConditionStr(int slot) const {
    if (m_battle_type == E_BATTLE_TYPE::GHOST_DUP)
        return "通关" + std::to_string(Game.ghostDupDB->getDeployTalismanOpenId(slot)) + "开启";
    return DeployDB::getTalismanConditionStr(slot);
}

// A slot number outside 1 to kDeployTalismanNum is ignored. Neither the talisman's kind nor the
// slot's being open is checked here.
void delegateDeploy::setTalismanDeploy(std::optional<int64_t> id, int slot) {
    if (slot < 1 || slot > kDeployTalismanNum) return;
    record_->talisman_list[size_t(slot - 1)] = id.value_or(0);
}

void delegateDeploy::onCancelTalismanSelect(int64_t id) {
    std::vector<int64_t>& slots = record_->talisman_list;
    for (size_t i = slots.size(); i-- > 0;) {
        if (slots[i] == id) {
            slots[i] = 0;
            return;
        }
    }
}

bool delegateDeploy::checkIsSelectTalisman(int64_t id) const {
    return std::ranges::count(record_->talisman_list, id) > 0;
}

bool delegateDeploy::checkThisTalismanPosIsOccupy(int slot) const {
    // The range test comes first and guards the index, so a slot that does not exist counts as
    // unoccupied.
    return slot >= 1 && slot <= kDeployTalismanNum && record_->talisman_list[size_t(slot - 1)] != 0;
}

// ---- Soldiers

bool delegateDeploy::checUseSoldier() const {
    // Kinds that fight without soldiers are ruled out before the section is looked up. For the
    // rest the section's type decides, and a missing section or type row means no soldiers.
    if (E_BATTLE_NO_SOLDIER_TYPE_MAP(m_battle_type)) return false;
    const DungeonRow* section = DungeonConfig.find(getCurDupId());
    const DupTypeRow* kind = section ? DupTypeConfig.find(section->type) : nullptr;
    return kind && kind->lost_soldier != 0;
}

int delegateDeploy::getCurDupId() const {
    if (m_battle_type != E_BATTLE_TYPE::DAILY_DUP) return m_dup_id;
    const DailyDungeonRow* group = dailyGroupOf(m_deploy_type);
    const int index = m_hard_idx.value_or(0);
    // Difficulties count from 1, so index 2 takes the second entry of dup_id_list. A missing
    // group, a missing difficulty or one beyond the list gives 0.
    if (!group || index < 1 || index > int(group->dup_id_list.size())) return 0;
    return group->dup_id_list[size_t(index - 1)];
}

// Lent attendants count with the lender's soldier number. One whose record the guild no longer has
// adds nothing.
int64_t delegateDeploy::calcSoldierTotalNeed() const {
    int64_t need = 0;
    for (const int tid : record_->pos) {
        if (tid == 0) continue;
        if (const auto record = getAttendantDataById(tid)) need += record->max_soldier_num;
    }
    return need;
}

void delegateDeploy::addAttendantSoldier(const AttendantData& attendant) {
    if (!checUseSoldier() || attendant.max_soldier_num == 0) return;
    // Placing someone fills the whole line-up up again, not just the newcomer's share. With a need
    // of 1000 and 800 soldiers at hand the count becomes 800 and the line-up is marked as short.
    p_soldier_deploy_num = std::min(calcSoldierTotalNeed(), Game.ccBuildingCom->getSoldierNum());
    updateSoldierNum();
}

// Can lower the deployed count to the need but never raises it; refilling is left to
// addAttendantSoldier. In a fight without soldiers the count and the flag keep their values.
void delegateDeploy::updateSoldierNum() {
    if (!checUseSoldier()) return;
    const int64_t need = calcSoldierTotalNeed();
    p_soldier_deploy_num = std::min(need, p_soldier_deploy_num);
    p_soldier_enought = need <= p_soldier_deploy_num;
}

std::pair<FightAttrs, double> delegateDeploy::getSoldierAttrList() const {
    const int64_t need = calcSoldierTotalNeed();
    // Where soldiers are not used the factor stays 1. Otherwise it is deployed over needed, so 800
    // of 1000 gives 0.8, and an empty need gives 0 instead of dividing by zero.
    double factor = 1;
    if (checUseSoldier()) factor = need == 0 ? 0 : double(p_soldier_deploy_num) / double(need);
    return {soldierAttrs(Game.ccBuildingCom->soldierLv(), need), factor};
}

// ---- Halo

bool delegateDeploy::checkHaloOpen() const {
    if (m_battle_type == E_BATTLE_TYPE::GHOST_DUP) {
        const std::optional<int> first = Game.ghostDupDB->getDeployHaloOpenId();
        // With no opening floor known the halo is closed, and a missing ghost_dup_id counts as 0.
        return first && *first <= m_params->ghost_dup_id.value_or(0);
    }
    return Game.gameSystemCom->isOpenBySystemId(int(E_SYSTEM_TYPE::RACE_HALO));
}

HaloCountMap delegateDeploy::getHaloList() const {
    return DeployDB::getHaloList(record_->pos);
}

int delegateDeploy::getHaloId(const std::vector<int>& tids) {
    return lineUpHaloId(tids);
}

AttrList delegateDeploy::getHaloAddAttr(const std::vector<int>& tids) {
    const BattleRestrainRow* row = BattleRestrainConfig.find(getHaloId(tids));
    return row ? row->attr_percent : AttrList{};
}

FightAttrs delegateDeploy::getHaloAttrFacList() const {
    // Only the player's own attendants count toward this percentage, whereas getHaloList counts
    // the lent ones too.
    return haloPercent(getMyDeployList());
}

// ---- Attributes and power

double delegateDeploy::getBaseAttr(const std::vector<rec_attr>& baseAttr, int subtype) {
    double value = 0;
    for (const rec_attr& entry : baseAttr) {
        // There is no early exit, so if a subtype occurs twice the last entry wins; one that does
        // not occur gives 0.
        if (entry.subtype == subtype) value = entry.value;
    }
    return value;
}

// For a daily fight attr_multi is in ten-thousandths, so 15000 becomes 1.5. Bow fights ask for a
// factor per attendant, and a missing group or another kind leaves the attributes unchanged.
double delegateDeploy::attendantMultiplier(int tid) const {
    if (m_battle_type == E_BATTLE_TYPE::DAILY_DUP) {
        const DailyDungeonRow* group = dailyGroupOf(m_deploy_type);
        return group ? group->attr_multi / kBasisPoints : 1;
    }
    if (m_battle_type == E_BATTLE_TYPE::BOW || m_battle_type == E_BATTLE_TYPE::BOW_ATK) {
        return Game.bowDB->getAttendantFac(tid);
    }
    return 1;
}

FightAttrs delegateDeploy::getAttendantAttrList() const {
    FightAttrs sums;
    for (const int tid : getMyDeployList()) {
        if (tid == 0) continue;
        const auto record = getAttendantDataById(tid);
        if (!record) continue;
        const double multiplier = attendantMultiplier(tid);
        for (const E_FIGHT_ATTR attr : kLineUpPowerAttrs)
            sums[attr] += multiplier * getBaseAttr(record->base_attr, int(attr));
    }
    // Lent attendants are added from the guild's record and without attendantMultiplier, which
    // applies to the player's own attendants alone.
    for (const DeployHelpEntry& help : getHelpDeployList()) {
        if (const auto lent = Game.leagueDB->getLeagueHelpData(help.att_id, help.player_id))
            AttendantDB::getAttendantBastFightAttr(*lent, sums);
    }
    return sums;
}

FightAttrs delegateDeploy::getEquipAttrList() const {
    // The four attributes are present from the start, so the result has them even when nothing is
    // worn.
    FightAttrs sums{{E_FIGHT_ATTR::HP, 0}, {E_FIGHT_ATTR::ATK, 0}, {E_FIGHT_ATTR::DEF, 0}, {E_FIGHT_ATTR::MDF, 0}};
    // Equipment belongs to the position and not to the attendant, so the lookup uses the place
    // number from 1. The loop ends at the first empty place, which relies on the line-up being
    // filled from the front.
    for (size_t i = 0; i < record_->pos.size() && record_->pos[i] != 0; ++i) {
        const WornEquipment worn = m_battle_type == E_BATTLE_TYPE::GHOST_DUP
                                       ? EquipDB::SuperGodEquip()
                                       : Game.equipDB->getDeployEquipListByIdx(int(i + 1));
        for (const auto& [slot, piece] : worn) addTriples(sums, piece.total_attr);
    }
    return sums;
}

// Gathers each source separately, flat values apart from percentages, and leaves combining them to
// lineUpTotals. Own attributes and fight levels that the player data lacks count as 0.
FightAttrs delegateDeploy::getTotalDeployAttrList() const {
    LineUpParts parts{
        .attendants = getAttendantAttrList(), .halo = getHaloAttrFacList(), .equipment = getEquipAttrList()};
    std::tie(parts.talismanFlat, parts.talismanPercent) = getTalismanAttrList();
    std::tie(parts.soldiers, parts.soldierFactor) = getSoldierAttrList();
    for (const E_FIGHT_ATTR attr : kLineUpPowerAttrs)
        parts.own[attr] = double(Game.playerDB->getFightAttrByType(int(attr)).value_or(0));
    const auto& fightData = Game.playerDB->getFightData();
    const auto level = [&](const char* key) {
        const auto found = fightData.find(key);
        return found == fightData.end() ? 0 : double(found->second);
    };
    parts.damageLevel = level("dam_level");
    parts.resistLevel = level("resist_level");
    return lineUpTotals(parts);
}

std::vector<AttrTip> delegateDeploy::attrChanges(const FightAttrs& last, const FightAttrs& now) {
    const auto valueOf = [](const FightAttrs& attrs, E_FIGHT_ATTR attr) {
        const auto found = attrs.find(attr);
        return found == attrs.end() ? 0.0 : found->second;
    };
    std::vector<AttrTip> tips;
    for (const E_FIGHT_ATTR attr : {E_FIGHT_ATTR::HP, E_FIGHT_ATTR::ATK, E_FIGHT_ATTR::DEF, E_FIGHT_ATTR::MDF}) {
        // The difference is rounded, not the two values: from 10.5 to 12 gives 1.5 and so 2, where
        // rounding first would give 1. An unchanged attribute still yields a tip, with the value
        // 0.
        tips.push_back({.type = E_ROLE_ATTR_TYPE::FIGHT,
                        .sub_type = int(attr),
                        .val = clampedTo<int64_t>(std::round(valueOf(now, attr) - valueOf(last, attr)))});
    }
    return tips;
}

int64_t delegateDeploy::getDeployPower() const {
    return calcFightPower(getTotalDeployAttrList());
}

// ---- Skipping

DeploySkipAnswer delegateDeploy::isVipOrDonfuSkip(std::optional<int> sceneId) const {
    SkipStanding standing{.vip = Game.playerDB->getVip(),
                          .caveLevel = Game.ccBuildingCom->getBuildingLvByType(E_BUILDING_TYPE::DONGFU)};
    // Marks the kinds that tell the player why skipping is not offered. For the others the refusal
    // stays absent, so its absence does not mean that skipping is allowed.
    bool explained = false;
    switch (m_battle_type) {
        // Without a section id nothing counts as passed, so the skip can then come only from the
        // VIP or cave standing.
        case E_BATTLE_TYPE::DAILY_DUP: standing.earned = sceneId && Game.ddCom->isPassDup(*sceneId); break;
        case E_BATTLE_TYPE::LING_SHAN:
            standing.earned = Game.lingshanCom->isCanSkip();
            explained = true;
            break;
        case E_BATTLE_TYPE::GHOST_DUP:
            standing.earned = Game.ghostDupDB->checkThisDupCanShip(m_params->ghost_dup_id.value_or(0));
            explained = true;
            break;
        default: break;
    }
    const SkipRule rule = skipRuleOf(m_battle_type, standing);
    std::string conditionText;
    if (rule.perk)
        conditionText = formatText(stringCfgCom.content("battle_vip_skip"), rule.perk->vip, rule.perk->caveLevel);
    std::optional<std::string> refusal;
    if (explained && !rule.offered) refusal = stringCfgCom.content("battle_vip_skip2");
    return {.shown = rule.offered, .allowed = rule.allowed, .condition = conditionText, .refusal = refusal};
}

std::string delegateDeploy::getVipSkipKey() const {
    // The battle kind and the account id are both part of the key, so accounts sharing a device
    // keep separate choices for each kind.
    return "vip_battle_skip_" + std::to_string(int(m_battle_type)) + Game.loginDB->getUid();
}

bool delegateDeploy::getVipSkip() const {
    return Game.localDB->getBoolForKey(getVipSkipKey(), false);
}

void delegateDeploy::setVipSkip(std::optional<bool> skip) {
    Game.localDB->setBoolForKey(getVipSkipKey(), skip.value_or(false));
}

std::string delegateDeploy::getSkipKey() const {
    return Game.loginDB->getUid() + "_skip_type_" + std::to_string(int(m_battle_type));
}

bool delegateDeploy::isLastSkip() const {
    // A player who has never chosen counts as having skipped last time, unlike getVipSkip, which
    // starts from false.
    return Game.localDB->getBoolForKey(getSkipKey(), true);
}

bool delegateDeploy::isDefaultSkip() const {
    return m_battle_type == E_BATTLE_TYPE::GHOST_DUP && isLastSkip();
}

void delegateDeploy::setSkip(bool skip) {
    // Other kinds ignore the call, in step with isDefaultSkip, which reads the stored choice for
    // GHOST_DUP alone.
    if (m_battle_type == E_BATTLE_TYPE::GHOST_DUP) Game.localDB->setBoolForKey(getSkipKey(), skip);
}

// ---- Red marks

bool delegateDeploy::checkDeployAttendantRed() const {
    return checkCanDeploy() && getCanDeployAttLen() > getDeployedAttLen();
}

bool delegateDeploy::checkDeployTalismanRed() const {
    for (int slot = 1; slot <= kDeployTalismanNum; ++slot) {
        // The slot number doubles as the talisman filter, so slot 2 is matched with page 2. The
        // mark shows when an open, empty slot has at least one talisman of its kind.
        if (checkThisTalismanPosOpen(slot) && !checkThisTalismanPosIsOccupy(slot) &&
            !getTalismanByType(DEPLOY_TALISMAN_FILTER(slot)).empty())
            return true;
    }
    return false;
}

bool delegateDeploy::checkAssisRed() const {
    if (!Game.playerDB->isInLeague() || !checkCanUseHelpAttendant() || !Game.leagueDB->checkCanUseHelpAtt())
        return false;
    // Having an attendant to lend out is reason enough for the mark, so this is tested before
    // asking whether the line-up has room.
    if (Game.leagueDB->checkCanDispathMyAtt()) return true;
    if (!checkCanDeploy()) return false;
    // Once a help attendant is placed, the mark no longer urges the player to borrow another.
    if (Game.leagueDB->calcCanUseAssistNum() == 0 || !getHelpDeployList().empty()) return false;
    for (const LeagueHelpAttData& lent : getAttendantAssistList()) {
        // Passes over the player's own dispatched attendants, empty entries and helpers already
        // used.
        if (lent.myDispath || lent.tid == 0 || lent.used > 0) continue;
        if (!checkIsSelect(lent).first && checkIsCanSelected(lent.tid)) return true;
    }
    return false;
}

// ---- Automatic filling

void delegateDeploy::fillPositions(const std::vector<int>& candidates) {
    const int open = getOpenPosNum();
    // Both bounds are needed: the open count limits what may be filled, and kDeployPosNum keeps
    // the index inside the array.
    for (int position = 1; position <= open && position <= kDeployPosNum; ++position) {
        record_->pos[size_t(position - 1)] = entryAtPlace(candidates, position);
    }
}

void delegateDeploy::onBtnMaxClicked() {
    std::vector<int> candidates;
    if (m_battle_type == E_BATTLE_TYPE::SLG_TROOP) {
        std::vector<std::pair<int64_t, int>> byPower;
        // The pool already leaves out attendants of other troops, so the strongest picks cannot
        // take anyone from them.
        for (const AttendantData& attendant : m_total_attendant_list)
            byPower.emplace_back(attendant.power, attendant.tid);
        // Pairs compare by power first and then by id, so of two equally strong attendants the one
        // with the higher template id comes first.
        std::ranges::sort(byPower, std::greater<>());
        for (const auto& [power, tid] : byPower) candidates.push_back(tid);
    } else {
        const std::vector<PowerListEntry> entries = m_battle_type == E_BATTLE_TYPE::BOW_SS_DEF
                                                        ? Game.bowDB->getBowSsMaxPowerList()
                                                        : Game.bowDB->getMaxPowerList();
        for (const PowerListEntry& entry : entries) candidates.push_back(entry.attendant_id);
    }
    fillPositions(candidates);
    fillBestTalismans(m_battle_type == E_BATTLE_TYPE::SLG_TROOP, false);
}

std::vector<std::pair<int, int64_t>> delegateDeploy::getDailyDupMaxPowerList() const {
    std::vector<std::pair<int, int64_t>> list;
    if (const DailyDungeonRow* group = restrictedDailyGroup()) {
        for (const int tid : group->eff_att) {
            const auto record = getAttendantDataById(tid);
            // The group may name attendants the player does not own; these come back as an empty
            // record with tid 0 and are left out.
            if (record && record->tid != 0) list.emplace_back(tid, DeployDB::getAttendBaseDeloyPower(*record));
        }
    } else {
        for (const AttendantData& attendant : m_total_attendant_list)
            list.emplace_back(attendant.tid, DeployDB::getAttendBaseDeloyPower(attendant));
    }
    // Equal powers keep their earlier order, that of eff_att in a restricted group and that of the
    // pool otherwise, so repeated filling gives the same line-up.
    std::ranges::stable_sort(list, std::greater<>(), &std::pair<int, int64_t>::second);
    return list;
}

void delegateDeploy::onBtnDailyAutoSetClicked() {
    std::vector<int> candidates;
    for (const auto& [tid, power] : getDailyDupMaxPowerList()) candidates.push_back(tid);
    fillPositions(candidates);
    fillBestTalismans(false, true);
}
