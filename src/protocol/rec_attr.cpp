/*
 * Turns attribute entries into values by subtype and back; the way in ignores each entry's id and
 * type, the way out sets both.
 */
#include "protocol/rec_attr.h"

FightAttrs toFightAttrs(const std::vector<rec_attr>& entries) {
    FightAttrs attrs;
    for (const rec_attr& entry : entries) attrs[E_FIGHT_ATTR(entry.subtype)] = entry.value;
    return attrs;
}

std::vector<rec_attr> toAttrEntries(int64_t id, const FightAttrs& attrs) {
    std::vector<rec_attr> entries;
    for (const auto& [attr, value] : attrs) entries.push_back({id, E_ROLE_ATTR_TYPE::FIGHT, int(attr), value});
    return entries;
}
