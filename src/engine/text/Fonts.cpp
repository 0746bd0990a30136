/*
 * Resolves font names to `Font` entries and keeps the pictures of painted glyphs. `Fonts::get`
 * looks the name up and on a miss loads either an outline face or, for a picture font, a
 * description with its pictures. The result is stored even when it is a fallback, so a bad name is
 * not resolved again. `Fonts::glyph` stores one picture per face, character and shape, and hands
 * it a callback that paints the pixels.
 */
#include "engine/text/Fonts.h"

#include "engine/core/Findings.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "engine/render/Pictures.h"
#include "engine/text/Utf8.h"

namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf";
constexpr size_t kMaxGlyphs = 12000;
constexpr double kMaxPictureFontSize = 512;

// Tries the named file, then the default name, then the system path. The recursion ends after one
// step, because the second call already has the default name.
const FontFace* loadFace(std::string_view name) {
    const std::string path = files().fullPathForFilename(name);
    if (!path.empty()) {
        if (const FontFace* face = FontFace::open(path)) return face;
        printError("%s: not a usable font", name);
    }
    if (name != kDefaultFont) {
        // An empty name takes the default silently, and a file that exists but will not open has
        // been reported above.
        if (path.empty() && !name.empty()) noteUnresolved("font", name);
        return loadFace(kDefaultFont);
    }
    const FontFace* face = FontFace::open(kSystemFont);
    if (!face) fail("%s: the game's font is not installed", kSystemFont);
    return face;
}

PictureFont parsePictureFont(std::string_view json) {
    const Value file = parseJson(json);
    PictureFont font;
    TextStyle& style = font.style;
    style.size = file["size"].asReal();
    if (style.size <= 0 || style.size > kMaxPictureFontSize) fail("\"size\" is missing or out of range");
    // An unreadable colour leaves the style's default in place, while `bottomColor` is simply left
    // unset.
    style.color = Color::parse(file["color"].text()).value_or(style.color);
    style.bottomColor = Color::parse(file["bottomColor"].text());
    style.outlineColor = Color::parse(file["outlineColor"].text()).value_or(style.outlineColor);
    style.outlineSize = file["outlineSize"].asReal();
    style.letterSpacing = file["letterSpacing"].asReal();
    style.bold = file["bold"].asBool();
    for (const auto& [character, picture] : file["glyphs"].entries()) {
        const std::u32string key = utf8::decode(character.toString());
        // The key must be a single code point; a letter followed by a separate combining mark
        // counts as two and is refused.
        if (key.size() != 1) fail("the glyph \"%s\" is not one character", character);
        font.glyphs[key[0]] = picture.text();
    }
    return font;
}

Image paintGlyph(const FontFace& face, char32_t character, const GlyphShape& shape) {
    const Rect box = face.pixelBox(character, shape);
    const std::vector<uint8_t> coverage = face.coverage(character, shape);
    Image image(int(box.width), int(box.height));
    // Box and coverage come from the same character and shape, so the indices of both pixel arrays
    // match.
    for (size_t i = 0; i < coverage.size(); ++i) image.pixels[i] = Color().withAlpha(coverage[i]);
    return image;
}

}  // namespace

void setPictureFontSource(PictureFontSource source) {
    service<Fonts>().setSource(std::move(source));
}

const Picture* Font::findPicture(char32_t character) const {
    const auto found = pictures.find(character);
    return found == pictures.end() ? nullptr : found->second.get();
}

double Font::advance(char32_t character, double size) const {
    const Picture* picture = findPicture(character);
    // A picture advances by its own width, whatever `size` is asked for.
    return picture ? picture->getSize().width : face->metrics(character).advance * size;
}

const Font& Fonts::get(std::string_view name) {
    if (const auto found = fonts_.find(name); found != fonts_.end()) return found->second;
    Font font = isPictureFont(name) ? loadPictureFont(name) : Font{.face = loadFace(name)};
    // Map nodes do not move, so the returned reference survives the loading of further fonts.
    return fonts_.emplace(name, std::move(font)).first->second;
}

Font Fonts::loadPictureFont(std::string_view path) {
    std::optional<PictureFont> described;
    try {
        // A real file comes before the source. One that fails to parse goes straight to the
        // fallback, without asking the source.
        if (const auto json = files().read(path)) {
            described = parsePictureFont(*json);
        } else if (!source_ || !(described = source_(path))) {
            noteUnresolved("font", path);
        }
    } catch (const std::exception& error) {
        printError("%s: %s", path, error.what());
    }
    if (!described) described = PictureFont{{.size = 26, .outlineSize = 2}};

    Font font{.face = loadFace(described->style.font), .ownStyle = described->style};
    for (const auto& [character, picturePath] : described->glyphs) {
        // A picture that cannot be had is left out, so its character is measured with the outline
        // face instead.
        if (const Ref<Picture> picture = pictures().get(picturePath)) font.pictures[character] = picture;
    }
    return font;
}

const GlyphPicture& Fonts::glyph(const FontFace& face, char32_t character, const GlyphShape& shape) {
    // The face's address can serve as a key because `FontFace::open` returns the same object for a
    // path each time.
    const GlyphKey key{&face, character, shape};
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;

    // What is still on the screen comes back within a frame.
    if (glyphs_.size() >= kMaxGlyphs) glyphs_.clear();
    GlyphPicture glyph{.pixelBox = face.pixelBox(character, shape)};
    if (!glyph.pixelBox.isEmpty()) {
        // The callback holds its own copy of the key and so does not depend on the map entry,
        // which may be cleared.
        glyph.picture =
            Picture::bitmap(glyph.pixelBox.size(), [key] { return paintGlyph(*key.face, key.character, key.shape); });
    }
    return glyphs_.emplace(key, std::move(glyph)).first->second;
}

// The character fills the low 21 bits, the size in quarters starts above it, and the growth at bit
// 33. Sizes 20 and 20.1 both give 80 and collide, as do shapes that differ in bold or blur; the
// key's equality tells them apart.
size_t Fonts::GlyphHash::operator()(const GlyphKey& key) const {
    return key.character ^ size_t(key.shape.size * 4) << 21 ^ size_t(key.shape.grow * 4) << 33;
}
