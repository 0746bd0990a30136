/*
 * Shows a title card for the current step, with a voice at once, the step's own music and sound a
 * little later, and a title that fades and scales in. The tap and the timer both go through
 * onClose, which destroys the view, and onExit then finishes the step. Story mode is locked on
 * entering and unlocked on leaving.
 */
#include "ui/guide/story/ChapterView.h"

#include "Game.h"
#include "config/StoryConfig.h"
#include "data/SoundCom.h"
#include "engine/action/Actions.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "ui/common/Actor.h"
#include "ui/common/UIManager.h"
#include "ui/guide/story/StoryCom.h"
#include "util/sound_util.h"
#include "util/string_util.h"

namespace {

constexpr double kShownSeconds = 8;
constexpr double kStepSoundDelay = 4.3;
constexpr std::string_view kChapterVoice = "sound/301.mp3";
constexpr std::string_view kChapterRig = "stroy_chapter";

}  // namespace

ChapterView::ChapterView(StoryCom* owner) : UIer(owner), owner_(owner) {
    common_util::stopPreEffect();
    loadLayout("ui/story/ChapterView");
    onClick("panel", &ChapterView::onClose);
    doSthDelay([this] { onClose(); }, kShownSeconds);
    draw();
}

void ChapterView::draw() {
    const StoryRow* step = owner_->getCurStepData();
    if (!step) return;
    // Lets onExit tell whether the story still stands on this step; without a step it stays empty
    // and closing finishes nothing.
    stepId_ = step->id;
    Game.soundCom->playSoundTalk(std::string(kChapterVoice));
    doSthDelay(
        [bgm = step->bgmPath(), pauses = step->pausesMusic(), sound = step->soundPath()] {
            if (!bgm.empty()) common_util::playMusic(bgm, true);
            // Comes after playMusic, so a step with both a track and the pause flag ends up
            // paused.
            if (pauses) common_util::pauseMusic();
            if (!sound.empty()) Game.soundCom->playSoundTalk(sound);
        },
        kStepSoundDelay);
    Node& spine = at("panSpine");
    Actor& effect = spine.add(Actor::create(kChapterRig, ActorParams{.ani = "animation", .isLoop = false}));
    effect.setPosition({spine.getContentSize().width / 2, spine.getContentSize().height / 2});

    const std::vector<std::string> parts = string_util::split(step->contentText(), "##");
    // The text must be two parts: "a##Dawn" loads uires/fonts/word/a.png and writes "Dawn". With
    // another count the card keeps its layout as loaded and skips the animations, but its sounds
    // and timer still run.
    if (parts.size() != 2) return;
    at<ImageView>("imgFont").loadTexture(formatText("uires/fonts/word/%s.png", parts[0]));
    at<Text>("labTitle").setString(parts[1]);
    ImageView& backdrop = at<ImageView>("bg1");
    // Both 0 and -1 mean no backdrop.
    backdrop.setVisible(step->bg != 0 && step->bg != -1);
    if (backdrop.isVisible()) backdrop.loadTexture(owner_->getBgData().path);

    Node& main = at("panMain");
    main.setOpacity(0);
    main.runAction(act::fadeIn(0.7));
    Node& title = at("panTitle");
    title.setScale(0.2);
    title.runAction(act::scaleTo(0.7, 1));
    Node& label = at("labTitle");
    label.setOpacity(0);
    label.runAction(act::sequence({act::delay(0.7), act::fadeIn(0.2)}));
    Node& font = at("imgFont");
    font.setOpacity(0);
    font.runAction(act::sequence({act::delay(0.9), act::fadeIn(0.3)}));
}

void ChapterView::onClose() {
    Game.soundCom->stopSoundTalk();
    destroy();
}

void ChapterView::onEnter() {
    Game.uiManager->lockStoryMode();
    common_util::playSoundByConfig("chapter");
    UIer::onEnter();
}

void ChapterView::onExit() {
    Game.uiManager->unlockStoryMode();
    UIer::onExit();
    // However the card closes, its step is over.
    if (stepId_ && owner_->getCurStepId() == stepId_) owner_->finishCurStep();
}
