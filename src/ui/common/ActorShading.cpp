/*
 * Tints actors by writing uniforms to one shared shader program, each actor through a program
 * state of its own. The state is made at the first effect that needs it; a gray of 1, a cleared
 * freeze or a cleared hue leaves an actor without one as it is. A flash is started or refreshed by
 * setBrightColor and moved on by repeated calls of updateBright, until it ends and curColor_ comes
 * back.
 */
#include "engine/core/Services.h"
#include "engine/render/ProgramState.h"
#include "ui/common/Actor.h"

namespace {

constexpr double kHalfTurn = 3.1415926;
/// A flash that has fallen to this share of its peak is left to die down.
constexpr double kRefreshableShare = 0.2;

// Gray multiplies first, and a dark actor is then a black silhouette that keeps its alpha. A flash
// colour takes the place of u_brightness and does not add to it. u_alpha2 is both the switch for
// the hue turn and a factor on alpha. The freeze comes last, on the clamped colour.
constexpr std::string_view kActorShader = R"glsl(
uniform float u_grayNum, u_brightness, u_dark, u_alpha2, u_hueAngle;
uniform vec4 u_brightColor, u_freeze;

vec3 turnHue(vec3 color) {
    const vec3 grey = vec3(0.57735);
    float cosine = cos(u_hueAngle);
    return color * cosine + cross(grey, color) * sin(u_hueAngle) + grey * dot(grey, color) * (1.0 - cosine);
}

vec4 freeze(vec4 color, float coverage) {
    vec4 ice = vec4(u_freeze.rgb, 1.0);
    vec4 overlay = mix(ice + (1.0 - ice) * (color - 0.5), 2.0 * ice * color, step(color, vec4(0.5)));
    vec3 lit = 1.2 * (overlay.rgb + coverage * (ice.rgb * 0.1 + vec3(0.0, 0.0, overlay.b * 0.2)));
    return vec4(min(lit, 1.0), overlay.a * coverage);
}

vec4 shade(vec4 texel, vec4 tint) {
    vec4 color = tint * texel * vec4(vec3(u_grayNum), 1.0);
    if (u_dark > 0.5) return vec4(0.0, 0.0, 0.0, color.a);
    if (color.a <= 0.01) return color;
    bool flashing = dot(u_brightColor.rgb, vec3(1.0)) > 0.001;
    color.rgb += flashing ? u_brightColor.rgb * u_brightColor.a : vec3(u_brightness);
    if (u_alpha2 > 0.5) color = vec4(turnHue(color.rgb), color.a * u_alpha2);
    color = clamp(color, 0.0, 1.0);
    return dot(u_freeze.rgb, vec3(1.0)) > 0.001 ? freeze(color, texel.a) : color;
}
)glsl";

/// The one program that all actors share.
struct ActorProgram {
    Ref<ShaderProgram> program = make<ShaderProgram>("actor", kActorShader);
};

}  // namespace

void Actor::createProgramState() {
    if (shaderState_) fail("self._programState must be empty!");
    shaderState_ = make<ProgramState>(service<ActorProgram>().program);
    // Gray is a multiplier, so a new state has to begin with the current value, not with zero.
    shaderState_->setUniformFloat("u_grayNum", currentGray_);
    if (actor_) actor_->setProgramState(shaderState_);
}

ProgramState& Actor::shader() {
    if (!shaderState_) createProgramState();
    return *shaderState_;
}

void Actor::setGrayNum(double factor) {
    currentGray_ = factor;
    // Factor 1 is the plain look and needs no state, but an existing state must still get it to
    // undo an earlier gray.
    if (factor != 1 || shaderState_) shader().setUniformFloat("u_grayNum", factor);
}

void Actor::setBright(double brightness) {
    shader().setUniformFloat("u_brightness", brightness);
}

void Actor::setBrightColorShader(Rgba color) {
    shader().setUniformVec4("u_brightColor", color);
}

void Actor::showBrightColor(Rgba color) {
    brightColor_ = color;
    setBrightColorShader(color);
}

void Actor::setBrightColor(Rgba color, double speed, double endIntensity) {
    brightIntensitySpeed_ = speed;
    brightEndIntensity_ = endIntensity;
    isBrighting_ = true;

    const double full = color[3];
    double& current = brightIntensityCur_;
    if (current > full) return;
    if (current > kRefreshableShare * full) {
        // With a full strength of 1 and a current one of 0.5, the flash rises to 0.5 + (1 - 0.5) /
        // 2 = 0.75; min stops it at full.
        current = std::min(current + (full - current / full) / 2, full);
        showBrightColor({color[0], color[1], color[2], float(full * current)});
    } else if (current == 0) {
        current = full;
        showBrightColor(color);
    }
}

void Actor::updateBright() {
    if (brightIntensityCur_ > 0 && brightIntensityCur_ < brightEndIntensity_) {
        brightIntensityCur_ += brightIntensitySpeed_;
        // The factor applies to the alpha of the last step, so the fade compounds: from 1 at a
        // speed of -0.1, the strengths 0.9 and 0.8 give alphas of 0.9 and 0.72.
        brightColor_[3] *= float(brightIntensityCur_);
        return showBrightColor(brightColor_);
    }
    brightIntensityCur_ = 0;
    isBrighting_ = false;
    showBrightColor(curColor_);
}

void Actor::changeWhite() {
    isChangeWhite_ = true;
    setGrayNum(0.01);
    setBrightColorShader({1, 1, 1, 0.7f});
}

void Actor::setFreezeColorShader(std::optional<Rgba> color) {
    if (!color && !shaderState_) return;
    // Black sums to zero, which the shader takes as no freeze.
    shader().setUniformVec4("u_freeze", color.value_or(Rgba{0, 0, 0, 1}));
}

void Actor::setDark(bool dark) {
    shader().setUniformFloat("u_dark", dark);
}

void Actor::changeSpineColor(double degrees) {
    shader().setUniformFloat("u_hueAngle", degrees / 180 * kHalfTurn);
    shader().setUniformFloat("u_alpha2", 1);
}

void Actor::clearChangeSpineColor() {
    if (shaderState_) shaderState_->setUniformFloat("u_alpha2", 0);
}

void Actor::setTwoColorTint(bool enabled) {
    if (SkeletonNode* skeleton = findSkeleton()) skeleton->setTwoColorTint(enabled);
}
