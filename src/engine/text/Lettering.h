#pragma once

#include "engine/text/TextStyle.h"

struct Image;

// Text without a node. None of it needs a drawing context.

/// The size that a label would take with this text; lines break at `wrapWidth` when it is above 0.
Size measureText(std::string_view text, const TextStyle& style, double wrapWidth = 0);
/// As above, in the default font.
Size measureText(std::string_view text, double fontSize);

/// The text as a picture at `density` pixels per design unit, lines centred, with an equal margin on all sides that
/// holds its outline, shadow and glow.
Image rasteriseText(std::string_view text, const TextStyle& style, double density = 1);
