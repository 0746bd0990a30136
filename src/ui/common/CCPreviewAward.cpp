/*
 * Lists the award bands of a ranking, one row for each, and marks a band that covers the player's
 * own rank.
 */
#include "ui/common/CCPreviewAward.h"

#include "config/ColorConfig.h"
#include "config/StringTable.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "util/common_util.h"

namespace {

constexpr size_t kAwardSlots = 4;

std::string describePlaces(const std::vector<int>& range) {
    if (range.empty()) return "";
    // {3} fills bow_tips_3 with 3, {11, 0} fills bow_tips_1 with 11 alone, and {4, 10} fills
    // bow_tips_2 with both. The size is tested first because range[1] exists only from two entries
    // on.
    if (range.size() == 1) return stringCfgCom.contentfmt("bow_tips_3", range[0]);
    if (range[1] == 0) return stringCfgCom.contentfmt("bow_tips_1", range[0]);
    return stringCfgCom.contentfmt("bow_tips_2", range[0], range[1]);
}

}  // namespace

CCPreviewAward::CCPreviewAward(int myRank, const std::vector<RankCommonAwardRow>& bands) : myRank_(myRank) {
    loadLayout("ui/common/CCPreviewAward", ViewType::modal);
    bands_.attach(at("lvContent"), {at("panItem"), 0}, {this, &CCPreviewAward::fillRow});
    bands_.setDataList(bands);
}

void CCPreviewAward::fillRow(Node& row, const RankCommonAwardRow& band) {
    row.at<Text>("labRank").setString(describePlaces(band.award_range));
    row.at("ImgSelf").setVisible(band.covers(myRank_));
    row.at<ImageView>("imgAward").loadTexture(formatText("uires/icon/goods/%d.png", band.award_icon));
    auto& name = row.at<Text>("labAwardName");
    name.setString(band.rank_name);
    changeColor(name, ColorConfig.color(E_TYPE_FOR_COLOR::TOOL, band.quality), ColorScheme::C2);

    for (size_t index = 0; index < kAwardSlots; ++index) {
        // Slots are numbered from 1 and awards from 0, so item1 takes award[0]. A band with fewer
        // than four awards hides the slots left over, and a fifth award would not be shown.
        Node& slot = row.at("item" + std::to_string(index + 1));
        slot.setVisible(index < band.award.size());
        if (!slot.isVisible()) continue;
        decorator::initTinyIconAndTips(slot.at("img"), band.award[index]);
        slot.at<Text>("txtNum").setString(common_util::unitConvert(band.award[index].num));
    }
}
