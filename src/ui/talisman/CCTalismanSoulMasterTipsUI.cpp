/*
 * Builds the list of master lines for one soul type, then sums what its cells give and fits the
 * panel to the list. The level total decides both how a line is shown and which master row raises
 * the sum. Sizes are set last, once the rows have been measured.
 */
#include "ui/talisman/CCTalismanSoulMasterTipsUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/talisman/talisman_views.h"

namespace {

constexpr double kRowGap = 14;
constexpr double kMargin = 20;

}  // namespace

CCTalismanSoulMasterTipsUI::CCTalismanSoulMasterTipsUI(const TalismanData& talisman, int type) {
    loadLayout("ui/talisman/CCTalismanSoulMasterTipsUI", ViewType::partScr);
    const std::string typeName = TalismanSoulTypeConfig.get(type).name;
    at<Text>("labTitle1").setString(stringCfgCom.contentfmt("tal_soul_title1", typeName));
    at<Text>("labTitle2").setString(stringCfgCom.contentfmt("tal_soul_title2", typeName));

    const int levels = soulLevelTotal(talisman, type);
    auto& list = at<ListView>("attrLv");
    // The layout's own height is kept here, because the panel later grows by the difference from
    // it.
    const double listHeight = list.getContentHeight();
    double rowsHeight = 0;
    int rows = 0;
    for (const SoulMasterLine& line : soulMasterLines(talisman, type)) {
        Node& row = list.add(at("panItem").deepClone<Widget>());
        // Percent values are in hundredths of a percent and lose their fraction: 1250 shows as
        // 12%.
        const std::string value =
            line.percent ? formatText("%d%%", int64_t(line.value / 100)) : formatText("%s", line.value);
        const std::string text =
            line.name + " +" + value + stringCfgCom.contentfmt("tal_soul_arrt_open", line.minLevel);
        const bool reached = levels >= line.minLevel;
        // Both labels carry the same text, and only the one that fits the state is made visible.
        row.at<Text>("labEnable").setString(text);
        row.at<Text>("labDisable").setString(text);
        row.at("labEnable").setVisible(reached);
        row.at("labDisable").setVisible(!reached);
        rowsHeight += row.getContentHeight();
        ++rows;
    }

    double total = 0;
    int attribute = 0;
    if (const auto cells = talisman.type_soul_list.find(type); cells != talisman.type_soul_list.end()) {
        for (const SoulCellData& cell : cells->second) {
            const TalismanSoulRow* row = TalismanSoulConfig.find(cell.id);
            if (!row || row->attrs.empty()) continue;
            total += row->attrs.front().num;
            // The last cell with an attribute names the sum, which relies on the cells of a type
            // giving the same attribute.
            attribute = row->attrs.front().subtype;
        }
    }
    const TalismanSoulMasterRow* master =
        TalismanSoulMasterConfig.find(TalismanRules::getActivedSoulMasterId(talisman.pos, type, levels));
    // The share is in ten-thousandths: a total of 250 with 1500 adds floor(37.5) = 37 and shows
    // 287.
    const double page = master ? master->attr_page : 0;
    at<Text>("labName").setString(attrHead(attribute));
    at<Text>("labAtk").setString(int64_t(std::floor(total + std::floor(total * page / 10000))));

    // Three rows of 40 need 120 + 2 · 14 = 148; the lower bound keeps an empty list from a
    // negative gap.
    const double height = rowsHeight + kRowGap * std::max(0, rows - 1);
    Node& main = at("mainPanel");
    main.setContentHeight(main.getContentHeight() + height - listHeight + kMargin);
    list.setContentHeight(height);
    main.refreshLayout();
}
