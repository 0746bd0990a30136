#include "engine/render/Batch.h"

#include <GLES2/gl2.h>

#include <bit>

#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"

namespace {

uint8_t toByte(float share) {
    return uint8_t(std::clamp(share, 0.f, 1.f) * 255 + 0.5f);
}

void applyTarget(const Pass& pass) {
    pass.target ? pass.target->bindAsTarget() : glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, int(pass.pixels.width), int(pass.pixels.height));
    const auto column = [&](double x) { return std::lround((x - pass.area.x) * pass.pixels.width / pass.area.width); };
    const auto row = [&](double y) { return std::lround((y - pass.area.y) * pass.pixels.height / pass.area.height); };
    const Rect& clip = pass.clip;
    pass.clip == pass.area ? glDisable(GL_SCISSOR_TEST) : glEnable(GL_SCISSOR_TEST);
    glScissor(column(clip.x), row(clip.y), column(clip.right()) - column(clip.x), row(clip.top()) - row(clip.y));
}

void applyStencil(const Pass& pass) {
    const GLboolean colors = !pass.writtenBit;
    glColorMask(colors, colors, colors, colors);
    if (!pass.requiredBits && !pass.writtenBit) return glDisable(GL_STENCIL_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, pass.requiredBits | (pass.clearsBit ? 0 : pass.writtenBit), pass.requiredBits);
    glStencilMask(pass.writtenBit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void applyBlend(BlendMode blend) {
    glEnable(GL_BLEND);
    switch (blend) {
        case BlendMode::Normal:
        case BlendMode::Additive: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Multiply: return glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Screen: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
        case BlendMode::Erase: return glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void describeAttribute(ProgramCache::Attribute attribute, GLenum type, bool normalized, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, 4, type, normalized, sizeof(Batch::Vertex), reinterpret_cast<void*>(offset));
}

}  // namespace

// The buffers stay untouched, and so cost no memory, beyond what frames have needed.
Batch::Batch(FrameStats& stats)
    : stats_(stats),
      vertices_(static_cast<Vertex*>(std::malloc(kMaxVertices * sizeof(Vertex))), std::free),
      indices_(std::make_unique_for_overwrite<uint16_t[]>(kMaxIndices)) {}

Batch::~Batch() {
    if (buffers_[0] && glContext::exists()) glDeleteBuffers(2, buffers_.data());
}

void Batch::setPass(const Pass& pass) {
    pass_ = pass;
    passChanged_ = pass_ != waitingPass_;
}

bool Batch::canJoin(const TextureRegion& region, BlendMode blend, const ProgramState* program) const {
    if (passChanged_ || blend != blend_ || program != program_) return false;
    return !program || !program->getProgram()->looksAround() || region == region_;
}

int Batch::slotOf(Texture* texture) {
    for (int slot = 0; slot < textureCount_; ++slot) {
        if (textures_[slot] == texture) return slot;
    }
    if (textureCount_ == kMaxTextures) flush();
    textures_[textureCount_] = texture;
    return textureCount_++;
}

Batch::Room Batch::append(const TextureRegion& region, const DrawState& state, size_t vertexCount, size_t indexCount) {
    const bool additive = state.blend == BlendMode::Additive;
    const BlendMode blend = additive ? BlendMode::Normal : state.blend;
    const bool fits = vertexCount_ + vertexCount <= kMaxVertices && indexCount_ + indexCount <= kMaxIndices;
    if (!fits || !canJoin(region, blend, state.program)) {
        flush();
        waitingPass_ = pass_;
        passChanged_ = false;
        blend_ = blend;
        program_ = state.program;
        region_ = region;
    }

    Style style{uint8_t(slotOf(region.texture) | (additive && !pass_.writtenBit ? ProgramCache::kAdditive : 0))};
    if (state.gray || state.hue != 0 || state.brightness > 0 || state.flash > 0) {
        hasEffects_ = true;
        style.slotAndFlags |= state.gray ? ProgramCache::kGray : 0;
        style.hue = uint8_t(std::lround(state.hue / 360 * 256));
        style.brightness = toByte(state.brightness);
        style.flash = toByte(state.flash);
    }
    const Room room{&vertices_[vertexCount_], &indices_[indexCount_], uint16_t(vertexCount_), style};
    vertexCount_ += vertexCount;
    indexCount_ += indexCount;
    return room;
}

void Batch::flush() {
    if (indexCount_ == 0) return;
    ++stats_.drawCalls;
    stats_.vertices += int(vertexCount_);
    if (!rehearsal_) submit();
    vertexCount_ = indexCount_ = 0;
    textureCount_ = 0;
    hasEffects_ = false;
}

void Batch::submit() {
    applyTarget(waitingPass_);
    applyStencil(waitingPass_);
    applyBlend(blend_);
    applyProgram();
    if (!buffers_[0]) glGenBuffers(2, buffers_.data());
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, vertexCount_ * sizeof(Vertex), vertices_.get(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexCount_ * sizeof(uint16_t), indices_.get(), GL_STREAM_DRAW);
    describeAttribute(ProgramCache::kPlace, GL_FLOAT, false, offsetof(Vertex, x));
    describeAttribute(ProgramCache::kColor, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color));
    describeAttribute(ProgramCache::kStyle, GL_UNSIGNED_BYTE, false, offsetof(Vertex, style));
    glDrawElements(GL_TRIANGLES, GLsizei(indexCount_), GL_UNSIGNED_SHORT, nullptr);
}

void Batch::applyProgram() {
    const Pass& pass = waitingPass_;
    const int units = int(std::bit_ceil(unsigned(textureCount_)));
    for (int unit = units - 1; unit >= 0; --unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        textures_[std::min(unit, textureCount_ - 1)]->bind();
    }
    const auto& program = programs_.use({units, hasEffects_ || program_, pass.alphaThreshold.has_value()}, program_);
    const double scaleX = 2 / pass.area.width;
    const double scaleY = 2 / pass.area.height;
    glUniform4f(program.projection, scaleX, scaleY, -1 - pass.area.x * scaleX, -1 - pass.area.y * scaleY);
    glUniform4f(program.region, region_.left, region_.bottom, region_.width, region_.height);
    glUniform1f(program.threshold, pass.alphaThreshold.value_or(0));
}

void Batch::clearColor(Color color) {
    flush();
    if (rehearsal_) return;
    applyTarget(pass_);
    const float scale = color.a / 255.f / 255.f;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color.r * scale, color.g * scale, color.b * scale, color.a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Batch::fillStencilBit(uint8_t bit, bool set) {
    flush();
    if (rehearsal_) return;
    applyTarget(pass_);
    glStencilMask(bit);
    glClearStencil(set ? bit : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
}
