#pragma once

#include "engine/action/Actions.h"
#include "engine/widget/SkinnedWidget.h"

/// A picture that is filled to a percentage (100 at first), over an optional track.
class LoadingBar : public SkinnedWidget, public Progressing {
public:
    /// The side from which it fills.
    enum class Direction { Left, Right, Bottom, Top };

    explicit LoadingBar(std::string_view path = {}, double percent = 100);

    void loadTexture(std::string_view path) { loadSkin(path); }
    /// The track covers the whole box, and the fill stays `inset` inside it.
    void loadTrackTexture(std::string_view path) { track_.load(path); }
    void setFillInset(double inset) { fillInset_ = inset; }
    void setDirection(Direction direction) { direction_ = direction; }

    double getPercent() const override { return percent_; }
    /// Held within 0 to 100.
    void setPercent(double percent) override;
    /// Fills the bar, writes "current/maximum" into the child "txt" and the numbered row "group", and moves the
    /// node of `setAnimRes`. Without `allowOver` the row shows no more than the maximum.
    void setProgress(double current, double maximum = 1, bool allowOver = true);
    /// A child that follows the end of the fill.
    void setAnimRes(Node& node) { follower_ = node; }
    void setContent(const Value& content) override;

protected:
    void draw(Renderer& renderer, const DrawState& state) override;
    Ref<Node> cloneSelf() const override;

private:
    Skin track_;
    Weak<Node> follower_;
    Direction direction_ = Direction::Left;
    double percent_ = 100;
    double fillInset_ = 0;
};
