#pragma once

#include "engine/text/TextLayout.h"

class Renderer;
struct DrawState;
struct Image;

/// Draws the laid-out text in the style's colours, from glyphs as fine as the screen shows them. `drawnScale` (0 at
/// first) is kept by the caller from frame to frame, and tells a text at rest from one that is being zoomed.
void drawTextLayout(Renderer& renderer, const DrawState& state, const TextLayout& layout, const TextStyle& style,
                    double& drawnScale);

/// The same into an image, with an equal margin on all sides that holds the effects.
Image paintTextLayout(const TextLayout& layout, const TextStyle& style, double pixelsPerUnit);
