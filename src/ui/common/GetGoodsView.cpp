/*
 * Lays gained goods out in a box that grows with its rows up to a fixed height, beyond which the
 * list scrolls. The size is worked out before the grid is filled, from the row model and the row
 * count alone. On closing, it tells listeners through notices and an event that carries the source
 * of the goods.
 */
#include "ui/common/GetGoodsView.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "ui/common/GoodsGrid.h"
#include "ui/common/layouts.h"

namespace {

constexpr Size kSmallestBox{640, 300};
constexpr double kHighestBox = 650;
constexpr double kCellPitch = 143;
constexpr double kLoneRowGap = 20;

}  // namespace

GetGoodsView::GetGoodsView(const AttrList& goods, E_SOURCE source, const std::string& text,
                           const std::string& secondText)
    : source_(source), holdsExperience_(GoodsGrid::holdsExperience(goods)) {
    Node& root = add(createLayoutNode("ui/common/rewardBox", kSmallestBox));
    at<Text>("btn/txt").setString(stringCfgCom.content("common_get_1"));
    at<Text>("textContent").setString(text);
    at<Text>("textContent2").setString(secondText);
    for (const char* closer : {"panel", "btn"}) bindClickFunc(at(closer), {this, [this] { close(); }});

    auto& list = at<ListView>("lv");
    const Node& rowModel = at("item");
    const int rows = GoodsGrid::rowsFor(goods);
    // The box grows by what the rows need beyond the list's laid-out height. With rows 150 high, a
    // margin of 10 and a list of 160, two rows need 310, so the box is 300 + 310 - 160 = 450 high.
    // Without goods the sum falls below 300, and the clamp further down restores it.
    const double needed = rows * rowModel.getContentHeight() + (rows - 1) * list.getItemsMargin();
    const double height = kSmallestBox.height + needed - list.getContentHeight();
    // Until rows must be scrolled to, the flashes may reach beyond the list.
    list.setClippingEnabled(height > kHighestBox);
    list.setTouchEnabled(height > kHighestBox);
    GoodsGrid::fill(list, rowModel, goods, kCellPitch, kLoneRowGap);

    setAnchorPoint({0.5, 0.5});
    setContentSize({kSmallestBox.width, std::clamp(height, kSmallestBox.height, kHighestBox)});
    root.setContentSize(getContentSize());
}

void GetGoodsView::onClose() {
    // The experience notice goes out before the two that report the closing, so its listeners have
    // run by then if notices are delivered at once.
    if (holdsExperience_) Game.notify("get_dh_exp_award");
    Game.notify("GetGoodsViewClosed");
    Game.dispatchCustomEvent(GlobalEvent::GET_GOODS_VIEW_CLOSE, GetGoodsClosed{source_});
}
