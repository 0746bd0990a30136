#pragma once

#include "engine/render/ProgramState.h"

// The shared colour programs: `node.setProgramState(make<ProgramState>(normalShader()))`.

/// Screens the colour with itself times 1 + `u_brightness`. `Sprite::setBrightness` does the same within the batch.
const Ref<ShaderProgram>& ComShaderProgram();
/// Moves the colour towards white by the share `u_factor`, or towards black when that is negative.
const Ref<ShaderProgram>& normalShader();
/// Moves each channel towards 1 by its share in `u_addcolor`, whose alpha multiplies the pixel's.
const Ref<ShaderProgram>& ColorAdditionalProgram();

/// Defines `vec3 lightenOrDarken(vec3 color, float factor)` for a program's source.
inline constexpr const char* kLightenOrDarken = R"(
vec3 lightenOrDarken(vec3 c, float factor) { return c + (factor >= 0.0 ? 1.0 - c : c) * factor; }
)";
