#pragma once

// The arena's tables: the season arena's score sections, seasons and board awards, and the ladder's daily and weekly
// award bands. A band is {from} for one place, {from, to} for a range and {from, 0} for every place from `from` on.

#include <optional>

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "types/AttrTriple.h"

/// A score section of the season arena, 1 the lowest.
struct BowSectionRow {
    int id = 0;
    std::string section_name;
    int section_icon = 0;
    /// 1 to 5; the colour is `ColorConfig` row 40 + this.
    int name_color = 0;
    std::string award_des;
    int64_t score = 0;
    /// 9999999 for the top section.
    int64_t next_score = 0;
    int win_award_1 = 0;
    int lose_award_1 = 0;
    AttrList win_award_2;
    AttrList lose_award_2;
    AttrList daily_award;
    int spec_award = 0;
    std::vector<int> rand_award;
    int season_reduce = 0;
    FIELDS(id, section_name, section_icon, name_color, award_des, score, next_score, win_award_1, lose_award_1,
           win_award_2, lose_award_2, daily_award, spec_award, rand_award, season_reduce)

    std::string iconPath() const { return formatText("uires/icon/bow/%s.png", section_icon); }
};

/// A season of the season arena, and the attendants it boosts.
struct BowSeasonRow {
    int id = 0;
    std::string season_name;
    std::string effect_des;
    /// In ten-thousandths.
    int64_t effect_multi = 10000;
    std::vector<int> attends_list;
    std::vector<int> app_season;
    FIELDS(id, season_name, effect_des, effect_multi, attends_list, app_season)
};

/// An award band of a board: the season arena's, or the ladder's daily or weekly one.
struct BowAwardRow {
    int id = 0;
    std::vector<int> rank_name;
    std::string award_name;
    int award_icon = 0;
    int quality = 0;
    AttrList award;
    /// The ladder's daily bands only: what a wipe-out shows, and the monster section that holds an empty place.
    AttrList drop_show;
    std::vector<int> win_drop;
    std::vector<int> lost_drop;
    int def_dungeon = 0;
    FIELDS(id, rank_name, award_name, award_icon, quality, award, drop_show, win_drop, lost_drop, def_dungeon)

    std::string iconPath() const { return formatText("uires/icon/goods/%s.png", award_icon); }
    int from() const { return rank_name.empty() ? 0 : rank_name.front(); }
    /// The last place, 0 for none.
    int to() const { return rank_name.size() < 2 ? from() : rank_name[1]; }
    bool holds(int place) const { return from() <= place && ((rank_name.size() >= 2 && to() == 0) || place <= to()); }
};

/// A round of the debate challenge; the box kind chooses the look of the round's treasure box.
struct BowLundaoRow {
    int id = 0;
    int box = 1;
    FIELDS(id, box)
};

inline const ConfigTable<BowLundaoRow> BowLundaoConfig{"BowLundaoConfig"};
/// The debate challenge's attempts maximum, and the shop goods that buys one attempt.
inline constexpr int kLundaoMaxNum = 3;
inline constexpr int kLundaoShopBuyId = 986;
/// The last round of a run.
int lundaoMaxId();
/// The box kind of a round; 1 for a round without a row.
int lundaoBoxOf(int round);

inline const ConfigTable<BowSeasonRow> BowSeasonConfig{"BowSeasonConfig"};
inline const ConfigTable<BowAwardRow> BowRankConfig{"BowRankConfig"};
inline const ConfigTable<BowSectionRow> BowSectionConfig{"BowSectionConfig"};
inline const ConfigTable<BowAwardRow> BowSsDailyAwardsConfig{"BowSsDailyAwardsConfig"};
inline const ConfigTable<BowAwardRow> BowSsWeekAwardsConfig{"BowSsWeekAwardsConfig"};

/// The ladder's places run from 1 to this; 0 and any beyond mean no place.
inline constexpr int kLadderPlaces = 3000;
inline bool isLadderPlace(int place) {
    return place >= 1 && place <= kLadderPlaces;
}

/// The highest section whose lowest score the score reaches; 1 for a negative one.
int bowSectionOfScore(int64_t score);
/// The `DungeonConfig` row whose monster the season arena matches at this score when no player is near: the
/// monster of the section above the score's, the strongest for the top sections. The server chooses by it and the
/// client builds the fight from it, since the match names no dungeon.
int bowSeasonMonsterDungeon(int64_t score);
/// The season arena's award band of a board place: the last band that starts at or before it, the last band for
/// place 0. The upper bounds are not consulted.
int bowBoardBandOfPlace(int place);
/// The band of a ladder table that holds the place, the highest id of several.
std::optional<int> ladderBandOfPlace(const ConfigTable<BowAwardRow>& table, int place);
