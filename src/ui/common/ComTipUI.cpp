/*
 * Fills a message box from its parameters and runs the chosen button's action before closing. The
 * `showConfirmTip` overloads turn their arguments into parameters for `showComTip`, which builds
 * the box and adds it to the game's layer. They fill in their own standard texts first, because
 * the constructor gives an empty text the wording of the cancel and confirm order.
 */
#include "ui/common/ComTipUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"

namespace {

constexpr int kOkButtonTag = 9999;
constexpr std::string_view kMainImage = "kit/btn_gold.png", kMainPressed = "kit/btn_gold_down.png";
constexpr std::string_view kOtherImage = "kit/btn_paper.png", kOtherPressed = "kit/btn_paper_down.png";

}  // namespace

ComTipUI::ComTipUI(const ComTipParams& params) : params_(params) {
    loadLayout("ui/common/comTipUI", ViewType::modal);
    at<Text>("labTip").setString(stringCfgCom.contentOr(params.sTip, "lord_choose_time_above_need_time"));
    at<Text>("btn1/txt").setString(stringCfgCom.contentOr(params.sBtnName1, "cancel"));
    at<Text>("btn2/txt").setString(stringCfgCom.contentOr(params.sBtnName2, "ok"));
    if (params.fontSize) at<Text>("labTip").setFontSize(*params.fontSize);
    // The swap comes before `leaveOnly`, which centres the remaining button; swapping afterwards
    // would move it off the centre again.
    if (params.mainFirst) putMainFirst();
    if (params.boBtn1NotVisible) leaveOnly("btn2", "btn1");
    if (params.boBtn2NotVisible.value_or(false)) leaveOnly("btn1", "btn2");
    if (params.delay) showDelayClose(*params.delay);

    onClick("btn1", &ComTipUI::onBtn1Clicked);
    onClick("btn2", &ComTipUI::onBtn2Clicked);
    if (params.blankClose) onClick("panShade", &ComTipUI::onCloseClicked);
}

void ComTipUI::leaveOnly(std::string_view shown, std::string_view hidden) {
    at(hidden).hide();
    at(shown).alignCenter(Dir::horizontal);
}

void ComTipUI::putMainFirst() {
    auto& first = at<Button>("btn1");
    auto& second = at<Button>("btn2");
    const double left = second.getPositionX();
    second.setPositionX(first.getPositionX());
    first.setPositionX(left);
    first.loadTextureNormal(kMainImage);
    first.loadTexturePressed(kMainPressed);
    second.loadTextureNormal(kOtherImage);
    second.loadTexturePressed(kOtherPressed);
}

void ComTipUI::onBtn1Clicked() {
    // The action may close the box itself, so a reference keeps it valid for the `destroy` that
    // follows.
    const Ref<ComTipUI> alive = *this;
    params_.fCallBack1();
    destroy();
}

void ComTipUI::onBtn2Clicked() {
    const Ref<ComTipUI> alive = *this;
    params_.fCallBack2();
    destroy();
}

void ComTipUI::showDelayClose(double seconds) {
    // Closing by time runs neither button's action.
    doSthDelay([this] { destroy(); }, seconds);
}

void ComTipUI::closeEventFunc(const Event& event) {
    // A box without an `id` ignores the event and does not look into its data.
    if (params_.id && event.data.value()["id"] == Value(*params_.id)) destroy();
}

Node& ComTipUI::getOkBtnParent() {
    at("btn2").setTag(kOkButtonTag);
    return at("panContent");
}

// The returned reference does not keep the box alive, so it must not be used after the box has
// closed.
ComTipUI& showComTip(const ComTipParams& params, int zOrder) {
    const auto box = make<ComTipUI>(params);
    Game.addLayer(box, zOrder);
    return *box;
}

ComTipUI& showConfirmTip(const ComTipParams& params, int zOrder) {
    ComTipParams box = params;
    // Has to come before the standard text is put into `sBtnName2` below, or the name would no
    // longer show whether the caller gave one. A caller's explicit choice, true or false, is kept.
    if (!box.boBtn2NotVisible) box.boBtn2NotVisible = !box.fCallBack2 && box.sBtnName2.empty();
    if (box.sTip.empty()) box.sTip = "确定退出？";
    box.sBtnName1 = stringCfgCom.contentOr(box.sBtnName1, "ensure");
    box.sBtnName2 = stringCfgCom.contentOr(box.sBtnName2, "cancel");
    box.mainFirst = true;
    return showComTip(box, zOrder);
}

ComTipUI& showConfirmTip(const std::string& question, Task confirmed, int zOrder) {
    // The explicit `false` keeps button 2: it has neither a text nor an action here, and would
    // otherwise be hidden.
    return showConfirmTip({.sTip = question, .fCallBack1 = confirmed, .boBtn2NotVisible = false}, zOrder);
}
