/*
 * Sends wipe-out requests for one fixed target and plays the results that come back as
 * notifications. Results are kept in results_ in the order they arrive, and result n belongs to
 * row n of the list. actionIndex_ is the row whose turn it is and playingRow_ the row last
 * started; together they make the rows play one after another, however quickly results come in.
 * The end of a row's animation moves the turn on and sends the next queued request.
 */
#include "ui/bow/BowssWipeOutUI.h"

#include "Game.h"
#include "config/FightSkip.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "engine/action/Actions.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/item.h"
#include "protocol/player.h"
#include "ui/bow/BowDB.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/role/PlayerDB.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"

namespace {

// Just the figure shown after the slash; the checks before a wipe-out use the fights really left.
constexpr int64_t kTriesShown = 10;
constexpr int kSeries = 5;
constexpr double kDotsEvery = 0.2;
constexpr double kWipingFor = 0.6;
constexpr double kIconEvery = 0.2;
const Color kNoTries{255, 0, 0};

const AttrTriple kWipeCost = AttrTriple::item(kSkipTokenItem, 1);

int64_t triesLeft() {
    return Game.playerDB->getBowSsLeftTimes();
}

int64_t itemsHeld() {
    return Game.toolDB->getToolNum(kSkipTokenItem);
}

void showWhereToGet() {
    Game.toolCom->openGainWayUI(kWipeCost);
}

}  // namespace

BowssWipeOutUI::BowssWipeOutUI(BowCom* ctrler, BowWipeTarget target) : UIer(ctrler), target_(target) {
    loadLayout("ui/bow/bowssWipeOutUI", ViewType::partScr);
    onClick("panHead/btnAdd", [] { Game.bowCom->buyBowssTimes(); });
    onClick("panCost", [] { showWhereToGet(); });
    onClick("panCost/btnAdd", [] { showWhereToGet(); });
    onClick("btn1", [this] { wipeOnce(); });
    onClick("btn2", [this] { wipeFive(); });
    // A result is stored even while an earlier row still plays; refreshResults decides whether its
    // row may start.
    onNotify(cmd::BowSsWipe, [this](const s2c_bow_ss_wipe& record) {
        results_.push_back(record);
        refreshResults();
    });
    onNotify({cmd::ItemUpdate, cmd::UpdatePlayerAttr}, [this] { initHead(); });
    initHead();
    initPreview();
}

void BowssWipeOutUI::initHead() {
    at<Text>("panTitle/labTitle").setString(stringCfgCom.content("bow_wipe_title"));
    const int64_t left = triesLeft();
    Text& tries = at<Text>("panHead/labTimes");
    Text& max = at<Text>("panHead/labMax");
    tries.setString(std::to_string(left));
    // With no fights left the number turns red; otherwise it takes the colour of the label beside
    // it, which restores it after fights are bought.
    changeColor(tries, left == 0 ? kNoTries : max.getTextColor());
    max.setString(formatText("/%s", kTriesShown));
    Node& cost = at("panCost/cell");
    cost.at<ImageView>("imgIcon").loadTexture(Game.attrCom->getAttrData(kWipeCost).icon);
    cost.at<Text>("labNum").setString("1");
    at("panBtn2").setVisible(true);
    at("panBtn1").setVisible(false);
}

// Adds to the panel without emptying it, so it is to run once, as the constructor does. Without an
// award for the rank, no cells are added.
void BowssWipeOutUI::initPreview() {
    const std::optional<AttrList> award = Game.bowDB->getRankAward();
    Node& items = at("panItems");
    Node& model = items.at("cell");
    for (const AttrTriple& thing : award.value_or(AttrList{})) {
        Ref<Node> cell = model.deepClone();
        decorator::addToolAttr(*cell, thing);
        items.addChild(cell);
    }
}

void BowssWipeOutUI::wipeOnce() {
    if (triesLeft() < 1) return Game.bowCom->buyBowssTimes();
    if (itemsHeld() < 1) return showWhereToGet();
    send();
}

void BowssWipeOutUI::wipeFive() {
    // What is left of an earlier series is dropped, so that a new tap does not add five more to
    // it.
    queue_.clear();
    const int64_t tries = triesLeft(), items = itemsHeld();
    if (tries < kSeries) return Game.bowCom->buyBowssTimes();
    // The items must cover every try left, not only five.
    if (items < tries) return showWhereToGet();
    // With 7 fights and 9 items this is min(7, 9, 5) = 5. All five are queued and sendNext takes
    // out the first at once, so four are left waiting.
    const int64_t count = std::min<int64_t>({tries, items, kSeries});
    for (int64_t each = 0; each < count; ++each) queue_.push_back(target_);
    sendNext();
}

void BowssWipeOutUI::send() {
    Game.bowCom->reqBowssWipeOut(target_.rank, target_.player_id);
}

void BowssWipeOutUI::sendNext() {
    if (queue_.empty()) return;
    queue_.pop_front();
    send();
}

void BowssWipeOutUI::refreshResults() {
    auto& list = at<ListView>("lvResult");
    while (int(list.getItems().size()) < int(results_.size())) list.pushBackDefaultItem();
    const std::vector<Ref<Widget>> rows = list.getItems();
    for (size_t index = 0; index < rows.size(); ++index) {
        const int number = int(index) + 1;
        Node& row = *rows[index];
        row.at<Text>("labIndex").setString(formatText("第%s次", number));
        // With three results and actionIndex_ at 2, rows 1 and 2 show, and row 3 stays hidden
        // until row 2 has finished.
        row.setVisible(number <= actionIndex_);
        // A result that comes while a row plays waits for it; the playing row is not started again.
        if (number == actionIndex_ && number != playingRow_) playRow(row, results_[index], number);
    }
    list.refreshLayout();
    list.jumpToBottom();
}

void BowssWipeOutUI::playRow(Node& row, const s2c_bow_ss_wipe& record, int number) {
    // Marked before anything else, so that a refresh during the animation finds the row already
    // started.
    playingRow_ = number;
    Node& awards = row.at("panAwards");
    Node& model = awards.at("cell");
    // Works on a copy of the children, since removing one changes the list being walked. The model
    // cell stays, as the award cells are cloned from it.
    for (const Ref<Node>& child : std::vector(awards.getChildren())) {
        if (child.get() != &model) child->removeFromParent();
    }
    std::vector<Node*> icons;
    for (const rec_bow_ss_award& award : record.awards) {
        Ref<Node> cell = model.deepClone();
        decorator::addToolAttr(*cell, {E_ROLE_ATTR_TYPE(award.type), award.tid, award.num});
        cell->setVisible(false);
        awards.addChild(cell);
        icons.push_back(cell.get());
    }
    Text& wiping = row.at<Text>("labWiping");
    wiping.setVisible(true);
    wiping.stopAllActions();
    // The counter is shared because the repeated action goes on after this method returns. It runs
    // 1, 2, 3, 1, adding as many dots to the text.
    auto dots = std::make_shared<int>(0);
    wiping.setString("吊打中");
    wiping.runAction(act::every(kDotsEvery, {this, [&wiping, dots] {
                                                 *dots = *dots % 3 + 1;
                                                 wiping.setString("吊打中" + std::string(size_t(*dots), '.'));
                                             }}));
    // The steps run on the row and the dots on the label, so stopping the label's actions leaves
    // the sequence going. Three awards take 0.6 + 3 × 0.2 = 1.2 seconds in all.
    std::vector<Ref<Action>> steps{act::delay(kWipingFor), act::call({this, [&wiping] {
                                                                          wiping.stopAllActions();
                                                                          wiping.setVisible(false);
                                                                      }})};
    for (Node* icon : icons) {
        steps.push_back(act::call({this, [icon] { icon->setVisible(true); }}));
        steps.push_back(act::delay(kIconEvery));
    }
    steps.push_back(act::call({this, [this, number] {
                                   // The turn moves on before the refresh, so that a result
                                   // already waiting starts to play at once; the next queued
                                   // request follows.
                                   actionIndex_ = number + 1;
                                   refreshResults();
                                   sendNext();
                               }}));
    row.runAction(act::sequence(std::move(steps)));
}
