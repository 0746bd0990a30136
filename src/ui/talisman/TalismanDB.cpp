/*
 * Keeps the owned talismans in a list, a map by id and a map by template, each holding its own
 * copy of a record. Server messages pass through parseTalismanData, which joins the wire record
 * with the table rows and works out cap, souls and power; add, remove and replace then write the
 * copies. Whether a talisman is deployed is not in the wire record: it is derived from the
 * world-map line-ups into deployed_ and stamped on the copies as is_deploy, so that step has to
 * run again when line-ups or records change. The red dots and totals are worked out on request
 * from these records and the item counts.
 */
#include "ui/talisman/TalismanDB.h"

#include "Game.h"
#include "config/ColorConfig.h"
#include "config/StringTable.h"
#include "config/TalismanCombineMap.h"
#include "data/GameSystemCom.h"
#include "engine/core/Saturating.h"
#include "protocol/limits.h"
#include "types/GainSource.h"
#include "types/SystemFuncType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/deploy/DeployDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/tool/ToolDB.h"
#include "util/common_util.h"

GAME_MODULE(TalismanDB)

namespace {

// Factor between a team number and its key in the deploy maps: team 2 has key 20000, and an
// integer division by the same factor gives the team back.
constexpr int kTeamKey = 10000;

}  // namespace

// The containers describe the same records, so they are emptied together; an entry left in one
// would point to a talisman that the others no longer have.
void TalismanDB::clear() {
    list_.clear();
    byId_.clear();
    byTid_.clear();
    ownedTids_.clear();
    maxNum_ = 0;
    deployed_.clear();
    deployedByPos_.clear();
}

// ---- News from the server

void TalismanDB::handleTalismanList(const s2c_talisman_list& list) {
    // A refused request leaves the model as it was.
    if (list.code != 0) return;
    // This empties deployed_ too, so the records below are parsed as not deployed until the last
    // call of this method marks them.
    clear();
    for (const TalismanWireRecord& record : list.tals) add(parseTalismanData(record));
    // The templates ever owned come from the server, because the list alone can't tell of a
    // template whose last talisman is gone.
    ownedTids_.insert(list.owned_tids.begin(), list.owned_tids.end());
    maxNum_ = list.tal_max_num;
    updateTalismanDeployStatusByDeployData();
}

void TalismanDB::handleNewTalismans(const s2c_talisman_new& added) {
    if (added.code != 0) return;
    // A shielded source silences only the toast; the window for a first-time template still opens.
    const bool quiet = isShieldedSource(E_SOURCE(added.source));
    for (const TalismanWireRecord& record : added.tals) {
        const TalismanData talisman = parseTalismanData(record);
        add(talisman);
        // Has to be asked before the insert below. As the insert is inside the loop, two new
        // talismans of one template in the same message open the window once.
        if (!ownedTids_.contains(talisman.tid)) {
            Game.attendantDB->addAttendantRecommendSatisfy(0, talisman.tid);
            Game.talismanCom->openGetNewTalismanUI(talisman);
        }
        ownedTids_.insert(talisman.tid);
        if (!quiet) {
            // A toast is plain text, so the quality colour is left out of it.
            Game.tipMsg(stringCfgCom.contentfmt("talisman_gain_tips", talisman.name, 1));
        }
    }
}

void TalismanDB::handleTalismanUpdate(const s2c_talisman_update& update) {
    if (update.code != 0) return;
    for (const int64_t id : update.del_ids) remove(id);
    for (const TalismanWireRecord& record : update.tals) replace(parseTalismanData(record));
    // Rebuilds the deploy maps against the records as they now are, so a deleted id drops out of
    // them even if a line-up still names it.
    updateTalismanDeployStatusByDeployData();
}

// Writes the three copies of the record. Code that changes a field later has to change it in
// list_, byId_ and byTid_ alike, as the deploy marking does.
void TalismanDB::add(const TalismanData& talisman) {
    list_.push_back(talisman);
    byId_[talisman.id] = talisman;
    byTid_[talisman.tid][talisman.id] = talisman;
}

void TalismanDB::remove(int64_t id) {
    const auto owned = byId_.find(id);
    // An unknown id is ignored, so deleting the same talisman twice does no harm.
    if (owned == byId_.end()) return;
    // The template is read from the byId_ entry, so that entry can be erased only after this
    // block.
    if (const auto templates = byTid_.find(owned->second.tid); templates != byTid_.end()) {
        templates->second.erase(id);
        // Drops the template's map with its last talisman, so byTid_ gains no empty entry here.
        if (templates->second.empty()) byTid_.erase(templates);
    }
    byId_.erase(owned);
    std::erase_if(list_, [id](const TalismanData& each) { return each.id == id; });
}

void TalismanDB::replace(const TalismanData& talisman) {
    // A template can only change by a reset of the same talisman, but the maps must not keep the old entry.
    if (const auto old = byId_.find(talisman.id); old != byId_.end() && old->second.tid != talisman.tid) {
        byTid_[old->second.tid].erase(talisman.id);
    }
    // The record is overwritten in its place, so an update doesn't move the talisman within the
    // list; the order changes only through a sort.
    const auto inList = std::ranges::find(list_, talisman.id, &TalismanData::id);
    if (inList != list_.end()) *inList = talisman;
    byId_[talisman.id] = talisman;
    byTid_[talisman.tid][talisman.id] = talisman;
}

// ---- Records

TalismanData TalismanDB::parseTalismanData(const TalismanWireRecord& record) const {
    const BaseTalismanRow& row = base(record.tid);
    TalismanData talisman{
        .id = record.id,
        .tid = record.tid,
        .level = record.level,
        .max_level = maxStreng(row.pos, record.star),
        .exp = record.exp,
        .star = record.star,
        .skill = getSkillId(record.tid, record.star),
        .quality = row.quality,
        .chip_id = row.chip_id,
        .pos = row.pos,
        .name = row.name,
        .is_master = row.is_master,
        .spine_ani = row.spinePath(),
        .ex_spine_ani = row.exSpinePath(),
        .color = std::max(row.color, 1),
        .is_lock = record.is_lock != 0,
        .is_deploy = deployed_.contains(record.id),
        // As many soul types are active as the tables have, at most.
        .t_soul_level = std::clamp(record.t_soul_level, 0, TalismanRules::kSoulTypes),
        .t_soul_list = record.t_soul_list,
    };
    // The souls are parsed with the clamped soul level and the power is computed from the parsed
    // souls, so these two steps follow the initializer in this order.
    talisman.type_soul_list = TalismanRules::parseSoulList(record.t_soul_list, talisman.t_soul_level, record.tid);
    talisman.power = getTalismanPower(record.tid, record.star, record.level, talisman.type_soul_list);
    return talisman;
}

// Template 0 stands for no talisman and gives nothing. Other templates go through the normal
// parsing, so cap, skill and power agree with those of a real record at that star and level.
std::optional<TalismanData> TalismanDB::parseMaxTalismanDataByTid(int tid) const {
    if (tid == 0) return std::nullopt;
    return parseTalismanData({.tid = tid, .level = MaxStrengLv, .star = MaxStartLv});
}

// The pointer leads into byId_. It survives additions and in-place updates, but not the removal of
// that talisman or a full list from the server, which clears the map; copy the record to keep it
// longer.
const TalismanData* TalismanDB::getTailsmanDataById(int64_t id) const {
    const auto owned = byId_.find(id);
    return owned == byId_.end() ? nullptr : &owned->second;
}

bool TalismanDB::existTidTalisman(int tid) const {
    const auto templates = byTid_.find(tid);
    // A template entry may be present with an empty map, after a record moved to another template,
    // so finding the key alone is not enough.
    return templates != byTid_.end() && !templates->second.empty();
}

std::optional<TalismanData> TalismanDB::getMaxPowerTalismanByTid(int tid) const {
    const TalismanData* best = nullptr;
    for (const TalismanData& talisman : list_) {
        // The strict comparison keeps the earlier record on equal power, so the result can depend
        // on the current list order.
        if (talisman.tid == tid && (!best || talisman.power > best->power)) best = &talisman;
    }
    return best ? std::optional(*best) : parseMaxTalismanDataByTid(tid);
}

const TalismanData* TalismanDB::getFirstOpendTalisman() {
    // This reorders the model's own list. Pointers into list_, such as those from
    // calaMaxPowerTalisman, may name another talisman afterwards.
    sortTalismanList(list_);
    return list_.empty() ? nullptr : &list_.front();
}

std::optional<int> TalismanDB::getTalismanDeployType(int64_t id) const {
    const auto team = deployed_.find(id);
    // A key of 30000 gives team 3; a talisman that no listed team holds gives nothing.
    return team == deployed_.end() ? std::nullopt : std::optional(team->second / kTeamKey);
}

std::vector<int64_t> TalismanDB::getTalismanIdsByIdAndStar(int tid, int star) const {
    std::vector<int64_t> ids;
    for (const TalismanData& talisman : list_) {
        if (talisman.tid == tid && talisman.star == star && !talisman.is_lock && !talisman.is_deploy)
            ids.push_back(talisman.id);
    }
    return ids;
}

void TalismanDB::sortTalismanList(TalismanList& list) {
    // Descending by the whole tuple, with true above false: a deployed talisman of level 5 comes
    // before an undeployed one of level 50, and level counts only between equals in deployment and
    // quality.
    std::ranges::stable_sort(list, std::greater(), [](const TalismanData& each) {
        return std::tuple(each.is_deploy, each.quality, each.level, each.id);
    });
}

// Rebuilds both deploy maps from the line-ups, then stamps the flag on the stored records. The
// maps are cleared first, so a talisman taken out of a team loses its mark.
void TalismanDB::updateTalismanDeployStatusByDeployData() {
    deployed_.clear();
    deployedByPos_.clear();
    for (const auto& [key, ids] : worldTeamTalismans()) {
        for (const int64_t id : ids) {
            const TalismanData* talisman = getTailsmanDataById(id);
            // Line-up ids without an owned record are skipped, since the position needed below
            // comes from the record.
            if (!talisman) continue;
            // Teams come in ascending key order, so if two teams named the same id, the later one
            // would stay here.
            deployed_[id] = key;
            deployedByPos_[talisman->pos][key] = id;
        }
    }
    // Looks the flag up afresh instead of only setting it, so the same pass also turns it off. It
    // runs over all three containers because each has its own copy.
    const auto mark = [this](TalismanData& talisman) { talisman.is_deploy = deployed_.contains(talisman.id); };
    std::ranges::for_each(list_, mark);
    for (auto& [id, talisman] : byId_) mark(talisman);
    for (auto& [tid, talismans] : byTid_) {
        for (auto& [id, talisman] : talismans) mark(talisman);
    }
    // The line-ups can change while slgCom is null, hence the test. It is told last, when the
    // flags are already up to date.
    if (Game.slgCom) Game.slgCom->updateDeployRedStatus();
}

std::map<int, std::vector<int64_t>> TalismanDB::worldTeamTalismans() const {
    std::map<int, std::vector<int64_t>> teams;
    // Teams are numbered from 1, so no key is 0.
    for (int team = 1; team <= SlgBaseCom::getMaxTeamNum(); ++team) {
        // The defence team stays at home, so its talismans are free for everything else.
        if (TalismanRules::troopHoldsTalismans(team))
            teams[team * kTeamKey] = Game.deployDB->getDeploySLGList(team).talisman_list;
    }
    return teams;
}

std::string TalismanDB::getTalismanName(int tid, int /*star*/) {
    return base(tid).name;
}

Color TalismanDB::getTalismanNameColor(Code quality) const {
    return ColorConfig.color(E_TYPE_FOR_COLOR::ATTENDANT, quality);
}

std::string TalismanDB::getTalismanNameColorStr(Code quality) const {
    return common_util::colorToString(getTalismanNameColor(quality));
}

std::string TalismanDB::getPosName(int position) {
    // Positions run from 1 to 3; others get a visible placeholder instead of a lookup with an
    // unknown text key.
    if (position < 1 || position > 3) return "<nil pos>";
    return stringCfgCom.content("talisman_pos_" + std::to_string(position));
}

// ---- Attributes and costs

int64_t TalismanDB::getUpLevelCostItemNum() {
    return Game.toolDB->getToolNum(LevelUpItemId);
}

std::pair<bool, int> TalismanDB::checkIsCanUpgradeStar(const TalismanData& t) {
    // The star can rise only when the level has reached the cap of the present star. At level 39
    // with a cap of 40 the result is false and 40, so a view can still show the cap.
    return {t.star < MaxStartLv && t.level >= t.max_level, t.max_level};
}

bool TalismanDB::checkCanUseAsMaterial(const TalismanData& candidate, int star, int position, int tid) {
    // The star must match exactly; a higher one is not accepted in its place. Locked and deployed
    // talismans are never offered for consumption.
    return candidate.star == star && candidate.pos == position && (tid == 0 || candidate.tid == tid) &&
           !candidate.is_lock && !candidate.is_deploy;
}

int TalismanDB::getSoulMasterId(const TalismanData& t, int type) {
    const auto cells = t.type_soul_list.find(type);
    // 0 means no soul master, both for a type the talisman lacks and for cells that give no active
    // levels.
    if (cells == t.type_soul_list.end()) return 0;
    const std::optional<int> levels = activeSoulLevels(cells->second);
    return levels ? getActivedSoulMasterId(t.pos, type, *levels) : 0;
}

// ---- Red dots

bool TalismanDB::checkUpgradeRed(const TalismanData& t, std::optional<int64_t> heldItems) {
    if (!t.is_deploy || t.level >= MaxStrengLv) return false;
    // The caller may pass the item count it already has; otherwise the held number is read here.
    // Holding exactly the needed amount is enough.
    return TalismanRules::itemsToNextLevel(t.tid, t.level, t.expOr0()) <= heldItems.value_or(getUpLevelCostItemNum());
}

bool TalismanDB::checkUpgradeStarRed(const TalismanData& t, std::optional<int64_t> heldItems) const {
    if (!checkIsCanUpgradeStar(t).first) return false;
    const AttrTriple common = getUpgradeStarCommonCost(t);
    // The item cost is checked first, since it can rule out the upgrade before the list is
    // searched for materials.
    if (heldItems.value_or(Game.toolDB->getToolNum(common.subtype)) < common.num) return false;
    // Starts with the talisman itself, so it can't be its own material, and is shared by all
    // materials: two entries of count 1 need two different talismans.
    std::set<int64_t> used{t.id};
    for (const TalismanStarMaterial& material : getMaterialList(t)) {
        // Template 0 lets checkCanUseAsMaterial take any template; otherwise the material has to
        // be of the same template as the talisman.
        const int filter = material.anyTemplate() ? 0 : t.tid;
        int found = 0;
        for (const TalismanData& candidate : list_) {
            if (found >= material.count) break;
            if (used.contains(candidate.id) || !checkCanUseAsMaterial(candidate, material.star, t.pos, filter))
                continue;
            used.insert(candidate.id);
            ++found;
        }
        if (found < material.count) return false;
    }
    return true;
}

bool TalismanDB::checkSoulActiveRed(const TalismanData& t, int type) {
    const TalismanSoulTypeRow* row = TalismanSoulTypeConfig.find(type);
    // Soul types are activated in order: with two active, only type 3 can get the dot, and only
    // once the star reaches that type's active_star.
    return row && t.star >= row->active_star && type == t.t_soul_level + 1;
}

bool TalismanDB::checkSoulUpgradeRed(const TalismanData& t, int type) {
    if (!t.is_deploy || t.star < soulUpgradeStar() || type > t.t_soul_level + 1) return false;
    const auto cells = t.type_soul_list.find(type);
    if (cells == t.type_soul_list.end()) return false;
    for (const SoulCellData& cell : cells->second) {
        // Cells at the top level and cells without a cost entry have nothing to buy and are passed
        // over.
        if (cell.lv >= MaxSoulLv) continue;
        const AttrList& cost = soulCost(t.tid, type, cell.pos, cell.lv);
        if (cost.empty()) continue;
        const AttrTriple& first = cost.front();
        // One affordable cell is enough for the dot. Only the first cost entry is looked at, with
        // the exp already in the cell taken into account.
        if (Game.checkEnough(first.type, first.subtype, lackOf(first.num, cell.exp))) return true;
    }
    return false;
}

bool TalismanDB::checkSoulPageRed(const TalismanData& t, int type) {
    return checkSoulActiveRed(t, type) || checkSoulUpgradeRed(t, type);
}

// The two kinds of check are split by mode because checkTalismanRed wants activation for any owned
// talisman but upgrades only for deployed ones.
bool TalismanDB::checkSoulRed(const TalismanData& t, int mode) {
    if (!Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::TALISMAN_SOUL)) return false;
    for (const auto& [type, cells] : t.type_soul_list) {
        if ((mode == 0 || mode == 1) && checkSoulActiveRed(t, type)) return true;
        if ((mode == 0 || mode == 2) && checkSoulUpgradeRed(t, type)) return true;
    }
    return false;
}

bool TalismanDB::checkTalismanRed(const TalismanData& t, std::optional<int64_t> heldStarItems,
                                  std::optional<int64_t> heldStrengthenItems) const {
    // Id 0 marks a record that isn't owned, such as a preview, which gets no dot.
    if (t.id == 0) return false;
    // Comes before the deploy test on purpose: a soul that can be activated shows a dot on an
    // undeployed talisman too.
    if (checkSoulRed(t, 1)) return true;
    if (!t.is_deploy) return false;
    return checkUpgradeRed(t, heldStrengthenItems) || checkUpgradeStarRed(t, heldStarItems) || checkSoulRed(t, 2);
}

bool TalismanDB::getTalismanRed() const {
    // The strengthen item is the same for every talisman, so its count is read once. The star item
    // depends on the talisman's own cost, so that argument stays empty and is looked up per
    // record.
    const int64_t strengthen = getUpLevelCostItemNum();
    return std::ranges::any_of(list_, [&](const TalismanData& each) { return checkTalismanRed(each, {}, strengthen); });
}

bool TalismanDB::checkHasTalismanCanCombine(std::optional<int> position) const {
    for (const auto& [chip, combine] : *TalismanCombineMap) {
        if (position && base(combine.talisman_tid).pos != *position) continue;
        // A count of 0 has to be excluded, because any held number, even none, would satisfy it.
        if (combine.count > 0 && Game.toolDB->getToolNum(chip) >= combine.count) return true;
    }
    return false;
}

bool TalismanDB::checkTalismanAllRed() const {
    return getTalismanRed() || checkHasTalismanCanCombine();
}

// ---- Totals

const TalismanData* TalismanDB::calaMaxPowerTalisman(int position, const TalismanList* list) const {
    // Searches the given list, or the owned one if it is null. The result points into that list,
    // so it must not outlive the list or be used after a sort.
    const TalismanData* best = nullptr;
    for (const TalismanData& talisman : list ? *list : list_) {
        if (talisman.pos == position && (!best || talisman.power > best->power)) best = &talisman;
    }
    return best;
}

std::map<int, TalismanData> TalismanDB::getMaxTalisman() const {
    std::map<int, TalismanData> best;
    // Slots count from 1 and double as positions. Closed slots and slots without an owned talisman
    // are left out of the map, so callers can't expect each number to be there.
    for (int slot = 1; slot <= int(TALISMAN_SLOT_OPEN_SYS.size()); ++slot) {
        if (!DeployDB::checkThisTalismanPosOpen(slot)) continue;
        if (const TalismanData* talisman = calaMaxPowerTalisman(slot)) best[slot] = *talisman;
    }
    return best;
}

int TalismanDB::getMaxTalismanTotalStar() const {
    int total = 0;
    // Takes one talisman per slot, chosen by power and not by star: best ones with stars 4, 6 and
    // 5 give 15, even if a weaker talisman has a higher star.
    for (const auto& [slot, talisman] : getMaxTalisman()) total = saturatingAdd(total, talisman.star);
    return total;
}

int TalismanDB::getMaxTalismanTotalLv() const {
    int total = 0;
    // Levels come from the same power-based choice, so this total and the star total describe the
    // same talismans.
    for (const auto& [slot, talisman] : getMaxTalisman()) total = saturatingAdd(total, talisman.level);
    return total;
}
