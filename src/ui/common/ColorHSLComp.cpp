/*
 * Recolours a node in the fragment shader: each texel goes from RGB to hue, saturation and
 * lightness, is shifted by three uniforms, and is turned back channel by channel. The constructor
 * installs the program, and `setHSL` only writes the uniforms, so a shift holds until the next
 * call replaces it.
 */
#include "ui/common/ColorHSLComp.h"

namespace {

// Grey has no range between its channels and returns early with hue 0, which avoids a division by
// zero; a positive `u_dS` alone therefore tints grey towards red. The shifted hue stops at 360 and
// does not wrap: 300 plus 90 gives 360, which is red again.
constexpr const char* kSource = R"(
uniform float u_dH;
uniform float u_dS;
uniform float u_dL;

vec3 toHsl(vec3 c) {
    float high = max(c.r, max(c.g, c.b));
    float low = min(c.r, min(c.g, c.b));
    float range = high - low;
    float l = (high + low) / 2.0;
    if (range == 0.0) return vec3(0.0, 0.0, l);
    float h = high == c.r ? 60.0 * (c.g - c.b) / range + (c.g < c.b ? 360.0 : 0.0)
            : high == c.g ? 60.0 * (c.b - c.r) / range + 120.0
                          : 60.0 * (c.r - c.g) / range + 240.0;
    return vec3(h, range / (l <= 0.5 ? 2.0 * l : 2.0 - 2.0 * l), l);
}

float channel(float p, float q, float t) {
    if (t < 0.0) t += 1.0;
    if (t > 1.0) t -= 1.0;
    if (t < 1.0 / 6.0) return p + (q - p) * 6.0 * t;
    if (t < 0.5) return q;
    return t < 2.0 / 3.0 ? p + (q - p) * 6.0 * (2.0 / 3.0 - t) : p;
}

vec4 shade(vec4 texel, vec4 tint) {
    vec3 hsl = toHsl(texel.rgb);
    float k = min(360.0, hsl.x + u_dH) / 360.0;
    float s = clamp(hsl.y + u_dS, 0.0, 1.0);
    float l = hsl.z + u_dL;
    float q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
    float p = 2.0 * l - q;
    return vec4(vec3(channel(p, q, k + 1.0 / 3.0), channel(p, q, k), channel(p, q, k - 1.0 / 3.0)) + u_dL, texel.a);
})";

}  // namespace

ColorHSLComp::ColorHSLComp(Node& node)
    : Component(node), programState_(make<ProgramState>(make<ShaderProgram>("ColorHSLComp", kSource))) {
    node.setProgramState(programState_);
}

void ColorHSLComp::setHSL(double dH, double dS, double dL) {
    // Only the upper end is limited: 400 becomes 360, while -90 passes unchanged.
    programState_->setUniformFloat("u_dH", std::min(dH, 360.0));
    programState_->setUniformFloat("u_dS", std::min(dS, 1.0));
    programState_->setUniformFloat("u_dL", std::min(dL, 1.0));
}
