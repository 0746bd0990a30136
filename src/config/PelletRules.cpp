/*
 * Maps pellet holes to pages and turns a set of pellets into a score and fight attributes. Holes,
 * pages and indexes all count from 1. A pellet's attribute value depends on its neighbours:
 * `pelletAttrs` asks `pageQuality` about the page around each pellet, which in turn relies on the
 * cumulative counts of `countPageQualities`.
 */
#include "config/PelletRules.h"

#include "config/AttendantConfig.h"

PelletPlace PelletRules::pelletIdToPageAndIdx(int hole) {
    // Worked in 64 bits: a hole that a reply names may stand anywhere in its type's range, and its page and index
    // still fit.
    const int64_t before = int64_t(hole) - 1;
    return {int(before / kHolesPerPage + 1), int(before % kHolesPerPage + 1)};
}

int PelletRules::lastHole() {
    // The table's row count is the argument, so adding rows there can move the last hole and the
    // last page.
    return openHoleCount(int(ExpAttendantConfig.size()));
}

int PelletRules::getPelletMaxPage() {
    return pelletIdToPageAndIdx(lastHole()).page;
}

const AttInnerPelletRow& PelletRules::getPelletHoleData(int pelletType, int hole) {
    return AttInnerPelletConfig.get(getPelletKey(pelletType, hole));
}

std::string PelletRules::getPelletQualityName(int quality) {
    return AttInnerPelletQualityConfig.get(quality).name;
}

std::map<int, int> PelletRules::countPageQualities(const Pellets& pellets, int page) {
    std::map<int, int> counts;
    for (int index = 1; index <= kHolesPerPage; ++index) {
        const auto entry = pellets.find(getPelletHoleId(page, index));
        if (entry == pellets.end()) continue;
        for (int quality = 1; quality <= kTopPelletQuality; ++quality) {
            // Counts are cumulative: pellets of quality 2 and 1 give 2 for quality 1 and 1 for
            // quality 2. A page without pellets gives an empty map.
            counts[quality] += quality <= entry->second.quality;
        }
    }
    return counts;
}

std::optional<int> PelletRules::pageQuality(const Pellets& pellets, int page) {
    std::optional<int> reached;
    for (const auto& [quality, count] : countPageQualities(pellets, page)) {
        // Qualities come in ascending order, so the last match is the highest one that every hole
        // reaches. One empty hole keeps all counts short and leaves the result absent.
        if (count >= kHolesPerPage) reached = quality;
    }
    return reached;
}

int PelletRules::pelletScore(const Pellets& pellets) {
    int score = 0;
    for (const auto& [hole, pellet] : pellets) score += AttInnerPelletQualityConfig.get(pellet.quality).mark;
    return score;
}

FightAttrs PelletRules::pelletAttrs(int pelletType, const Pellets& pellets) {
    FightAttrs attrs;
    for (const auto& [hole, pellet] : pellets) {
        const AttInnerPelletRow& row = getPelletHoleData(pelletType, hole);
        const std::optional<int> quality = pageQuality(pellets, pelletIdToPageAndIdx(hole).page);
        const int bonus = quality ? AttInnerPelletPageConfig.get(*quality).percent_plus : 0;
        // Whole-number division cuts twice, so the order matters: 55 at 90 percent is 49, and a
        // bonus of 10 makes it 53, where a single division would give 54. Holes with the same
        // subtype add up.
        attrs[E_FIGHT_ATTR(row.attr.subtype)] += double(row.valueAt(pellet.percent) * (100 + bonus) / 100);
    }
    return attrs;
}
