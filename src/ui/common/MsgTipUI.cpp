/*
 * Shows a single tip that unfolds, stays and folds up again, then destroys itself. The text is
 * fitted by fillTipPanel(), a free function that works on any panel with a "labTip" label.
 */
#include "ui/common/MsgTipUI.h"

#include "Game.h"
#include "engine/action/Actions.h"
#include "engine/widget/Text.h"
#include "ui/common/UIManager.h"
#include "ui/common/uiext.h"

namespace {

constexpr double kUsualStay = 0.6;
constexpr double kFoldTime = 0.2;
constexpr double kTextWidth = 412;
constexpr double kTextMargin = 20;

}  // namespace

void fillTipPanel(Node& panel, const std::string& text) {
    auto& label = panel.at<Text>("labTip");
    label.setString(text);
    txtAdapteSize(label, kTextWidth, kTextMargin, false);
}

void MsgTipUI::showMsg(const std::string& text, std::optional<double> stayTime, Task closing, Task closed) {
    if (auto* shown = Game.uiManager->getLayer<MsgTipUI>()) shown->destroy();
    make<MsgTipUI>(text, stayTime.value_or(kUsualStay), closing, closed)->addToScene(UIZorder::MsgTips);
}

MsgTipUI::MsgTipUI(const std::string& text, double stayTime, Task closing, Task closed) {
    Node& panel = loadLayout("ui/common/msgTipUI").at("panContent");
    fillTipPanel(panel, text);
    panel.setScaleY(0);
    const Task close{this, [this, closing, closed] {
                         // Holds the tip through both calls, since `closing` may drop the last
                         // other reference to it before destroy() is reached.
                         const Ref<MsgTipUI> alive = *this;
                         closing();
                         destroy(closed);
                     }};
    // With the usual stay the tip lasts 0.2 + 0.6 + 0.2 = 1 second.
    panel.runSeq(
        {act::scaleTo(kFoldTime, 1, 1), act::delay(stayTime), act::scaleTo(kFoldTime, 1, 0), act::call(close)});
}
