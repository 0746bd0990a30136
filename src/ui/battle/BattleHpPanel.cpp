/*
 * Shows both sides' HP as a front bar that moves at once, a back bar that trails behind it and a
 * glow on the edge. refreshHP reads the model and queues the new percentage; playHpChange plays
 * one queued change at a time for a side, and the end of each starts the next. The opening fill
 * works through the same path: it sets the model's HP to 0, then to its starting value, and
 * refreshes after each step.
 */
#include "ui/battle/BattleHpPanel.h"

#include <algorithm>

#include "Game.h"
#include "engine/action/Actions.h"
#include "engine/core/Format.h"
#include "engine/widget/Text.h"
#include "types/BattleType.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleView.h"
#include "ui/common/Spine.h"

namespace {

constexpr std::string_view kGlow = "bat_hp_effect";
/// A trailing bar waits three changes' time, but never more than a second, and catches up within half a second.
constexpr double kTrailWaitFactor = 3;
// A change of 0.2 seconds waits 0.6 and moves for 0.2; one of 0.8 seconds waits 1 and moves for
// 0.5.
constexpr double kTrailLongestWait = 1;
constexpr double kTrailLongestMove = 0.5;
constexpr double kFillFlashDelay = 1;

/// Sets a bar's width, the height staying full. Healing past the full HP draws no more than the frame holds.
void setWidth(Node& bar, Size full, double width) {
    bar.setContentSize({std::clamp(width, 0.0, full.width), full.height});
}

}  // namespace

BattleHpPanel::BattleHpPanel(BattleView& view) : view_(view) {}

// The text jumps to the model's present value, while the bar may still have earlier changes to
// play. It shows a percentage such as 25.00% until loading is finished, and current and full HP
// from then on.
void BattleHpPanel::refreshHP(EBatSide side, std::optional<double> duration, bool noFlash) {
    BattleDB& model = Game.battleCom->getBattleDB();
    const double percent = model.getHPPercent(side);
    setPlayerHpPercent(side, percent, duration, noFlash);
    auto* text = dynamic_cast<Text*>(view_.findSideWidget(side, "_HP_txt"));
    if (!text) return;
    if (view_.isLoadingFinish()) {
        text->setString(formatText("%s/%s", model.getCurHP(side), model.getMaxHP(side)));
    } else {
        text->setString(formatText("%.2f%%", percent));
    }
}

void BattleHpPanel::setPlayerHpPercent(EBatSide side, double percent, std::optional<double> duration, bool noFlash) {
    bars_[side].queue.push_back({percent, noFlash, duration});
    playHpChange(side);
}

void BattleHpPanel::onPlayerHPChange(EBatSide side) {
    refreshHP(side);
}

void BattleHpPanel::playHpChange(EBatSide side) {
    Bar& bar = bars_[side];
    // While a change plays, new ones only gather in the queue; the callback at its end picks them
    // up.
    if (bar.busy || bar.queue.empty()) return;
    Node* front = view_.findSideWidget(side, "_HP");
    Node* back = view_.findSideWidget(side, "_HP_back");
    // Without its widgets the bar cannot play anything, so what has gathered is dropped instead of
    // being shown late.
    if (!front || !back) return bar.queue.clear();
    const Change change = bar.queue.front();
    bar.queue.pop_front();
    const double duration = change.duration.value_or(kDefaultDuration);
    // Has to come before the first change of width, because the sizes taken here count as the full
    // bar from then on.
    if (!bar.spineAnim) remember(bar, *front, *back);

    const double p = change.percent / 100;
    // Nothing to do when the bar already heads for this value. With more changes waiting the
    // method goes on all the same, since returning here would leave them unplayed until the next
    // refresh.
    if (bar.percentage == p && bar.queue.empty()) return;
    bar.busy = true;
    bar.percentage = p;
    const double w0 = front->getContentWidth();
    // With a full width of 200, 25 percent gives 50. Healing to 120 percent keeps 1.2 as the
    // fraction but draws 200.
    const double w1 = std::clamp(bar.origCtsz.width * p, 0.0, bar.origCtsz.width);
    const double backFrom = back->getContentWidth();

    if (duration <= 0) {
        setWidth(*front, bar.origCtsz, w1);
        followEdge(bar, *front);
        bar.busy = false;
    } else {
        front->stopAction(bar.frontTween);
        // The callbacks hold a reference to the side's Bar, so its entry in bars_ must stay in
        // place while a move runs.
        bar.frontTween = front->runSeq({act::tween(duration, w0, w1,
                                                   {front,
                                                    [this, &bar, front](double width) {
                                                        setWidth(*front, bar.origCtsz, width);
                                                        followEdge(bar, *front);
                                                    }}),
                                        act::call({front, [this, side] {
                                                       Bar& done = bars_[side];
                                                       // Cleared before the next call, which would
                                                       // otherwise turn back at the busy check.
                                                       done.busy = false;
                                                       playHpChange(side);
                                                   }})});
    }
    if (!change.noFlash && bar.spineAnim) {
        if (auto* glow = dynamic_cast<Spine*>(bar.spineAnim.get()))
            glow->changeAnimation("animation3", true, "animation", true);
    }
    trail(bar, *back, duration, p, w0, w1, backFrom);
    // A change without duration has no callback at its end, so the next one is started from here.
    if (duration <= 0) playHpChange(side);
}

void BattleHpPanel::remember(Bar& bar, Node& front, Node& back) {
    bar.origCtsz = front.getContentSize();
    bar.origPos = front.getPosition();
    bar.backOrigCtsz = back.getContentSize();
    const Ref<Spine> glow = Spine::create(kGlow, {.ani = "animation"});
    // Hangs beside the bar, one layer above it, and not inside it, so followEdge has to place it
    // in the parent's coordinates.
    front.getParent()->addChild(glow, front.getLocalZOrder() + 1);
    Game.battleCom->setNodeScheduler(glow.get(), true);
    bar.spineAnim = glow.get();
    followEdge(bar, front);
}

void BattleHpPanel::followEdge(Bar& bar, Node& front) {
    // The glow rides on the bar's edge, where the HP ends.
    if (Node* glow = bar.spineAnim.get()) {
        const Rect box = front.getBoundingBox();
        glow->setPosition(box.origin().x + front.getContentWidth() * front.getScaleX(), box.center().y);
    }
}

// Only the last change of a run sets the back bar trailing; earlier ones leave it where it stands,
// so the whole loss stays visible. A change without duration or a fall to 0 HP skips the wait and
// sets it at once.
void BattleHpPanel::trail(Bar& bar, Node& back, double duration, double p, double w0, double w1, double from) {
    const bool now = duration <= 0 || p <= 0;
    if (!bar.queue.empty() && !now) return;
    const Size full = bar.backOrigCtsz;
    if (now) {
        back.stopAction(bar.backTween);
        setWidth(back, full, w1);
        return;
    }
    // The back bar moves at the front bar's speed. A fall from 200 to 100 in 0.2 seconds gives
    // -500 a second, which closes the gap in 0.2. A fall in 1 second gives -100, so the half
    // second allowed gets it to 150, and the last step sets 100.
    const double rate = (w1 - w0) / duration;
    const double wait = std::min(kTrailLongestWait, kTrailWaitFactor * duration);
    const double move = std::min(kTrailLongestMove, duration);
    back.runSeq({act::delay(wait),
                 act::call({&back, [this, &bar, &back, full, from, rate, move, w1] {
                                // A later trailing move takes over from an earlier one.
                                back.stopAction(bar.backTween);
                                bar.backTween = back.runSeq(
                                    {act::tween(move, 0, move,
                                                {&back, [&back, full, from,
                                                         rate](double t) { setWidth(back, full, from + rate * t); }}),
                                     act::call({&back, [&back, full, w1] { setWidth(back, full, w1); }})});
                            }})});
}

// Sets the model's HP to 0 too, not just the bars, so the model reads 0 until the fill or
// finishFullAction restores it.
void BattleHpPanel::clearHPNum() {
    BattleDB& model = Game.battleCom->getBattleDB();
    for (const EBatSide side : AllSidesTab) {
        model.setCurHP(side, 0);
        refreshHP(side, 0);
    }
}

// Starts two independent timers. With a delay of 0.3 the fill begins at 0.3 seconds, and
// finishFullAction settles everything at 1 second. That last step writes the starting HP again, so
// damage taken before it would be lost.
void BattleHpPanel::runHPBarZeroToFull(double delay) {
    clearHPNum();
    view_.doSthDelay({&view_, [this] { finishFullAction(); }}, kFillFlashDelay);
    view_.doSthDelay({&view_,
                      [this] {
                          BattleDB& model = Game.battleCom->getBattleDB();
                          for (const EBatSide side : AllSidesTab) {
                              model.setCurHP(side, model.getInitHP(side));
                              // No glow flash during the fill; flashFull plays one over the bar at
                              // the end instead.
                              refreshHP(side, kFillDuration, true);
                              view_.doSthDelay({&view_, [this, side] { flashFull(side); }}, kFillDuration);
                          }
                      }},
                     delay);
}

void BattleHpPanel::flashFull(EBatSide side) {
    Node* front = view_.findSideWidget(side, "_HP");
    if (!front) return;
    const Ref<Spine> flash = Spine::create(kGlow, {.ani = "animation3", .isLoop = false});
    front->addChild(flash);
    flash->setPosition(front->getContentSize().center());
    Game.battleCom->setNodeScheduler(flash.get(), true);
    flash->playAnimationOnce("animation3", true);
}

void BattleHpPanel::finishFullAction() {
    BattleDB& model = Game.battleCom->getBattleDB();
    for (const EBatSide side : AllSidesTab) {
        // Goes back to the HP the side entered with, not to its maximum: a side that starts with
        // 600 of 1000 ends at 60 percent.
        model.setCurHP(side, model.getInitHP(side));
        refreshHP(side);
        view_.refreshFury(side);
    }
}

// The fraction that the bar is heading for, set when a change starts, so the drawn width may still
// lag behind it. Empty until the side's first change.
std::optional<double> BattleHpPanel::shownFraction(EBatSide side) const {
    const auto bar = bars_.find(side);
    return bar == bars_.end() ? std::nullopt : bar->second.percentage;
}

bool BattleHpPanel::isBusy(EBatSide side) const {
    const auto bar = bars_.find(side);
    return bar != bars_.end() && bar->second.busy;
}

// Leaves out the change being played, which has already been taken from the queue. Looking the
// side up with find keeps the question from creating an entry.
size_t BattleHpPanel::queued(EBatSide side) const {
    const auto bar = bars_.find(side);
    return bar == bars_.end() ? 0 : bar->second.queue.size();
}
