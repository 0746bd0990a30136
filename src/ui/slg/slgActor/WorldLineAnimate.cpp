/*
 * Plays one march soldier's clip, taking its frames from a shared cache and moving them on with
 * the march's clock. A request names model, action and image set; when the frames arrive, the
 * previous clip is given back under its own key and the new one starts. Soldiers whose same clip
 * starts between two clock ticks share a group holding one time and one frame, while the others
 * keep their own. The clock's lists hold plain pointers, so a soldier has to leave them before it
 * goes.
 */
#include "ui/slg/slgActor/WorldLineAnimate.h"

#include <algorithm>
#include <array>

#include "config/BaseAttendantConfig.h"
#include "engine/action/Actions.h"
#include "engine/anim/FrameAnimation.h"
#include "engine/render/Pictures.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scheduler.h"
#include "ui/slg/slgActor/WorldLineAnimateCache.h"

namespace {
// Indexed by direction minus 1, so mirrored pairs share a set: direction 7 reads index 6 and gets
// set 3, as direction 3 does.
constexpr std::array<int, 8> kImageSets{1, 2, 3, 4, 5, 4, 3, 2};
constexpr std::string_view kRaceSoldier = "slgAttType";
}  // namespace

WorldLineAnimate::WorldLineAnimate(SoldierModel model, int dir, WorldLineAnimateCache& cache)
    : m_cacheInstance(&cache), m_strSpineName(std::move(model)), m_nDir(dir) {}

WorldLineAnimate::~WorldLineAnimate() {
    leaveSteps();
}

// The group loop does not ask whether a soldier is paused, so one that must stand still has to
// leave through `playAlone` first; `advanceFrames` makes that check for those on their own.
void SoldierSteps::advance(double seconds) {
    for (const Ref<Group>& group : groups_) {
        if (group->animation->getFrames().empty()) continue;
        group->played += seconds;
        const size_t frame = group->animation->frameAt(group->played);
        if (frame == group->shown) continue;
        group->shown = frame;
        const Ref<Picture>& picture = group->animation->getFrames()[frame].picture;
        for (WorldLineAnimate* soldier : group->soldiers) soldier->setPicture(picture);
    }
    for (size_t i = 0; i < alone_.size(); ++i) alone_[i]->advanceFrames(seconds);
}

void WorldLineAnimate::marchWith(SoldierSteps& steps) {
    leaveSteps();
    m_steps = &steps;
    // A clip already playing began at an earlier moment, so it goes on by itself; the next clip to
    // arrive may join a group.
    if (m_oPlaying) {
        m_bAlone = true;
        steps.alone_.push_back(this);
    }
}

void WorldLineAnimate::playAlone() {
    if (!m_inStep) return;
    SoldierSteps& steps = *m_steps;
    leaveSteps();
    m_steps = &steps;
    m_bAlone = true;
    steps.alone_.push_back(this);
}

void WorldLineAnimate::leaveSteps() {
    if (!m_steps) return;
    if (m_inStep) {
        // Time and frame are copied out before the group is let go, so the clip carries on from
        // where it was instead of restarting.
        m_fPlayed = m_inStep->played;
        m_nShownFrame = m_inStep->shown;
        std::erase(m_inStep->soldiers, this);
        // An empty group is dropped, or the clock would go on advancing it for nobody.
        if (m_inStep->soldiers.empty()) std::erase(m_steps->groups_, m_inStep);
        m_inStep = nullptr;
    }
    if (std::exchange(m_bAlone, false)) std::erase(m_steps->alone_, this);
}

int WorldLineAnimate::imageSetOf(int dir) {
    return dir >= 1 && dir <= 8 ? kImageSets[dir - 1] : kImageSets[0];
}

// The choice is made once and kept, so a clip is given back under the same model it was requested
// with.
const SoldierModel& WorldLineAnimate::getSpriteAltasName() {
    if (m_strSpriteAlstaName) return *m_strSpriteAlstaName;
    m_strSpriteAlstaName = m_strSpineName;
    const auto row = WorldLineAnimationMap->find(m_strSpineName);
    if (row == WorldLineAnimationMap->end() || pictures().find(row->second->atlasImagePath())) {
        return *m_strSpriteAlstaName;
    }
    // Only a numeric model can fall back to its race's soldier: race 2 gives "slgAttType2". A text
    // model keeps its own name.
    if (const auto* id = std::get_if<int64_t>(&m_strSpineName)) {
        if (const BaseAttendantRow* attendant = BaseAttendantConfig.find(int(*id))) {
            m_strSpriteAlstaName = std::string(kRaceSoldier) + std::to_string(int(attendant->race));
        }
    }
    return *m_strSpriteAlstaName;
}

// The current clip plays on until the new frames arrive. The action is copied into the callback
// because the view may not outlive this call.
void WorldLineAnimate::changeAnimation(std::string_view action) {
    const int imageSet = imageSetOf(m_nDir);
    m_cacheInstance->getAnimationFromCacheAsync(
        getSpriteAltasName(), action, imageSet,
        {this, [this, action = std::string(action), imageSet](const Ref<FrameAnimation>& animation) {
             onAnimationReady(action, imageSet, animation);
         }});
}

void WorldLineAnimate::onAnimationReady(std::string action, int imageSet, const Ref<FrameAnimation>& animation) {
    // A removed soldier shows nothing that arrives late, and gives it back at once; what it held goes on its timer.
    if (!m_bvalidFlag) return m_cacheInstance->removeAnimationFromCacheAsync(getSpriteAltasName(), action, imageSet);
    // Must come before the new action and image set are stored, since the release is keyed by the
    // old ones.
    removeLastAnimation(0);
    m_sCurAction = std::move(action);
    m_nCurResIdx = imageSet;
    m_oPlaying = animation;
    m_fPlayed = 0;
    // No real frame has this number, so the next `advanceFrames` that runs is sure to set a
    // picture.
    m_nShownFrame = SIZE_MAX;
    if (m_steps && animation && !isPaused()) {
        // A group that has not played yet started at this same moment.
        SoldierSteps& steps = *m_steps;
        leaveSteps();
        m_steps = &steps;
        const auto group = std::ranges::find_if(steps.groups_, [&](const Ref<SoldierSteps::Group>& group) {
            return group->animation == animation && group->played == 0;
        });
        if (group != steps.groups_.end()) {
            m_inStep = *group;
        } else {
            m_inStep = make<SoldierSteps::Group>();
            m_inStep->animation = animation;
            steps.groups_.push_back(m_inStep);
        }
        m_inStep->soldiers.push_back(this);
        if (animation->getFrames().empty()) return;
        m_inStep->shown = animation->frameAt(0);
        setPicture(animation->getFrames()[m_inStep->shown].picture);
        return;
    }
    // A paused soldier comes here and joins no group; its first picture appears on the first tick
    // after it resumes.
    if (m_steps && !m_bAlone && animation) {
        SoldierSteps& steps = *m_steps;
        leaveSteps();
        m_steps = &steps;
        m_bAlone = true;
        steps.alone_.push_back(this);
    }
    advanceFrames(0);
}

void WorldLineAnimate::advanceFrames(double seconds) {
    // In a group, the march moves its frames.
    if (m_inStep) return;
    // A paused soldier stands still, as its own frame animation did when it had one.
    if (!m_oPlaying || m_oPlaying->getFrames().empty() || isPaused()) return;
    m_fPlayed += seconds;
    const size_t frame = m_oPlaying->frameAt(m_fPlayed);
    if (frame == m_nShownFrame) return;
    m_nShownFrame = frame;
    setPicture(m_oPlaying->getFrames()[frame].picture);
}

void WorldLineAnimate::playAnimationOnce(std::string_view action, Task onDone) {
    changeAnimation(action);
    // The second counts from this call, not from the arrival of the frames.
    if (onDone) runAction(act::sequence({act::delay(kOnceSeconds), act::call(onDone)}));
}

void WorldLineAnimate::removeLastAnimation(double delay) {
    if (m_steps) {
        const Ref<SoldierSteps> steps = m_steps;
        leaveSteps();
        m_steps = steps;
    }
    if (m_sCurAction.empty()) return;
    m_oPlaying = nullptr;
    const SoldierModel model = getSpriteAltasName();
    // Emptying the action makes a repeated call release nothing. The key is held in local copies
    // because the soldier may be gone when the release runs.
    const std::string action = std::exchange(m_sCurAction, {});
    const int imageSet = m_nCurResIdx;
    WorldLineAnimateCache& cache = *m_cacheInstance;
    const Task release(
        &cache, [&cache, model, action, imageSet] { cache.removeAnimationFromCacheAsync(model, action, imageSet); });
    // The late release is the cache's own timer, so that it runs after this node is gone.
    delay > 0 ? void(scheduler().scheduleOnce(release, delay)) : release();
}

void WorldLineAnimate::removeFromParent() {
    // Cleared first, so frames still loading are handed back on arrival. Stopping the actions also
    // drops a pending `onDone`, which then never runs.
    m_bvalidFlag = false;
    stopAllActions();
    removeLastAnimation(kReleaseDelay);
    Node::removeFromParent();
}
