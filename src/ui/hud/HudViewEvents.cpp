// The event column, the group-team bubble, the attack warning and the core-task panel.
#include <cmath>

#include "Game.h"
#include "config/DhConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/VipConfig.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "data/TransSceneCom.h"
#include "engine/action/Actions.h"
#include "engine/core/Findings.h"
#include "engine/core/Saturating.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "lib/ActionEx.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/hud/HudView.h"
#include "ui/role/PlayerDB.h"
#include "ui/roleDh/RoleDhCom.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/team/CCTeamCom.h"
#include "ui/tool/ToolDB.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

// Vertical gap that packEventColumn leaves between two neighbouring entries.
constexpr double kColumnGap = 2;
// Left edge, inside the event column, of the cloned tracking row; the other entries start at 0.
constexpr double kTrackX = 40;
// Kinds count from 1. The number picks the counts from getTrackNumInfo, the suffix of the
// "slg_track_name" text and, less one, the icon in kTrackIcons.
constexpr int kTrackKindMonster = 2;
constexpr double kWarningSeconds = 10;
constexpr std::array<std::string_view, 2> kTrackIcons = {"uires/slg/icon_mh02.png", "uires/mainhall/icon_zjm16.png"};

// Gate for the map entries: the contest, map treasure, world activity and track list updates do no
// further work while this system is closed.
bool slgOpen() {
    return Game.gameSystemCom->checkSystemOpenBySysId(E_SYSTEM_ID::SLG_MAP);
}

/// "%s分%s秒": the whole minutes and the seconds left of a number of seconds.
std::string countdown(std::string_view key, double seconds) {
    // Fractions are dropped before the split, so 125.9 becomes 125 and shows as 2 minutes and 5
    // seconds. Hours are not split off: 3725 gives 62 and 5. The clamp keeps a value too large for
    // an int from overflowing in the cast.
    const int whole = clampedTo<int>(std::floor(seconds));
    return stringCfgCom.contentfmt(std::string(key), whole / 60, whole % 60);
}

/// Tracking counts of a kind into a description panel, which already shows `shown`; answers the row's width when the
/// counts changed, and nothing when the row stands as it was.
std::optional<double> fillTrackCounts(Node& panel, int kind, std::optional<std::pair<int, int>>& shown) {
    const std::pair<int, int> counts = Game.slgCom->getTrackNumInfo(kind);
    // The new counts are stored and compared with the old ones in one step. An empty `shown`
    // equals no pair, so resetting it forces a full refill on the next call; callers do that when
    // the row is new or has been out of use.
    if (std::exchange(shown, counts) == counts) return std::nullopt;
    const auto [left, total] = counts;
    panel.at<Text>("labName").setString(stringCfgCom.content("slg_track_name" + std::to_string(kind)));
    Text& leftLabel = panel.at<Text>("labLeft");
    leftLabel.setString(std::to_string(left));
    // Red marks that nothing is left. Otherwise the colour is copied from the total beside it,
    // which also takes the red away again once the count rises above 0.
    leftLabel.setColor(left <= 0 ? Color::rgb(0xe03c28) : panel.at("labTotal").getColor());
    panel.at<Text>("labTotal").setString(formatText("/%d", total));
    // The dot marks the icon beside the counts.
    panel.getParent()->at("btn/imgRed").setVisible(left > 0);
    // The list gives the order from left to right. It is laid out after the texts are set, because
    // the widths, and so the returned row width, follow from them.
    common_util::Widgets row;
    for (const char* name : {"labName", "txt1", "labLeft", "labTotal", "txt2"}) row.push_back(&panel.at(name));
    return common_util::compose_widgets_leftAlign(row, panel);
}

/// With no use left, offers the VIP levels that give more; kind 1 opens the mine compass, kind 2 the monster picker.
void openCompass(int kind) {
    // `total` goes along to the VIP offer, and the offer's index counts from 0: kind 1 passes 0,
    // kind 2 passes 1.
    const auto [left, total] = Game.slgCom->getTrackNumInfo(kind);
    if (left <= 0) {
        Game.tinyCom->openBuyTimesByVipPrvge(
            VipPerk::kCompass, kind - 1, total, {},
            {.contentFmt = stringCfgCom.content("slg_track_tips2"), .tips = stringCfgCom.content("slg_track_tips")});
        return;
    }
    if (kind == kTrackKindMonster) return Game.slgCom->openChooseMonsterView();
    const Value mines = Value::map({{"type", 2}});
    // The compass is opened by an event, which is sent at once when the world map is open.
    // Otherwise the scene changes first, and the event goes out from its callback after a further
    // delay.
    if (Game.uiManager->isOpen(Place::WorldMap)) return Game.notify(GlobalEvent::SLG_OPEN_LUOPAN, mines);
    Game.transSceneCom->transToScene(
        Place::WorldMap,
        {.fCallBack = {Game.slgCom.get(), [mines] {
                           common_util::doSthDelay(
                               1, {Game.slgCom.get(), [mines] { Game.notify(GlobalEvent::SLG_OPEN_LUOPAN, mines); }});
                       }}});
}

}  // namespace

void HudView::packEventColumn() {
    Node& column = at("panEvents");
    common_util::Widgets shown;
    for (const Ref<Node>& child : column.getChildren()) {
        // Hidden entries take no room, so a method that shows or hides an entry has to call this
        // again to close or open the gap.
        if (!child->isVisible()) continue;
        shown.push_back(child.get());
        const double left = child.get() == trackItem_.get() ? kTrackX : 0;
        // Places the left edge whatever the anchor is: a tracking row 100 wide with its anchor at
        // 0.5 gets x = 40 + 50 = 90, and its left edge lies at 40.
        child->setPositionX(left + child->getContentWidth() * child->getAnchorPoint().x);
    }
    common_util::compose_widgets_botAlign(shown, column, {.gap = kColumnGap});
    // The shortcuts keep clear of the column's entries, so they are laid out after the entries
    // have their final places.
    refitShortcuts();
}

void HudView::updateContest() {
    if (!slgOpen()) return;
    Node& button = at("panEvents/btnContest");
    if (Game.slgCom->getCaveActState() == SLG_CAVE_OPEN_STATE::NotOpen) return button.hide();
    // Three instants in rising order: the notice begins at t1, the contest opens at t2 and ends at
    // t3.
    const auto [t1, t2, t3] = Game.slgCom->getCaveOpenTime();
    if (!Game.slgCom->checkInCaveOpenDay()) return button.hide();
    const double now = TimeUtil.getCurTimeStamp();
    Text& time = button.at<Text>("labTime");
    // Each span includes its start and excludes its end, so at exactly t2 the text changes to the
    // time left until the end. With t1 = 1000, t2 = 1600 and now = 1475, 125 seconds remain and
    // the label gets 2 minutes and 5 seconds.
    if (now >= t1 && now < t2) {
        button.show();
        time.setString(countdown("slg_open_pre_time", t2 - now));
    } else if (now >= t2 && now < t3) {
        button.show();
        time.setString(countdown("slg_open_end_time", t3 - now));
    } else {
        button.hide();
    }
    packEventColumn();
}

void HudView::updateMapTreasure() {
    Node& button = at("panEvents/btnMapTreasure");
    if (!slgOpen()) return button.hide();
    const bool red = Game.slgCom->checkTreasureRed();
    // The button needs all three: no treasure guide on show, the player inside the map, and the
    // red state. The dot therefore shows whenever the button does.
    button.setVisible(!Game.slgCom->isShowTreasureGuide() && Game.slgMapCom->isInSlgMap() && red);
    button.at("imgMapTreasureRed").setVisible(red);
    packEventColumn();
}

void HudView::onMapTreasureClicked() {
    // A search that is already running takes the click to its guide, so no second map is offered
    // meanwhile.
    if (Game.slgCom->isInfindTreasure()) return Game.notify(GlobalEvent::OPEN_TREASURE_GUIDE);
    // The first map item in the list that the player owns is offered, and the loop ends there; the
    // list's order is the order of preference. With none owned, the click does nothing.
    for (size_t place = 0; place < std::size(TREASURE_MAP_ITEM); ++place) {
        const int item = TREASURE_MAP_ITEM[place];
        const int64_t count = Game.toolDB->getToolNum(item);
        if (count <= 0) continue;
        // The operation code falls as the place in the list rises: the first item gives 13 - 1 =
        // 12, the second 11.
        const int op = 13 - int(place + 1);
        // The first callback does nothing; the second sends the request. `op` is captured by value
        // because the dialog answers after this method has returned.
        Game.tinyCom->showModalDialog(
            {.content = stringCfgCom.contentfmt("slg_treasure_tips1", ToolDB::getToolName(item), count),
             .callback1 = {this, [](bool) {}},
             .callback2 = {this, [op](bool) { Game.slgCom->reqUseTreasureMapId(op); }}});
        return;
    }
}

void HudView::updateWorldActivity() {
    if (!slgOpen()) return;
    Node& button = at("panEvents/panSlgAct");
    // Held by reference on purpose: the state written further down goes into the shared activity
    // data, not into a local copy.
    s2c_slg_activity& activity = Game.slgCom->getSlgActData();
    const int kind = int(activity.type);
    // A kind that the HUD has no icon for is shown as none.
    const bool known = kind >= 1 && kind <= int(SL_ACT_ICON.size());
    // The kind is checked before it is used as an index into the icons. The column is packed again
    // only if the button was visible, so repeated calls with no activity cost no layout work.
    if (!known || activity.state == SLG_ACT_STATE::NOT_OPEN || activity.state == SLG_ACT_STATE::FINISH) {
        if (button.isVisible()) {
            button.hide();
            packEventColumn();
        }
        return;
    }
    // Icon, name and packing belong to the change from hidden to shown. Later passes refresh just
    // the time or the counts.
    if (!button.isVisible()) {
        button.at<ImageView>("btn/icon").loadTexture(SL_ACT_ICON[size_t(kind - 1)]);
        button.at<Text>("labName").setString(stringCfgCom.content("slg_act_name" + std::to_string(kind)));
        button.show();
        packEventColumn();
    }
    // The size is remembered once, before the code below resizes the board; it is the size to
    // return to and the least width for the counts.
    if (!actBoardSize_) actBoardSize_ = button.at("imgBoard").getContentSize();
    Node* time = button.find("labTime");
    if (!time) return;
    Node& desc = button.at("panDesc");
    const auto times = Game.slgCom->getSlgActTime(activity.type);
    const double now = TimeUtil.getCurTimeStamp();
    // Less than one whole second left already counts as over: 0.9 is floored to 0. The button
    // stays for the rest of this pass, and the next call finds FINISH and hides it.
    if (times && activity.state == SLG_ACT_STATE::OPEN && std::floor((*times)[2] - now) <= 0)
        activity.state = SLG_ACT_STATE::FINISH;
    // An open precious mine shows its tracking counts in place of a countdown, on a shorter board.
    const bool counts = times && activity.state == SLG_ACT_STATE::OPEN && activity.type == SLG_ACT_TYPE::PRECIOUS_MINE;
    time->setVisible(!counts);
    button.at("labName").setVisible(!counts);
    desc.setVisible(counts);
    constexpr double kDescBoard = 45;
    // Past the counts, a margin that keeps the board clear of the city's plates brought to the middle.
    constexpr double kDescMargin = 12;
    Node& board = button.at("imgBoard");
    if (!counts) {
        // The counts are written anew when they come back.
        actTrackShown_.reset();
        if (board.getContentSize() != *actBoardSize_) board.setContentSize(*actBoardSize_);
    } else if (board.getContentHeight() != kDescBoard) {
        board.setContentSize({board.getContentWidth(), kDescBoard});
    }
    if (!times) return;
    if (activity.state == SLG_ACT_STATE::READY) {
        // The opening time can pass while the state is still READY; the lower bound then holds the
        // countdown at 0 instead of letting it go negative.
        static_cast<Text*>(time)->setString(countdown("slg_open_pre_time", std::max(0.0, (*times)[1] - now)));
    } else if (counts) {
        // The board reaches past the counts.
        if (const auto width = fillTrackCounts(desc, 1, actTrackShown_)) {
            // The board grows with the row but never gets narrower than its first size. With a
            // first width of 150, a row of 140 and the panel at x = 20, it becomes 140 + 12 + 20 =
            // 172; a row of 100 would need 132 and leaves it at 150. Unchanged counts give no
            // width, and the board keeps its size.
            board.setContentSize(
                {std::max(actBoardSize_->width, *width + kDescMargin + desc.getPositionX()), kDescBoard});
        }
    } else if (activity.state == SLG_ACT_STATE::OPEN) {
        // At least one whole second is left here, since an activity with less was set to FINISH
        // above.
        static_cast<Text*>(time)->setString(countdown("slg_open_end_time", (*times)[2] - now));
    }
}

void HudView::onWorldActivityClicked() {
    const s2c_slg_activity& activity = Game.slgCom->getSlgActData();
    // This type has its own view and is tested first, so its state plays no part in the click. For
    // other types, OPEN leads to the compass and any other state to the tips.
    if (activity.type == SLG_ACT_TYPE::MON_INVADE) return Game.slgCom->openMonInvadeUi();
    if (activity.state == SLG_ACT_STATE::OPEN) return openCompass(1);
    // The parameter names the precious mine whose rules the tips show.
    constexpr int kMineTipsParam = 138;
    Game.slgCom->openPreciousMineTips(systemParam<int>(kMineTipsParam));
}

// Keeps one tracking row in the column while there are monsters to track and the system is open.
// The row is created and removed on demand, and its texts are refreshed on the calls in between.
void HudView::updateTrackList() {
    if (!slgOpen()) return;
    const SlgSpecialInfo& special = Game.slgCom->getSpecialInfo();
    const bool wanted = !special.monster_ids.empty() && Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::SLG_XUNFANG);
    Node& column = at("panEvents");
    if (!wanted) {
        if (trackItem_) {
            // The member is emptied before the row leaves the column, so the packing that follows
            // no longer refers to it, and a later call sees that a new row is needed.
            std::exchange(trackItem_, {})->removeFromParent();
            packEventColumn();
        }
        return;
    }
    if (!trackItem_) {
        // The row is a copy of the panel "panTrackItem"; the panel itself stays where it is, ready
        // to be copied again.
        Ref<Node> item = at("panTrackItem").clone();
        item->setName("trackItem2");
        item->show();
        column.addChild(item);
        // Has to be set before the packing below, which recognises the row by this pointer and
        // gives it its own left offset.
        trackItem_ = item.get();
        // A new copy does not carry the counts of the row before it. Without the reset, equal
        // counts would pass as already shown, and its texts and board would stay unfilled.
        trackShown_.reset();
        item->at<ImageView>("btn/icon").loadTexture(kTrackIcons[kTrackKindMonster - 1]);
        onClick(item->at("btn"), [] { openCompass(kTrackKindMonster); });
        packEventColumn();
    }
    const auto width = fillTrackCounts(trackItem_->at("panDesc"), kTrackKindMonster, trackShown_);
    if (!width) return;
    Node& board = trackItem_->at("imgBoard");
    // The board covers the panel's offset, the row and a margin of 30: a row of 120 with the panel
    // at x = 25 gives 175. The height is kept.
    board.setContentSize({*width + 30 + trackItem_->at("panDesc").getPositionX(), board.getContentHeight()});
}

void HudView::updateEventColumnPosition() {
    const Node& teamBg = at("panSlgTeam");
    Node& column = at("panEvents");
    const Node* background = teamBg.find("imgSlgTeamBg");
    // The upper edge of the troop list in world coordinates, taken from its background if it has
    // one, or else from the panel itself.
    const double top = background ? background->getWorldPosition().y + background->getContentHeight()
                                  : teamBg.getWorldPosition().y + teamBg.getContentHeight();
    // The gap of 20 is added in world space, and the sum is then converted, because setPositionY
    // expects the parent's space. A background at y = 300 with a height of 80 puts the column at
    // world height 400.
    column.setPositionY(column.getParent()->convertToNodeSpace({0, top + 20}).y);
    refitShortcuts();
}

void HudView::updateTeamBubble() {
    const auto [show, key] = Game.teamCom->isShowNewApplyBubble(E_TEAM_TYPE::SLG_TEAM, true);
    Node& bubble = at("panTeamBubble");
    bubble.setVisible(show);
    if (show) bubble.at<Text>("txt").setString(stringCfgCom.content(key));
    // A fade from an earlier call may still be running or may have left the bubble transparent.
    // Stopping it and restoring the opacity lets each call start from a fully visible bubble.
    bubble.stopAllActions();
    bubble.setOpacity(255);
    // For members the bubble fades by itself after a wait of 3. For the leader it stays until an
    // update hides it.
    if (show && !Game.teamCom->isTeamLeader(E_TEAM_TYPE::SLG_TEAM)) {
        ActionEx::fadeOut(bubble, {.time = 0.5, .delay_time = 3});
    }
}

void HudView::checkAttackWarning() {
    // The flag is set by the same step that reads it, so the first call decides and later ones
    // return at once, even if the first found no attack.
    if (std::exchange(attackWarningDecided_, true)) return;
    Node& warning = at("panBeAckWarn");
    if (!Game.slgCom->checkTeamBeAck(SlgNewPlayerBeAckTeam)) return warning.hide();
    warning.show();
    warning.setOpacity(255);
    // The steps run one after the other: 10 seconds in full view, a fade of 0.2 seconds, then
    // hidden, so that the faded panel does not stay visible with an opacity of 0.
    warning.runAction(act::sequence({act::delay(kWarningSeconds), act::fadeOut(0.2), act::hide()}));
}

void HudView::updateCoreTask() {
    Node& panel = getRoot().at("panTaskCore");
    // Hidden first, so that each early return below leaves no outdated task on the screen.
    panel.hide();
    if (!Game.gameSystemCom->checkSystemOpenBySysId(E_SYSTEM_ID::DH) || !checkVisible(E_HUD_NODE::TaskCore)) return;
    const DhTaskHint hint = Game.dhCom->getCurTaskInfo();
    if (hint.title.empty()) return;
    panel.show();
    // Both title labels get the text; further down, one of them is shown, depending on whether the
    // task has a description.
    panel.at<Text>("labCoreTitle").setString(hint.title);
    panel.at<Text>("labCoreTitle2").setString(hint.title);

    // The rank's name and stars, and how far its experience has come towards the next.
    const int rankId = Game.playerDB->getCurDHId();
    const DhRow* rank = DhConfig.find(rankId);
    ImageView& icon = panel.at<ImageView>("imgIcon");
    icon.loadTexture(rank ? formatText("uires/role/%s.png", rank->name_res) : "");
    RoleDhCom::updateDhStar(panel.at("panStar"), rankId);
    const int64_t progress = Game.playerDB->getNextDhExpProgress();
    // The span is what separates the current limit from this rank's limit. With limits of 1000 and
    // 1500 and a progress of 200, the ratio is 200 / 500 = 0.4. A span of 0 or less fills the bar
    // and avoids the division by zero.
    const int64_t span = Game.playerDB->getDHExpLimit(rankId) - Game.playerDB->getCurDhExpLimit();
    const double ratio = span > 0 ? double(progress) / double(span) : 1;
    Node& bar = panel.at("panBar");
    // The full height is read once, before the first resize. Reading it on each call would scale
    // an already shortened bar: 100 becomes 40 at a ratio of 0.4, and the next call would make it
    // 16.
    if (!coreBarHeight_) coreBarHeight_ = bar.getContentHeight();
    bar.setContentSize({bar.getContentWidth(), *coreBarHeight_ * ratio});
    constexpr std::array<std::string_view, 5> kBarColors = {"uires/role/bg_zjm28.png", "uires/role/bg_zjm24.png",
                                                            "uires/role/bg_zjm26.png", "uires/role/bg_zjm27.png",
                                                            "uires/role/bg_zjm25.png"};
    // Qualities count from 1 and are forced into the range of the colour list: 7 is treated as 5,
    // and a missing rank as 1. That keeps the index below within 0 to 4.
    const int quality = std::clamp(rank ? rank->quality : 1, 1, int(kBarColors.size()));
    bar.at<ImageView>("imgColor").loadTexture(kBarColors[size_t(quality - 1)]);

    Text& count = panel.at<Text>("labCoreCount");
    count.setString(formatText("(%s/%s)", common_util::unitConvert(Value(hint.progress.value_or(0))),
                               common_util::unitConvert(Value(hint.total.value_or(0)))));
    Text& desc = panel.at<Text>("labCoreDesc");
    desc.setString(hint.desc.value_or(""));
    // Puts the count 10 to the right of the description, whatever the two anchors are. A
    // description at x = 100, 80 wide with anchor 0, ends at 180; a count 40 wide with anchor 0.5
    // then goes to 180 + 10 + 20 = 210. Both texts must be set before this, as their widths enter
    // the sum.
    count.setPositionX(desc.getPositionX() + desc.getContentWidth() * (1 - desc.getAnchorPoint().x) + 10 +
                       count.getContentWidth() * count.getAnchorPoint().x);

    const bool claimable = hint.canAward;
    const bool described = hint.desc.has_value();
    panel.at("labCoreTitle").setVisible(described);
    count.setVisible(described);
    desc.setVisible(described);
    panel.at("labCoreTitle2").setVisible(!described);
    const std::string_view clip =
        described ? (claimable ? "animation2" : "animation2_1") : (claimable ? "animation3" : "animation3_1");
    Node& mark = panel.at("panMark");
    // The animation is created on the first call and found again by its name afterwards, so
    // repeated updates do not stack copies.
    if (!mark.find("markSpine")) {
        Spine& spine = mark.add(Spine::create("task_complete", {.ani = "animation1"}));
        spine.setName("markSpine");
        spine.fixParentCenterPos();
    }
    Node& complete = panel.at("panComplete");
    // An existing animation is switched to the clip for the present state; otherwise one is
    // created with that clip from the start.
    if (Spine* spine = complete.find<Spine>("completeSpine")) {
        spine->changeAnimation(clip, true);
    } else {
        Spine& created = complete.add(Spine::create("task_complete", {.ani = std::string(clip)}));
        created.setName("completeSpine");
        created.fixParentCenterPos();
    }
    mark.setVisible(claimable);
    panel.at("imgCoreRed").setVisible(claimable);
    onClick(panel, [] {
        // The task is read again at the click, because it may have changed or ended since the
        // panel was filled.
        const DhTaskHint now = Game.dhCom->getCurTaskInfo();
        if (now.title.empty()) return;
        // The hint's own action opens the rank view on its tab; the view is then opened once more without a tab,
        // and the registry keeps that second one.
        if (now.func) now.func();
        Game.dhCom->openRoleDhView();
    });
}
