/*
 * Assembles, compiles and keeps one GL program for each combination of needs and custom source.
 * `use` asks `find`, which on a first request has `build` link the shared GLSL texts behind a few
 * `#define` lines and look up the uniforms. A custom shader that fails gives way to the standard
 * one. Everything but the destructor takes for granted that a GL context is current.
 */
#include "engine/render/ProgramCache.h"

#include <GLES2/gl2.h>

#include "engine/core/Error.h"
#include "engine/render/GlContext.h"

namespace {

// Placed ahead of both stages, so that their varyings are declared alike, as linking demands. The
// macros it tests are defined by `link`.
constexpr const char* kBothStages = R"(
#ifndef GL_FRAGMENT_PRECISION_HIGH
precision mediump float;
#else
precision highp float;
#endif
varying vec2 v_uv;
#if TINTED || EFFECTS
varying vec4 v_color;
#endif
#if TEXTURES > 1
varying float v_slot;
#endif
#if EFFECTS
varying vec4 v_effects;
varying float v_cover;
#endif
)";

// The first style byte packs the slot and the flags: 27 is slot 3 + 8 for gray + 16 for additive.
// mod(27, 8) gives back 3, mod(27, 16) = 11 passes 7.5, and 27 is above 15.5, so `cover` is 0. The
// second byte is an angle in 256 steps: 64 is a quarter turn. The comparisons lie between whole
// numbers, so that small errors do not matter.
constexpr const char* kVertexStage = R"(
uniform vec4 u_projection;
attribute vec4 a_place;
attribute vec4 a_color;
attribute vec4 a_style;

void main() {
    gl_Position = vec4(a_place.xy * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_uv = a_place.zw;
    // With premultiplied colours, light that covers nothing is added.
    float cover = step(a_style.x, 15.5);
#if TEXTURES > 1
    v_slot = mod(a_style.x, 8.0);
#endif
#if EFFECTS
    v_color = a_color;
    v_cover = cover;
    v_effects = vec4(step(7.5, mod(a_style.x, 16.0)), a_style.y * 6.2831853 / 256.0, a_style.zw / 255.0);
#elif TINTED
    v_color = vec4(a_color.rgb, cover) * a_color.a;
#endif
}
)";

// `straight` undoes the premultiplied alpha, with a floor that avoids dividing by 0.
// `pictureCoord` and `texelAt` let a custom shader work in 0 to 1 across `u_region`; the clamp
// keeps it from reading outside that region, and only texture 0 is read. The `#line` restarts the
// count, so that complaints follow the custom source's own lines.
constexpr const char* kFragmentHead = R"(
uniform sampler2D u_textures[TEXTURES];
uniform vec4 u_region;
uniform float u_threshold;

vec4 straight(vec4 c) { return vec4(c.rgb / max(c.a, 0.001), c.a); }
vec2 pictureCoord() { return (v_uv - u_region.xy) / u_region.zw; }
vec4 texelAt(vec2 at) { return straight(texture2D(u_textures[0], u_region.xy + clamp(at, 0.0, 1.0) * u_region.zw)); }
#line 1
)";

// A custom source takes this one's place and must define `shade` with the same signature. It is
// called only where EFFECTS is on.
constexpr const char* kStandardShade = "vec4 shade(vec4 texel, vec4 tint) { return texel * tint; }";

// GLSL ES 1.00 does not promise sampler indices computed in a fragment shader, hence the chain in
// `fetch`. It reaches texture 7 as soon as TEXTURES exceeds 4, so the counts must be 1, 2, 4 or 8.
// `withEffects` turns the hue around the gray axis, which leaves grays as they are, then applies
// gray, brightening and white in that order. It works on straight colours, so alpha is multiplied
// in again at the end.
constexpr const char* kFragmentMain = R"(
vec4 fetch() {
#if TEXTURES > 4
    if (v_slot > 6.5) return texture2D(u_textures[7], v_uv);
    if (v_slot > 5.5) return texture2D(u_textures[6], v_uv);
    if (v_slot > 4.5) return texture2D(u_textures[5], v_uv);
    if (v_slot > 3.5) return texture2D(u_textures[4], v_uv);
#endif
#if TEXTURES > 2
    if (v_slot > 2.5) return texture2D(u_textures[3], v_uv);
    if (v_slot > 1.5) return texture2D(u_textures[2], v_uv);
#endif
#if TEXTURES > 1
    if (v_slot > 0.5) return texture2D(u_textures[1], v_uv);
#endif
    return texture2D(u_textures[0], v_uv);
}

#if EFFECTS
vec3 withEffects(vec3 c) {
    const vec3 grayAxis = vec3(0.57735);
    float turn = v_effects.y;
    c = mix(grayAxis * dot(grayAxis, c), c, cos(turn)) + cross(grayAxis, c) * sin(turn);
    c = clamp(c, 0.0, 1.0);
    c = mix(c, vec3(dot(c, vec3(0.299, 0.587, 0.114))), v_effects.x);
    if (v_effects.z > 0.001) c = min(1.0 - (1.0 - c) * (1.0 - c * (1.0 + v_effects.z)), 1.0);
    return mix(c, vec3(1.0), v_effects.w);
}
#endif

void main() {
#if EFFECTS
    vec4 shaded = clamp(shade(straight(fetch()), v_color), 0.0, 1.0);
    vec4 result = vec4(withEffects(shaded.rgb), v_cover) * shaded.a;
#elif TINTED
    vec4 result = fetch() * v_color;
#else
    vec4 result = fetch();
#endif
#if ALPHA_TEST
    if (result.a <= u_threshold) discard;
#endif
    gl_FragColor = result;
}
)";

/// Gives the compiler's complaints; empty when it has none.
std::string attachStage(GLuint program, GLenum kind, const std::string& source) {
    const GLuint stage = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(stage, 1, &text, nullptr);
    glCompileShader(stage);
    GLint compiled = 0;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    char complaints[1024] = "";
    if (!compiled) glGetShaderInfoLog(stage, sizeof complaints, nullptr, complaints);
    glAttachShader(program, stage);
    // This only marks the stage: GL frees it along with the program it is attached to.
    glDeleteShader(stage);
    return complaints;
}

GLuint link(ProgramNeeds needs, const ShaderProgram* custom) {
    const std::string preamble =
        fmt::format("#define TEXTURES {}\n#define EFFECTS {:d}\n#define ALPHA_TEST {:d}\n#define TINTED {:d}\n",
                    needs.textures, needs.effects, needs.alphaTest, needs.tinted) +
        kBothStages;
    const std::string shade = custom ? custom->getSource() : kStandardShade;
    const GLuint program = glCreateProgram();
    std::string complaints = attachStage(program, GL_VERTEX_SHADER, preamble + kVertexStage);
    complaints += attachStage(program, GL_FRAGMENT_SHADER, preamble + kFragmentHead + shade + kFragmentMain);
    // Locations take effect at linking, so they are bound before it. They are the same in all
    // programs, and one vertex layout serves them all.
    glBindAttribLocation(program, ProgramCache::kPlace, "a_place");
    glBindAttribLocation(program, ProgramCache::kColor, "a_color");
    glBindAttribLocation(program, ProgramCache::kStyle, "a_style");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    glDeleteProgram(program);
    fail("shader \"%s\" does not compile: %s", custom ? custom->getName() : "standard", complaints);
}

ProgramCache::Program build(ProgramNeeds needs, const ShaderProgram* custom) {
    constexpr GLint kUnits[] = {0, 1, 2, 3, 4, 5, 6, 7};
    ProgramCache::Program program{link(needs, custom)};
    const auto locate = [&](const char* name) { return glGetUniformLocation(program.name, name); };
    program.projection = locate("u_projection");
    program.region = locate("u_region");
    program.threshold = locate("u_threshold");
    // `glUniform1iv` writes to the current program. The units stay with the program, so once is
    // enough.
    glUseProgram(program.name);
    glUniform1iv(locate("u_textures"), needs.textures, kUnits);

    GLint count = 0;
    glGetProgramiv(program.name, GL_ACTIVE_UNIFORMS, &count);
    // The list includes the built-in uniforms too. With a state, `use` writes the state's values
    // to them, 0 where none was set, so projection, region and threshold have to be set after
    // `use`.
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.name, i, sizeof name, nullptr, &size, &type, name);
        program.own.push_back({name, locate(name), type});
    }
    return program;
}

void setUniform(const ProgramCache::Program::Uniform& uniform, const ProgramState::Vec4& value) {
    // The type is the one the compiled program declares. Samplers and other types not listed here
    // are left as they are.
    switch (uniform.type) {
        case GL_FLOAT: return glUniform1fv(uniform.location, 1, value.data());
        case GL_FLOAT_VEC2: return glUniform2fv(uniform.location, 1, value.data());
        case GL_FLOAT_VEC3: return glUniform3fv(uniform.location, 1, value.data());
        case GL_FLOAT_VEC4: return glUniform4fv(uniform.location, 1, value.data());
        case GL_INT:
        case GL_BOOL: return glUniform1i(uniform.location, int(value[0]));
    }
}

}  // namespace

ProgramCache::~ProgramCache() {
    // Without a context there is nothing left to delete the programs from.
    if (!glContext::exists()) return;
    for (const auto& [needs, bySource] : programs_) {
        for (const auto& [source, program] : bySource) glDeleteProgram(program.name);
    }
}

const ProgramCache::Program& ProgramCache::find(ProgramNeeds needs, const ShaderProgram* custom) {
    auto& bySource = programs_[needs];
    const std::string_view source = custom ? std::string_view(custom->getSource()) : "";
    auto known = bySource.find(source);
    if (known == bySource.end()) {
        // The empty entry goes in first: a failed build leaves its name at 0 and is not tried
        // again at every call.
        known = bySource.emplace(source, Program()).first;
        trap([&] { known->second = build(needs, custom); });
    }
    return known->second.name || !custom ? known->second : find(needs, nullptr);
}

const ProgramCache::Program& ProgramCache::use(ProgramNeeds needs, const ProgramState* state) {
    const Program& program = find(needs, state ? state->getProgram().get() : nullptr);
    glUseProgram(program.name);
    if (!state) return program;
    // Two states may share a program, so all values are written each time; otherwise those of the
    // last state would remain.
    for (const Program::Uniform& uniform : program.own) setUniform(uniform, state->getUniformVec4(uniform.name));
    return program;
}
