// The compass of the world map's HUD: the treasure hunt's guide and dig, and the tracking of special mines and
// monsters.
#include <cmath>
#include <numbers>

#include "Game.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/VipConfig.h"
#include "config/WorldMapConfig.h"
#include "data/GameCom.h"
#include "engine/action/Actions.h"
#include "engine/action/Easing.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"
#include "ui/hud/CCHudSlgView.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/CCslgMapUI.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "util/common_util.h"
#include "util/sound_util.h"
#include "util/view_util.h"

namespace {

// Key for systemParam: the number of guide uses, the ceiling that tips_times is compared with.
constexpr int kGuideUsesParam = 180;
// Key for systemParam: how many seconds one use of the guide lasts, added to the time of the last
// use.
constexpr int kGuideSecondsParam = 181;
constexpr int kOneKeyParam = 207;
// Seconds between the start of the opening animation and the pointer's spin.
constexpr double kSpinDelay = 0.8;
constexpr double kTrackJumpDelay = 0.5;
// Longer than kTrackJumpDelay, so opening_ is released only after the map jump has been issued and
// the panel hidden.
constexpr double kTrackDoneDelay = 1;
constexpr double kOneKeyWait = 0.5;
constexpr std::string_view kLowPointer = "uires/slg/board_lp06.png";
constexpr std::string_view kHighPointer = "uires/slg/board_lp05.png";

// Gives 1 for SpecialMine and 2 for Monster, as getTrackNumInfo and reqUseLuoPan take them.
// Treasure would give 0 and is not passed here.
int trackKind(E_LUOPAN_TYPE kind) {
    return int(kind) - 1;
}

bool isHigh() {
    return Game.slgCom->getTreasureData().type == TREASURE_MAP_ITEM_TYPE::HIGH;
}

}  // namespace

// Uses the larger of the two axis distances, so a diagonal costs no more than a straight line.
// From (100,100) to (130,180) the axes differ by 30 and 80, so d is 80 and the key ends in 4.
// Limits belong to the farther band: exactly 20 gives distance5. The key's number falls as the
// distance grows.
std::string_view CCHudSlgView::distanceBand(SlgGrid from, SlgGrid to) {
    const int d = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    if (d < 20) return "slg_treasure_distance6";
    if (d < 50) return "slg_treasure_distance5";
    if (d < 100) return "slg_treasure_distance4";
    if (d < 200) return "slg_treasure_distance3";
    if (d < 300) return "slg_treasure_distance2";
    return "slg_treasure_distance1";
}

bool CCHudSlgView::isLuoPanShown() const {
    return at("panLuoPan").isVisible();
}

std::string_view CCHudSlgView::luoPanIdle() const {
    return luoPanKind_ == E_LUOPAN_TYPE::Treasure && isHigh() ? "2idle" : "1idle";
}

// Creates the spine on first use and keeps only a weak handle, as the panel owns the node. If the
// node is gone, the next call builds a new one, so callers should go through here rather than hold
// luoPanSpine_.
Spine& CCHudSlgView::luoPanSpine() {
    if (!luoPanSpine_) {
        Spine& spine = at("panLuoPan/panLuoPanSpine").add(Spine::create("treasure_guide", {.ani = "1idle"}));
        spine.fixParentCenterPos();
        luoPanSpine_ = &spine;
    }
    return *luoPanSpine_;
}

void CCHudSlgView::openLuoPan(E_LUOPAN_TYPE kind) {
    // Set before anything else because luoPanIdle, refreshLuoPan and the click handler all branch
    // on it.
    luoPanKind_ = kind;
    luoPanSpine();
    Node& panel = at("panLuoPan");
    const bool treasure = kind == E_LUOPAN_TYPE::Treasure;
    if (treasure && !Game.slgCom->isInfindTreasure()) return panel.hide();
    Node* dial = &panel.at("imgDialLow");
    if (treasure) {
        if (Game.slgCom->getTreasureData().state == 1) return;
        if (isHigh()) dial = &panel.at("imgDialHigh");
        panel.at<ImageView>("imgPointer").loadTexture(isHigh() ? kHighPointer : kLowPointer);
    }
    // Must precede refreshLuoPan, which does nothing without a dial. Both tracking kinds use the
    // low dial.
    dial_ = dial;
    Game.slgCom->setShowTreasureGuid(treasure);
    // An empty value marks a fresh opening: showTreasureGuide then fills in the remaining uses but
    // plays no closing animation.
    lastRemain_.reset();
    // Cleared before the refresh below, which would otherwise return early as if a spin were still
    // running.
    opening_ = false;
    panel.show();
    panel.at("imgDialLow").hide();
    panel.at("imgDialHigh").hide();
    dial->show();
    refreshLuoPan(true);
    Game.notify(GlobalEvent::CHANGE_TREASURE_GUIDE_VISIBLE);
    refreshCastlePointer();
    // Tracking needs no second tap: opening it runs the click's checks at once and, if they pass,
    // sends the request.
    if (!treasure) onLuoPanClicked();
}

void CCHudSlgView::refreshLuoPan(bool resetAnimation) {
    // Checked before the opening_ guard, so a hunt that ends in the middle of a spin still hides
    // the panel.
    if (luoPanKind_ == E_LUOPAN_TYPE::Treasure && !Game.slgCom->isInfindTreasure()) {
        at("panLuoPan").hide();
        return;
    }
    // While the pointer spins, a refresh would bring back texts and a pointer that the animation
    // has hidden.
    if (!dial_ || opening_) return;
    if (luoPanKind_ == E_LUOPAN_TYPE::Treasure) {
        showTreasureGuide(resetAnimation);
    } else {
        showTrackGuide();
    }
    refreshOneKey();
}

void CCHudSlgView::showTreasureGuide(bool resetAnimation) {
    Node& panel = at("panLuoPan");
    Text& guide = panel.at<Text>("labGuide");
    guide.hide();
    panel.at("panTips").hide();
    panel.at("btnHelp").hide();
    panel.at("btnMin").show();
    // Rounding up keeps the guide alive until its time has fully run out. Used at 1000 with a
    // duration of 30, at 1010.4 it has 19.6 left and shows as 20; with 0.2 left it still counts as
    // 1.
    const double remain = std::ceil(Game.slgCom->getLastUseTreasureGuideTime() +
                                    systemParam<double>(kGuideSecondsParam) - TimeUtil.getCurTimeStamp());
    if (remain <= 0) {
        // True on the first refresh after opening and on the one where the time runs out. Going
        // from 3 to 0 enters here and stores 0; the next refresh finds 0 and skips, so the closing
        // animation plays once.
        if (!lastRemain_ || *lastRemain_ > 0) {
            panel.at("imgPointer").hide();
            const int uses = systemParam<int>(kGuideUsesParam);
            // Shows uses left, not uses spent: 3 taken out of 10 reads "7/10".
            panel.at<Text>("panTips/labTipsCount")
                .setString(formatText("%d/%d", uses - Game.slgCom->getTreasureData().tips_times, uses));
            if (lastRemain_ && *lastRemain_ > 0) playCloseAnimation();
            lastRemain_ = remain;
        }
        panel.at("panTips").show();
        if (resetAnimation) {
            luoPanSpine().hideFirstFrame();
            luoPanSpine().changeAnimation(luoPanIdle(), true);
        }
    } else {
        if (resetAnimation) luoPanSpine().changeAnimation(luoPanIdle(), true);
        panel.at("imgPointer").show();
        lastRemain_ = remain;
        // The distance runs from the tile under the pointer, so the text changes as the player
        // moves the map.
        guide.setString(
            stringCfgCom.content(distanceBand(pointerGrid(), convertKeyToGrid(Game.slgCom->getTreasurePos()))));
        guide.show();
    }
    // Overrides either branch above: once the treasure is near enough to dig, the tip replaces the
    // distance and the count of uses is hidden.
    if (isTreasureInView()) {
        guide.setString(stringCfgCom.content("slg_treasure_tips7"));
        guide.show();
        panel.at("panTips").hide();
    }
}

void CCHudSlgView::showTrackGuide() {
    Node& panel = at("panLuoPan");
    panel.at("labGuide").hide();
    panel.at("panOneKey").hide();
    const auto [left, total] = Game.slgCom->getTrackNumInfo(trackKind(luoPanKind_));
    panel.at<Text>("panTips/labTipsCount").setString(formatText("%d/%d", left, total));
    panel.at("panTips").show();
    panel.at("btnHelp").show();
    panel.at("btnMin").hide();
}

// Reads the condition again on each refresh, so the checkbox unlocks as soon as it is met. Until
// then the box is disabled, the condition's text is shown and panCatch lies over the box.
void CCHudSlgView::refreshOneKey() {
    Node& row = at("panLuoPan/panOneKey");
    const SysConditionState state =
        Game.playerDB->getSysCondtionState(kOneKeyParam, stringCfgCom.content("bow_double_challenge"));
    Text& condition = row.at<Text>("labCondition");
    condition.setString(state.text);
    condition.setVisible(!state.met);
    CheckBox& box = row.at<CheckBox>("cbOneKey");
    box.setEnabled(state.met);
    box.setSelected(oneKey_);
    row.at("panCatch").setVisible(!state.met);
    row.setVisible(luoPanKind_ == E_LUOPAN_TYPE::Treasure);
    common_util::Widgets widgets = {&box, &row.at("labOneKey")};
    // A hidden condition is left out of the layout so that it takes no room and the other two stay
    // centred.
    if (condition.isVisible()) widgets.push_back(&condition);
    common_util::compose_and_center_widgets(widgets, row);
    // Comes after the layout, so that it takes the checkbox's final position.
    row.at("panCatch").setPosition(box.getPosition());
}

// Handles a tap on the compass, and is also called by openLuoPan for tracking and by onOneKeyStep
// after its jump. Treasure either digs or starts a spin; tracking checks its target and its
// remaining uses before sending a request.
void CCHudSlgView::onLuoPanClicked() {
    // Any click cancels a pending automatic dig; it is armed again below only when a new spin
    // starts.
    autoDig_ = false;
    if (luoPanKind_ == E_LUOPAN_TYPE::Treasure) {
        if (!Game.slgCom->isInfindTreasure()) return;
        // Tested before opening_ and before the use limit, so a treasure in view can be dug during
        // a spin and with no uses left.
        if (isTreasureInView()) return beginDig();
        if (opening_) return;
        if (Game.slgCom->getTreasureData().tips_times >= systemParam<int>(kGuideUsesParam)) {
            return Game.tipMsg(stringCfgCom.content("slg_treasure_tips6"));
        }
        // Arms onOneKeyStep, which ignores positions unless a treasure spin was started by a
        // click.
        autoDig_ = true;
        return playOpenAnimation();
    }
    if (opening_) return Game.tipMsg(stringCfgCom.content("slg_treasure_tips19"));
    const SlgSpecialInfo& special = Game.slgCom->getSpecialInfo();
    // The selected monster must still be in the current list, otherwise the compass closes without
    // spending a use. For tracking kinds closeLuoPan asks no confirmation.
    if (luoPanKind_ == E_LUOPAN_TYPE::Monster &&
        std::ranges::find(special.monster_ids, Game.slgCom->getSelectedMonId()) == special.monster_ids.end()) {
        Game.tipMsg(stringCfgCom.content("slg_track_tips3"));
        return closeLuoPan();
    }
    // At least one area must still hold a special mine; an empty list also counts as none.
    if (luoPanKind_ == E_LUOPAN_TYPE::SpecialMine &&
        std::ranges::none_of(special.spec_mine, [](const SlgAreaCount& count) { return count.num > 0; })) {
        Game.tipMsg(stringCfgCom.content("slg_track_tips4"));
        return closeLuoPan();
    }
    const auto [left, total] = Game.slgCom->getTrackNumInfo(trackKind(luoPanKind_));
    // With no uses left the purchase dialog opens and no request is sent. The index passed is 0
    // for SpecialMine and 1 for Monster, one less than trackKind gives.
    if (left <= 0) {
        Game.tinyCom->openBuyTimesByVipPrvge(
            VipPerk::kCompass, int(luoPanKind_) - 2, total, {},
            {.contentFmt = stringCfgCom.content("slg_track_tips2"), .tips = stringCfgCom.content("slg_track_tips")});
        return;
    }
    Game.slgCom->reqUseLuoPan(trackKind(luoPanKind_));
}

// Plays the opening, then after kSpinDelay works out the target's direction and hands it to
// spinPointer, whose end calls onSpinEnd. Without a dial it does nothing.
void CCHudSlgView::playOpenAnimation() {
    Spine& spine = luoPanSpine();
    const bool high = luoPanKind_ == E_LUOPAN_TYPE::Treasure && isHigh();
    if (!dial_) return;
    spine.show();
    spine.changeAnimation(high ? "2open" : "1open", false);
    // Holds off refreshes and further spins until onSpinEnd, or beginDig, clears it.
    opening_ = true;
    at("panLuoPan/imgPointer").hide();
    common_util::playSoundByConfig("treasure_start");
    doSthDelay(
        [this] {
            // The hunt can end during the delay. No spin follows then, so the flag is released
            // here, or the compass would stay locked.
            if (luoPanKind_ == E_LUOPAN_TYPE::Treasure && !Game.slgCom->isInfindTreasure()) {
                opening_ = false;
                return;
            }
            const int target = luoPanKind_ == E_LUOPAN_TYPE::Treasure ? Game.slgCom->getTreasurePos()
                                                                      : Game.slgCom->getLuoPanPos().value_or(0);
            // Measured only now, after the delay, so that map movement in the meantime is taken
            // into account.
            const Vec2 offset = offsetFromPointer(target);
            const double phi = std::atan2(offset.y, offset.x) * 180 / std::numbers::pi;
            // atan2 counts anticlockwise from the right, and the sign change makes it clockwise.
            // The double fmod folds the result into 0 to 360, as fmod keeps a negative sign: a
            // target straight up has phi 90, then -90, then 270.
            spinPointer(std::fmod(std::fmod(-phi, 360) + 360, 360));
        },
        kSpinDelay);
}

// Turns the pointer through whole turns and stops it at the given angle. 2520 is seven full turns,
// so the first leg ends where it began; the second adds one turn plus the angle. For 270 the sum
// is 2520 + 630 = 3150, which is 270 past eight turns.
void CCHudSlgView::spinPointer(double angle) {
    Node& pointer = at("panLuoPan/imgPointer");
    pointer.show();
    // Drops a spin still running, so that its onSpinEnd does not fire as well.
    pointer.stopAllActions();
    pointer.setRotation(0);
    pointer.setScale(0.2);
    pointer.runAction(act::spawn(
        {act::scaleTo(0.17, 1), act::sequence({act::rotateTo(1, 2520), act::rotateBy(0.5, 360 + angle, ease::out(1.8)),
                                               act::call({this, [this] { onSpinEnd(); }})})}));
}

void CCHudSlgView::onSpinEnd() {
    if (luoPanKind_ == E_LUOPAN_TYPE::Treasure) {
        Game.slgCom->reqTreasureMapOp(1);
        // Starts the countdown that showTreasureGuide measures.
        Game.slgCom->setLastUseTreasureGuideTime(TimeUtil.getCurTimeStamp());
        refreshLuoPan();
        opening_ = false;
        return;
    }
    // The jump and the release of opening_ are separate actions on the view, not on the panel.
    // Without a position the jump is skipped, but the panel is still hidden.
    runAction(act::sequence(
        {act::delay(kTrackJumpDelay), act::call({this, [this] {
                                                     if (const auto pos = Game.slgCom->getLuoPanPos())
                                                         Game.slgMapCom->jumpToSlgMapPosByKey(*pos, {}, true, true);
                                                     at("panLuoPan").hide();
                                                 }})}));
    runAction(act::sequence({act::delay(kTrackDoneDelay), act::call({this, [this] { opening_ = false; }})}));
}

// Plays the closing once and then passes to the idle of the same grade. It asks isHigh directly,
// as its caller is the treasure guide.
void CCHudSlgView::playCloseAnimation() {
    Spine& spine = luoPanSpine();
    spine.show();
    const bool high = isHigh();
    spine.changeAnimation(high ? "2close" : "1close", false, high ? "2idle" : "1idle");
}

// The tile lying under the pointer's image at this moment, the origin for distance, direction and
// view checks. Without a map layer it falls back to the tile of key 0.
SlgGrid CCHudSlgView::pointerGrid() const {
    const CCslgMapUI* map = Game.uiManager->getLayer<CCslgMapUI>();
    if (!map) return convertKeyToGrid(0);
    return convertKeyToGrid(map->worldPosToMapGrid(at("panLuoPan/imgPointer").getWorldPosition()));
}

Vec2 CCHudSlgView::offsetFromPointer(int targetKey) const {
    return tileOffset(pointerGrid(), convertKeyToGrid(targetKey));
}

// Compares the offset from the pointer with half the screen less a margin of 20 across and 80 up
// and down. On a 720 by 1280 screen the treasure counts as in view below 340 and 560; a value on
// the limit does not.
bool CCHudSlgView::isTreasureInView() const {
    if (!Game.slgCom->isInfindTreasure()) return false;
    const Vec2 offset = offsetFromPointer(Game.slgCom->getTreasurePos());
    const Size screen = display::size();
    return std::abs(offset.x) < screen.width / 2 - 20 && std::abs(offset.y) < screen.height / 2 - 80;
}

void CCHudSlgView::beginDig() {
    minimizeLuoPan();
    opening_ = false;
    Game.notify(GlobalEvent::ON_DIG_SLGTREASURE);
    common_util::playSoundByConfig("treasure_open");
    // With the immediate one above, this makes three strokes, 0.7 seconds apart.
    doSthDelay([] { common_util::playSoundByConfig("treasure_open"); }, 0.7);
    doSthDelay([] { common_util::playSoundByConfig("treasure_open"); }, 1.4);
}

// Hides the compass but leaves the hunt running, as no operation is sent. A panel already hidden
// returns early, so the flag and the notification are not repeated.
void CCHudSlgView::minimizeLuoPan() {
    Node& panel = at("panLuoPan");
    if (!panel.isVisible()) return;
    panel.hide();
    Game.slgCom->setShowTreasureGuid(false);
    Game.notify(GlobalEvent::CHANGE_TREASURE_GUIDE_VISIBLE);
    refreshCastlePointer();
}

void CCHudSlgView::closeLuoPan() {
    if (luoPanKind_ == E_LUOPAN_TYPE::Treasure) {
        // Giving up a hunt needs confirmation: only the second callback hides the panel and sends
        // operation 3, while the first changes nothing.
        Game.tinyCom->showModalDialog({.content = stringCfgCom.content("slg_treasure_tips2"),
                                       .callback1 = {this, [](bool) {}},
                                       .callback2 = {this, [this](bool) {
                                                         autoDig_ = false;
                                                         at("panLuoPan").hide();
                                                         Game.slgCom->setShowTreasureGuid(false);
                                                         Game.slgCom->reqTreasureMapOp(3);
                                                         refreshCastlePointer();
                                                     }}});
    } else {
        autoDig_ = false;
        at("panLuoPan").hide();
        refreshCastlePointer();
    }
    Game.notify(GlobalEvent::CHANGE_TREASURE_GUIDE_VISIBLE);
}

void CCHudSlgView::showTrackHelp() {
    // The key ends in the enum's own number, not trackKind's: slg_track_desc2 for mines,
    // slg_track_desc3 for monsters.
    common_util::openComContentUI({.desc = stringCfgCom.content("slg_track_desc" + std::to_string(int(luoPanKind_)))});
}

// Carries on the one-key hunt: jumps to the given tile, waits kOneKeyWait after arriving, then
// acts as a click, which digs if the treasure is in view. Needs the option on, a spin started by a
// click, and a position other than 0.
void CCHudSlgView::onOneKeyStep(int pos) {
    if (!oneKey_ || !autoDig_ || pos == 0) return;
    Game.slgMapCom->jumpToSlgMapPosByKey(
        pos,
        {this,
         [this] {
             at("panLuoPan/panOneKey")
                 .runAction(act::sequence({act::delay(kOneKeyWait), act::call({this, [this] {
                                                                                   // Checked again because a click or a confirmed close
                                                                                   // during the jump or the wait clears the flag.
                                                                                   if (!autoDig_) return;
                                                                                   onLuoPanClicked();
                                                                                   // The click above may have armed the flag again by
                                                                                   // starting a spin; clearing it ends the automatic
                                                                                   // chain after this step.
                                                                                   autoDig_ = false;
                                                                                   Game.uiManager->closeView(
                                                                                       "ModalDialog");
                                                                               }})}));
         }},
        true, true);
}

// Shows a single burst of light when a drop box event is triggered. Other operations, unknown
// event ids and other event types are ignored.
void CCHudSlgView::playDropBoxEffect(int eventId, int op) {
    constexpr int kTriggered = 4;
    if (op != kTriggered) return;
    const TreasureMapEventRow* event = TreasureMapEventConfig.find(eventId);
    if (!event || event->type != TREASURE_EVENT_TYPE::DROP_BOX) return;
    Spine& light = at("panEffect").add(Spine::create("treasurelight", {.ani = "animation", .isLoop = false}));
    light.fixParentCenterPos();
    light.hideFirstFrame();
    // The effect does not loop and removes itself when complete; the weak handle covers the node
    // having gone before that.
    light.setEventHandler(SkeletonEventKind::complete, {this, [held = Weak<Spine>(&light)](const SkeletonEvent&) {
                                                            if (held) held->removeFromParent();
                                                        }});
}
