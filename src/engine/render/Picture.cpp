/*
 * Turns a picture into pixels on request and finds out which of them show. Each factory fills in
 * one origin: a painter, a loader, a texture or a larger picture. `rasterize` asks whichever is
 * there, a region going through its whole, and `paintingAside` packs the same work so that it can
 * outlive the picture. `PictureCoverage::of` reads a finished image in bands of rows.
 */
#include "engine/render/Picture.h"

#include "engine/render/Texture.h"

namespace {

// Never below one pixel, so that a sliver still has an image: 0.3 units at density 1 round to 0
// and give 1.
int pixelsFor(double units, double pixelsPerUnit) {
    return std::max(1, int(std::lround(units * pixelsPerUnit)));
}

Image cropped(const Image& whole, Size wholeSize, const Rect& box) {
    if (whole.isEmpty()) return {};
    // The scale comes from the image itself, since a bitmap ignores the density asked for. Rows
    // count from the top but `box` from the bottom: with 200 by 100 pixels over 100 by 50 units, a
    // box at y 5 that is 10 high starts at row (50 - 15) * 2 = 70.
    const double scaleX = whole.width / wholeSize.width;
    const double scaleY = whole.height / wholeSize.height;
    const int left = int(std::lround(box.x * scaleX));
    const int top = int(std::lround((wholeSize.height - box.top()) * scaleY));
    Image part(pixelsFor(box.width, scaleX), pixelsFor(box.height, scaleY));
    for (int y = 0; y < part.height; ++y) {
        // Position and size are rounded separately and may overshoot the whole by a pixel; the
        // border pixel is then repeated.
        for (int x = 0; x < part.width; ++x)
            part.at(x, y) =
                whole.at(std::clamp(left + x, 0, whole.width - 1), std::clamp(top + y, 0, whole.height - 1));
    }
    return part;
}

}  // namespace

Picture::Picture(Size size, Insets insets) : size_(size), insets_(insets) {}
Picture::~Picture() = default;

Ref<Picture> Picture::scalable(Size size, Painter paint, Insets insets) {
    Ref<Picture> picture = make<Picture>(size, insets);
    picture->paint_ = std::move(paint);
    return picture;
}

Ref<Picture> Picture::bitmap(Size size, Loader load, Insets insets) {
    Ref<Picture> picture = make<Picture>(size, insets);
    picture->load_ = std::move(load);
    return picture;
}

Ref<Picture> Picture::fromImage(Image image, Insets insets) {
    const Size size{double(image.width), double(image.height)};
    return bitmap(
        size, [image = std::move(image)] { return image; }, insets);
}

Ref<Picture> Picture::fromTexture(Size size, const Ref<Texture>& texture) {
    Ref<Picture> picture = make<Picture>(size, Insets{});
    picture->texture_ = texture;
    return picture;
}

Ref<Picture> Picture::region(Rect box, Insets insets) {
    Ref<Picture> part = make<Picture>(box.size(), insets);
    part->whole_ = this;
    part->boxInWhole_ = box;
    return part;
}

Image Picture::rasterize(double pixelsPerUnit) const {
    if (size_.width <= 0 || size_.height <= 0) return {};
    // A whole without a size gives an empty image, and `cropped` returns before dividing by that
    // size.
    if (whole_) return cropped(whole_->rasterize(pixelsPerUnit), whole_->size_, boxInWhole_);
    if (paint_) return paint_(pixelsFor(size_.width, pixelsPerUnit), pixelsFor(size_.height, pixelsPerUnit));
    return load_ ? load_() : Image();
}

std::function<Image()> Picture::paintingAside(double pixelsPerUnit) const {
    if (!paintableAside_ || size_.width <= 0 || size_.height <= 0) return {};
    // A region or a texture has neither painter nor loader, so it gives an empty function here.
    if (!paint_) return load_;
    return [paint = paint_, width = pixelsFor(size_.width, pixelsPerUnit),
            height = pixelsFor(size_.height, pixelsPerUnit)] { return paint(width, height); };
}

namespace {

using Span = PictureCoverage::Span;

// Smoothing reads one pixel beyond where a screen pixel falls; one more spares rounding.
constexpr int kMargin = 2;
/// The longest run of columns whose pixels in the rows [from, to), and those `kMargin` columns to either side, are
/// all opaque, given the columns that are opaque in those rows.
Span solidSpan(const std::vector<char>& opaqueColumns) {
    const int width = int(opaqueColumns.size());
    Span best{0, 0};
    for (int x = 0; x < width;) {
        if (!opaqueColumns[size_t(x)]) {
            ++x;
            continue;
        }
        int end = x;
        while (end < width && opaqueColumns[size_t(end)]) ++end;
        // The margin is cut off only where something less than opaque follows; at the image's own
        // sides there is nothing beyond. In 100 columns, a run over 10 to 49 gives 12 to 48. A run
        // too short for its margins comes out negative and never beats `best`.
        const int left = x == 0 ? 0 : x + kMargin, right = end == width ? width : end - kMargin;
        if (right - left > best.right - best.left) best = {uint16_t(left), uint16_t(right)};
        x = end;
    }
    return best;
}

}  // namespace

std::shared_ptr<const PictureCoverage> PictureCoverage::of(const Image& image) {
    constexpr int kLeastArea = 128 * 128;
    const int width = image.width, height = image.height;
    if (width * height < kLeastArea || width > UINT16_MAX) return nullptr;
    auto coverage = std::make_shared<PictureCoverage>();
    coverage->width = width;
    coverage->height = height;
    coverage->opaque = std::ranges::all_of(image.pixels, [](Color pixel) { return pixel.a == 255; });
    std::vector<char> shown(static_cast<size_t>(width)), solid(static_cast<size_t>(width));
    for (int top = 0; top < height; top += kBand) {
        // The band's rows, and those beyond that smoothing reads.
        const int from = std::max(0, top - kMargin), to = std::min(height, top + kBand + kMargin);
        // `shown` gathers with "or" and `solid` with "and", so they start each band at 0 and 1.
        std::ranges::fill(shown, 0);
        std::ranges::fill(solid, 1);
        for (int y = from; y < to; ++y) {
            const Color* row = &image.pixels[size_t(y) * width];
            for (int x = 0; x < width; ++x) {
                shown[size_t(x)] |= row[x].a != 0 ? 1 : 0;
                solid[size_t(x)] &= row[x].a == 255 ? 1 : 0;
            }
        }
        const auto left = std::find(shown.begin(), shown.end(), 1);
        const auto right = std::find(shown.rbegin(), shown.rend(), 1);
        if (left == shown.end()) {
            // An empty band still gets its entry in both lists, which share one index.
            coverage->bands.push_back({0, 0});
            coverage->solid.push_back({0, 0});
            continue;
        }
        // Columns 10 to 49 of 200 give 8 to 52, the right end being one past the last.
        coverage->bands.push_back({uint16_t(std::max(0, int(left - shown.begin()) - kMargin)),
                                   uint16_t(std::min(width, int(shown.rend() - right) + kMargin))});
        coverage->solid.push_back(coverage->opaque ? Span{0, 0} : solidSpan(solid));
    }
    return coverage;
}
