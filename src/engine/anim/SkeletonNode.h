#pragma once

#include "engine/scene/Node.h"

class Picture;
class SkeletonPlayer;
struct SkeletonData;

enum class SkeletonEventKind { start, interrupt, end, complete, dispose, event };

/// What a skeleton reports of a clip. The texts are only valid during the call.
struct SkeletonEvent {
    int track = 0;
    /// The clip, by the name that it was asked for.
    std::string_view animation;
    /// Of an `event`: its name in the clip.
    std::string_view name;
};

using SkeletonHandler = Callback<void(const SkeletonEvent&)>;

/// A loaded skeleton and the scale that it is drawn at. Any number of nodes can be made from one.
struct SkeletonTemplate {
    std::shared_ptr<const SkeletonData> data;
    double scale = 1;

    /// Whether the catalogue has a skeleton of that path, such as "battle/model/2105/skeleton".
    static bool exists(std::string_view path);
    /// A missing or damaged skeleton is reported and comes out empty; its clips end at once.
    static SkeletonTemplate load(std::string_view path, double scale = 1);
};

/// Plays and draws a skeleton. The node has no size: its origin is a figure's feet or an effect's centre.
class SkeletonNode : public Node {
public:
    explicit SkeletonNode(SkeletonTemplate source);
    explicit SkeletonNode(std::string_view path, double scale = 1);
    ~SkeletonNode() override;

    /// Replaces what plays or is queued on the track. Higher tracks override what they animate. A clip that the
    /// skeleton lacks completes, once, in the next frame.
    void setAnimation(int track, std::string_view name, bool loop);
    /// Queues the clip to start `delay` seconds after the pass of the one before it.
    void addAnimation(int track, std::string_view name, bool loop, double delay = 0);
    void clearTrack(int track = 0);
    void clearTracks();
    /// The seconds over which one clip blends into the next; the rig gives the default.
    void setMix(double seconds);
    /// Empty when nothing is on the track.
    std::string_view getCurrentAnimation(int track = 0) const;
    bool hasAnimation(std::string_view name) const;
    /// 0 for a clip that the skeleton lacks.
    double getAnimationDuration(std::string_view name) const;
    /// Moves the clips on at once, as a frame of that length would.
    void advanceAnimation(double seconds);

    /// The node's one handler of that kind. `complete` comes at the end of every pass.
    void setEventHandler(SkeletonEventKind kind, SkeletonHandler handler);

    /// Dresses the skeleton as another catalogue entry of the same rig; false when there is none.
    bool setSkin(std::string_view name);
    /// In the node's own space; the origin for a bone that the skeleton lacks.
    Vec2 getBonePosition(std::string_view bone) const;
    /// The room that the skeleton takes, in the node's own space and in its parent's.
    Rect getSkeletonBounds() const;
    Rect getBoundingBox() const;
    /// The room that the pictures of the pose on show take, in the node's own space; empty when it shows none. Given a
    /// joint's name, only the pictures of the joints of that name count, such as an effect's banner without its rays.
    Rect getPoseBounds(std::string_view joint = {});
    const SkeletonTemplate& getTemplate() const { return template_; }

    /// Draws every slot by adding light.
    void setAdditive(bool additive) { additive_ = additive; }
    bool isAdditive() const { return additive_; }
    /// Kept for skeletons with a second tint; ours have one, so it does not change the picture.
    void setTwoColorTint(bool enabled) { twoColorTint_ = enabled; }
    bool isTwoColorTint() const { return twoColorTint_; }
    void setDebugSlotsEnabled(bool enabled) { debugSlots_ = enabled; }
    bool getDebugSlotsEnabled() const { return debugSlots_; }
    void setDebugBonesEnabled(bool enabled) { debugBones_ = enabled; }
    bool getDebugBonesEnabled() const { return debugBones_; }

protected:
    void animate(double dt) override { advanceAnimation(dt); }
    void draw(Renderer& renderer, const DrawState& state) override;
    Ref<Node> cloneSelf() const override { return nullptr; }

private:
    struct Cloth;
    class SharedGrids;
    struct JointPictures;

    /// The player, with the time that the node has added up for it handed over.
    SkeletonPlayer& caughtUp() const;
    void noteOwing() const;
    void drawOutlines(Renderer& renderer, const DrawState& state) const;
    /// Finds the pictures of the skeleton that the player now shows, shared with every figure that shows it.
    void findPictures();
    /// What does not change from frame to frame of the cloth of that joint.
    const Cloth& clothOf(size_t joint, const Rect& box);

    SkeletonTemplate template_;
    std::unique_ptr<SkeletonPlayer> player_;
    /// One for each joint, found as the skeleton is made or dressed.
    std::shared_ptr<JointPictures> pictures_;
    /// For each joint that sways, found when it is first drawn; figures whose joints agree share them.
    std::vector<std::shared_ptr<const Cloth>> cloths_;
    bool additive_ = false;
    bool twoColorTint_ = false;
    bool debugSlots_ = false;
    bool debugBones_ = false;
};
