/*
 * Sends sweeps one at a time and reveals their awards in the order the replies arrive. A button
 * sends one request or, for all sweeps, fills wait_queue and sends the first. The reply comes back
 * through notify, which stores it and has initContentList add a row, and reveal animates that row.
 * The end of a reveal moves m_action_index on, opens the next stored row if there is one and sends
 * the next queued sweep, so the queue goes no faster than the animation.
 */
#include "ui/monsterIIDup/MonsterIIDupWipeOutUI.h"

#include "Game.h"
#include "config/MkMonsterDupConfig.h"
#include "config/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/dungeon.h"
#include "protocol/item.h"
#include "protocol/monster_dup.h"
#include "ui/common/decorator.h"
#include "ui/monsterIIDup/MonsterIIDupCom.h"
#include "ui/monsterIIDup/MonsterIIDupDB.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"

namespace {

constexpr int kMonsterDupKind = 1;
constexpr int kSweepMax = 3;
/// The dots step this many times before the awards come out.
constexpr int kDotSteps = 3;
constexpr int kRevealTag = 77301;

}  // namespace

MonsterIIDupWipeOutUI::MonsterIIDupWipeOutUI(BaseCom* ctrler, MonsterIIDupWipeOutParams params)
    : UIer(ctrler), m_params(params), m_wipe_type(params.wipe_type == 0 ? kMonsterDupKind : params.wipe_type) {
    loadLayout("ui/monsterIIDup/monsterIIDupWipeOutUI", ViewType::partScr);
    // These nodes are templates: clones of them fill the lists, so the originals stay hidden.
    for (const char* model : {"entry", "itemPreview", "itemEntryAward"}) at(model).setVisible(false);
    const MkMonsterDupRow* floor = m_wipe_type == kMonsterDupKind ? MkMonsterDupConfig.find(m_params.dup_id) : nullptr;
    decorator::fillCells(at("lvPreview"), at("itemPreview"), floor ? floor->show_award : AttrList{});
    at("lvPreview").refreshLayout();
    onClick("panBtns1/btnOnce", [this] { onOnce(); });
    onClick("panBtns2/btnOnce", [this] { onOnce(); });
    onClick("panBtns2/btnAll", [this] { onAll(); });
    onClick("btnAddTimes", [] { Game.monsterIIDupCom->buyTimes(); });
    onClick("btnAddCost", [this] { openGainWay(); });
    initDtailView();
}

// Other kinds have 0 left, which sends both onOnce and onAll to buyTimes.
int MonsterIIDupWipeOutUI::leftTimes() const {
    return m_wipe_type == kMonsterDupKind ? Game.monsterIIDupDB->getSweepTimes() : 0;
}

void MonsterIIDupWipeOutUI::initDtailView() {
    const int left = leftTimes();
    const int most = m_wipe_type == kMonsterDupKind ? kSweepMax : 0;
    auto& leftLabel = at<Text>("labLeft");
    auto& maxLabel = at<Text>("labMax");
    leftLabel.setString(left);
    maxLabel.setString(formatText("/%s", most));
    // Taking labMax's colour matters after a purchase, when the label may still be red from 0
    // left.
    leftLabel.setTextColor(left == 0 ? Color{255, 0, 0} : maxLabel.getTextColor());
    decorator::addToolAttr(at("costCell"), AttrTriple::item(DungeonRule::kSweepTicket, 1));
    at<Button>("btnAll").setTitleString(formatText(stringCfgCom.content("wipe_times"), left));
    // With 3 left the panel that has btnAll shows; with 1 or 0 the other one does, and at 0 its
    // button leads to buyTimes.
    at("panBtns2").setVisible(left > 1);
    at("panBtns1").setVisible(left <= 1);
    at<Text>("labTitle")
        .setString(m_wipe_type == kMonsterDupKind
                       ? formatText(stringCfgCom.content("monster_wipe_out_tips_2"), m_params.dup_id)
                       : stringCfgCom.content("monster_wipe_out_tips_1"));
}

void MonsterIIDupWipeOutUI::openGainWay() {
    Game.toolCom->openGainWayUI(AttrTriple::item(DungeonRule::kSweepTicket));
}

void MonsterIIDupWipeOutUI::onOnce() {
    if (leftTimes() < 1) return Game.monsterIIDupCom->buyTimes();
    if (Game.toolDB->getToolNum(DungeonRule::kSweepTicket) < 1) return openGainWay();
    Game.monsterIIDupCom->reqToMonsterIIDupSweep(m_params.dup_id);
}

void MonsterIIDupWipeOutUI::onAll() {
    // Cleared before the checks, so an early return leaves nothing queued for a reveal that is
    // still running to send.
    wait_queue = 0;
    const int left = leftTimes();
    if (left < 1) return Game.monsterIIDupCom->buyTimes();
    // It is all or nothing: 3 sweeps left with 2 tickets sends none and opens the ways to gain
    // tickets.
    if (Game.toolDB->getToolNum(DungeonRule::kSweepTicket) < left) return openGainWay();
    wait_queue = left;
    onQueueAction();
}

void MonsterIIDupWipeOutUI::onQueueAction() {
    if (wait_queue <= 0) return;
    --wait_queue;
    Game.monsterIIDupCom->reqToMonsterIIDupSweep(m_params.dup_id);
}

void MonsterIIDupWipeOutUI::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    if (topic == Topic(cmd::MonsterDupSweep.id)) {
        if (const auto* reply = data.find<s2c_dungeon_wipe_out>()) {
            m_awards_list.push_back(*reply);
            initContentList();
        }
    } else if (topic == Topic(cmd::ItemUpdate.id) || topic == Topic(cmd::MonsterDupData.id)) {
        initDtailView();
    }
}

void MonsterIIDupWipeOutUI::initContentList() {
    auto& list = at<ListView>("lvContent");
    // Adds just the missing rows: with 1 row and 2 replies, n takes the value 2 alone. Existing
    // rows keep their content and running actions.
    for (size_t n = list.getItems().size() + 1; n <= m_awards_list.size(); ++n) {
        const Ref<Widget> entry = at("entry").deepClone<Widget>();
        entry->at<Text>("labIndex").setString(formatText("第%s次", n));
        entry->at("labSweeping").setVisible(false);
        list.pushBackCustomItem(entry);
    }
    const auto& items = list.getItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const int n = int(i) + 1;
        items[i]->setVisible(n <= m_action_index);
        // The revealing_ test keeps a reply that arrives in mid-reveal from restarting the row:
        // with row 1 running, revealing_ is 1 and 1 < 1 fails. Row 2 stays hidden until
        // m_action_index reaches 2.
        if (n == m_action_index && revealing_ < n) reveal(*items[i], i);
    }
    list.refreshLayout();
    list.jumpToBottom();
}

void MonsterIIDupWipeOutUI::reveal(Node& entry, size_t index) {
    revealing_ = int(index) + 1;
    Node& awards = entry.at("lvAwards");
    awards.removeAllChildren();
    const s2c_dungeon_wipe_out& reply = m_awards_list[index];
    for (const rec_dungeon_award& award : reply.awards) {
        Node& cell = awards.add(at("itemEntryAward").deepClone());
        decorator::addToolAttr(cell, {E_ROLE_ATTR_TYPE(award.type), award.tid, award.num});
        cell.setVisible(false);
    }
    awards.setVisible(false);
    auto& sweeping = entry.at<Text>("labSweeping");
    sweeping.setVisible(true);
    // Shared on the heap because the steps run after reveal has returned.
    auto dots = std::make_shared<int>(0);
    sweeping.runAction(act::tagged(
        kRevealTag, act::repeat(act::sequence({act::call({this,
                                                          [&sweeping, dots] {
                                                              *dots = *dots % 3 + 1;
                                                              sweeping.setString("扫荡中" +
                                                                                 std::string(size_t(*dots), '.'));
                                                          }}),
                                               act::delay(kStep)}),
                                kDotSteps)));
    // The later steps keep this count and not the reply, since a new reply may make m_awards_list
    // move its elements.
    const size_t cells = reply.awards.size();
    std::vector<Ref<Action>> steps{act::delay(kStep * kDotSteps),
                                   act::call({this, [&entry] {
                                                  entry.at("labSweeping").setVisible(false);
                                                  entry.at("lvAwards").setVisible(true);
                                              }})};
    // With 4 awards the cells appear at 0.8, 1.0, 1.2 and 1.4 seconds, after 0.6 seconds of dots.
    for (size_t k = 0; k < cells; ++k) {
        steps.push_back(act::delay(kStep));
        steps.push_back(act::call({this, [&entry, k] { entry.at("lvAwards").getChildren()[k]->setVisible(true); }}));
    }
    steps.push_back(act::call({this, [this, index] {
                                   // index counts from 0 and m_action_index from 1, so + 2 names
                                   // the next row: after index 0 it is 2. It must be set before
                                   // initContentList, which reveals the row of that number.
                                   m_action_index = int(index) + 2;
                                   initContentList();
                                   onQueueAction();
                               }}));
    entry.runAction(act::sequence(std::move(steps)));
}
