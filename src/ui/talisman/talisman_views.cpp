/*
 * Gives the talisman pages their shared drawing helpers, attribute texts and level sums. The soul
 * master functions build on each other: a position and a type lead to a list of levels, each
 * level's id to a config row, and the differences between successive rows to the lines shown.
 * Nothing here keeps state between calls apart from one constant empty list.
 */
#include "ui/talisman/talisman_views.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "engine/core/Saturating.h"
#include "engine/scene/Node.h"
#include "ui/talisman/TalismanCom.h"
#include "util/common_util.h"

// Positions count from 1, so position 2 shows badges[1]. A position outside 1 to 3 hides all
// three.
void showPositionBadge(Node& view, int position) {
    const char* badges[] = {"ImgMaster", "ImgNormal", "ImgAssist"};
    for (int each = 1; each <= 3; ++each) view.at(badges[each - 1]).setVisible(each == position);
}

void updateStars(Node& panel, int star) {
    std::vector<Node*> images;
    for (int each = 1; each <= 5; ++each) images.push_back(&panel.at("imgStar" + std::to_string(each)));
    TalismanCom::updateStarPanel(panel, images, star);
}

// Both costs are running totals, so their difference is the level's own share: totals of 300
// before the level and 500 at its end give base 300 and length 200.
LevelSpan strengthenSpan(const TalismanData& talisman, int level) {
    const int quality = int(talisman.quality);
    const int64_t base = TalismanRules::pre_streng_cost(quality, talisman.is_master, level);
    return {base, TalismanRules::streng_cost(quality, talisman.is_master, level) - base};
}

double strengthenBarPercent(const TalismanData& talisman) {
    const LevelSpan span = strengthenSpan(talisman, talisman.level);
    // A level that spans nothing counts as full, which also keeps the division below from a zero.
    // With base 300 and length 200, 350 experience gives 25 percent; anything past 500 stays at
    // 100.
    if (span.length <= 0) return 100;
    return std::min(100.0 * double(saturatingSub(talisman.expOr0(), span.base)) / double(span.length), 100.0);
}

std::string attrName(int attribute) {
    return Game.attrCom->getName({E_ROLE_ATTR_TYPE::FIGHT, attribute});
}

std::string attrHead(int attribute) {
    return formatText("%s：", attrName(attribute));
}

std::string percentText(double tenThousandths) {
    // 250 becomes 0.025, which is 2.5 percent.
    return common_util::format_percent(tenThousandths / 10000);
}

int soulLevelTotal(const TalismanData& talisman, int type) {
    const auto cells = talisman.type_soul_list.find(type);
    return cells == talisman.type_soul_list.end() ? 0 : TalismanRules::soulLevels(cells->second);
}

const std::vector<SoulMasterLevel>& getMasterLvIdMap(int position, int type) {
    // Static, because the function returns a reference and a miss needs an empty list that
    // outlives the call.
    static const std::vector<SoulMasterLevel> kNone;
    // Position 2 and type 3 give the key (2 - 1) * 10 + 3 = 13.
    const auto levels = TalismanSoulMasterGroups->find(clampedTo<int>((int64_t(position) - 1) * 10 + type));
    return levels == TalismanSoulMasterGroups->end() ? kNone : levels->second;
}

std::vector<SoulMasterLine> soulMasterLines(const TalismanData& talisman, int type) {
    std::vector<SoulMasterLine> lines;
    const std::string typeName = TalismanSoulTypeConfig.get(type).name;
    TalismanAttrList previous;
    int page = 0;
    int strengthen = 0;
    for (const SoulMasterLevel& level : getMasterLvIdMap(talisman.pos, type)) {
        const TalismanSoulMasterRow* row = TalismanSoulMasterConfig.find(level.id);
        // A level without a row is passed over and leaves previous, page and strengthen alone, so
        // the next row is compared with the last one found.
        if (!row) continue;
        for (const TalismanAttr& each : row->attrs) {
            // Rows hold totals, not steps: 100 followed by 150 gives a line of 50. An attribute
            // that the previous row lacks counts in full, and one that did not grow gets no line.
            const auto before = std::ranges::find(previous, each.subtype, &TalismanAttr::subtype);
            const double growth = before == previous.end() ? each.num : each.num - before->num;
            if (growth > 0) lines.push_back({attrName(each.subtype), growth, false, level.lv});
        }
        // Replaced only after the loop, which still compares against the row before.
        previous = row->attrs;
        if (row->attr_page > page) {
            lines.push_back(
                {typeName + stringCfgCom.content("tal_soul_title3"), double(row->attr_page - page), true, level.lv});
        }
        if (row->strengthen_attr_percent > strengthen) {
            lines.push_back({stringCfgCom.content("tal_att_title4"), double(row->strengthen_attr_percent - strengthen),
                             true, level.lv});
        }
        page = row->attr_page;
        strengthen = row->strengthen_attr_percent;
    }
    return lines;
}
