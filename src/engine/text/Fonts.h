#pragma once

#include "engine/render/Picture.h"
#include "engine/text/FontFace.h"
#include "engine/text/PictureFont.h"

/// What a font name stands for.
struct Font {
    const FontFace* face = nullptr;
    /// Only a picture font has these.
    std::optional<TextStyle> ownStyle;
    std::map<char32_t, Ref<Picture>> pictures;

    /// The looks and size that hold for a text of that style in this font.
    const TextStyle& looksOf(const TextStyle& style) const { return ownStyle ? *ownStyle : style; }
    const Picture* findPicture(char32_t character) const;
    double advance(char32_t character, double size) const;
};

/// A character's pixels, white with its coverage as alpha.
struct GlyphPicture {
    /// Null for a blank.
    Ref<Picture> picture;
    Rect pixelBox;
};

/// Finds fonts by name, and keeps the pictures of the glyphs in use. A font that is missing or damaged is reported
/// once and stands for the default one.
class Fonts {
public:
    const Font& get(std::string_view name);
    /// Valid until the next call.
    const GlyphPicture& glyph(const FontFace& face, char32_t character, const GlyphShape& shape);
    void setSource(PictureFontSource source) { source_ = std::move(source); }

private:
    struct GlyphKey {
        const FontFace* face;
        char32_t character;
        GlyphShape shape;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphHash {
        size_t operator()(const GlyphKey& key) const;
    };

    Font loadPictureFont(std::string_view path);

    PictureFontSource source_;
    std::map<std::string, Font, std::less<>> fonts_;
    std::unordered_map<GlyphKey, GlyphPicture, GlyphHash> glyphs_;
};
