/*
 * Creates the skeleton, image or particle system inside an actor and keeps its animation, size,
 * opacity, speech bubble and touch panel. The constructor makes the display node before it plays a
 * clip, because changeAnimation does nothing without one. The node can be absent, before a delayed
 * start or after removeActor, so most methods test actor_ first. The name in state_ follows the
 * clip and lets rebuildSkeleton resume it on a new node.
 */
#include "ui/common/Actor.h"

#include "config/EffMgrConfig.h"
#include "engine/action/Actions.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Panel.h"
#include "engine/widget/Text.h"
#include "ui/common/uiext.h"

namespace {

// A skeleton from this path is measured at each refreshInfo, even when it is already centred.
constexpr std::string_view kAlwaysMeasuredPath = "battle/model/101/skeleton";
constexpr std::string_view kDisplayNodeName = "displayNode";
constexpr double kBubblePopTime = 0.3;

}  // namespace

Actor::Actor(std::string_view file, ActorParams params, std::string_view state)
    : Animated(static_cast<Node&>(*this)), file_(file), animType_(params.animType) {
    createDisplayNode(params);
    setPosition(params.x, params.y);
    setLocalZOrder(params.zorder);
    setTag(params.tag);

    const bool isSkeleton = animType_ == ActorType::spine;
    // A skeleton gets its scale through SpineOptions instead. Scaling the widget as well would
    // apply it twice, turning 0.5 into 0.25.
    if (!isSkeleton) setScale(params.scale);
    state_ = state.empty() ? params.ani : state;
    if (isSkeleton && !params.ani.empty()) {
        // Forced, because state_ may already hold this very name and the call would otherwise
        // return without playing it.
        Actor::changeAnimation(params.ani, params.isLoop, {}, true);
    } else if (!state.empty()) {
        Actor::changeAnimation(state, true, {}, true);
    }
    if (params.chat) addChatWidget(*params.chat);
}

Ref<Actor> Actor::create(std::string_view effectName, ActorParams params, std::string_view state) {
    return make<Actor>(EffMgrConfig.file_name(effectName), std::move(params), state);
}

Ref<Actor> Actor::create(int effectName, ActorParams params, std::string_view state) {
    return create(std::to_string(effectName), std::move(params), state);
}

void Actor::createDisplayNode(const ActorParams& params) {
    if (animType_ == ActorType::particle) {
        // The node is made by the delayed task; until then actor_ is unset and calls such as
        // changeAnimation have no effect.
        doSthDelay([this] { actor_ = emplace<ParticleSystem>(file_); }, params.animDelayTime);
    }
    if (animType_ == ActorType::image) actor_ = emplace<ImageView>(file_);
    if (animType_ == ActorType::spine) createSkeleton(params);
    if (actor_) actor_->setName(kDisplayNodeName);
}

void Actor::createSkeleton(const ActorParams& params) {
    const SpineOptions options{.scale = params.scale, .handle = params.handle, .isBattleActor = params.isBattleActor};
    // An actor without a file shows the stand-in rather than asking for a skeleton that cannot exist.
    actor_ =
        spine_util::createSpine(file_.empty() ? spine_util::kFallbackPath : std::string_view(file_), options, this);
    refreshInfo();
    // This second call measures only if the first left the node uncentred, as with an empty
    // bounding box.
    if (params.initPos) doSthDelay([this] { refreshInfo(); }, kNextFrame);
}

void Actor::rebuildSkeleton(const ActorParams& params) {
    if (animType_ != ActorType::spine) return;
    removeActor();
    createSkeleton(params);
    if (!actor_) return;
    actor_->setName(kDisplayNodeName);
    // The shader state belongs to the actor and outlives the old node; without this the new
    // skeleton would lose its effects.
    if (shaderState_) actor_->setProgramState(shaderState_);
    // Goes past changeAnimation, which would see the unchanged state_ and do nothing. The clip is
    // looped, however it was started.
    if (!state_.empty()) spine_util::changeAnimation(findSkeleton(), state_, true);
}

void Actor::changeAnimation(std::string_view name, bool loop, std::string_view thenName, bool force) {
    if ((state_ == name && !force) || animType_ == ActorType::image || !actor_) return;
    spine_util::changeAnimation(findSkeleton(), name, loop, thenName);
    // With a follow-up, the follow-up counts as the state: after "attack" then "idle", a plain
    // request for "idle" does nothing, even while "attack" is still playing.
    state_ = thenName.empty() ? name : thenName;
}

void Actor::addAnimation(std::string_view name, bool loop) {
    // The queued clip is not recorded in state_, so a later changeAnimation still compares with
    // the earlier name.
    spine_util::addAnimation(findSkeleton(), name, loop);
}

void Actor::changeTexture(std::string_view name) {
    if (name.empty() || !actor_) return;
    if (animType_ == ActorType::image) fitIconSize(actor_->as<ImageView>(), name);
    if (SkeletonNode* skeleton = findSkeleton()) skeleton->setSkin(name);
}

void Actor::removeActor() {
    if (actor_) actor_->removeFromParent();
    actor_.reset();
}

Size Actor::getBoundSize(bool keep) {
    if (!keep) refreshInfo(true);
    return getContentSize();
}

void Actor::refreshInfo(bool force) {
    if (!actor_) return;
    // A positive coordinate is the sign of an earlier measurement, since centring moves the node
    // to half its size. Such a node is left alone unless forced, so the widget does not change
    // size with each pose.
    const bool centred = actor_->getPositionX() > 0 || actor_->getPositionY() > 0;
    if (centred && !force && file_ != kAlwaysMeasuredPath) return;
    const SkeletonNode* skeleton = findSkeleton();
    const Size size = (skeleton ? skeleton->getBoundingBox() : actor_->getBoundingBox()).size();
    setContentSize(size);
    actor_->setPosition(size.center());
}

void Actor::setOpacity(double opacity) {
    if (actor_) actor_->setOpacity(opacity);
    // The shadow keeps its own proportion: an opacity of 0.5 with an original shadow of 0.6 gives
    // 0.3.
    if (wShadow_) wShadow_->setOpacity(opacity * localOrigShadowOpacity_);
}

void Actor::doActOpacity(double seconds, double opacity) {
    if (actor_) actor_->runAction(act::fadeTo(seconds, opacity));
    if (wShadow_) wShadow_->runAction(act::fadeTo(seconds, opacity * localOrigShadowOpacity_));
    // Companions are held weakly, and those that are gone are skipped. The call passes on to their
    // companions in turn, so the links must not form a circle.
    for (const Weak<Actor>& companion : fadeCompanions_) {
        if (companion) companion->doActOpacity(seconds, opacity);
    }
}

void Actor::addChatWidget(const ActorChat& bubble) {
    if (widgetChat_) return;
    const Ref<Node> widget = bubble.widget ? bubble.widget : layoutLoader().load("ui/common/role_chat");
    widget->align({0.5, 0}, {bubble.x, bubble.y});
    // Starts invisible at scale 0; chat makes it grow.
    widget->setScale(0);
    widget->hide();
    addChild(widget, bubble.z);
    widgetChat_ = widget;
    widgetChatContent_ = bubble.wcontent;
}

void Actor::chat(std::string_view text, double hold, double delay, std::string_view anim, Task done) {
    addChatWidget();
    widgetChat_->at<Text>(widgetChatContent_).setString(text);
    // Ends the sequence of an earlier text, which would otherwise shrink and hide the new one. The
    // earlier `done` is then not called. The scale is reset because the bubble may have been
    // halfway through its growth.
    widgetChat_->stopAllActions();
    widgetChat_->setScale(0);
    widgetChat_->show();
    // With the default times, `done` comes after 0.05 + 0.3 + 2 + 0.3 = 2.65 seconds.
    widgetChat_->runSeq({act::delay(delay), act::scaleTo(kBubblePopTime, 1), act::delay(hold),
                         act::scaleTo(kBubblePopTime, 0), act::hide(), act::call(done)});
    // Passing the current state as the follow-up leaves state_ as it was, provided it was not
    // empty.
    if (!anim.empty()) changeAnimation(anim, true, std::string(state_));
}

void Actor::onTouch(TouchHandler listener, Rect rect, std::optional<bool> swallow) {
    if (touchPanel_) touchPanel_->removeFromParent();
    touchPanel_.reset();
    if (!listener) return;
    Panel& panel = emplace<Panel>(rect.size());
    panel.setPosition(rect.origin());
    panel.setTouchEnabled(true);
    panel.addTouchEventListener(listener);
    // Without a value the panel keeps its own default for swallowing touches.
    if (swallow) panel.setSwallowTouches(*swallow);
    touchPanel_ = panel;
}
