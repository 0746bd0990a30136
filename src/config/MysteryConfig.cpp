/*
 * Reads the mystery tables: the order of the shown entries, item pictures, the characters of the
 * word trigger, and the odds of an attendant trial. For a trial, the result columns are first
 * parsed into rows, the attendants sent then shift the weights of those rows, and the results
 * whose share has grown are reported by number. Position i in the rows and weights stands for
 * result i + 1 throughout.
 */
#include "config/MysteryConfig.h"

#include <algorithm>

#include "config/AttendantConfig.h"
#include "config/StringTable.h"
#include "engine/core/Error.h"

std::vector<int> collectShownMysteryIds() {
    std::vector<const MysteryRow*> shown;
    for (const MysteryRow& row : MysteryConfig) {
        if (row.show != 0) shown.push_back(&row);
    }
    std::ranges::stable_sort(shown, [](const MysteryRow* a, const MysteryRow* b) {
        // Equal orders fall back to the id, so the sequence does not depend on how the table is
        // stored.
        return a->order != b->order ? a->order < b->order : a->id < b->id;
    });
    std::vector<int> ids;
    for (const MysteryRow* row : shown) ids.push_back(row->id);
    return ids;
}

namespace {
std::string mysteryItemPicture(const std::string& name) {
    return formatText("uires/mystery/mystery_item/%s.png", name);
}
}  // namespace

std::string mysteryItemIcon(int id) {
    const MysteryItemRow* row = MysteryItemConfig.find(id);
    return row ? mysteryItemPicture(row->icon) : std::string();
}

std::string mysteryItemIcon2(int id) {
    const MysteryItemRow* row = MysteryItemConfig.find(id);
    return row ? mysteryItemPicture(row->icon2) : std::string();
}

/// A keyboard draws from this many characters at the most.
constexpr size_t kMostTriggerCharacters = 499;

std::vector<std::string> collectWordTriggerLibrary() {
    // The table code stands beside the server, without the client's text helpers.
    std::vector<std::string> characters;
    const std::string text = stringCfgCom.content("mystery_word_trigger_library");
    for (size_t from = 0; from <= text.size();) {
        // Without a further comma, find returns npos, which min turns into the text's end; from
        // then passes the end and the loop stops. Empty pieces are skipped, so "a,,b" gives two
        // entries.
        const size_t comma = std::min(text.find(',', from), text.size());
        if (comma > from) characters.push_back(text.substr(from, comma - from));
        from = comma + 1;
    }
    if (characters.size() > kMostTriggerCharacters) {
        fail("mystery_word_trigger_library holds %d characters, more than %d", characters.size(),
             kMostTriggerCharacters);
    }
    return characters;
}

namespace {
MysteryTrialResult trialResultOf(const Value& row) {
    MysteryTrialResult result{.base = row[0].asReal(),
                              .powerWeight = row[1].asReal(),
                              .refPower = row[2].asReal(),
                              .otherFactor = row[3].asReal()};
    if (row[4].isList()) {
        for (const Value& type : row[4].items()) result.types.push_back(type.asInt());
    }
    return result;
}
}  // namespace

std::vector<MysteryTrialResult> MysteryAttTriggerRow::results() const {
    std::vector<MysteryTrialResult> rows;
    for (const Value* row : {&result1, &result2, &result3, &result4, &result5}) {
        // Stops at the first empty column instead of skipping it, so that a row's position still
        // matches its result number.
        if (!row->isList() || row->size() == 0) break;
        rows.push_back(trialResultOf(*row));
    }
    return rows;
}

const std::string& MysteryAttTriggerRow::resultName(int number) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    const std::string* names[] = {&resule_name1, &resule_name2, &resule_name3, &resule_name4, &resule_name5};
    return number >= 1 && number <= 5 ? *names[number - 1] : none;
}

// Results with types are weighed by the attendants sent, never below their base; those without
// share what is left of the base total. With bases 20 (typed), 30 and 50, a typed weight of 40
// leaves 60, split 22.5 and 37.5.
std::vector<double> MysteryAttTriggerRow::weigh(const std::vector<MysteryTrialAttendant>& sent) const {
    const std::vector<MysteryTrialResult> rows = results();
    double total = 0, typedBase = 0, typedWeight = 0;
    for (const MysteryTrialResult& row : rows) {
        total += row.base;
        if (!row.types.empty()) typedBase += row.base;
    }
    std::vector<double> weights(rows.size(), 0);
    const double slots = std::max(max_att_count, 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const MysteryTrialResult& row = rows[i];
        if (row.types.empty()) continue;
        double weight = 0;
        for (const MysteryTrialAttendant& attendant : sent) {
            const auto belongs = std::ranges::count_if(
                row.types, [&](int type) { return AttendantTypeMap->checkAttType(attendant.tid, type); });
            const double share = belongs > 0 ? double(belongs) / double(row.types.size()) : row.otherFactor;
            const double strength = std::min(double(attendant.power) / std::max(row.refPower, 1.0), 1.0);
            // Power 500 against a reference of 1000, a power weight of 60, three slots and one of
            // two types matched add 0.5 × 60 / 3 × 0.5 = 5.
            weight += strength * row.powerWeight / slots * share;
        }
        weights[i] = std::max(weight, row.base);
        typedWeight += weights[i];
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].types.empty() || total - typedBase <= 0) continue;
        // Typed weights may exceed the base total; the untyped results then drop to 0 rather than
        // below it.
        weights[i] = std::max(total - typedWeight, 0.0) * rows[i].base / (total - typedBase);
    }
    return weights;
}

std::vector<int> MysteryAttTriggerRow::likelyResults(const std::vector<MysteryTrialAttendant>& sent) const {
    const std::vector<MysteryTrialResult> rows = results();
    const std::vector<double> weights = weigh(sent);
    double total = 0, sum = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        total += rows[i].base;
        sum += weights[i];
    }
    std::vector<int> likely;
    if (total <= 0 || sum <= 0) return likely;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Shares are compared, not raw weights, since the weights need not add up to the base
        // total. In a split of 40, 22.5 and 37.5 from bases 20, 30 and 50, only result 1 grows,
        // from 0.2 to 0.4.
        if (rows[i].base / total < weights[i] / sum) likely.push_back(int(i) + 1);
    }
    return likely;
}
