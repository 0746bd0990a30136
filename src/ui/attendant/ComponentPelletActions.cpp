// Activating and washing pellets, by hand and automatically.
#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/Text.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/attendant/ComponentPellet.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/perform/PerformMgr.h"
#include "util/sound_util.h"

namespace {

// The loops and `quality + 1` below step through these numbers, so they must stay consecutive.
constexpr int kBlue = 3, kPurple = 4, kOrange = 5, kRed = 6;
constexpr double kActivationTime = 0.3;
constexpr double kPauseAfterPage = 0.4;
constexpr double kPauseBetweenWashes = 0.2;

// The exits of an activation run go through here to release the lock that btnActivate takes.
void endActivation(const std::string& tip = {}) {
    Game.pfmMgr->setMsgLock(false);
    Game.tipMsg(tip);
}

std::string targetButton(int quality) {
    return "btnSelectWash" + std::to_string(quality);
}

}  // namespace

void ComponentPellet::bindActions() {
    addTouchListener(false);
    onClick("btnActivate", [this] {
        Game.pfmMgr->setMsgLock(true);
        activate();
    });
    for (const auto& [button, kind] : {std::pair{"btnWash", WashKind::NORMAL}, {"btnHighWash", WashKind::HIGH_LEVEL}}) {
        onClick(button, [this, chosen = kind] {
            // An automatic wash starts only when no hole is busy; single washes may overlap.
            if (busy_.empty() || !isTicked("cbOneKeyWash")) askToWash(chosen);
        });
    }
    onClick("btnStopWash", &ComponentPellet::stopAutoWash);
    onClick("btnCurSelectWash", [this] { at("panSelectWash").setVisible(!at("panSelectWash").isVisible()); });
    for (int quality = kBlue; quality <= kRed; ++quality) {
        at(targetButton(quality)).at<Text>("txt").setString(AttendantDB::getPelletQualityName(quality));
        onClick(targetButton(quality), [this, quality] { setAutoTarget(quality); });
    }
}

void ComponentPellet::onTouchEnded(const Touch&) {
    at("panSelectWash").hide();
}

bool ComponentPellet::isTicked(std::string_view box) const {
    return at<CheckBox>(box).isSelected();
}

// ---- Activation: one press goes on through the page's open holes

void ComponentPellet::activate() {
    // Runs once per hole: checks, request, effect, then finishActivation selects the next hole and
    // calls this again. Started at hole 1 with holes 1 to 3 ready, it fills all three; if hole 4
    // is closed, the selection stays on 3 and the filled-hole test ends the run without a tip.
    const int hole = selectedHole();
    if (qualityOf(hole) > 0) return endActivation();
    if (!AttendantDB::isThisPelletOpen(data_.level, hole))
        return endActivation(stringCfgCom.contentfmt("pellet_3", hole * PelletRules::kLevelsPerHole));
    if (!AttendantDB::checkThisPelletCanActivate(data_, hole)) return endActivation(stringCfgCom.content("pellet_2"));

    const int index = selected_.index;
    busy_.insert(index);
    showButtons();
    common_util::playSoundByConfig("neidan_cuilian");
    Game.attendantCom->reqToActivatePellet(data_.tid, hole, {this, [=, this](int code) {
                                                                 updateData();
                                                                 // Turning the page clears busy_, so a late answer
                                                                 // only redraws and ends the run.
                                                                 if (code != 0 || !busy_.contains(index)) {
                                                                     busy_.erase(index);
                                                                     endActivation();
                                                                     return onPelletRefresh();
                                                                 }
                                                                 effects_->playActivation(index, qualityOf(hole));
                                                                 doSthDelay([this, index] { finishActivation(index); },
                                                                            kActivationTime);
                                                             }});
}

void ComponentPellet::finishActivation(int index) {
    // After a page turn during the effect, erase finds nothing and the run stops.
    if (busy_.erase(index) == 0) return endActivation();
    if (index < PelletRules::kHolesPerPage) {
        selectNextHole();
        return activate();
    }
    endActivation();
    onPelletRefresh();
    effects_->burstRing();
    // The last hole completes the ring, so its burst starts before the selection moves on to the
    // next page, if that hole is open.
    doSthDelay([this] { selectNextHole(); }, kPauseAfterPage);
}

// ---- Washing

void ComponentPellet::askToWash(WashKind kind) {
    const int quality = qualityOf(selectedHole());
    // Only purple and orange pellets bring up the question, and not while the automatic box is
    // ticked. The first callback does nothing, the second washes.
    if (isTicked("cbOneKeyWash") || (quality != kPurple && quality != kOrange)) return wash(kind);
    Game.attendantCom->tryShowModalDialog(
        {.content = stringCfgCom.content(quality == kPurple ? "pellet_9" : "pellet_5"),
         .callback1 = {this, [] {}},
         .callback2 = {this, [this, kind] { wash(kind); }}},
        quality == kPurple ? 1 : 2);
}

void ComponentPellet::wash(WashKind kind) {
    const int hole = selectedHole();
    if (qualityOf(hole) == 0) return stopAutoWash();
    const Pellet& pellet = data_.pellet.at(hole);
    // Copied as a number, because updateData replaces data_, and with it the pellet, before
    // onWashed compares the two percentages.
    const int percent = pellet.percent;
    if (PelletRules::isPerfect(pellet)) {
        Game.tipMsg(stringCfgCom.content("pellet_4"));
        return stopAutoWash();
    }
    const AttInnerPelletRow& row = AttendantDB::getPelletHoleData(data_.pellet_type, hole);
    const bool safe = isTicked("cbSafe");
    // cost_safe is checked only when the safe box is ticked; a shortage of either ends an
    // automatic run.
    if (!Game.checkEnoughAndTips(row.washCost(kind)) || (safe && !Game.checkEnoughAndTips(row.cost_safe)))
        return stopAutoWash();

    common_util::playSoundByConfig("neidan_cuilian");
    busy_.insert(selected_.index);
    Game.attendantCom->reqToWashPellet(data_.tid, hole, kind, safe,
                                       {this, [=, this, tid = data_.tid, place = selected_](int code) {
                                            if (tid == data_.tid) onWashed(place, kind, percent, code);
                                        }});
    // The box is read again for each wash, so after it is unticked during a run at most one more
    // wash goes out, and its answer ends the run.
    autoWashing_ = isTicked("cbOneKeyWash");
    showButtons();
}

void ComponentPellet::onWashed(PelletPlace place, WashKind kind, int percentBefore, int code) {
    updateData();
    const int hole = AttendantDB::getPelletHoleId(place.page, place.index);
    // An answer that failed, or belongs to a page already left, plays no effect and ends an
    // automatic run.
    if (code != 0 || place.page != selected_.page || qualityOf(hole) == 0) {
        busy_.erase(place.index);
        stopAutoWash();
        return onPelletRefresh();
    }
    const int percent = data_.pellet.at(hole).percent;
    effects_->playWash(place.index, qualityOf(hole), percent / 100.0,
                       {this, [=, this] {
                            // The index must leave busy_ before the redraw, or showHole would skip
                            // this hole; panChange is shown after it because showHole hides that
                            // panel. An unchanged percentage shows neither arrow.
                            busy_.erase(place.index);
                            effects_->changeCentre(data_.race, pageQuality());
                            onPelletRefresh();
                            Node& change = effects_->cell(place.index).at("panChange");
                            change.show();
                            change.at("panUp").setVisible(percent > percentBefore);
                            change.at("panDown").setVisible(percent < percentBefore);
                        }});
    showCosts();
    // With target 5, washes repeat while the quality is 3 or 4 and stop at 5 or above.
    if (!autoWashing_ || qualityOf(selectedHole()) >= autoTarget_) return resetAutoWash();
    // The pause is set on panOnKeyWash, the node whose actions stopAutoWash stops, so a stop also
    // cancels the wash that is waiting.
    at("panOnKeyWash").doSthDelay({this, [this, kind] { wash(kind); }}, kPauseBetweenWashes);
}

// ---- The automatic wash

void ComponentPellet::resetAutoWash(int previousQuality) {
    stopAutoWash();
    const int quality = qualityOf(selectedHole());
    at("panOnKeyWash").setVisible(quality < kRed);
    // At the top quality the controls hide and the box stays as it was, for the next hole the player taps.
    if (quality >= kRed) return;
    // Moving from a hole of quality 3 to one of quality 4 unticks the box, so the tick does not
    // carry over to the better pellet. After a wash previousQuality is 0 and the tick stays.
    if (previousQuality > 0 && previousQuality < quality) at<CheckBox>("cbOneKeyWash").setSelected(false);
    // Quality 4 aims at 5. Below blue, a target of 3 is kept and any other becomes 4.
    setAutoTarget(quality >= kBlue ? quality + 1 : autoTarget_ == kBlue ? kBlue : kPurple);
    for (int target = kBlue; target <= kRed; ++target) at(targetButton(target)).setVisible(target > quality);
}

void ComponentPellet::setAutoTarget(int quality) {
    autoTarget_ = quality;
    at<Text>("btnCurSelectWash/txt").setString(AttendantDB::getPelletQualityName(quality));
    at("panSelectWash").hide();
}

void ComponentPellet::stopAutoWash() {
    // Returns at once when nothing runs, so callers need not ask first and the tip appears only
    // when a run really ends.
    if (!std::exchange(autoWashing_, false)) return;
    at("panOnKeyWash").stopAllActions();
    showButtons();
    Game.tipMsg(stringCfgCom.content("pellet_10"));
}
