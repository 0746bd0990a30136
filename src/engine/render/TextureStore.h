#pragma once

#include "engine/core/Callback.h"
#include "engine/render/Picture.h"
#include "engine/render/Texture.h"

/// Where a picture lies on a texture, in fractions of the texture.
struct TextureRegion {
    /// Null when the picture has nothing to show.
    Texture* texture = nullptr;
    float left = 0, bottom = 0, width = 1, height = 1;
    /// Where the picture shows, when it is known to leave some of itself transparent.
    const PictureCoverage* coverage = nullptr;
    /// No pixel of the picture, or none within its insets, lets anything through.
    bool opaque = false, opaqueCentre = false;

    bool operator==(const TextureRegion&) const = default;
};

/// Where a picture was found last, kept by what draws it frame after frame: while the store has painted, moved and
/// freed nothing since, the same picture at the same density lies in the same place, and is found without reading the
/// picture's renditions. Whoever keeps one holds the picture, and starts it anew when the picture changes.
/// The region's fields lie beside the others, without its padding, so that it leaves room in a cache line for what
/// else its holder draws by: a sprite reads both in one line.
struct KeptRegion {
    /// What it was found for: null until then.
    const Picture* picture = nullptr;
    /// The store's epoch when it was found.
    uint64_t epoch = 0;
    Texture* texture = nullptr;
    const PictureCoverage* coverage = nullptr;
    float left = 0, bottom = 0, width = 1, height = 1;
    float density = 0;
    bool opaque = false, opaqueCentre = false;

    TextureRegion region() const { return {texture, left, bottom, width, height, coverage, opaque, opaqueCentre}; }
    void keep(const Picture& found, float at, uint64_t since, const TextureRegion& region) {
        *this = {&found,      since, region.texture, region.coverage, region.left, region.bottom, region.width,
                 region.height, at,   region.opaque,  region.opaqueCentre};
    }
};

/// Gives pictures their pixels when they are drawn. Small ones are packed into shared pages, of which the one longest
/// unused makes way when there are too many; backdrops get a texture each, which is freed when it goes unused.
class TextureStore {
public:
    /// `density` is the screen's. In a rehearsal nothing is painted.
    void beginFrame(double density, bool rehearsal);
    /// The picture, fit to be shown at that many pixels per unit of its own size.
    TextureRegion locate(const Picture& picture, float density);
    /// The same, found where it was last time while nothing in the store has changed since.
    TextureRegion locate(const Picture& picture, float density, KeptRegion& kept);
    /// Paints the picture on the worker thread as its first drawing on this screen at its own size would, and keeps
    /// the pixels for that drawing, which then only uploads them; `done` is called in a later frame, once they are
    /// kept or there was nothing to paint. Before the first frame nothing is drawn, and nothing is painted ahead.
    void paintAhead(const Picture& picture, Task done);
    /// The pictures painted since the frame began, and their pixels; those painted ahead are not counted.
    int getPaintCount() const { return paintCount_; }
    double getPaintedPixels() const { return paintedPixels_; }
    /// Changes whenever something is painted, moved or freed, after which regions kept so far no longer hold.
    uint64_t getEpoch() const { return epoch_; }
    /// A region kept since the present epoch began is drawn from in this frame.
    void noteUse(Texture& texture) const { texture.lastUse = frame_; }
    /// How many pages and backdrops are held, and their bytes.
    std::string describe() const;
    /// The path of the picture that has the texture to itself, or else the texture's size.
    std::string describe(const Texture* texture) const;

private:
    /// A row of a page, filled from the left.
    struct Shelf {
        int y, height, used;
    };
    struct Page {
        Ref<Texture> texture;
        std::vector<Shelf> shelves;
    };
    struct Backdrop {
        Ref<Texture> texture;
        Weak<const Picture> picture;
    };
    struct Place {
        Texture* texture;
        int x, y;
    };

    const Picture::Rendition* findRendition(const Picture& picture, float density) const;
    float limitDensity(const Picture& picture, float density) const;
    void addRendition(const Picture& picture, float density);
    /// Notes whether the newest rendition lets anything through, on the whole and within the insets.
    static void markOpaque(const Picture& picture, const Image& image);
    void addStandIn(const Picture& picture);
    Image paint(const Picture& picture, float& density);
    /// The density at which a picture with a painter that is wanted at `density` is painted.
    float paintedDensity(const Picture& picture, float density) const;
    Place reserve(int width, int height);
    static std::optional<Place> reserveOn(Page& page, int width, int height);
    Texture& addBackdrop(const Picture& picture, int width, int height);
    void freeUnusedBackdrops();
    /// Something was painted, moved or freed: every region kept so far must be looked up again.
    void changed();

    std::vector<Page> pages_;
    std::vector<Backdrop> backdrops_;
    Ref<Texture> standInPage_ = make<Texture>(1, 1);
    uint64_t frame_ = 0;
    uint64_t epoch_ = 0;
    std::optional<uint64_t> repaintFrame_;
    float screenDensity_ = 0;
    bool rehearsal_ = false;
    int paintCount_ = 0;
    double paintedPixels_ = 0;
};
