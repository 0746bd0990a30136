/*
 * Queues stories and walks the chosen one through its steps, one story at a time. start() queues,
 * checkStartStory() chooses a story and checks that its place is on screen, handleAction() and
 * runBehavior() carry out the step, and finishCurStep() leads to the next step or to the end. A
 * half-second tick and the closing of other views wake the queue, and the tick also pauses a step
 * whose place is gone. p_running, p_stoped, finishing_ and closingViews_ each hold back the choice
 * of a story. The callbacks of movies, fights and opened views compare step ids before they finish
 * anything, as they may come late.
 */
#include "ui/guide/story/StoryCom.h"

#include <algorithm>

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/StoryConfig.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "data/TransSceneCom.h"
#include "engine/core/Log.h"
#include "protocol/story.h"
#include "types/CommType.h"
#include "types/GlobalEvent.h"
#include "types/PlayerType.h"
#include "ui/battle/BattleCom.h"
#include "ui/common/UIManager.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/guide/story/CCStoryEffectView.h"
#include "ui/guide/story/ChapterView.h"
#include "ui/guide/story/MoveableStoryView.h"
#include "ui/guide/story/StorySel.h"
#include "ui/guide/story/StoryView.h"
#include "ui/movie/MovieCom.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/roleShow/RoleShow.h"
#include "util/track_util.h"

GAME_MODULE(StoryCom)

namespace {

constexpr double kTickInterval = 0.5;
constexpr double kNewPlotDelay = 0.5;
constexpr std::string_view kStoryStepKey = "finish_story_step";

/// The views that scene 3 names by slot.
const std::map<int, std::string_view> StorySceneViews = {
    {1, "HomeView"}, {2, "CCslgMapUI"}, {3, "CCMysteryCapterView"}, {4, "CCHudMysteryView"}, {5, "CCDupView"}};

/// The story's own views, whose closing never wakes the controller.
const std::set<std::string, std::less<>> StoryOwnViews = {
    "CCStoryEffectView", "ChapterView", "GmInputUI", "HomeStoryView", "StorySel", "StoryView", "TinyMapStoryView"};

// The map is created on first use, so calls can be registered from static initialisers of other
// source files, whatever their order.
std::map<std::string, StoryCom::StoryCall, std::less<>>& storyCalls() {
    static std::map<std::string, StoryCom::StoryCall, std::less<>> calls;
    return calls;
}

int sceneOf(const StoryRow& step) {
    // scene_id packs two numbers: 32 is scene 3 here and slot 2 in slotOf().
    return step.scene_id / 10;
}

int slotOf(const StoryRow& step) {
    return step.scene_id % 10;
}

/// The view that the step's slot names; "" for slot 0, or a scene without slot views.
std::string_view slotViewOf(const StoryRow& step) {
    if (sceneOf(step) != static_cast<int>(SCENCE_ID::PLATEFORM)) return "";
    const auto found = StorySceneViews.find(slotOf(step));
    return found == StorySceneViews.end() ? "" : found->second;
}

}  // namespace

StoryCom::StoryCom() {
    // The openers serve two purposes: checkStoryExecuteScene() uses them to reach a step's place,
    // and OpenView steps name them in their text. Those with a callback clear keepWaiting once
    // they have arrived, which allows a later attempt.
    openViewFunc["createRole"] = [](StoryCom& story) {
        story.closeStoryViews();
        Game.playerCom->openSelectSexual();
    };
    openViewFunc["CCDupView"] = [](StoryCom& story) {
        Game.dungeonCom->openDungeonView({}, {&story, [&story] { story.keepWaiting = false; }});
    };
    // A step on the world map takes the player there: a new role has no way of its own to the map yet.
    openViewFunc[std::string(Place::WorldMap)] = [](StoryCom& story) {
        Game.transSceneCom->transToScene(Place::WorldMap, {}, {&story, [&story] { story.keepWaiting = false; }});
    };
    registerNetHandler(cmd::NewPlot, &StoryCom::onNewPlot);
    registerNetHandler(cmd::CompletedPlot, &StoryCom::onCompletedPlot);
    registerEventListener(GlobalEvent::VIEW_CLOSE_EVENT,
                          [this](const Event& event) { onViewClosed(event.data.value().toString()); });
    scheduleUpdate(kTickInterval);
}

void StoryCom::addStoryCall(const std::string& className, const std::string& method, StoryCall call) {
    // callView() builds the same "class,method" key. Registering a pair again replaces the earlier
    // call.
    storyCalls()[className + "," + method] = std::move(call);
}

int StoryCom::protagonistRes() {
    return Game.playerDB->getGender() == Gender::Female ? 11 : 12;
}

// ---- Queue

void StoryCom::start(int storyId, Task callback, bool force) {
    // An id of 0 or less means no story, so a server reply can be passed on unchecked. The story
    // being played is not queued again.
    if (storyId <= 0 || storyId == p_curStoryId) return;
    const bool othersQueued =
        std::ranges::any_of(p_storyMap, [&](const auto& entry) { return entry.first != storyId; });
    // Queuing a waiting story again replaces its entry: the new callback and force flag count, and
    // it moves to the back of the line.
    p_storyMap[storyId] = {.storyId = storyId, .callback = std::move(callback), .bForce = force, .seq = ++p_sequence};
    // A single unforced story is left to the next wake-up, at most half a second away while the
    // tick runs, instead of starting inside the caller.
    if (othersQueued || force) checkStartStory();
}

void StoryCom::checkStartStory() {
    for (;;) {
        if (p_running || p_stoped || finishing_ || closingViews_) return;
        const Entry* chosen = nullptr;
        // Forced stories go first, and within each group the lowest seq wins: with story 5 queued
        // first and story 9 second but forced, 9 is chosen.
        for (const bool forced : {true, false}) {
            for (const auto& [id, entry] : p_storyMap) {
                if (entry.bForce == forced && (!chosen || entry.seq < chosen->seq)) chosen = &entry;
            }
            if (chosen) break;
        }
        if (!chosen) return;
        const int storyId = chosen->storyId;
        if (!chosen->bForce && isCompleted(storyId)) {
            p_storyMap.erase(storyId);
            continue;
        }
        // The cursor stays with its story until another one's step runs.
        const int savedStep = p_curStep;
        p_curStoryId = storyId;
        if (cursorStory_ != storyId) p_curStep = 1;
        const std::vector<int>& steps = getStepList();
        // The flag on the first step decides for the whole story whether it resumes at the stored
        // step. A forced story ignores the store and begins at step 1, unless the cursor already
        // stands in it.
        if (!chosen->bForce && !steps.empty() && StoryConfig.get(steps.front()).server_record == 1) {
            p_curStep = readSavedStep();
        }
        // There is no row when the story is unknown or empty, or when the step lies past its end.
        if (!getCurStepData()) {
            // Whoever asked for it waits for its end, which has come: a fight's newcomer still comes in.
            const Task callback = std::move(p_storyMap.at(storyId).callback);
            p_storyMap.erase(storyId);
            // The state is put back before the callback runs, because the callback may queue
            // another story and enter this method again. The loop then reads the queue afresh.
            p_curStoryId = 0;
            p_curStep = savedStep;
            callback();
            continue;
        }
        if (!checkStoryExecuteScene()) {
            // The entry stays queued and is tried again at the next wake-up. With the id at 0
            // there is no current step meanwhile, so a late callback finds nothing to finish.
            p_curStoryId = 0;
            if (cursorStory_ != storyId) p_curStep = savedStep;
            return;
        }
        cursorStory_ = storyId;
        handleAction();
        return;
    }
}

// ---- Where a step may run

bool StoryCom::checkStoryExecuteScene() {
    // Besides answering, this method may open the missing place itself. keepWaiting remembers that
    // an opener has run, so that the half-second tick does not run it over and over.
    const StoryRow* step = getCurStepData();
    if (!step || sceneOf(*step) != static_cast<int>(Game.getScenceIdx())) return false;
    UIManager::TopView top = Game.uiManager->findTopUILayer();
    // The map tour opens the minimap itself: it is part of the step, not a window over it.
    if (step->type == StoryStepType::TinyMapGuide && top.count == 1 && top.className == "CCSlgTinyMapUI") top = {};
    const int slot = slotOf(*step);
    // Slot 0 asks for the bare scene, without any window over it.
    if (slot == 0) return top.count == 0;
    const std::string_view view = slotViewOf(*step);
    if (view.empty()) return false;
    if (UIManager::isDefaultUI(view)) {
        if (top.count != 0) return false;
        if (Game.uiManager->isOpen(view)) return true;
        // A place that is not open is gone to once, by its opener, or else waited for: a step under way whose place
        // gave way to another (the world map in place of the home city) pauses, and its views close with it.
        const auto opener = openViewFunc.find(view);
        // The flag is set before the opener runs, because the opener's callback may clear it
        // again. A place without an opener leaves the flag alone and is just waited for.
        if (opener != openViewFunc.end() && !std::exchange(keepWaiting, true)) opener->second(*this);
        return false;
    }
    // Any other view has to be the top one. It is opened only while nothing else is open, so a
    // story does not push its view over a window in use.
    if (top.className == view) return true;
    if (keepWaiting) return false;
    if (top.count == 0) {
        const auto opener = openViewFunc.find(view);
        if (opener != openViewFunc.end()) {
            keepWaiting = true;
            opener->second(*this);
        }
        return false;
    }
    keepWaiting = false;
    return false;
}

bool StoryCom::isStepPlaceOpen(const StoryRow& step) const {
    // Milder than checkStoryExecuteScene(): it opens nothing and does not mind windows over the
    // place, so a step can follow while the previous step's view is still up.
    if (sceneOf(step) != static_cast<int>(Game.getScenceIdx())) return false;
    const std::string_view view = slotViewOf(step);
    // An empty name is fine only for slot 0; a slot that names no view never counts as open.
    return view.empty() ? slotOf(step) == 0 : Game.uiManager->isOpen(view);
}

// ---- Steps

void StoryCom::handleAction() {
    if (p_running) return;
    const StoryRow* step = getCurStepData();
    if (!step) return;
    if (!isStepPlaceOpen(*step)) {
        // The step is not lost: p_running stays false and the story stays queued, so later
        // wake-ups look for its place again.
        closeStoryViews();
        return;
    }
    // Set before the behaviour runs, because steps such as CallUI finish inside runBehavior(),
    // where the flag is cleared and the next step may already start.
    p_running = true;
    refreshView();
    runBehavior(*step);
    track_util::pushActionTrack(TRACK_SYS_ID::Story, TRACK_TYPE::eStory_begin, {p_curStoryId});
}

void StoryCom::runBehavior(const StoryRow& step) {
    switch (step.type) {
        case StoryStepType::Dialog:
            // A dialog view left open by the previous step is used again, so a run of dialog steps
            // does not reopen it each time.
            if (!getView<StoryView>()) openStoryView();
            return;
        case StoryStepType::NewCharacter: return openRoleShow();
        case StoryStepType::NewChapter: return openChapterView();
        case StoryStepType::Movie: {
            const std::optional<int> movie = step.contentNumber();
            // Text that is not a number ends the step, so a bad row cannot hold up the story.
            if (!movie) {
                printError("电影脚本id必须是数字");
                return finishCurStep();
            }
            closeStoryViews();
            return Game.movieCom->play(*movie, {this, [this, stepId = step.id] {
                                                    if (getCurStepId() == stepId) finishCurStep();
                                                }});
        }
        case StoryStepType::Fight: {
            const std::optional<int> fight = step.contentNumber();
            if (!fight) {
                printError("战斗id必须是数字");
                return finishCurStep();
            }
            return c2sFight(*fight);
        }
        case StoryStepType::OpenView: {
            // Set up before anything opens. While openedView_ is empty, onViewClosed() takes no
            // closing for the end of this step, and while the flag stands, update() does not pause
            // the step although a window covers its place.
            openedView_.clear();
            awaitingOpenedView_ = true;
            std::string named;
            // A number goes to a game system, other text to the opener of that name. Text that
            // matches neither opens nothing, and the check below ends the step if no window is up.
            if (const std::optional<int> system = step.contentNumber()) {
                Game.gameSystemCom->Goto({*system});
            } else if (const auto opener = openViewFunc.find(step.contentText()); opener != openViewFunc.end()) {
                opener->second(*this);
                named = step.contentText();
            }
            // The step lasts as long as the view that it opened; one that opened nothing ends it at once. A view
            // that the step names is the one awaited, even while another closes over it, as a movie that just ended.
            doSthDelay([this, stepId = step.id, named] {
                if (getCurStepId() != stepId || !awaitingOpenedView_) return;
                const UIManager::TopView top = Game.uiManager->findTopUILayer();
                if (top.count == 0) {
                    awaitingOpenedView_ = false;
                    return finishCurStep();
                }
                openedView_ = named.empty() ? top.className : named;
            });
            return;
        }
        case StoryStepType::CloseAllView: Game.uiManager->closeAllView(); return finishCurStep();
        case StoryStepType::CallUI: callUI(step); return finishCurStep();
        // One step type works both ways: the first such step pauses the battle and the next one
        // resumes it.
        case StoryStepType::PauseOrResumBattle:
            if (Game.battleCom->getOuterPauseBat()) {
                Game.battleCom->outerStartBat();
            } else {
                Game.battleCom->outerPauseBat();
            }
            return finishCurStep();
        case StoryStepType::TinyMapGuide: closeStoryViews(); return openTinyMapStory();
        case StoryStepType::HomeViewGuide: closeStoryViews(); return openHomeStory();
        case StoryStepType::PlayEffect: closeStoryViews(); return openSotoryEffectView();
    }
}

void StoryCom::callUI(const StoryRow& step) {
    if (!callView(step.contentText())) printError("剧情%s的调用无效：%s", step.id, step.contentText());
}

bool StoryCom::callView(std::string_view content) {
    std::vector<std::string> parts;
    // Empty pieces are kept: "A,b,3" gives view A, method b and the argument "3", while "A," gives
    // an empty method and is refused.
    for (size_t from = 0;;) {
        const size_t comma = content.find(',', from);
        parts.emplace_back(content.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    if (parts.size() < 2 || parts[0].empty() || parts[1].empty()) {
        printError("调用缺少界面或方法：%s", content);
        return false;
    }
    UIer* view = Game.uiManager->getLayer(parts[0]);
    // A view that is not open counts as success, and the method is not even looked up; only
    // malformed text or an unknown method of an open view is reported.
    if (!view) return true;
    const auto call = storyCalls().find(parts[0] + "," + parts[1]);
    if (call == storyCalls().end()) {
        printError("调用了未知的方法：%s", content);
        return false;
    }
    call->second(*view, std::vector<std::string>(parts.begin() + 2, parts.end()));
    return true;
}

void StoryCom::c2sFight(int fightId) {
    Game.battleCom->outerAlwaysSkipBat(true);
    // The step ends with the reply, whatever it says, or once the reply is lost: the story never waits for good.
    const auto ended = [this, stepId = getCurStepId()] {
        if (getCurStepId() == stepId) finishCurStep();
    };
    request(cmd::StoryFight, {fightId}, [ended](const CodeReply&) { ended(); }, {this, ended});
}

void StoryCom::nextStep() {
    ++p_curStep;
    // Marks the cursor as this story's, so that after a pause it goes on from here instead of from
    // step 1.
    cursorStory_ = p_curStoryId;
    handleAction();
}

void StoryCom::finishCurStep(bool noAdvance) {
    const StoryRow* step = getCurStepData();
    if (!step) return;
    // The step to resume at is stored, not the one just done: finishing step 3 stores 4.
    if (step->server_record == 1) saveStep(p_curStep + 1);
    awaitingOpenedView_ = false;
    // Sent before the cursor moves, so listeners get the number of the finished step. p_running is
    // still true, so a listener that wakes the queue starts nothing.
    Game.dispatchCustomEvent(GlobalEvent::on_stroy_step_finish,
                             Value::map({{"step", p_curStep}, {"story_id", p_curStoryId}, {"step_id", step->id}}));
    p_running = false;
    // skipStory() uses this to record and announce the current step and then moves the cursor
    // itself.
    if (noAdvance) return;
    if (getTotalStep() > p_curStep) return nextStep();
    stop();
}

void StoryCom::closeStoryViews() {
    // Their closing must not choose a story meanwhile: the current one would start again at its saved step.
    closingViews_ = true;
    closeView();
    closingViews_ = false;
}

void StoryCom::stop() {
    closeStoryViews();
    finishCurStory();
}

void StoryCom::finishCurStory() {
    const int storyId = p_curStoryId;
    if (storyId == 0) return;
    const StoryRow* step = getCurStepData();
    // The flag of the step on which the story ends decides whether the server is told. It is read
    // first, while the cursor still points at that step.
    const bool recorded = step && step->server_record == 1;
    // All stories of a player share one stored step, so it goes back to 1 or the next recorded
    // story would start in its middle.
    saveStep(1);
    Task callback;
    if (const auto entry = p_storyMap.find(storyId); entry != p_storyMap.end()) {
        callback = std::move(entry->second.callback);
        p_storyMap.erase(entry);
    }
    // An unrecorded story ends at once without the server. Its id is not added to the finished
    // ones here, so it can be played again.
    if (!recorded) {
        callback();
        Game.dispatchCustomEvent(GlobalEvent::on_story_finish, Value::map({{"id", storyId}}));
        track_util::pushActionTrack(TRACK_SYS_ID::Story, TRACK_TYPE::eStory_end, {storyId});
        return endStory();
    }
    // Holds the queue until the server has answered, as this story is still the current one.
    finishing_ = true;
    const auto answered = [this, storyId, callback](const s2c_update_plot& reply) {
        // Only a confirmed end is announced. A refused or lost one leaves the story to be played again: an
        // exploration dungeon that waits for it keeps the instruction that starts it, and starts it anew when it is
        // rebuilt.
        if (reply.code == 0) {
            p_finishedStoryIds.insert(storyId);
            Game.dispatchCustomEvent(GlobalEvent::on_story_finish, Value::map({{"id", storyId}}));
            track_util::pushActionTrack(TRACK_SYS_ID::Story, TRACK_TYPE::eStory_end, {storyId});
        }
        // From here on everything runs for a refusal too: the caller's callback and the queue
        // depend on the reply having come, not on what it says.
        finishing_ = false;
        callback();
        endStory();
    };
    // A lost reply leaves the story unfinished, but the queue must not wait for it for ever.
    request(cmd::UpdatePlot, {storyId}, answered, {this, [answered] { answered(s2c_update_plot{.code = -1}); }});
}

void StoryCom::endStory() {
    p_curStep = 1;
    p_curStoryId = 0;
    // 0 means that the cursor belongs to no story, so the next one begins at step 1 or at its
    // stored step. The reset has to come before the queue is asked, which may start that story at
    // once.
    cursorStory_ = 0;
    p_running = false;
    checkStartStory();
}

// ---- Skipping

bool StoryCom::isCurStoryCanSkip() const {
    const StoryRow* step = getCurStepData();
    return step && step->skip == 0;
}

void StoryCom::skipStory() {
    const StoryRow* from = getCurStepData();
    if (!from) return;
    // Saves and announces the step on screen but leaves the cursor there for the scan below.
    finishCurStep(true);
    const std::vector<int>& steps = getStepList();
    std::optional<int> target;
    // The scan includes the current step, whose effects are still due, but only a later fight
    // stops it: with fights at steps 2 and 5, a skip from 2 lands on 5. Without a later fight the
    // whole story ends.
    for (int index = p_curStep; index <= static_cast<int>(steps.size()); ++index) {
        const StoryRow& step = StoryConfig.get(steps[index - 1]);
        if (index > p_curStep && step.type == StoryStepType::Fight) {
            target = index;
            break;
        }
        applySkipEffects(step);
    }
    closeStoryViews();
    if (!target) return finishCurStory();
    p_curStep = *target;
    cursorStory_ = p_curStoryId;
    handleAction();
}

void StoryCom::applySkipEffects(const StoryRow& step) {
    // Only ever resumes, unlike the step itself, which toggles: a battle that the story had paused
    // must not stay paused because the resuming step was skipped.
    if (step.type == StoryStepType::PauseOrResumBattle && Game.battleCom->getOuterPauseBat()) {
        Game.battleCom->outerStartBat();
    }
    if (step.type == StoryStepType::Movie) {
        if (const std::optional<int> movie = step.contentNumber()) Game.movieCom->applySkipCallBacks(*movie);
    }
}

// ---- Pausing and waking

void StoryCom::pause() {
    closeStoryViews();
    p_stoped = true;
    // The cursor is left as it is, so the same story can take up its step again.
    p_running = false;
}

void StoryCom::resumme() {
    p_stoped = false;
    checkStartStory();
}

void StoryCom::update(double /*dt*/) {
    if (!Game.playerDB->getPlayerUid()) return;
    // An idle tick also lifts a pause, so a paused step looks for its place again within about
    // half a second.
    if (!p_running) return resumme();
    // An opened view holds its step for as long as it is open.
    if (awaitingOpenedView_) return;
    if (!checkStoryExecuteScene()) pause();
}

void StoryCom::onViewClosed(const std::string& className) {
    if (StoryOwnViews.contains(className)) return;
    // The closing of the awaited view is what ends an OpenView step. Closings that come before its
    // name is known do not count.
    if (awaitingOpenedView_ && !openedView_.empty() && className == openedView_) {
        awaitingOpenedView_ = false;
        openedView_.clear();
        return finishCurStep();
    }
    // The closed view may have been the one in the way, or the one that an opener had brought up,
    // so an opener may run again and the queue is looked at without waiting for the tick.
    keepWaiting = false;
    resumme();
}

void StoryCom::onNewPlot(const s2c_new_plot& push) {
    // The id is copied into the task because the pushed message is only a reference here and the
    // task runs half a second later.
    doSthDelay([this, id = push.id] { start(id); }, kNewPlotDelay);
}

void StoryCom::onCompletedPlot(const s2c_completed_plot& push) {
    p_finishedStoryIds.insert(push.id);
}

// ---- Progress

void StoryCom::c2sGetStoryPrgs(Task done) {
    request(cmd::GetPlot, {0}, [this, done](const s2c_get_plot& reply) {
        // The finished ids and p_baseData are set before the systems are told and the story is
        // queued, since both may depend on them.
        p_finishedStoryIds.insert(reply.completed.begin(), reply.completed.end());
        p_baseData = true;
        Game.gameSystemCom->onSystemStateUpdate();
        start(reply.id);
        done();
    });
}

std::string StoryCom::getStoryKey() const {
    const std::optional<int64_t> uid = Game.playerDB->getPlayerUid();
    // Player 42 gets the key "42finish_story_step". Without a player the key is empty: reading
    // then gives step 1 and saving does nothing.
    return uid ? formatText("%s%s", *uid, kStoryStepKey) : "";
}

int StoryCom::readSavedStep() const {
    const std::string key = getStoryKey();
    return key.empty() ? 1 : static_cast<int>(Game.localDB->getIntForKey(key, 1));
}

void StoryCom::saveStep(int step) const {
    const std::string key = getStoryKey();
    if (!key.empty()) Game.localDB->setIntForKey(key, step);
}

void StoryCom::clear() {
    // Steps count from 1, so 0 points at none. The queue is emptied further down without running
    // the callbacks of the waiting stories.
    p_curStep = 0;
    p_curStoryId = 0;
    p_sequence = 0;
    p_finishedStoryIds.clear();
    p_storyMap.clear();
    p_stoped = false;
    p_running = false;
    p_baseData = false;
    keepWaiting = false;
    cursorStory_ = 0;
    finishing_ = false;
    awaitingOpenedView_ = false;
    openedView_.clear();
}

// ---- The current story

const std::vector<int>& StoryCom::getStepList() const {
    return getStoryList(p_curStoryId);
}

const StoryRow* StoryCom::getCurStepData() const {
    if (p_curStoryId == 0) return nullptr;
    const std::vector<int>& steps = getStepList();
    // Step 1 is steps[0]. A cursor outside the list gives null, which callers take as the absence
    // of a step.
    if (p_curStep < 1 || p_curStep > static_cast<int>(steps.size())) return nullptr;
    return StoryConfig.find(steps[p_curStep - 1]);
}

std::optional<int> StoryCom::getCurStepId() const {
    const StoryRow* step = getCurStepData();
    return step ? std::optional<int>(step->id) : std::nullopt;
}

StoryCom::BgData StoryCom::getBgData() const {
    const StoryRow* step = getCurStepData();
    if (!step) return {};
    // A bg of 7 gives battle/bg/7.png for a dialog and uires/guide/7.png for every other type.
    return {formatText(step->type == StoryStepType::Dialog ? "battle/bg/%s.png" : "uires/guide/%s.png", step->bg)};
}

StoryCom::AnimTab StoryCom::getAnimTab() const {
    AnimTab figures;
    // Goes through the whole story, not just the current step, and keeps each figure once per
    // side, as the maps are keyed by its number.
    for (const int id : getStepList()) {
        const StoryRow& step = StoryConfig.get(id);
        for (const int side : {1, 2}) {
            int res = step.roleRes(side);
            if (res == 0) continue;
            // 0 leaves the side empty, while -1 stands for the player's own figure, chosen by
            // gender.
            if (res == -1) res = protagonistRes();
            const BaseAttendantRow* attendant = BaseAttendantConfig.find(res);
            // Orientation 0, or a figure without a row, counts as facing right. The value stored
            // below is true for a left figure that faces right and for a right figure that does
            // not, that is, when it looks towards the other side.
            const bool facesRight = !attendant || attendant->orientation == 0;
            (side == 1 ? figures.left : figures.right)[res] = side == 1 ? facesRight : !facesRight;
        }
    }
    return figures;
}

std::vector<int> StoryCom::getAllStoryId() const {
    std::vector<int> ids;
    for (const auto& [story, steps] : *storyList) ids.push_back(story);
    return ids;
}

// ---- Views

void StoryCom::openStoryView() {
    make<StoryView>(this)->addToScene();
}

void StoryCom::openRoleShow() {
    const StoryRow* step = getCurStepData();
    if (!step) return;
    make<RoleShow>(this, RoleShow::Step{.role_1_res = step->roleRes(1),
                                        .content = step->contentText(),
                                        .finishCurStep = {this,
                                                          [this, stepId = step->id] {
                                                              if (getCurStepId() == stepId) finishCurStep();
                                                          }}})
        ->addToScene();
}

void StoryCom::openChapterView() {
    make<ChapterView>(this)->addToScene(UIZorder::PopWin);
}

void StoryCom::openTinyMapStory() {
    make<TinyMapStoryView>(this)->addToScene(UIZorder::PopWin);
}

void StoryCom::openHomeStory() {
    make<HomeStoryView>(this)->addToScene(UIZorder::PopWin);
}

void StoryCom::openSotoryEffectView() {
    // This view gets no controller and reaches the story through Game.storyCom instead.
    make<CCStoryEffectView>(nullptr)->addToScene(UIZorder::PopWin);
}

void StoryCom::openStorySelect() {
    make<StorySel>(nullptr)->addToScene();
}
