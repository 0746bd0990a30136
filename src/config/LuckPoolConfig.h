#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "engine/core/FunctionRef.h"
#include "types/AttrTriple.h"
#include "types/SystemFuncType.h"

/// A draw pool: what opens it, what a draw costs, and how many a VIP level may make.
struct LuckPoolRow {
    int id = 0;
    /// All must hold; the first is the text of a locked pool.
    AttrList condition;
    /// Above 0, the pool is there only while this activity content is open.
    int act_con_id = 0;
    /// Above 0, the pool is open only while this attendant is the one chosen in the four-pick-one activity.
    int act_att_id = 0;
    /// 1: the month card lowers the prices.
    int month_effect = 0;
    /// Entry n is the price of a single draw after n - 1 paid ones; the last holds beyond.
    AttrList draw_price;
    /// Items that pay one single draw, and one five-draw; 0 for none.
    int single_item_id = 0;
    int multi_item_id = 0;
    /// Entry v + 1 is the limit of VIP level v; the last holds beyond. 9999 is no limit to speak of.
    std::vector<int> limit;
    std::string bg;
    std::string name;
    int rate = 0;
    FIELDS(id, condition, act_con_id, act_att_id, month_effect, draw_price, single_item_id, multi_item_id, limit, bg,
           name, rate)

    std::string bgPath() const { return formatText("gameres/fonts/img_word/%s.png", bg); }
    std::string namePath() const { return formatText("uires/fonts/word/%s.png", name); }
};

inline const ConfigTable<LuckPoolRow> LuckPoolConfig{"LuckPoolConfig"};

/// Whether the pool is open: its conditions held, its activity content open when it names one, and the attendant it
/// names, if any, the one chosen in the four-pick-one activity (`chosen`, 0 for none).
inline bool luckPoolOpen(const LuckPoolRow& pool, bool conditionsHeld, FunctionRef<bool(int content)> contentOpen,
                         int chosen) {
    if (!conditionsHeld) return false;
    if (pool.act_con_id > 0 && !contentOpen(pool.act_con_id)) return false;
    return pool.act_att_id <= 0 || pool.act_att_id == chosen;
}

/// The function that a five-draw waits for, in every pool; a single draw waits only for its pool's conditions.
inline constexpr E_SYSTEM_TYPE kFiveDrawSystem = E_SYSTEM_TYPE::SPECIAL_TEN_DIVT;

/// What the month card leaves of the price of a pool marked for it.
inline constexpr double kDrawMonthCardDiscount = 0.8;

/// The next draw of that size (1, or five for any other count) after so many paid draws: one held draw item pays the
/// whole draw; otherwise the next single price, five times over for a five-draw, at the discount.
inline AttrTriple drawCostOf(const LuckPoolRow& pool, int count, int paidDraws, double discount,
                             FunctionRef<int64_t(int tid)> held) {
    const int item = count == 1 ? pool.single_item_id : pool.multi_item_id;
    if (item > 0 && held(item) > 0) return AttrTriple::item(item, 1);
    if (pool.draw_price.empty()) return {};
    const AttrTriple& price = pool.draw_price[std::min(size_t(std::max(paidDraws, 0)), pool.draw_price.size() - 1)];
    const double draws = count == 1 ? 1 : 5;
    return price.withNum(int64_t(std::floor(double(price.num) * draws * (pool.month_effect == 1 ? discount : 1))));
}

/// The paid draws that a VIP level allows; the last entry holds beyond.
inline int drawLimitOf(const LuckPoolRow& pool, int vip) {
    if (pool.limit.empty()) return std::numeric_limits<int>::max();
    return pool.limit[std::min(size_t(std::max(vip, 0)), pool.limit.size() - 1)];
}

/// Something a pool may give; the odds are the server's.
struct LuckDrawRow {
    int id = 0;
    int pool_type = 0;
    AttrTriple award;
    FIELDS(id, pool_type, award)
};

inline const ConfigTable<LuckDrawRow> LuckDrawConfig{"LuckDrawConfig"};
