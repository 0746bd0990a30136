/*
 * Rebuilds talisman records from the texts of message parameters: lastTalismanOf picks the
 * parameter, talismanOfParam reads its positions 1 to 5 and hands the fifth to readSouls.
 */
#include "protocol/talisman.h"

#include <algorithm>

#include "protocol/record_text.h"

namespace {

int intAt(const ContentParam& param, size_t position) {
    return Value(param.text(position)).asInt();
}

std::vector<SoulWireEntry> readSouls(const std::string& text) {
    const Value list = common_util::tableFromString(text);
    std::vector<SoulWireEntry> souls;
    for (const Value& soul : list.items()) {
        // One entry that is no list drops the whole result, souls already read included.
        if (!soul.isList()) return {};
        souls.push_back({soul[0].asInt(), soul[1].asInt(), soul[2].asInt(), soul[3].asInt(), soul[4].asInt64()});
    }
    return souls;
}

}  // namespace

TalismanWireRecord talismanOfParam(const ContentParam& param) {
    // id, exp and is_lock keep their defaults, so a rebuilt record has id 0 and counts as locked.
    return {.tid = intAt(param, 1),
            .level = intAt(param, 2),
            .star = Value(param.text(3)).asInt(TalismanWireRecord().star),
            .t_soul_level = intAt(param, 4),
            .t_soul_list = readSouls(param.text(5))};
}

std::optional<TalismanWireRecord> lastTalismanOf(const std::vector<ContentParam>& params) {
    const auto last = std::ranges::find(params.rbegin(), params.rend(), E_CONTENT_TYPE::TALISMAN, &ContentParam::type);
    if (last == params.rend()) return std::nullopt;
    return talismanOfParam(*last);
}
