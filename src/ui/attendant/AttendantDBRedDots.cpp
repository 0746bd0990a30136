// Red dots, and the recommended line-ups that the player has completed.
#include "Game.h"
#include "config/StringTable.h"
#include "engine/scene/Node.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/deploy/DeployDB.h"
#include "ui/equip/EquipDB.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/wards/TavernDB.h"

namespace {

bool isInLineUp(const AttendantData& attendant) {
    return Game.deployDB->checkIsInDeploy(attendant.tid);
}

bool canBreakThrough(const AttendantData& attendant) {
    return AttendantDB::isCanBreach(attendant.tid, attendant.breach, attendant.level);
}

// Green is the highest quality still taken as poor, and the wash must also be affordable for the
// hole to count.
bool hasPoorPellet(const AttendantData& attendant) {
    return AttendantDB::checkAttActivePelletQualityWash(attendant, E_COLOR_TYPE::GREEN).has_value();
}

/// Levels, equipment and washes are pointed out only for the line-up.
bool needsAttention(const AttendantData& attendant, bool withWashes = true) {
    // The equipment check takes no attendant, so it is not specific to the one being tested.
    // Without washes the pellet test is skipped altogether.
    if (isInLineUp(attendant) && (AttendantDB::isCanUpgrade(attendant) || Game.equipDB->calcEquipAllRed() ||
                                  (withWashes && hasPoorPellet(attendant)))) {
        return true;
    }
    // These three apply to attendants outside the line-up too.
    return canBreakThrough(attendant) || AttendantDB::checkCanUpgradeStar(attendant.tid) ||
           AttendantDB::getPelletRedNum(attendant) > 0;
}

}  // namespace

bool AttendantDB::checkRedNotify() const {
    // The two tavern counts come first, so the walk over the attendants runs only when both are
    // zero.
    return Game.tavernDB->getAllSingleAtlasCanGetNum() > 0 || Game.tavernDB->getCombiUngetNum() > 0 ||
           checkAttendantPageRed().red;
}

AttendantPageRed AttendantDB::checkAttendantPageRed() const {
    return findPageRed(true);
}

int AttendantDB::getAttendantPageRed() const {
    return findPageRed(false).red;
}

AttendantPageRed AttendantDB::findPageRed(bool withWashes) const {
    // Follows the sorted order, so the `tid` returned is the strongest attendant that needs
    // attention.
    for (const int tid : sorted_) {
        if (needsAttention(attendants_.at(tid), withWashes)) return {true, tid};
    }
    // Reached when no owned attendant has a dot. A possible composition then sets `red` alone and
    // leaves `tid` empty.
    return {checkUngetAndHaveChipAttendant()};
}

// A null dot is skipped before anything is evaluated, and the rule runs only for an owned
// attendant. It is called before the return, so the callers' lambdas can capture by reference.
void AttendantDB::showDot(Node* dot, const AttendantData& attendant, FunctionRef<bool()> rule) const {
    if (dot) dot->setVisible(isHaveAttendant(attendant.tid) && rule());
}

void AttendantDB::dealWithAttendantRed(Node* dot, const AttendantData& attendant) const {
    showDot(dot, attendant, [&] { return needsAttention(attendant); });
}

void AttendantDB::dealWithAttendantInfoPageRed(Node* dot, const AttendantData& attendant) const {
    showDot(dot, attendant, [&] { return isInLineUp(attendant) && isCanUpgrade(attendant); });
}

void AttendantDB::dealWithAttendantBreachPageRed(Node* dot, const AttendantData& attendant) const {
    showDot(dot, attendant, [&] { return canBreakThrough(attendant); });
}

void AttendantDB::dealWithAttendantPelletPageRed(Node* dot, const AttendantData& attendant) const {
    // A hole waiting for activation shows for any owned attendant, a wash only for one in the
    // line-up.
    showDot(dot, attendant,
            [&] { return getPelletRedNum(attendant) > 0 || (isInLineUp(attendant) && hasPoorPellet(attendant)); });
}

void AttendantDB::dealWithAttendantStarPageRed(Node* dot, const AttendantData& attendant) const {
    showDot(dot, attendant, [&] { return checkCanUpgradeStar(attendant.tid); });
}

// The new attendant or talisman must already be recorded when this is called, because the
// ownership tests read the current state.
void AttendantDB::addAttendantRecommendSatisfy(int tid, int talismanTid) {
    const auto isOwned = [this](int member) { return isHaveAttendant(member); };
    const auto isHeld = [](int talisman) { return Game.talismanDB->existTidTalisman(talisman); };
    for (const AttLineupRow& row : AttLineupConfig) {
        // Skips line-ups that contain neither new item. Otherwise an unrelated gain would mark
        // again a completed line-up that the player has already cleared.
        const bool concerned = std::ranges::count(row.attendant, tid) || std::ranges::count(row.talisman, talismanTid);
        // An empty list passes `all_of`, so a line-up without talismans needs only its attendants.
        if (concerned && std::ranges::all_of(row.attendant, isOwned) && std::ranges::all_of(row.talisman, isHeld)) {
            satisfiedLineups_.insert(row.id);
        }
    }
}

bool AttendantDB::checkRecommendShowRedByType(LineupType type) const {
    return std::ranges::any_of(satisfiedLineups_, [type](int id) { return AttLineupConfig.get(id).type == type; });
}

void AttendantDB::clearRecommendIdRed(int lineupId) {
    // Erased before the notice goes out, so listeners that ask again get the new state. The notice
    // is sent even if the id was not marked.
    satisfiedLineups_.erase(lineupId);
    Game.notify(AttendantNotice::RecommendCleared);
}

std::string AttendantDB::getRecommendTips() const {
    // Also guarantees that `levels` has an entry below; `max_element` on an empty map would return
    // an end iterator that must not be dereferenced.
    if (attendants_.empty()) return stringCfgCom.content("recommend_tips_1");
    std::map<E_ATTENDANT_RACE, int64_t> levels;
    for (const auto& [tid, attendant] : attendants_) levels[attendant.race] += attendant.level;
    // Compares summed levels, not head counts: one attendant at level 90 outweighs two at 40,
    // which make 80. On a tie the race that comes first in the map wins.
    const auto best = std::ranges::max_element(levels, {}, [](const auto& entry) { return entry.second; });
    const std::string race = getAttendantRaceStr(best->first);
    return stringCfgCom.contentfmt("recommend_tips", race, race);
}
