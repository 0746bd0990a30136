/*
 * Turns rows of the award tables into bands and lists them, marking the band that holds the
 * player's rank. `contest` and `championship` read different tables but both give a `Source`, so
 * the view works on bands alone. The constructor writes the own-rank label, sorts the bands, and
 * has `fillRow` and `fillAwards` clone the layout's templates for each band and each pair of
 * awards.
 */
#include "ui/championShip/CCChampionRankAward.h"

#include <algorithm>

#include "Game.h"
#include "config/ColorConfig.h"
#include "config/CrossChampionRankAwardConfig.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "engine/core/Saturating.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "types/HallBuildingType.h"
#include "ui/championShip/CCChampionCom.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/mainhall/CCBuildingCom.h"

namespace {

constexpr int kExtraAwardResidence = 15;
constexpr int kChampionshipGroup = 1;

// An empty range reads as 0, so its band is sorted last and labelled like the one for everyone.
int firstOf(const CCChampionRankAward::Band& band) {
    return band.range.empty() ? 0 : band.range.front();
}

int lastOf(const CCChampionRankAward::Band& band) {
    return band.range.empty() ? 0 : band.range.back();
}

// A single number holds that rank alone, and a pair holds both ends and all between: {4, 10} holds
// 4 and 10 but not 11.
bool holds(const CCChampionRankAward::Band& band, int rank) {
    return band.range.size() < 2 ? firstOf(band) == rank : firstOf(band) <= rank && rank <= lastOf(band);
}

}  // namespace

CCChampionRankAward::Source CCChampionRankAward::contest(int rankType, int caveId, int rank) {
    Source source{.rankType = rankType, .rank = rank};
    // The key is the board kind less one, times ten, plus the land: `rankType` 2003 with `caveId`
    // 2 gives (3 - 1) * 10 + 2 = 22. The sum is made in 64 bits and clamped, so extreme arguments
    // cannot overflow `int`.
    const auto group = SlgCaveAwardMap->find(clampedTo<int>(int64_t(rankType % 1000 - 1) * 10 + caveId));
    // Without a group the bands stay empty: the view then shows the rank and no rows.
    if (group == SlgCaveAwardMap->end()) return source;
    for (const WorldFairyLandAwardRow* row : group->second)
        source.bands.push_back({.id = row->id,
                                .range = row->award_range,
                                .rank_name = row->rank_name,
                                .award = row->award,
                                .extra_award = row->extra_award,
                                .icon = row->awardIconPath(),
                                .quality = row->quality});
    return source;
}

CCChampionRankAward::Source CCChampionRankAward::championship() {
    // `rank` keeps its default `kNoRank`, so the label shows the text of no rank.
    Source source{.rankType = 1};
    for (const CrossChampionRankAwardRow& row : CrossChampionRankAwardConfig) {
        if (row.type != kChampionshipGroup) continue;
        // `extra_award` stays empty here, so the building's level adds nothing to these bands.
        source.bands.push_back({.id = row.id,
                                .range = row.award_range,
                                .rank_name = row.rank_name,
                                .award = row.award,
                                .icon = row.iconPath(),
                                .quality = row.quality});
    }
    return source;
}

std::string CCChampionRankAward::rankText(const std::vector<Band>& bands, int rank) {
    if (rank >= kNoRank) return stringCfgCom.content("slg_cave_norank");
    // The last band in the given order sets the limit: if it ends at 100, rank 250 reads ">100"
    // and rank 40 reads "40".
    const int end = bands.empty() ? 0 : lastOf(bands.back());
    if (!bands.empty() && rank >= end) return formatText(">%s", end);
    return std::to_string(rank);
}

CCChampionRankAward::CCChampionRankAward(CCChampionCom* ctrler, Source source)
    : UIer(ctrler), source_(std::move(source)) {
    loadLayout("ui/slg/slgContest/CCChampionRankAward");
    ComponentRender::renderPanHead(at("panHead"), "", {this, [this] { destroy(); }});
    // This has to come before the sort, since `rankText` takes the end of the last band and the
    // sort may move a band from 0 into that place.
    at<Text>("panDetail/labRank").setString(rankText(source_.bands, source_.rank));
    at<ImageView>("panHead/font")
        .loadTexture(source_.rankType % 1000 < 3 ? "uires/fonts/word/font_dt16.png" : "uires/fonts/word/font_dt17.png");
    at("panAward/panRight").setVisible(false);

    std::vector<Band>& bands = source_.bands;
    // A band from 0 stands for everyone, after the others.
    std::ranges::stable_sort(bands, [](const Band& one, const Band& other) {
        // If just one of the two starts at 0, the other goes first; otherwise the lower start
        // does. Starts of 0, 11, 1 and 4 come out as 1, 4, 11 and 0, and equal starts keep their
        // table order.
        const int a = firstOf(one), b = firstOf(other);
        if ((a == 0) != (b == 0)) return b == 0;
        return a < b;
    });
    auto& list = at<ListView>("lvShow");
    list.removeAllItems();
    for (const Band& band : bands) {
        Ref<Widget> row = at("panItem").deepClone<Widget>();
        list.pushBackCustomItem(row);
        fillRow(*row, band);
    }
}

void CCChampionRankAward::fillRow(Node& row, const Band& band) {
    row.at("panSelected").setVisible(holds(band, source_.rank));
    const int first = firstOf(band);
    row.at<Text>("panRank/labRank")
        .setString(band.range.size() >= 2 ? stringCfgCom.contentfmt("bow_tips_2", first, lastOf(band))
                   : first == 0           ? stringCfgCom.content("slg_cave_award_all")
                                          : stringCfgCom.contentfmt("bow_tips_3", first));
    Text& name = row.at<Text>("labAwardName");
    name.setString(band.rank_name);
    if (band.quality > 0) changeColor(name, ColorConfig.color(band.quality));
    row.at("imgAward").setVisible(!band.icon.empty());
    if (!band.icon.empty()) row.at<ImageView>("imgAward").loadTexture(band.icon);
    // Works on a copy, because the band is read-only and the extra awards are appended for a
    // player whose building passes the level check.
    AttrList awards = band.award;
    if (Game.ccBuildingCom->checkBuildingLv(Code(E_BUILDING_TYPE::DONGFU), kExtraAwardResidence))
        awards.insert(awards.end(), band.extra_award.begin(), band.extra_award.end());
    fillAwards(row, awards);
}

void CCChampionRankAward::fillAwards(Node& row, const AttrList& awards) {
    auto& lines = row.at<ListView>("lv");
    lines.removeAllItems();
    Node* line = nullptr;
    // An even index opens a new line and fills its left cell; the odd one after it fills the right
    // cell of that line. Three awards make two lines, the second with its right cell hidden. Index
    // 0 is even, so `line` is set before its first use.
    for (size_t index = 0; index < awards.size(); ++index) {
        const bool left = index % 2 == 0;
        if (left) {
            Ref<Widget> copy = at("panAward").deepClone<Widget>();
            lines.pushBackCustomItem(copy);
            line = copy.get();
            line->at("panRight").setVisible(false);
        }
        Node& cell = line->at(left ? "panLeft" : "panRight");
        cell.setVisible(true);
        decorator::addToolAttr(cell.at("cell"), awards[index]);
    }
}
