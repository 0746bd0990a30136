/*
 * Turns PNG and JPEG bytes into straight RGBA pixels through SDL, writes them back as PNG, and
 * shrinks them by half. `decode` first has `measure` read the header, so other formats and sizes
 * out of range are refused before SDL unpacks anything. Surfaces free themselves, also when an
 * error is thrown.
 */
#include "engine/render/Image.h"

#include <SDL_image.h>

#include "engine/core/Error.h"

namespace {

constexpr int kLongestSide = 16384;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

uint32_t bigEndian(std::string_view bytes, size_t at, size_t length) {
    uint32_t number = 0;
    // The cast keeps bytes above 0x7f from turning negative; 0x01 0x2c gives 300.
    for (const char byte : bytes.substr(at, length)) number = number << 8 | uint8_t(byte);
    return number;
}

std::optional<Size> measurePng(std::string_view bytes) {
    // The signature takes 8 bytes and the first chunk's length and name 8 more, so width and
    // height stand at 16 and 20.
    if (bytes.size() < 24 || !bytes.starts_with("\x89PNG\r\n\x1a\n")) return {};
    return Size{double(bigEndian(bytes, 16, 4)), double(bigEndian(bytes, 20, 4))};
}

std::optional<Size> measureJpeg(std::string_view bytes) {
    if (!bytes.starts_with("\xff\xd8")) return {};
    // Goes from segment to segment until one that starts a frame; 9 bytes must be left, since the
    // width ends there.
    for (size_t at = 2; at + 9 <= bytes.size() && bytes[at] == '\xff';) {
        const uint8_t marker = bytes[at + 1];
        // Of the markers 0xc0 to 0xcf, these three start no frame.
        const bool startsFrame = (marker & 0xf0) == 0xc0 && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startsFrame) return Size{double(bigEndian(bytes, at + 7, 2)), double(bigEndian(bytes, at + 5, 2))};
        // A length counts its own two bytes but not the marker's, so 16 moves on by 18; a repeated
        // 0xff is mere filling.
        at += marker == 0xff ? 1 : 2 + bigEndian(bytes, at + 2, 2);
    }
    return {};
}

}  // namespace

Image::Image(int width, int height, Color fill)
    : width(std::max(width, 0)), height(std::max(height, 0)), pixels(size_t(this->width) * this->height, fill) {}

std::optional<Size> Image::measure(std::string_view bytes) {
    std::optional<Size> size = measurePng(bytes);
    if (!size) size = measureJpeg(bytes);
    const auto isSane = [](double side) { return side >= 1 && side <= kLongestSide; };
    return size && isSane(size->width) && isSane(size->height) ? size : std::nullopt;
}

Image Image::decode(std::string_view bytes, std::string_view name) {
    // Loading the codecs on first use is not safe from two threads, unlike this static.
    [[maybe_unused]] static const int codecs = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (!measure(bytes)) fail("%s: not a PNG or JPEG picture", name);
    const Surface loaded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1), SDL_FreeSurface);
    // Brings every pixel format to the four bytes of `Color`; a failed load passes on as null to
    // the one check below.
    const Surface rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                       SDL_FreeSurface);
    if (!rgba) fail("%s: damaged picture (%s)", name, SDL_GetError());
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < image.height; ++y) {
        // Copied row by row, as a surface's rows may be padded beyond their pixels.
        const auto* row = reinterpret_cast<const Color*>(static_cast<char*>(rgba->pixels) + size_t(y) * rgba->pitch);
        std::copy_n(row, image.width, &image.at(0, y));
    }
    return image;
}

std::string Image::encodePng() const {
    std::string bytes;
    SDL_RWops sink{};
    // SDL hands the sink back at each write, which finds the string through this pointer.
    sink.hidden.unknown.data1 = &bytes;
    sink.seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return 0; };
    sink.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    // The surface borrows the pixels without copying them, so they must outlive it.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(pixels.data()), width, height, 32,
                                                             width * 4, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    if (!surface || IMG_SavePNG_RW(surface.get(), &sink, 0) != 0) fail("cannot encode a PNG: %s", SDL_GetError());
    return bytes;
}

Image Image::halved() const {
    // Rounds up, so 5 becomes 3 and 1 stays 1; the odd last column or row is then read twice.
    Image half((width + 1) / 2, (height + 1) / 2);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int i = 0; i < 4; ++i) {
                const Color c = at(std::min(2 * x + i % 2, width - 1), std::min(2 * y + i / 2, height - 1));
                // Weighted by alpha, so clear pixels lend no colour: one opaque red among three
                // clear ones gives full red at alpha 63.
                r += c.r * c.a;
                g += c.g * c.a;
                b += c.b * c.a;
                a += c.a;
            }
            // Where all four are clear the pixel keeps its clear fill, and nothing is divided by
            // 0.
            if (a > 0) half.at(x, y) = {uint8_t(r / a), uint8_t(g / a), uint8_t(b / a), uint8_t(a / 4)};
        }
    }
    return half;
}
