#pragma once

#include <string>

#include "engine/core/Ref.h"

/// A fragment stage in GLSL ES 1.00, compiled when it is first drawn with; equal sources are compiled once.
/// The source declares its uniforms and defines `vec4 shade(vec4 texel, vec4 tint)`, all with straight alpha.
/// It may call `vec2 pictureCoord()` (0 to 1 from the bottom-left) and `vec4 texelAt(vec2 pictureCoord)`.
/// One that does not compile is reported once, and the standard program draws in its place.
class ShaderProgram : public RefCounted {
public:
    ShaderProgram(std::string_view name, std::string_view source)
        : name_(name),
          source_(source),
          looksAround_(source.find("pictureCoord") != source.npos || source.find("texelAt") != source.npos) {}

    const std::string& getName() const { return name_; }
    const std::string& getSource() const { return source_; }
    /// It must be told where its picture lies, and so draws one picture at a time.
    bool looksAround() const { return looksAround_; }

private:
    std::string name_;
    std::string source_;
    bool looksAround_;
};
