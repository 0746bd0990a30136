// The records, and the lists made of them.
#include "ui/attendant/AttendantDB.h"

#include "Game.h"
#include "config/FightPower.h"
#include "config/ItemConfig.h"
#include "engine/core/Saturating.h"
#include "lib/TimeEx.h"
#include "protocol/attendant.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/tool/ToolDB.h"
#include "ui/wards/TavernDB.h"

GAME_MODULE(AttendantDB)

namespace {

/// What a record without any id is read as.
constexpr int kFallbackAttendant = 2101;

// Turns the template's attributes into the entries a server record would hold, so later code need
// not tell the two apart. If an attribute is listed twice, the later value wins.
std::vector<rec_attr> templateAttrs(const BaseAttendantRow& row) {
    FightAttrs attrs;
    for (const AttrTriple& attr : row.base_attr) attrs[E_FIGHT_ATTR(attr.subtype)] = double(attr.num);
    return toAttrEntries(row.id, attrs);
}

// Entries from the server pass unchanged. With none, every basic attribute gets an entry of 0, so
// readers find the same attributes for an attendant without pellets.
std::vector<rec_attr> pelletAttrsOrZeros(int tid, const std::vector<rec_attr>& entries) {
    if (!entries.empty()) return entries;
    FightAttrs zeros;
    for (const E_FIGHT_ATTR attr : kBasicAttrs) zeros[attr] = 0;
    return toAttrEntries(tid, zeros);
}

// Copies what depends only on the template, plus the chips held at this moment. The chip numbers
// are a snapshot: they follow the bag only when the record is parsed again.
void fillFromTemplate(AttendantData& data, const BaseAttendantRow& row) {
    data.pellet_type = row.inner_pellet_type;
    data.race = row.race;
    data.type = row.type;
    data.icon = row.iconPath();
    data.icon2 = row.icon2Path();
    data.rarity = row.rarity;
    data.can_recruit = row.can_recruit;
    data.recruit_cost = row.recruit_cost;
    data.chip_id = row.chip_id;
    // An attendant without chips keeps the default chip fields, and no item is looked up for id 0.
    if (row.chip_id == 0) return;
    data.own_chip_num = Game.toolDB->getToolNum(row.chip_id);
    data.need_chip_num = ItemConfig.get(row.chip_id).chip_compose.need;
    // The check avoids a division by zero. Holding 30 of 40 gives 0.75, and 60 of 40 gives 1.5, as
    // the share is not capped.
    if (data.need_chip_num > 0) data.chip_precent = double(data.own_chip_num) / double(data.need_chip_num);
}

// Needs `data.tid` and `data.star` to be set already, since the aptitude values are worked out
// from them.
void fillAttributes(AttendantData& data, const BaseAttendantRow& row, const rec_attendant& record) {
    data.base_attr = record.base_attr.empty() ? templateAttrs(row) : record.base_attr;
    data.power = calcFightPower(toFightAttrs(data.base_attr));
    data.ex_apti = record.ex_apt;
    // Adding in 64 bits keeps the sum from overflowing before it is converted back.
    data.apti = Value(int64_t{row.aptitude} + record.ex_apt).asInt();
    for (const AttrTriple& attr : row.apti_attr) {
        const int64_t value =
            AttendantRules::getAptiAttrValueByStar(data.tid, E_FIGHT_ATTR(attr.subtype), data.star, data.ex_apti);
        data.apti_attr.push_back({data.tid, attr.type, attr.subtype, double(value)});
    }
    // The holes are keyed by their id, so `updateAttendantPellet` can later replace a single one.
    for (const rec_inner_pellet& hole : record.inner_pellet) data.pellet[hole.id] = {hole.id, hole.qlv, hole.percent};
    data.pellTotalScore = PelletRules::pelletScore(data.pellet);
    data.pellet_attr = pelletAttrsOrZeros(data.tid, record.pellet_attr);
}

// `more` must not be `list` itself, as a container's own range may not be inserted into it.
void append(AttendantList& list, const AttendantList& more) {
    list.insert(list.end(), more.begin(), more.end());
}

/// Ties keep their order.
template <class Field>
void sortDescending(AttendantList& list, Field field) {
    std::ranges::stable_sort(list, std::greater(), field);
}

/// The position of the last entry with that id, or -1.
int lastPositionOf(const AttendantList& list, int id) {
    int position = int(list.size()) - 1;
    while (position >= 0 && list[position].id != id) --position;
    return position;
}

std::optional<int> idAt(const AttendantList& list, int position) {
    if (position < 0 || position >= int(list.size())) return {};
    return list[position].id;
}

}  // namespace

void AttendantDB::clear() {
    attendants_.clear();
    sorted_.clear();
    skins_.clear();
    satisfiedLineups_.clear();
    isBatchUpgrade_ = false;
}

// Merges the records in: those given are added or replaced and the others stay. The reply for a
// single attendant can therefore take the same path as the full list.
void AttendantDB::initAttendantsList(const std::vector<rec_attendant>& records) {
    for (const rec_attendant& record : records) {
        AttendantData data = parseAttendantData(record);
        // The id is copied first because `data` is moved from on the next line.
        const int tid = data.tid;
        attendants_[tid] = std::move(data);
        Game.playerDB->updateAvatarRedData(tid);
    }
    // The order is rebuilt from the whole map, since one changed record can move an attendant past
    // others. The single-field updates below do not reorder, so their effect on the order waits
    // for the next list.
    sorted_.clear();
    for (const auto& [tid, data] : attendants_) sorted_.push_back(tid);
    std::ranges::sort(sorted_, comesBefore, [this](int tid) -> const AttendantData& { return attendants_.at(tid); });
    Game.slgCom->updateDeployRedStatus();
}

// Adds to the known skins without removing any, so a push may carry just the new ones.
void AttendantDB::addSkinToList(const std::vector<int>& skins) {
    skins_.insert(skins.begin(), skins.end());
}

// Only this hole is replaced, while the attributes come whole from the reply. The score is then
// taken again over all the holes. An attendant the player does not own is ignored.
void AttendantDB::updateAttendantPellet(int tid, int hole, const s2c_attendant_pellet& reply) {
    AttendantData* attendant = findOwned(tid);
    if (!attendant) return;
    attendant->pellet_attr = pelletAttrsOrZeros(tid, reply.pellet_attr);
    attendant->pellet[hole] = {hole, reply.qlv, reply.percent};
    attendant->pellTotalScore = pelletScore(attendant->pellet);
}

void AttendantDB::updateSpirit(int tid, int spirit, int64_t lastRecovery) {
    AttendantData* attendant = findOwned(tid);
    if (!attendant) return;
    attendant->spirit = spirit;
    attendant->spirit_last_recover = lastRecovery;
    // The derived values are brought up to date at once instead of waiting for the next tick.
    calcAttSpiriteData(*attendant);
}

void AttendantDB::updateExp(int tid, int64_t totalExp) {
    AttendantData* attendant = findOwned(tid);
    if (!attendant) return;
    attendant->totalExp = totalExp;
    // The experience within the level is worked out from the stored level, which this update
    // leaves as it is.
    attendant->exp = getCurExp(attendant->level, totalExp);
}

// Builds the full data from a server record, and also from one made up locally with little more
// than an id. A 0 in `skill`, `star` or `skin_id` counts as absent and takes the template's value,
// and a level below 1 becomes 1.
AttendantData AttendantDB::parseAttendantData(const rec_attendant& record) {
    // `id` wins over `tid`, and the constant is used only when both are 0.
    const int tid = record.id != 0 ? record.id : record.tid != 0 ? record.tid : kFallbackAttendant;
    const BaseAttendantRow& row = BaseAttendantConfig.get(tid);
    AttendantData data;
    data.id = data.tid = tid;
    data.level = std::max(record.level, 1);
    data.totalExp = record.exp;
    data.exp = getCurExp(data.level, record.exp);
    data.skill = record.skill != 0 ? record.skill : row.skill;
    data.star = record.star != 0 ? record.star : row.star;
    data.sub_star = record.sub_star;
    data.skin_id = record.skin_id != 0 ? record.skin_id : row.default_skin;
    data.breach = record.breach;
    data.name = getAttendantName(tid, data.breach);
    data.quality = getAttendantQuality(tid, data.breach);
    data.quality_icon = getQualityIcon(data.breach);
    data.quality_icon_board = getQualityIconBoard(data.breach);
    data.soldier_num = record.soldier_num;
    data.max_soldier_num = calcSoldierMax(tid, data.level, data.breach);
    data.spirit = record.att_spirit.spirit;
    data.spirit_last_recover = record.att_spirit.last_recover;
    // The steps below depend on the fields above: the attributes need the id and star, and the
    // spirit needs its stored value and time.
    fillFromTemplate(data, row);
    fillAttributes(data, row, record);
    calcAttSpiriteData(data);
    return data;
}

const AttendantData* AttendantDB::findAttendant(int tid) const {
    const auto entry = attendants_.find(tid);
    return entry == attendants_.end() ? nullptr : &entry->second;
}

// The cast is sound because this method is not const, so the map's entries may be changed.
AttendantData* AttendantDB::findOwned(int tid) {
    return const_cast<AttendantData*>(findAttendant(tid));
}

// Returns a copy, so changing it does not change the store. For an attendant not owned, the copy
// is built from an id alone and starts at level 1.
AttendantData AttendantDB::getAttendantDataByTid(int tid) const {
    const AttendantData* owned = findAttendant(tid);
    return owned ? *owned : parseAttendantData({.tid = tid});
}

// Differs from `getAttendantDataByTid` for an attendant not owned: it starts from the template's
// base level and breach. With a `base_lv` of 10 this gives level 10, where the other gives 1.
AttendantData AttendantDB::getAttendantWithBaseInfoIfNotGot(int tid) const {
    if (const AttendantData* owned = findAttendant(tid)) return *owned;
    const BaseAttendantRow& row = BaseAttendantConfig.get(tid);
    return getAttendantInitDataByTid(tid, row.base_lv, row.star, row.base_breach);
}

AttendantData AttendantDB::getAttendantInitDataByTid(int tid, int level, int star, int breach) {
    return parseAttendantData({.tid = tid, .level = level, .breach = breach, .star = star});
}

// Compares field by field, larger first, and a later field counts only when all before it are
// equal. With equal `myDispath`, power 500 comes before 300 whatever the levels. Ending on `tid`
// leaves no ties between different attendants, so an unstable sort still gives one fixed order.
bool AttendantDB::comesBefore(const AttendantData& first, const AttendantData& second) {
    const auto rank = [](const AttendantData& a) { return std::tie(a.myDispath, a.power, a.level, a.star, a.tid); };
    return rank(first) > rank(second);
}

AttendantList AttendantDB::getAttendantsList() const {
    AttendantList list;
    for (const int tid : sorted_) list.push_back(attendants_.at(tid));
    return list;
}

// The order is: those with all their chips, then the owned ones, then those with some chips.
AttendantList AttendantDB::getAttendantUIShowList() const {
    auto [list, partial] = getUngetAndHaveChipAttendantList();
    append(list, getAttendantsList());
    append(list, partial);
    return list;
}

// Attendants without a single chip are left out. `partial` is sorted by the share of chips held,
// while `full` keeps the order of the config.
ChipAttendants AttendantDB::getUngetAndHaveChipAttendantList() const {
    ChipAttendants lists;
    for (const BaseAttendantRow& row : BaseAttendantConfig) {
        if (!row.isCollectible() || isHaveAttendant(row.id) || Game.toolDB->getToolNum(row.chip_id) <= 0) continue;
        AttendantData data = getAttendantDataByTid(row.id);
        (data.hasAllChips() ? lists.full : lists.partial).push_back(std::move(data));
    }
    sortDescending(lists.partial, &AttendantData::chip_precent);
    return lists;
}

bool AttendantDB::checkUngetAndHaveChipAttendant() const {
    return std::ranges::any_of(BaseAttendantConfig.getIds(), [this](int tid) { return canCompose(tid); });
}

bool AttendantDB::canCompose(int tid) const {
    const BaseAttendantRow& row = BaseAttendantConfig.get(tid);
    if (!row.isCollectible() || isHaveAttendant(tid)) return false;
    const int64_t held = Game.toolDB->getToolNum(row.chip_id);
    // With a need of 40, holding 40 passes and 39 does not. The first test refuses an empty stock
    // even where the need is 0.
    return held > 0 && held >= ItemConfig.get(row.chip_id).chip_compose.need;
}

AttendantList AttendantDB::getAttendantListByGradation(int gradation) const {
    AttendantList list;
    if (const auto* tids = AttendantsByGradation.find(gradation)) {
        for (const int tid : *tids) list.push_back(getAttendantDataByTid(tid));
    }
    sortDescending(list, [this](const AttendantData& data) {
        // Those with a positive tavern count come first, then the owned, then the rest; rarity
        // decides only within a group. An owned attendant of rarity 3 thus precedes an unowned one
        // of rarity 5.
        const int group = Game.tavernDB->getSingleAtlasCanGetNum(data.tid) > 0 ? 2 : isHaveAttendant(data.tid);
        return std::pair(group, data.rarity);
    });
    return list;
}

AttendantList AttendantDB::getAttendantListByType(E_ATTENDENT_TYPE type) const {
    return getAttendantListByType(type, getAttendantsList());
}

// The list is taken by value, so the caller's stays whole. It may hold any attendants, not just
// the player's own.
AttendantList AttendantDB::getAttendantListByType(E_ATTENDENT_TYPE type, AttendantList list) {
    std::erase_if(list, [type](const AttendantData& data) { return data.type != type; });
    std::ranges::sort(list, comesBefore);
    return list;
}

// Race 0 stands for all races. The owned come first by level, then, if wanted, the unowned by
// share of chips; ties keep the config's order.
AttendantList AttendantDB::getAttendantListByRace(Code race, bool withUnowned) const {
    AttendantList owned, unowned;
    for (const BaseAttendantRow& row : BaseAttendantConfig) {
        if (!row.isCollectible() || (race != 0 && toInt(row.race) != race)) continue;
        if (isHaveAttendant(row.id)) {
            owned.push_back(attendants_.at(row.id));
        } else if (withUnowned) {
            unowned.push_back(getAttendantDataByTid(row.id));
        }
    }
    sortDescending(owned, &AttendantData::level);
    sortDescending(unowned, &AttendantData::chip_precent);
    append(owned, unowned);
    return owned;
}

AttendantList AttendantDB::getAttendantListByStar(int star) const {
    AttendantList list;
    for (const BaseAttendantRow& row : BaseAttendantConfig) {
        // The star compared is the template's, not the one reached. An owned attendant that has
        // risen is still found under its starting star.
        if (row.isCollectible() && row.star == star) list.push_back(getAttendantDataByTid(row.id));
    }
    return list;
}

// In a list of 11, 12, 13, the one before 12 is 11, and 11 has none before it. There is no
// wrapping round.
std::optional<int> AttendantDB::getLastAttendantID(const AttendantList& list, int id) {
    return idAt(list, lastPositionOf(list, id) - 1);
}

std::optional<int> AttendantDB::getNextAttendantID(const AttendantList& list, int id) {
    // An unknown id has position -1, so this yields the first entry, while `getLastAttendantID`
    // yields nothing.
    return idAt(list, lastPositionOf(list, id) + 1);
}

void AttendantDB::calcAllAttendentSpriteData() {
    for (auto& [tid, attendant] : attendants_) calcAttSpiriteData(attendant);
}

// Works from the stored spirit and its time, which it leaves unchanged, so running it on every
// tick adds nothing up twice.
void AttendantDB::calcAttSpiriteData(AttendantData& attendant) {
    const int64_t now = Value(TimeUtil.getCurTimeStamp()).asInt64();
    const SpiritState state = recoverSpirit(attendant.spirit, attendant.spirit_last_recover, now);
    attendant.cur_sprite = state.spirit;
    attendant.next_sprite_recover = state.nextPointAt;
    // Full spirit leaves nothing to wait for. Otherwise, with the next point due at 1000 and the
    // time at 940, 60 is left.
    attendant.left_sprit_recover = state.spirit >= maxSpirit() ? 0 : saturatingSub(state.nextPointAt, now);
}

// Changes the count alone and leaves the order as it was. False means that the attendant is not
// owned and nothing changed.
bool AttendantDB::setAttendantSoldierNum(int tid, int soldiers) {
    const auto found = attendants_.find(tid);
    if (found == attendants_.end()) return false;
    found->second.soldier_num = soldiers;
    return true;
}
