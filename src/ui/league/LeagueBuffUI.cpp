/*
 * Builds two panels from LeagueBuffConfig that close on a tap. One shows a single effect, chosen
 * by buff id and position; the other lists all levels of a member's job and marks the level the
 * member holds. Both word an effect through effectText, so they always agree. The list is filled
 * in the constructor, but its panel stays transparent until a delayed step has measured the lines
 * and set the height.
 */
#include "ui/league/LeagueBuffUI.h"

#include <algorithm>

#include "Game.h"
#include "config/DisplayTables.h"
#include "config/LeagueConfig.h"
#include "config/StringTable.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/RichText.h"
#include "engine/widget/Text.h"

namespace {

/// The list is laid out once the panel is on stage: the next frame.
constexpr double kShowDelay = 0.0001;
// Effect values are divided by this for display: 250 is shown as 2.5.
constexpr double kHundredths = 100;

// The effect's kind completes the string's key, so kind 3 needs a "league_buff_desc3" entry in the
// string table.
std::string effectText(const LeagueBuffEffect& effect) {
    return stringCfgCom.contentfmt("league_buff_desc" + std::to_string(effect.kind), effect.value / kHundredths);
}

}  // namespace

CCLeagueBuffView::CCLeagueBuffView(BaseCom* ctrler, int buffId, int effectIndex) : UIer(ctrler) {
    // The battle's buff description, shared.
    loadLayout("ui/battle/buffDescUI", ViewType::partScr);
    // Bound before the lookup, so that the panel can be closed even when the buff is not found.
    onClick("panMain", [this] { destroy(); });
    const LeagueBuffRow* row = LeagueBuffConfig.find(buffId);
    // `effectIndex` counts from 1. For an unknown buff or an index outside the list, the panel
    // keeps the layout's own content.
    if (!row || effectIndex < 1 || effectIndex > std::ssize(row->buff_effect)) return;
    const LeagueBuffEffect& effect = row->buff_effect[size_t(effectIndex - 1)];
    at<ImageView>("imgTool").loadTexture(effect.iconPath());
    at<ImageView>("imgBg").loadTexture(E_COLOR_ICON(E_COLOR_TYPE(row->quality)));
    // The layout's title style is bold.
    at<Text>("labName").setString(stringCfgCom.content("league_buff_name" + std::to_string(effect.kind)));
    at<Text>("labDes").setString(effectText(effect));
}

CCLeagueCurrBuffDescUI::CCLeagueCurrBuffDescUI(BaseCom* ctrler, LeagueMemberData member)
    : UIer(ctrler), m_data(std::move(member)) {
    loadLayout("ui/league/CCLeagueCurrBuffDescUI", ViewType::partScr);
    onClick("panel", [this] { destroy(); });
    showList();
    Node& panel = at("panel");
    // Keeps the panel from being seen at the layout's height before the delayed step resizes it.
    panel.setOpacity(0);
    doSthDelay(
        [this] {
            Node& shown = at("panel");
            auto& list = at<ListView>("lvBuff");
            // The layout must be refreshed first, since the inner container's height is read right
            // after it. A list of 300 with a frame of 80 makes a panel of 420 - 40 = 380.
            list.refreshLayout();
            const double height = list.getInnerContainerSize().height;
            list.setContentHeight(height);
            shown.setContentHeight(height + at("panFrame").getContentHeight());
            shown.refreshLayout();
            shown.setOpacity(255);
        },
        kShowDelay);
}

void CCLeagueCurrBuffDescUI::showList() {
    // Points into LeagueBuffConfig instead of copying rows. Sorting by `lv` makes the display
    // independent of the table's order.
    std::vector<const LeagueBuffRow*> levels;
    for (const LeagueBuffRow& row : LeagueBuffConfig) {
        if (row.job == m_data.job_id) levels.push_back(&row);
    }
    std::ranges::sort(levels, {}, &LeagueBuffRow::lv);
    auto& list = at<ListView>("lvBuff");
    list.removeAllItems();
    const int64_t active = Game.leagueDB->getLastActiveNum();
    for (const LeagueBuffRow* row : levels) {
        list.pushBackCustomItem(at("panSpace").deepClone<Widget>());
        // The marked level is the one whose id the member's data names; the activity count plays
        // no part in it.
        const bool enabled = row->id == m_data.buff_id;
        // A level that requires no activity gets an empty text in place of the comparison.
        const std::string activity =
            row->active_num == 0 ? "" : stringCfgCom.contentfmt("league_buff_tips_active_num", active, row->active_num);
        for (size_t i = 0; i < row->buff_effect.size(); ++i) {
            const Ref<Widget> line = at(enabled ? "panEnabled" : "panDisabled").deepClone<Widget>();
            list.pushBackCustomItem(line);
            auto& level = line->at<Text>("labLv");
            level.setString(stringCfgCom.contentfmt("league_buff_lv", row->lv));
            // A level with three effects takes three lines, and only the first shows the level's
            // number.
            level.setVisible(i == 0);
            line->at<RichText>("rtDesc").setMarkup(
                stringCfgCom.contentfmt(enabled ? "league_buff_tips_enabled" : "league_buff_tips_disabled",
                                        effectText(row->buff_effect[i]), activity));
        }
    }
    // Comes after the loop so that the rules close the list, also when the job has no levels at
    // all.
    list.pushBackCustomItem(at("panRules").deepClone<Widget>());
    list.getItems().back()->at<RichText>("rtRules").setMarkup(stringCfgCom.content("league_buff_rules"));
}
