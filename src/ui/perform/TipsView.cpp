/*
 * Stacks short messages in a list and lets each fade away on its own timer. showMsg clones a
 * template row, fits it to its text, appends it and gives its inner box the sequence that ends in
 * the row's removal. keepClear shifts the whole list by a little on each call, towards the place
 * that the toast helpers work out. The row count drives the rest: at zero, keepClear forgets the
 * placement and tryClose destroys the view.
 */
#include "ui/perform/TipsView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/action/Actions.h"
#include "engine/widget/ListView.h"
#include "engine/widget/RichText.h"
#include "engine/widget/Text.h"
#include "ui/common/ToastPlacement.h"
#include "ui/common/display.h"

namespace {

constexpr double kDefaultStay = 1;
constexpr double kLeaveTime = 1;
constexpr double kRise = 100;
constexpr Size kBoxMargin{80, 10};
constexpr double kItemMargin = 12;
/// How fast the stack moves aside, and back, in units a second.
constexpr double kGlide = 1200;

/// Shows the text, wrapped when it is wider than `room`, and answers its size.
Size letter(Text& label, const std::string& text, double room) {
    label.setRichText(text);
    const auto measure = [&] {
        return label.getRichText() ? label.getRichText()->getContentSize() : label.getContentSize();
    };
    // The natural width is measured first, so a short text keeps a narrow box. A wider one gets a
    // fixed width and is set again, as its size must be that of the wrapped text.
    if (measure().width > room) {
        label.setLayoutSize(room, {});
        label.setRichText(text);
    }
    return measure();
}

}  // namespace

TipsView::TipsView(BaseCom* ctrler) : UIer(ctrler) {
    ignoreGuideUpdate();
    list_ = loadLayout("ui/msgTips/tipsView").at<ListView>("lv");
    list_->storeOriginalSize();
}

void TipsView::showMsg(const std::string& text, Task done, std::optional<double> stayTime) {
    const Ref<Widget> item = getRoot().at("item").deepClone<Widget>();
    item->setName("tip");
    Node& box = item->at("cell");
    Text& label = box.at<Text>("txt");
    const Size size = letter(label, text, list_->getContentWidth() - kBoxMargin.width);

    // The row is 2 units taller than the box in it, which keeps neighbours apart: a text of 200 by
    // 30 gives a row of 280 by 42 and a box of 280 by 40.
    item->setContentSize({size.width + kBoxMargin.width, size.height + kItemMargin});
    box.setContentSize({size.width + kBoxMargin.width, size.height + kBoxMargin.height});
    box.alignCenter();
    label.alignCenter();
    if (RichText* rich = label.getRichText())
        rich->align({0.5, 0.5}, {label.getContentWidth() / 2, label.getContentHeight() / 2});
    list_->appendItemAndResize(item);

    // The box moves and not the row, so the list's layout holds still during the fade. `done` runs
    // before the removal, so getMsgNums still counts this tip inside it.
    box.runSeq({act::delay(stayTime.value_or(kDefaultStay)),
                act::spawn({act::fadeOut(kLeaveTime), act::moveBy(kLeaveTime, {0, kRise})}), act::call(done),
                act::call({item.get(), [this, &tip = *item] { list_->removeChildAndResize(tip); }})});
}

int TipsView::getMsgNums() const {
    return list_->getItemCount();
}

void TipsView::keepClear(double dt) {
    ListView& list = *list_;
    if (list.getItemCount() == 0) {
        placed_ = false;
        return;
    }
    const double shifted = list.getShift().y;
    // The stack is as tall as the list and as wide as its widest tip.
    Rect home = list.getGlobalFixedBoundingBox();
    // Takes the present shift out again, so that the wanted shift is measured from the list's own
    // place and not from where the last call left it.
    home.y -= shifted;
    // The bounds start crossed over, so the first tip's box can set both.
    double left = home.right(), right = home.x;
    for (const Ref<Widget>& item : list.getItems()) {
        const Rect box = item->getGlobalFixedBoundingBox();
        left = std::min(left, box.x);
        right = std::max(right, box.right());
    }
    if (left < right) home = {left, home.y, right - left, home.height};
    const double wanted = toast::clearShift(
        home, kRise, toast::keepOuts(), [this] { return toast::contentBoxes(this); },
        Rect{0, 0, display::width(), display::height()});
    // The step is capped at 1200 units a second, or 20 for a frame of 1/60 s. For the first tip
    // after an empty list the cap is the whole distance, so it jumps there.
    const double glide = std::exchange(placed_, true) ? kGlide * dt : std::abs(wanted - shifted);
    if (const double by = std::clamp(wanted - shifted, -glide, glide); by != 0) list.shiftBy({0, by});
}

void TipsView::tryClose() {
    if (getMsgNums() == 0) destroy();
}
