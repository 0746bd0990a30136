/*
 * Plays the current step's effect clips in order and lets a tap end the step once they are
 * through. The constructor reads the step, plays at most one sound and starts the clips; finished_
 * then opens the tap, and ended_ keeps the end from running twice.
 */
#include "ui/guide/story/CCStoryEffectView.h"

#include "Game.h"
#include "config/StoryConfig.h"
#include "ui/common/Actor.h"
#include "ui/guide/story/StoryCom.h"
#include "util/sound_util.h"
#include "util/string_util.h"

namespace {

constexpr double kCloseDelay = 0.001;

}  // namespace

CCStoryEffectView::CCStoryEffectView(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/story/CCStoryEffectView", ViewType::partScr);
    onClick("panMain", &CCStoryEffectView::onTap);
    const StoryRow* step = Game.storyCom->getCurStepData();
    if (!step || step->effect.empty()) {
        finished_ = true;
        // Deferred because the view is still being constructed and is added to the scene only
        // afterwards.
        doSthDelay([this] { endStep(); });
        return;
    }
    if (step->sound != 0) {
        common_util::playSound(step->soundPath());
    } else if (step->sound2 != 0) {
        common_util::playSound(step->sound2Path());
    }
    Node& panel = at("panMain");
    Actor& effect = panel.add(Actor::create(step->effect, ActorParams{.initPos = false}));
    effect.setPosition({panel.getContentSize().width / 2, panel.getContentSize().height / 2});
    const std::vector<std::string> clips = string_util::split_string(step->contentText(), ",");
    effect.playSeq(clips, {this, [this] { finished_ = true; }});
}

void CCStoryEffectView::onTap() {
    if (!finished_) return;
    doSthDelay([this] { endStep(); }, kCloseDelay);
}

void CCStoryEffectView::endStep() {
    // Several taps can each schedule an end before the first one runs; a second pass would finish
    // the step that follows.
    if (std::exchange(ended_, true)) return;
    destroy();
    Game.storyCom->finishCurStep();
}
