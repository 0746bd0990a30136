#include "engine/render/Picture.h"

#include "engine/render/Texture.h"

namespace {

int pixelsFor(double units, double pixelsPerUnit) {
    return std::max(1, int(std::lround(units * pixelsPerUnit)));
}

Image cropped(const Image& whole, Size wholeSize, const Rect& box) {
    if (whole.isEmpty()) return {};
    const double scaleX = whole.width / wholeSize.width;
    const double scaleY = whole.height / wholeSize.height;
    const int left = int(std::lround(box.x * scaleX));
    const int top = int(std::lround((wholeSize.height - box.top()) * scaleY));
    Image part(pixelsFor(box.width, scaleX), pixelsFor(box.height, scaleY));
    for (int y = 0; y < part.height; ++y) {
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
    if (whole_) return cropped(whole_->rasterize(pixelsPerUnit), whole_->size_, boxInWhole_);
    if (paint_) return paint_(pixelsFor(size_.width, pixelsPerUnit), pixelsFor(size_.height, pixelsPerUnit));
    return load_ ? load_() : Image();
}

std::shared_ptr<const PictureCoverage> PictureCoverage::of(const Image& image) {
    constexpr int kLeastArea = 128 * 128;
    // Smoothing reads one pixel beyond where a screen pixel falls; one more spares rounding.
    constexpr int kMargin = 2;
    const int width = image.width, height = image.height;
    if (width * height < kLeastArea || width > UINT16_MAX) return nullptr;
    std::vector<int> first(size_t(height), width), last(size_t(height), -1);
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        const Color* row = &image.pixels[size_t(y) * width];
        if (opaque) opaque = std::all_of(row, row + width, [](Color pixel) { return pixel.a == 255; });
        int x = 0;
        while (x < width && row[x].a == 0) ++x;
        if (x == width) continue;
        first[size_t(y)] = x;
        int end = width - 1;
        while (row[end].a == 0) --end;
        last[size_t(y)] = end;
    }
    auto coverage = std::make_shared<PictureCoverage>();
    coverage->width = width;
    coverage->height = height;
    coverage->opaque = opaque;
    for (int top = 0; top < height; top += kBand) {
        int left = width, right = -1;
        for (int y = std::max(0, top - kMargin); y < std::min(height, top + kBand + kMargin); ++y) {
            left = std::min(left, first[size_t(y)]);
            right = std::max(right, last[size_t(y)]);
        }
        const Span span =
            right < 0 ? Span{0, 0}
                      : Span{uint16_t(std::max(0, left - kMargin)), uint16_t(std::min(width, right + 1 + kMargin))};
        coverage->bands.push_back(span);
    }
    return coverage;
}
