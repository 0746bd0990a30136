/*
 * Shows the ladder as a list of recycled rows and starts challenges and wipe-outs from it.
 * buildList() fixes the number of places and gives each a speech bubble timer; later answers pass
 * through refill(), which changes the entries but not that number. Each cell carries its place in
 * the list, counted from 1, as its tag, and the tap handlers find their entry through it. A
 * challenge sets refreshOnReturn_, which makes the next onEnter() ask for the list again and
 * compare the player's place.
 */
#include "ui/bow/BowSsUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/core/Services.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/bow.h"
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

// Below this the recovery countdown and the add button are shown.
constexpr int64_t kFightsCap = 10;
/// After a fight the list scrolls back to the own cell when it lies further down than this.
constexpr int kScrollAfterFightFrom = 5;
// A bubble may start only while the running count is below this.
constexpr int kBubblesAtOnce = 2;
// Each slot starts its bubble this much later than the slot before it.
constexpr int kSlotSeconds = 20;
// The scroll and the return of touch wait this long after the list has been given its entries.
constexpr double kListSettle = 0.01;
constexpr double kAskAfterReturn = 0.1;
constexpr double kSelectScale = 0.65;
constexpr double kBubbleFade = 0.5, kBubbleStay = 3;
constexpr double kBubbleTick = 0.1;
// Child names by which playOn() finds the clip left by an earlier fill of the same cell.
constexpr std::string_view kSelfFront = "selfFront", kSelfBack = "selfBack", kStair = "stair", kRankAnim = "rankAnim";

int randomBetween(int low, int high) {
    return int(service<Random>().between(low, high));
}

/// Plays the clip of the effect, looping, on the place; nothing when there is none.
void playOn(Node& place, std::string_view name, std::string_view effect, const std::optional<std::string>& clip) {
    // The old clip goes even when there is no new one, so a recycled cell does not keep the effect
    // of the place it showed before.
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
        // The stored flag is cleared along with the picture; otherwise the next drawReds() would
        // light the dot again.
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
    onNotify({cmd::DeployQueue}, [this] { drawReds(); });
    // A record is also a place lost to a challenger while the ladder is open: the places are asked for again.
    onNotify({cmd::BowRecord}, [this] {
        drawReds();
        refreshList();
    });
    // A changed defence line-up alters only the power on the player's own cell, so that one row is
    // updated here without asking for the list.
    onNotify({cmd::BattleQueue}, [this] {
        const DeployRecord lineUp = Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::BOW_SS_DEF);
        // Without an own entry, or with a line-up that has no power, there is nothing to update.
        if (!ownIndex_ || lineUp.power <= 0 || *ownIndex_ > cellCount()) return;
        // A copy is changed and handed back; ownIndex_ counts from 1, the vector from 0.
        BowSsData own = rows_.getDataList()[size_t(*ownIndex_ - 1)];
        own.power = lineUp.power;
        rows_.updateItemData(own, *ownIndex_);
    });

    buildList();
    drawOwn();
    drawTimes();
    drawReds();
    runAction(act::every(kBubbleTick, {this, [this] { tickBubbles(kBubbleTick); }}));
}

// Takes a random slot other than the first out of freeSlots. From {1, 2, 3} a draw of 2 returns
// slot 2 and leaves {1, 3}; the next draw can only be 2 and returns slot 3. With {1} left, the
// answer is 1 and nothing is removed. Slot 1 thus stays in the list, free for the player's own
// place.
int BowSsUI::takeBubbleSlot(std::vector<int>& freeSlots, const std::function<int(int, int)>& draw) {
    if (freeSlots.size() < 2) return 1;
    const int position = draw(2, int(freeSlots.size()));
    // A draw outside the list falls back to slot 1 instead of indexing past the end.
    if (position < 2 || size_t(position) > freeSlots.size()) return 1;
    const int slot = freeSlots[size_t(position - 1)];
    freeSlots.erase(freeSlots.begin() + position - 1);
    return slot;
}

// ---- The list

void BowSsUI::buildList() {
    auto& list = at<ScrollView>("lvLadder");
    list.setClippingEnabled(false);
    const std::vector<BowSsData>& entries = Game.bowDB->getBowSsList();
    // refill() cuts later lists to this length, and bubbles_ has one timer for each of these
    // places.
    built_ = entries.size();
    ownIndex_.reset();
    bubbles_.assign(entries.size(), {});
    freeSlots_.clear();
    for (int slot = 1; slot <= int(entries.size()); ++slot) freeSlots_.push_back(slot);
    for (size_t position = 0; position < entries.size(); ++position) {
        const bool own = Game.playerDB->isPlayerSelf(Value(entries[position].player_id));
        if (own) ownIndex_ = int(position) + 1;
        // The own place takes slot 1 without a draw, so its bubble is among the earliest.
        const int slot = own ? 1 : takeBubbleSlot(freeSlots_, randomBetween);
        // Slot 1 gives a shift of 0 and a lead drawn from 3 to 8 seconds; slot 3 gives 40 and a
        // lead from 43 to 48. The pause after the bubble is drawn from the same range.
        const int shift = kSlotSeconds * (slot - 1);
        bubbles_[position] = {.lead = double(randomBetween(3 + shift, 8 + shift)),
                              .trail = double(randomBetween(3 + shift, 8 + shift))};
    }
    // The rows are attached once; a later call would only replace the entries.
    if (!rows_.isAttached()) rows_.attach(list, {at("panRow")}, {this, &BowSsUI::fillRow});
    rows_.setDataList(entries);
    scrollToOwn();
}

void BowSsUI::scrollToOwn() {
    auto& list = at<ScrollView>("lvLadder");
    // Touch stays off until the delayed jump has run, so a drag cannot compete with it.
    list.setTouchEnabled(false);
    doSthDelay(
        [this] {
            // Touch comes back even when the player has no entry. jumpToItem() is given the index
            // counted from 0, hence the minus 1.
            if (ownIndex_) rows_.jumpToItem(*ownIndex_ - 1, 0.5);
            at<ScrollView>("lvLadder").setTouchEnabled(true);
        },
        kListSettle);
}

Node* BowSsUI::cellAt(int index) {
    if (index < 1 || index > cellCount()) return nullptr;
    Node* row = rows_.getRow(index);
    // A place in range that has no row yet is scrolled to, but this call still returns null, so
    // callers must be ready for that.
    if (!row) rows_.jumpToItem(index - 1, 0.5);
    return row ? &row->at(index % 2 == 1 ? "panItem1" : "panItem0") : nullptr;
}

void BowSsUI::fillRow(Node& row, const BowSsData& entry, int index) {
    // Each row holds two cell variants and shows one: panItem1 at odd places, panItem0 at even
    // ones.
    const bool odd = index % 2 == 1;
    row.at("panItem1").setVisible(odd);
    row.at("panItem0").setVisible(!odd);
    Node& cell = row.at(odd ? "panItem1" : "panItem0");
    // Rows are reused, so handlers are bound only the first time a cell is seen. They capture the
    // cell, not the entry, and look the entry up by tag when tapped, which keeps them right after
    // the row moves to another place.
    if (bound_.insert(&cell).second) {
        onClick(cell, [this] { closeSelection(); });
        onClick(cell.at("panBust"), [this, &cell] { onCellTapped(cell); });
        onClick(cell.at("panDetail"), [this, &cell] { onCellTapped(cell); });
        onClick(cell.at("btn1"), [this, &cell] { wipeOut(cell); });
        onClick(cell.at("btn2"), [this, &cell] {
            closeSelection();
            challenge(cell);
        });
    }
    // A recycled row may have shown the open selection of another place.
    if (openSelection_ && &cell.at("panSelect") == openSelection_ && cell.getTag() != index) openSelection_ = nullptr;
    // Must come after the check above, because it overwrites the tag which that check compares
    // with the new place.
    fillCell(cell, entry, index);
    drawBubble(cell, index);
}

void BowSsUI::fillCell(Node& cell, const BowSsData& entry, int index) {
    // From here on entryOf() and tickBubbles() take the cell to stand for this place.
    cell.setTag(index);
    Node& select = cell.at("panSelect");
    select.setVisible(false);
    for (const char* button : {"btn1", "btn2"}) select.at(button).setScale(kSelectScale);

    cell.at("panBubble")
        .at<Text>("txt")
        .setString(Game.bowDB->getSloganByRank(entry.rank, entry.slogan, entry.slogan_id));

    const std::optional<std::string> stair = Game.bowDB->getStairAnimationName(entry.rank);
    // Places without a stair clip hide the stand altogether; the two self panels work the same
    // way.
    cell.at("panStand").setVisible(stair.has_value());
    playOn(cell.at("panStand"), kStair, "bow_ss_stair", stair);
    const auto self = Game.bowDB->getSelfSpineAnimationName(entry.player_id);
    cell.at("panSelfFront").setVisible(self.has_value());
    cell.at("panSelfBack").setVisible(self.has_value());
    playOn(cell.at("panSelfFront"), kSelfFront, "bow_ss_self", self ? std::optional(self->first) : std::nullopt);
    playOn(cell.at("panSelfBack"), kSelfBack, "bow_ss_self", self ? std::optional(self->second) : std::nullopt);

    Node& head = cell.at("panHead");
    // The head's tag remembers which bust was drawn, so a refill with the same one skips the
    // rendering. It is the bust plus 1, so bust 0 gives 1, and the saturating add keeps the
    // largest int from overflowing.
    if (const int tag = saturatingAdd(entry.bust, 1); head.getTag() != tag) {
        head.setTag(tag);
        // An entry with player id 0 is a monster and takes its head from monster_id.
        ComponentRender::renderPanRoleHead(head, entry.player_id == 0 ? RoleHeadParams{.monsterid = entry.monster_id}
                                                                      : RoleHeadParams{.avatar_id = entry.bust});
    }

    Node& detail = cell.at("panDetail");
    const bool top = isTopPlace(entry.rank);
    detail.at("imgMedal").setVisible(top);
    // The picture number is one above the rank: rank 1 loads font_phb_2.
    if (top)
        detail.at<ImageView>("imgMedal").loadTexture(formatText("uires/fonts/word/font_phb_%s.png", entry.rank + 1));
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

void BowSsUI::tickBubbles(double seconds) {
    // One clock for all the places, so that a long ladder costs a loop over numbers, not an action a cell.
    const double show = kBubbleFade * 2 + kBubbleStay;
    // With a lead of 5 and a trail of 6, a bubble shows from second 5 to 9, as fading in, staying
    // and fading out take 4, and its clock starts again at 15.
    for (Bubble& bubble : bubbles_) {
        const double before = bubble.clock;
        bubble.clock += seconds;
        // The lead is crossed once a cycle. A bubble that finds the count at its limit at that
        // moment stays hidden until its next cycle.
        if (before < bubble.lead && bubble.clock >= bubble.lead && bubbleCount_ < kBubblesAtOnce) {
            ++bubbleCount_;
            bubble.shown = true;
        }
        if (bubble.clock < bubble.lead + show + bubble.trail) continue;
        bubble.clock = 0;
        bubble.shown = false;
        bubbleCount_ = std::max(0, bubbleCount_ - 1);
    }
    for (Node* row : rows_.getItems()) {
        // The visible cell's tag tells which place the recycled row now shows.
        const int index = row->at("panItem1").isVisible() ? row->at("panItem1").getTag() : row->at("panItem0").getTag();
        drawBubble(row->at(index % 2 == 1 ? "panItem1" : "panItem0"), index);
    }
}

void BowSsUI::drawBubble(Node& cell, int index) {
    Node& bubble = cell.at("panBubble");
    // A place without a timer shows no bubble.
    if (index < 1 || size_t(index) > bubbles_.size()) return bubble.setVisible(false);
    // Timers belong to places, not players: refill() leaves them running when another player moves
    // into the place.
    const Bubble& state = bubbles_[size_t(index - 1)];
    const double into = state.clock - state.lead;
    const double show = kBubbleFade * 2 + kBubbleStay;
    // The time alone is not enough, since a bubble refused at its lead has the same clock as one
    // that was let through.
    bubble.setVisible(state.shown && into >= 0 && into < show);
    if (!bubble.isVisible()) return;
    // The smaller of the two ramps wins: 0.25 seconds in gives half opacity, the middle is held at
    // 1, and 0.25 seconds before the end gives half again.
    const double fade = std::min({1.0, into / kBubbleFade, (show - into) / kBubbleFade});
    bubble.setOpacity(255 * std::clamp(fade, 0.0, 1.0));
}

void BowSsUI::refill(bool afterFight) {
    // The cells built at the opening stay: a longer list gets no more, and a place without an entry has no cell.
    const std::vector<BowSsData>& entries = Game.bowDB->getBowSsList();
    // With 20 places built, an answer of 25 entries shows the first 20, and one of 18 shows all
    // 18.
    std::vector<BowSsData> shown(entries.begin(), entries.begin() + std::ptrdiff_t(std::min(entries.size(), built_)));
    // Places may have changed hands, so the own index is searched again and stays empty when the
    // player is not in the shown part.
    ownIndex_.reset();
    for (size_t position = 0; position < shown.size(); ++position)
        if (Game.playerDB->isPlayerSelf(Value(shown[position].player_id))) ownIndex_ = int(position) + 1;
    // The vector is moved away here, so the search above has to be finished first.
    rows_.setDataList(std::move(shown));
    if (!afterFight) return;
    // scrollToOwn() turns touch back on by itself; the other way out does so with the delayed call
    // below.
    if (ownIndex_ && *ownIndex_ > kScrollAfterFightFrom) return scrollToOwn();
    doSthDelay([this] { at<ScrollView>("lvLadder").setTouchEnabled(true); }, kListSettle);
}

void BowSsUI::refreshList() {
    Game.bowCom->reqToBowSsList({this, [this] {
                                     refill(false);
                                     drawOwn();
                                 }});
}

// ---- Taps

const BowSsData* BowSsUI::entryOf(const Node& cell) const {
    // The tag is from the latest fill, so it names the place shown now. Null means an untagged or
    // hidden cell, or a place beyond the shortened list. The pointer returned goes into the rows'
    // own data and must not be kept across a new setDataList().
    const int index = cell.getTag();
    const std::vector<BowSsData>& shown = rows_.getDataList();
    if (index < 1 || size_t(index) > shown.size() || !cell.isVisible()) return nullptr;
    return &shown[size_t(index - 1)];
}

void BowSsUI::closeSelection() {
    if (openSelection_) openSelection_->setVisible(false);
    openSelection_ = nullptr;
}

void BowSsUI::onCellTapped(Node& cell) {
    // Closing first keeps at most one cell with its buttons open.
    closeSelection();
    const BowSsData* entry = entryOf(cell);
    if (!entry) return;
    // Where wiping out is open for this rank, the tap only offers the two buttons; elsewhere it
    // goes straight to the challenge.
    if (Game.bowDB->isBowssWipeOpen(entry->rank)) {
        openSelection_ = &cell.at("panSelect");
        openSelection_->setVisible(true);
        return;
    }
    challenge(cell);
}

void BowSsUI::challenge(Node& cell) {
    const BowSsData* entry = entryOf(cell);
    // The own cell and cells without an entry are ignored silently. A place out of reach gives a
    // tip, and having no fights left leads to buying some.
    if (!entry || Game.playerDB->isPlayerSelf(Value(entry->player_id))) return;
    if (!mayChallengePlace(entry->rank, Game.bowDB->getBowSsMyRank()))
        return Game.tipMsg(stringCfgCom.content("bow_ss_tips_1"));
    if (Game.playerDB->getBowSsLeftTimes() <= 0) return Game.bowCom->buyBowssTimes();
    // Set only after every check has passed, so a refused challenge does not make the next
    // onEnter() act as a return from a fight.
    refreshOnReturn_ = true;
    challengedIndex_ = cell.getTag();
    Game.deployCom->openBattleFightDelayDeploy(
        std::make_shared<deployParams>(deployParams{.battle_type = E_BATTLE_TYPE::BOW_SS_ATK,
                                                    .dup_id = entry->dup_id,
                                                    .monster_id = entry->monster_id,
                                                    .player_id = entry->player_id,
                                                    .rank = entry->rank}));
}

void BowSsUI::wipeOut(Node& cell) {
    const BowSsData* entry = entryOf(cell);
    // When wiping out is refused, the two buttons stay open.
    if (!entry || !Game.bowDB->checkCanUseWipe()) return;
    Game.bowCom->openBowssWipeOutUI(
        {.rank = entry->rank, .player_id = entry->player_id, .dup_id = entry->dup_id, .monster_id = entry->monster_id});
    closeSelection();
}

// ---- Entering

void BowSsUI::onEnter() {
    UIer::onEnter();
    scheduleUpdate(1);
    // The return path checks the shop and draws the dots in its own answer, so the steps below are
    // skipped.
    if (refreshOnReturn_) return returnFromFight();
    Game.bowDB->checkBowSsShopRed();
    drawReds();
}

void BowSsUI::returnFromFight() {
    drawOwn();
    doSthDelay(
        [this] {
            // Read before the request, because the answer is compared with it to see whether the
            // player's place has moved.
            rememberedPlace_ = Game.bowDB->getBowSsMyRank();
            Game.bowCom->reqToBowSsList({this, [this] {
                                             Game.bowDB->checkBowSsShopRed();
                                             drawReds();
                                             if (Game.bowDB->getBowSsMyRank() == rememberedPlace_ || !challengedIndex_)
                                                 return;
                                             refill(true);
                                             // ownIndex_ was set anew by the refill() just above,
                                             // so this test has to follow it.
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
    // Negative once the recovery time has passed; the text below then counts from 0. A remainder
    // of 61.7 seconds is shown as 61.
    const double until = double(Game.playerDB->getBowSsLeftTimesRecoverTime()) - TimeEx::getCurTimeStamp();
    at<Text>("panTop/labRecover")
        .setString(left < kFightsCap ? stringCfgCom.contentfmt(
                                           "bow_tips_5", TimeEx::Get24FormatStr(until > 0 ? std::floor(until) : 0))
                                     : "");
    at("panTop/btnAdd").setVisible(left < kFightsCap);
}

void BowSsUI::drawOwn() {
    at<Button>("btnRank").setTitleText(formatText("排名：%s", Game.bowDB->getBowSsMyRank()));
    at<Button>("btnScore").setTitleText(formatText("积分：%s", Game.currencyDB->getBowSsScore()));
}

void BowSsUI::drawReds() {
    // The dots are only read from the stored state here, so that state must be brought up to date
    // first, as onEnter() does for the shop.
    at("btnDefense/imgRed").setVisible(Game.bowDB->checkDeployTotalRed(E_SYSTEM_TYPE::BOW_SS));
    at("btnRecord/imgRed").setVisible(Game.bowDB->getBowSsRecordRed());
    at("btnShop/imgRed").setVisible(Game.bowDB->getBowSsShopRed());
}
