#include "ui/slg/CCSlgCoordInput.h"

#include <charconv>

#include "Game.h"
#include "engine/action/Actions.h"
#include "engine/widget/TextField.h"
#include "types/SlgType.h"
#include "ui/common/KeyboardLift.h"
#include "ui/common/text_ext.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"

std::optional<int> CCSlgCoordInput::readNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end == text.data()) return std::nullopt;
    return int(std::clamp(value, -1e9, 1e9));
}

CCSlgCoordInput::CCSlgCoordInput(int x, int y) : ox(x), oy(y) {
    loadLayout("ui/slg/CCSlgCoordInput", ViewType::partScr);
    tfX_ = &at<TextField>("panMain/tfx");
    tfY_ = &at<TextField>("panMain/tfy");
    tfX_->setString(std::to_string(ox));
    tfY_->setString(std::to_string(oy));
    bindField(*this, *tfX_);
    bindField(*this, *tfY_);
    onClick("panMain/btnOk", &CCSlgCoordInput::onBtnOkClicked);
    onClick("panMain/btnClose", [this] { destroy(); });
}

std::string CCSlgCoordInput::normalise(std::string_view text) {
    if (text.empty()) return {};
    return std::to_string(std::clamp(readNumber(text).value_or(0), 1, SlgMapGridCnt));
}

void CCSlgCoordInput::bindField(Node& owner, TextField& field) {
    onEvent(field, {&owner, [&owner, &field](TextFieldEvent event) {
                        if (event == TextFieldEvent::Attached) return field.setString("");
                        if (event != TextFieldEvent::Inserted && event != TextFieldEvent::Deleted) return;
                        // After the key is released, on the next frame.
                        const Weak<TextField> held = &field;
                        owner.runAction(act::sequence({act::delay(0), act::call({&owner, [held] {
                                                                                     if (held)
                                                                                         held->setString(normalise(
                                                                                             held->getString()));
                                                                                 }})}));
                    }});
}

void CCSlgCoordInput::onBtnOkClicked() {
    Game.slgMapCom->jumpToSlgMapPos(readNumber(tfX_->getString()), readNumber(tfY_->getString()), {}, true);
    destroy();
}

void CCSlgCoordInput::onExit() {
    for (TextField* field : {tfX_.get(), tfY_.get()}) {
        if (field) field->component<KeyboardLift>().dettachMask();
    }
    UIer::onExit();
}

void SlgBaseCom::openCoordInputUI(std::optional<int> x, std::optional<int> y) {
    Game.addLayer(make<CCSlgCoordInput>(x.value_or(1), y.value_or(1)));
}
