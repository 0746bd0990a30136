/*
 * Plays clips in sequence on a skeleton and puts a foot shadow under the figure. playSeq does the
 * work for the other play methods: it starts the first clip, queues the rest and sets a single
 * complete handler, so a new sequence replaces the callback of the one before. Without a skeleton
 * nothing is queued and no callback is set.
 */
#include "ui/common/Animated.h"

#include "config/ModelCfg.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/render/Sprite.h"

namespace {

constexpr int kShadowZOrder = -100001;
/// How far below the feet a row's shadow position counts from.
constexpr double kShadowDrop = 60;
constexpr double kShadowMagnification = 3;

}  // namespace

void Animated::playSeq(const Names& names, Task onLastDone, bool loopLast) {
    if (names.empty()) return;
    changeAnimation(names.front(), names.size() == 1 && loopLast, {}, true);
    SkeletonNode* skeleton = findSkeleton();
    if (!skeleton) return;
    for (size_t i = 1; i < names.size(); ++i) skeleton->addAnimation(0, names[i], loopLast && names[i] == names.back());
    skeleton->setEventHandler(SkeletonEventKind::complete,
                              {&self_, [last = names.back(), onLastDone](const SkeletonEvent& event) {
                                   // Earlier clips of the sequence report here too, so the name
                                   // has to tell the last one from them.
                                   if (event.animation == last) onLastDone();
                               }});
}

void Animated::playAnimationOnce(std::string_view name, bool removeAfter, Task done) {
    playSeq({std::string(name)}, {&self_, [this, removeAfter, done] {
                                      done();
                                      // The removal is put off because this code runs inside the
                                      // skeleton's own event.
                                      if (removeAfter) self_.doSthDelay({&self_, [this] { self_.removeFromParent(); }});
                                  }});
}

void Animated::randomPlayAnimation(const Names& names) {
    if (names.empty()) return;
    const std::string& chosen = names[service<Random>().between(0, names.size() - 1)];
    // The end of each clip draws the next, so the chain goes on until another sequence or
    // unregisterEvent replaces the handler. The same clip may come twice running.
    playSeq({chosen}, {&self_, [this, names] { randomPlayAnimation(names); }});
}

void Animated::unregisterEvent() {
    if (SkeletonNode* skeleton = findSkeleton()) skeleton->setEventHandler(SkeletonEventKind::complete, nullptr);
}

void Animated::hideFirstFrame() {
    setShown(false);
    self_.doSthDelay({&self_, [this] { setShown(true); }}, kNextFrame);
}

void Animated::fixParentCenterPos() {
    self_.setRelativePos(0.5, 0.5);
}

void Animated::fixParentBotPos() {
    self_.setRelativePos(0.5, 0);
}

void Animated::addShadow(int modelId) {
    if (wShadow_) return;
    const ModelRow model = modelOf(modelId);
    const Node* figure = findSkeleton() ? findSkeleton() : &self_;
    localOrigShadowOpacity_ = std::min(1.0, model.EM_pos_black);

    Sprite& shadow = self_.add(make<Sprite>("gameres/common/other_footshadow.png"), kShadowZOrder);
    shadow.setTag(kShadowTag);
    shadow.setPosition(self_.getContentSize().center() +
                       Vec2{model.shadowOffset(0), model.shadowOffset(1) - kShadowDrop});
    // The cap of 1 above keeps this from passing 255; an EM_pos_black of 0.6 gives 153.
    shadow.setOpacity(255 * localOrigShadowOpacity_);
    shadow.setScale(model.EM_shadow_x * figure->getScaleX() * kShadowMagnification,
                    model.EM_shadow_y * figure->getScaleY() * kShadowMagnification);
    wShadow_ = shadow;
}
