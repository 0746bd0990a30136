/*
 * Shows up to four candidates of a timed event, with a countdown, and lets the player pick one of
 * them. The event has a preview phase and an active phase, and init() loads whichever the activity
 * store reports, preview first. A repeating timer and activity notifications both compare the
 * store with curContentId_ and run init() again when the phase moves on. A pick goes through a
 * confirmation dialog to the server, and the reply leads into destroy(). That override may ask the
 * player something before the view goes away, while close() skips the questions.
 */
#include "ui/activity/CCAttendantActSelect.h"

#include <cmath>

#include "Game.h"
#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/AttendantRules.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "data/LocalDB.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/core/Services.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/activity.h"
#include "ui/activity/ActivityCom.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/attendant/AttendantLooks.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/UIManager.h"
#include "ui/role/PlayerDB.h"
#include "ui/wards/WardsCom.h"

namespace {

// Upper bound on cards, matching the layout nodes panAttendant1 to panAttendant4; card numbers
// start at 1, while options_ is indexed from 0.
constexpr int kCards = 4;
// Local storage key under which destroy() records the preview's content id when the player leaves
// during that phase.
constexpr const char* kClosedKey = "cur_close_4pack1_previeId";

std::string portraitOf(int tid) {
    return formatText("uires/active/attendant/%d.png", tid);
}

}  // namespace

CCAttendantActSelect::CCAttendantActSelect(ActivityCom* ctrler) : UIer(ctrler), ctrler_(*ctrler) {
    loadLayout("ui/activity/CCAttendantActSelect", ViewType::partScr);
    onClick("btnClose", [this] { destroy(); });
    for (int i = 1; i <= kCards; ++i) {
        Node& card = at(formatText("panAttendant%d", i));
        card.at("btnAttrRole").setTag(i);
        card.at("btnDetail").setTag(i);
        card.at("labName").setTag(i);
        onClick(card.at("btnAttrRole"), [this, i] { onSelectAttendant(i); });
        onClick(card.at("btnDetail"), [this, i] { onClickDetail(i); });
        onClick(card.at("labName"), [this, i] { onClickDetail(i); });
    }
    onNotify({cmd::ActivityUpdate, cmd::ActivityInfo}, [this] { onActivityChange(); });
    // The layout has to be loaded before this, because init() fills its nodes.
    init();
    runAction(act::every(1, {this, [this] { updateActTime(); }}));
}

// Safe to repeat: it replaces the phase, content id, options and texts together, so they always
// describe the same content. With both ids at 0 there is nothing to show and the view closes.
void CCAttendantActSelect::init() {
    const auto [preview, active] = ctrler_.getDB().getAttendantActContentId();
    if (preview == 0 && active == 0) return close();
    preview_ = preview != 0;
    curContentId_ = preview_ ? preview : active;
    const ActivityContentRow& content = ActivityContentConfig.at(curContentId_);
    const ActivityRow* activity = ActivityConfig.find(content.activity_id);
    const std::string descBg = activity ? activity->desc_bg : "";
    at<ImageView>("imgShow").loadTexture(preview_ ? "uires/" + descBg + ".png" : "uires/bg/" + descBg + ".png");
    at<Text>("labTips").setString(stringCfgCom.content(preview_ ? "act_att_tips11" : "act_att_tips12"));
    // A content with more than four parameters is cut to the first four. With three, options_
    // holds three entries, card 4 is not drawn here and the index checks ignore clicks on it.
    options_.assign(content.param.begin(), content.param.begin() + std::min<size_t>(kCards, content.param.size()));
    updateView();
    updateActTime();
}

void CCAttendantActSelect::updateView() {
    for (int i = 1; i <= int(options_.size()); ++i) {
        const int tid = options_[size_t(i - 1)];
        Node& card = at(formatText("panAttendant%d", i));
        const std::string portrait = portraitOf(tid);
        card.at<Button>("btnAttrRole").loadTextures(portrait, portrait, portrait);
        drawMarks(card, tid);
    }
}

void CCAttendantActSelect::drawMarks(Node& card, int tid) {
    auto& mark = card.at<ImageView>("imgMark");
    mark.loadTexture(AttendantLooks::getAttendantRarityIconById(tid));
    mark.ignoreContentAdaptWithSize(true);
    const AttendantData attendant = Game.attendantDB->getAttendantDataByTid(tid);
    card.at<ImageView>("imgType").loadTexture(AttendantLooks::getAttendantRaceIcon(attendant.quality, attendant.race));
    card.at<Text>("labName").setString(attendant.name);
}

// For time_type 1 a positive expire_time in the record wins over the activity's end_time. For
// time_type 2, end_time is first converted by getServerOpenTimeAfter and one is taken off: a
// converted 1000 with now at 900 gives 99. Other types, or a missing config row, give 0.
int64_t CCAttendantActSelect::timeLeft() const {
    const ActivityContentRow* content = ActivityContentConfig.find(curContentId_);
    const ActivityRow* activity = content ? ActivityConfig.find(content->activity_id) : nullptr;
    if (!activity) return 0;
    const auto now = int64_t(TimeUtil.getCurTimeStamp());
    // A phase that ends before its activity says so in its record.
    const ActivityContent* record = ctrler_.getDB().getActContent(curContentId_);
    if (record && record->expire_time > 0 && activity->time_type == 1) return saturatingSub(record->expire_time, now);
    switch (activity->time_type) {
        case 1: return saturatingSub(activity->end_time, now);
        case 2:
            return saturatingSub(saturatingSub(Game.playerDB->getServerOpenTimeAfter(activity->end_time), int64_t{1}), now);
        default: return 0;
    }
}

// Runs on each timer tick and at the end of init(). If preview 11 is shown and the store now
// reports preview 0 and active 12, then 0 differs from 11 and init() switches to 12. The nested
// call from init() finds matching ids and writes the label, so the recursion stops there.
void CCAttendantActSelect::updateActTime() {
    const auto [preview, active] = ctrler_.getDB().getAttendantActContentId();
    if (preview == 0 && active == 0) return close();
    // A full list may have ended the preview without an update of its own.
    if (preview_ ? preview != curContentId_ : (preview != 0 || active != curContentId_)) return init();
    at<Text>("labTime").setString(stringCfgCom.contentfmt(preview_ ? "act_att_tips1" : "act_att_tips2",
                                                          TimeEx::Get24FormatStr(double(timeLeft()))));
}

void CCAttendantActSelect::onSelectAttendant(int index) {
    if (index < 1 || index > int(options_.size())) return;
    const auto [preview, active] = ctrler_.getDB().getAttendantActContentId();
    if (preview == 0 && active == 0) return;
    const int tid = options_[size_t(index - 1)];
    const std::string name = AttendantRules::getAttendantName(tid, 0);
    Game.tinyCom->showModalDialog(
        {.content = stringCfgCom.contentfmt(preview_ ? "act_att_tips3" : "act_att_tips4", name),
         .callback1 = {this, [](bool) {}},
         .callback2 = {this, [this, tid](bool) { choose(tid); }}});
}

// Sends the content id held at the moment of confirmation, with the tid fixed at the click. The
// reply calls destroy() whatever its code: if the store then holds a chosen attendant the view
// closes at once, otherwise destroy() goes on to its questions.
void CCAttendantActSelect::choose(int tid) {
    ctrler_.reqActivity4pick1(curContentId_, tid, {this, [this](int code) {
                                                       // A refused choice has its own message from the network layer.
                                                       if (code == 0)
                                                           Game.tipMsg(stringCfgCom.content("act_att_tips9"));
                                                       destroy();
                                                   }});
}

void CCAttendantActSelect::onClickDetail(int index) {
    if (index < 1 || index > int(options_.size())) return;
    const int tid = options_[size_t(index - 1)];
    if (Game.attendantDB->isHaveAttendant(tid)) return Game.attendantCom->openAttendantDetailUI(tid);
    Game.wardsCom->openRecruitUI(tid, RecruitMode::SHOW_GAIN_WAY);
}

// Stays put while the shown content is still the preview or the active one, which avoids reloading
// on unrelated updates. A preview that appears while the active phase is shown is left to the
// timer's stricter check.
void CCAttendantActSelect::onActivityChange() {
    const auto [preview, active] = ctrler_.getDB().getAttendantActContentId();
    if (preview == 0 && active == 0) return close();
    if ((preview != 0 && preview == curContentId_) || (active != 0 && active == curContentId_)) return;
    init();
}

// Sets closing_ first and calls the base class directly, so the questions in destroy() are
// bypassed.
void CCAttendantActSelect::close() {
    closing_ = true;
    UIer::destroy();
}

// Tears down at once when already closing, dirty, not running or when the UI manager is clearing,
// since no dialog should hold that up. Otherwise a recorded choice closes the view, the preview
// phase asks for confirmation, and the active phase offers a random pick.
void CCAttendantActSelect::destroy(Task closed) {
    if (closing_ || isDirty() || !isRunning() || Game.uiManager->clearing()) {
        closing_ = true;
        return UIer::destroy(closed);
    }
    ActivityDB& db = ctrler_.getDB();
    if (db.get4pick1AttendantId() != 0) return close();
    const auto [preview, active] = db.getAttendantActContentId();
    if (active == 0) {
        Game.localDB->setPlayerIntValue(kClosedKey, preview);
        Game.tinyCom->showModalDialog({.content = stringCfgCom.content("act_att_tips14"),
                                       .callback1 = {this, [](bool) {}},
                                       .callback2 = {this, [this](bool) { close(); }}});
        return;
    }
    if (options_.empty()) return close();
    // The index is drawn before the dialog opens, from 0 to 3 for four options. Declining leaves
    // the view open, and the next attempt to leave draws again.
    const int tid = options_[size_t(service<Random>().between(0, int64_t(options_.size()) - 1))];
    Game.tinyCom->showModalDialog({.content = stringCfgCom.content("act_att_tips13"),
                                   .callback1 = {this, [](bool) {}},
                                   .callback2 = {this, [this, tid, active = active](bool) {
                                                     ctrler_.reqActivity4pick1(
                                                         active, tid,
                                                         {this, [this](int code) {
                                                              if (code == 0) {
                                                                  Game.tipMsg(stringCfgCom.content("act_att_tips9"));
                                                              }
                                                              destroy();
                                                          }});
                                                 }}});
}
