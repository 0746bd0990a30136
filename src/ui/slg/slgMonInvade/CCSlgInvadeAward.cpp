/*
 * Fills a modal list with one row per configured award tier and marks the tier that the own
 * guild's rank falls in. The constructor reads that rank from RankDB before it hands the rows
 * over, because fillRow compares each tier with it. holdsRank and rankText test the forms of a
 * range in the same order, so a new form has to be added to both.
 */
#include "ui/slg/slgMonInvade/CCSlgInvadeAward.h"

#include "Game.h"
#include "config/ColorConfig.h"
#include "config/StringTable.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "types/CommType.h"
#include "types/RankType.h"
#include "ui/common/decorator.h"
#include "ui/rank/RankDB.h"
#include "util/common_util.h"

namespace {

constexpr size_t kAwardSlots = 4;

}  // namespace

CCSlgInvadeAward::CCSlgInvadeAward() {
    loadLayout("ui/slg/slgMonInvade/CCSlgInvadeAward", ViewType::modal);
    if (const RankBoard* board = Game.rankDB->getRankInfoByType(RankBoards::kDevilInvasionGuilds)) {
        ownRank_ = board->my_rank_data.rank;
    }
    onClick("btnClose", [this] { destroy(); });
    rows_.attach(at("scvAward"), {at("scvAward/panItem"), 0}, {this, &CCSlgInvadeAward::fillRow});
    std::vector<WorldDevilInvasionAwardRow> awards;
    for (const WorldDevilInvasionAwardRow& row : WorldDevilInvasionAwardConfig) awards.push_back(row);
    rows_.setDataList(std::move(awards));
}

bool CCSlgInvadeAward::holdsRank(const std::vector<int>& range, int rank) {
    // A rank of 0 is what ownRank_ keeps when there is no board, so it matches no tier.
    if (range.empty() || rank <= 0) return false;
    if (range.size() == 1) return rank == range[0];
    // Tested before the closed range, since {11, 0} has no upper end: place 25 belongs to it,
    // though 25 <= 0 would fail below.
    if (range[1] == 0) return rank >= range[0];
    return range[0] <= rank && rank <= range[1];
}

std::string CCSlgInvadeAward::rankText(const std::vector<int>& range) {
    if (range.empty()) return "";
    if (range.size() == 1) return stringCfgCom.contentfmt("bow_tips_3", range[0]);
    if (range[1] == 0) return stringCfgCom.contentfmt("bow_tips_1", range[0]);
    return stringCfgCom.contentfmt("bow_tips_2", range[0], range[1]);
}

void CCSlgInvadeAward::fillRow(Node& row, const WorldDevilInvasionAwardRow& award) {
    row.at<Text>("labRank").setString(rankText(award.award_range));
    row.at("ImgSelf").setVisible(holdsRank(award.award_range, ownRank_));
    Text& name = row.at<Text>("labName");
    name.setString(award.rank_name);
    name.setTextColor(ColorConfig.color(Code(E_TYPE_FOR_COLOR::TOOL), award.quality));
    row.at<ImageView>("imgAward").loadTexture(formatText("uires/icon/goods/%d.png", award.award_icon));
    for (size_t slot = 1; slot <= kAwardSlots; ++slot) {
        Node& cell = row.at("item" + std::to_string(slot));
        // A tier with two things shows item1 and item2 and hides the other two cells; a fifth
        // thing would have no cell.
        cell.setVisible(slot <= award.award.size());
        if (slot > award.award.size()) continue;
        const AttrTriple& thing = award.award[slot - 1];
        decorator::initTinyIconAndTips(cell.at("imgIcon"), thing);
        if (auto* number = cell.find<Text>("labNum")) number->setString(common_util::unitConvert(thing.num));
    }
}
