/*
 * Checks colour effects by the pixels they leave on the screen and by the values they pass through
 * on the way. The fixture puts one small sprite on the stage, a test applies a shader, colour
 * component or effect to it, and shown reads a pixel back. Tweens and keyframes advance by exact
 * steps, and the shared counter tells whether and when their tasks run.
 */
#include "engine/render/Pictures.h"
#include "engine/render/Sprite.h"
#include "support/EngineTest.h"
#include "support/Screenshots.h"
#include "ui/common/ColorComp.h"
#include "ui/common/ColorHSLComp.h"
#include "util/effect_util.h"
#include "util/shaders.h"

namespace {

using Attr = ColorComp::Attr;
constexpr Color kGray{128, 128, 128};

class ColorEffects : public EngineTest {
protected:
    Sprite& swatch(const Image& image) {
        // Clearing the stage first keeps an earlier swatch from covering the new one. With its
        // anchor at the corner, a 10 by 10 swatch contains the point (5, 5) that shown reads.
        stage().removeAllChildren();
        Sprite& sprite = stage().emplace<Sprite>(Picture::fromImage(image));
        sprite.setAnchorPoint({0, 0});
        return sprite;
    }
    Sprite& swatch(Color color) { return swatch(Image(10, 10, color)); }
    static Color shown() { return Screenshot().at(5, 5); }
    Task counter() {
        return {this, [this] { ++calls; }};
    }

    int calls = 0;
};

TEST_F(ColorEffects, SharedProgramsFollowTheirFormulas) {
    // normalShader multiplies by 1 + u_factor: 128 becomes 192 at 0.5 and 64 at -0.5. In the row
    // with alpha 20, red stays at its maximum and is then scaled by the alpha, which leaves 20.
    const struct {
        Ref<ShaderProgram> program;
        const char* uniform;
        ProgramState::Vec4 value;
        Color given, expected;
    } cases[] = {
        {ComShaderProgram(), "u_brightness", {0.2}, kGray, {204, 204, 204}},
        {ComShaderProgram(), "u_brightness", {-1}, kGray, kGray},
        {normalShader(), "u_factor", {0.5}, kGray, {192, 192, 192}},
        {normalShader(), "u_factor", {-0.5}, kGray, {64, 64, 64}},
        {normalShader(), "u_factor", {1}, {255, 0, 0, 20}, {20, 0, 0}},
        {ColorAdditionalProgram(), "u_addcolor", {0.5, 0.5, 0, 0.5}, {0, 255, 0}, {64, 128, 0}},
    };
    for (const auto& row : cases) {
        const auto state = make<ProgramState>(row.program);
        state->setUniformVec4(row.uniform, row.value);
        swatch(row.given).setProgramState(state);
        EXPECT_THAT(shown(), IsColor(row.expected)) << row.uniform << " = " << row.value[0];
    }
}

TEST_F(ColorEffects, HueSaturationAndLightnessShift) {
    // A hue below 0 wraps, so red at -30 leans to magenta. Above 360 it does not: green at 120 +
    // 400 shows red, where wrapping would give 160.
    const struct {
        double h, s, l;
        Color given, expected;
    } cases[] = {
        {0, 0, 0, {40, 120, 200}, {40, 120, 200}},   {120, 0, 0, {255, 0, 0}, {0, 255, 0}},
        {-30, -0.5, 0, {255, 0, 0}, {191, 64, 128}}, {400, 0, 0, {0, 255, 0}, {255, 0, 0}},
        {0, 0, 0.1, kGray, {179, 179, 179}},
    };
    for (const auto& row : cases) {
        ColorHSLComp::decorate(swatch(row.given)).setHSL(row.h, row.s, row.l);
        EXPECT_THAT(shown(), IsColor(row.expected)) << row.h;
    }
}

TEST_F(ColorEffects, TweensEndOnTheirTargetAndOnlyLighteningCallsBack) {
    ColorComp& color = ColorComp::decorate(swatch(Color()));
    color.setAttrTo(Attr::k, 0.5, 0.5, counter());
    color.setAttrFromTo(Attr::f, 0.5, -1, 0.5, counter());
    color.setAttrTo(Attr::b, 0, -0.25);
    step(0.25);
    // Halfway through 0.5 s, k has gone from 1 to 0.75 and f from 0.5 to -0.25.
    EXPECT_DOUBLE_EQ(color.getAttr(Attr::k), 0.75);
    EXPECT_DOUBLE_EQ(color.getAttr(Attr::f), -0.25);
    step(0.4);
    // The tweens are over after the step before, at 0.65 s. This one would reveal a task that runs
    // again.
    step(0.4);
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(shown(), IsColor(kGray));
}

TEST_F(ColorEffects, KeyframesAreInterpolatedAndTheLastStays) {
    ColorComp& color = ColorComp::decorate(swatch(kGray));
    color.play({{.t = 0, .k = 1, .f = 1, .b = 0}, {.t = 0.125, .k = 0.5, .f = 0, .b = 0.2}}, counter());
    // Half of the 0.125 s between the frames gives the middle of each pair: f from 1 to 0 is 0.5,
    // b from 0 to 0.2 is 0.1.
    step(0.0625);
    EXPECT_DOUBLE_EQ(color.getAttr(Attr::f), 0.5);
    EXPECT_DOUBLE_EQ(color.getAttr(Attr::b), 0.1);
    step(0.0625);
    // Reaching the last keyframe's time does not run the task yet; it follows in a later frame.
    EXPECT_EQ(calls, 0);
    wait(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(color.getAttr(Attr::k), 0.5);
}

TEST_F(ColorEffects, ThePulseFlaresUpAndEndsEvenWithoutItsParent) {
    pictures().add("uires/bg/effecbg.png", Picture::fromImage(Image(20, 20, {0, 0, 0})));
    effect_util::setBrightEffec(stage(), counter());
    wait(0.625);
    EXPECT_THAT(Screenshot().at(320, 568), IsColor(kGray, 5));
    // Removing the pulse's node early must not lose the task, which still runs at its usual time,
    // between 2.125 and 3.125 s after the start.
    stage().removeChildByTag(1000);
    wait(1.5);
    EXPECT_EQ(calls, 0);
    wait(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ColorEffects, TheBlurSoftensAnEdgeAndClears) {
    director().setFrameSize({640, 1136});  // its figures are the phone's
    Image halves(60, 10, {0, 0, 0});
    // Paints columns 0 to 29 white in all ten rows, so the edge lies between x = 29 and x = 30.
    for (int i = 0; i < 30 * 10; ++i) halves.at(i % 30, i / 30) = Color();
    effect_util::blurEffect(swatch(halves));
    const Screenshot blurred;
    EXPECT_THAT(blurred.at(30, 5), IsColor({119, 119, 119}));
    // The picture's outer border stays white: the blur must not draw darkness in from beyond it.
    EXPECT_THAT(blurred.at(0, 5), IsColor(Color()));
    wait(1.55);
    EXPECT_THAT(Screenshot().at(30, 5), IsColor({0, 0, 0}));
}

}  // namespace
