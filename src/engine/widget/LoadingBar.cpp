/*
 * Draws a skin cut to a percentage over a track. setProgress turns an amount and its maximum into
 * that percentage and updates the optional follower, label and number row, while setPercent
 * changes the fill alone.
 */
#include "engine/widget/LoadingBar.h"

#include <algorithm>

LoadingBar::LoadingBar(std::string_view path, double percent) {
    loadTexture(path);
    LoadingBar::setPercent(percent);
}

void LoadingBar::setPercent(double percent) {
    // The comparison also turns NaN into 0.
    percent_ = percent > 0 ? std::min(percent, 100.0) : 0;
}

void LoadingBar::setProgress(double current, double maximum, bool allowOver) {
    // Without a positive maximum nothing is divided: any positive amount counts as full, anything
    // else as empty.
    const double fraction = maximum > 0 ? current / maximum : current > 0;
    setPercent(fraction * 100);
    if (follower_) follower_->setPosition(getContentWidth() * fraction, getContentHeight() / 2);
    if (auto* label = dynamic_cast<Widget*>(getChildByName("txt"))) {
        label->setContent(formatText("%s/%s", current, maximum));
    }
    if (auto* row = dynamic_cast<Widget*>(getChildByName("group"))) {
        row->switchAlign();
        row->handleNumerator(allowOver ? current : std::min(current, maximum), maximum);
    }
}

void LoadingBar::setContent(const Value& content) {
    if (!content.isList()) return setProgress(content.asReal());
    // A list holds the amount, the maximum (1 if absent) and whether the row may exceed it.
    setProgress(content[0].asReal(), content[1].asReal(1), content[2].asBool(true));
}

void LoadingBar::draw(Renderer& renderer, const DrawState& state) {
    const double filled = percent_ / 100;
    // Listed in the order of Direction, which indexes them. At 25 percent, Right takes {0.75, 0,
    // 0.25, 1}.
    const Rect parts[] = {{0, 0, filled, 1}, {1 - filled, 0, filled, 1}, {0, 0, 1, filled}, {0, 1 - filled, 1, filled}};
    const Rect inside{fillInset_, fillInset_, getContentWidth() - 2 * fillInset_, getContentHeight() - 2 * fillInset_};
    track_.draw(renderer, state, box());
    skin().drawPart(renderer, state, inside, parts[int(direction_)]);
}

Ref<Node> LoadingBar::cloneSelf() const {
    const Ref<LoadingBar> copy = make<LoadingBar>();
    copySkinOnto(*copy);
    copy->track_ = track_;
    copy->direction_ = direction_;
    copy->percent_ = percent_;
    copy->fillInset_ = fillInset_;
    return copy;
}
