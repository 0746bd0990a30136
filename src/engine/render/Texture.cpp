/*
 * Keeps an image's pixels in a GL texture and converts between the two forms: straight alpha with
 * the top row first in an image, premultiplied in the texture. GL objects are made on first need:
 * the texture by its first binding, the framebuffer and stencil when it first becomes a target.
 * Most methods leave their bindings changed, so callers bind what they need afterwards.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
// The extensions' header leans on the types that the core header declares, so it comes second.
#include <GLES2/gl2ext.h>

#include "engine/core/Error.h"
#include "engine/render/GlContext.h"

namespace {

// Rounds to the nearest step: a channel of 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
Color premultiplied(Color c) {
    const auto scale = [&](int channel) { return uint8_t((channel * c.a + 127) / 255); };
    return c.a == 255 ? c : Color{scale(c.r), scale(c.g), scale(c.b), c.a};
}

// Undoes the above but for rounding: 100 at alpha 128 gives 199, not 200. Alpha 0 is left alone,
// as it would divide by zero, and a channel above its alpha is capped at 255.
Color straight(Color c) {
    const auto scale = [&](int channel) { return uint8_t(std::min(255, (channel * 255 + c.a / 2) / c.a)); };
    return c.a == 255 || c.a == 0 ? c : Color{scale(c.r), scale(c.g), scale(c.b), c.a};
}

}  // namespace

Texture::~Texture() {
    // The other two objects are only made after the texture has its name, and GL ignores the
    // deletion of a name that is 0.
    if (!name_ || !glContext::exists()) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &stencil_);
    glDeleteTextures(1, &name_);
}

void Texture::bind() {
    if (name_) return glBindTexture(GL_TEXTURE_2D, name_);
    glContext::require();
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLenum format = layout_.windowByteOrder ? GL_BGRA_EXT : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width_, height_, 0, format, GL_UNSIGNED_BYTE, nullptr);
}

// Acts on whatever texture is bound to the active unit, so this one must be bound first. The
// filter is remembered, and GL is called only when it changes.
void Texture::setSmooth(bool smooth) {
    if (std::exchange(smooth_, smooth) == smooth) return;
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

uint64_t Texture::newVersion() {
    static uint64_t last = 0;
    return ++last;
}

void Texture::upload(const Image& image, int x, int y, int border) {
    touch();
    uploadAside(image, x, y, border);
}

void Texture::uploadAside(const Image& image, int x, int y, int border) {
    Image padded(image.width + 2 * border, image.height + 2 * border);
    for (int row = 0; row < padded.height; ++row) {
        // Flips the rows and repeats the outer ones. With 3 rows and a border of 1, the padded
        // rows take source rows 2, 2, 1, 0, 0. The image must have at least one pixel.
        const int sourceRow = image.height - 1 - std::clamp(row - border, 0, image.height - 1);
        const Color* from = &image.pixels[size_t(sourceRow) * image.width];
        Color* to = &padded.at(border, row);
        std::transform(from, from + image.width, to, premultiplied);
        std::fill_n(to - border, border, to[0]);
        std::fill_n(to + image.width, border, to[image.width - 1]);
    }
    bind();
    glTexSubImage2D(GL_TEXTURE_2D, 0, x - border, y - border, padded.width, padded.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    padded.pixels.data());
}

// The first call clears the colours, so anything uploaded before is lost; later calls only bind.
void Texture::bindAsTarget() {
    if (framebuffer_) return glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    bind();
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
    if (layout_.stencil) {
        glGenRenderbuffers(1, &stencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        fail("cannot draw into a texture of %d x %d pixels", width_, height_);
    // Clearing obeys the scissor and the colour mask, so both are opened first. They stay that
    // way, along with the clear colour.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Texture::bindAsCopySource() {
    // The first time, this takes over drawing as well as reading, and clears the texture.
    if (!framebuffer_) bindAsTarget();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
}

Image Texture::read() {
    // One that has not been drawn into, such as a page of pictures, is read through a framebuffer of the moment:
    // becoming a target would clear it.
    unsigned passing = 0;
    if (framebuffer_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    } else {
        bind();
        glGenFramebuffers(1, &passing);
        glBindFramebuffer(GL_FRAMEBUFFER, passing);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
    }
    Image image(width_, height_);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // A passing framebuffer gives way to the default one, while the texture's own stays bound.
    if (passing) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &passing);
    }
    // An image has its top row first.
    for (int y = 0; y < height_ / 2 && !layout_.topRowFirst; ++y)
        std::swap_ranges(&image.at(0, y), &image.at(0, y) + width_, &image.at(0, height_ - 1 - y));
    for (Color& pixel : image.pixels) pixel = straight(pixel);
    return image;
}
