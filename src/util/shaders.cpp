/*
 * Holds three colour programs, each a `shade` function that multiplies texel and tint before it
 * changes the colour. One `SharedPrograms` service owns them, and the accessors return references
 * into it, so their users share the same programs.
 */
#include "util/shaders.h"

#include "engine/core/Services.h"

namespace {

// For a channel of 0.5 and a brightness of 0.5 the result is 1 - 0.5 * 0.25 = 0.875. At brightness
// 0 the formula would still give 0.75, hence the early return.
constexpr const char* kBrighten = R"(
uniform float u_brightness;
vec4 shade(vec4 texel, vec4 tint) {
    vec4 c = texel * tint;
    if (u_brightness <= 0.0) return c;
    return vec4(1.0 - (1.0 - c.rgb) * (1.0 - c.rgb * (1.0 + u_brightness)), c.a);
})";

constexpr const char* kFactor = R"(
uniform float u_factor;
vec4 shade(vec4 texel, vec4 tint) {
    vec4 c = texel * tint;
    return c.a < 0.1 ? c : vec4(lightenOrDarken(c.rgb, u_factor), c.a);
})";

constexpr const char* kAddColor = R"(
uniform vec4 u_addcolor;
vec4 shade(vec4 texel, vec4 tint) {
    vec4 c = texel * tint;
    return vec4(c.rgb + u_addcolor.rgb * (1.0 - c.rgb), c.a * u_addcolor.a);
})";

struct SharedPrograms {
    Ref<ShaderProgram> brighten = make<ShaderProgram>("ComShaderProgram", kBrighten);
    // The helper's source comes first because GLSL needs a function declared before its use.
    Ref<ShaderProgram> factor = make<ShaderProgram>("normalShader", std::string(kLightenOrDarken) + kFactor);
    Ref<ShaderProgram> addColor = make<ShaderProgram>("ColorAdditionalProgram", kAddColor);
};

}  // namespace

const Ref<ShaderProgram>& ComShaderProgram() {
    return service<SharedPrograms>().brighten;
}

const Ref<ShaderProgram>& normalShader() {
    return service<SharedPrograms>().factor;
}

const Ref<ShaderProgram>& ColorAdditionalProgram() {
    return service<SharedPrograms>().addColor;
}
