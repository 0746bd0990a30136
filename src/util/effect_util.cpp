/*
 * Runs two shader effects, a brightness pulse and a fading blur, from frame timers. Each puts a
 * `ProgramState` on a node and passes `runEffect` a closure that moves its own values on by `dt`,
 * writes them to the uniforms and answers whether to go on. The closure holds the program and not
 * the node, so it can finish without the node.
 */
#include "util/effect_util.h"

#include "engine/core/Services.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scheduler.h"

namespace effect_util {
namespace {

constexpr int kPulseOrderAndTag = 1000;
constexpr Vec2 kDesignCenter{320, 568};
// The pulse climbs from 0 to 1 in 1 / 0.8 = 1.25 seconds, then falls by 1.1 in 1 second.
constexpr double kPulseRiseSpeed = 0.8;
constexpr double kPulseFallSpeed = -1.1;
constexpr double kPulseEnd = -0.1;

constexpr double kBlurRadius = 15;
constexpr double kBlurSamples = 15;
constexpr double kBlurRadiusPerSecond = 8;
// The sample count serves as a clock: after 15 / 10 = 1.5 seconds, with the radius still at 15 -
// 1.5 * 8 = 3, the shader gets 0 and shows the picture unblurred. The timer runs on until the
// radius falls below 0, after 1.875 seconds.
constexpr double kBlurSamplesPerSecond = 10;

constexpr const char* kPulse = R"(
uniform float u_brightness;
vec4 shade(vec4 texel, vec4 tint) { return vec4(texel.rgb + u_brightness, texel.a); })";

// A tent filter. Loops need constant bounds, and 30 steps is the most that `sampleNum` asks for.
constexpr const char* kBlur = R"(
uniform vec2 resolution;
uniform float blurRadius;
uniform float sampleNum;
vec4 shade(vec4 texel, vec4 tint) {
    if (blurRadius <= 0.0 || sampleNum <= 1.0) return texel;
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (float column = 0.0; column < 30.0; ++column) {
        for (float row = 0.0; row < 30.0; ++row) {
            vec2 shift = (vec2(column, row) / sampleNum - 1.0) * blurRadius;
            vec2 tent = max(blurRadius - abs(shift), 0.0);
            vec4 near = texelAt(pictureCoord() + shift / resolution);
            sum += vec4(near.rgb * near.a, near.a) * tent.x * tent.y;
            weights += tent.x * tent.y;
        }
    }
    return vec4(sum.rgb / max(sum.a, 0.0001), sum.a / weights);
})";

struct RunningEffects : Owner {};

/// Calls `advance` every frame for as long as it answers true.
void runEffect(std::function<bool(double dt)> advance) {
    // The id is known only once `schedule` returns, but `tick` needs it to stop itself, so the two
    // share it.
    const auto timer = std::make_shared<TimerId>();
    const auto tick = [timer, advance](double dt) {
        if (!advance(dt)) scheduler().unschedule(*timer);
    };
    *timer = scheduler().schedule({&service<RunningEffects>(), tick});
}

}  // namespace

void setBrightEffec(Node& parent, Task onDone) {
    const auto program = make<ProgramState>(make<ShaderProgram>("brightness pulse", kPulse));
    Sprite& backdrop = parent.add(make<Sprite>("uires/bg/effecbg.png"), kPulseOrderAndTag);
    backdrop.setTag(kPulseOrderAndTag);
    backdrop.setPosition(kDesignCenter);
    backdrop.setProgramState(program);

    runEffect([program, onDone, brightness = 0.0, speed = kPulseRiseSpeed](double dt) mutable {
        brightness += dt * speed;
        if (brightness > 1) speed = kPulseFallSpeed;
        const bool goesOn = brightness >= kPulseEnd;
        // The last write is 0, so the backdrop, which stays, ends in its own colours.
        program->setUniformFloat("u_brightness", goesOn ? brightness : 0);
        if (!goesOn) onDone();
        return goesOn;
    });
}

void blurEffect(Node& node) {
    const auto program = make<ProgramState>(make<ShaderProgram>("fading blur", kBlur));
    // Read once: the shader divides its shifts by this size, which puts the radius in the node's
    // units.
    program->setUniformVec2("resolution", {node.getContentWidth(), node.getContentHeight()});
    program->setUniformFloat("blurRadius", kBlurRadius);
    program->setUniformFloat("sampleNum", kBlurSamples);
    node.setProgramState(program);

    runEffect([program, radius = kBlurRadius, samples = kBlurSamples](double dt) mutable {
        radius -= dt * kBlurRadiusPerSecond;
        samples -= dt * kBlurSamplesPerSecond;
        program->setUniformFloat("blurRadius", std::max(radius, 0.0));
        if (samples < 0) program->setUniformFloat("sampleNum", 0);
        return radius >= 0;
    });
}

}  // namespace effect_util
