#pragma once

#include "engine/text/TextLayout.h"

class Renderer;
struct DrawState;
struct Image;

/// Draws the laid-out text in the style's colours, from glyphs as fine as the screen shows them. `drawnScale` (0 at
/// first) is kept by the caller from frame to frame, and tells a text at rest from one that is being zoomed.
/// `looksStamp`, when not 0, names the style: a caller gives a new one whenever its style changes, and the style of a
/// text whose stamp has not changed is not compared again.
void drawTextLayout(Renderer& renderer, const DrawState& state, const TextLayout& layout, const TextStyle& style,
                    double& drawnScale, uint64_t looksStamp = 0);
/// A stamp for `drawTextLayout` that no other style has had.
uint64_t newLooksStamp();

/// The same into an image, with an equal margin on all sides that holds the effects.
Image paintTextLayout(const TextLayout& layout, const TextStyle& style, double pixelsPerUnit);
