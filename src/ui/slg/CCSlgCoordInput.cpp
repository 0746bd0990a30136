/*
 * Reads two typed coordinates, keeps them within the map while they are typed, and hands them to
 * slgMapCom when the player confirms. Both the holding of the text and the final reading go
 * through readReal, so they agree on what counts as a number. Text is corrected by an action one
 * frame after the key event, not inside the event itself.
 */
#include "ui/slg/CCSlgCoordInput.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "Game.h"
#include "engine/action/Actions.h"
#include "engine/core/Format.h"
#include "engine/widget/TextField.h"
#include "types/SlgType.h"
#include "ui/common/KeyboardLift.h"
#include "ui/common/text_ext.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"

std::optional<double> CCSlgCoordInput::readReal(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus, so "+12" has to lose it to read as 12.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Only digits, a point and an exponent make a number: not "inf", "nan" or a second sign.
    if (text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.' || text.front() == '-'))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12a" is refused; "1e999" fails as out of range. The
    // finite check catches "-inf", which passes the first-character test and which from_chars can
    // read.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> CCSlgCoordInput::readNumber(std::string_view text) {
    const std::optional<double> value = readReal(text);
    if (!value) return std::nullopt;
    // Clamped first, because converting a double beyond int's range is undefined. The cast drops
    // the fraction: "12.9" gives 12.
    return int(std::clamp(*value, -1e9, 1e9));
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

// An empty text is let through, or deleting the last digit would at once put a 1 back. "-5" and
// "abc" both become "1", and a number past the map's edge becomes the edge.
std::string CCSlgCoordInput::normalise(std::string_view text) {
    if (text.empty()) return {};
    const std::optional<double> value = readReal(text);
    if (!value || *value <= 0) return "1";
    if (*value > SlgMapGridCnt) return std::to_string(SlgMapGridCnt);
    // A number within the map stays as it reads.
    return formatText("%s", *value);
}

// The owner carries both the event callback and the delayed action.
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

// Both fields are read before destroy. One left empty passes no value for its coordinate, not 0.
void CCSlgCoordInput::onBtnOkClicked() {
    Game.slgMapCom->jumpToSlgMapPos(readNumber(tfX_->getString()), readNumber(tfY_->getString()), {}, true);
    destroy();
}

// Each field's keyboard mask is detached before the base class leaves; a field that no longer
// exists is skipped.
void CCSlgCoordInput::onExit() {
    for (TextField* field : {tfX_.get(), tfY_.get()}) {
        if (field) field->component<KeyboardLift>().dettachMask();
    }
    UIer::onExit();
}

// A missing coordinate opens as 1, so a call with only y = 7 shows 1 and 7.
void SlgBaseCom::openCoordInputUI(std::optional<int> x, std::optional<int> y) {
    Game.addLayer(make<CCSlgCoordInput>(x.value_or(1), y.value_or(1)));
}
