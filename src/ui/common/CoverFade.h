#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

class Widget;

/// Keeps what stands over a landscape that slides or zooms (name plates, bubbles, tips) clear of an overlay that lies
/// over it, such as the HUD: a part fades out while its box lies under one of the overlay's painted boxes, and back in
/// once it has come out; a faded button takes no touches. The owner fills the cover once a pass and hands over its
/// parts, either as `Part`s kept from one pass to the next or one by one.
class CoverFade {
public:
    /// How long a part takes to fade out, and back in.
    static constexpr double kFade = 0.15;
    /// What lies under a box of the cover by no more than this, along either side, is not covered by it.
    static constexpr double kSliver = 2;

    /// A part that is kept across passes. Its box is that of the first of `boxes` and of the others and the buttons
    /// that are visible; with no `boxes`, the panel's. What fades is `faded`; the panel's sight decides whether it
    /// fades at once.
    struct Part {
        Weak<Node> panel;
        std::vector<Weak<Node>> boxes;
        std::vector<Weak<Widget>> buttons;
        std::vector<Weak<Node>> faded;
    };

    /// The screen's boxes of the overlay in sight, which the owner fills before each pass.
    std::vector<Rect>& cover() {
        banded_ = false;
        return cover_;
    }
    /// The next pass puts every part where it belongs at once, as on entering a screen.
    void restart() {
        placed_ = false;
        renew();
    }
    /// Tells where the landscape under the overlay lies on the screen: a change from the last pass's changes the
    /// version.
    void watchView(const Affine& view);
    /// Starts a pass, `dt` seconds after the last one; a cover that differs from the last pass's changes the version.
    void startPass(double dt);
    /// Changes whenever what lies under the cover may have changed, for the landscape or the cover moved or the pass
    /// restarted: a part that kept its place since its last verdict, through passes of one version, keeps that verdict.
    uint64_t version() const { return version_; }
    /// The shape epoch (`Node::takeShapeEpoch`) that the pass began with: a part whose subtree's stamp is no later
    /// kept its place and parts since then.
    uint32_t shapeEpoch() const { return shapeEpoch_; }
    /// The cover's boxes of the last pass.
    const std::vector<Rect>& boxes() const { return cover_; }
    /// Whether the screen's box lies under the cover by more than a sliver along both sides.
    bool isCovered(const Rect& box) const;
    /// Moves the node's opacity by the pass's step towards shown or hidden; what is out of sight gets there at once,
    /// so that it shows as it should when it comes back.
    void fadeTowards(Node& node, bool shown, bool inSight) const;
    /// Fades the part and sets its buttons' touches; whether it shows.
    bool fade(const Part& part) const;

private:
    /// The cover's boxes by the rows of the screen that they reach into, so that a box is tested only against those
    /// beside it: a map's every name plate and flag asks each frame.
    void band() const;
    std::vector<Rect> cover_, lastCover_;
    mutable std::vector<std::vector<uint32_t>> bands_;
    mutable double bandsFrom_ = 0, bandHeight_ = 1;
    mutable bool banded_ = false;
    Affine view_;
    /// Versions are taken from one count for every fade, so that a part that moves to another keeps no verdict.
    void renew() { version_ = ++lastVersion_; }
    static inline uint64_t lastVersion_ = 0;
    uint64_t version_ = ++lastVersion_;
    uint32_t shapeEpoch_ = 0;
    double step_ = 255;
    bool placed_ = false;
};
