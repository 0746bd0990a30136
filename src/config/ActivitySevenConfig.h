#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "types/AttrTriple.h"

/// The awards of a run of places on a seven-day ranking.
struct SevenRankBand {
    int first = 0;
    int last = 0;
    AttrList award;
    FIELDS(first, last, award)
};

/// A day of the seven-day event, by the server's open day; `rank_id` 0 is a day without a ranking.
struct ActivitySevenRow {
    int id = 0;
    /// The day tab's label and picture.
    std::string name;
    int icon = 0;
    /// The ranking page's background and rule.
    std::string bg;
    std::string desc;
    /// The set the row belongs to; the event shows the rows of today's set.
    int act_flag = 0;
    /// The day's three activities; 0 none.
    int activity_id_1 = 0;
    int activity_id_2 = 0;
    int activity_id_3 = 0;
    int start_date = 0;
    int rank_id = 0;
    std::vector<SevenRankBand> rank_award;
    /// The day's discounted goods.
    int shop_id = 0;
    int email_id = 0;
    FIELDS(id, name, icon, bg, desc, act_flag, activity_id_1, activity_id_2, activity_id_3, start_date, rank_id,
           rank_award, shop_id, email_id)

    std::string iconPath() const { return formatText("uires/icon/activity/%s.png", icon); }
    std::string bgPath() const { return bg.empty() ? "" : formatText("uires/bg/%s.png", bg); }
    /// The day's activities, without the empty places.
    std::vector<int> activities() const;
};

inline const ConfigTable<ActivitySevenRow> ActivitySevenConfig{"ActivitySevenConfig"};

/// The last server day of the event.
inline constexpr int kSevenDayLastDay = 14;

/// A points award of the seven-day event.
struct ActivitySevenAwardRow {
    int id = 0;
    int act_flag = 0;
    /// The points it needs.
    int score = 0;
    AttrList award;
    FIELDS(id, act_flag, score, award)
};

inline const ConfigTable<ActivitySevenAwardRow> ActivitySevenAwardConfig{"ActivitySevenAwardConfig"};

/// The set of the event on server day `day`; -1 when no row has that day.
int sevenDaySet(int day);
/// The day rows of a set, ascending.
std::vector<int> sevenDaysOf(int set);
/// The points awards of a set, ascending, and the largest score among them.
std::vector<int> sevenAwardsOf(int set);
int sevenTopScore(int set);
