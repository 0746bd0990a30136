#pragma once

#include "engine/text/TextLayout.h"

class Renderer;
struct DrawState;
struct Image;

/// Draws the laid-out text in the style's colours, from glyphs rasterised at `pixelsPerUnit`. With `snap` they are
/// set on whole pixels, which is right only when that is the true density and the text is upright.
void drawTextLayout(Renderer& renderer, const DrawState& state, const TextLayout& layout, const TextStyle& style,
                    double pixelsPerUnit, bool snap);

/// The same into an image, with an equal margin on all sides that holds the effects.
Image paintTextLayout(const TextLayout& layout, const TextStyle& style, double pixelsPerUnit);
