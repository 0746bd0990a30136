/*
 * Keeps a number within a range and mirrors it in a slider and two buttons. Changes from the
 * slider, the buttons or a caller pass through setNum(), which limits the number, redraws and
 * reports it.
 */
#include "ui/common/NumberPicker.h"

#include "engine/action/Actions.h"
#include "engine/widget/Slider.h"

namespace {
constexpr double kHoldBeforeRepeat = 1;
}

NumberPicker::NumberPicker(Node& root, PickerRange range, Changed changed)
    : Component(root), range_(range), changed_(changed) {
    for (const auto& [name, step] : {std::pair{"btnAdd", 1}, {"btnMinus", -1}}) {
        root.at<Widget>(name).addTouchEventListener(
            {this, [this, step](Widget&, TouchType type) { onButton(step, type); }});
    }
    root.at<Slider>("slider").onEvent({this, [this](Slider& slider) {
                                           // An event for the number already held is ignored, so
                                           // show() setting the slider cannot lead round in a
                                           // circle.
                                           if (slider.getPercent() != getNum()) setNum(slider.getPercent());
                                       }});
    // Reports the starting number during construction, as given and without limiting it.
    show();
}

void NumberPicker::initWithNum(int64_t number, int64_t minimum, int64_t maximum) {
    range_ = {minimum, maximum};
    setNum(number);
}

void NumberPicker::setNum(int64_t number) {
    // The maximum is applied last and wins in an empty range: 1 to 0 gives 0.
    range_.nNum = std::min(std::max(number, range_.minNum), range_.maxNum);
    show();
}

void NumberPicker::show() {
    auto& slider = node().at<Slider>("slider");
    slider.setMaxPercent(range_.maxNum);
    slider.setPercent(range_.nNum);
    changed_(range_.nNum);
    node().at<Widget>("btnAdd").setEnabled(range_.nNum < range_.maxNum);
    node().at<Widget>("btnMinus").setEnabled(range_.nNum > range_.minNum);
}

void NumberPicker::onButton(int step, TouchType type) {
    if (type == TouchType::moved) return;
    // Any touch but a move ends the repetition. A press starts it again after one second; a
    // release adds one step, so a short tap on 7 with the plus button gives 8.
    node().stopAction(repeat_);
    const Task advance(this, [this, step] { setNum(getNum() + step); });
    if (type == TouchType::began) repeat_ = node().runSeq({act::delay(kHoldBeforeRepeat), act::every(0, advance)});
    if (type == TouchType::ended) advance();
}
