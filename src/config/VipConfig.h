#pragma once

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"

/// How much of something a VIP level allows.
struct VipPrivilege {
    int kind = 0;
    int subkind = 0;
    int count = 0;
    FIELDS(kind, subkind, count)
};

/// One VIP level, from 0.
struct VipRow {
    int id = 0;
    /// The VIP experience at which the next level is reached.
    int64_t exp = 0;
    std::vector<VipPrivilege> prvge;
    std::vector<int> tech;
    /// The level's gift pack, what it costs in diamonds and what it cost before.
    AttrList gift;
    int64_t price = 0;
    int64_t ori_price = 0;
    /// The privileges, a line each; "#G", "#R" or "#B" colours a line.
    std::vector<std::string> desc;
    FIELDS(id, exp, prvge, tech, gift, price, ori_price, desc)
};

inline const ConfigTable<VipRow> VipConfig{"VipConfig"};

/// What a VIP level's gift pack costs: its price, in diamonds.
inline AttrTriple giftPriceOf(const VipRow& row) {
    return {E_CURRENCY_ATTR::DIAMOND, row.price};
}

/// The privileges that the client and the server both read, by kind and subkind.
namespace VipPerk {
/// The home city's: the free speed-up of a building upgrade and of a tech study, in minutes, and the extra queue
/// places of each.
inline constexpr int kHome = 8;
inline constexpr int kBuildingFreeMinutes = 1, kTechFreeMinutes = 2;
inline constexpr int kBuildingQueues = 3, kTechQueues = 4;
/// The compass's tracks a day, subkind 0 for mines and 1 for monsters.
inline constexpr int kCompass = 9;
}  // namespace VipPerk

/// 0 when the level lacks that privilege.
inline int findPrvgeCount(int vipLevel, Code kind, int subkind) {
    for (const VipPrivilege& privilege : VipConfig.get(vipLevel).prvge) {
        if (privilege.kind == kind && privilege.subkind == subkind) return privilege.count;
    }
    return 0;
}

/// The free speed-up time at a VIP level, in seconds: a building upgrade or a tech study with no more left than this
/// finishes free. The rows name it in whole minutes; a level without a row frees nothing.
struct FreeSpeedUp {
    int64_t building = 0;
    int64_t tech = 0;
};
inline FreeSpeedUp freeSpeedUpAt(int vipLevel) {
    if (!VipConfig.find(vipLevel)) return {};
    return {.building = 60 * int64_t(findPrvgeCount(vipLevel, VipPerk::kHome, VipPerk::kBuildingFreeMinutes)),
            .tech = 60 * int64_t(findPrvgeCount(vipLevel, VipPerk::kHome, VipPerk::kTechFreeMinutes))};
}
