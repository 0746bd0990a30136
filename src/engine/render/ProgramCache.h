#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/ProgramState.h"

/// What a batch needs of the standard program. Each combination is a program of its own, so that a batch pays only for
/// what it uses.
struct ProgramNeeds {
    /// A power of two.
    int textures = 1;
    bool effects = false;
    bool alphaTest = false;
    /// Whether some vertex has a colour other than opaque white, or adds its light; without, the texel is drawn as it
    /// is, which spares a software rasterizer the colour's interpolation at every pixel.
    bool tinted = true;

    auto operator<=>(const ProgramNeeds&) const = default;
};

/// Compiles and keeps the GL programs of the batch.
class ProgramCache {
public:
    enum Attribute { kPlace, kColor, kStyle };
    /// The parts of the style attribute's first byte, above the texture's slot.
    enum StyleFlag { kGray = 8, kAdditive = 16 };

    struct Program {
        struct Uniform {
            std::string name;
            int location;
            unsigned type;
        };

        unsigned name = 0;
        int projection = -1;
        int region = -1;
        int threshold = -1;
        std::vector<Uniform> own;
    };

    ProgramCache() = default;
    ProgramCache(const ProgramCache&) = delete;
    ~ProgramCache();

    /// Makes the program current, with the state's uniforms when there is one.
    const Program& use(ProgramNeeds needs, const ProgramState* state);

private:
    const Program& find(ProgramNeeds needs, const ShaderProgram* custom);

    /// By needs, then by the custom source; "" is the standard one.
    std::map<ProgramNeeds, std::map<std::string, Program, std::less<>>> programs_;
};
