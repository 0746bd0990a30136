/*
 * Draws the step that StoryCom holds as current and tells it when that step is over. refresh() is
 * the hub: it plays the step's sound, drops the timers of the earlier drawing and shows a Dialog
 * step as narration or as dialogue. A tap, a timer, a finished effect or a finished figure clip
 * leads to nextStep(), which passes control to the owner's finishCurStep(). The delayed endings
 * compare the step id they captured with the current one, so a late one cannot end another step.
 */
#include "ui/guide/story/StoryView.h"

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/EffMgrConfig.h"
#include "config/Settings.h"
#include "config/StoryConfig.h"
#include "data/SoundCom.h"
#include "engine/action/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "types/PlayerType.h"
#include "ui/common/Actor.h"
#include "ui/common/UIManager.h"
#include "ui/common/text_ext.h"
#include "ui/common/uiext.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "util/common_util.h"
#include "util/sound_util.h"
#include "util/string_util.h"

namespace {

constexpr double kLineGap = 0.5;
constexpr double kLineFade = 0.5;
// Seconds that a narration stays whole on the screen before the step ends by itself.
constexpr double kNarrationHold = 1.5;
constexpr double kFigureDelay = 0.01;
constexpr double kFigurePose = 0.001;
/// The protagonist's own line.
constexpr int kOwnLine = 101;
// File numbers under sound/ that handleSound() puts in place of kOwnLine, by the player's gender.
constexpr int kOwnLineMale = 102;
constexpr int kOwnLineFemale = 202;
constexpr int kCrossingStep = 100110;
constexpr double kRichHeight = 30;
constexpr double kPlainHeight = 92;

bool isMale() {
    return Game.playerDB->getGender() != Gender::Female;
}

}  // namespace

// Advances over one lead byte and its continuation bytes per character, so a character is not cut
// in half. For the bytes C3 A9 21 and a count of 1, end goes to 1, then past A9 to 2, and two
// bytes come back. A text shorter than the count is returned whole. The result points into the
// caller's bytes and must not outlive them.
std::string_view utf8Prefix(std::string_view text, size_t characters) {
    size_t end = 0;
    for (size_t counted = 0; counted < characters && end < text.size(); ++counted) {
        ++end;
        // Continuation bytes belong to the character before them.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

StoryView::StoryView(StoryCom* owner) : UIer(owner), owner_(owner) {
    const StoryCom::AnimTab figures = owner_->getAnimTab();
    setViewType(ViewType::modal);
    pauseGuideUpdate();
    loadLayout("ui/guide/storyView");
    txtDialog_ = &at<Text>("panDialog/txtContent");
    // Takes over the layout's text, so that stopUpdate() in onExit() has a text to write back even
    // when no dialogue was drawn.
    decorateText(*txtDialog_);
    // The narration, dialogue and figure panels let their taps through to the whole screen's.
    onClick("panel", &StoryView::onNextClicked);
    onClick("btnSkip", &StoryView::onSkipClicked);
    buildFigures(figures);
}

// Picks the attendant that the current step shows, side 1 before side 2, and has its figure built
// at once, while the others wait kFigureDelay. A role of -1 stands for the protagonist and has to
// be resolved before it is compared with the map's keys.
void StoryView::buildFigures(const StoryCom::AnimTab& figures) {
    const StoryRow* step = owner_->getCurStepData();
    int current = 0;
    if (step) {
        current = step->roleRes(1) != 0 ? step->roleRes(1) : step->roleRes(2);
        if (current == -1) current = StoryCom::protagonistRes();
    }
    for (const auto& [res, mirrored] : figures.left) addFigure(at("role1"), res, mirrored, res == current);
    for (const auto& [res, mirrored] : figures.right) addFigure(at("role2"), res, mirrored, res == current);
}

void StoryView::addFigure(Node& panel, int res, bool mirrored, bool now) {
    const auto build = [this, &panel, res, mirrored] {
        const BaseAttendantRow* attendant = BaseAttendantConfig.find(res);
        if (!attendant || attendant->spine_ani == 0) return;
        const std::string skeleton = attendant->spinePath();
        Actor& figure = panel.emplace<Actor>(skeleton, ActorParams{.ani = "idle", .scale = SpineScale::story});
        // setRolePanel() finds the figure again by this name.
        figure.setName(skeleton);
        if (mirrored) figure.setScaleX(-1);
        figure.setVisible(false);
        // Its bones have no places until it has been posed once.
        doSthDelay(
            [&figure, &panel] {
                // The offset is the middle of the panel's bottom edge less the scaled waist: with
                // a panel 400 wide and a waist at (10, 150) it is (190, -150).
                const Vec2 waist = figure.getSkeleton().getBonePosition("half_body") * SpineScale::story;
                figure.align({0.5, 0.5}, Vec2{panel.getContentSize().width / 2, 0} - waist);
            },
            kFigurePose);
        // A figure that the step already shows comes out as it is made.
        const StoryRow* step = owner_->getCurStepData();
        if (step && step->type == StoryStepType::Dialog) {
            for (const int side : {1, 2}) {
                int wanted = step->roleRes(side);
                if (wanted == -1) wanted = StoryCom::protagonistRes();
                // The panel is compared as well as the attendant, since both sides may hold a
                // figure of the same one.
                if (wanted == res && &panel == &at(side == 1 ? "role1" : "role2")) figure.setVisible(true);
            }
        }
    };
    if (now) {
        build();
    } else {
        doSthDelay(build, kFigureDelay);
    }
}

void StoryView::onEnter() {
    Game.uiManager->lockStoryMode();
    UIer::onEnter();
    refresh();
}

void StoryView::onExit() {
    Game.uiManager->unlockStoryMode();
    stopUpdate();
    UIer::onExit();
}

void StoryView::tryToRefresh() {
    // Hidden between Dialog steps, it still plays the music and voices of the steps that keep it open.
    if (takeRefreshRequest()) refresh();
}

// Without a current step the last picture stays. The sound comes before the Dialog check, because
// a hidden view still has to play it.
void StoryView::refresh() {
    const StoryRow* step = owner_->getCurStepData();
    if (!step) return;
    at("btnSkip").setVisible(owner_->isCurStoryCanSkip());
    handleSound(*step);
    // The id check inside the timers does not cover a second drawing of the same step: the old
    // timer would still match and end the step too early.
    cancelStepTimers();
    drawnStep_ = step->id;
    const bool dialog = step->type == StoryStepType::Dialog;
    getRoot().setVisible(dialog);
    if (!dialog) return;
    if (step->time != 0) {
        // For a narration this runs beside the timer of initPan1(), and the earlier of the two
        // ends the step.
        stepTimers_.push_back(doSthDelay(
            [this, id = step->id] {
                if (owner_->getCurStepId() == id) nextStep();
            },
            step->time));
    }
    handleVisual(*step);
}

// A track is started before the pause flag is looked at, so a step with both asks for the pause
// last. The protagonist's own line returns early, past the step's other sounds.
void StoryView::handleSound(const StoryRow& step) {
    if (step.type == StoryStepType::NewChapter) return;
    if (!step.bgmPath().empty()) common_util::playMusic(step.bgmPath(), true);
    if (step.pausesMusic()) common_util::pauseMusic();
    if (step.sound == kOwnLine) {
        Game.soundCom->playSoundTalk(formatText("sound/%s.mp3", isMale() ? kOwnLineMale : kOwnLineFemale));
        return;
    }
    if (step.sound != 0) Game.soundCom->playSoundTalk(isMale() ? step.soundPath() : step.sound2Path());
    if (step.id == kCrossingStep) common_util::playSoundByConfig("chuanyue");
}

// The step's bg chooses the layout: 0 is narration, -1 is dialogue without a backdrop, and another
// value is dialogue over the picture from getBgData().
void StoryView::handleVisual(const StoryRow& step) {
    narrating_ = step.bg == 0;
    at("panel/pan1").setVisible(narrating_);
    at("panel/pan2").setVisible(!narrating_);
    ImageView& backdrop = at<ImageView>("panel/pan2/imgBg");
    backdrop.setVisible(step.bg != -1);
    if (step.bg != 0 && step.bg != -1) backdrop.loadTexture(owner_->getBgData().path);
    showEffect(step);
    if (narrating_) {
        initPan1(step);
    } else {
        initPan2(step);
    }
}

void StoryView::showEffect(const StoryRow& step) {
    Node& holder = at("panAnim");
    holder.removeAllChildren();
    holder.setVisible(!step.effect.empty());
    if (step.effect.empty()) return;
    Ref<Actor> effect = Actor::create(step.effect, ActorParams{.initPos = false});
    Actor& shown = holder.add(effect);
    if (step.eff_adapt == 1) {
        const AdaptScale adapt = getAdaptSpaceScale();
        if (adapt.hScale != 1) shown.setScaleY(adapt.hScale);
        if (adapt.wScale != 1) shown.setScaleX(adapt.wScale);
    }
    shown.setPosition(Vec2{holder.getContentSize().width / 2, holder.getContentSize().height / 2} -
                      shown.getSkeleton().getBonePosition("half_body"));
    // A step with a time is ended by the timer in refresh(), so the effect's end goes unobserved.
    // Without one, the end of the effect itself ends the step.
    if (step.time != 0) return shown.playAnimation("animation", step.effect_loop == 1);
    shown.playAnimationOnce("animation", false, {this, [this, id = step.id] {
                                                     if (owner_->getCurStepId() == id) nextStep();
                                                 }});
}

std::string StoryView::withPlayerName(std::string text) const {
    return string_util::replaceAll(text, "role_name", Game.playerDB->getPlayerName());
}

void StoryView::initPan1(const StoryRow& step) {
    // The name is filled in before the split, so the lines are counted on the final text.
    std::vector<std::string> lines = string_util::split(withPlayerName(step.contentText()), "\n");
    ListView& list = at<ListView>("panel/pan1/lv");
    Text& model = at<Text>("panel/pan1/txtContent");
    list.removeAllItems();
    lines_.clear();
    list.setContentSize({list.getContentSize().width, model.getContentSize().height * lines.size()});
    // Line n, counted from 1, waits n gaps: a narration of four lines ends four seconds after it is drawn.
    for (size_t i = 0; i < lines.size(); ++i) {
        Ref<Text> line = model.deepClone<Text>();
        line->setVisible(true);
        line->setString(lines[i].empty() ? " " : lines[i]);
        line->setOpacity(0);
        line->runAction(act::sequence({act::delay((i + 1) * kLineGap), act::fadeIn(kLineFade)}));
        list.pushBackCustomItem(line);
        lines_.push_back(line);
    }
    // With four lines the last one starts to fade in at 2 s, is whole at 2.5 s and is held until 4
    // s.
    const double ends = lines.size() * kLineGap + kLineFade + kNarrationHold;
    stepTimers_.push_back(doSthDelay(
        [this, id = step.id] {
            if (owner_->getCurStepId() == id) nextStep();
        },
        ends));
}

void StoryView::initPan2(const StoryRow& step) {
    setRolePanel(step, 1);
    setRolePanel(step, 2);
    std::string speaker = !step.role_1_name.empty() ? step.role_1_name : step.role_2_name;
    if (speaker == "self") speaker = Game.playerDB->getPlayerName();
    at<Text>("panDialog/txtRoleName").setString(speaker);
    showTyped(Game.playerCom->decorateStr(withPlayerName(step.contentText())));
    startAppendChar();
    stopUpdate();
}

// Fills one side. The name "self" becomes the player's, while "delete" or an empty name hides the
// panel and leaves its figures untouched.
void StoryView::setRolePanel(const StoryRow& step, int side) {
    Node& panel = at(side == 1 ? "role1" : "role2");
    int res = step.roleRes(side);
    if (res == -1) res = StoryCom::protagonistRes();
    std::string name = step.roleName(side);
    if (name == "self") name = Game.playerDB->getPlayerName();
    Text& label = panel.at<Text>("txtName");
    label.setString(name);
    if (name == "delete" || name.empty()) {
        panel.setVisible(false);
        return;
    }
    panel.setVisible(true);
    // Clears away the figure of an earlier step; the wanted one is shown again below.
    for (const Ref<Node>& child : panel.getChildren()) child->setVisible(false);
    const BaseAttendantRow* attendant = res == 0 ? nullptr : BaseAttendantConfig.find(res);
    Actor* figure = nullptr;
    for (const Ref<Node>& child : panel.getChildren()) {
        if (attendant && child->getName() == attendant->spinePath()) figure = dynamic_cast<Actor*>(child.get());
    }
    __roleNull = figure == nullptr;
    if (!figure) return;
    figure->setVisible(true);
    const Value& action = step.action(side);
    if (action.size() == 0) return figure->playAnimation("idle", true);
    const std::string clip = action[0].toString();
    // An action is a clip name and an optional second value. With 1 the clip plays once and its
    // end finishes the step if the step has no time; otherwise it loops.
    if (action.size() > 1 && action[1].asInt() == 1) {
        figure->playAnimationOnce(clip, false, {this, [this, id = step.id, time = step.time] {
                                                    if (time == 0 && owner_->getCurStepId() == id) nextStep();
                                                }});
    } else {
        figure->playAnimation(clip, true);
    }
    // Remembered so that nextStep() and onSkipClicked() can unregister the clip's end callback.
    _lastActor = *figure;
}

void StoryView::nextStep() {
    // Unregistered before the owner moves on, so the old clip cannot report its end into the next
    // step.
    if (Actor* actor = _lastActor.get()) actor->unregisterEvent();
    drawnStep_.reset();
    owner_->finishCurStep();
}

void StoryView::completeLines() {
    for (const Weak<Node>& line : lines_) {
        if (!line) continue;
        line->stopAllActions();
        line->setOpacity(255);
    }
    cancelStepTimers();
}

void StoryView::cancelStepTimers() {
    for (const Weak<Action>& timer : std::exchange(stepTimers_, {})) stopAction(timer);
}

// Closes the view when no step is left. A step with auto_next ignores taps unless __roleNull is
// set. The first tap on an unfinished narration completes its lines and cancels its timers, so it
// then waits for a second tap.
void StoryView::onNextClicked() {
    const StoryRow* step = owner_->getCurStepData();
    if (!step) return destroy();
    if (step->auto_next == 1 && !__roleNull) return;
    if (narrating_) {
        // Read before completeLines(), which sets the lines to full opacity and would make the
        // first tap advance at once.
        const bool shown = lines_.empty() || !lines_.back() || lines_.back()->getOpacity() >= 255;
        completeLines();
        if (shown) nextStep();
        return;
    }
    nextStep();
}

void StoryView::onSkipClicked() {
    if (!owner_->isCurStoryCanSkip()) return;
    if (narrating_) completeLines();
    if (Actor* actor = _lastActor.get()) actor->unregisterEvent();
    owner_->skipStory();
}

// ---- Typing

void StoryView::decorateText(Text& text) {
    typedText_ = text.getString();
}

void StoryView::showTyped(const std::string& content) {
    typedText_ = content;
    typedChars_ = 0;
    const bool rich = isRich(content);
    txtDialog_->setContentSize({txtDialog_->getContentSize().width, rich ? kRichHeight : kPlainHeight});
    changeString(*txtDialog_, "", {.autoFit = false});
}

void StoryView::startAppendChar() {
    stopAction(typing_);
    // A higher story_char_velo types faster: 200 gives 10 / 200 = 0.05 s between characters.
    const double interval = 10.0 / settings().story_char_velo;
    typing_ = schedule(
        [this] {
            const size_t total = common_util::stringSplitToTable(typedText_).size();
            if (typedChars_ >= total) return stopAction(typing_);
            changeString(*txtDialog_, utf8Prefix(typedText_, ++typedChars_), {.autoFit = false});
        },
        interval);
}

// Moves typedChars_ to the end along with the text, so the count and the screen agree.
void StoryView::stopUpdate() {
    stopAction(typing_);
    typedChars_ = common_util::stringSplitToTable(typedText_).size();
    changeString(*txtDialog_, typedText_, {.autoFit = false});
}
