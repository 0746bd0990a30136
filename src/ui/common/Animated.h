#pragma once

#include "engine/anim/SkeletonNode.h"

/// The animation contract that `Spine` and `Actor` share. Clips play on track 0.
class Animated {
public:
    using Names = std::vector<std::string>;

    /// Plays `name`; with `thenName`, plays `name` once and then `thenName`, to which `loop` then applies.
    virtual void changeAnimation(std::string_view name, bool loop = false, std::string_view thenName = {},
                                 bool force = false) = 0;
    /// Plays the clips in order. `onLastDone` runs whenever a clip of the last name ends a pass, until the next
    /// sequence replaces it.
    void playSeq(const Names& names, Task onLastDone = {}, bool loopLast = false);
    void playAnimationOnce(std::string_view name, bool removeAfter = false, Task done = {});
    /// Plays one of the clips after another, at random, for ever.
    void randomPlayAnimation(const Names& names);
    /// Drops the callback of the last sequence.
    void unregisterEvent();
    /// The clip that it was last told to settle in.
    const std::string& getState() const { return state_; }

    void hideFirstFrame();
    void fixParentCenterPos();
    void fixParentBotPos();
    /// The foot shadow that the model's row describes; only the first call adds one.
    void addShadow(int modelId);
    bool isAnimatedActor() const { return true; }

protected:
    static constexpr int kShadowTag = 39846435;
    /// A delay that ends in the next frame.
    static constexpr double kNextFrame = 0.001;

    explicit Animated(Node& self) : self_(self) {}
    ~Animated() = default;

    /// Null while there is no skeleton to play on.
    virtual SkeletonNode* findSkeleton() = 0;
    virtual void setShown(bool shown) { self_.setVisible(shown); }

    std::string state_;
    Weak<Node> wShadow_;
    double localOrigShadowOpacity_ = 1;

private:
    Node& self_;
};
