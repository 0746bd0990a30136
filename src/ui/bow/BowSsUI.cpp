#include "ui/bow/BowSsUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/deploy.h"
#include "protocol/player.h"
#include "types/ShopType.h"
#include "types/SystemFuncType.h"
#include "ui/bow/BowCom.h"
#include "ui/bow/BowDB.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/Spine.h"
#include "ui/common/text_ext.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/DeployDB.h"
#include "ui/deploy/deployParams.h"
#include "ui/role/CurrencyDB.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/shop/ShopCom.h"

namespace {

constexpr int64_t kFightsCap = 10;
constexpr int kLastTopPlace = 3;
/// A challenge of the top three needs at least this place.
constexpr int kTopChallengeFrom = 13;
/// After a fight the list scrolls back to the own cell when it lies further down than this.
constexpr int kScrollAfterFightFrom = 5;
constexpr int kBubblesAtOnce = 2;
constexpr int kSlotSeconds = 20;
constexpr double kListSettle = 0.01;
constexpr double kAskAfterReturn = 0.1;
constexpr double kSelectScale = 0.65;
constexpr double kBubbleFade = 0.5, kBubbleStay = 3;
constexpr double kBubbleTick = 0.1;
constexpr std::string_view kSelfFront = "selfFront", kSelfBack = "selfBack", kStair = "stair", kRankAnim = "rankAnim";

int randomBetween(int low, int high) {
    return int(service<Random>().between(low, high));
}

/// Plays the clip of the effect, looping, on the place; nothing when there is none.
void playOn(Node& place, std::string_view name, std::string_view effect, const std::optional<std::string>& clip) {
    if (Node* old = place.getChildByName(name)) old->removeFromParent();
    if (!clip) return;
    Spine& spine = place.add(Spine::create(effect, {.ani = *clip, .isLoop = true}));
    spine.setName(name);
    spine.fixParentCenterPos();
}

}  // namespace

BowSsUI::BowSsUI(BowCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/bow/bowSsUI");
    onClick("btnClose", [this] {
        Game.notify("bow_ss_ui_close");
        destroy();
    });
    onClick("btnRecord", [this] {
        Game.bowCom->openBowRecordUI(int(BowRecordKind::LADDER));
        Game.bowDB->clearBowSsRecordRed();
        at("btnRecord/imgRed").setVisible(false);
    });
    onClick("btnSet", [] { Game.playerCom->openRoleChangeFigureUI(); });
    onClick("btnDefense", [] {
        Game.deployCom->openCCDeployUI(
            std::make_shared<deployParams>(deployParams{.battle_type = E_BATTLE_TYPE::BOW_SS_DEF}));
    });
    onClick("btnShop", [this] {
        Game.shopCom->openShopUI(E_SHOP_TYPE::BOW);
        Game.bowDB->clearBowSsShopRed();
        at("btnShop/imgRed").setVisible(false);
    });
    onClick("btnRank", [] { Game.bowCom->openBowSsDailyRankUI(); });
    onClick("btnScore", [] { Game.bowCom->openBowSsWeekRankUI(); });
    onClick("panTop/btnAdd", [] { Game.bowCom->buyBowssTimes(); });
    onClick("panBg", [this] { closeSelection(); });

    onNotify({cmd::ExteriorWear, cmd::BowSsSetSlogan, cmd::BowSsBattle, "bow_ss_def_deploy_close"},
             [this] { refreshList(); });
    onNotify({cmd::BowRecord, cmd::DeployQueue}, [this] { drawReds(); });
    onNotify({cmd::BattleQueue}, [this] {
        const DeployRecord lineUp = Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::BOW_SS_DEF);
        if (!ownIndex_ || lineUp.power <= 0 || size_t(*ownIndex_) > cells_.size()) return;
        cells_[size_t(*ownIndex_ - 1)]->at<Text>("labPower").setString(std::to_string(lineUp.power));
    });

    buildList();
    drawOwn();
    drawTimes();
    drawReds();
    runAction(act::every(kBubbleTick, {this, [this] { tickBubbles(kBubbleTick); }}));
}

int BowSsUI::takeBubbleSlot(std::vector<int>& freeSlots, const std::function<int(int, int)>& draw) {
    if (freeSlots.size() < 2) return 1;
    const int position = draw(2, int(freeSlots.size()));
    if (position < 2 || size_t(position) > freeSlots.size()) return 1;
    const int slot = freeSlots[size_t(position - 1)];
    freeSlots.erase(freeSlots.begin() + position - 1);
    return slot;
}

// ---- The list

void BowSsUI::buildList() {
    auto& list = at<ListView>("lvLadder");
    list.removeAllItems();
    list.setClippingEnabled(false);
    cells_.clear();
    shown_.clear();
    bubbles_.clear();
    ownIndex_.reset();
    const std::vector<BowSsData>& entries = Game.bowDB->getBowSsList();
    freeSlots_.clear();
    for (int slot = 1; slot <= int(entries.size()); ++slot) freeSlots_.push_back(slot);
    for (size_t position = 0; position < entries.size(); ++position) {
        const int index = int(position) + 1;
        Ref<Widget> cell = at(index % 2 == 1 ? "panItem1" : "panItem0").deepClone<Widget>();
        list.pushBackCustomItem(cell);
        cells_.push_back(cell.get());
        Node& node = *cell;
        onClick(node, [this] { closeSelection(); });
        onClick(node.at("panBust"), [this, &node] { onCellTapped(node); });
        onClick(node.at("panDetail"), [this, &node] { onCellTapped(node); });
        onClick(node.at("btn1"), [this, &node] { wipeOut(node); });
        onClick(node.at("btn2"), [this, &node] {
            closeSelection();
            challenge(node);
        });
        const BowSsData& entry = entries[position];
        fillCell(node, entry, index);
        const bool own = Game.playerDB->isPlayerSelf(Value(entry.player_id));
        runBubble(node, entry, own ? 1 : takeBubbleSlot(freeSlots_, randomBetween));
    }
    scrollToOwn();
}

void BowSsUI::scrollToOwn() {
    auto& list = at<ListView>("lvLadder");
    list.setTouchEnabled(false);
    doSthDelay(
        [this] {
            auto& list = at<ListView>("lvLadder");
            if (ownIndex_) list.jumpToItem(*ownIndex_ - 1, {0, 0.5}, {0, 0.5});
            list.setTouchEnabled(true);
        },
        kListSettle);
}

void BowSsUI::fillCell(Node& cell, const BowSsData& entry, int index) {
    cell.setTag(index);
    if (shown_.size() < size_t(index)) shown_.resize(size_t(index));
    shown_[size_t(index - 1)] = entry;
    const bool own = Game.playerDB->isPlayerSelf(Value(entry.player_id));
    if (own) ownIndex_ = index;
    Node& select = cell.at("panSelect");
    select.setVisible(false);
    for (const char* button : {"btn1", "btn2"}) select.at(button).setScale(kSelectScale);

    cell.at("panBubble").at<Text>("txt").setString(
        Game.bowDB->getSloganByRank(entry.rank, entry.slogan, entry.slogan_id));

    const std::optional<std::string> stair = Game.bowDB->getStairAnimationName(entry.rank);
    cell.at("panStand").setVisible(stair.has_value());
    playOn(cell.at("panStand"), kStair, "bow_ss_stair", stair);
    const auto self = Game.bowDB->getSelfSpineAnimationName(entry.player_id);
    cell.at("panSelfFront").setVisible(self.has_value());
    cell.at("panSelfBack").setVisible(self.has_value());
    playOn(cell.at("panSelfFront"), kSelfFront, "bow_ss_self", self ? std::optional(self->first) : std::nullopt);
    playOn(cell.at("panSelfBack"), kSelfBack, "bow_ss_self", self ? std::optional(self->second) : std::nullopt);

    Node& head = cell.at("panHead");
    if (head.getTag() != entry.bust + 1) {
        head.setTag(entry.bust + 1);
        ComponentRender::renderPanRoleHead(
            head, entry.player_id == 0 ? RoleHeadParams{.monsterid = entry.monster_id} : RoleHeadParams{.avatar_id = entry.bust});
    }

    Node& detail = cell.at("panDetail");
    const bool top = entry.rank >= 1 && entry.rank <= kLastTopPlace;
    detail.at("imgMedal").setVisible(top);
    if (top) detail.at<ImageView>("imgMedal").loadTexture(formatText("uires/fonts/word/font_phb_%s.png", entry.rank + 1));
    detail.at("labRank").setVisible(!top);
    detail.at<Text>("labRank").setString(std::to_string(entry.rank));
    detail.at<ImageView>("imgBoard").loadTexture(Game.bowDB->getRankIcon(entry.rank, entry.player_id));
    const auto [badge, scale] = Game.bowDB->getRankHeadIcon(entry.rank);
    auto& headBadge = detail.at<ImageView>("imgHeadBadge");
    headBadge.loadTexture(badge);
    headBadge.setScale(scale);
    playOn(detail.at("panRankAnim"), kRankAnim, "bow_ss_rank", Game.bowDB->getRankAnimationName(entry.rank));
    Text& name = detail.at<Text>("labName");
    name.setString(entry.player_name);
    changeColor(name, Game.playerDB->getDHNameColor(entry.dh));
    detail.at<Text>("labPower").setString(std::to_string(entry.power));
    detail.at("panPower").refreshLayout();
}

void BowSsUI::runBubble(Node& cell, const BowSsData&, int slot) {
    const int shift = kSlotSeconds * (slot - 1);
    const size_t index = size_t(cell.getTag() - 1);
    if (bubbles_.size() <= index) bubbles_.resize(index + 1);
    bubbles_[index] = {.lead = double(randomBetween(3 + shift, 8 + shift)),
                       .trail = double(randomBetween(3 + shift, 8 + shift))};
    cell.at("panBubble").setVisible(false);
}

void BowSsUI::tickBubbles(double seconds) {
    // One clock for all the cells, so that a long ladder costs a loop over numbers, not an action a cell.
    for (size_t index = 0; index < bubbles_.size() && index < cells_.size(); ++index) {
        Bubble& bubble = bubbles_[index];
        const double before = bubble.clock;
        bubble.clock += seconds;
        if (before < bubble.lead && bubble.clock >= bubble.lead && bubbleCount_ < kBubblesAtOnce) {
            ++bubbleCount_;
            Node& shown = cells_[index]->at("panBubble");
            shown.setOpacity(0);
            shown.setVisible(true);
            shown.runAction(
                act::sequence({act::fadeIn(kBubbleFade), act::delay(kBubbleStay), act::fadeOut(kBubbleFade), act::hide()}));
        }
        const double cycle = bubble.lead + kBubbleFade * 2 + kBubbleStay + bubble.trail;
        if (bubble.clock < cycle) continue;
        bubble.clock -= cycle;
        bubbleCount_ = std::max(0, bubbleCount_ - 1);
    }
}

void BowSsUI::refill(bool afterFight) {
    const std::vector<BowSsData>& entries = Game.bowDB->getBowSsList();
    ownIndex_.reset();
    for (size_t position = 0; position < cells_.size(); ++position) {
        // A cell without an entry any more is hidden, so that no stale place can be tapped.
        cells_[position]->setVisible(position < entries.size());
        if (position < entries.size()) fillCell(*cells_[position], entries[position], int(position) + 1);
    }
    at<ListView>("lvLadder").refreshLayout();
    if (!afterFight) return;
    if (ownIndex_ && *ownIndex_ > kScrollAfterFightFrom) return scrollToOwn();
    doSthDelay([this] { at<ListView>("lvLadder").setTouchEnabled(true); }, kListSettle);
}

void BowSsUI::refreshList() {
    Game.bowCom->reqToBowSsList({this, [this] {
                                     refill(false);
                                     drawOwn();
                                 }});
}

// ---- Taps

const BowSsData* BowSsUI::entryOf(const Node& cell) const {
    const int index = cell.getTag();
    if (index < 1 || size_t(index) > shown_.size() || !cell.isVisible()) return nullptr;
    return &shown_[size_t(index - 1)];
}

void BowSsUI::closeSelection() {
    if (openSelection_) openSelection_->setVisible(false);
    openSelection_ = nullptr;
}

void BowSsUI::onCellTapped(Node& cell) {
    closeSelection();
    const BowSsData* entry = entryOf(cell);
    if (!entry) return;
    if (Game.bowDB->isBowssWipeOpen(entry->rank)) {
        openSelection_ = &cell.at("panSelect");
        openSelection_->setVisible(true);
        return;
    }
    challenge(cell);
}

void BowSsUI::challenge(Node& cell) {
    const BowSsData* entry = entryOf(cell);
    if (!entry || Game.playerDB->isPlayerSelf(Value(entry->player_id))) return;
    if (entry->rank >= 1 && entry->rank <= kLastTopPlace && Game.bowDB->getBowSsMyRank() > kTopChallengeFrom)
        return Game.tipMsg(stringCfgCom.content("bow_ss_tips_1"));
    if (Game.playerDB->getBowSsLeftTimes() <= 0) return Game.bowCom->buyBowssTimes();
    refreshOnReturn_ = true;
    challengedIndex_ = cell.getTag();
    Game.deployCom->openBattleFightDelayDeploy(std::make_shared<deployParams>(deployParams{
        .battle_type = E_BATTLE_TYPE::BOW_SS_ATK,
        .dup_id = entry->dup_id,
        .monster_id = entry->monster_id,
        .player_id = entry->player_id,
        .rank = entry->rank}));
}

void BowSsUI::wipeOut(Node& cell) {
    const BowSsData* entry = entryOf(cell);
    if (!entry || !Game.bowDB->checkCanUseWipe()) return;
    Game.bowCom->openBowssWipeOutUI(
        {.rank = entry->rank, .player_id = entry->player_id, .dup_id = entry->dup_id, .monster_id = entry->monster_id});
    closeSelection();
}

// ---- Entering

void BowSsUI::onEnter() {
    UIer::onEnter();
    scheduleUpdate(1);
    if (refreshOnReturn_) return returnFromFight();
    Game.bowDB->checkBowSsShopRed();
    drawReds();
}

void BowSsUI::returnFromFight() {
    drawOwn();
    doSthDelay(
        [this] {
            rememberedPlace_ = Game.bowDB->getBowSsMyRank();
            Game.bowCom->reqToBowSsList({this, [this] {
                                             Game.bowDB->checkBowSsShopRed();
                                             drawReds();
                                             if (Game.bowDB->getBowSsMyRank() == rememberedPlace_ || !challengedIndex_)
                                                 return;
                                             refill(true);
                                             if (!ownIndex_) return;
                                             drawOwn();
                                             refreshOnReturn_ = false;
                                         }});
        },
        kAskAfterReturn);
}

void BowSsUI::onSecondEvent(double) {
    drawTimes();
}

void BowSsUI::drawTimes() {
    at<Text>("panTop/labDate").setString(TimeEx::getCurDateFormat());
    const int64_t left = Game.playerDB->getBowSsLeftTimes();
    at<Text>("panTop/labTimes").setString(formatText("%s/10", left));
    const double until = double(Game.playerDB->getBowSsLeftTimesRecoverTime()) - TimeEx::getCurTimeStamp();
    at<Text>("panTop/labRecover")
        .setString(left < kFightsCap
                       ? stringCfgCom.contentfmt("bow_tips_5", TimeEx::Get24FormatStr(until > 0 ? std::floor(until) : 0))
                       : "");
    at("panTop/btnAdd").setVisible(left < kFightsCap);
}

void BowSsUI::drawOwn() {
    at<Button>("btnRank").setTitleText(formatText("排名：%s", Game.bowDB->getBowSsMyRank()));
    at<Button>("btnScore").setTitleText(formatText("积分：%s", Game.currencyDB->getBowSsScore()));
}

void BowSsUI::drawReds() {
    at("btnDefense/imgRed").setVisible(Game.bowDB->checkDeployTotalRed(E_SYSTEM_TYPE::BOW_SS));
    at("btnRecord/imgRed").setVisible(Game.bowDB->getBowSsRecordRed());
    at("btnShop/imgRed").setVisible(Game.bowDB->getBowSsShopRed());
}
