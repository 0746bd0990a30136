// The HUD's red dots, and what each server command refreshes.
#include "Game.h"
#include "data/LoginCom.h"
#include "engine/action/Actions.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/chat/FriendDB.h"
#include "ui/dailyDungeon/DailyDungeonCom.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/hud/HudView.h"
#include "ui/mail/MailDB.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/task/TaskCom.h"
#include "ui/team/CCTeamCom.h"
#include "ui/tool/ToolDB.h"

namespace {

/// The attendants' dot is read that much later, when a burst of changes is over.
constexpr double kAttendantRedDelay = 0.1;
// Tags the pending read, so that updateAttendantRed can find and cancel it before it schedules
// another.
constexpr int kAttendantRedAction = 1;

}  // namespace

// Connects each event to the dots it can change. Only the first two events go through onTopic,
// which can hold them back while the HUD is covered; the others call their update directly,
// whatever view is on top.
void HudView::initRedDots() {
    using namespace GlobalEvent;
    listenCustomEvent(NOTIFY_HUD, &HudView::onTopic);
    listenCustomEvent(on_dungeon_data_update, &HudView::onTopic);
    listenCustomEvent(ON_CURRENCY_CHANGE, &HudView::updateAttendantRed);
    listenCustomEvent(ON_TOOL_UPDATE, &HudView::updateBelongingsRed);
    listenCustomEvent(EQUIP_UPDATE, &HudView::updateBelongingsRed);
    listenCustomEvent(ROLE_RED_NOTIFY, &HudView::updateAvatarRed);
    listenCustomEvent(SLG_AWARD_BOX_RED_CHANGE, &HudView::updateTaskRed);
    for (const std::string_view name : {on_daily_dungeon_update, SLG_WORLD_SPEC_NUM_UPDATE, SLG_ACT_STATE_CHANGE,
                                        ON_MONSTER_II_DUP_VIEW_CLOSE, ghost_dup_update})
        listenCustomEvent(name, &HudView::updateTrialRed);

    // Unlike the topics, these are heard under other views too.
    onNotify({11001, 11103, 11016, 18050}, &HudView::updateAvatarRed);
    onNotify({11016, 18050, 18000, 20100, 30003, "clear_recommend", "on_close_attendantUI"},
             &HudView::updateAttendantRed);
    onNotify({11001, 11103, 18004, 30000, 13004, 30030, "on_close_talismanUI"}, &HudView::updateTalismanRed);
    onNotify({24000, 24001, 24015}, &HudView::updateFriendRed);
    onNotify({16000, 16001}, &HudView::updateTeamRed);
    onNotify({16000, 16001, 16002}, &HudView::updateTeamBubble);
    onNotify({18004, 31120}, &HudView::updateTeamInfo);
    onNotify({SLG_OPEN_NEW_TEAM, SLG_BE_ACK_BEGIN, SLG_BE_ACK_END, SLG_BE_ACK_STATE_CHANGE}, [this] {
        updateTeamInfo();
        checkAttackWarning();
    });
    onNotify({CHANGE_TREASURE_GUIDE_VISIBLE, SLG_MAP_LOAD_COMPLETE, 31160}, &HudView::updateMapTreasure);
    onNotify({31221, 31224}, &HudView::updateTrackList);
    onNotify({11090, 11091, 11092, 11093, 21020, 21021, 21022, 21023}, &HudView::updateCoreTask);
}

// Handles a topic at once while the HUD is uncovered. Otherwise it keeps only the topic's name,
// which is enough because the handlers read the current state from the databases when they run.
void HudView::onTopic(const Event& event) {
    const std::string topic = event.data.value().toString();
    if (!covered_) return handleTopic(topic);
    heldTopics_.insert(topic);
}

// Ends the covered state and replays what was held. Before login it returns early, leaving both
// `covered_` and the held topics as they were.
void HudView::onResume() {
    if (!Game.loginCom->isLogined()) return;
    covered_ = false;
    // The exchange empties `heldTopics_` before the first handler runs, so the loop walks its own
    // copy. With `covered_` already cleared, a topic raised during the replay is handled directly.
    for (const std::string& topic : std::exchange(heldTopics_, {})) handleTopic(topic);
}

// The dungeon dot is refreshed for every topic, also for one that matches neither name, so
// on_dungeon_data_update needs no branch of its own.
void HudView::handleTopic(std::string_view topic) {
    if (topic == HudTopic::Task) {
        updateTaskRed();
        updateCoreTask();
    }
    if (topic == HudTopic::Mail) updateMailRed();
    updateDungeonRed();
}

// `owner` names a HUD node that has a child called "panRed".
void HudView::showRed(std::string_view owner, bool shown) {
    getRoot().at(owner).at("panRed").setVisible(shown);
}

void HudView::updateAvatarRed() {
    showRed("panAvatar", Game.playerDB->getNotifyNum() > 0);
}

void HudView::updateVipRed() {
    showRed("panVip", Game.rcgCom->getUnGotNum() > 0 && Game.rcgCom->getVipRed());
}

void HudView::updateDungeonRed() {
    showRed("btnDungeon", Game.dungeonCom->getRedNum() > 0);
}

// Each call cancels the read still waiting and starts the delay again. Calls at 0, 0.05 and 0.08 s
// give a single read at about 0.18 s, and until then the dot keeps its old state. Calls that keep
// coming faster than the delay put the read off until they pause.
void HudView::updateAttendantRed() {
    stopActionByTag(kAttendantRedAction);
    const Task read{this, [this] { showRed("btnAttendant", Game.attendantDB->checkRedNotify()); }};
    runAction(act::tagged(kAttendantRedAction, act::sequence({act::delay(kAttendantRedDelay), act::call(read)})));
}

void HudView::updateTalismanRed() {
    showRed("btnTalisman", Game.talismanDB->checkTalismanAllRed());
}

void HudView::updateTaskRed() {
    showRed("btnTask", Game.taskCom->getTotalRedNum() > 0);
}

void HudView::updateMailRed() {
    showRed("btnMail", Game.mailDB->getAllRedNum() > 0);
}

void HudView::updateFriendRed() {
    showRed("btnFriend", Game.friendDB->getFriendRedNum() > 0);
}

void HudView::updateTeamRed() {
    showRed("btnTeam", Game.teamCom->checkTeamBtnRed());
}

// A change of items or equipment can alter four dots. The attendants' dot follows after its delay,
// the other three are set before this returns.
void HudView::updateBelongingsRed() {
    updateAttendantRed();
    updateTalismanRed();
    showRed("btnBag", Game.toolDB->getToolRedNum() > 0);
    updateTrialRed();
}

void HudView::updateTrialRed() {
    showRed("btnTrial", Game.ddCom->getRedTotal() > 0);
}
