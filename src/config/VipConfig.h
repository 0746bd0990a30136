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

/// 0 when the level lacks that privilege.
inline int findPrvgeCount(int vipLevel, Code kind, int subkind) {
    for (const VipPrivilege& privilege : VipConfig.get(vipLevel).prvge) {
        if (privilege.kind == kind && privilege.subkind == subkind) return privilege.count;
    }
    return 0;
}
