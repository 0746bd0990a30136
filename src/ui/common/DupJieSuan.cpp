/*
 * Builds a modal window that lists goods in a grid and grows with the number of rows. Closing it
 * runs the owner's task, then the base teardown, and lastly sends a notice if the goods held
 * experience.
 */
#include "ui/common/DupJieSuan.h"

#include "Game.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/common/GoodsGrid.h"

namespace {

constexpr double kMostRowsShown = 3.5;
constexpr double kHiddenAtFirst = 0.05;

}  // namespace

DupJieSuan::DupJieSuan(const AttrList& goods, const std::string& text, Task closing)
    : closing_(closing), holdsExperience_(GoodsGrid::holdsExperience(goods)) {
    loadLayout("ui/common/DupJieSuan", ViewType::modal);
    at("panTips").setVisible(goods.empty());
    at<Text>("labNote").setString(text);

    const Node& rowModel = at("item");
    // The layout already has room for one row, which stays even without goods. Five goods make 2
    // rows and add one row's height; twenty make 5, held at 3.5, and add 2.5.
    const double rows = std::clamp<double>(GoodsGrid::rowsFor(goods), 1, kMostRowsShown);
    Node& window = at("panbg");
    window.setContentHeight(window.getContentHeight() + (rows - 1) * rowModel.getContentHeight());
    GoodsGrid::fill(at<ListView>("lv"), rowModel, goods, rowModel.at("cell").getContentWidth(), 0);

    window.hide();
    doSthDelay([&window] { window.show(); }, kHiddenAtFirst);
}

void DupJieSuan::destroy(Task closed) {
    // Holds the view through the task and the teardown, either of which may drop the last other
    // reference, because a member is still read afterwards.
    const Ref<DupJieSuan> alive = *this;
    closing_.take()();
    UIer::destroy(closed);
    // The flag is cleared as it is read, so a repeated call sends no second notice.
    if (std::exchange(holdsExperience_, false)) Game.notify("get_dh_exp_award");
}
