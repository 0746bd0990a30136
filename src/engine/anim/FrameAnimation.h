#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/render/Picture.h"

/// A flip-book: frames shown in turn, each for a number of units of `unitSeconds`, the whole repeated `loops` times.
class FrameAnimation : public RefCounted {
public:
    struct Frame {
        Ref<Picture> picture;
        int units = 1;
    };
    FrameAnimation(std::vector<Frame> frames, double unitSeconds, int loops);

    const std::vector<Frame>& getFrames() const { return frames_; }
    double getUnitSeconds() const { return unitSeconds_; }
    int getLoops() const { return loops_; }
    /// One pass through the frames.
    double getCycleSeconds() const { return cycle_; }
    /// The frame shown that many seconds after the start; the last one once every loop has played.
    size_t frameAt(double seconds) const;

private:
    std::vector<Frame> frames_;
    double unitSeconds_;
    int loops_;
    double cycle_ = 0;
};

/// The frames of sheets, by name. A sheet's description is JSON, each frame's name with its box counted from the
/// top left of the sheet's picture: `{"run-1.png": [0, 0, 48, 48]}`. Sheets are counted by their users: the frames
/// stay while anyone keeps the sheet and go with its last release.
class SpriteFrameCache {
public:
    /// Reads the description and adds its frames, cut from the picture; false when it cannot be read. A sheet that
    /// is already known is left as it is.
    bool addSpriteFramesWithFile(std::string_view description, const Ref<Picture>& sheet);
    void retainSpriteFrames(std::string_view description);
    /// One user fewer; the last takes the sheet's frames away.
    void releaseSpriteFrames(std::string_view description);
    bool hasSheet(std::string_view description) const { return sheets_.contains(description); }
    /// Null when no sheet has that frame.
    Ref<Picture> getSpriteFrame(std::string_view name) const;

private:
    struct Sheet {
        std::vector<std::string> frames;
        int users = 0;
    };
    std::map<std::string, Sheet, std::less<>> sheets_;
    std::map<std::string, Ref<Picture>, std::less<>> frames_;
};

/// Frame animations kept by name, so that every node that plays one shares it.
class AnimationCache {
public:
    void addAnimation(std::string_view name, const Ref<FrameAnimation>& animation);
    Ref<FrameAnimation> getAnimation(std::string_view name) const;
    void removeAnimation(std::string_view name);
    size_t size() const { return animations_.size(); }

private:
    std::map<std::string, Ref<FrameAnimation>, std::less<>> animations_;
};

SpriteFrameCache& spriteFrameCache();
AnimationCache& animationCache();

namespace act {
/// Shows the animation's frames on a sprite, one after another, for as long as its loops last.
Ref<Action> animate(const Ref<FrameAnimation>& animation);
}  // namespace act
