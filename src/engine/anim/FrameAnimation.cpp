/*
 * Turns elapsed time into a frame of a flip-book, and keeps sheet frames and whole animations by
 * name. `Animate` adds up the time it is given, asks `frameAt` for the index and hands that
 * picture to its sprite. Loading a sheet and using it are counted apart: adding one leaves its
 * users at 0, and retain and release then move the count.
 */
#include "engine/anim/FrameAnimation.h"

#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scheduler.h"

FrameAnimation::FrameAnimation(std::vector<Frame> frames, double unitSeconds, int loops)
    : frames_(std::move(frames)), unitSeconds_(std::max(0.0, unitSeconds)), loops_(std::max(1, loops)) {
    // Units below 1 count as 1 here and in `frameAt`; the two must agree, or the frames would not
    // fill the cycle.
    for (const Frame& frame : frames_) cycle_ += std::max(1, frame.units) * unitSeconds_;
}

size_t FrameAnimation::frameAt(double seconds) const {
    // An index of 0 is returned even without frames, so callers check for emptiness before they
    // use it, as `Animate::show` does.
    if (frames_.empty() || cycle_ <= 0) return 0;
    if (seconds + kTimeSlack >= cycle_ * loops_) return frames_.size() - 1;
    // The slack moves a time just short of a boundary into the next frame. With frames of 1 and 2
    // units of 0.1 seconds, 0.15 leaves 0.05 after the first frame and falls in the second; 0.35
    // wraps to 0.05 and falls in the first.
    double within = std::fmod(std::max(0.0, seconds), cycle_) + kTimeSlack;
    for (size_t i = 0; i < frames_.size(); ++i) {
        within -= std::max(1, frames_[i].units) * unitSeconds_;
        if (within < 0) return i;
    }
    return frames_.size() - 1;
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view description, const Ref<Picture>& sheet) {
    if (sheets_.contains(description)) return true;
    if (!sheet) return false;
    const std::optional<Value> boxes = tryParseJson(files().read(description).value_or(""));
    if (!boxes || !boxes->isMap()) return false;
    // Entered only once the description has parsed, so a failed read can be tried again.
    Sheet& added = sheets_[std::string(description)];
    const double height = sheet->getSize().height;
    for (const auto& [name, box] : boxes->entries()) {
        if (!box.isList() || box.size() != 4) continue;
        const double x = box[0].asReal(), y = box[1].asReal(), w = box[2].asReal(), h = box[3].asReal();
        // Boxes count y from the top and regions from the bottom: in a sheet 256 high, a box at y
        // 0 with height 48 starts at 208.
        frames_[name.text()] = sheet->region({x, height - y - h, w, h});
        added.frames.push_back(name.text());
    }
    return true;
}

void SpriteFrameCache::retainSpriteFrames(std::string_view description) {
    if (const auto sheet = sheets_.find(description); sheet != sheets_.end()) ++sheet->second.users;
}

void SpriteFrameCache::releaseSpriteFrames(std::string_view description) {
    const auto sheet = sheets_.find(description);
    // A sheet that was added but never retained goes at its first release, as its count falls to
    // -1.
    if (sheet == sheets_.end() || --sheet->second.users > 0) return;
    for (const std::string& frame : sheet->second.frames) frames_.erase(frame);
    sheets_.erase(sheet);
}

Ref<Picture> SpriteFrameCache::getSpriteFrame(std::string_view name) const {
    const auto frame = frames_.find(name);
    return frame == frames_.end() ? nullptr : frame->second;
}

void AnimationCache::addAnimation(std::string_view name, const Ref<FrameAnimation>& animation) {
    animations_[std::string(name)] = animation;
}

Ref<FrameAnimation> AnimationCache::getAnimation(std::string_view name) const {
    const auto found = animations_.find(name);
    return found == animations_.end() ? nullptr : found->second;
}

void AnimationCache::removeAnimation(std::string_view name) {
    if (const auto found = animations_.find(name); found != animations_.end()) animations_.erase(found);
}

SpriteFrameCache& spriteFrameCache() {
    return service<SpriteFrameCache>();
}

AnimationCache& animationCache() {
    return service<AnimationCache>();
}

namespace {

/// Puts the frame of the moment onto its sprite, changing the picture only when the frame changes.
class Animate final : public Action {
public:
    explicit Animate(Ref<FrameAnimation> animation) : animation_(std::move(animation)) {}

    void start(Node& target) override {
        // On a node that is no sprite this is null, and the action just lets its time pass.
        sprite_ = dynamic_cast<Sprite*>(&target);
        elapsed_ = 0;
        // Matches no index, so the first `show` of each run sets the picture.
        shown_ = SIZE_MAX;
        show();
    }

    std::optional<double> advance(double dt, const Run&) override {
        elapsed_ += dt;
        show();
        const double total = getDuration();
        if (elapsed_ + kTimeSlack < total) return std::nullopt;
        return std::max(0.0, elapsed_ - total);
    }

    double getDuration() const override { return animation_->getCycleSeconds() * animation_->getLoops(); }

private:
    void show() {
        if (!sprite_ || animation_->getFrames().empty()) return;
        const size_t frame = animation_->frameAt(elapsed_);
        if (frame == shown_) return;
        shown_ = frame;
        sprite_->setPicture(animation_->getFrames()[frame].picture);
    }

    Ref<FrameAnimation> animation_;
    Sprite* sprite_ = nullptr;
    double elapsed_ = 0;
    size_t shown_ = SIZE_MAX;
};

}  // namespace

namespace act {
Ref<Action> animate(const Ref<FrameAnimation>& animation) {
    return make<Animate>(animation);
}
}  // namespace act
