#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

struct PickerRange {
    int64_t minNum = 0;
    int64_t maxNum = 100;
    int64_t nNum = 0;
};

/// A slider between a minus and a plus button, which repeat while held: the style "numberPicker".
class NumberPicker : public Component {
public:
    using Changed = Callback<void(int64_t number)>;

    NumberPicker(Node& root, PickerRange range, Changed changed);

    void initWithNum(int64_t number, int64_t minimum, int64_t maximum);
    /// Reports the number even when it has not changed.
    void setNum(int64_t number);
    int64_t getNum() const { return range_.nNum; }
    const PickerRange& getRange() const { return range_; }

private:
    void show();
    void onButton(int step, TouchType type);

    PickerRange range_;
    Changed changed_;
    Weak<Action> repeat_;
};
