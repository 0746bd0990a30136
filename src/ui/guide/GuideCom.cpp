/*
 * Drives the player's guides, which are groups of steps. The first remaining step of a running
 * group is tried against the views now shown, and update chooses between a full pass, asked for by
 * updateFlag_, and a retry of the steps waiting in keepListenerMap_. One step is shown at a time,
 * and isGuiding_ holds evaluation back until it is done or stopped. Finished steps are saved on
 * the server so that a group can resume, and groups queued in sysJumpGuideList_ go before the
 * others.
 */
#include "ui/guide/GuideCom.h"

#include <algorithm>

#include "Game.h"
#include "config/GuideConfig.h"
#include "engine/core/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/widget/Widget.h"
#include "protocol/guide.h"
#include "types/GlobalEvent.h"
#include "types/GuideCommand.h"
#include "ui/common/UIManager.h"
#include "ui/common/UIer.h"
#include "ui/guide/operate/OperateExecutor.h"
#include "util/track_util.h"

GAME_MODULE(GuideCom)

namespace {

const std::vector<int>* stepsOfGroup(int group) {
    return GuideConfigMap.find(group);
}

// Gives 0 for a step that belongs to no group.
int groupOfStep(int stepId) {
    const int* group = GuideSubBelongMap.find(stepId);
    return group ? *group : 0;
}

/// The open view of that layout, when the player sees it.
UIer* shownView(const std::string& layoutName) {
    if (layoutName.empty()) return nullptr;
    UIer* view = Game.uiManager->getViewByLayout(layoutName);
    return view && Game.uiManager->isShow(*view) ? view : nullptr;
}

}  // namespace

GuideCom::GuideCom() {
    registerNetHandler(cmd::GuideClose, &GuideCom::onGuidesClosed, true);
    registerNetHandler(cmd::GuideCanTri, &GuideCom::onGuidesStarted, true);
    scheduleUpdate();
}

// ---- The server

void GuideCom::reqGuideData() {
    request(cmd::GuideInfo, {0}, &GuideCom::repGetGuideData);
}

void GuideCom::repGetGuideData(const s2c_get_guide_info& info) {
    // Must be filled before the loop below, because addRunningGuide leaves out the steps found in
    // it.
    lastDoneSubNodeMap_ = {info.value.begin(), info.value.end()};
    runingGuideMap_.clear();
    for (const int group : info.can_tri) addRunningGuide(group, false);
    doneGuideMap_ = {info.finished.begin(), info.finished.end()};
}

void GuideCom::onGuidesClosed(const s2c_close_guide& closed) {
    // The true marks the close as coming from the server, so it is not reported back.
    for (const int group : closed.finished) doneGuide(group, true);
}

void GuideCom::onGuidesStarted(const s2c_can_tri_guide& started) {
    for (const int group : started.can_tri) {
        // A finished or running group that arrives again is logged and left alone; adding it would
        // rebuild the step list of a group in progress.
        if (doneGuideMap_.contains(group)) {
            printError("server send repeat guide id = %s!!!!!!!!!!!!!!!!!!!!!!!!!!", group);
        } else if (runingGuideMap_.contains(group)) {
            printError("server send repeat running guide id = %s!!!!!!!!!!!!!!!!!!!!!!!!!!", group);
        } else {
            addRunningGuide(group, false);
        }
    }
}

void GuideCom::reqDoneGuide(int group) {
    request(cmd::GuideClose, {group});
}

void GuideCom::reqUpdateGuideInfo() {
    if (lastDoneSubNodeMap_.empty()) return;
    request(cmd::GuideSave, counted(lastDoneSubNodeMap_));
}

// ---- Groups

void GuideCom::addRunningGuide(int group, bool includeDone) {
    const std::vector<int>* steps = stepsOfGroup(group);
    if (!steps) return;
    std::vector<int> kept;
    for (const int step : *steps) {
        // For steps 11, 12 and 13 with 11 saved as done, the group resumes with 12 and 13;
        // includeDone keeps all three.
        if (includeDone || !lastDoneSubNodeMap_.contains(step)) kept.push_back(step);
    }
    // An empty list is not stored, since updateAllSlow takes the front of each running group; the
    // group counts as finished instead.
    if (kept.empty()) return doneGuide(group, false);
    runingGuideMap_[group] = std::move(kept);
    updateFlag_ = true;
}

void GuideCom::doneGuide(int group, bool fromServer) {
    runingGuideMap_.erase(group);
    if (const std::vector<int>* steps = stepsOfGroup(group)) {
        // The records of single steps go before reqUpdateGuideInfo runs below, so the saved list
        // no longer carries them; the entry in doneGuideMap_ stands for the whole group.
        for (const int step : *steps) lastDoneSubNodeMap_.erase(step);
    }
    if (isClientOnlyGuide(group)) {
        // Takes the front group off the queue so that the next full pass can start the one behind
        // it.
        if (!sysJumpGuideList_.empty()) sysJumpGuideList_.erase(sysJumpGuideList_.begin());
    } else {
        if (!fromServer) reqDoneGuide(group);
        doneGuideMap_.insert(group);
        reqUpdateGuideInfo();
    }
    Game.dispatchCustomEvent(GlobalEvent::GUIDE_DONE, group);
}

// ---- Evaluation

void GuideCom::update(double /*dt*/) {
    if (isGuiding_ || isGuidePausedUpdate()) return;
    // The flag is cleared before the pass, so a request raised during the pass survives until the
    // next frame.
    if (std::exchange(updateFlag_, false)) {
        updateAllSlow();
        return;
    }
    updateKeepListenerList();
}

void GuideCom::updateKeepListenerList() {
    // Works on a copy because updateSubGuide can insert into the set and erase from it during the
    // loop.
    const std::vector<int> waiting(keepListenerMap_.begin(), keepListenerMap_.end());
    for (const int step : waiting) {
        if (updateSubGuide(step)) return;
    }
}

// Gives nothing when the ordinary groups were not tried, because of a pause, a shown step or a
// queued navigation group; true when a step was started or skipped, and false when none was.
std::optional<bool> GuideCom::updateAllSlow() {
    if (isGuiding_ || isGuidePausedUpdate()) return std::nullopt;
    keepListenerMap_.clear();
    if (!sysJumpGuideList_.empty()) {
        addNewSysJumpGuide();
        return std::nullopt;
    }
    // The heads are copied out first, since skipping a step can finish its group and erase it from
    // the map being walked.
    std::vector<int> heads;
    for (const auto& [group, steps] : runingGuideMap_) heads.push_back(steps.front());
    for (const int step : heads) {
        if (updateSubGuide(step)) return true;
    }
    return false;
}

bool GuideCom::checkGuideCanSkip(int stepId) const {
    // A view that holds the guide is passing through, as the main dungeon's view on its way home: the player is not
    // there yet.
    const GuideRow* row = GuideConfig.find(stepId);
    // A step counts as passed when the view it leads to is already shown. An empty next_view gives
    // no view, so such a step is not skipped here.
    return row && !isGuidePausedUpdate() && shownView(row->next_view) != nullptr;
}

void GuideCom::raiseCommand(int stepId, const std::string& key) {
    Game.dispatchCustomEvent(GlobalEvent::ON_GUILDE_EXECUTE_COMMAND, GuideCommand{stepId, key});
}

// Decides what can be done with a step now. NO leaves it out of the waiting set, KeepListener has
// it retried each frame, CanSkip finishes it unseen, and CanExec comes with params filled for the
// executor. On the way to CanExec it may already raise a command and have the host move to the
// target.
GuideExeType GuideCom::checkGuideCanExec(int stepId, GuideExecParams& params) {
    if (checkGuideCanSkip(stepId)) return GuideExeType::CanSkip;
    const GuideRow* row = guideRowOf(stepId);
    if (!row) return GuideExeType::NO;
    UIer* host = nullptr;
    // A COMMAND step with exactly one widget text needs no view; any other step needs the view
    // named by text 0 to be shown.
    if (row->type != GuideType::COMMAND || row->widget.size() != 1) {
        host = shownView(row->widgetText(0));
        if (!host) return GuideExeType::NO;
    }
    params = {host, nullptr, nullptr};
    switch (row->type) {
        case GuideType::Normal:
        case GuideType::HightLight: {
            // Text 1 is the path of the target inside the host, and a text 2, if present, is a
            // command key. For DoubleWidget, 1 and 2 are the dragged node and the drop place, and
            // the key moves to 3.
            Node* target = host->getWidgetByPath(row->widgetText(1)).widget;
            if (!target) return GuideExeType::KeepListener;
            if (host->checkViewGuideCanSkip(*target, stepId)) return GuideExeType::CanSkip;
            if (row->type == GuideType::Normal && row->force == 1 && isTargetOutOfReach(*target, *host))
                return GuideExeType::KeepListener;
            // Raised only after the checks that can answer KeepListener; a waiting step comes
            // through here each frame and would raise it every time.
            if (row->widget.size() > 2) raiseCommand(stepId, row->widgetText(2));
            host->delayMoveToWidget(*target);
            params.first = target;
            return GuideExeType::CanExec;
        }
        case GuideType::DoubleWidget: {
            Node* dragged = host->getWidgetByPath(row->widgetText(1)).widget;
            Node* drop = host->getWidgetByPath(row->widgetText(2)).widget;
            if (!dragged || !drop) return GuideExeType::KeepListener;
            // Only the dragged node has to be within reach; the drop place just has to exist.
            if (row->force == 1 && isTargetOutOfReach(*dragged, *host)) return GuideExeType::KeepListener;
            if (row->widget.size() > 3) raiseCommand(stepId, row->widgetText(3));
            host->delayMoveToWidget(*dragged);
            params.first = dragged;
            params.second = drop;
            return GuideExeType::CanExec;
        }
        case GuideType::COMMAND:
        case GuideType::Delay:
        case GuideType::Content: return GuideExeType::CanExec;
    }
    return GuideExeType::KeepListener;
}

// True means that the step was started or skipped, which ends the caller's pass because the state
// it was working on has changed.
bool GuideCom::updateSubGuide(int stepId) {
    GuideExecParams params;
    switch (checkGuideCanExec(stepId, params)) {
        case GuideExeType::KeepListener: keepListenerMap_.insert(stepId); return false;
        case GuideExeType::CanSkip: doneSubGuide(stepId); return true;
        case GuideExeType::CanExec:
            startGuide(stepId, params);
            keepListenerMap_.erase(stepId);
            return true;
        case GuideExeType::NO: return false;
    }
    return false;
}

void GuideCom::startGuide(int stepId, const GuideExecParams& params) {
    // Set before the executor runs, because doneCurrentSubGuide needs the current step id to
    // finish it.
    setIsGuiding(true, stepId);
    Game.opCom->executeGuide(stepId, params);
}

void GuideCom::setIsGuiding(bool guiding, int stepId) {
    isGuiding_ = guiding;
    currGuideSubId_ = guiding ? stepId : 0;
}

// ---- Steps

void GuideCom::doneCurrentSubGuide() {
    if (currGuideSubId_ == 0) return printError("current sub guide is empty! can not go to next guide!!!");
    doneSubGuide(currGuideSubId_);
}

// Finishes a step and returns the next one of its group, or nothing when the group is complete or
// not running.
std::optional<int> GuideCom::doneSubGuide(int stepId) {
    stopGuide();
    const int group = groupOfStep(stepId);
    const auto running = runingGuideMap_.find(group);
    if (running == runingGuideMap_.end()) {
        printError("subguide id = %s guide list is empty?", group);
        updateFlag_ = true;
        return std::nullopt;
    }
    std::vector<int>& steps = running->second;
    if (const auto place = std::ranges::find(steps, stepId); place != steps.end()) steps.erase(place);
    track_util::pushActionTrack(TRACK_SYS_ID::Guide, TRACK_TYPE::eGuide_end, {group, stepId});
    if (steps.empty()) {
        doneGuide(group, false);
        updateFlag_ = true;
        return std::nullopt;
    }
    const GuideRow* row = GuideConfig.find(stepId);
    // A step with clear 1 is not saved, so a reload returns to it: if 11 and 12 are done and 12
    // has clear 1, the group comes back with 12 still to do.
    if (row && row->clear != 1 && !isClientOnlyGuide(group)) {
        lastDoneSubNodeMap_.insert(stepId);
        reqUpdateGuideInfo();
    }
    const int next = steps.front();
    // The next step is tried later, and by then the group may have been closed or replaced, so
    // both the group and the step are looked up again.
    doSthDelay([this, group, next] {
        const auto still = runingGuideMap_.find(group);
        if (still != runingGuideMap_.end() && std::ranges::count(still->second, next) > 0) updateSubGuide(next);
    });
    return next;
}

// Stops the shown step without finishing it, so it stays at the front of its group. With
// reevaluate a full pass follows on a later update; doneSubGuide leaves it off because it picks
// the next step itself.
void GuideCom::stopGuide(bool reevaluate) {
    setIsGuiding(false, 0);
    if (Game.opCom) Game.opCom->stopExecuteGuide();
    if (reevaluate) updateFlag_ = true;
}

void GuideCom::onViewChanged(std::string_view, std::string_view, bool) {
    // A change of views can hide the target or reveal another step's host, so the shown step is
    // dropped and all groups are judged anew.
    stopGuide(true);
}

bool GuideCom::isTargetOutOfReach(const Node& target, const UIer& host) {
    if (!target.canSeen()) return true;
    // A disabled button, or one inside a disabled widget, lets a tap fall through to what lies behind it.
    for (const Node* node = &target; node; node = node->getParent()) {
        if (const auto* widget = dynamic_cast<const Widget*>(node); widget && !widget->isEnabled()) return true;
    }
    const Node* hit = inputDispatcher().findTouchTarget(target.getGlobalFixedBoundingBox().center());
    // A touch at the target's centre that lands on nothing, on the target, inside it or elsewhere
    // in the host view counts as within reach.
    if (!hit || hit == &target || hit->isDescendantOf(target) || hit->isDescendantOf(host)) return false;
    for (const Node* above = hit; above; above = above->getParent()) {
        // For a hit outside the host, the nearest view around it decides: a default one does not
        // block the target, any other does.
        if (const auto* view = dynamic_cast<const UIer*>(above)) return !UIManager::isDefaultUI(view->getClassName());
    }
    return false;
}

bool GuideCom::isForceGuiding() const {
    if (!isGuiding_) return false;
    const GuideRow* row = GuideConfig.find(currGuideSubId_);
    // A Delay step counts as forced whatever its force value is.
    return row && (row->force == 1 || row->type == GuideType::Delay);
}

// ---- Pauses and navigation guides

void GuideCom::pauseGuideUpdate() {
    // Pauses are counted, so they can nest: after two pauses the first resume changes nothing and
    // the second evaluates at once, without waiting for the next frame.
    ++terminateGuideUpdateFlag_;
    stopGuide();
}

void GuideCom::resumeGuideUpdate() {
    if (terminateGuideUpdateFlag_ == 0) return printError("guide terminate flag can't less than zero!");
    if (--terminateGuideUpdateFlag_ == 0) updateAllSlow();
}

void GuideCom::checkAddSystemJumpGuide(const std::vector<int>& groups) {
    if (groups.empty()) return;
    sysJumpGuideList_ = groups;
    // The pair stops the shown step and, unless another pause is still open, runs a full pass,
    // which takes the new queue before the ordinary groups.
    pauseGuideUpdate();
    resumeGuideUpdate();
}

void GuideCom::addNewSysJumpGuide() {
    const int group = sysJumpGuideList_.front();
    const std::vector<int>* steps = stepsOfGroup(group);
    if (!steps) {
        // A group without steps has nothing to lead to.
        sysJumpGuideList_.erase(sysJumpGuideList_.begin());
        updateFlag_ = true;
        return;
    }
    // try_emplace leaves a group that is already running as it is, so it goes on from its
    // remaining steps and does not start over.
    const auto running = runingGuideMap_.try_emplace(group, *steps).first;
    updateSubGuide(running->second.front());
}

void GuideCom::clearSysJumpGuide() {
    // Stops the shown step before its group is erased; the resume at the end then lets the
    // ordinary groups have their turn.
    pauseGuideUpdate();
    for (const int group : sysJumpGuideList_) runingGuideMap_.erase(group);
    sysJumpGuideList_.clear();
    resumeGuideUpdate();
}

void GuideCom::clear() {
    lastDoneSubNodeMap_.clear();
    runingGuideMap_.clear();
    keepListenerMap_.clear();
    doneGuideMap_.clear();
    sysJumpGuideList_.clear();
    terminateGuideUpdateFlag_ = 0;
    setIsGuiding(false, 0);
    updateFlag_ = false;
}

// ---- Debugging

void GuideCom::printRuningGuide() const {
    printRelease("===============print running guide start===================");
    for (const auto& [group, steps] : runingGuideMap_) {
        printRelease("blong id:%s:", group);
        printRelease("");
        // These are the steps still to do; the first one is the next to be tried.
        for (const int step : steps) printRelease("\t%s", step);
    }
    printRelease("===============print running guide end====================");
}

void GuideCom::printFinishGuide() const {
    printRelease("===============print finish guide start===================");
    for (const int group : doneGuideMap_) printRelease("blong id:%s", group);
    printRelease("===============print finish guide end====================");
}

void GuideCom::printWaitingGuide() const {
    printRelease("===============print waiting guide start===================");
    // These are the steps that updateKeepListenerList tries again each frame.
    for (const int step : keepListenerMap_) printRelease("guide id:%s", step);
    printRelease("===============print waiting guide end====================");
}
