#pragma once

#include "config/ConfigTable.h"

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
    FIELDS(id, exp, prvge)
};

inline const ConfigTable<VipRow> VipConfig{"VipConfig"};

/// 0 when the level lacks that privilege.
inline int findPrvgeCount(int vipLevel, Code kind, int subkind) {
    for (const VipPrivilege& privilege : VipConfig.get(vipLevel).prvge) {
        if (privilege.kind == kind && privilege.subkind == subkind) return privilege.count;
    }
    return 0;
}
