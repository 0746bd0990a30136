/*
 * Animates a gain of rank experience: pearls fly from a given point to the end of the bar's fill,
 * and the bar runs to the new progress. showGetDhExpAnim starts both, the second after a delay and
 * only if asked. Pearls come from a pool and return to it after their hit animation.
 * m_nLastShowDhExp remembers the amount last shown; it decides whether there is anything to
 * animate, and DhExpProgressAction brings it up to the player's amount.
 */
#include "ui/roleDh/DhAddExpEffectCtrl.h"

#include "Game.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/core/Services.h"
#include "engine/widget/LoadingBar.h"
#include "protocol/limits.h"
#include "ui/common/Actor.h"
#include "ui/role/PlayerDB.h"

namespace {

constexpr Vec2 kOffsets[] = {{26, 35},  {-10, 10}, {35, 20}, {15, 5},  {-36, 18},
                             {-15, 25}, {-40, 10}, {20, 25}, {32, 16}, {31, 40}};
constexpr double kRunTime = 0.2;
constexpr const char* kPearlEffect = "dh_collet";

}  // namespace

// Takes the present amount as already shown, so without bNotCheckLastDh only a later change sets
// the pearls off.
DhAddExpEffectCtrl::DhAddExpEffectCtrl(Node& host, LoadingBar& bar, Node& effectStrip, std::string flashEffect)
    : m_panDhExpAnimGrp(host),
      m_pbExp(bar),
      m_pbEffect(effectStrip),
      m_pbAnima(std::move(flashEffect)),
      m_nLastShowDhExp(Game.playerDB->getDHExp()) {
    for (int each = 0; each < kPoolSize; ++each) {
        auto& pearl = host.add(Actor::create(kPearlEffect, {}, "animation"));
        pearl.setVisible(false);
        m_tDhExpAnimaPool.push_back(pearl);
    }
}

Vec2 DhAddExpEffectCtrl::offsetOf(int index) {
    return offsetIn(kOffsets, index);
}

// Indexes count from 1, so 1 gives offsets[0] and 3 gives offsets[2]; higher ones wrap round the
// table. The span must not be empty, as its size is the divisor.
Vec2 DhAddExpEffectCtrl::offsetIn(std::span<const Vec2> offsets, int index) {
    const int slot = index % static_cast<int>(offsets.size());
    return offsets[slot == 0 ? 0 : slot - 1];
}

// Finds where the fill ends, in the host's coordinates. A bar at x 200 with anchor 0.5, width 300
// and 40 percent has its left edge at 50 and its fill end at 170.
Vec2 DhAddExpEffectCtrl::getDhExpPos() const {
    const LoadingBar& bar = *m_pbExp;
    const Vec2 fillEnd{bar.getPositionX() - bar.getAnchorPoint().x * bar.getContentWidth() +
                           bar.getContentWidth() * bar.getPercent() / 100,
                       bar.getPositionY()};
    // The bar's position is in its parent's space, so the parent converts it; without a parent it
    // is taken as world space.
    const Vec2 world = bar.getParent() ? bar.getParent()->convertToWorldSpace(fillEnd) : fillEnd;
    return m_panDhExpAnimGrp->convertToNodeSpace(world);
}

// The pool holds weak references, so pearls destroyed meanwhile are dropped here. An empty pool
// makes a new pearl, which joins the pool when given back; kPoolSize is therefore no upper limit.
Actor& DhAddExpEffectCtrl::takePearl() {
    while (!m_tDhExpAnimaPool.empty()) {
        Weak<Actor> pearl = m_tDhExpAnimaPool.back();
        m_tDhExpAnimaPool.pop_back();
        if (pearl) return *pearl;
    }
    auto& pearl = m_panDhExpAnimGrp->add(Actor::create(kPearlEffect, {}, "animation"));
    pearl.setVisible(false);
    return pearl;
}

void DhAddExpEffectCtrl::givePearlBack(Actor& pearl) {
    pearl.setVisible(false);
    m_tDhExpAnimaPool.push_back(pearl);
}

void DhAddExpEffectCtrl::showGetDhExpAnim(DhExpAnimParams params) {
    if (!m_panDhExpAnimGrp || !m_pbExp) return;
    // An amount equal to the one last shown leaves nothing to animate, unless the caller waives
    // the check.
    if (Game.playerDB->getDHExp() == m_nLastShowDhExp && !params.bNotCheckLastDh) return;
    if (!params.endPos) params.endPos = getDhExpPos();
    const Vec2 end = *params.endPos;
    const Vec2 start = m_panDhExpAnimGrp->convertToNodeSpace(params.beWorldPos);
    Random& random = service<Random>();
    for (int index = 1; index <= params.count; ++index) {
        Actor& pearl = takePearl();
        const Vec2 place{start.x + double(random.between(-5, 5)) * params.fRandPosX,
                         start.y + double(random.between(-10, 10))};
        const Vec2 hop = place + offsetOf(index) + Vec2{0, params.fOffSetY};
        // Pearls are reused, so place, scale, visibility, actions and animation are all set anew.
        pearl.setPosition(place);
        pearl.setScale(0.6);
        pearl.setVisible(false);
        pearl.stopAllActions();
        pearl.changeAnimation("animation", true);
        const Task arrive{&pearl, [this, &pearl] {
                              pearl.playAnimationOnce("shouji", false, {&pearl, [this, &pearl] {
                                                                            // The pulse lasts up to 10 * 0.24 = 2.4 seconds and
                                                                            // may outlast the flight, so it is stopped before
                                                                            // the pearl goes back to the pool.
                                                                            pearl.stopAllActions();
                                                                            givePearlBack(pearl);
                                                                        }});
                          }};
        // The wait grows with the index: at fDelayTime 0.1 the third pearl appears after 0.3
        // seconds. It hops to its own spot, then stays and flies to the end while pulsing.
        pearl.runAction(act::sequence(
            {act::delay(index * params.fDelayTime), act::show(),
             act::spawn({act::moveTo(params.firstShowTime, hop), act::scaleTo(0.1, 0.8)}),
             act::spawn(
                 {act::sequence({act::delay(params.fStayTime), act::moveTo(params.fFlyTime, end), act::call(arrive)}),
                  act::repeat(act::sequence({act::scaleTo(0.12, 0.7), act::scaleTo(0.12, 1)}), 10)})}));
    }
    // Without fProgress the bar stays as it is, and so does m_nLastShowDhExp.
    if (!params.fProgress) return;
    const auto report = params.fProCallBack;
    m_panDhExpAnimGrp->doSthDelay({m_panDhExpAnimGrp.get(), [this, report] { DhExpProgressAction(report); }},
                                  *params.fProgress);
}

void DhAddExpEffectCtrl::DhExpProgressAction(const Callback<void(double, int64_t, int64_t, bool)>& report) {
    if (!m_pbExp) return;
    LoadingBar& bar = *m_pbExp;
    PlayerDB& player = *Game.playerDB;
    const int64_t exp = player.getDHExp();
    const int64_t limit = player.getDHExpLimit(player.getCurDHId());
    const DhExpProgress progress = player.getCurDhExpProgress();
    // 30 gained of a span of 120 gives 25. Anything at or above the span counts as 100, which also
    // keeps a span of 0 out of the division.
    const double target =
        progress.gained < progress.span ? 100.0 * double(progress.gained) / double(progress.span) : 100;
    // Starts from where the bar stands now, even partway through an earlier run, which the
    // unscheduleUpdate below ends.
    const double from = bar.getPercent();
    const double delta = target - from;
    m_tActDhExpTime = 0;
    const int64_t gain = lackOf(exp, m_nLastShowDhExp);
    playerDhProgessEffect();
    if (m_pbEffect) m_pbEffect->setContentWidth(bar.getContentWidth() * from / 100);
    bar.unscheduleUpdate();
    bar.scheduleUpdate({&bar, [this, &bar, report, exp, limit, from, delta, target, gain](double dt) {
                            m_tActDhExpTime += dt;
                            // Linear over kRunTime: going from 20 to 60, 0.05 seconds in gives 40
                            // * 0.25 + 20 = 30. The std::min keeps a late frame from passing the
                            // target.
                            const double pct = delta * std::min(m_tActDhExpTime, kRunTime) / kRunTime + from;
                            bar.setPercent(pct);
                            if (m_pbEffect) m_pbEffect->setContentWidth(bar.getContentWidth() * pct / 100);
                            const int64_t shown =
                                std::min<int64_t>(m_nLastShowDhExp + int64_t(pct * double(gain)), exp);
                            report(pct, shown, limit, false);
                            m_nLastShowDhExp = shown;
                            // What follows runs once, on the frame that reaches kRunTime; the true
                            // in its report marks the end.
                            if (m_tActDhExpTime < kRunTime) return;
                            bar.setPercent(target);
                            report(pct, shown, limit, true);
                            // exp was read when the run began, so a gain that came during the run
                            // still counts as not shown.
                            m_nLastShowDhExp = exp;
                            bar.unscheduleUpdate();
                        }});
}

// The flash is made on first use and replayed afterwards; without a strip there is none. Its place
// comes from the strip's size at the time it is made.
void DhAddExpEffectCtrl::playerDhProgessEffect() {
    if (!m_pbEffect) return;
    if (!m_DhExpPregressEffect) {
        auto& flash = m_pbEffect->add(Actor::create(m_pbAnima));
        flash.setVisible(false);
        flash.setPosition(m_pbEffect->getContentWidth() / 2, m_pbEffect->getContentHeight() / 2);
        m_DhExpPregressEffect = flash;
    }
    m_DhExpPregressEffect->hideFirstFrame();
    m_DhExpPregressEffect->playAnimationOnce("zhang");
}
