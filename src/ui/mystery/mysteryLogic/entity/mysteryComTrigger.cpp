/*
 * Turns a tap on a gear into a result and the result into sound, tracking and animation.
 * onEntityClick checks distance and the recorded result, then opens the view of the gear's kind
 * or, for a loading gear, fills a bar and sends the request itself. Both ways end in
 * onTriggerResult. While the bar runs, progressElapsed_ holds a value, which keeps a second tap
 * from starting another.
 */
#include "ui/mystery/mysteryLogic/entity/mysteryComTrigger.h"

#include "Game.h"
#include "config/MysteryConfig.h"
#include "config/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/text/TextBlock.h"
#include "engine/widget/LoadingBar.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"
#include "util/sound_util.h"
#include "util/track_util.h"

// The meaning of the two parameters depends on the kind. A loading gear takes kindParam as the
// item it requires, 0 for none, and extParam as the number needed; the other kinds hand kindParam
// to their view and leave extParam unused.
mysteryComTrigger::mysteryComTrigger(MS_ENTITY_TYPE type, int64_t logicId, const MysteryComTriggerRow& row,
                                     MS_COM_TRIGGER_TYPE kind, int kindParam, int extParam, int direction)
    : mysteryEntity(type, logicId, direction),
      m_tConfig(row),
      m_nTriggerType(kind),
      m_nExtTriggerId(kindParam),
      m_nExtParam(extParam) {
    setEntitySize(sizeOfRow(row.size));
    init();
    setClickHandle();
}

void mysteryComTrigger::init() {
    setEntityActionName({{MS_ENTITY_ACT_TYPE::eBorn, m_tConfig.born},
                         {MS_ENTITY_ACT_TYPE::eIdle, m_tConfig.idle},
                         {MS_ENTITY_ACT_TYPE::eDie, m_tConfig.die},
                         {MS_ENTITY_ACT_TYPE::eTrigger, m_tConfig.trigger_act},
                         {MS_ENTITY_ACT_TYPE::eRes, m_tConfig.res_act}});
    setEntitySpine(m_tConfig.spine_name);
    initEntityName();
    setName(m_tConfig.name, Color{158, 255, 71}, Color{3, 37, 12});
}

void mysteryComTrigger::playQuestionSound(int result) {
    common_util::playSoundByConfig(result == 1 ? "correct" : "error");
}

bool mysteryComTrigger::worksAgain(MS_COM_TRIGGER_TYPE kind, std::optional<int> recorded) {
    switch (kind) {
        case MS_COM_TRIGGER_TYPE::eAttandant: return !recorded;
        case MS_COM_TRIGGER_TYPE::ePicture:
        // An empty optional also differs from 1, so no result and a result of 0 both leave the
        // gear open, and only 1 closes it. For an attendant trial a recorded 0 already closes it.
        case MS_COM_TRIGGER_TYPE::eWordQues: return recorded != 1;
        case MS_COM_TRIGGER_TYPE::eLoading:
        case MS_COM_TRIGGER_TYPE::eSelectQestion: return true;
    }
    return false;
}

void mysteryComTrigger::onEntityClick() {
    // Only the dying action blocks taps here. A gear looping eRes after a result still gets
    // through, and worksAgain decides whether it reacts.
    if (m_nCurActionType == MS_ENTITY_ACT_TYPE::eDie || !m_oDupIntance) return;
    const mysteryPlayer* owner = m_oDupIntance->getOwner();
    // A gear with block position 0 can be used from anywhere, even without a player.
    if (m_nBlockPosId > 0 &&
        (!owner || !m_oDupIntance->getConfig().checkIsNearNode(owner->getCurPosId(), m_nBlockPosId))) {
        Game.tipMsg(stringCfgCom.content("mystery_dup_tips13"));
        return;
    }
    const std::optional<int> recorded = m_oDupIntance->getInstructExcResult(m_nLogicId);
    if (!worksAgain(m_nTriggerType, recorded)) return;
    const auto onResult = [this](int result) { onTriggerResult(result); };
    switch (m_nTriggerType) {
        case MS_COM_TRIGGER_TYPE::eAttandant:
            Game.mysteryLogicCom->openAttTriggerUI(m_nLogicId, m_nExtTriggerId, {this, onResult});
            return;
        case MS_COM_TRIGGER_TYPE::ePicture:
            Game.mysteryLogicCom->openImgPuzzleUi(m_nLogicId, m_nExtTriggerId, {this, onResult});
            return;
        case MS_COM_TRIGGER_TYPE::eWordQues:
            Game.mysteryLogicCom->openWordTrigger(m_nLogicId, m_nExtTriggerId, {this, onResult});
            return;
        case MS_COM_TRIGGER_TYPE::eSelectQestion:
            Game.mysteryLogicCom->openSelectTrigger(m_nLogicId, m_nExtTriggerId, {this, onResult});
            return;
        case MS_COM_TRIGGER_TYPE::eLoading: {
            if (isInProgress()) return;
            // With 3 needed and 2 held, the tap ends here, showing the second text of ext_des if
            // there is one; with 3 held the bar starts. The count is only compared, not reduced.
            if (m_nExtTriggerId != 0 && m_oDupIntance->getMysteryItemCount(m_nExtTriggerId) < m_nExtParam) {
                const std::string missing = m_tConfig.ext_des.size() > 1 ? m_tConfig.ext_des[1] : std::string();
                if (!missing.empty()) Game.tipMsg(missing);
                return;
            }
            Game.dispatchCustomEvent(GlobalEvent::MYSTERY_FUCOUS_POSITON, getPosition());
            // The request goes out once the bar is full, with no answers, since this kind asks no
            // question.
            doProgressAction(kLoadingSeconds, {this, [this] {
                                                   Game.mysteryLogicCom->reqMysteryGearOpen(
                                                       m_nLogicId, {},
                                                       {this, [this](const s2c_mystery_trigger_res& reply) {
                                                            onTriggerResult(reply.res);
                                                        }});
                                               }});
            return;
        }
    }
}

void mysteryComTrigger::onTriggerResult(int result) {
    switch (m_nTriggerType) {
        case MS_COM_TRIGGER_TYPE::eLoading:
            playQuestionSound(result);
            track(result);
            playResultAction();
            return;
        case MS_COM_TRIGGER_TYPE::eAttandant:
            track(result);
            playQuestionSound(result);
            playResultAction();
            return;
        case MS_COM_TRIGGER_TYPE::ePicture:
        case MS_COM_TRIGGER_TYPE::eWordQues:
            track(result);
            playQuestionSound(result);
            // Any other result leaves the gear as it was, ready for another try, in line with
            // worksAgain.
            if (result == 1) playResultAction();
            return;
        case MS_COM_TRIGGER_TYPE::eSelectQestion:
            track(result);
            // A choice has no wrong answer here: every result gets the same sound and plays the
            // action.
            common_util::playSoundByConfig("correct");
            playResultAction();
            return;
    }
}

void mysteryComTrigger::track(int result) const {
    const int dungeon = Game.mysteryLogicCom->getCurMysteryId();
    // Without a current dungeon there is nothing to assign the result to, so it isn't tracked. A
    // dungeon missing from the table is still tracked, with an empty name.
    if (dungeon == 0) return;
    const MysteryRow* row = MysteryConfig.find(dungeon);
    track_util::pushActionTrack(TRACK_SYS_ID::Mystery, TRACK_TYPE::eMystery_trigger,
                                {dungeon, row ? row->name : std::string(), m_tConfig.id, m_tConfig.name, result});
}

void mysteryComTrigger::playResultAction() {
    if (!m_bAlive) return;
    doAction(MS_ENTITY_ACT_TYPE::eTrigger, false, {this, [this] {
                                                       // Checked again because the gear may die while the
                                                       // trigger action plays; the loop would otherwise
                                                       // replace its dying action.
                                                       if (m_bAlive) doAction(MS_ENTITY_ACT_TYPE::eRes, true);
                                                   }});
}

void mysteryComTrigger::lockScreen(bool locked) const {
    // The instance keeps the lock when there is one; a gear outside a dungeon sends the HUD event
    // directly.
    if (MysteryInstance* instance = getDupInstance()) return instance->setScreenLocked(locked);
    Game.dispatchCustomEvent(GlobalEvent::ON_HUDVIEW_LOCK_CHANGE, HudLockChange{.bLock = locked});
}

void mysteryComTrigger::doProgressAction(double seconds, Task onDone) {
    lockScreen(true);
    initProgressCompent();
    // The panel and its parts are optional: if one is missing, only its display is left out, while
    // the timing, the lock and onDone work as usual.
    Node* bar = m_oPanProgress ? m_oPanProgress->getChildByName("loading") : nullptr;
    Node* label = m_oPanProgress ? m_oPanProgress->getChildByName("labPregress") : nullptr;
    if (m_oPanProgress) m_oPanProgress->show();
    if (auto* loading = dynamic_cast<LoadingBar*>(bar)) loading->setPercent(0);
    // Zero already counts as in progress, because isInProgress asks whether a value is present and
    // not how large it is.
    progressElapsed_ = 0;
    common_util::playSoundByConfig("mystery_collect");
    const std::string text = m_tConfig.ext_des.empty() ? std::string() : m_tConfig.ext_des[0];
    // The bar and label are held weakly, as they may go away before the tween ends; the cast of a
    // null pointer then gives null and the update is left out.
    const auto report = [this, seconds, text, bar = Weak<Node>(bar), label = Weak<Node>(label)](double elapsed) {
        progressElapsed_ = elapsed;
        // 0.5 of 2 seconds gives 25. A duration of 0 counts as full, which avoids dividing by
        // zero. The label cuts off the fraction, so 99.5 shows as 99%.
        const double percent = seconds > 0 ? elapsed / seconds * 100 : 100;
        if (auto* loading = dynamic_cast<LoadingBar*>(bar.get())) loading->setPercent(percent);
        if (auto* words = dynamic_cast<TextBlock*>(label.get()))
            words->setString(text + formatText("%d%%", int(percent)));
    };
    m_panSpine->runSeq({act::tween(seconds, 0, seconds, {this, report}),
                        act::call({this, [this, onDone] {
                                       // The progress mark and the lock are cleared before onDone,
                                       // so the callback finds the gear idle and the screen free,
                                       // and may start another bar or lock of its own.
                                       progressElapsed_.reset();
                                       lockScreen(false);
                                       onDone();
                                       if (m_oPanProgress) m_oPanProgress->hide();
                                   }})});
}
