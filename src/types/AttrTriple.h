#pragma once

#include <vector>

#include "engine/core/Fields.h"
#include "types/AttrType.h"
#include "types/Code.h"

/// The kind whose subtypes an enumeration lists.
constexpr E_ROLE_ATTR_TYPE kindOf(E_CURRENCY_ATTR) {
    return E_ROLE_ATTR_TYPE::ASSETS;
}
constexpr E_ROLE_ATTR_TYPE kindOf(E_FIGHT_ATTR) {
    return E_ROLE_ATTR_TYPE::FIGHT;
}
constexpr E_ROLE_ATTR_TYPE kindOf(E_INTERIOR_ATTR) {
    return E_ROLE_ATTR_TYPE::INTERIOR;
}
constexpr E_ROLE_ATTR_TYPE kindOf(E_ROLE_ATTR) {
    return E_ROLE_ATTR_TYPE::PLAYER;
}
constexpr E_ROLE_ATTR_TYPE kindOf(E_BASE_ATTR) {
    return E_ROLE_ATTR_TYPE::PLAYER;
}
constexpr E_ROLE_ATTR_TYPE kindOf(E_ROLE_RECOVER_ATTR) {
    return E_ROLE_ATTR_TYPE::RECOVER;
}
constexpr E_ROLE_ATTR_TYPE kindOf(E_OTHER_ATTR) {
    return E_ROLE_ATTR_TYPE::OTHER;
}
constexpr E_ROLE_ATTR_TYPE kindOf(E_BUILDING_SOURCE) {
    return E_ROLE_ATTR_TYPE::RESOURCE;
}
constexpr E_ROLE_ATTR_TYPE kindOf(E_BUILDING_TYPE) {
    return E_ROLE_ATTR_TYPE::BUILDING;
}

template <class Enum>
concept AttrSubtype = requires(Enum member) {
    kindOf(member);
};

/// So much of something: every reward, cost and condition. In tables and on the wire it is `[type, subtype, num]`.
/// In code: `{E_CURRENCY_ATTR::GOLD, 50}`, `AttrTriple::item(10001, 3)` or `{E_ROLE_ATTR_TYPE::EQUIP, id, 1}`.
struct AttrTriple {
    E_ROLE_ATTR_TYPE type{};
    int subtype = 0;
    int64_t num = 0;
    FIELDS(type, subtype, num)

    constexpr AttrTriple() = default;
    constexpr AttrTriple(E_ROLE_ATTR_TYPE kind, Code code, int64_t amount = 0)
        : type(kind), subtype(code), num(amount) {}
    template <AttrSubtype Enum>
    constexpr AttrTriple(Enum member, int64_t amount = 0) : AttrTriple(kindOf(member), member, amount) {}
    static constexpr AttrTriple item(int tid, int64_t count = 0) { return {E_ROLE_ATTR_TYPE::TOOL, tid, count}; }

    /// Whether both name the same thing, whatever their numbers: `cost.is(E_CURRENCY_ATTR::GOLD)`.
    constexpr bool is(const AttrTriple& other) const { return type == other.type && subtype == other.subtype; }
    constexpr AttrTriple withNum(int64_t amount) const { return {type, subtype, amount}; }
    /// One number for the thing, which is also its id in `AttrTransConfig`.
    constexpr int64_t key() const { return int64_t{toInt(type)} * 1000 + subtype; }
    bool operator==(const AttrTriple&) const = default;
};

using AttrList = std::vector<AttrTriple>;
