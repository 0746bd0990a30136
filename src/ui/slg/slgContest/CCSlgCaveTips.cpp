/*
 * Fills a small window about one fairy land from the config tables and the land's record, then
 * sizes it to its rules text. The constructor loads the layout first, because each later lookup by
 * name needs its nodes, and writes name, level, bonus and output. fillRules then measures and adds
 * one label per rules line and stretches the panels around them. The level label is placed beside
 * the name only in onEnter, when both texts are already set.
 */
#include "ui/slg/slgContest/CCSlgCaveTips.h"

#include <cmath>

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "data/AttrCom.h"
#include "engine/core/Saturating.h"
#include "engine/text/Lettering.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/slgContest/ContestBar.h"
#include "util/string_util.h"

namespace {

constexpr double kLevelGap = 5;

// Only the measuring drops '#'; changeString still gets the line with its marks.
std::string withoutMarks(std::string text) {
    std::erase(text, '#');
    return text;
}

}  // namespace

CCSlgCaveTips::CCSlgCaveTips(const SlgCaveInfo& land) : land_(land) {
    loadLayout("ui/slg/slgContest/CCSlgCaveTips", ViewType::partScr);
    const WorldFairyLandRow& row = WorldFairyLandConfig.get(land.id);
    at<Text>("labName").setString(row.sName);
    changeString(at<Text>("labLv"), levelText(land));
    Game.slgCom->initCaveFigure(at<ImageView>("imgIcon"), land.id, false);
    changeString(at<Text>("labRate"), contest_bar::bonusText(land.id, land.fl_level));
    contest_bar::drawOutput(getRoot(), land.id, land.fl_level);
    fillRules();
    onClick("btnClose", [this] { destroy(); });
}

std::string CCSlgCaveTips::levelText(const SlgCaveInfo& land) {
    // The row key is level * 10 + land id, so level 3 of land 2 is row 32. The product is taken in
    // 64 bits and clamped afterwards, so a huge level cannot overflow int.
    const WorldFairyLandLvRow* level =
        WorldFairyLandLvConfig.find(clampedTo<int>(int64_t(land.fl_level) * 10 + land.id));
    if (!level || level->isTopLevel()) return stringCfgCom.contentfmt("common_lv3", land.fl_level);
    const int wanted = level->conquestsToNextLevel(land.conquered_num).value_or(0);
    if (wanted > 0)
        return stringCfgCom.contentfmt("slg_cave_lv", land.fl_level, wanted, saturatingAdd(land.fl_level, 1));
    return stringCfgCom.contentfmt("slg_cave_lv2", land.fl_level);
}

int CCSlgCaveTips::rowsOf(double lineWidth, double width) {
    // A list without width would make the division below meaningless, so it counts as one row.
    if (width <= 0) return 1;
    // A line of 450 in a width of 200 gives ceil(2.25) = 3 rows; an empty line gives 0 and is
    // raised to 1.
    return std::max(1, int(std::ceil(lineWidth / width)));
}

void CCSlgCaveTips::fillRules() {
    Node& list = at("lvDesc");
    Text& model = at<Text>("labDesc");
    const double width = list.getContentWidth();
    const double layoutHeight = list.getContentHeight();
    double height = 0;
    for (const std::string& line : string_util::split(stringCfgCom.content("slg_cave_info_tips"), "\n")) {
        const Size measured = measureText(withoutMarks(line), model.getFontSize());
        const int rows = rowsOf(measured.width, width);
        // Gaps lie only between rows: three rows of 20 take 60 + 2 * 10 = 80. The running total
        // below adds 24 of padding to that, 104 in all.
        const double lineHeight = measured.height * rows + kLineGap * (rows - 1);
        const Ref<Text> copy = model.deepClone<Text>();
        copy->setLineSpacing(kLineGap);
        copy->setContentSize({width, lineHeight});
        changeString(*copy, line);
        list.addChild(copy);
        height += measured.height * rows + kLinePadding + kLineGap * (rows - 1);
    }
    height = std::min(height, kMostDescHeight);
    list.setContentHeight(height);
    Node& panel = at("panDesc");
    panel.setContentHeight(height);
    Node& main = at("panMain");
    // The main panel changes only by the difference to the laid-out list height, which is why that
    // height is read before the list is resized: 200 growing to 350 adds 150.
    main.setContentHeight(main.getContentHeight() + height - layoutHeight);
    main.refreshLayout();
}

void CCSlgCaveTips::onEnter() {
    UIer::onEnter();
    Text& name = at<Text>("labName");
    Node& level = at("labLv");
    // The name's right edge depends on its anchor: at x 100, width 80 and anchor 0.5 it is 140.
    // With the gap of 5, a level label 40 wide and anchored at 0.5 goes to 145 + 20 = 165.
    level.setPositionX(name.getPositionX() + name.getContentWidth() * (1 - name.getAnchorPoint().x) + kLevelGap +
                       level.getContentWidth() * level.getAnchorPoint().x);
}
