/*
 * Fills the panel once, in the constructor, and then fits its height to what was added. The star's
 * attributes come straight from the rules, while those of the soul cells and their masters are
 * first summed over the soul types. Each group of lines goes through addSection, which adds nodes
 * to the list and records them in items_. The closing height sum reads items_, so a section added
 * after it would not be counted.
 */
#include "ui/talisman/CCTalismanStarTipsUI.h"

#include "Game.h"
#include "config/DisplayTables.h"
#include "config/StringTable.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/talisman/talisman_views.h"

namespace {

// Enters only the height sum at the end of the constructor; nothing here hands it to the list as
// spacing.
constexpr double kItemGap = 14;

/// Sums by attribute, in the order each first appears.
void addUp(std::vector<std::pair<int, double>>& sums, const TalismanAttrList& attributes) {
    for (const TalismanAttr& each : attributes) {
        const auto same = std::ranges::find(sums, each.subtype, &std::pair<int, double>::first);
        if (same == sums.end()) {
            sums.emplace_back(each.subtype, each.num);
        } else {
            same->second += each.num;
        }
    }
}

// Halves go up: 12.5 becomes 13 and 12.4 becomes 12.
std::string rounded(double value) {
    return std::to_string(int64_t(std::floor(value + 0.5)));
}

}  // namespace

CCTalismanStarTipsUI::CCTalismanStarTipsUI(const TalismanData& talisman) {
    loadLayout("ui/talisman/CCTalismanStarTipsUI", ViewType::partScr);
    auto& list = at<ListView>("attrLv");
    // Taken before any section is added, because the growth at the end is measured against this
    // height.
    const double listHeight = list.getContentHeight();

    std::vector<Entry> star;
    for (const TalismanAttr& each : TalismanRules::getExAttrList(talisman.tid, talisman.star))
        star.push_back({attrHead(each.subtype), formatText("%s", each.num)});
    // Only the first percent attribute gets a line, hence the check for an empty list before
    // front().
    if (const TalismanAttrList percent = TalismanRules::getExAttrPercentList(talisman.tid, talisman.star);
        !percent.empty()) {
        star.push_back({stringCfgCom.contentfmt("talisman_tips_20", attrName(percent.front().subtype)),
                        percentText(percent.front().num)});
    }
    addSection(stringCfgCom.content("tal_att_title1"), star);

    std::vector<std::pair<int, double>> cellSums, masterSums;
    double strengthenPercent = 0;
    std::vector<Entry> pages;
    for (const auto& [type, cells] : talisman.type_soul_list) {
        for (const SoulCellData& cell : cells) {
            if (!cell.isActive) continue;
            if (const TalismanSoulRow* row = TalismanSoulConfig.find(cell.id)) addUp(cellSums, row->attrs);
        }
        // The first cell decides for the whole type: while it is inactive, no master is counted.
        if (cells.empty() || !cells.front().isActive) continue;
        const TalismanSoulMasterRow* master =
            TalismanSoulMasterConfig.find(TalismanDB::getSoulMasterId(talisman, type));
        if (!master) continue;
        addUp(masterSums, master->attrs);
        // Master percentages are stored in hundredths of a percent, so 1250 adds 12.5. This one is
        // summed over the types, while attr_page below gets a line for each type.
        strengthenPercent += master->strengthen_attr_percent / 100.0;
        if (master->attr_page > 0) {
            pages.push_back({TalismanSoulTypeConfig.get(type).name + stringCfgCom.content("tal_soul_title3") + ":",
                             formatText("+%s%%", master->attr_page / 100.0)});
        }
    }
    // Tests the rounded sum, so no line reads 0: a sum of 0.4 is dropped and 0.5 shows as 1.
    const auto sumEntries = [](const std::vector<std::pair<int, double>>& sums) {
        std::vector<Entry> entries;
        for (const auto& [attribute, sum] : sums) {
            if (std::floor(sum + 0.5) > 0) entries.push_back({attrName(attribute) + ":", rounded(sum)});
        }
        return entries;
    };
    addSection(stringCfgCom.content("tal_att_title2"), sumEntries(cellSums));
    std::vector<Entry> masters = sumEntries(masterSums);
    if (strengthenPercent > 0)
        masters.push_back(
            {stringCfgCom.contentfmt("tal_soul_title1", "") + ":", formatText("+%s%%", strengthenPercent)});
    masters.insert(masters.end(), pages.begin(), pages.end());
    addSection(stringCfgCom.content("tal_att_title3"), masters);

    const TalismanAttrList base = TalismanRules::getBaseAttrListByLevel(talisman.tid, talisman.level);
    if (!base.empty()) {
        at<Text>("labName").setString(attrHead(base.front().subtype));
        at<Text>("labAtk").setString(formatText("%s", base.front().num));
        at<ImageView>("imgIcon").loadTexture(E_ATTR_ICON(E_FIGHT_ATTR(base.front().subtype)));
    }

    // The difference between the list's new and old heights, which may be negative. Five items 40
    // high in a list of 300 give -300 + 4 * 14 + 200 = -44, so the panel shrinks by 44. The clamp
    // keeps an empty list from counting -1 gaps.
    double grown = -listHeight + kItemGap * std::max(0, int(items_.size()) - 1);
    for (const Node* item : items_) grown += item->getContentHeight();
    Node& main = at("mainPanel");
    // Panel and list change by the same amount, which keeps the space around the list as it was.
    main.setContentHeight(main.getContentHeight() + grown);
    list.setContentHeight(listHeight + grown);
    main.refreshLayout();
}

void CCTalismanStarTipsUI::addSection(const std::string& title, const std::vector<Entry>& entries) {
    // A group without entries gets no title either.
    if (entries.empty()) return;
    auto& list = at<ListView>("attrLv");
    Node& head = list.add(at("panItemTitle").deepClone<Widget>());
    head.at<Text>("labName").setString(title);
    items_.push_back(&head);
    // Two entries share a row, so five entries make three rows, the last with pan2 hidden.
    for (size_t each = 0; each < entries.size(); each += 2) {
        Node& row = list.add(at("panItemAttr").deepClone<Widget>());
        for (size_t side = 0; side < 2; ++side) {
            Node& entry = row.at(side == 0 ? "pan1" : "pan2");
            entry.setVisible(each + side < entries.size());
            if (each + side >= entries.size()) continue;
            entry.at<Text>("labName").setString(entries[each + side].name);
            entry.at<Text>("labValue").setString(entries[each + side].value);
        }
        items_.push_back(&row);
    }
}
