/*
 * Finds the texture region that holds a picture's pixels at a wanted density, and paints them when
 * no rendition comes close enough. Small renditions share pages, where they are packed in shelves;
 * larger ones get a texture of their own, a backdrop. beginFrame comes before any look-up, since
 * it sets the frame number, the density and the epoch that the look-ups rely on. A region kept by
 * a caller holds only while the epoch stands, so whatever drops or adds textures or renditions
 * starts a new one. Painting ahead leaves an image with the picture, which the next painting uses
 * up.
 */
#include "engine/render/TextureStore.h"

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/platform/Io.h"

namespace {

constexpr int kPageSide = 2048;
constexpr size_t kPagesKept = 6;
constexpr int kBorder = 1;
constexpr int kLongestPackedSide = 1024;
constexpr int kLargestPackedArea = 400 * 400;
constexpr int kLongestSide = 4096;
constexpr int kLongestEnlargedSide = 2048;

constexpr uint64_t kBackdropIdleFrames = 1200;
constexpr size_t kBackdropBytesKept = 128 << 20;
/// While the window is being dragged to another size, the old pixels serve.
constexpr uint64_t kResizeSettleFrames = 20;

// A rendition serves until it is stretched or shrunk by more than this.
constexpr float kMostStretch = 1.2f;
// Just over two, so that a rendition of exactly twice the wanted density still serves.
constexpr float kMostShrink = 2.05f;
// The range of renditions, as multiples of the screen's density.
constexpr float kCoarsest = 0.25f;
constexpr float kFinest = 16;
/// Marks the renditions of a rehearsal, which have no pixels.
constexpr float kStandInDensity = 0;
/// Marks the pixels of a bitmap painted ahead, as they were made.
constexpr float kAsMade = 0;

// Both limits count: 1000 x 100 is packed, but 1000 x 200 is not, as its area exceeds 160000. What
// passes also fits on an empty page with its border, which reserve relies on.
bool isPacked(double width, double height) {
    return std::max(width, height) <= kLongestPackedSide && width * height <= kLargestPackedArea;
}

/// Few distinct scales, so that a picture that grows or shrinks is painted a few times only.
float steppedScale(float scale) {
    if (scale > kMostStretch) return std::exp2(std::ceil(2 * std::log2(scale / 1.1f)) / 2);
    return scale * kMostShrink >= 1 ? 1 : std::exp2(std::ceil(std::log2(scale)));
}

/// Epochs are unique across stores, so that a region kept from a store that has gone is never taken for one of the
/// next store's.
uint64_t newEpoch() {
    static uint64_t last = 0;
    return ++last;
}

}  // namespace

void TextureStore::changed() {
    epoch_ = newEpoch();
}

void TextureStore::beginFrame(double density, bool rehearsal) {
    ++frame_;
    // A rehearsal finds the stand-ins, and a real frame the painted renditions.
    if (epoch_ == 0 || rehearsal_ != rehearsal) changed();
    rehearsal_ = rehearsal;
    paintCount_ = 0;
    paintedPixels_ = 0;
    // Each further change puts the repainting off again: after changes in frames 100 and 110 it
    // comes in frame 130. The very first density sets no such date, as nothing has been painted
    // yet.
    if (screenDensity_ != 0 && screenDensity_ != float(density)) repaintFrame_ = frame_ + kResizeSettleFrames;
    if (screenDensity_ != float(density)) changed();
    screenDensity_ = float(density);
    if (repaintFrame_ == frame_) {
        // Renditions whose texture goes with these count as missing, so their pictures are painted
        // anew when next drawn.
        pages_.clear();
        backdrops_.clear();
        changed();
    }
    freeUnusedBackdrops();
}

// Runs before the frame draws anything, so what is on screen was last used in the frame before.
void TextureStore::freeUnusedBackdrops() {
    const size_t held = backdrops_.size();
    std::erase_if(backdrops_, [this](const Backdrop& backdrop) {
        // A backdrop last used in frame 100 goes in frame 1301, or sooner if its picture is gone.
        return !backdrop.picture || backdrop.texture->lastUse + kBackdropIdleFrames < frame_;
    });
    if (backdrops_.size() != held) changed();
    size_t bytes = 0;
    for (const Backdrop& backdrop : backdrops_) bytes += backdrop.texture->getByteCount();
    while (bytes > kBackdropBytesKept) {
        const auto oldest = std::ranges::min_element(backdrops_, {}, [](auto& held) { return held.texture->lastUse; });
        // When even the oldest was drawn in the last frame, all that remain are in use. They are
        // kept although they exceed the budget, since freeing them would mean painting them again
        // at once.
        if (oldest->texture->lastUse + 1 >= frame_) return;
        bytes -= oldest->texture->getByteCount();
        backdrops_.erase(oldest);
        changed();
    }
}

std::string TextureStore::describe() const {
    size_t bytes = 0;
    for (const Page& page : pages_) bytes += page.texture->getByteCount();
    for (const Backdrop& backdrop : backdrops_) bytes += backdrop.texture->getByteCount();
    return formatText("textures: %d pages, %d backdrops, %d KB", pages_.size(), backdrops_.size(), bytes / 1024);
}

std::string TextureStore::describe(const Texture* texture) const {
    for (const Backdrop& backdrop : backdrops_) {
        if (backdrop.texture.get() == texture && backdrop.picture && !backdrop.picture->getPath().empty())
            return backdrop.picture->getPath();
    }
    const bool page = std::ranges::any_of(pages_, [&](const Page& held) { return held.texture.get() == texture; });
    return formatText("%s of %dx%d", page ? "a page" : "a texture", texture->getWidth(), texture->getHeight());
}

// The quick way for a picture drawn again at the same density: nothing is searched while the epoch
// stands.
TextureRegion TextureStore::locate(const Picture& picture, float density, KeptRegion& kept) {
    if (kept.epoch == epoch_ && kept.picture == &picture && kept.density == density) {
        // The use must be noted here too, or a picture found this way would look idle and lose its
        // texture.
        if (kept.texture) kept.texture->lastUse = frame_;
        return kept.region();
    }
    const TextureRegion region = locate(picture, density);
    // Taken after the look-up, which may have painted.
    kept.keep(picture, density, epoch_, region);
    return region;
}

TextureRegion TextureStore::locate(const Picture& picture, float density) {
    if (picture.texture_) return {picture.texture_.get()};
    if (picture.whole_) {
        // A part has no pixels of its own: the whole is located, which also notes its use, and the
        // part's box is scaled into that region. If a whole 100 units wide spans 0.5 of the
        // texture, a part at x = 20 starts 0.1 further right.
        const TextureRegion whole = locate(*picture.whole_, density);
        const Rect& box = picture.boxInWhole_;
        const double x = whole.width / picture.whole_->size_.width;
        const double y = whole.height / picture.whole_->size_.height;
        return {whole.texture,        float(whole.left + box.x * x), float(whole.bottom + box.y * y),
                float(box.width * x), float(box.height * y),         nullptr};
    }
    // A picture that failed to paint is not tried again.
    if (picture.damaged_) return {};

    const Picture::Rendition* rendition = findRendition(picture, limitDensity(picture, density));
    if (!rendition) {
        // Renditions that have lost their texture are cleared away, and the new epoch has every
        // kept region chosen afresh from what is left and what is added.
        std::erase_if(picture.renditions_, [](const Picture::Rendition& old) { return !old.texture; });
        changed();
        rehearsal_ ? addStandIn(picture) : addRendition(picture, density);
        if (picture.damaged_) return {};
        // Both ways of adding put the new rendition last.
        rendition = &picture.renditions_.back();
    }
    Texture* texture = rendition->texture.get();
    texture->lastUse = frame_;
    return {texture,           rendition->left,           rendition->bottom, rendition->width,
            rendition->height, rendition->coverage.get(), rendition->opaque, rendition->opaqueCentre};
}

// Bounds the density so that near sizes share renditions and textures stay within reach. A bitmap
// ranges from a quarter of its own density up to all of it, once that is known.
float TextureStore::limitDensity(const Picture& picture, float density) const {
    if (picture.bitmapDensity_ > 0)
        return std::clamp(density, picture.bitmapDensity_ * kCoarsest, picture.bitmapDensity_);
    const auto side = float(std::max(picture.size_.width, picture.size_.height));
    // At a screen density of 2, a picture with a longest side of 3000 is held to about 1.37, or
    // 4096 pixels, while one of 100 may be enlarged up to 20.48, or 2048 pixels.
    const float finest = std::max(std::min(screenDensity_, kLongestSide / side), kLongestEnlargedSide / side);
    return std::min(std::clamp(density, screenDensity_ * kCoarsest, screenDensity_ * kFinest), finest);
}

const Picture::Rendition* TextureStore::findRendition(const Picture& picture, float density) const {
    const Picture::Rendition* best = nullptr;
    for (const Picture::Rendition& rendition : picture.renditions_) {
        if (!rendition.texture) continue;
        if (rehearsal_) return &rendition;
        if (rendition.density * kMostStretch < density || rendition.density > density * kMostShrink) continue;
        if (!best || std::abs(rendition.density - density) < std::abs(best->density - density)) best = &rendition;
    }
    return best;
}

float TextureStore::paintedDensity(const Picture& picture, float density) const {
    const float scale = limitDensity(picture, density) / screenDensity_;
    // Limited a second time, because stepping up may go past the finest density allowed.
    return limitDensity(picture, screenDensity_ * steppedScale(scale));
}

// Prepares the image that the next drawing at the screen's density would need, for the whole if
// the picture is a part. Nothing is painted before the first frame has set a density, in a
// rehearsal, or when a rendition or a prepared image is already there; `done` is handed on all the
// same.
void TextureStore::paintAhead(const Picture& picture, Task done) {
    const Picture& whole = picture.whole_ ? *picture.whole_ : picture;
    std::function<Image()> painting;
    float density = 0;
    if (screenDensity_ > 0 && !rehearsal_ && !whole.damaged_) {
        // A bitmap is made once, at its own density, and its renditions are taken from that.
        density = whole.paint_ ? paintedDensity(whole, screenDensity_) : kAsMade;
        const bool shown = whole.paint_
                               ? findRendition(whole, limitDensity(whole, screenDensity_)) != nullptr
                               : std::ranges::any_of(whole.renditions_, [](auto& held) { return bool(held.texture); });
        const bool prepared = whole.prepared_ && whole.prepared_->density == density;
        if (!shown && !prepared) painting = whole.paintingAside(density);
    }
    if (!painting) return io().runInBackground([] {}, done);
    // Shared by the two steps: the work fills it, and the step after moves it into the picture.
    const auto image = std::make_shared<Image>();
    // A recipe that fails, or sets text, is painted when it is drawn, which reports what is wrong with it.
    const auto work = [image, painting = std::move(painting)] {
        try {
            *image = painting();
        } catch (...) {
            *image = {};
        }
    };
    const auto keep = [image, density, done, target = Weak<const Picture>(whole)] {
        // The picture may have gone in the meantime, and then the image is dropped. An empty one
        // is not kept either, so that drawing paints it and meets the error itself.
        if (target && !image->isEmpty())
            target->prepared_ = std::make_unique<Picture::Prepared>(Picture::Prepared{density, std::move(*image)});
        done();
    };
    io().runInBackground(work, {&io(), keep});
}

// `density` is what is wanted, and becomes what was made.
Image TextureStore::paint(const Picture& picture, float& density) {
    if (picture.paint_) {
        density = paintedDensity(picture, density);
        // Moved out whether it fits or not, so a prepared image serves once at most. The densities
        // can be compared exactly, as both come from paintedDensity; one made for another screen
        // density is discarded.
        if (const std::unique_ptr<Picture::Prepared> prepared = std::move(picture.prepared_);
            prepared && prepared->density == density)
            return std::move(prepared->image);
        ++paintCount_;
        Image image = picture.rasterize(density);
        paintedPixels_ += double(image.width) * image.height;
        return image;
    }
    Image image;
    if (const std::unique_ptr<Picture::Prepared> prepared = std::move(picture.prepared_);
        prepared && prepared->density == kAsMade) {
        image = std::move(prepared->image);
    } else {
        ++paintCount_;
        image = picture.rasterize();
        paintedPixels_ += double(image.width) * image.height;
    }
    if (image.isEmpty()) return image;
    while (std::max(image.width, image.height) > kLongestSide) image = image.halved();
    // Must be set before the limit below is asked for, which depends on it.
    picture.bitmapDensity_ = float(image.width / picture.size_.width);
    const float wanted = limitDensity(picture, density);
    // A bitmap of density 4 that is wanted at 1 is halved once: 4 exceeds 2.05, but 2 does not.
    // `density` ends as that of the image returned.
    for (density = picture.bitmapDensity_; density > wanted * kMostShrink; density /= 2) image = image.halved();
    return image;
}

void TextureStore::addRendition(const Picture& picture, float density) {
    Image image;
    trap([&] { image = paint(picture, density); });
    // A failure leaves the image empty, and that alone marks the picture as damaged.
    picture.damaged_ = image.isEmpty();
    if (picture.damaged_) return;

    if (!isPacked(image.width, image.height)) {
        Texture& texture = addBackdrop(picture, image.width, image.height);
        texture.upload(image, 0, 0, 0);
        picture.renditions_.push_back({density, texture, 0, 0, 1, 1, PictureCoverage::of(image)});
        markOpaque(picture, image);
        return;
    }
    // The room includes the border, but the region recorded below leaves it out. Smoothing at the
    // edges then meets repeated pixels instead of a neighbour's.
    const Place place = reserve(image.width + 2 * kBorder, image.height + 2 * kBorder);
    // A page is filled and never painted over: what was drawn from it is unchanged.
    place.texture->uploadAside(image, place.x + kBorder, place.y + kBorder, kBorder);
    const auto fraction = [](int pixels) { return float(pixels) / kPageSide; };
    picture.renditions_.push_back({density, place.texture, fraction(place.x + kBorder), fraction(place.y + kBorder),
                                   fraction(image.width), fraction(image.height), PictureCoverage::of(image)});
    markOpaque(picture, image);
}

// Fills in the newest rendition, so it must follow the one it describes into the list.
void TextureStore::markOpaque(const Picture& picture, const Image& image) {
    const auto solid = [&](int left, int top, int right, int bottom) {
        for (int y = std::max(0, top); y < std::min(image.height, bottom); ++y) {
            const Color* row = &image.pixels[size_t(y) * image.width];
            if (!std::all_of(row + std::max(0, left), row + std::min(image.width, right),
                             [](Color pixel) { return pixel.a == 255; }))
                return false;
        }
        return true;
    };
    Picture::Rendition& rendition = picture.renditions_.back();
    rendition.opaque = solid(0, 0, image.width, image.height);
    // Smoothing reads up to a pixel beyond the centre's edges.
    const Insets& insets = picture.insets_;
    const double x = image.width / picture.size_.width, y = image.height / picture.size_.height;
    // With 30 pixels for 30 units and insets of 10, this checks pixels 9 to 20, one more on each
    // side than the centre's 10 to 19.
    const int left = int(std::floor(insets.left * x)) - 1, right = image.width - int(std::floor(insets.right * x)) + 1;
    const int top = int(std::floor(insets.top * y)) - 1, bottom = image.height - int(std::floor(insets.bottom * y)) + 1;
    rendition.opaqueCentre = rendition.opaque || (left < right && top < bottom && solid(left, top, right, bottom));
}

void TextureStore::addStandIn(const Picture& picture) {
    const Size pixels = picture.size_ * screenDensity_;
    // Small pictures share one page and large ones get a texture each, much as when painted, but
    // at the cost of a single pixel.
    Texture& texture = isPacked(pixels.width, pixels.height) ? *standInPage_ : addBackdrop(picture, 1, 1);
    picture.renditions_.push_back({kStandInDensity, texture, 0, 0, 1, 1});
}

Texture& TextureStore::addBackdrop(const Picture& picture, int width, int height) {
    backdrops_.push_back({make<Texture>(width, height), picture});
    return *backdrops_.back().texture;
}

// Takes the first page with room. Only when none has any is a page added, and at six pages the one
// unused for longest makes way, with all its renditions.
TextureStore::Place TextureStore::reserve(int width, int height) {
    for (Page& page : pages_) {
        if (const std::optional<Place> place = reserveOn(page, width, height)) return *place;
    }
    if (pages_.size() >= kPagesKept) {
        // The texture itself lasts to the end of the frame, so what has been drawn from it is safe.
        pages_.erase(std::ranges::min_element(pages_, {}, [](const Page& page) { return page.texture->lastUse; }));
        changed();
    }
    pages_.push_back({make<Texture>(kPageSide, kPageSide)});
    // Never empty, because only sizes that isPacked accepts come here.
    return *reserveOn(pages_.back(), width, height);
}

std::optional<TextureStore::Place> TextureStore::reserveOn(Page& page, int width, int height) {
    constexpr int kShelfStep = 8;
    // Rounded up to a multiple of 8, so that pictures of nearly the same height share a shelf: 52
    // becomes 56.
    const int shelfHeight = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    auto shelf = std::ranges::find_if(page.shelves, [&](const Shelf& row) {
        // A height of 52 accepts shelves from 52 to 74, since 56 * 4 / 3 is 74. A taller shelf
        // would waste too much of its room.
        return row.height >= height && row.height <= shelfHeight * 4 / 3 && row.used + width <= kPageSide;
    });
    if (shelf == page.shelves.end()) {
        // Shelves are stacked without gaps, so the last one's end is where the free part begins.
        // Room is never given back singly, only with the whole page.
        const int top = page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().height;
        if (top + shelfHeight > kPageSide) return {};
        shelf = page.shelves.insert(shelf, {top, shelfHeight, 0});
    }
    // The old fill mark is the place's x, and the mark moves on by the width.
    return Place{page.texture.get(), std::exchange(shelf->used, shelf->used + width), shelf->y};
}
