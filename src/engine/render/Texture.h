#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Image.h"

/// How a texture that frames are painted into and copied out of whole lays out its pixels: as the window does, it may
/// keep them in the window's byte order and with the top row first, where a copy between the two is then a plain copy
/// of memory. What is drawn into it lands where it would in any texture; only copies see the difference.
struct TextureLayout {
    bool windowByteOrder = false;
    bool topRowFirst = false;
    /// Without a stencil buffer, masks cannot be drawn into it.
    bool stencil = true;

    bool operator==(const TextureLayout&) const = default;
};

/// Pixels on the graphics card, premultiplied and with the bottom row first. GL is not called until they are needed.
class Texture : public RefCounted {
public:
    using Layout = TextureLayout;

    Texture(int width, int height, Layout layout = {})
        : width_(width), height_(height), layout_(layout), version_(newVersion()) {}
    Texture(const Texture&) = delete;
    ~Texture() override;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    size_t getByteCount() const { return size_t(width_) * height_ * sizeof(Color); }

    /// Puts the image's bottom-left corner at (x, y), and repeats its edges over a border of that many pixels.
    void upload(const Image& image, int x, int y, int border);
    /// The same into a part of it that nothing has been drawn from, and which nothing drawn so far reads: the pixels
    /// that were drawn from it stay as they were, and so does its version.
    void uploadAside(const Image& image, int x, int y, int border);
    /// Binds it to the active texture unit.
    void bind();
    /// Whether what is drawn from it, once bound, blends the four texels nearest to each pixel's centre, or takes the
    /// nearest one alone; it starts smooth.
    void setSmooth(bool smooth);
    /// Makes it what GL draws into, with a stencil buffer unless its layout has none.
    void bindAsTarget();
    /// Makes it what GL copies pixels out of; what it draws into is to be bound after.
    void bindAsCopySource();
    const Layout& getLayout() const { return layout_; }
    /// Until then, the pixels of a texture that nothing was uploaded to are undefined.
    bool hasBeenTarget() const { return framebuffer_ != 0; }
    /// Its pixels, top row first; reading them leaves them as they are.
    Image read();

    /// Changes whenever its pixels may have changed, and differs from that of every other texture.
    uint64_t getVersion() const { return version_; }
    /// Notes that something was drawn into it.
    void touch() { version_ = newVersion(); }

    /// The frame that last drew from it.
    uint64_t lastUse = 0;

private:
    static uint64_t newVersion();

    int width_;
    int height_;
    Layout layout_;
    uint64_t version_;
    unsigned name_ = 0;
    unsigned framebuffer_ = 0;
    unsigned stencil_ = 0;
    bool smooth_ = true;
};
