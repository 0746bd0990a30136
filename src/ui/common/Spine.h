#pragma once

#include "ui/common/Animated.h"
#include "util/spine_util.h"

struct SpineParams {
    /// For a named effect the default is its row's clip.
    std::optional<std::string> ani = {};
    bool isLoop = true;
    /// Acts twice, on the skeleton and on the node: 0.6 draws at 0.36.
    double scale = 1;
    double x = 0;
    double y = 0;
    /// Which of the row's alternative skeletons to use, counted from 1.
    int sub_file_idx = 1;
    /// The skeleton's path, for a name that is not in the table.
    std::string file_name = {};
    SkeletonHandlers handle = {};
    /// Of a `SpineUnique`: the new node takes over from the one that shows.
    bool forceUnique = false;
};

/// The skeleton node of a named effect: `panel.add(Spine::create("zhiyin", {.isLoop = false})).fixParentCenterPos()`.
class Spine : public SkeletonNode, public Animated {
public:
    /// `name` is a key or a file of `EffMgrConfig`. With neither a row nor a `file_name`, the name is taken as the
    /// path, so an unknown effect shows the fallback skeleton.
    static Ref<Spine> create(std::string_view name, SpineParams params = {}, std::string_view state = {});
    static Ref<Spine> create(int name, SpineParams params = {}, std::string_view state = {});
    explicit Spine(const SkeletonTemplate& source) : SkeletonNode(source), Animated(static_cast<Node&>(*this)) {}

    /// Always restarts, whatever `force` says.
    void changeAnimation(std::string_view name, bool loop = false, std::string_view thenName = {},
                         bool force = false) override;
    /// Plays the clips in turn from `index` (counted from 1) for ever, with `idleName` and a pause after each.
    void loopPlayAnimation(const Names& names, int index = 1, std::string_view idleName = "idle", double pause = 0);

    Spine& getDisplayNode() { return *this; }
    const std::string& getFile() const { return file_; }
    Rect getBoundSize() const { return getBoundingBox(); }

    // These scales have no sign, so that a flip outlasts them.
    void setScale(double scale);
    void setScaleX(double scale);
    void setScaleY(double scale);
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    void setFlip(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    /// Ends unflipped.
    void doActScale(double seconds, double scale);
    void doActRotate(double seconds, double degrees);
    void doActOpacity(double seconds, double opacity);
    /// True switches to additive blending, for good.
    void setLvSeEnable(bool enabled);
    void addMiniShadow();

protected:
    using Construct = FunctionRef<Ref<SkeletonNode>(const SkeletonTemplate&)>;
    static Ref<Spine> build(Construct construct, std::string_view name, SpineParams params, std::string_view state);

    SkeletonNode* findSkeleton() override { return this; }

private:
    std::string file_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};
