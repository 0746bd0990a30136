#pragma once

#include "engine/render/Image.h"

/// What recipes do to pixels. Lengths are in pixels.
namespace art {

enum class Blend { Over, Atop, Mask, Erase };

/// `top` at that share of its opacity, over `bottom`.
Color over(Color bottom, Color top, float coverage = 1);
/// `top` lies with its top-left corner at that column and row; what is outside it stays as it is.
void blend(Image& bottom, const Image& top, Blend mode = Blend::Over, int column = 0, int row = 0);
/// The source under a transform, on an empty image of that size.
Image transformed(const Image& source, const Affine& transform, int width, int height);

void multiply(Image& image, Color factor);
void desaturate(Image& image);
void blur(Image& image, double radius);
/// Mottles it like paper.
void addGrain(Image& image, double strength, double pixelsPerUnit);
/// Lights the upper left of the silhouette's rim and shades the lower right.
void bevel(Image& image, double radius);
void addOutline(Image& image, double width, Color color);
/// Puts the blurred silhouette behind it; a `gain` above 1 makes a glow of it.
void addShadow(Image& image, double radius, double drop, Color color, float gain = 1);

/// Smooth noise from 0 to 1 whose coarsest features are about 32 apart.
float noise(float x, float y);

}  // namespace art
