/*
 * Draws the whole world on one panel that scrolls sideways and turns a tap on it into a jump of
 * the world map. gridToTinyPos carries tiles onto the panel and tinyPosToGrid carries taps back,
 * both through the table from rings(), so they have to change together. The constructor moves the
 * panel into the scroll view, then fill() sets the markers from the castle list that openTinyMapUI
 * fetched. The checkbox choices are kept in SlgBaseCom and outlast the window. The story methods
 * animate the same nodes and hand control back through their Task.
 */
#include "ui/slg/CCSlgTinyMapUI.h"

#include <array>
#include <cmath>
#include <numbers>

#include "Game.h"
#include "config/EffMgrConfig.h"
#include "config/GameSystemConfig.h"
#include "config/WorldMapConfig.h"
#include "engine/action/Actions.h"
#include "engine/input/TouchListener.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Text.h"
#include "engine/widget/Widget.h"
#include "types/SlgType.h"
#include "types/SystemFuncType.h"
#include "ui/common/display.h"
#include "ui/league/LeagueDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/task/TaskCom.h"
#include "ui/task/TaskDB.h"
#include "util/common_util.h"
#include "util/spine_util.h"

namespace {

// rings() reads the world areas 1 to kRings, so the config needs a row for each of them. The
// shares below add up to 1, which puts the inner edge of the last ring on the centre; a change to
// one share has to be made up in another.
constexpr int kRings = 7;
/// Each ring's share of the radius, from the outside in, whatever its width in tiles.
constexpr std::array<double, kRings> kShares{0.20, 0.18, 0.16, 0.14, 0.12, 0.11, 0.09};
// Degrees in one radian: multiply to get degrees, divide to get radians.
constexpr double kDegrees = 180 / std::numbers::pi;

struct Ring {
    /// Its outer distance from the centre tile, and its width, in tiles.
    double outer = 0;
    double width = 0;
    // Its slice of the radius, taken from kShares; fraction - share is its inner edge.
    double share = 0;
    /// Its outer radius as a fraction of the whole.
    double fraction = 0;
};

/// The rings of the world areas 1 to 7, outside in.
const std::array<Ring, kRings>& rings() {
    // Built on the first call and kept from then on, so the area config must be loaded before it,
    // and later changes to the config don't reach the table.
    static const std::array<Ring, kRings> table = [] {
        std::array<Ring, kRings> built{};
        double outer = SlgMapGridCntHalf;
        double fraction = 1;
        for (int i = 0; i < kRings; ++i) {
            const int start = WorldAreaConfig.get(i + 1).start_pos.x;
            // An area reaches from its own start to the start of the next; the last has no next
            // and reaches to the middle. With starts at 1 and 101 the first ring is 100 tiles
            // wide. Starts must rise from area to area, since gridToTinyPos divides by the width.
            const double width =
                i + 1 < kRings ? WorldAreaConfig.get(i + 2).start_pos.x - start : SlgMapGridCntHalf - (start - 1);
            built[i] = {.outer = outer, .width = width, .share = kShares[i], .fraction = fraction};
            // The inner edge of this ring becomes the outer edge of the next, in tiles and in
            // radius alike, so neighbouring rings meet without a gap.
            outer -= width;
            fraction -= kShares[i];
        }
        return built;
    }();
    return table;
}

}  // namespace

Vec2 CCSlgTinyMapUI::gridToTinyPos(int x, int y) {
    const double ax = x - SlgMapGridCntHalf;
    const double ay = y - SlgMapGridCntHalf;
    // The areas are nested squares, so the larger of the two offsets counts as the distance: a
    // tile 30 columns and 50 rows away is at 50, level with the corner at 50 and 50.
    const double d = std::max(std::abs(ax), std::abs(ay));
    const auto& table = rings();
    const Ring* ring = &table.front();
    for (const Ring& each : table) {
        // The table runs outside in, so the last ring that still reaches d wins. A distance beyond
        // the first ring's edge keeps the first ring.
        if (each.outer >= d) ring = &each;
    }
    // Linear within the ring: at the outer edge of the first ring rho is 1, halfway through it 1 -
    // 0.20 * 0.5 = 0.9, and at its inner edge 0.8, where the second ring begins.
    const double rho = ring->fraction - ring->share * (ring->outer - d) / ring->width;
    // Stands the square on its corner. Offsets of (-10, -10) give atan2(0, 20) = 0, along positive
    // y; (10, -10) gives atan2(20, 0), a quarter turn, along positive x.
    const double theta = std::atan2(ax - ay, -(ax + ay));
    // The stretch applies to x alone: at rho 1 the ellipse reaches 448 * 1.52455 = 683 units
    // sideways and 448 along y.
    return {kCentre.x + kRadius * kStretch * rho * std::sin(theta), kCentre.y + kRadius * rho * std::cos(theta)};
}

SlgGrid CCSlgTinyMapUI::tinyPosToGrid(Vec2 point) {
    // Taking the stretch out first makes the ellipse a circle, so r can be measured against
    // kRadius.
    const double u = (point.x - kCentre.x) / kStretch;
    const double v = point.y - kCentre.y;
    const double r = std::sqrt(u * u + v * v);
    if (r == 0) return {SlgMapGridCntHalf, SlgMapGridCntHalf};
    const double q = r / kRadius;
    const auto& table = rings();
    const Ring* ring = &table.back();
    for (const Ring& each : table) {
        // Going outside in, the first ring whose inner edge lies below q holds the point. For q =
        // 0.7 the first ring ends at 0.80 and is passed over; the second ends at 0.62 and is
        // taken. The innermost ring is preset for a q so small that rounding leaves no match.
        if (each.fraction - each.share < q) {
            ring = &each;
            break;
        }
    }
    // The rho formula of gridToTinyPos solved for d. A q above 1 gives a d beyond the map's edge,
    // which the clamp below takes back.
    const double d = ring->outer + (q - ring->fraction) * ring->width / ring->share;
    double phi = std::atan2(u, v) * kDegrees;
    // atan2 gives -180 to 180 while the branches expect 0 to 360, so -90 becomes 270.
    if (phi < 0) phi += 360;
    const auto rad = [](double degrees) { return degrees / kDegrees; };
    const double half = SlgMapGridCntHalf;
    double x = 0;
    double y = 0;
    // A quarter turn covers one side of the square at distance d: one coordinate stays fixed and
    // the other runs from corner to corner. From 0 to 90 degrees y stays at half - d, while x goes
    // from half - d through half at 45 degrees to half + d.
    if (phi <= 90) {
        x = half + d * std::sin(rad(2 * phi - 90));
        y = half - d;
    } else if (phi <= 180) {
        x = half + d;
        y = half - d * std::cos(rad(2 * (phi - 90)));
    } else if (phi <= 270) {
        x = half + d * std::cos(rad(2 * (phi - 180)));
        y = half + d;
    } else {
        x = half - d;
        y = half + d * std::cos(rad(2 * (phi - 270)));
    }
    // Rounded up, past the rounding error of the trigonometry that a whole tile picks up on the way.
    const auto tile = [](double value) { return int(std::ceil(std::clamp(value, 1.0, double(SlgMapGridCnt)) - 1e-9)); };
    // The clamp keeps both coordinates between 1 and SlgMapGridCnt, so a tap outside the ellipse
    // still yields a tile of the map. 12.3 becomes 13, but 12.0000000001 stays 12.
    return {tile(x), tile(y)};
}

CCSlgTinyMapUI::CCSlgTinyMapUI(std::vector<SlgTinyMapCastle> locations, std::optional<bool> showCircleLines)
    : p_locationInfo(std::move(locations)), showCircleLine(showCircleLines.value_or(true)) {
    loadLayout("ui/slg/CCSlgTinyMapUI", ViewType::fullScr);
    onClick("panMain/btnClose", [this] { destroy(); });
    onClick("panMain/panAreaTask/btn", [] { Game.taskCom->openWorldAreaTaskUI(0); });

    auto& scroll = at<ScrollView>("panMain/scrollView");
    scrollView_ = &scroll;
    Node& map = at("panMain/panMap");
    panMap_ = &map;
    circleLines_ = &map.at("tinymap_pre");
    // Keeps the panel alive while it has no parent, until addChild below.
    const Ref<Node> held = &map;
    map.removeFromParent();
    scroll.getInnerContainer().addChild(held);
    // Anchored at its middle and placed at half its drawn width, the panel has its left edge at x
    // 0 of the container. centreScrollOn's callers rely on this when they merely multiply a panel
    // x by the scale.
    map.setAnchorPoint({0.5, 0.5});
    map.setPosition({mapWidth() / 2, scroll.getContentHeight() / 2});
    scroll.setInnerContainerSize({mapWidth(), map.getContentHeight() * map.getScaleY()});
    scroll.setInnerContainerPosition({-(mapWidth() - scroll.getContentWidth()) / 2, 0});

    // The panel lets touches through to the scroll view; where one began or lifted is kept for the tap.
    if (auto* widget = dynamic_cast<Widget*>(&map)) widget->setSwallowTouches(false);
    auto& listener = map.addComponent<TouchListener>(false);
    listener.onBegan = {this, [this](const Touch& touch) {
                            touchPoint_ = touch.location;
                            return true;
                        }};
    listener.onMoved = {this, [this](const Touch& touch) { touchPoint_ = touch.location; }};
    listener.onEnded = {this, [this](const Touch& touch) { touchPoint_ = touch.location; }};
    onClick(map, [this] {
        if (!touchPoint_) return;
        const SlgGrid tile = tinyPosToGrid(panMap_->convertToNodeSpace(*touchPoint_));
        onClickPos(tile.x, tile.y);
    });

    SlgBaseCom& slg = *Game.slgCom;
    // Filled in when still unset, so a choice made in an earlier minimap is kept: guild castles
    // start shown, ring lines unticked.
    if (!slg.p__tmp_default_show_tiny_map_le) slg.p__tmp_default_show_tiny_map_le = true;
    if (!slg.p__tmp_default_show_tiny_map_pre) slg.p__tmp_default_show_tiny_map_pre = false;
    auto& guildBox = at<CheckBox>("panMain/Panel_3/cb");
    guildBox.setSelected(*slg.p__tmp_default_show_tiny_map_le);
    map.at("panLe").setVisible(*slg.p__tmp_default_show_tiny_map_le);
    guildBox.addEventListener({this, [this](CheckBox&, bool selected) {
                                   panMap_->at("panLe").setVisible(selected);
                                   Game.slgCom->p__tmp_default_show_tiny_map_le = selected;
                               }});
    auto& lineBox = at<CheckBox>("panMain/Panel_3/cb_1");
    lineBox.setSelected(*slg.p__tmp_default_show_tiny_map_pre);
    lineBox.addEventListener({this, [this](CheckBox&, bool selected) {
                                  for (const Ref<Node>& line : circleLines_->getChildren()) {
                                      // The fade started on opening may still be running and would
                                      // overwrite the opacity set here.
                                      line->stopAllActions();
                                      line->setOpacity(selected ? 255 : 0);
                                  }
                                  Game.slgCom->p__tmp_default_show_tiny_map_pre = selected;
                              }});
    circleLines_->hide();
    if (showCircleLine) {
        circleLines_->show();
        const bool ticked = *slg.p__tmp_default_show_tiny_map_pre;
        for (const Ref<Node>& line : circleLines_->getChildren()) {
            line->setOpacity(0);
            // Ticked, the lines fade in and stay. Unticked, they show once, 0.8 seconds in and 0.8
            // out, and end at opacity 0.
            line->runAction(ticked ? act::fadeIn(0.6) : act::sequence({act::fadeIn(0.8), act::fadeOut(0.8)}));
        }
    }
    fill();
}

Node* CCSlgTinyMapUI::getCaveMarker(int landId) const {
    const auto found = p_caveList.find(landId);
    return found == p_caveList.end() ? nullptr : found->second.get();
}

double CCSlgTinyMapUI::mapWidth() const {
    return panMap_->getContentWidth() * panMap_->getScaleX();
}

void CCSlgTinyMapUI::centreScrollOn(double x) {
    const double inner = scrollView_->getInnerContainerSize().width;
    // Keeps the view inside the map: with a display 1000 wide and a container of 2400, x 300 gives
    // offset 0, x 1200 gives 700 and x 2300 gives 1400. The inner max stops the upper bound from
    // falling below 0, which std::clamp doesn't allow.
    const double offset = std::clamp(x - display::width() / 2, 0.0, std::max(0.0, inner - display::width()));
    scrollView_->setInnerContainerPosition({-offset, 0});
}

void CCSlgTinyMapUI::jumpAndClose(SlgGrid tile, double closeDelay) {
    Game.slgMapCom->jumpToSlgMapPos(tile.x, tile.y);
    if (closeDelay <= 0) return destroy();
    runAction(act::sequence({act::delay(closeDelay), act::call({this, [this] { destroy(); }})}));
}

void CCSlgTinyMapUI::fill() {
    Node& map = *panMap_;
    const SlgGrid centre = Game.slgMapCom->getCenterGridPos();
    Node& viewPot = map.at("imgViewPot");
    viewPot.setPosition(gridToTinyPos(centre.x, centre.y));
    centreScrollOn(viewPot.getPositionX() * map.getScaleX());

    Node& buildings = map.at("panBuilding");
    const Node& caveTemplate = at("panMain/pan_wanfa");
    for (const int id : WorldFairyLandConfig.getIds()) {
        const WorldFairyLandRow& land = WorldFairyLandConfig.get(id);
        const Ref<Node> marker = caveTemplate.deepClone();
        Game.slgCom->initCaveAttackSpine(marker->at("panSpine"));
        Game.slgCom->initCaveFigure(marker->at<ImageView>("ImgIcon"), id, true);
        marker->at<Text>("panName/txtName").setString(land.sName);
        // {{dx, dy}, icon scale, name-panel y}: where the land's marker sits beside its projected tile.
        const Value& place = land.tiny_pos_param;
        // Scale and name height are optional: without a number the template's own value stays. The
        // offset in the first entry is always read.
        if (place[1].isNumber()) marker->at("ImgIcon").setScale(place[1].asReal());
        if (place[2].isNumber()) marker->at("panName").setPositionY(place[2].asReal());
        marker->setPosition(gridToTinyPos(land.pos.x, land.pos.y) + Vec2{place[0][0].asReal(), place[0][1].asReal()});
        buildings.addChild(marker);
        p_caveList[id] = marker.get();
        const SlgGrid pos = land.pos;
        onClick(*marker, [this, pos] { jumpAndClose(pos, 0); });
    }
    // Has to follow the loop, since it walks the p_caveList filled there.
    refreshCaveState();

    const std::optional<int64_t> self = Game.playerDB->getPlayerUid();
    const std::vector<LeagueMemberData> members = Game.leagueDB->getLeagueMemberList();
    Node& league = map.at("panLe");
    const Node& memberTemplate = at("panMain/pan_shanmen");
    for (const SlgTinyMapCastle& location : p_locationInfo) {
        // The position packs both coordinates in one number: 345678 is x 345, y 678.
        const SlgGrid tile{location.pos / 1000, location.pos % 1000};
        if (self && location.player_id == *self) {
            // The own marker is moved out of the layout, not cloned, and goes on the map itself
            // instead of panLe, so the guild checkbox doesn't hide it. moveToMyPos and
            // scaleMapAction find it there; without an own castle in the list they find none.
            Node& mine = at("panMain/pan_wo");
            const Ref<Node> held = &mine;
            mine.removeFromParent();
            map.addChild(held);
            mine.setPosition(gridToTinyPos(tile.x, tile.y));
            onClick(mine, [this, tile] { jumpAndClose(tile, 0.1); });
            continue;
        }
        const auto member = std::ranges::find(members, std::optional(location.player_id), &LeagueMemberData::player_id);
        // A castle whose owner isn't in the guild list gets no marker.
        if (member == members.end()) continue;
        const Ref<Node> marker = memberTemplate.deepClone();
        marker->at<Text>("txtName").setString(common_util::utf8substr(member->name, 1, 1));
        marker->setPosition(gridToTinyPos(tile.x, tile.y));
        league.addChild(marker);
        onClick(*marker, [this, tile] { jumpAndClose(tile, 0); });
    }
    refreshAreaTaskRed();
}

void CCSlgTinyMapUI::refreshCaveState() {
    for (const auto& [id, marker] : p_caveList) {
        if (marker) marker->at("panSpine").setVisible(Game.slgCom->getCaveOpenState(id) == SLG_CAVE_OPEN_STATE::Open);
    }
}

void CCSlgTinyMapUI::refreshAreaTaskRed() {
    at("panMain/panAreaTask/panRed").setVisible(Game.taskDB->getSlgWorldAreaRedFlag());
}

void CCSlgTinyMapUI::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    if (topic == Topic(GlobalEvent::SLG_WORLD_AREA_TASK_RED_CHANGE)) refreshAreaTaskRed();
    if (topic == Topic(cmd::SlgCaveState)) refreshCaveState();
}

void CCSlgTinyMapUI::onClickPos(std::optional<int> x, std::optional<int> y) {
    if (!x || !y) return;
    Game.slgMapCom->jumpToSlgMapPos(x, y, {}, true);
    destroy();
}

// ---- The story tour

void CCSlgTinyMapUI::initForStory() {
    // Leaves the ring lines shown but transparent, for showLine to bring in one by one. It stops
    // no running fade, so the tour needs a map opened with showCircleLine false.
    Node& title = at("panMain/panTitle");
    title.setOpacity(0);
    title.runAction(act::fadeIn(0.2));
    circleLines_->show();
    for (const Ref<Node>& line : circleLines_->getChildren()) line->setOpacity(0);
}

void CCSlgTinyMapUI::moveMapArround(Task done) {
    const double width = mapWidth();
    // Sweeps to the left edge, the right edge and back to the middle; done runs after 1 + 1.5 + 1
    // = 3.5 seconds.
    scrollView_->getInnerContainer().runAction(
        act::sequence({act::moveTo(1, {0, 0}), act::moveTo(1.5, {display::width() - width, 0}),
                       act::moveTo(1, {-(width - display::width()) / 2, 0}), act::call(std::move(done))}));
}

void CCSlgTinyMapUI::showLine(int ring, Task done) {
    // A ring without a line is skipped, yet done still runs after 0.8 seconds, so the tour goes
    // on.
    if (Node* line = circleLines_->find("img" + std::to_string(ring))) line->runAction(act::fadeIn(0.2));
    runAction(act::sequence({act::delay(0.8), act::call(std::move(done))}));
}

void CCSlgTinyMapUI::moveToMyPos() {
    Node* mine = panMap_->find("pan_wo");
    if (mine) centreScrollOn(mine->getPositionX() * panMap_->getScaleX());
}

void CCSlgTinyMapUI::scaleMapAction(double seconds, double scale, Task done) {
    Node& map = *panMap_;
    if (Node* mine = map.find("pan_wo")) {
        const Vec2 at = mine->getPosition();
        // The anchor moves to the own castle, so that scaling holds that point still: at (600,
        // 300) on a panel of 1600 by 1200 it becomes (0.375, 0.25). Without an own castle the map
        // scales about the anchor it has.
        map.setAnchorPoint({at.x / map.getContentWidth(), at.y / map.getContentHeight()});
        map.setPosition(at);
    }
    map.runAction(act::sequence({act::scaleTo(seconds, scale), act::call(std::move(done))}));
}

void CCSlgTinyMapUI::moveToCenter() {
    scrollView_->setInnerContainerPosition({-(mapWidth() - scrollView_->getContentWidth()) / 2, 0});
}

void SlgBaseCom::openTinyMapUI(Task opened, std::optional<bool> showCircleLine) {
    request(cmd::SlgTinyMap, {0}, [opened, showCircleLine](const s2c_slg_tiny_map& reply) {
        // On a failed reply no window opens and opened isn't called.
        if (reply.code != 0) return;
        Game.addLayer(make<CCSlgTinyMapUI>(reply.castle_info, showCircleLine));
        opened();
    });
}

void SlgBaseCom::initCaveAttackSpine(Node& node) {
    spine_util::createSpine(EffMgrConfig.file_name("slgattack"), node);
}

void SlgBaseCom::initCaveFigure(ImageView& image, int landId, bool mapIcon) {
    // The map picture goes by file name, the other one by config row: land 3 uses
    // tinymap_cave3.png here, and below the row SLG_CAVE_MAIN + 3. The rows must therefore follow
    // that id in the order of the lands.
    if (mapIcon) return image.loadTexture("uires/slg/tinymap_cave" + std::to_string(landId) + ".png");
    image.loadTexture(GameSystemConfig.get(int(E_SYSTEM_TYPE::SLG_CAVE_MAIN) + landId).icon);
}
