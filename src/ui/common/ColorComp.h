#pragma once

#include "engine/render/ProgramState.h"
#include "engine/scene/Node.h"

/// Animates the colour of what a node itself draws. It takes over the node's colour, program and update callback.
class ColorComp : public Component {
public:
    /// `k` multiplies through the node's colour, `b` is added, and `f` moves towards white, or black when negative.
    enum class Attr { k, b, f };
    /// The attributes at `t` seconds into a play.
    struct Keyframe {
        double t = 0;
        double k = 1;
        double f = 0;
        double b = 0;
    };

    /// The node's `ColorComp`, added when it has none.
    static ColorComp& decorate(Node& node) { return node.component<ColorComp>(); }
    explicit ColorComp(Node& node);

    double getAttr(Attr attr) const { return values_[size_t(attr)]; }
    void setAttr(Attr attr, double value);
    /// Replaces the attribute's running tween. Only a tween of `f` calls `done`.
    void setAttrTo(Attr attr, double seconds, double to, Task done = {});
    void setAttrFromTo(Attr attr, double seconds, double from, double to, Task done = {});
    /// Replaces a running play. The times ascend. A play started from `done` ends at once.
    void play(std::vector<Keyframe> keyframes, Task done = {});
    /// Called every frame, before the tweens.
    void onUpdate(Tick hook) { hook_ = hook; }

    void onEnter() override;

private:
    struct Tween {
        double from, to, seconds;
        Task done;
        double elapsed = 0;
    };

    void update(double dt);
    void updateAttr(Attr attr, double dt);
    void updatePlay(double dt);
    Keyframe getValue(double time) const;
    void updateValue();

    Ref<ProgramState> programState_;
    std::array<double, 3> values_{1, 0, 0};
    std::array<std::optional<Tween>, 3> tweens_;
    std::vector<Keyframe> keyframes_;
    double elapse_ = 0;
    Task playDone_;
    Tick hook_;
};
