/*
 * Splits the text at its line feeds, makes one list item for each line and sizes the box to the
 * sum of their heights. `makeLine` has to settle an item's height before the constructor adds it
 * up, since that sum decides both the size of the box and whether the list scrolls.
 */
#include "ui/common/ComContentUI.h"

#include <sstream>

#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/common/display.h"
#include "ui/common/text_ext.h"
#include "util/view_util.h"

namespace {

constexpr double kFrameHeight = 80;
constexpr double kScreenMargin = 240;

}  // namespace

ComContentUI::ComContentUI(const ComContentParams& params) {
    loadLayout("ui/common/comContentUI", ViewType::partScr);
    auto& list = at<ListView>("lv");
    double height = 0;
    std::istringstream text(params.desc);
    for (std::string line; std::getline(text, line);) {
        const Ref<Widget> item = makeLine(line);
        list.pushBackCustomItem(item);
        height += item->getContentHeight();
    }
    // Only a text that is longer than the screen takes touches, to be scrolled.
    const double shown = std::min(height, display::height() - kScreenMargin);
    // On a screen 640 high at most 400 is shown: a text of 520 scrolls inside a background of 480,
    // and one of 300 stands still in 380.
    list.setTouchEnabled(shown < height);
    at("bg").setContentHeight(shown + kFrameHeight);
    list.setContentSize({at("bg").getContentWidth(), shown});
}

Ref<Widget> ComContentUI::makeLine(const std::string& line) const {
    const auto item = at("panItem").deepClone<Widget>();
    auto& label = item->at<Text>("labDesc");
    changeString(label, line, {.autoFit = false});

    std::string plain = line;
    std::erase(plain, '#');
    const auto [width, rowHeight] = item->getContentSize();
    const double rows = std::ceil(common_util::getStringPXSize(plain, label.getFontSize()).width / width);
    // The row count is an estimate from the plain text, so a rich line also takes its label's real
    // height when that is larger.
    const double height = std::max(rowHeight * std::max(rows, 1.0), isRich(line) ? label.getContentHeight() : 0);
    item->setContentHeight(height);
    if (!isRich(line)) label.setContentHeight(height);
    return item;
}

void common_util::openComContentUI(const ComContentParams& params) {
    openView<ComContentUI>(params);
}
