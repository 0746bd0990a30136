/*
 * Plays the opening of a reward box and lays out its rewards half a second later. Until then
 * destroy turns taps away, as canClose_ is set only once the rewards are in place; a general
 * clearing by the UI manager gets through at any time. The first destroy that passes also calls
 * closed_.
 */
#include "ui/roleDh/CCRoleGetDhWorship.h"

#include <cmath>

#include "Game.h"
#include "config/DhTaskConfig.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/common/decorator.h"

namespace {

constexpr int kPerRow = 4;
constexpr double kGap = 10;
/// The rows after the first start here.
constexpr double kLaterRowsX = 70;
constexpr double kOpening = 0.5;

}  // namespace

CCRoleGetDhWorship::CCRoleGetDhWorship(BaseCom* ctrler, int boxId, Task closed)
    : UIer(ctrler), boxId_(boxId), closed_(closed) {
    loadLayout("ui/role/CCRoleGetDhWorship", ViewType::modal);
    onClick("panMain", [this] { destroy(); });
    Node& holder = at("panSpine");
    auto& box = holder.add(Spine::create("dh_box", {.ani = "born1", .isLoop = false}));
    box.setPosition(holder.getContentWidth() / 2, holder.getContentHeight() / 2 - 100);
    box.changeAnimation("born1", true, "born2");
    doSthDelay(
        [this] {
            buildAwards();
            canClose_ = true;
        },
        kOpening);
}

void CCRoleGetDhWorship::buildAwards() {
    Node& grid = at("panAward");
    Node& model = at("panItem");
    const AttrList& awards = DhTaskAwardConfig.get(boxId_).award;
    const int count = int(awards.size());
    // Rounds up: 5 awards need (5 + 3) / 4 = 2 rows.
    const int rows = (count + kPerRow - 1) / kPerRow;
    const Size cell = model.getContentSize();
    const double height = rows * cell.height + rows * kGap;
    grid.setContentHeight(height);
    const int firstRow = std::min(count, kPerRow);
    // The first row is centred by its real width: 2 cells 100 wide take 210, so in a grid 450 wide
    // they start at 120.
    const double firstWidth = firstRow * cell.width + (firstRow - 1) * kGap;
    for (int index = 0; index < count; ++index) {
        const int row = index / kPerRow;
        const int column = index % kPerRow;
        Node& item = grid.add(model.deepClone<Node>());
        // With the anchor at the top left, rows are placed downwards from the full height.
        item.setAnchorPoint({0, 1});
        const double left = row == 0 ? (grid.getContentWidth() - firstWidth) / 2 : kLaterRowsX;
        item.setPosition(left + column * (cell.width + kGap), height - row * (kGap + cell.height));
        decorator::addToolAttr(item, awards[index]);
    }
}

void CCRoleGetDhWorship::destroy(Task closed) {
    if (!canClose_ && !Game.uiManager->clearing()) return;
    if (!handedBack_) {
        // Set before the call, so a destroy from inside closed_ does not run it again.
        handedBack_ = true;
        closed_();
    }
    UIer::destroy(closed);
}
