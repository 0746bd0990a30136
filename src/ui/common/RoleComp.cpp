#include "ui/common/RoleComp.h"

#include <cmath>

#include "engine/action/Actions.h"
#include "ui/common/Actor.h"
#include "ui/common/BubbleComp.h"

namespace {

/// The figure is not seen before it has been placed.
constexpr double kSettleSeconds = 0.1;
constexpr double kSpeechSeconds = 3;

}  // namespace

RoleComp& RoleComp::decorate(Node& panel, const RoleOptions& options) {
    auto& role = panel.component<RoleComp>();
    role.initRole(options);
    return role;
}

void RoleComp::initRole(const RoleOptions& options) {
    node().hide();
    node().runSeq({act::delay(kSettleSeconds), act::show()});
    initSpine(options);
    BubbleComp::decorate(node().at("bubble")).node().hide();
}

void RoleComp::initSpine(const RoleOptions& options) {
    if (actor_) actor_->removeFromParent();
    actor_ =
        node().at("panAnim").emplace<Actor>(options.path, ActorParams{.ani = options.action, .scale = options.scale});
    // It is the bone's y, not its x, that shifts the figure sideways.
    actor_->setPositionX(-actor_->getSkeleton().getBonePosition("bottom").y);
    actor_->setCascadeOpacityEnabled(true);
}

void RoleComp::playAnim(const std::string& name, Task done) {
    // The handler goes first, so that `done` may play the next clip with a callback of its own.
    const auto finish = [this, done] {
        actor_->unregisterEvent();
        done();
    };
    actor_->playSeq({name}, {this, finish}, true);
}

void RoleComp::speak(std::string_view text) {
    if (text.empty()) return;
    Node& bubble = node().at("bubble");
    bubble.component<BubbleComp>().setText(text);
    bubble.show();
    bubble.stopAction(hiding_);
    hiding_ = bubble.runSeq({act::delay(kSpeechSeconds), act::hide()});
}

void RoleComp::setFlippedX(bool flipped) {
    Node& holder = node().at("panAnim");
    holder.setScaleX(std::copysign(holder.getScaleX(), flipped ? -1 : 1));
}
