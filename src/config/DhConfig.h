#pragma once

#include <algorithm>
#include <optional>

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"
#include "types/PlayerType.h"

/// A line on what a rank brings; the text may hold markup.
struct DhFuncLine {
    int id = 0;
    std::string des;
    FIELDS(id, des)
};

/// How much a rank strengthens the attendants of a race, in ten-thousandths.
struct DhRaceBonus {
    int race = 0;
    int bonus = 0;
    FIELDS(race, bonus)
};

/// A cultivation rank. Its id is stage * 1000 + star * 100, so the ladder ascends with the ids.
struct DhRow {
    int id = 0;
    /// 0 at the top.
    int next_id = 0;
    std::string name;
    int quality = 1;
    /// The name as a picture, and as animations of the scroll: at rest, and on rising to it.
    std::string name_res;
    std::string name_res2;
    std::vector<std::string> name_res3;
    std::string chapters_name;
    std::string chapters_desc;
    int64_t need_culti = 0;
    /// What it takes to reach this rank: cultivation experience, and conditions on attendants with their tip.
    AttrList up_cdn;
    AttrList ex_cdn;
    std::string ex_cdn_des;
    AttrList worship;
    /// For the rank view, and for the preview.
    std::vector<DhFuncLine> func_list;
    std::vector<DhFuncLine> func_list2;
    std::vector<int> att_recruit;
    std::vector<DhRaceBonus> yuling_accu;
    int64_t shop_silver = 0;
    int64_t shop_seyen = 0;
    std::vector<int> sys_open_preview;
    /// The fight attributes of this rank and all below it.
    AttrList attr_accu;
    FIELDS(id, next_id, name, quality, name_res, name_res2, name_res3, chapters_name, chapters_desc, need_culti, up_cdn,
           ex_cdn, ex_cdn_des, worship, func_list, func_list2, att_recruit, yuling_accu, shop_silver, shop_seyen,
           sys_open_preview, attr_accu)

    /// `up_cdn`, then `ex_cdn`; none without `up_cdn`.
    AttrList conditions() const {
        AttrList all = up_cdn;
        if (!all.empty()) all.insert(all.end(), ex_cdn.begin(), ex_cdn.end());
        return all;
    }

    /// The cultivation experience at which it is reached.
    int64_t threshold() const {
        for (const AttrTriple& condition : conditions()) {
            if (condition.is(E_BASE_ATTR::DH_EXP)) return condition.num;
        }
        return 0;
    }
};

inline const ConfigTable<DhRow> DhConfig{"DhConfig"};

/// The top rank: the last of the ladder. It is no row of its own and not among `getIds`.
inline int dhMaxId() {
    const std::vector<int>& ids = DhConfig.getIds();
    return ids.empty() ? 0 : ids.back();
}

/// The rank that offers the attendant for recruiting, the first whose `att_recruit` lists it; none for an attendant
/// that no rank offers, which comes only from its chips and cards.
inline std::optional<int> recruitRankOf(int tid) {
    for (const DhRow& rank : DhConfig) {
        if (std::ranges::count(rank.att_recruit, tid) > 0) return rank.id;
    }
    return std::nullopt;
}

/// Whether a player of that rank may recruit the attendant: the recruit view offers it, and the server takes the
/// request, from its rank on.
inline bool mayRecruitAtRank(int tid, int rank) {
    const std::optional<int> needed = recruitRankOf(tid);
    return needed && *needed <= rank;
}
