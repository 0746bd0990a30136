/*
 * Keeps the records that the server sends about the main dungeon and works out from them what the
 * screens show. The setters overwrite or patch three stores: progress, the idle pile and the elite
 * list. The getters combine those stores with the config tables, the VIP level and the clock.
 * Progress and the idle pile are empty until a first record arrives, so getters that read them
 * choose their own answer for that state.
 */
#include "ui/dungeon/DungeonDB.h"

#include "Game.h"
#include "config/DungeonConfig.h"
#include "config/VipConfig.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "engine/core/Saturating.h"
#include "lib/TimeEx.h"
#include "ui/role/PlayerDB.h"

namespace {

using namespace DungeonRule;

constexpr const char* kOpenChapterKey = "OpenDupChapId";

}  // namespace

// Has no effect while progress is empty: there is no record to patch, and none is made up.
void DungeonDB::appendBeatId(int sectionId) {
    if (progress_) progress_->beat_id = sectionId;
}

void DungeonDB::setHandUpId(int sectionId) {
    if (progress_) progress_->handup_info.dup_id = sectionId;
}

void DungeonDB::refreshHardDup(const rec_hard_dup& record) {
    for (rec_hard_dup& known : elite_) {
        if (known.id == record.id) {
            known = record;
            return;
        }
    }
    // Reached only when no record has this id, so a refresh never adds a second record for a
    // section.
    elite_.push_back(record);
}

void DungeonDB::refreshHardDupTimes(int sectionId) {
    for (rec_hard_dup& known : elite_) {
        if (known.id == sectionId) known.beat_time = 0;
    }
}

void DungeonDB::clear() {
    progress_.reset();
    idle_.reset();
    elite_.clear();
    losses_ = 0;
}

// Without a record this answers 1, but with one it can answer 0, when nothing is beaten.
// getCurSectionId answers these two cases the other way round.
int DungeonDB::getBeatId() const {
    return progress_ ? progress_->beat_id : 1;
}

int DungeonDB::getCurSectionId() const {
    if (!progress_) return 0;
    return progress_->beat_id == 0 ? 1 : progress_->beat_id;
}

// With 110 beaten it tries 111, then (110 / 100 + 1) * 100 + 1 = 201, and stays at 110 if neither
// is in DungeonConfig. The sum runs in 64 bits and is clamped, so a huge id cannot overflow.
int DungeonDB::getSectionId() const {
    const int beaten = getBeatId();
    const int next = saturatingAdd(beaten, 1);
    if (DungeonConfig.contains(next)) return next;
    const int nextHundred = clampedTo<int>((int64_t(beaten) / 100 + 1) * 100 + 1);
    if (DungeonConfig.contains(nextHundred)) return nextHundred;
    return beaten;
}

int DungeonDB::getShowId() const {
    const int beaten = getBeatId();
    const int next = saturatingAdd(beaten, 1);
    return DungeonConfig.contains(next) ? next : beaten;
}

int DungeonDB::getQuickTimes() const {
    return findPrvgeCount(Game.playerDB->getVip(), kQuickFightPrvge.first, kQuickFightPrvge.second);
}

std::optional<int> DungeonDB::getQFTimes() const {
    if (!progress_) return std::nullopt;
    return quickFightsLeft(getQuickTimes(), progress_->q_times);
}

const DupFastBattleRow* DungeonDB::getNextQuickFightCost() const {
    return nextQuickFightCost(progress_ ? progress_->q_times : getQuickTimes());
}

bool DungeonDB::getQuickFightRed() const {
    if (!Game.gameSystemCom->isOpenBySystemId(kQuickFightSystem)) return false;
    const std::optional<int> left = getQFTimes();
    if (!left || *left <= 0) return false;
    const DupFastBattleRow* cost = getNextQuickFightCost();
    // A missing price row counts as free, so the dot shows as long as a fight is left.
    if (!cost) return true;
    return std::ranges::all_of(cost->consume, [](const AttrTriple& price) { return Game.getNum(price) >= price.num; });
}

int64_t DungeonDB::getElapsedTime() const {
    if (!idle_) return 0;
    return saturatingSub(clampedTo<int64_t>(std::floor(TimeUtil.getCurTimeStamp())), idle_->off_time);
}

// The pointer leads into elite_, so it must not be kept across a call that appends to, replaces or
// clears the list.
const rec_hard_dup* DungeonDB::findHardDup(int sectionId) const {
    const auto found = std::ranges::find(elite_, sectionId, &rec_hard_dup::id);
    return found == elite_.end() ? nullptr : &*found;
}

int DungeonDB::getHardDupStar(int sectionId) const {
    const rec_hard_dup* record = findHardDup(sectionId);
    return record ? record->star : 0;
}

int DungeonDB::getHardDupTimes(int sectionId) const {
    const rec_hard_dup* record = findHardDup(sectionId);
    return record ? record->beat_time : 0;
}

int DungeonDB::getResetTimes(int sectionId) const {
    const rec_hard_dup* record = findHardDup(sectionId);
    return record ? record->reset_time : 0;
}

int DungeonDB::getTtlEliStar() const {
    int stars = 0;
    for (const rec_hard_dup& record : elite_) stars = saturatingAdd(stars, record.star);
    return stars;
}

int DungeonDB::getOpenChapId() const {
    return static_cast<int>(Game.localDB->getPlayerIntValue(kOpenChapterKey).value_or(1));
}

void DungeonDB::setOpenChapId(int chapterId) {
    Game.localDB->setPlayerIntValue(kOpenChapterKey, chapterId);
}
