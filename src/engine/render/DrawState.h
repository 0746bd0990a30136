#pragma once

#include "engine/core/Geometry.h"

class ProgramState;

/// How what is drawn meets what is there. Changing between the first two does not break a batch.
enum class BlendMode : uint8_t { Normal, Additive, Multiply, Screen, Erase };

/// Where and how something is drawn. A node that wants a change copies the state it was given; when it does so in
/// `visit`, everything but the program passes on to its subtree. Only a program breaks the batch.
struct DrawState {
    /// From the node's space to the world.
    Affine transform;
    Color tint;
    BlendMode blend = BlendMode::Normal;
    bool gray = false;
    /// Above 0 (up to 1), the colour is screened with itself times 1 + brightness: the highlight of a pressed button.
    float brightness = 0;
    /// 0 to 1: the share by which the colour moves towards white, for a hit flash.
    float flash = 0;
    /// Degrees by which every hue is turned.
    float hue = 0;
    const ProgramState* program = nullptr;

    bool operator==(const DrawState&) const = default;

    DrawState tinted(Color color) const {
        DrawState state = *this;
        state.tint = tint * color;
        return state;
    }
    DrawState transformed(const Affine& inner) const {
        DrawState state = *this;
        state.transform = transform * inner;
        return state;
    }
};
