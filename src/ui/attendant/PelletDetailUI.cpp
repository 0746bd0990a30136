/*
 * Builds one row for each bonus quality up to the top one, then the attribute block, all in the
 * constructor. A row is worded as earned or as still to be reached, depending on the page's active
 * quality.
 */
#include "ui/attendant/PelletDetailUI.h"

#include "config/StringTable.h"
#include "engine/widget/Text.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/attendant/TalentUI.h"

PelletDetailUI::PelletDetailUI(BaseCom* ctrler, const AttendantData& attendant, int page) : UIer(ctrler) {
    constexpr int kFirstBonusQuality = 3;
    constexpr Color kEarned{0, 128, 0};
    loadLayout("ui/attendant/pelletDetailUI", ViewType::partScr);
    // A copy that is not const, because counts[quality] below adds a missing quality with a count
    // of 0.
    std::map<int, int> counts = AttendantDB::getThisPageQualityNumList(attendant, page);
    for (int quality = kFirstBonusQuality; quality <= PelletRules::kTopPelletQuality; ++quality) {
        Node& item = at("lv").add(at("panItem").deepClone());
        item.at<Text>("labQuality").setString(AttendantDB::getPelletQualityName(quality));
        item.at<Text>("labQuality").setTextColor(AttendantDB::getAttendantNameColor(quality));
        const int bonus = AttInnerPelletPageConfig.get(quality).percent_plus;
        // Equality, so at most one row is green; lower qualities than the active one still show
        // their count.
        const bool earned = quality == AttendantDB::getActivateQualityByPage(attendant, page);
        auto& text = item.at<Text>("labDesc");
        text.setString(earned ? stringCfgCom.contentfmt("pellet_6", bonus)
                              : stringCfgCom.contentfmt("pellet_7", bonus, counts[quality]));
        if (earned) text.setTextColor(kEarned);
    }
    showAttendantAttrs(at("panAttr"), attendant.pellet_attr);
}
