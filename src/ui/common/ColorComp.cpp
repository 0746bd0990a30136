/*
 * Drives a shader's two uniforms and the node's colour from three values that change over time.
 * Each frame runs the hook, then the tweens, then the keyframe play; all of them write through
 * `setAttr`, so where a play and a tween touch the same attribute, the play has the last word.
 * `setAttr` passes the values on to the renderer at once.
 */
#include "ui/common/ColorComp.h"

#include "engine/scene/Scheduler.h"
#include "util/shaders.h"

namespace {

// The texture's alpha multiplies the result; it reaches red, green and blue when the renderer premultiplies them.
constexpr const char* kSource = R"(
uniform float u_factor;
uniform float u_b;
vec4 shade(vec4 texel, vec4 tint) {
    vec4 c = texel * tint;
    return vec4(c.a < 0.1 ? c.rgb : lightenOrDarken(c.rgb, u_factor) + u_b, c.a * texel.a);
})";

}  // namespace

ColorComp::ColorComp(Node& node)
    : Component(node),
      programState_(make<ProgramState>(make<ShaderProgram>("ColorComp", std::string(kLightenOrDarken) + kSource))) {
    node.setProgramState(programState_);
}

void ColorComp::onEnter() {
    node().scheduleUpdate({this, &ColorComp::update});
}

// Does not stop a running tween of the attribute, which overwrites the value on its next frame.
void ColorComp::setAttr(Attr attr, double value) {
    values_[size_t(attr)] = value;
    updateValue();
}

void ColorComp::updateValue() {
    programState_->setUniformFloat("u_factor", getAttr(Attr::f));
    programState_->setUniformFloat("u_b", getAttr(Attr::b));
    // The node's colour has 8 bits a channel, so `k` is limited to 0 to 1 here and cut to a whole
    // level: 0.5 gives 127, and 1.5 gives 255 like 1. `getAttr` still returns the unlimited value.
    const auto level = uint8_t(std::clamp(getAttr(Attr::k), 0.0, 1.0) * 255);
    node().setColor({level, level, level});
}

void ColorComp::setAttrTo(Attr attr, double seconds, double to, Task done) {
    tweens_[size_t(attr)] = Tween{getAttr(attr), to, seconds, attr == Attr::f ? done : Task()};
}

void ColorComp::setAttrFromTo(Attr attr, double seconds, double from, double to, Task done) {
    setAttr(attr, from);
    setAttrTo(attr, seconds, to, done);
}

void ColorComp::play(std::vector<Keyframe> keyframes, Task done) {
    keyframes_ = std::move(keyframes);
    playDone_ = done;
    elapse_ = 0;
}

void ColorComp::update(double dt) {
    hook_(dt);
    // `f` goes last, so that its `done` finds `k` and `b` already moved for this frame.
    for (const Attr attr : {Attr::k, Attr::b, Attr::f}) updateAttr(attr, dt);
    updatePlay(dt);
}

void ColorComp::updateAttr(Attr attr, double dt) {
    std::optional<Tween>& tween = tweens_[size_t(attr)];
    if (!tween) return;
    tween->elapsed += dt;
    if (tween->elapsed + kTimeSlack < tween->seconds)
        return setAttr(attr, std::lerp(tween->from, tween->to, tween->elapsed / tween->seconds));
    // The slot is emptied before `done` runs, so `done` can start the next tween of `f` without
    // having it wiped afterwards.
    const Tween ended = *std::exchange(tween, std::nullopt);
    setAttr(attr, ended.to);
    ended.done();
}

ColorComp::Keyframe ColorComp::getValue(double time) const {
    const auto next = std::ranges::upper_bound(keyframes_, time, {}, &Keyframe::t);
    if (next == keyframes_.begin()) return keyframes_.front();
    if (next == keyframes_.end()) return keyframes_.back();
    const Keyframe& last = next[-1];
    // `next` is strictly later than `time` and `last` is not, so the divisor is above zero even
    // when keyframes share a time. Between keys at 1 and 3 seconds, a time of 1.5 gives a share of
    // 0.25, and `k` going from 1 to 2 stands at 1.25.
    const double share = (time - last.t) / (next->t - last.t);
    return {time, std::lerp(last.k, next->k, share), std::lerp(last.f, next->f, share),
            std::lerp(last.b, next->b, share)};
}

void ColorComp::updatePlay(double dt) {
    if (keyframes_.empty()) return;
    elapse_ += dt;
    // Read before the end is handled, because `play({})` empties the keyframes; the last key's
    // values are still applied below.
    const Keyframe now = getValue(elapse_);
    if (elapse_ > keyframes_.back().t) {
        playDone_.take()();
        play({});
    }
    setAttr(Attr::f, now.f);
    setAttr(Attr::k, now.k);
    setAttr(Attr::b, now.b);
}
