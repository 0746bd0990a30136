/*
 * Shows the award tiers of one contest board and marks the tier that holds the player's place. The
 * constructor does all the work: tiersOf finds and sorts the configured tiers, placeText words the
 * own place from them, and addTier appends one row per tier. A range that starts with 0, or an
 * empty one, stands for everyone: it sorts last and is ignored when placeText looks for the last
 * numbered tier.
 */
#include "ui/slg/slgContest/CCSlgRankAward.h"

#include "Game.h"
#include "config/ColorConfig.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "engine/core/Saturating.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "types/AttrType.h"
#include "types/CommType.h"
#include "types/RankType.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/mainhall/CCBuildingCom.h"

namespace {

constexpr int kNotRanked = 99999;

int firstOf(const WorldFairyLandAwardRow& tier) {
    return tier.award_range.empty() ? 0 : tier.award_range[0];
}

// A one-value range ends where it starts: {5} gives 5, {4, 10} gives 10.
int lastOf(const WorldFairyLandAwardRow& tier) {
    return tier.award_range.size() >= 2 ? tier.award_range[1] : firstOf(tier);
}

}  // namespace

CCSlgRankAward::CCSlgRankAward(int rankType, int landId, int rank) {
    loadLayout("ui/slg/slgContest/CCSlgRankAward", ViewType::fullScr);
    const int kind = rankType % 1000;
    ComponentRender::renderPanHead(at("panHead"), "", {this, [this] { destroy(); }});
    at<ImageView>("panHead/font")
        .loadTexture(kind == int(E_SLG_CONTEST_RANK::GUILDS) ? "uires/fonts/word/font_dt17.png"
                                                             : "uires/fonts/word/font_dt16.png");
    const std::vector<const WorldFairyLandAwardRow*> tiers = tiersOf(rankType, landId);
    at<Text>("labRank").setString(placeText(tiers, rank));
    const bool extra = Game.ccBuildingCom->checkBuildingLv(E_BUILDING_TYPE::DONGFU, kExtraCaveLevel);
    for (const WorldFairyLandAwardRow* tier : tiers) {
        addTier(*tier, extra);
        // addTier appends its row to lvShow, so the last child is this tier's row; the mark has to
        // be set before the next row is added.
        at("lvShow").getChildren().back()->at("panSelected").setVisible(marks(*tier, rank));
    }
}

std::vector<const WorldFairyLandAwardRow*> CCSlgRankAward::tiersOf(int rankType, int landId) {
    // The group packs kind and land: board 2003 at land 2 gives (3 - 1) * 10 + 2 = 22. The sum is
    // taken in 64 bits, so a large landId can't overflow it before clampedTo.
    const int group = clampedTo<int>(int64_t(rankType % 1000 - 1) * 10 + landId);
    const auto* rows = SlgCaveAwardMap.find(group);
    if (!rows) return {};
    std::vector<const WorldFairyLandAwardRow*> tiers = *rows;
    // false sorts before true, so ranges starting at 0 go last: {0}, {4, 10}, {1} become {1}, {4,
    // 10}, {0}.
    std::ranges::stable_sort(tiers, [](const WorldFairyLandAwardRow* a, const WorldFairyLandAwardRow* b) {
        return std::pair{firstOf(*a) == 0, firstOf(*a)} < std::pair{firstOf(*b) == 0, firstOf(*b)};
    });
    return tiers;
}

std::string CCSlgRankAward::placeText(const std::vector<const WorldFairyLandAwardRow*>& tiers, int rank) {
    if (rank >= kNotRanked) return stringCfgCom.content("slg_cave_norank");
    const WorldFairyLandAwardRow* last = nullptr;
    for (const WorldFairyLandAwardRow* tier : tiers) {
        if (firstOf(*tier) != 0 && (!last || firstOf(*tier) > firstOf(*last))) last = tier;
    }
    // With {1}, {2, 10} and {0}, last is {2, 10}: place 57 reads ">10" and place 7 reads "7".
    // Without a numbered tier the place is shown as it is.
    if (last && rank > lastOf(*last)) return ">" + std::to_string(lastOf(*last));
    return std::to_string(rank);
}

bool CCSlgRankAward::marks(const WorldFairyLandAwardRow& tier, int rank) {
    return rangeHolds(tier.award_range, rank);
}

void CCSlgRankAward::addTier(const WorldFairyLandAwardRow& tier, bool extra) {
    const Ref<Node> row = at("panItem").deepClone();
    Text& place = row->at<Text>("panRank/labRank");
    if (tier.award_range.size() >= 2) {
        place.setString(stringCfgCom.contentfmt("bow_tips_2", tier.award_range[0], tier.award_range[1]));
    } else if (firstOf(tier) == 0) {
        place.setString(stringCfgCom.content("slg_cave_award_all"));
    } else {
        place.setString(stringCfgCom.contentfmt("bow_tips_3", firstOf(tier)));
    }
    Text& name = row->at<Text>("labAwardName");
    changeString(name, tier.rank_name);
    changeColor(name, ColorConfig.color(E_TYPE_FOR_COLOR::TOOL, tier.quality), ColorScheme::C2);
    row->at<ImageView>("imgAward").loadTexture(tier.awardIconPath());
    AttrList rewards = tier.award;
    if (extra) rewards.insert(rewards.end(), tier.extra_award.begin(), tier.extra_award.end());
    Node& lines = row->at("lv");
    const Node& model = at("panAward");
    Node* line = nullptr;
    for (size_t i = 0; i < rewards.size(); ++i) {
        // Each line takes two rewards: an even index opens a line and fills its left half, an odd
        // one reveals and fills the right half. Index 0 is even, so line is set before its first
        // use. Five rewards make three lines, the last one half empty.
        if (i % 2 == 0) {
            const Ref<Node> fresh = model.deepClone();
            fresh->at("panRight").setVisible(false);
            line = fresh.get();
            lines.addChild(fresh);
            decorator::addToolAttr(line->at("panLeft"), rewards[i]);
        } else {
            line->at("panRight").setVisible(true);
            decorator::addToolAttr(line->at("panRight"), rewards[i]);
        }
    }
    at("lvShow").addChild(row);
}
