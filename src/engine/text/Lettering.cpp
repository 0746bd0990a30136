/*
 * Measures and paints text without a node, by building a temporary `TextLayout` for each call and
 * reading its size or passing it to `paintTextLayout`.
 */
#include "engine/text/Lettering.h"

#include "engine/render/Image.h"
#include "engine/text/TextPainting.h"

Size measureText(std::string_view text, const TextStyle& style, double wrapWidth) {
    return TextLayout(text, style, {.area = {wrapWidth, 0}}).size;
}

Size measureText(std::string_view text, double fontSize) {
    return measureText(text, {.size = fontSize});
}

Image rasteriseText(std::string_view text, const TextStyle& style, double density) {
    return paintTextLayout(TextLayout(text, style, {.align = TextAlign::Center}), style, density);
}
