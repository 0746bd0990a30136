#pragma once

#include <array>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/ShaderProgram.h"

/// A shader program with the values of its uniforms, for `Node::setProgramState`. Uniforms never set are 0.
class ProgramState : public RefCounted {
public:
    using Vec4 = std::array<float, 4>;
    struct Uniform {
        std::string name;
        Vec4 value;
    };

    explicit ProgramState(const Ref<ShaderProgram>& program) : program_(program), version_(newVersion()) {}

    const Ref<ShaderProgram>& getProgram() const { return program_; }
    void setUniformFloat(std::string_view name, double value) { setUniformVec4(name, {float(value)}); }
    void setUniformVec2(std::string_view name, Vec2 value) { setUniformVec4(name, {float(value.x), float(value.y)}); }
    /// Serves a `vec3` too.
    void setUniformVec4(std::string_view name, Vec4 value);
    double getUniformFloat(std::string_view name) const { return getUniformVec4(name)[0]; }
    Vec4 getUniformVec4(std::string_view name) const;
    /// Changes with every uniform set, and differs from that of every other state.
    uint64_t getVersion() const { return version_; }

private:
    static uint64_t newVersion();

    Ref<ShaderProgram> program_;
    std::vector<Uniform> uniforms_;
    uint64_t version_;
};
