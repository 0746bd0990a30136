#include "ui/battle/BattleBarrage.h"

#include <algorithm>

#include "Game.h"
#include "engine/action/Actions.h"
#include "engine/widget/CheckBox.h"
#include "types/GlobalEvent.h"
#include "ui/battle/BarrageElement.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleDeployData.h"
#include "ui/battle/BattleRichtext.h"
#include "ui/common/clicks.h"
#include "ui/deploy/delegateDeploy.h"
#include "ui/dungeon/DungeonCom.h"
#include "util/sound_util.h"

namespace {

/// Between the starting requests, and before the first one.
constexpr double kRequestGap = 1;
/// A line crosses in this many seconds at normal speed, and makes room for the next one halfway.
constexpr double kCrossSeconds = 10;
constexpr double kRoomSeconds = 5;
constexpr double kStartBeyond = 50;
constexpr double kTravelFactor = 1.2;
/// Between two lines of a row.
constexpr double kLineGap = 40;
constexpr int kLineZ = 9999;
/// The page of the strategy view that holds the comments and the barrage switch.
constexpr int kCommentsPage = 2;
/// Lets the check box's own toggle pass before the choice is shown again.
constexpr double kRestoreDelay = 0.001;

/// The strategy view's kind for a fight kind; absent for those that have no comments page.
std::optional<int> strategyTypeOf(E_BATTLE_TYPE type) {
    switch (type) {
        case E_BATTLE_TYPE::NORMAL_DUP: return 0;
        case E_BATTLE_TYPE::DAILY_DUP: return 3;
        case E_BATTLE_TYPE::GHOST_DUP: return 4;
        case E_BATTLE_TYPE::MONSTER_II_DUP: return 6;
        case E_BATTLE_TYPE::MYSTERY_DUP: return 7;
        default: return std::nullopt;
    }
}

const delegateDeploy* fightRules() {
    const std::shared_ptr<BattleDeployData>& data = Game.battleCom->getBattleDB().getDeployData();
    return data ? data->deployDelegate.get() : nullptr;
}

}  // namespace

BattleBarrage::BattleBarrage(Node& panel, CheckBox* button, Node* barrageImg, Node* noBarrageImg)
    : panel_(panel), button_(button), barrageImg_(barrageImg), noBarrageImg_(noBarrageImg), pacer_(make<Node>()) {
    setName("barrage");
    addChild(pacer_);
    BattleRichtext::readTemplate();
    listenCustomEventWithSceneGraphPriority(
        GlobalEvent::BATTLE_BARRAGE, {this, [this](const Event& event) { onBarrage(event.data.value().asBool()); }});
}

void BattleBarrage::initBarrage() {
    BattleCom& battle = *Game.battleCom;
    battle.refreshIsOpenBarrage();
    // A player who never chose has the barrage on.
    const bool on = battle.getIsOpenBarrage().value_or(true);
    battle.setIsOpenBarrage(on);
    // Also when the screen made this line itself, so that the controller does not know it yet.
    onBarrage(on);
    CheckBox* button = button_.get();
    if (!button) return;
    button->setSelected(on);
    const delegateDeploy* rules = fightRules();
    const std::optional<int> page = rules ? strategyTypeOf(rules->getBattleType()) : std::nullopt;
    bindClickFunc(*button, {this, [this] { onButton(); }});
    if (!rules) return;
    button->setEnabled(page.has_value());
    if (Node* image = barrageImg_.get()) image->setGray(!page);
    if (!page) {
        if (Node* image = noBarrageImg_.get()) image->setVisible(true);
    }
}

void BattleBarrage::onButton() {
    common_util::playSoundByConfig("all>click");
    if (const delegateDeploy* rules = fightRules()) {
        if (const std::optional<int> page = strategyTypeOf(rules->getBattleType())) {
            Game.dungeonCom->openStrategyView(*page, rules->getCurDupId(), kCommentsPage);
        }
    }
    // The tap never changes the choice, which is made on the comments page.
    doSthDelay(
        [this] {
            if (CheckBox* button = button_.get())
                button->setSelected(Game.battleCom->getIsOpenBarrage().value_or(true));
        },
        kRestoreDelay);
}

void BattleBarrage::onBarrage(bool on) {
    if (loadingFinished_) on ? resumeComment() : pauseComment();
    if (Node* image = barrageImg_.get()) image->setVisible(on);
    if (Node* image = noBarrageImg_.get()) image->setVisible(!on);
}

void BattleBarrage::pauseComment() {
    if (Node* panel = panel_.get()) panel->setVisible(false);
    pacer_->pause();
}

void BattleBarrage::resumeComment() {
    if (Node* panel = panel_.get()) panel->setVisible(true);
    pacer_->resume();
    if (canShowCommNum_ == kTokens) startBarrage(commentAddtime_ + kRequestGap);
}

void BattleBarrage::startBarrage(double delay) {
    takeToken();
    const auto ask = [this] { Game.battleCom->queryNextCommentDetail(); };
    const auto takeAndAsk = [this] {
        takeToken();
        Game.battleCom->queryNextCommentDetail();
    };
    pacer_->runSeq({act::delay(delay), act::call({this, ask}), act::delay(kRequestGap), act::call({this, takeAndAsk}),
                    act::delay(kRequestGap), act::call({this, takeAndAsk})});
}

void BattleBarrage::takeToken() {
    canShowCommNum_ = std::max(0, canShowCommNum_ - 1);
}

void BattleBarrage::addComment(const BarrageMessage& message) {
    if (message.isSysMsg) commentIdx_ = 0;
    Ref<Node> line = make<Node>();
    line->setAnchorPoint({0, 0.5});
    line->setTag(kLineZ);
    double width = 0;
    for (const BarrageElement& element : Game.battleCom->parseMsgContentForCommen(message)) {
        Ref<BattleRichtext> piece = make<BattleRichtext>();
        Node& content = piece->init(element);
        content.setAnchorPoint({0, 0.5});
        content.setPosition(width, 0);
        line->addChild(piece);
        width += piece->getContentWidth();
    }
    line->setContentSize({width, 0});
    const double speed = std::max(1.0, Game.battleCom->getCurrentSpeed());
    const int row = commentIdx_ % kRows;
    Node* panel = panel_.get();
    if (!panel) return;
    const Size area = panel->getContentSize();
    // A line crosses in ten seconds times the speed. One that would run into the line ahead of it on its row, a long
    // one still coming in or a slower one, waits behind it instead and keeps its pace.
    double startX = area.width + kStartBeyond;
    double distance = area.width + kTravelFactor * width;
    double pace = distance / (kCrossSeconds * speed);
    if (const Node* ahead = rows_[row].line.get()) {
        const double tail = ahead->getPositionX() + ahead->getContentSize().width + kLineGap;
        if (tail > startX) {
            distance += tail - startX;
            startX = tail;
        }
        pace = std::min(pace, rows_[row].pace);
    }
    line->setPosition(startX, area.height - kRowHeight * row - kRowHeight);
    line->setName(formatText("richText_%s", row));
    panel->addChild(line, kLineZ);
    line->runSeq({act::moveBy(distance / pace, {-distance, 0}), act::removeSelf()});
    rows_[row] = {line.get(), pace};
    pacer_->runSeq({act::delay(kRoomSeconds * speed), act::call({this, [this] { makeRoom(); }})});
    ++commentIdx_;
}

void BattleBarrage::makeRoom() {
    canShowCommNum_ = std::min(kTokens, canShowCommNum_ + 1);
    if (Game.battleCom->getIsOpenBarrage() != true) return;
    takeToken();
    Game.battleCom->queryNextCommentDetail();
}

void BattleBarrage::removeAllComment() {
    if (Node* panel = panel_.get()) {
        for (const Ref<Node>& child : std::vector(panel->getChildren())) {
            if (child->getTag() == kLineZ) child->removeFromParent();
        }
    }
    // Pending requests are dropped; the tokens stay as they are.
    pacer_->stopAllActions();
}
