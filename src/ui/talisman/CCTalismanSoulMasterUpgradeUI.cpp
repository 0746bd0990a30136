/*
 * Shows the talisman's figure above a list of master lines, with one of three looks for a line:
 * just reached, reached earlier or still closed. The level total of the soul type picks the look.
 * The node starts at its fixed size and grows when the rows need more height than the layout's
 * list offers.
 */
#include "ui/talisman/CCTalismanSoulMasterUpgradeUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/ActionEx.h"
#include "ui/common/layouts.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/talisman/talisman_views.h"

namespace {

constexpr Hover kBobbing{.range = 15, .time = 1.2};

}  // namespace

CCTalismanSoulMasterUpgradeUI::CCTalismanSoulMasterUpgradeUI(const TalismanData& talisman, int type) {
    Node& root = add(createLayoutNode("ui/talisman/CCTalismanSoulMasterUpgradeUI", kSize));
    setContentSize(kSize);
    setAnchorPoint({0.5, 0.5});
    const int levels = soulLevelTotal(talisman, type);
    root.at<Text>("labMaster")
        .setString(stringCfgCom.contentfmt("tal_sou_master", TalismanSoulTypeConfig.get(type).name));
    root.at<Text>("labLv").setString(levels);
    Node& figure = root.at("panTalisman/spineRoot");
    TalismanCom::createTalismanSpine(&figure, talisman.tid, talisman.star);
    ActionEx::floatingUpAndDown(figure, kBobbing);

    auto& list = root.at<ListView>("listView");
    const double listHeight = list.getContentHeight();
    double rowsHeight = 0;
    int rows = 0;
    for (const SoulMasterLine& line : soulMasterLines(talisman, type)) {
        Node& row = list.add(root.at("panItem").deepClone<Widget>());
        // Percent values are in hundredths of a percent, here with two decimals: 1250 shows as
        // 12.50%.
        const std::string value = line.percent ? formatText("%.2f%%", line.value / 100) : formatText("%s", line.value);
        const bool reached = levels >= line.minLevel;
        // With 30 levels in total, a line from 30 shows its step up from zero, a line from 20 its
        // plain value, and a line from 40 stays closed.
        const bool justReached = levels == line.minLevel;
        auto& title = row.at<Text>("labTitleEnable");
        auto& amount = row.at<Text>("labValEnable");
        if (justReached) {
            title.setString(line.name + (line.percent ? " +0%" : " +0"));
            amount.setString(stringCfgCom.contentfmt("tal_soul_attr_new", value));
        } else {
            title.setString(line.name + " +" + value);
            amount.setString("+" + value);
        }
        row.at<Text>("labTitleDisable")
            .setString(line.name + stringCfgCom.contentfmt("tal_soul_arrt_open", line.minLevel));
        row.at<Text>("labValDisable").setString("???");
        // A row holds both pairs of labels, so one pair must be hidden.
        for (const char* label : {"labTitleEnable", "labValEnable"}) row.at(label).setVisible(reached);
        for (const char* label : {"labTitleDisable", "labValDisable"}) row.at(label).setVisible(!reached);
        // The first row brings no margin, as margins lie only between rows.
        rowsHeight += row.getContentHeight() + (rows > 0 ? list.getItemsMargin() : 0);
        ++rows;
    }
    // Rows shorter than the list leave the size as it is; the node never shrinks below its fixed
    // size.
    const double grown = std::max(0.0, rowsHeight - listHeight);
    setContentSize({kSize.width, kSize.height + grown});
    // The inner root must follow the node's new size before its layout is refreshed.
    root.setContentSize(getContentSize());
    root.refreshLayout();
}
