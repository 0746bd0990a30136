#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "engine/core/Saturating.h"
#include "protocol/limits.h"
#include "types/AttrTriple.h"

/// One thing that an activity offers: claimed, bought or exchanged.
struct ActivityContentRow {
    int id = 0;
    int activity_id = 0;
    /// The kind of content: 1 a target, 9 a pack for money, 15 a pack for a price, 24 a special drop, 25 an exchange.
    int type = 0;
    /// The steps; the last is the target. A group buy's first is the buyers it needs.
    std::vector<int> value;
    std::string desc;
    /// A second line, for series-recharge cells.
    std::string desc2;
    /// What is shown and granted; packs sold for money also list the guild gifts their product brings.
    AttrList award;
    /// A priced pack's price, an exchange's costs, a special drop's preview lists, four-pick-one's attendants.
    std::vector<int> param;
    /// An exchange's attendant: listed only while it is the four-pick-one choice; 0 for everyone.
    std::vector<int> ex_param;
    int order = 0;
    /// The VIP level that claiming it needs.
    int vip = 0;
    /// Of a pack sold for money: its former price in yuan, the product it is, and how often it may be bought.
    int price = 0;
    int recharge_id = 0;
    int64_t buy_limit = 0;
    /// The period of `buy_limit`: 0 none, 1 a day, 2 ever, 3 and 4 server-wide, 5 a week, 6, 7 a month, 8 a countdown.
    int buy_limit_type = 0;
    /// Above 0: a badge of this many tenths on every reward.
    int discount = 0;
    /// The attendant the player must own, and the recharge condition (1 any, 2 week card ... 5 the growth fund).
    int need_att = 0;
    int need_recharge = 0;
    /// Where its go button leads.
    std::vector<int> Goto;
    int icon = 0;
    /// The series-recharge sub-tab that lists it.
    int sub_type = 0;
    /// Conditions to buy or claim.
    AttrList buy_con;
    /// The looks of its cell: description width, go button, counter badge.
    int desc_bg_style = 0;
    int goto_style = 0;
    int count_bg_style = 0;
    std::vector<int> show_con;
    std::vector<int> trg_time;
    int event = 0;
    int stat_type = 0;
    int pre_id = 0;
    int level = 0;
    FIELDS(id, activity_id, type, value, desc, desc2, award, param, ex_param, order, vip, price, recharge_id, buy_limit,
           buy_limit_type, discount, need_att, need_recharge, Goto, icon, sub_type, buy_con, desc_bg_style, goto_style,
           count_bg_style, show_con, trg_time, event, stat_type, pre_id, level)

    std::string iconPath() const { return formatText("uires/icon/activity/%s.png", icon); }
    /// The target progress; 0 without steps.
    int totalStep() const { return value.empty() ? 0 : value.back(); }
    /// An exchange's costs: `param` read as triples.
    AttrList costs() const {
        AttrList list;
        for (size_t at = 0; at + 2 < param.size(); at += 3) {
            list.emplace_back(E_ROLE_ATTR_TYPE(param[at]), param[at + 1], param[at + 2]);
        }
        return list;
    }
    /// What a player has paid for, as `need_recharge` asks it.
    struct Payments {
        bool recharged = false;
        bool weekCard = false;
        bool monthCard = false;
        bool fundBought = false;
    };
    /// Whether the recharge condition holds: 1 any recharge, 2 the week card, 3 the month card, 4 both cards, 5 the
    /// growth fund; any other value asks nothing.
    bool paymentsMet(const Payments& paid) const {
        switch (need_recharge) {
            case 1: return paid.recharged;
            case 2: return paid.weekCard;
            case 3: return paid.monthCard;
            case 4: return paid.weekCard && paid.monthCard;
            case 5: return paid.fundBought;
            default: return true;
        }
    }
    /// How many more may be bought or exchanged once `progress` were: 0 or less when none are left.
    int64_t buysLeft(int64_t progress) const { return leftOf(buy_limit, progress); }
    /// Whether the player whose four-pick-one choice is `chosen` sees it.
    bool listedFor(int chosen) const { return ex_param.empty() || ex_param[0] == 0 || ex_param[0] == chosen; }
};

/// Adds each product's guild gifts to the packs it buys.
void addLeagueGifts(std::vector<ActivityContentRow>& rows);

inline const ConfigTable<ActivityContentRow> ActivityContentConfig{"ActivityContentConfig", addLeagueGifts};

/// The string keys of a counter: of RMB packs by `buy_limit_type`, and of exchanges; "" for none.
std::string_view packLimitKey(int buyLimitType);
std::string_view exchangeLimitKey(int buyLimitType);
