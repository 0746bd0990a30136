/*
 * Fills a list of training slots and keeps the cells of the training ones current. The list hands
 * each cell to fillCell, which shows one of three panels and, for a training slot, records the
 * cell in training_ with the values it shows. Notifications and a one-second timer then walk
 * training_ and compare the attendant's data with the recorded values, which is how a gain or a
 * new level is noticed. Clicks only send requests or open other views; they change no cell
 * themselves.
 */
#include "ui/mainhall/CCBuildingJuLingTai.h"

#include "Game.h"
#include "config/AttendantRules.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "data/LocalDB.h"
#include "engine/core/Saturating.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/attendant.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/CheckBoxBinding.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/common/rising_figure.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/home_views.h"
#include "ui/tool/ToolDB.h"
#include "util/sound_util.h"

namespace {

using enum JLT_ITEM_STATE;

constexpr Color kUnlockable{0x94, 0x0c, 0xc7};
constexpr Color kGain{0, 255, 0};

int64_t now() {
    return int64_t(TimeUtil.getCurTimeStamp());
}

AttendantData attendantOf(int tid) {
    return Game.attendantDB->getAttendantDataByTid(tid);
}

int64_t needOf(int level) {
    return AttendantRules::getAttendantLevelExp(level);
}

void showBar(Node& cell, double current, double maximum, const std::string& text, bool effect) {
    auto& bar = cell.at<LoadingBar>("panTrain/progressBar");
    // A maximum below 1 is taken as 1, so a need of 0 does not divide by zero; 30 of 120 gives 25
    // percent.
    bar.setPercent(100 * current / std::max(maximum, 1.0));
    bar.at<Text>("labDesc").setString(text);
    if (Node* glow = bar.find("jlt_progress")) glow->setVisible(effect);
}

}  // namespace

bool CCBuildingJuLingTai::isQuickUse() {
    return Game.localDB->getBoolForKey(kQuickUseKey, false);
}

CCBuildingJuLingTai::CCBuildingJuLingTai(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/mainhall/CCBuildingJuLingTai", ViewType::fullScr);
    onClick("btnClose", [this] { destroy(); });
    auto& quick = at<CheckBox>("panItem3/CheckBox");
    // Set before the handler is bound, so that showing the stored choice does not write it back.
    quick.setSelected(isQuickUse());
    CheckBoxBinding::of(quick).onEvent(
        {this, [](CheckBox&, bool selected) { Game.localDB->setBoolForKey(kQuickUseKey, selected); }});
    slots_.attach(at("scv"), {at("panItem"), 8},
                  {this, [this](Node& cell, const TrainingSlotEntry& entry, int) { fillCell(cell, entry); }});
    // The map is cleared before the new list is set, because the cells filled from that list
    // register themselves again in fillCell. Clearing afterwards could drop them from every later
    // refresh.
    const auto rebuild = [this] {
        training_.clear();
        slots_.setDataList(Game.ccJuLingTaiCom->getPosDataList());
    };
    rebuild();
    showStrip();
    onNotify({cmd::TrainingSlots}, rebuild);
    // Both this message and the attendant list can bring new experience. Whichever refresh runs
    // first plays the gain and stores totalExp, so the other finds no difference and the gain is
    // not shown twice.
    onNotify({cmd::AttendantExpPush}, [this] {
        for (auto& [cell, shown] : training_) refreshExp(*cell, shown);
    });
    onNotify({cmd::AttendantList}, [this] {
        for (auto& [cell, shown] : training_) refreshLevel(*cell, shown);
    });
    // The strip shows how many cards are held, so it is written again after cards were used.
    onNotify({cmd::TrainingUseCard}, [this] { showStrip(); });
    scheduleUpdate(1, {this, [this] {
                           for (const auto& [cell, shown] : training_) refreshTime(*cell, shown);
                       }});
}

void CCBuildingJuLingTai::fillCell(Node& cell, const TrainingSlotEntry& entry) {
    // A reused cell may have held a training slot. Without this erase the timer and the
    // notifications would go on writing that slot's time and buttons into it. fillTraining records
    // the cell again if the new slot is training.
    training_.erase(&cell);
    cell.at("panLocked").setVisible(entry.state == LOCKED || entry.state == NEED_UNLOCK);
    cell.at("panUnlock").setVisible(entry.state == NEED_TRAIN);
    cell.at("panTrain").setVisible(entry.state == TRAINING);
    switch (entry.state) {
        case LOCKED:
        case NEED_UNLOCK: return fillLocked(cell, entry);
        case NEED_TRAIN:
            return onClick(cell.at("panUnlock/btnAdd"),
                           [pos = entry.pos] { Game.ccJuLingTaiCom->openSelectAttView(pos); });
        case TRAINING: return fillTraining(cell, entry);
    }
}

void CCBuildingJuLingTai::fillLocked(Node& cell, const TrainingSlotEntry& entry) {
    Node& panel = cell.at("panLocked");
    const bool locked = entry.state == LOCKED;
    panel.at("imgLock").setVisible(locked);
    auto& text = panel.at<Text>("labDesc");
    text.setString(entry.conditionStr);
    // The layout's own colour for a lock, kept here because a cell is reused.
    static const Color kLockedColour = text.getTextColor();
    // The static above takes its value on the first call, before this line has tinted a cell. Read
    // after this line, it could keep kUnlockable as the colour of a lock.
    text.setTextColor(locked ? kLockedColour : kUnlockable);
    // A slot that can be unlocked but has no positive cost shows neither price nor button, like a
    // locked one.
    const bool priced = !locked && entry.cost.num > 0;
    panel.at("panCost").setVisible(priced);
    panel.at("btnUnlock").setVisible(priced);
    if (!priced) return;
    decorator::initTinyIconAndTips(panel.at("panCost/imgIcon"), entry.cost);
    panel.at<Text>("panCost/labNum").setString(std::to_string(entry.cost.num));
    onClick(panel.at("btnUnlock"), [this, entry] { unlock(entry); });
}

// Two gates stand before the request: the check that the player has enough, then the dialog.
// callback1 changes nothing and callback2 sends the slot's position. The entry is captured by
// value, since the cell may be filled anew in the meantime.
void CCBuildingJuLingTai::unlock(const TrainingSlotEntry& entry) {
    Game.checkEnoughAndTips(
        {entry.cost}, {this, [this, entry] {
                           Game.tinyCom->showModalDialog(
                               {.content = stringCfgCom.contentfmt("slg_jlt_unlock", entry.cost.num,
                                                                   Game.attrCom->getName(entry.cost)),
                                .callback1 = {this, [](bool) {}},
                                .callback2 = {this, [pos = entry.pos](bool) { Game.ccJuLingTaiCom->reqUnlock(pos); }}});
                       }});
}

void CCBuildingJuLingTai::fillTraining(Node& cell, const TrainingSlotEntry& entry) {
    Node& panel = cell.at("panTrain");
    const AttendantData attendant = attendantOf(entry.attId);
    Node& head = panel.at("panAttendant");
    decorator::initAttendantHead(head, entry.attId);
    if (Node* burst = head.find("att_level_up")) burst->setVisible(false);
    auto& bar = panel.at<LoadingBar>("progressBar");
    // A reused cell still carries the glow of its former slot. Removing it keeps a single node of
    // that name, which showBar and refreshTime look up.
    if (Node* glow = bar.find("jlt_progress")) glow->removeFromParent();
    Ref<Spine> glow = Spine::create("jlt_progress", {.isLoop = true});
    glow->setName("jlt_progress");
    glow->setPosition({bar.getContentWidth() / 2, bar.getContentHeight() / 2});
    bar.addChild(glow, -1);

    const int pos = entry.pos;
    const int tid = entry.attId;
    // Continuing asks for the same attendant in the same slot again; cancelling sends attendant 0
    // for the slot.
    onClick(panel.at("btnContinue"), [pos, tid] { Game.ccJuLingTaiCom->reqSelectToTrain(pos, tid); });
    onClick(panel.at("btnSpeedUp"), [this, tid] { speedUp(tid); });
    onClick(panel.at("btnCancel"), [pos] { Game.ccJuLingTaiCom->reqSelectToTrain(pos, 0); });

    // The record starts with the attendant's present values, so the two refreshes below see
    // neither a gain nor a new level and play no effect for a cell that was merely filled.
    Shown& shown = training_[&cell] = {entry, attendant.totalExp, attendant.level, attendant.exp};
    refreshExp(cell, shown);
    refreshLevel(cell, shown);
}

void CCBuildingJuLingTai::refreshExp(Node& cell, Shown& shown) {
    Node& panel = cell.at("panTrain");
    const AttendantData attendant = attendantOf(shown.entry.attId);
    if (attendant.totalExp != shown.totalExp) {
        playGain(cell, saturatingSub(attendant.totalExp, shown.totalExp));
        shown.totalExp = attendant.totalExp;
    }
    // Stored for refreshLevel, which writes its label from this value and not from the attendant's
    // own.
    shown.exp = attendant.exp;
    const bool full = CCJuLingTaiCom::isFull(attendant);
    const bool running = shown.entry.startTime != 0;
    const int64_t need = needOf(attendant.level);
    // A full attendant leaves only the cancel button. A running slot, one with a start time, shows
    // speed-up, cancel and the time; a slot that is neither shows only continue.
    panel.at("btnSpeedUp").setVisible(!full && running);
    panel.at("btnCancel").setVisible(full || running);
    panel.at("btnContinue").setVisible(!full && !running);
    panel.at("panTime").setVisible(!full && running);
    if (full) {
        showBar(cell, 100, 100, stringCfgCom.content("equip_lv_max"), false);
    } else {
        showBar(cell, double(attendant.exp), double(need), formatText("%d/%d", attendant.exp, need), true);
    }
    // This has to come last: a slot whose end time has passed still counts as running above, and
    // refreshTime then swaps its buttons for continue.
    refreshTime(cell, shown);
}

void CCBuildingJuLingTai::refreshTime(Node& cell, const Shown& shown) {
    Node& panel = cell.at("panTrain");
    const AttendantData attendant = attendantOf(shown.entry.attId);
    if (CCJuLingTaiCom::isFull(attendant) || shown.entry.startTime == 0) {
        panel.at("panTime").setVisible(false);
        return;
    }
    // With an end time of 1000 and a clock at 940, 60 s remain. At 0 or below the cell turns to
    // its finished look right here, without a request and without waiting for new slot data.
    const int64_t remaining = saturatingSub(shown.entry.endTime, now());
    panel.at("panTime").setVisible(true);
    panel.at<Text>("panTime/labTime").setString(home_views::durationText(remaining));
    if (remaining <= 0) {
        panel.at("btnSpeedUp").setVisible(false);
        panel.at("btnCancel").setVisible(false);
        panel.at("btnContinue").setVisible(true);
        if (Node* glow = panel.at("progressBar").find("jlt_progress")) glow->setVisible(false);
    }
}

void CCBuildingJuLingTai::refreshLevel(Node& cell, Shown& shown) {
    Node& panel = cell.at("panTrain");
    const AttendantData attendant = attendantOf(shown.entry.attId);
    const int64_t cap = Game.ccBuildingCom->getAttMaxLv();
    panel.at<Text>("labLv").setString(std::to_string(attendant.level));
    panel.at<Text>("labMax").setString("/" + std::to_string(cap));
    if (attendant.totalExp != shown.totalExp) {
        playGain(cell, saturatingSub(attendant.totalExp, shown.totalExp));
        shown.totalExp = attendant.totalExp;
    }
    const int64_t need = needOf(attendant.level);
    // Only the full case moves the bar here; otherwise just the label is written, with the need of
    // the present level.
    if (attendant.level >= cap && shown.exp >= need) {
        showBar(cell, 100, 100, stringCfgCom.content("equip_lv_max"), false);
    } else {
        panel.at<LoadingBar>("progressBar").at<Text>("labDesc").setString(formatText("%d/%d", shown.exp, need));
    }
    // shown.level is brought up to date at the end, so a new level plays the burst once. The node
    // is made when first needed and then stays hidden in the head for later levels; whatever bears
    // this name there has to be a Spine because of the cast below.
    if (attendant.level > shown.level) {
        Node& head = panel.at("panAttendant");
        Node* burst = head.find("att_level_up");
        if (!burst) {
            Ref<Spine> made = Spine::create("att_level_up", {.isLoop = false});
            made->setName("att_level_up");
            made->setPosition({head.getContentWidth() / 2, head.getContentHeight() / 2 + 10});
            head.addChild(made, 30);
            burst = made.get();
        }
        burst->setVisible(true);
        static_cast<Spine*>(burst)->changeAnimation("animation");
        doSthDelay([burst] { burst->setVisible(false); }, 1);
    }
    shown.level = attendant.level;
}

void CCBuildingJuLingTai::playGain(Node& cell, int64_t gain) {
    auto& bar = cell.at<LoadingBar>("panTrain/progressBar");
    // Within the bar: the level stands just above it.
    riseWithin(bar, bar.at<Text>("labDesc"),
               {.text = "+" + std::to_string(gain),
                .colour = kGain,
                .rise = {.range = 50, .time = 1.5, .fade_time = 1.7},
                .name = "labGained"});
}

void CCBuildingJuLingTai::speedUp(int attTid) {
    // The switch is read at the click, so a change of the box counts at once. cost.num is both the
    // amount checked and the amount sent.
    const AttrTriple cost = CCJuLingTaiCom::getUpgradeToNextLvCostTool(attTid, isQuickUse());
    Game.checkEnoughAndTips({cost}, {this, [attTid, cost] {
                                         common_util::playSoundByConfig("hero_star_up");
                                         Game.ccJuLingTaiCom->reqUseExpCard(attTid, cost.num);
                                     }});
}

void CCBuildingJuLingTai::showStrip() {
    const int level = Game.ccBuildingCom->getBuildingJuLingTai().lv;
    const int64_t cap = Game.ccBuildingCom->getAttMaxLv();
    // A level of 0 is taken as 1, so it looks at the cap of level 2, while level 5 looks at level
    // 6. With caps of 40 and 45 the label offers 5; without a rise it is hidden.
    const int64_t nextCap = CCBuildingCom::attendantCapAt(std::max(level, 1) + 1);
    at<Text>("panItem1/labLv").setString(std::to_string(level));
    at<Text>("panItem1/labMax").setString(std::to_string(cap));
    at("panItem1/labAdd").setVisible(nextCap - cap > 0);
    at<Text>("panItem1/labAdd").setString(stringCfgCom.contentfmt("slg_jlt_att_lv", nextCap - cap));
    // The rate comes per minute and is shown times 60, so 2.5 becomes 150.
    at<Text>("panItem2/labExp")
        .setString(formatText("%d", clampedTo<int64_t>(CCJuLingTaiCom::getAttAddExpPerMin() * 60)));
    decorator::initTinyIconAndTips(at("panItem3/imgIcon"), CCJuLingTaiCom::getExpCardCost());
    at<Text>("panItem3/labNum")
        .setString(stringCfgCom.contentfmt("slg_jlt_exp_card", Game.toolDB->getToolNum(CCJuLingTaiCom::kExpCard)));
}
