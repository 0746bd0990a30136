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

    /// Paint only the columns from `first` to before `end`.
    void paintPeak(const Peak& peak, const Range& range, int first, int end);
    void paintColumn(int column, const Peak& peak, const Range& range);
    std::vector<Tree> planGrove(const Peak& peak, const Range& range);
    void paintTrees(const Stroke& stroke, const Range& range, int first, int end);
    float crestAt(const Peak& peak, float x) const;
    float clearness(float x, float y, const Range& range) const;

    Image& image_;
    Rect box_;
    float unit_;
    Random random_;
};
