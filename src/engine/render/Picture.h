#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Image.h"

class Texture;

/// Where the pixels of a painted picture show: for each band of rows from the top, the columns from the first to the
/// last that are not transparent, widened so that smoothing reads nothing beyond them.
struct PictureCoverage {
    struct Span {
        /// Pixels from the left; the right end is excluded, and an empty band has both at 0.
        uint16_t left, right;
        bool operator==(const Span&) const = default;
    };
    static constexpr int kBand = 16;

    int width = 0, height = 0;
    std::vector<Span> bands;
    /// For each band, the longest run of columns over which it is opaque, and so are the pixels around it that
    /// smoothing reads: a pixel of the screen whose centre falls there shows the picture alone.
    std::vector<Span> solid;
    /// No pixel of it lets anything through.
    bool opaque = false;

    /// Null for a picture too small to gain from it.
    static std::shared_ptr<const PictureCoverage> of(const Image& image);
};

/// Something to draw, measured in design units. It has no pixels until it is first drawn, and the renderer may drop
/// them and ask again at any time. Small pictures, glyphs included, share atlas pages and therefore batches.
class Picture : public RefCounted {
public:
    /// Gives an image of exactly that many pixels.
    using Painter = std::function<Image(int width, int height)>;
    using Loader = std::function<Image()>;

    /// Painted as finely as it appears on the screen, however far it is stretched.
    static Ref<Picture> scalable(Size size, Painter paint, Insets insets = {});
    /// Has pixels of its own, as a file or a glyph does; they are spread over `size`.
    static Ref<Picture> bitmap(Size size, Loader load, Insets insets = {});
    /// One pixel to a unit.
    static Ref<Picture> fromImage(Image image, Insets insets = {});
    /// Shows what has been drawn into the texture.
    static Ref<Picture> fromTexture(Size size, const Ref<Texture>& texture);
    /// A part of this picture that shares its pixels, such as a frame of a sheet; `box` counts from the bottom-left.
    Ref<Picture> region(Rect box, Insets insets = {});

    Picture(Size size, Insets insets);
    ~Picture() override;

    Size getSize() const { return size_; }
    /// The borders that a nine-slice does not stretch.
    Insets getInsets() const { return insets_; }
    /// The path it was asked for by; empty for one made in code.
    const std::string& getPath() const { return path_; }
    void setPath(std::string_view path) { path_ = path; }

    /// The pixels, made anew; a bitmap ignores the density, and a texture gives none.
    Image rasterize(double pixelsPerUnit = 1) const;

    /// Its painter may run on another thread, ahead of the first drawing (`Renderer::paintAhead`): it reads nothing
    /// that the main thread changes, and fails there rather than set text.
    void setPaintableAside() { paintableAside_ = true; }
    /// What paints the picture at that density (a bitmap at its own) on another thread, holding nothing of the
    /// picture; null when it cannot.
    std::function<Image()> paintingAside(double pixelsPerUnit) const;

private:
    friend class TextureStore;

    /// Pixels painted ahead of the first drawing, for one density.
    struct Prepared {
        float density;
        Image image;
    };
    /// The picture at one density, somewhere on a texture.
    struct Rendition {
        float density;
        Weak<Texture> texture;
        float left, bottom, width, height;
        std::shared_ptr<const PictureCoverage> coverage;
        bool opaque = false, opaqueCentre = false;
    };

    Size size_;
    Insets insets_;
    std::string path_;
    Painter paint_;
    Loader load_;
    Ref<Texture> texture_;
    Ref<Picture> whole_;
    Rect boxInWhole_;
    mutable float bitmapDensity_ = 0;
    mutable bool damaged_ = false;
    bool paintableAside_ = false;
    mutable std::vector<Rendition> renditions_;
    mutable std::unique_ptr<Prepared> prepared_;
};
