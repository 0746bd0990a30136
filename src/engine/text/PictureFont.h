#pragma once

#include <functional>
#include <map>
#include <string_view>

#include "engine/text/TextStyle.h"

/// What a "*.fnt" path stands for: ready-styled lettering, in which some or all characters may be pictures.
struct PictureFont {
    /// For the characters that have no picture; its size is also the line's.
    TextStyle style;
    /// Picture paths by character.
    std::map<char32_t, std::string> glyphs;
};

/// Whether the font name stands for a picture font rather than an outline font.
inline bool isPictureFont(std::string_view font) {
    return font.ends_with(".fnt");
}

/// Answers for the "*.fnt" paths that are no real file.
using PictureFontSource = std::function<std::optional<PictureFont>(std::string_view path)>;
/// Holds until the services are shut down.
void setPictureFontSource(PictureFontSource source);
