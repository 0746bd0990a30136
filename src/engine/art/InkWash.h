#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Image.h"

/// Paints mountains and mist as an ink brush would: firm along the crest, and dissolving towards the foot.
class InkWash {
public:
    struct Range {
        Color crest;
        Color foot;
        int peaks = 5;
        /// A peak's half width as a share of its height.
        double spread = 0.45;
        /// The share of the range's height that is lost in mist.
        double fade = 0.45;
        /// How far the middle of the range sinks, from 0 to 1.
        double valley = 0;
        /// The height of the trees on the crests; 0 for none.
        double trees = 0;
    };

    /// Paints inside `box`, which is in pixels from the image's top-left corner.
    InkWash(Image& image, Rect box, double pixelsPerUnit, uint64_t seed);

    void paintRange(const Range& range);
    void paintMist(Color color);

private:
    struct Peak {
        float x;
        float height;
        float halfWidth;
        float grain;
        float tone;
    };

    struct Tree {
        float x;
        float height;
    };
    /// A peak with the trees on its crest, which are painted after it.
    struct Stroke {
        Peak peak;
        std::vector<Tree> trees;
    };

    /// Where a stroke's crest lies over one column, and the first row it paints there.
    struct Reach {
        float crest = 0;
        float slant = 1;
        /// The range's foot when the stroke misses the column.
        int first = 0;
    };
    /// What every stroke over the columns from `first` on reads, from row `top` to before `bottom`. The mist and the
    /// grain of the brush lie the same whichever stroke paints a pixel, and are read once for all.
    struct Band {
        int first;
        int top;
        int bottom;
        /// Each stroke's reach over each column.
        std::vector<std::vector<Reach>> reaches;
        /// The mist's clearness at each pixel, column by column.
        std::vector<float> clearness;
        /// Where each row lies on the noise of the gullies and of the blots.
        std::vector<float> gullies;
        std::vector<float> blots;
    };

    /// Paints every stroke over the columns from `first` to before `end`, in the strokes' order.
    void paintBand(const std::vector<Stroke>& strokes, const Range& range, int first, int end);
    Band planBand(const std::vector<Stroke>& strokes, const Range& range, int first, int end) const;
    void paintColumn(int column, const Peak& peak, const Range& range, const Reach& reach, const Band& band);
    std::vector<Tree> planGrove(const Peak& peak, const Range& range);
    void paintTrees(const Stroke& stroke, const Range& range, int first, int end);
    float crestAt(const Peak& peak, float x) const;
    /// How far a row lies above the range's foot, in shares of the part that is lost in mist.
    float heightInMist(float y, const Range& range) const;
    float clearness(float x, float y, const Range& range) const;

    Image& image_;
    Rect box_;
    float unit_;
    Random random_;
};
