/*
 * Clears a section repeatedly without fighting, one request at a time, and lists the rewards of
 * each run. A button press goes through sweep, which locks both buttons; startRun adds a row and
 * sends the request after a short delay, and onRunReply fills the row and starts the next run or
 * ends in finish. Attempts, tickets and mana decide how many runs are offered, and are read anew
 * on each refresh. The sweeping_ flag keeps a second chain from starting while one is under way.
 */
#include "ui/dungeon/WipeOutView.h"

#include "Game.h"
#include "config/DungeonConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "engine/action/Actions.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "types/Palette.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/decorator.h"
#include "ui/dailyDungeon/DailyDungeonCom.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"

namespace {

using DungeonRule::kSweepTicket;
const AttrTriple kMana{E_ROLE_RECOVER_ATTR::MANA};
constexpr double kDotInterval = 0.2;
constexpr double kRunDelay = 0.5;
constexpr std::array kDots = {".", "..", "..."};

}  // namespace

WipeOutView::WipeOutView(DungeonCom* ctrler, int section, std::optional<AttrTriple> target)
    : UIer(ctrler), dungeon_(*ctrler), section_(DungeonConfig.get(section)), target_(target) {
    loadLayout("ui/dungeon/WipeOutView", ViewType::partScr);
    at<ImageView>("panMana/img").loadTexture(Game.attrCom->getIcon(kMana));
    onClick("panMana/btn", [] { Game.toolCom->openGainWayUI(kMana); });
    onClick("panTicket/btn", [] { Game.toolCom->openGainWayUI(AttrTriple::item(kSweepTicket)); });
    onClick("btnOnce", [this] {
        if (passesLackCheck()) sweep(1);
    });
    onClick("btnAll", [this] { sweep(maxRuns()); });
    listenCustomEvent(GlobalEvent::ON_ROLE_ATTR_ADD, [this] { refresh(); });
    listenCustomEvent(GlobalEvent::ON_TOOL_UPDATE, [this] { refresh(); });
    refreshOn({cmd::UpdatePlayerAttr, cmd::DungeonHardUpdate, cmd::DungeonReset});
    refresh();
}

void WipeOutView::destroy(Task closed) {
    // Listeners are told before the base class takes the window down.
    Game.notify("wipeOutView_close");
    UIer::destroy(closed);
}

void WipeOutView::refresh() {
    showTop();
    showBottom();
}

// The smallest of three limits wins: 5 attempts, 8 tickets and 70 mana at a cost of 20 give 5,
// then 5, then 70 / 20 = 3. A section without a mana cost skips the last step, which would
// otherwise divide by zero. Each minimum is taken in 64 bits, and the result fits an int because
// it cannot exceed the attempts.
int WipeOutView::maxRuns() const {
    int runs = std::max(dungeon_.getCmRemainTimes(section_.id).value_or(0), 0);
    runs = int(std::min<int64_t>(runs, Game.toolDB->getToolNum(kSweepTicket)));
    if (section_.mana_cost > 0) runs = int(std::min<int64_t>(runs, Game.playerDB->getMana() / section_.mana_cost));
    return runs;
}

// With a target the panel shows that one item and how much of it is held against the amount
// wanted, red while short. Without one it lists the section's rewards, which for an elite section
// come from the controller instead of the config row.
void WipeOutView::showTop() {
    const bool targeted = target_.has_value();
    at<Text>("panTop/txtTitle").setString(targeted ? "目标物品" : "关卡奖励");
    AttrList rewards;
    if (targeted) {
        rewards = {*target_};
    } else {
        rewards = section_.isElite() ? dungeon_.getAwardLst(section_) : section_.award;
    }
    Node& row = at("panTop/panAward");
    decorator::fillCells(row, at("itemAward"), rewards);
    if (!targeted) return;
    for (const Ref<Node>& cell : row.getChildren()) {
        if (!cell->isVisible()) continue;
        Node& amount = cell->at("panNum");
        amount.setVisible(true);
        const int64_t held = Game.getNum(*target_);
        Text& text = amount.at<Text>("txtHeld");
        text.setString(formatText("%s/%s", held, target_->num));
        text.setColor(held < target_->num ? palette::RED : palette::WHITE);
    }
}

void WipeOutView::showBottom() {
    const int64_t mana = Game.playerDB->getMana();
    Node& manaPanel = at("panMana");
    // A section that costs no mana hides the whole panel, though its texts are still filled.
    manaPanel.setVisible(section_.mana_cost > 0);
    Text& manaText = manaPanel.at<Text>("txtMana");
    manaText.setString(formatText("%s", mana));
    manaText.setColor(mana < section_.mana_cost ? palette::RED : palette::DEFAULT_COLOR);
    manaPanel.at<Text>("txtCost").setString(formatText("/%s", section_.mana_cost));

    const int64_t tickets = Game.toolDB->getToolNum(kSweepTicket);
    Text& ticketText = at<Text>("panTicket/txtTicket");
    ticketText.setString(formatText("%s", tickets));
    ticketText.setColor(tickets == 0 ? palette::RED : palette::DEFAULT_COLOR);

    auto& once = at<Button>("btnOnce");
    // Depends on attempts alone. A player short of tickets or mana can still press it, and
    // passesLackCheck then opens the way to gain them.
    once.setVisible(dungeon_.getCmRemainTimes(section_.id).value_or(0) > 0);
    const int runs = maxRuns();
    auto& all = at<Button>("btnAll");
    // Offered only from two runs up, since the other button covers a single one.
    all.setVisible(runs > 1);
    all.at<Text>("txt").setString(formatText("扫荡%s次", runs));
    // Attribute and item changes can refresh the window in the middle of a sweep, so the lock is
    // applied again from sweeping_ here.
    once.changeEnabled(!sweeping_);
    all.changeEnabled(!sweeping_);
}

// Checks attempts, then tickets, then mana, and deals only with the first that is lacking. Each
// failure opens a dialog, a gain view or a message by itself, so the caller just has to stop on
// false.
bool WipeOutView::passesLackCheck() {
    if (dungeon_.getCmRemainTimes(section_.id).value_or(0) <= 0) {
        if (dungeon_.getRemainBuyTimes(section_.id) > 0) {
            // Copied so that the confirm callback needs nothing from this window.
            const int id = section_.id;
            Game.tinyCom->showModalDialog(
                {.content = dungeon_.getAddTimesTips(id),
                 .callback1 = {this, [](bool) {}},
                 .callback2 = {&dungeon_, [id](bool) { Game.dungeonCom->c2sCmAddTimes(id); }}});
        } else {
            Game.tipMsg(stringCfgCom.content("rcg_tips"));
        }
        return false;
    }
    if (Game.toolDB->getToolNum(kSweepTicket) <= 0) {
        Game.toolCom->openGainWayUI(AttrTriple::item(kSweepTicket));
        return false;
    }
    if (Game.playerDB->getMana() < section_.mana_cost) {
        Game.toolCom->openGainWayUI(kMana);
        return false;
    }
    return true;
}

void WipeOutView::sweep(int runs) {
    // Zero runs, which maxRuns gives when a limit is used up, end here before any lock is set.
    if (runs <= 0 || sweeping_) return;
    sweeping_ = true;
    at("txtEmpty").setVisible(false);
    at<Button>("btnOnce").changeEnabled(false);
    at<Button>("btnAll").changeEnabled(false);
    startRun(runs);
}

// Handles one run and passes on how many are left, this one included. A sweep of 3 calls it with
// 3, 2 and 1, each later call coming from the reply to the run before.
void WipeOutView::startRun(int left) {
    auto& list = at<ListView>("lvRuns");
    const Ref<Widget> entry = at("panRun").deepClone<Widget>();
    // The counter is not reset when a sweep ends, so the numbering of the rows continues into the
    // next one.
    entry->at<Text>("txtRun").setString(formatText("第%s次", counter_++));
    Text& status = entry->at<Text>("txtStatus");
    // The index is shared with the repeating action and outlives this call. It goes 0, 1, 2 and
    // back to 0, so the text gains a dot at each step and then starts over.
    auto dots = std::make_shared<size_t>(0);
    status.runAction(act::every(kDotInterval, {&status, [&status, dots] {
                                                   status.setString(std::string("扫荡中") + kDots[*dots]);
                                                   *dots = (*dots + 1) % kDots.size();
                                               }}));
    list.pushBackCustomItem(entry);
    // Laid out before the jump, so that the bottom already takes in the new row.
    list.doLayout();
    list.jumpToBottom();
    Weak<Node> held = *entry;
    doSthDelay(
        [this, held, left] {
            // The row is held weakly during the delay; if it is gone by then, the sweep ends
            // without sending this run.
            if (!held) return finish();
            const WipeOutDone done{this, [this, held, left](const s2c_dungeon_wipe_out& reply) {
                                       if (held) onRunReply(*held, left, reply);
                                   }};
            // Daily dungeon sections are swept through their own controller, by group and
            // difficulty instead of section id. Both paths share the same reply handler.
            if (section_.type == toInt(EBatDungeonType::DAILY_DUNGEON)) {
                Game.ddCom->c2sWipeOut(section_.belong, Game.ddCom->getDifficultyOf(section_.id), done);
            } else {
                dungeon_.c2sWipeOut(section_.id, done);
            }
        },
        kRunDelay);
}

void WipeOutView::onRunReply(Node& entry, int left, const s2c_dungeon_wipe_out& reply) {
    // A refused run ends the whole sweep; the runs still left are not tried.
    if (reply.code != 0) return finish();
    Text& status = entry.at<Text>("txtStatus");
    // The repeating dots must stop once the run is done, as the status gives way to the awards.
    status.stopAllActions();
    status.setVisible(false);
    AttrList awards;
    for (const rec_dungeon_award& award : reply.awards)
        awards.push_back({E_ROLE_ATTR_TYPE(award.type), award.tid, award.num});
    decorator::fillCells(entry.at("panAwards"), at("itemRunAward"), awards);
    if (left > 1) return startRun(left - 1);
    finish();
}

void WipeOutView::finish() {
    // Cleared before refresh, because showBottom sets both buttons from this flag and would lock
    // them again. The refresh also recounts the runs now affordable.
    sweeping_ = false;
    at<Button>("btnOnce").changeEnabled(true);
    at<Button>("btnAll").changeEnabled(true);
    refresh();
    Game.tipMsg("扫荡结束");
}
