/*
 * Fills a popup once, in its constructor, from a config text and a mine's award steps, and closes
 * it on a tap on the main panel. Each of the two fill functions builds its list by cloning a model
 * node and returns the height of its block. The constructor adds these heights to a fixed padding,
 * so both lists must be filled before the panel is sized and laid out.
 */
#include "ui/slg/slgInfo/CCSlgMineTips.h"

#include <cmath>

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "engine/text/Lettering.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "types/AttrType.h"
#include "ui/common/decorator.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/slgContest/CCSlgCaveTips.h"
#include "util/common_util.h"
#include "util/string_util.h"

namespace {

constexpr double kMeasureFont = 22;
constexpr double kLineHeight = kMeasureFont * 1.2;
constexpr double kAwardPadding = 68;
constexpr double kPanelPadding = 150;
constexpr double kIconGap = 1;
constexpr double kCellGap = 60;
// A step with more awards than this shows its first two.
constexpr size_t kShownAwards = 2;

}  // namespace

CCSlgMineTips::CCSlgMineTips(int mineId) {
    loadLayout("ui/slg/slgInfo/CCSlgMineTips", ViewType::partScr);
    const double rules = fillRules();
    const double awards = fillAwards(mineId);
    Node& main = at("panMain");
    main.setContentHeight(rules + awards + kPanelPadding);
    main.refreshLayout();
    onClick(main, [this] { destroy(); });
}

// The height of a row is computed from the measured text, not read back from the copy: a line that
// needs two rows gets 2 * 26.4 = 52.8.
double CCSlgMineTips::fillRules() {
    auto& list = at<ListView>("lvRules");
    const Text& model = at<Text>("labDesc");
    const double width = model.getContentWidth();
    double height = 0;
    for (std::string line : string_util::split(stringCfgCom.content("slg_precious_mine_tips"), "\n")) {
        std::string measured = line;
        // The '#' characters are dropped for the measurement alone; the copy still receives the
        // line with them.
        std::erase(measured, '#');
        const double rowHeight = kLineHeight * CCSlgCaveTips::rowsOf(measureText(measured, kMeasureFont).width, width);
        const Ref<Text> copy = model.deepClone<Text>();
        copy->setContentSize({width, rowHeight});
        copy->setString(line);
        list.addChild(copy);
        height += rowHeight;
    }
    list.setContentHeight(height);
    at("panRules").setContentHeight(height);
    return height;
}

// An id without a config row gives no award lines, and the block is then just its 68 of padding.
double CCSlgMineTips::fillAwards(int mineId) {
    auto& list = at<ListView>("lvAwards");
    const WorldMineRow* row = WorldMineConfig.find(mineId);
    const Node& model = at("panAward");
    double height = 0;
    for (const MineShowAward& step : row ? row->show_awards : std::vector<MineShowAward>{}) {
        const Ref<Node> line = model.deepClone();
        line->at<Text>("labCaption").setString(stringCfgCom.contentfmt("slg_mineinfo_tips1", step.value));
        double right = line->getContentWidth();
        for (size_t i = 0; i < kShownAwards; ++i) {
            Node& cell = line->at("panCell" + std::to_string(i + 1));
            if (i >= step.awards.size()) {
                cell.setVisible(false);
                break;
            }
            const AttrTriple& thing = step.awards[i];
            Node& icon = cell.at("imgIcon");
            decorator::initTinyIconAndTips(icon, thing);
            Text& amount = cell.at<Text>("labNum");
            amount.setString(thing.subtype == int(E_BASE_ATTR::DH_EXP) ? Game.playerDB->getDHDay(thing.num)
                                                                       : common_util::unitConvert(Value(thing.num)));
            const double iconWidth = icon.getContentWidth() * icon.getScaleX();
            amount.setPositionX(iconWidth + kIconGap);
            // The amount's width depends on its text, so it is read after the string is set.
            const double width = iconWidth + kIconGap + amount.getContentWidth();
            cell.setContentWidth(width);
            right -= width;
            cell.setPositionX(right);
            right -= kCellGap;
        }
        list.addChild(line);
        // The margin is counted for the last line too: three lines of 50 with a margin of 10 make
        // 180.
        height += line->getContentHeight() + list.getItemsMargin();
    }
    list.setContentHeight(height);
    const double block = height + kAwardPadding;
    at("panAwards").setContentHeight(block);
    return block;
}
