#include "ui/battle/BattleActor.h"

#include "engine/core/Findings.h"

BattleActor::BattleActor(std::string_view file, ActorParams params, std::string_view state)
    : Actor(file, [&] {
          params.isBattleActor = true;
          return params;
      }(), state) {}

void BattleActor::setDefaulIdle(std::string_view name) { defaulIdle_ = name; }
void BattleActor::onHurt() { notYetBuilt("BattleActor::onHurt"); }
void BattleActor::onAttack(int /*modelId*/) { notYetBuilt("BattleActor::onAttack"); }
void BattleActor::onIdle() { changeAnimation(defaulIdle_, true, {}, true); }
void BattleActor::setFreezeColorShader(std::optional<Rgba> /*color*/) { notYetBuilt("BattleActor::setFreezeColorShader"); }
void BattleActor::setNihility(bool /*on*/, double /*seconds*/) { notYetBuilt("BattleActor::setNihility"); }
void BattleActor::onAppear(EBatSide /*side*/) { notYetBuilt("BattleActor::onAppear"); }
void BattleActor::onDisappear(Task then, bool /*remove*/) {
    notYetBuilt("BattleActor::onDisappear");
    then();
}
void BattleActor::onDie() { notYetBuilt("BattleActor::onDie"); }
void BattleActor::setPosFromEditor(Vec2 /*position*/) { notYetBuilt("BattleActor::setPosFromEditor"); }
void BattleActor::doActBright(double /*seconds*/, double /*brightness*/) { notYetBuilt("BattleActor::doActBright"); }
void BattleActor::doActScale(double /*seconds*/, double /*scale*/) { notYetBuilt("BattleActor::doActScale"); }
void BattleActor::doActRotate(double /*seconds*/, double /*degrees*/) { notYetBuilt("BattleActor::doActRotate"); }
void BattleActor::setFlip(bool /*on*/) { notYetBuilt("BattleActor::setFlip"); }
void BattleActor::setLvSeEnable(bool /*on*/) { notYetBuilt("BattleActor::setLvSeEnable"); }
void BattleActor::setFreeze(bool on) { setFreeze(*this, on); }
void BattleActor::setFreeze(Actor& /*actor*/, bool /*on*/) { notYetBuilt("BattleActor::setFreeze"); }
void BattleActor::playDodge(EBatSide /*side*/, double /*seconds*/) { notYetBuilt("BattleActor::playDodge"); }
void BattleActor::playRedodge() { notYetBuilt("BattleActor::playRedodge"); }
void BattleActor::onEnter() {}
void BattleActor::onExit() {}
void BattleActor::tick(double dt) { dodgeTime_ -= dt; }
