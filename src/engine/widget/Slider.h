#pragma once

#include "engine/widget/SkinnedWidget.h"

class Slider;
class Text;

struct SliderParams {
    int64_t min = 0;
    int64_t max = 100;
    int64_t step = 1;
    /// The position to start at, and to which `reset` returns.
    int64_t origin = 0;
    Callback<void(Slider&)> callback = {};
};

/// A knob on a track. Its position is a whole number of steps from the left end, and its value is `min` plus those
/// steps. The optional children "txt", "btnL" and "btnR" show the value and whether it can go further.
class Slider : public SkinnedWidget {
public:
    Slider();

    void loadBarTexture(std::string_view path) { loadSkin(path); }
    void loadProgressBarTexture(std::string_view path) { fill_.load(path); }
    void loadSlidBallTexture(std::string_view path) { knob_.load(path); }

    /// The position, from 0 to `getMaxPercent` (100 at first). Setting it reports nothing.
    int64_t getPercent() const { return position_; }
    void setPercent(int64_t position);
    int64_t getMaxPercent() const { return lastPosition_; }
    void setMaxPercent(int64_t lastPosition);
    /// The slider's one handler of the player's drags.
    Slider& onEvent(Callback<void(Slider&)> handler);

    void setParam(const SliderParams& params);
    /// Moves to that position, then lets the value, the children and the callback follow.
    void setValue(int64_t position, bool notify = true);
    void reset() { setValue(params_.origin, false); }
    int64_t getCurValue() const { return value_; }
    int64_t getPreValue() const { return previousValue_; }
    /// How far one step would take the value.
    int64_t getStep(bool up) const;
    /// How a "txt" with a child "txtNumerator" shows the value over the maximum.
    void setFractionWriter(Callback<void(Text&, int64_t value, int64_t max)> writer) { showFraction_ = writer; }
    void setContent(const Value& content) override { setValue(content.asInt64()); }
    void changeEnabled(bool enabled) override;
    bool hitTest(Vec2 worldPoint) const override;

protected:
    void onTouchEvent(const Touch& touch, TouchType type) override;
    void draw(Renderer& renderer, const DrawState& state) override;
    Ref<Node> cloneSelf() const override;

private:
    int64_t valueAtPosition() const;
    void enableArrows(bool left, bool right);
    Rect knobBox() const;

    Skin fill_;
    Skin knob_;
    Callback<void(Slider&)> handler_;
    Callback<void(Text&, int64_t, int64_t)> showFraction_;
    SliderParams params_;
    int64_t position_ = 0;
    int64_t lastPosition_ = 100;
    int64_t value_ = 0;
    int64_t previousValue_ = 0;
};
