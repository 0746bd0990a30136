/*
 * Keeps uniform values in a list searched by name, and stamps each write with a number from one
 * counter that all states share.
 */
#include "engine/render/ProgramState.h"

uint64_t ProgramState::newVersion() {
    static uint64_t last = 0;
    return ++last;
}

void ProgramState::setUniformVec4(std::string_view name, Vec4 value) {
    // Setting an equal value counts as a change too.
    version_ = newVersion();
    const auto known = std::ranges::find(uniforms_, name, &Uniform::name);
    if (known == uniforms_.end()) {
        uniforms_.push_back({std::string(name), value});
    } else {
        known->value = value;
    }
}

ProgramState::Vec4 ProgramState::getUniformVec4(std::string_view name) const {
    const auto known = std::ranges::find(uniforms_, name, &Uniform::name);
    return known == uniforms_.end() ? Vec4{} : known->value;
}
