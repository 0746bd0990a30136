// The world map's HUD: areas, coordinates, entries, the treasure box and the pointer home. The compass is in
// CCHudSlgViewCompass.cpp.
#include "ui/hud/CCHudSlgView.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "Game.h"
#include "config/DhConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "engine/action/Actions.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "types/ShellEvents.h"
#include "ui/common/KeyboardLift.h"
#include "ui/common/Spine.h"
#include "ui/common/display.h"
#include "ui/common/text_ext.h"
#include "ui/dailyDungeon/DailyDungeonCom.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/shop/ShopCom.h"
#include "ui/shop/ShopDB.h"
#include "ui/slg/CCSlgCoordInput.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/task/TaskCom.h"
#include "ui/task/TaskDB.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

// Area ids from this one up get no particles or area spine, and showAreaTitle() plays a one-shot
// title spine for it instead of the plate.
constexpr int kSummitArea = 7;
// onAreaChange() ignores any id above this, leaving the title and effects as they are.
constexpr int kHighestArea = 7;
// Compared with the difference of two getCurTimeStamp() values. It is measured from the last full
// change effect, not from the last area change.
constexpr double kChangeGuard = 6;
// Seconds of delay between the start of the change effect and the steady one.
constexpr double kChangeToNormal = 5;
constexpr double kFoldSeconds = 0.2;
constexpr double kEntryGap = 27;
constexpr double kEntryMargin = 60;
constexpr int kSummitTitleZ = 99;
// The same four names are looked for in both the "change" and the "normal" folder of an area, so a
// new area needs all of them in each.
constexpr std::array<std::string_view, 4> kParticleFiles = {"liz.plist", "yun1.plist", "yun2.plist", "yun3.plist"};
// Indexed by area - 1, so area 1 takes the first colour and area 6 the last.
constexpr std::array<std::string_view, 6> kAreaColors = {"#efe0ff", "#49b8ff", "#ffa200",
                                                         "#88ff1e", "#1efcff", "#1effc2"};
// Ids for systemParam(). The speed is stored in ten-thousandths, and the least value is a lower
// bound on the march time in seconds.
constexpr int kMarchSpeedParam = 107;
constexpr int kMarchLeastParam = 108;

// Areas for which "worldareaeffect" is asked to play "change<area>" and "normal<area>", such as
// "change3". The other areas make do with particles.
bool hasAreaSpine(int area) {
    return area == 3 || area == 6;
}

}  // namespace

CCHudSlgView::CCHudSlgView() {
    loadLayout("ui/hud/CCHudSlgView");
    storeViewType(ViewType::partScr);
    // The choice is kept per player, for example under "treasure_onekey_42" for uid 42, or with 0
    // when there is no uid. The check box listener in bindWidgets() builds the same key, so the
    // two must change together.
    oneKey_ = Game.localDB->getBoolForKey(
        "treasure_onekey_" + std::to_string(Game.playerDB->getPlayerUid().value_or(0)), false);
    autoDig_ = false;
    bindWidgets();
    listenToEvents();
    Spine& box = at("panTreasureBox/panBoxSpine").add(Spine::create("com_award_box", {.ani = "animation8"}));
    box.fixParentCenterPos();
    boxSpine_ = &box;
    refreshAllRed();
    Spine& cave = at("panRow/entryCave/panSpine").add(Spine::create("slg_cave_btn"));
    // refreshCaveRed() finds the spine by this name and skips it when it is absent, which is why
    // the refreshAllRed() above can run before the spine exists.
    cave.setName("caveSpine");
    cave.fixParentCenterPos();
    resume();
}

void CCHudSlgView::bindWidgets() {
    at("panTreasureBox").hide();
    at("panLuoPan").hide();
    Node& title = at("panAreaTitle");
    // The title is made transparent rather than hidden. It also ends each fade-out this way, so
    // visibility alone does not tell whether it can be seen.
    title.setOpacity(0);
    title.setLocalZOrder(kSummitTitleZ);
    bindCoordField("tfX");
    bindCoordField("tfY");
    // Set before the listener is attached, so this initial state cannot start a fold.
    at<CheckBox>("cbFold").setSelected(false);
    at<CheckBox>("cbFold").addEventListener({this, [this](CheckBox&, bool folded) { onFoldChanged(folded); }});

    onClick("panRow/entryCave/btn", [] { Game.slgCom->openContestMainUi(); });
    onClick("panRow/entryAwardBox/btn", [] {
        if (Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::SLG_AWARD_BOX, true)) Game.taskCom->openTaskView(4);
    });
    onClick("panRow/entryShop/btn", [] { Game.shopCom->openShopUI(); });
    onClick("panRow/entryLeague/btn", [] { Game.leagueCom->openLeague(); });
    onClick("panRow/entryTinyMap/btn", [] { Game.slgCom->openTinyMapUI(); });
    onClick("panRow/entryTrain/btn", [] { Game.ddCom->openEntry(); });
    onClick("panNav/panCoord", [this] { openCoordInput(); });
    onClick("panNav", [this] { openCoordInput(); });
    onClick("panNav/btnFavorite", [] { Game.slgCom->openSlgFavoriteListUI(); });
    onClick("panNav/btnSearch", [] { Game.slgCom->openSlgSearchUI(); });
    onClick("panTreasureBox", [this] { onTreasureBoxClicked(); });
    onClick("panPointer/panArrow", [] {
        // Without a castle position the click does nothing.
        const int home = Game.slgCom->getSelfPos();
        if (home > 0) Game.slgMapCom->jumpToSlgMapPosByKey(home, {}, true, true);
    });

    onClick("panLuoPan", [this] { onLuoPanClicked(); });
    onClick("panLuoPan/btnMin", [this] { minimizeLuoPan(); });
    onClick("panLuoPan/btnLuoPanClose", [this] { closeLuoPan(); });
    onClick("panLuoPan/btnHelp", [this] { showTrackHelp(); });
    at<CheckBox>("panLuoPan/panOneKey/cbOneKey")
        .addEventListener({this, [this](CheckBox&, bool selected) {
                               oneKey_ = selected;
                               Game.localDB->setBoolForKey(
                                   "treasure_onekey_" + std::to_string(Game.playerDB->getPlayerUid().value_or(0)),
                                   selected);
                           }});
    // Only explains a condition that is not met, by showing its text as a tip. It changes neither
    // oneKey_ nor the check box.
    onClick("panLuoPan/panOneKey/panCatch", [] {
        const SysConditionState state =
            Game.playerDB->getSysCondtionState(207, stringCfgCom.content("battle_vip_skip"));
        if (!state.met) Game.tipMsg(state.text);
    });
}

void CCHudSlgView::bindCoordField(std::string_view name) {
    CCSlgCoordInput::bindField(*this, at<TextField>("panNav/panCoord/" + std::string(name)));
}

// These callbacks do not test paused_, unlike notify(), so they do their work whenever the event
// reaches them.
void CCHudSlgView::listenToEvents() {
    using namespace GlobalEvent;
    for (const std::string_view name :
         {ON_TOOL_UPDATE, std::string_view("on_daily_dungeon_update"), SLG_WORLD_SPEC_NUM_UPDATE}) {
        listenCustomEvent(name, [this] { refreshTrainRed(); });
    }
    // layoutEntries() decides from the open systems whether the shop entry shows, so a newly
    // opened system can change the row's spacing as well as its dots.
    listenCustomEvent(ON_SYSTEM_OPEN, [this] {
        refreshTrainRed();
        layoutEntries();
    });
    listenCustomEvent(NOTIFY_HUD, [this] { refreshShopRed(); });
    listenCustomEvent(VIEW_OPEN_EVENT, [this](const Event& event) {
        const auto& opened = event.data.as<ViewOpenEvent>();
        // Only full-screen views minimize the compass, and the three names below are exempt even
        // when they are full-screen.
        if (opened.viewType != ViewType::fullScr) return;
        if (opened.name == "CCSlgTinyMapUI" || opened.name == "HudView" || opened.name == "TipsView") return;
        minimizeLuoPan();
    });
}

void CCHudSlgView::setShown(bool shown) {
    setVisible(shown);
    if (shown) {
        resume();
    } else {
        pause();
    }
}

// Does nothing unless paused, so the constructor, onEnter() and setShown() can all call it without
// doubling the update or the request. The refreshes catch up on changes whose topics notify()
// dropped during the pause.
void CCHudSlgView::resume() {
    if (!paused_) return;
    paused_ = false;
    scheduleUpdate();
    Game.slgCom->reqTreasureBoxInfo();
    refreshTreasureBox();
    refreshCastlePointer(Game.slgMapCom->getCenterGridPos());
    refreshAllRed();
}

// The counterpart of resume(), also harmless when repeated. It detaches the keyboard mask from
// both coordinate fields before the update stops.
void CCHudSlgView::pause() {
    if (paused_) return;
    paused_ = true;
    for (const char* name : {"panNav/panCoord/tfX", "panNav/panCoord/tfY"}) {
        at<TextField>(name).component<KeyboardLift>().dettachMask();
    }
    unscheduleUpdate();
}

void CCHudSlgView::onEnter() {
    UIer::onEnter();
    resume();
    // resume() does not lay out the row, and it returns early when the view is already running, so
    // entering has to do this itself.
    layoutEntries();
}

void CCHudSlgView::onExit() {
    pause();
    UIer::onExit();
}

// Polls what can change with time alone: the running chest's remaining time, the award box's dot
// and the compass.
void CCHudSlgView::onSecondEvent(double /*dt*/) {
    if (paused_) return;
    refreshAwardChest();
    refreshAwardBoxRed();
    refreshLuoPan();
}

// While paused, a topic is dropped rather than queued, and the base class does not get it either.
// Otherwise the first match handles the topic and returns, so UIer::notify() sees only what no
// branch here claimed. A new branch therefore hides its topic from the base class.
void CCHudSlgView::notify(Topic topic, const EventData& data) {
    if (paused_) return;
    using namespace GlobalEvent;
    const Value& value = data.value();
    if (topic.name == SLG_MAP_GRID_CHANGE) return onGridChange(value["x"].asInt(), value["y"].asInt());
    if (topic.name == SLG_WORLD_AREA_CHANGE)
        return onAreaChange(value["oldAreaId"].asInt(), value["newAreaId"].asInt());
    // Both ends are exclusive: commands 27001 to 27999 refresh the league dot, 27000 and 28000 do
    // not.
    if (topic.name == ON_LEAGUE_GIFT_UPDATE || (topic.cmd > 27000 && topic.cmd < 28000)) return refreshLeagueRed();
    if (topic.name == SLG_ACT_STATE_CHANGE) return refreshTrainRed();
    if (topic.name == SLG_WORLD_AREA_TASK_RED_CHANGE) return refreshTinyMapRed();
    if (topic.name == SLG_CAVE_STATE_CHANGE || topic == cmd::SlgCaveLike || topic == cmd::SlgCaveCollect) {
        return refreshCaveRed();
    }
    // Two steps: this notice only asks for the box's data, and the SlgTreasureBox answer handled
    // below refreshes the panel.
    if (topic == cmd::SlgTreasureBoxNew) return Game.slgCom->reqTreasureBoxInfo();
    if (topic == cmd::SlgTreasureBox) return refreshTreasureBox();
    if (topic == cmd::SlgCastlePos) {
        // A position of 0 or less is not taken as a castle, and the pointer stays as it was.
        if (data.as<s2c_slg_castle_pos>().pos > 0) refreshCastlePointer();
        return;
    }
    if (topic.name == OPEN_TREASURE_GUIDE) return openLuoPan(E_LUOPAN_TYPE::Treasure);
    if (topic.name == BEGIN_DIG_SLGTREASURE) return beginDig();
    if (topic.name == SLG_OPEN_LUOPAN) return openLuoPan(E_LUOPAN_TYPE(value["type"].asInt()));
    if (topic == cmd::SlgTreasureEvent) {
        const auto& event = data.as<s2c_slg_treasure_event>();
        return playDropBoxEffect(event.event_id, event.op);
    }
    if (topic == cmd::SlgTreasureMap) return onOneKeyStep(data.as<s2c_slg_treasure_map>().pos);
    if (topic == cmd::SlgUseLuoPan) {
        playOpenAnimation();
        return showTrackGuide();
    }
    UIer::notify(topic, data);
}

// ---- Entries and red dots

void CCHudSlgView::layoutEntries() {
    Node& row = at("panRow");
    row.at("entryShop").setVisible(Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::SHOP));
    common_util::Widgets shown;
    for (const char* name : {"entryCave", "entryAwardBox", "entryShop", "entryLeague", "entryTinyMap", "entryTrain"}) {
        // Only visible entries go into the layout, so a hidden one leaves no gap in the
        // right-aligned row.
        if (row.at(name).isVisible()) shown.push_back(&row.at(name));
    }
    common_util::compose_widgets_rightAlign(shown, row, {.gap = kEntryGap, .margin = kEntryMargin});
}

// Slides the row past the right screen edge or back. folding_ and the disabled check box hold off
// a second toggle until the move ends, as a toggle ignored halfway would leave the tick and the
// row out of step.
void CCHudSlgView::onFoldChanged(bool folded) {
    if (folding_) return;
    folding_ = true;
    Node& row = at("panRow");
    const double width = display::size().width;
    // The target for the row's right edge, which the move below turns into a position by way of
    // the anchor. With a screen of 1280, a row of 800 and anchor x 0.5, the open row sits at 1280
    // - 400 = 880 and the folded one at 2080 - 400 = 1680.
    const double x = folded ? width + row.getContentWidth() : width;
    at<CheckBox>("cbFold").setTouchEnabled(false);
    row.runAction(act::sequence(
        {act::moveTo(kFoldSeconds, {x - row.getContentWidth() * (1 - row.getAnchorPoint().x), row.getPositionY()}),
         act::call({this, [this] {
                        folding_ = false;
                        at<CheckBox>("cbFold").setTouchEnabled(true);
                    }})}));
}

void CCHudSlgView::refreshAllRed() {
    refreshCaveRed();
    refreshAwardBoxRed();
    refreshShopRed();
    refreshLeagueRed();
    refreshTinyMapRed();
    refreshTrainRed();
    refreshAwardChest();
}

void CCHudSlgView::refreshCaveRed() {
    Node& entry = at("panRow/entryCave");
    entry.at("btn/panRed").setVisible(Game.slgCom->getCaveRedNum() > 0);
    // The spine shows as soon as one land is in any state other than NotOpen, independently of the
    // red dot's count.
    bool running = false;
    for (const int land : WorldFairyLandConfig.getIds()) {
        running = running || Game.slgCom->getCaveOpenState(land) != SLG_CAVE_OPEN_STATE::NotOpen;
    }
    if (Node* spine = entry.at("panSpine").find("caveSpine")) spine->setVisible(running);
}

void CCHudSlgView::refreshAwardBoxRed() {
    at("panRow/entryAwardBox/btn/panRed").setVisible(Game.taskDB->getSlgAwardBoxRedFlag() > 0);
}

void CCHudSlgView::refreshShopRed() {
    at("panRow/entryShop/btn/panRed").setVisible(Game.shopDB->getCheckRandomRed());
}

void CCHudSlgView::refreshLeagueRed() {
    at("panRow/entryLeague/btn/panRed").setVisible(Game.leagueDB->getRedNum() > 0);
}

void CCHudSlgView::refreshTinyMapRed() {
    at("panRow/entryTinyMap/btn/panRed").setVisible(Game.taskDB->getSlgWorldAreaRedFlag());
}

void CCHudSlgView::refreshTrainRed() {
    at("panRow/entryTrain/btn/panRed").setVisible(Game.ddCom->getRedTotal() > 0);
}

void CCHudSlgView::refreshAwardChest() {
    const DhRow* rank = DhConfig.find(Game.playerDB->getCurDHId());
    // An unknown rank gives a need of 0, and the bar is then set to 0 instead of dividing by it.
    const int64_t need = rank ? rank->need_culti : 0;
    const int64_t value = Game.taskDB->getSlgAwardBoxValue();
    Node& entry = at("panRow/entryAwardBox");
    // The bar stops at 100 while the label keeps the real figures: a value of 150 against a need
    // of 100 fills the bar, and the text still carries both numbers.
    entry.at<LoadingBar>("barBox").setPercent(need > 0 ? std::min(100.0, double(value) * 100 / double(need)) : 0);
    const std::vector<SlgAwardBox> chests = Game.taskDB->getSlgAwardBoxList();
    std::string text =
        formatText("%s/%s", common_util::unitConvert(Value(value)), common_util::unitConvert(Value(need)));
    // With the chest list at its maximum, the label gives way to the remaining time of the first
    // chest that is started and not complete. If none is running, the value and need stay.
    if (!chests.empty() && int(chests.size()) == Game.taskDB->getSlgAwardBoxMaxCnt()) {
        for (const SlgAwardBox& chest : chests) {
            if (!chest.is_start || chest.is_complete) continue;
            text = TimeUtil.Get24FormatStr(chest.left_time, "%02d:%02d:%02d");
            break;
        }
    }
    entry.at<Text>("labBox").setString(text);
}

// ---- Treasure box

void CCHudSlgView::refreshTreasureBox() {
    // While the opening animation plays, a refresh must neither hide the panel nor switch the
    // animation under it.
    if (boxOpening_) return;
    Node& panel = at("panTreasureBox");
    const bool full = Game.slgCom->getTreasureBoxData().canGain;
    const bool wasShown = panel.isVisible();
    panel.setVisible(full);
    if (!full) return;
    // boxAnimation_ remembers what was last started, so repeated refreshes do not restart the
    // loop.
    if (boxAnimation_ != "animation7" && boxSpine_) {
        boxAnimation_ = "animation7";
        boxSpine_->changeAnimation("animation7", true);
    }
    // The panel grows from nothing only when it goes from hidden to shown, not on each refresh of
    // a box already on screen.
    if (!wasShown) {
        panel.setScale(0);
        panel.runAction(act::scaleTo(0.3, 1));
    }
}

// The reward is requested when the opening animation completes, not at the click. boxOpening_
// blocks further clicks until then.
void CCHudSlgView::onTreasureBoxClicked() {
    if (boxOpening_ || !boxSpine_) return;
    boxOpening_ = true;
    boxAnimation_ = "animation1";
    boxSpine_->changeAnimation("animation1", false);
    boxSpine_->setEventHandler(SkeletonEventKind::complete, {this, [this](const SkeletonEvent&) {
                                                                 // The handler stays on the spine after the opening,
                                                                 // so a completion of the looping "animation7" can
                                                                 // arrive here too. The flag limits the request to
                                                                 // one per click.
                                                                 if (!boxOpening_) return;
                                                                 // Cleared before the request, so that the refresh
                                                                 // brought by the answer is not skipped.
                                                                 boxOpening_ = false;
                                                                 Game.slgCom->reqGainTreasureBox();
                                                             }});
}

// ---- Coordinates and the pointer home

void CCHudSlgView::onGridChange(int x, int y) {
    at<TextField>("panNav/panCoord/tfX").setString(std::to_string(x));
    at<TextField>("panNav/panCoord/tfY").setString(std::to_string(y));
    refreshCastlePointer(SlgGrid{x, y});
}

void CCHudSlgView::openCoordInput() {
    Game.slgCom->openCoordInputUI(CCSlgCoordInput::readNumber(at<TextField>("panNav/panCoord/tfX").getString()),
                                  CCSlgCoordInput::readNumber(at<TextField>("panNav/panCoord/tfY").getString()));
}

// Screen offset between two grids of the diagonal map: x - y runs across the screen and x + y runs
// down it, with positive y pointing up. From (10,10) to (12,10) gives +2 grid widths and -2 grid
// heights, which is right and down.
Vec2 CCHudSlgView::tileOffset(SlgGrid from, SlgGrid to) {
    return {((to.x - to.y) - (from.x - from.y)) * TANS_SLG_GRID_WID,
            ((from.x + from.y) - (to.x + to.y)) * TANS_SLG_GRID_HEI};
}

// Point where a ray from the centre of a rectangle meets its border, measured from the rectangle's
// lower left corner. Degrees run clockwise from straight up. With half size 400 by 300, 90 degrees
// gives (800, 300), the middle of the right edge.
Vec2 CCHudSlgView::borderPoint(double degrees, Vec2 halfSize) {
    const double radians = degrees * std::numbers::pi / 180;
    const Vec2 ray{std::sin(radians) * 5000, std::cos(radians) * 5000};
    // A ray component of exactly 0 never reaches that pair of edges, so its scale is 1 and the
    // other axis decides. This holds while the half size stays below the ray's length of 5000.
    const double sx = ray.x == 0 ? 1 : std::abs(halfSize.x / ray.x);
    const double sy = ray.y == 0 ? 1 : std::abs(halfSize.y / ray.y);
    // The smaller scale belongs to the edge the ray meets first. The larger one would put the
    // point outside the rectangle.
    const double scale = std::min(sx, sy);
    return {ray.x * scale + halfSize.x, ray.y * scale + halfSize.y};
}

void CCHudSlgView::refreshCastlePointer(std::optional<SlgGrid> centre) {
    // Callers that were not told of a grid change leave the centre out, and the map is asked for
    // it.
    const SlgGrid middle = centre.value_or(Game.slgMapCom->getCenterGridPos());
    const SlgGrid castle = convertKeyToGrid(Game.slgCom->getSelfPos());
    const Vec2 offset = tileOffset(middle, castle);
    const Size screen = display::size();
    Node& arrow = at("panPointer/panArrow");
    // The arrow is needed only when the castle lies beyond half a screen on at least one axis, and
    // it gives way to the compass.
    if ((std::abs(offset.x) < screen.width / 2 && std::abs(offset.y) < screen.height / 2) || isLuoPanShown()) {
        arrow.hide();
        return;
    }
    arrow.show();
    // With x passed first, atan2 yields the clockwise angle from straight up that borderPoint()
    // expects: an offset straight to the right gives 90.
    const double theta = std::atan2(offset.x, offset.y) * 180 / std::numbers::pi;
    // The image needs no turn when the castle is to the right, hence the 90 taken off.
    arrow.at("imgArrow").setRotation(theta - 90 + 0);
    const Node& frame = at("panPointer");
    arrow.setPosition(borderPoint(theta, {frame.getContentWidth() / 2, frame.getContentHeight() / 2}));
    // Distance is the larger of the two axis differences, so from (10,10) to (13,5) it is 5.
    const int distance = std::max(std::abs(castle.x - middle.x), std::abs(castle.y - middle.y));
    const double speed = systemParam<double>(kMarchSpeedParam) / 10000;
    // expedition_speed multiplies the time, so a larger value means a longer march. A speed
    // parameter of 5000 is 0.5, and distance 5 with expedition_speed 2 gives 5 / 0.5 * 2 = 20
    // seconds. The least time applies to short marches and when the speed is 0.
    const double seconds =
        std::ceil(std::max(systemParam<double>(kMarchLeastParam),
                           speed > 0 ? distance / speed * Game.slgCom->getParams().expedition_speed : 0.0));
    arrow.at<Text>("labTime").setString(TimeUtil.timeFormatStr(seconds));
}

// ---- Areas

Spine& CCHudSlgView::areaSpine() {
    if (!areaSpine_) {
        Spine& spine = at("panEffect").add(Spine::create("worldareaeffect"));
        spine.fixParentCenterPos();
        spine.hide();
        areaSpine_ = &spine;
    }
    return *areaSpine_;
}

void CCHudSlgView::onAreaChange(int oldArea, int newArea) {
    if (newArea > kHighestArea) return;
    // Hidden up front because the effects below only show the spine for areas that have an
    // animation. Otherwise the last area's would linger over one without.
    areaSpine().hide();
    // An older area's steady effect must not follow a newer change; the overlay's other steps (the compass's) go on.
    stopAction(std::exchange(toNormalEffect_, {}));
    // Coming from area 0 starts the steady effect at once, with no title and no change effect.
    if (oldArea == 0) return playAreaNormalEffect(newArea);
    showAreaTitle(newArea);
    playAreaChangeEffect(newArea);
}

void CCHudSlgView::addToastKeepOuts(std::vector<Rect>& boxes) const {
    UIer::addToastKeepOuts(boxes);
    const Node& title = at("panAreaTitle");
    // After its fade-out the title is still a visible node with opacity 0, so both are tested.
    // Otherwise toasts would keep avoiding an empty spot.
    if (title.isVisible() && title.getOpacity() > 0) boxes.push_back(title.getGlobalFixedBoundingBox());
}

void CCHudSlgView::showAreaTitle(int area) {
    const WorldAreaRow* row = WorldAreaConfig.find(area);
    // An area without a config row shows no title, and the one on screen is left alone.
    if (!row) return;
    Node& title = at("panAreaTitle");
    if (area == kSummitArea) {
        title.hide();
        if (!summitSpine_) {
            Spine& summit = at("panTitleContent").add(Spine::create("slgareatop", {.isLoop = false}));
            summit.fixParentCenterPos();
            summitSpine_ = &summit;
        }
        summitSpine_->show();
        summitSpine_->changeAnimation("animation", false);
        return;
    }
    // The summit's spine stays shown after its animation has run, so the next ordinary title has
    // to put it away.
    if (summitSpine_) summitSpine_->hide();
    title.at<ImageView>("imgAreaIcon").loadTexture(formatText("uires/slg/board_db0%d.png", area));
    Text& name = title.at<Text>("labAreaName");
    name.setString(row->sName);
    // The range check guards the array index. The name keeps its present colour for an area
    // outside the list.
    if (area >= 1 && area <= int(kAreaColors.size())) name.setColor(*Color::parse(kAreaColors[size_t(area - 1)]));
    title.show();
    // Stops a fade still running from the previous title, whose fade-out would otherwise take this
    // one away early.
    title.stopAllActions();
    // A glimmer rather than nothing: the map's plates give way to what the HUD paints, and so to the title from the
    // frame it begins to fade in.
    constexpr uint8_t kGlimmer = 1;
    title.setOpacity(kGlimmer);
    title.runAction(act::sequence({act::fadeIn(0.3), act::delay(1.5), act::fadeOut(0.3)}));
}

// Plays the one-time effect for entering an area and schedules the steady one after it. Areas from
// the summit up have neither.
void CCHudSlgView::playAreaChangeEffect(int area) {
    if (area >= kSummitArea) return;
    const double now = TimeUtil.getCurTimeStamp();
    // Too soon after a full effect, the steady one starts directly. lastFullChangeTime_ is not
    // moved here, so quick changes cannot put off the next full effect: after one at 100, changes
    // at 103 and 105 are short and one at 106 is full.
    if (now - lastFullChangeTime_ < kChangeGuard) {
        removeParticles(changeParticles_);
        return playAreaNormalEffect(area);
    }
    lastFullChangeTime_ = now;
    removeParticles(changeParticles_);
    removeParticles(normalParticles_);
    addParticles(area, "change", changeParticles_);
    if (hasAreaSpine(area)) {
        Spine& spine = areaSpine();
        spine.show();
        spine.changeAnimation("change" + std::to_string(area), false);
        spine.setEventHandler(SkeletonEventKind::complete, {this, [this](const SkeletonEvent&) {
                                                                if (areaSpine_) areaSpine_->hide();
                                                            }});
    }
    // The action is kept so that onAreaChange() can stop it. If it ran on, the steady effect of an
    // area already left would replace the current one.
    toNormalEffect_ = runAction(
        act::sequence({act::delay(kChangeToNormal), act::call({this, [this, area] { playAreaNormalEffect(area); }})}));
}

void CCHudSlgView::playAreaNormalEffect(int area) {
    // Removed before the summit check, so that a call for an area without effects still clears the
    // previous steady particles.
    removeParticles(normalParticles_);
    if (area >= kSummitArea) return;
    addParticles(area, "normal", normalParticles_);
    if (hasAreaSpine(area)) {
        Spine& spine = areaSpine();
        spine.show();
        spine.changeAnimation("normal" + std::to_string(area), true);
    }
}

// Adds the four systems for one phase at the bottom centre of the screen and appends them to the
// given list. Area 3 with "change" loads "particles/slg/area3/change/liz.plist" and its three
// siblings. The layer owns the nodes and the list holds only weak references.
void CCHudSlgView::addParticles(int area, std::string_view phase, std::vector<Weak<Node>>& into) {
    Node& layer = at("panEffect");
    for (const std::string_view file : kParticleFiles) {
        const std::string path = formatText("particles/slg/area%d/%s/%s", area, phase, file);
        ParticleSystem& particles = layer.emplace<ParticleSystem>(path);
        particles.setPosition({display::size().width / 2, 0});
        into.push_back(&particles);
    }
}

void CCHudSlgView::removeParticles(std::vector<Weak<Node>>& particles) {
    for (Weak<Node>& node : particles) {
        // A node may already be gone with its layer or by other means, in which case the weak
        // reference is empty and is skipped.
        if (node) node->removeFromParent();
    }
    particles.clear();
}
