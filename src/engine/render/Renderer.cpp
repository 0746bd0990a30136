// Frames, targets and clipping.
#include "engine/core/Services.h"
#include "engine/render/GlContext.h"
#include "engine/render/RendererParts.h"
#include "engine/scene/Director.h"

namespace {

constexpr int kStencilBits = 8;

/// Gives a variable another value until the end of the scope, however that is left.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : variable_(variable), previous_(std::exchange(variable, value)) {}
    ~ScopedValue() { variable_ = previous_; }

private:
    T& variable_;
    T previous_;
};

// Sets the batch's pass for a scope and puts the former one back at its end, so that nested clips,
// masks and targets unwind in order, also when an exception leaves the scope.
class ScopedPass {
public:
    ScopedPass(Batch& batch, const Pass& pass) : batch_(batch), previous_(batch.getPass()) { batch.setPass(pass); }
    ~ScopedPass() { batch_.setPass(previous_); }

private:
    Batch& batch_;
    Pass previous_;
};

Rect visibleWorld() {
    const Size size = director().getVisibleSize();
    return {0, 0, size.width, size.height};
}

}  // namespace

Renderer& renderer() {
    return service<Renderer>();
}

Renderer::Renderer() : parts_(std::make_unique<Parts>(stats_)) {}
Renderer::~Renderer() = default;

std::string Renderer::describeTextures() const {
    return parts_->store.describe();
}

void Renderer::paintAhead(const Picture& picture, Task done) {
    parts_->store.paintAhead(picture, std::move(done));
}

std::string Renderer::describeTexture(const Texture* texture) const {
    return parts_->store.describe(texture);
}

void Renderer::logDrawCalls(std::vector<DrawnCall>* calls) {
    parts_->batch.setLog(calls);
}

double Renderer::getDensity() const {
    // Between frames the stored density is still that of the last target, so the window's fit
    // scale answers instead.
    return parts_->drawing ? parts_->density : director().getFitScale();
}

Vec2 Renderer::snapToPixel(Vec2 worldPoint) const {
    const double density = getDensity();
    // At density 2 an x of 3.3 is 6.6 pixels, which rounds to 7 and gives 3.5.
    return {std::round(worldPoint.x * density) / density, std::round(worldPoint.y * density) / density};
}

Affine Renderer::snapOrigin(const Affine& transform) const {
    const Vec2 at = transform.apply({}), onPixel = snapToPixel(at);
    Affine snapped = transform;
    snapped.tx += onPixel.x - at.x;
    snapped.ty += onPixel.y - at.y;
    return snapped;
}

void Renderer::setOverlay(const Ref<Node>& overlay) {
    parts_->overlay = overlay;
}

void Renderer::clipToBox(const Rect& box, const DrawState& state, FunctionRef<void()> content) {
    constexpr double kUpright = 1e-6;
    Pass pass = parts_->batch.getPass();
    pass.clip = pass.clip.intersection(state.transform.bounds(box));
    if (pass.clip.isEmpty()) return;
    const ScopedPass clipped(parts_->batch, pass);
    // For an upright box the pass's rectangle is the whole clip. The bounds of a turned box are
    // larger than the box, so a mask in its shape cuts off the corners between the two.
    if (std::abs(state.transform.b) < kUpright && std::abs(state.transform.c) < kUpright) return content();
    clipToMask([&] { fillRect(box, Color(), {state.transform}); }, 1, false, content);
}

void Renderer::clipToMask(FunctionRef<void()> mask, double alphaThreshold, bool inverted, FunctionRef<void()> content) {
    // Each nested mask takes a stencil bit of its own. At depth 8 none is left, and the content is
    // drawn under the outer masks alone.
    if (parts_->maskDepth == kStencilBits) return content();
    // A mask clears and sets stencil bits, which a kept drawing does not hold.
    if (parts_->keeping) parts_->unkept = true;
    Batch& batch = parts_->batch;
    const auto bit = uint8_t(1 << parts_->maskDepth);
    const ScopedValue depth(parts_->maskDepth, parts_->maskDepth + 1);

    Pass masking = batch.getPass();
    masking.writtenBit = bit;
    masking.clearsBit = inverted;
    // A threshold of 1 or more means no alpha test, so the mask's whole triangles count;
    // `clipToBox` asks for that.
    masking.alphaThreshold = alphaThreshold < 1 ? std::optional(float(alphaThreshold)) : std::nullopt;
    Pass masked = batch.getPass();
    // The outer masks' bits stay required: at depth 2 the content already needs bits 1 and 2, and
    // with 4 added it needs 7.
    masked.requiredBits |= bit;

    // The bit starts clear and the mask sets it, or, when inverted, starts set and the mask clears
    // it. The content's test is then the same either way, but the fill has to come before the mask
    // draws.
    batch.fillStencilBit(bit, inverted);
    const ScopedPass scope(batch, masking);
    mask();
    batch.setPass(masked);
    content();
}

void Renderer::drawInto(Texture& texture, const Rect& area, std::optional<Color> clear, FunctionRef<void()> content) {
    if (area.isEmpty()) return;
    if (parts_->keeping) parts_->unkept = true;
    // Outside a frame nobody has readied the context, the batch or the store, so that is done
    // here; within one, the frame's own set-up holds.
    if (!parts_->drawing) {
        glContext::require();
        parts_->batch.setRehearsal(false);
        parts_->store.beginFrame(director().getFitScale(), false);
    }
    const Size pixels{double(texture.getWidth()), double(texture.getHeight())};
    const ScopedValue drawing(parts_->drawing, true);
    // Taken from the width alone: 512 pixels over an area 256 wide give 2.
    const ScopedValue density(parts_->density, pixels.width / area.width);
    const ScopedPass pass(parts_->batch, {&texture, pixels, area, area});
    if (clear) parts_->batch.clearColor(*clear);
    trap(content);
    // Flushed while the texture's pass and density still hold, since both go back to their former
    // values at the end of this scope.
    parts_->batch.flush();
}

bool Renderer::drawScreen(Texture* target, bool rehearsal) {
    const Director& stage = director();
    const Rect world = visibleWorld();
    stats_ = {};
    stats_.pixelsOfScreen = stage.getFrameSize().width * stage.getFrameSize().height;
    const bool toWindow = !target && !rehearsal;
    if (!rehearsal) parts_->batch.holdFrame();
    parts_->density = stage.getFitScale();
    parts_->store.beginFrame(parts_->density, rehearsal);
    parts_->batch.setRehearsal(rehearsal);
    const ScopedValue drawing(parts_->drawing, true);
    const ScopedPass pass(parts_->batch, {target, stage.getFrameSize(), world, world});
    parts_->batch.clearColor({0, 0, 0});
    trap([&] {
        if (Scene* scene = stage.getRunningScene()) scene->visit(*this, {});
        fillRect(world, stage.getCurtain(), {});
        if (parts_->overlay) parts_->overlay->visit(*this, {});
    });
    parts_->batch.flush();
    stats_.picturesPainted = parts_->store.getPaintCount();
    stats_.pixelsPainted = parts_->store.getPaintedPixels();
    // A rehearsal leaves before `invalid` is touched, so a redraw that the window is owed stays
    // owed.
    if (rehearsal) return false;
    // A picture into a texture always goes, and leaves the window's next frame to be drawn whatever it holds.
    if (!toWindow) parts_->invalid = true;
    // The flag is read and cleared for the window alone, as `||` stops before the exchange when
    // the target is a texture.
    return parts_->batch.showFrame(!toWindow || std::exchange(parts_->invalid, false));
}

bool Renderer::drawFrame() {
    return drawScreen(nullptr, false);
}

void Renderer::invalidate() {
    parts_->invalid = true;
    parts_->batch.renewAll();
}

void Renderer::rehearseFrame() {
    drawScreen(nullptr, true);
}

void Renderer::drawFrameInto(Texture& texture) {
    glContext::require();
    drawScreen(&texture, false);
}

Image Renderer::captureScreen() {
    const Size pixels = director().getFrameSize();
    const Ref<Texture> target = make<Texture>(int(pixels.width), int(pixels.height));
    drawFrameInto(*target);
    return target->read();
}
