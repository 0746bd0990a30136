/*
 * Runs the world map screen: it builds the tilted map plane and its layers, preloads their art,
 * then turns touches into pans, pinches, flings and taps. The CSlgMapMgr reports which grids enter
 * and leave the view; those reports go to the layers in m_tSlgLayoutList, and the big grids to
 * Game.slgMapCom as a throttled subscription. No report is used until onProLoadComplete has run,
 * nor while the screen is away. Per frame, updateFunc settles scale and scrolling first, so that
 * the manager and the layers work from the final position.
 */
#include "ui/slg/CCslgMapUI.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "config/EffMgrConfig.h"
#include "config/Settings.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/GameCom.h"
#include "engine/action/Actions.h"
#include "engine/input/InputDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "ui/battle/BattleCom.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/hud/HudCom.h"
#include "ui/hud/HudView.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/CSlgMapMgr.h"
#include "ui/slg/SlgActorLayout.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgBgLayout.h"
#include "ui/slg/SlgBulletLayout.h"
#include "ui/slg/SlgElemLayout.h"
#include "ui/slg/SlgFuncLayout.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/SlgSpliteLayout.h"
#include "ui/slg/SlgWorldEventEffectLayout.h"
#include "ui/slg/SlgWorldLineLayout.h"
#include "ui/slgMapEdite/GenSlgBigMap.h"
#include "ui/task/TaskCom.h"
#include "ui/team/CCTeamCom.h"
#include "ui/tool/ToolDB.h"
#include "util/spine_util.h"

namespace {

constexpr int kLayoutZOrder = -10;
// Until this story is completed the actors may be kept hidden, and showAllActors does nothing.
constexpr int kStoryShowsActors = 10072;
constexpr double kTreasureCheckDelay = 0.2;
constexpr double kMarkerFade = 0.5;
constexpr double kClickFlash = 0.3;
// Layout units by which a jump shifts the view for each tile of size beyond the first: size 1
// gives 0, size 3 gives 200.
constexpr double kJumpOffsetPerTile = 100;
constexpr double kMapPlaneSkew = 45;
/// A fling loses this share of its speed every second.
constexpr double kFlingDecay = 0.94;
// The decay alone would only approach zero, so below this speed the fling is set to exactly zero
// and the scrolling ends.
constexpr double kFlingStop = 20;

// The range is half-open: 31100 and 31999 are world commands, 32000 is not.
bool isWorldCommand(int cmd) {
    return cmd >= 31100 && cmd < 32000;
}

}  // namespace

CCslgMapUI::CCslgMapUI(BaseCom* ctrler, const WorldMapEntry& entry) : UIer(ctrler), entry_(entry) {
    // Left empty when the caller names no grid; onProLoadComplete then jumps to the player's own
    // position instead.
    if (entry.gridPos) m_nInitPos = convetGridToKey(int(entry.gridPos->x), int(entry.gridPos->y));
    m_bInitNotZhiyin = entry.bNotZhiyin;
    m_fCallBack = entry.fCallBack;
    m_slgMapMgr = std::make_unique<CSlgMapMgr>();

    // The debug mode plays the saved templates: it regenerates the world data and loads it.
    if (settings().DebugCfg.SLG_DEBUG_MODOl && !GenSlgBigMap::run(true)) funcSLgInitConfig();

    Node& root = loadLayout("ui/slg/CCSlgMap", ViewType::fullScr);
    root.setLocalZOrder(kLayoutZOrder);
    panMain_ = &at("panMain");
    panMapObject_ = &at("panMapObject");
    panContent_ = &at("panContent");
    // The map is dragged every way: figures and their plates leave the screen at its edges.
    panContent_->setPannedX(true);
    panContent_->setPannedY(true);
    panMap_ = &at("panMap");
    imgClick_ = &at("ImgClick");
    panClick_ = &at("panClick");
    panGirdMenu_ = &at("panGirdMenu");
    templates_ = layoutLoader().load("ui/slg/CCSlgMapObj");

    // The order matters: the geometry is measured while the viewport still has its layout size,
    // and setupPreload hands monster names to m_ActorLayout, which createLayers makes.
    buildGeometry();
    createLayers();
    setupPreload();
    addMultTouch();

    listenCustomEvent(GlobalEvent::ON_HUDVIEW_LOCK_CHANGE, [this](const Event& event) {
        const auto* lock = event.data.find<HudLockChange>();
        // An event without a HudLockChange payload unlocks the map. While locked, finger moves are
        // ignored and a running fling is paused rather than dropped.
        m_bLockMap = lock && lock->bLock;
    });
    listenCustomEvent(GlobalEvent::on_story_finish, [this] { showAllActors(); });
    listenCustomEvent(GlobalEvent::SLG_ACTOR_ADD_TO_LAYOUT, [this](const Event& event) { onActorAdded(event.data); });
}

CCslgMapUI::~CCslgMapUI() = default;

// The local Ref ends with this call, so the returned reference is good only as long as the scene
// keeps the map.
CCslgMapUI& CCslgMapUI::openForDeveloper() {
    const Ref<CCslgMapUI> map = make<CCslgMapUI>(Game.slgMapCom.get());
    map->addToScene();
    return *map;
}

// ---- Geometry

void CCslgMapUI::buildGeometry() {
    Node& content = *panContent_;
    content.setContentSize({kSlgMapContentWidth, kSlgMapContentHeight});
    content.setAnchorPoint({0, 0});
    content.setPosition(0, 0);
    // The map plane's transform takes the map point (106 x, 106 y) to the layout point of tile (x, y).
    Node& plane = *panMap_;
    plane.setAnchorPoint({0, 0});
    plane.setContentSize({0, 0});
    plane.setScale(detail::kSlgCos, -detail::kSlgSin);
    // The opposite skews turn the square tiles into diamonds, while the negative y scale above
    // makes map rows run down the screen.
    plane.setSkew({-kMapPlaneSkew, kMapPlaneSkew});
    plane.setPosition(std::ceil(kSlgMapContentWidth / 2), kSlgMapContentHeight - LAYOUT_CONT_OFFSETY);
    // These layers share the content's origin and size, so one layout point means the same place
    // in each of them.
    for (Node* layer : {&at("panBg"), &at("panMapEffect"), &at("panActor"), &at("panWorldLine"),
                        &at("panWorldEventEffect"), &at("panBullet"), &at("panSplite")}) {
        layer->setAnchorPoint({0, 0});
        layer->setPosition(0, 0);
        layer->setContentSize(content.getContentSize());
    }
    imgClick_->setLocalZOrder(int(calcMapObjZorder(SLG_MAP_BASE_ORDER::Actor)));
    // The viewport's size at scale 1. setMapScale derives every later size from it, not from the
    // current one, so rounding does not build up over many zooms.
    m_MapOriginalSize = panMapObject_->getContentSize();
    setMapScale(1);
}

Vec2 CCslgMapUI::converMapGridToLayout(double x, double y) {
    const SlgPoint point = transGridToLayoutPos(x, y);
    return {point.x, point.y};
}

// Takes a point in the map plane's own units, not a layout point. Without clamp, a point outside
// the grid yields an empty result; with clamp, it yields the nearest border tile.
std::optional<int> CCslgMapUI::converMapPosToGrid(Vec2 point, bool clamp) {
    // Tiles count from 1 and their borders lie 3 units past each multiple of the grid length L: 2L
    // + 10 gives whole 2 and rest 10, so tile 3, while 2L + 3 still gives tile 2.
    const auto axis = [&](double value) {
        const int whole = int(std::floor(value / SlgMapGridLen));
        const double rest = value - whole * SlgMapGridLen;
        const int tile = whole + (rest > 3 ? 1 : 0);
        return clamp ? std::clamp(tile, 1, SlgMapGridCnt) : tile;
    };
    const int x = axis(point.x), y = axis(point.y);
    if (x < 1 || x > SlgMapGridCnt || y < 1 || y > SlgMapGridCnt) return {};
    return convetGridToKey(x, y);
}

// Clamping brings both axes into 1..SlgMapGridCnt, so the optional dereferenced here holds a key
// even for a point off the map.
int CCslgMapUI::worldPosToMapGrid(Vec2 screenPoint) const {
    return *converMapPosToGrid(panMap_->convertToNodeSpace(screenPoint), true);
}

// Goes through the content node and not the map plane, because a layout point already has the
// plane's tilt applied.
Vec2 CCslgMapUI::mapPosToWorldPos(Vec2 layoutPoint) const {
    return panContent_->convertToWorldSpace(layoutPoint);
}

// Zooms by resizing the viewport against its scale, so that it covers the same screen area: at
// scale 0.8 a viewport 1000 wide gets a content size of 1250, which is drawn 1000 wide. Without an
// anchor, the viewport's present anchor point is the pivot.
void CCslgMapUI::setMapScale(double scale, std::optional<Vec2> anchor) {
    scale = std::clamp(scale, kMinScale, kMaxScale);
    if (scale == m_mapScale) return;
    m_mapScale = scale;
    Node& viewport = *panMapObject_;
    const Size current = viewport.getContentSize();
    const Size fresh{m_MapOriginalSize.width / scale, m_MapOriginalSize.height / scale};
    const Vec2 pivot = anchor.value_or(viewport.getAnchorPoint());
    viewport.setAnchorPoint(pivot);
    // Moving the position together with the anchor point keeps the viewport's rectangle where it
    // was; changing the anchor alone would shift the whole map.
    viewport.setPosition(m_MapOriginalSize.width * pivot.x, m_MapOriginalSize.height * pivot.y);
    // Keeps the map point under the pivot in place. Growing from 1000 to 1250 with pivot 0.5
    // shifts the content by 125: the pivot moves from 500 to 625 in the viewport, and the content
    // moves with it.
    panContent_->setPosition(panContent_->getPosition() +
                             Vec2{(fresh.width - current.width) * pivot.x, (fresh.height - current.height) * pivot.y});
    viewport.setScale(scale);
    viewport.setContentSize(fresh);
    // Zooming out widens the range given to the manager, up to 2 by 7: a width of 1 becomes ceil(1
    // / 0.8) = 2 at scale 0.8.
    m_slgMapMgr->setMapView(std::min(int(std::ceil(m_GridViewSize.width / scale)), 2),
                            std::min(int(std::ceil(m_GridViewSize.height / scale)), 7), 3, 3);
}

void CCslgMapUI::moveContentTo(Vec2 position) {
    // The viewport never leaves the map content.
    const Size view = panMapObject_->getContentSize();
    // The content hangs from its lower left corner, so valid positions are zero or negative: a
    // view of 1000 on content of 5000 allows -4000 to 0. std::clamp needs the lower bound not to
    // exceed the upper, so the view must not be larger than the content.
    position.x = std::clamp(position.x, view.width - kSlgMapContentWidth, 0.0);
    position.y = std::clamp(position.y, view.height - kSlgMapContentHeight, 0.0);
    panContent_->setPosition(position);
}

// Centres the view on a layout point, as far as the map's edges allow. A positive offset puts the
// point that much below the middle.
void CCslgMapUI::jumpToMapPos(Vec2 point, double offset) {
    const Size view = panMapObject_->getContentSize();
    // A fling still running would carry the view away from the target on the next frame.
    fling_ = {};
    moveContentTo({view.width / 2 - point.x, view.height / 2 - point.y - offset});
    // Updates the manager at once, so the new place is reported without waiting for the next
    // frame.
    m_slgMapMgr->update();
}

// ---- Layers and preload

void CCslgMapUI::createLayers() {
    const Size size{kSlgMapContentWidth, kSlgMapContentHeight};
    Node& map = *panMap_;
    Node& actors = at("panActor");
    Node& content = *panContent_;
    const auto tpl = [this](std::string_view name) -> Node& { return templates_->at(name); };
    // layers_ owns the layers, while m_tSlgLayoutList holds plain pointers for walking them. The
    // pointers stay valid when layers_ grows, because only the owning handles move.
    auto add = [this](auto layer) {
        auto* raw = layer.get();
        m_tSlgLayoutList.push_back(raw);
        layers_.push_back(std::move(layer));
        return raw;
    };
    // The order of creation is the order in which layers are asked about a grid, and the first hit
    // wins. Moving a layer changes which object a tap selects where two overlap.
    m_ElemLayout = add(std::make_unique<SlgElemLayout>(SLG_MAP_BASE_ORDER::Elem, size, map, actors));
    m_FuncLayout =
        add(std::make_unique<SlgFuncLayout>(SLG_MAP_BASE_ORDER::Actor, size, map, actors, tpl("panFuncItem")));
    m_BgLayout = add(std::make_unique<SlgBgLayout>(SLG_MAP_BASE_ORDER::Bg, size, map, at("panBg"), content));
    m_ActorLayout = add(std::make_unique<SlgActorLayout>(SLG_MAP_BASE_ORDER::Actor, size, map, actors, tpl("itemMine"),
                                                         tpl("itemCastle"), tpl("itemMonster"), tpl("itemCollect"),
                                                         tpl("itemCave"), tpl("imgHelpLine"), tpl("itemTreasure")));
    m_WorldLineLayout = add(std::make_unique<SlgWorldLineLayout>(
        SLG_MAP_BASE_ORDER::Default, size, map, at("panWorldLine"), tpl("itemWorldLine"), tpl("monAckPos")));
    m_MapSpliteLayout = add(std::make_unique<SlgSpliteLayout>(SLG_MAP_BASE_ORDER::Bg, size, map, at("panSplite"),
                                                              tpl("panDebugItem"), content));
    m_WorldBulletLayout = add(
        std::make_unique<SlgBulletLayout>(SLG_MAP_BASE_ORDER::Default, size, map, at("panBullet"), tpl("itemBullet")));
    m_worldEventEffectLayout = add(
        std::make_unique<SlgWorldEventEffectLayout>(SLG_MAP_BASE_ORDER::Default, size, map, at("panWorldEventEffect")));
}

// Queues a spine's images and puts its file in the special cache. Unknown effects are ignored, and
// effects that share a file are registered once.
void CCslgMapUI::addSpine(std::string_view effect, int textures, bool skipTextures) {
    const EffMgrRow* row = EffMgrConfig.find(effect);
    if (!row || m_tCashSkelenPath.contains(row->file_name)) return;
    if (!skipTextures) {
        m_slgMapMgr->addPreLoadImagePath(row->file_name + ".png");
        // The first image has no number and the rest count from 2: with textures 4, the file f
        // needs f.png, f2.png, f3.png and f4.png.
        for (int n = 2; n <= textures; ++n)
            m_slgMapMgr->addPreLoadImagePath(row->file_name + std::to_string(n) + ".png");
    }
    spine_util::addSpecialSpineCache(row->file_name);
    // destroy releases exactly the files in this set, so a file added to the cache but not
    // recorded here would stay there.
    m_tCashSkelenPath.insert(row->file_name);
}

void CCslgMapUI::setupPreload() {
    m_tCashSkelenPath.clear();
    // The pointer's figure stays hidden until a jump asks for it through setChildrenVisible.
    panClick_->add(Spine::create("zhiyin")).setVisible(false);
    m_slgMapMgr->addPreLoadImagePath(SlgBgLayout::kWholeGround);
    for (int area = 1; area <= 7; ++area) m_slgMapMgr->addPreLoadImagePath(SlgBgLayout::areaGround(area));
    for (const std::string_view atlas :
         {"atlas/slg/element/element0.png", "atlas/slg/element/element1.png", "atlas/slg/fun/fun0.png",
          "atlas/slg/actor/actor0.png", "atlas/slg/other/other0.png"}) {
        m_slgMapMgr->addPreLoadAtlasPath(atlas);
    }
    for (const SlgMapElementRow& row : SlgMapElementConfig) {
        if (!row.spineName.empty()) addSpine(row.spineName);
    }
    for (const SlgFuncBuildingRow& row : SlgFuncBuildingConfig) {
        if (!row.spineName.empty()) addSpine(row.spineName);
    }
    for (const WorldMonsterRow& row : WorldMonsterConfig) {
        if (row.spine_name.empty()) continue;
        addSpine(row.spine_name);
        // Spines of the other monster types are preloaded too, but only the names of this type are
        // passed on to the actor layer.
        if (row.type == SLG_MON_TYPE::Nomarl) m_ActorLayout->addMonsterSpineName(row.spine_name);
    }
    addSpine("gridfire", 4);
    for (const std::string_view name :
         {"slgSolider", "slgCar", "slghuzhao", "slgCollectEffect", "slg_hudie1", "slgmondie"}) {
        addSpine(name);
    }
    for (const std::string_view name :
         {"slgbox", "slglinemon1", "slg_mon_hallo", "slgAttType1", "slgAttType2", "slgAttType3", "slgAttType4",
          "slgbulletfly1", "slgbulletfly2", "slgbulletfly4", "slgbulletbomb1", "shoujiputong", "slgbulletflyAch"}) {
        addSpine(name, 1, true);
    }
    // The callbacks are set before doPreLoadAssest starts the work, so a completion reported
    // during that very call is not lost.
    m_slgMapMgr->setPreLoadCompleteCallBack([this] { onProLoadComplete(); });
    m_slgMapMgr->setUpdateViewCallBack(
        [this](const auto& grids, const auto& surfaceIn, const auto& surfaceOut, const auto& in, const auto& out) {
            onUpdateView(grids, surfaceIn, surfaceOut, in, out);
        });
    m_slgMapMgr->setCentreGridChangCallBack([this](int x, int y) { onCenterChange(x, y); });
    m_slgMapMgr->setAttachedMap(300, SlgMapGridCnt, SlgMapGridLen, SlgBigGrid, *panMapObject_, at("panMapEffect"),
                                *panMap_, at("panActor"));
    m_slgMapMgr->doPreLoadAssest();
}

// Starts the live map. The flag is set first because onUpdateView drops reports without it, and
// the jump at the end updates the manager at once.
void CCslgMapUI::onProLoadComplete() {
    m_bPreLoadComplete = true;
    m_tCurViewList.clear();
    m_tCurListenGrid.clear();
    m_tCurSurfaceGrid.clear();
    m_nCurArenaId = 0;
    // With the time at zero and the view list empty, the first request is neither throttled nor
    // skipped as a repeat.
    m_lastReqViewTime = 0;
    for (SlgBaseLayout* layer : m_tSlgLayoutList) layer->onProLoadComplete();
    doSthDelay([] { Game.slgCom->checkLastTreasureEvent(); }, kTreasureCheckDelay);
    m_fCallBack();
    Game.hudCom->changeHudShowType(E_HUD_VIEW_TYPE::SlgView);
    if (m_nInitPos) {
        jumpToMapGridByKey(*m_nInitPos, true, !m_bInitNotZhiyin);
    } else {
        jumpToMapGridByKey(Game.slgCom->getSelfPos());
    }
}

// ---- What the manager reports

void CCslgMapUI::onUpdateView(const std::vector<int>& bigGrids, const std::vector<int>& surfaceIn,
                              const std::vector<int>& surfaceOut, const std::vector<int>& objectIn,
                              const std::vector<int>& objectOut) {
    // Applies one change of view. The two grid sets are brought up to date before any layer is
    // called, so the checks below see the new view, and a key in both the entering and the leaving
    // list ends up absent.
    if (!m_bPreLoadComplete || away_) return;
    // What leaves goes back to the pools before what enters is taken from them, so that a pan reuses its own objects.
    for (const int key : objectIn) m_tCurListenGrid.insert(key);
    for (const int key : objectOut) m_tCurListenGrid.erase(key);
    for (const int key : surfaceIn) m_tCurSurfaceGrid.insert(key);
    for (const int key : surfaceOut) m_tCurSurfaceGrid.erase(key);
    for (const int key : objectOut) {
        for (SlgBaseLayout* layer : m_tSlgLayoutList) layer->updateDelGridView(key);
    }
    for (const int key : surfaceOut) {
        // A grid that leaves the surface view but is still listed for objects keeps its surface.
        if (m_tCurListenGrid.contains(key)) continue;
        m_ElemLayout->updateDelSarface(key);
        m_MapSpliteLayout->updateDelSarface(key);
    }
    for (const int key : objectIn) {
        for (SlgBaseLayout* layer : m_tSlgLayoutList) layer->updateAppendGridView(key);
    }
    for (const int key : surfaceIn) {
        m_ElemLayout->updateAppendSarface(key);
        m_MapSpliteLayout->updateAppendSarface(key);
    }
    subscribe(bigGrids);
    Game.slgMapCom->setMapShowComplte();
}

// Sends the request now, or when the throttle allows it. A newer view cancels the waiting one, so
// during a long pan only the latest grids are asked for.
void CCslgMapUI::subscribe(const std::vector<int>& bigGrids) {
    panMain_->stopAction(pendingRequest_);
    pendingRequest_ = {};
    const double wait = kReqThrottle - (TimeUtil.getCurTimeStamp() - m_lastReqViewTime);
    if (wait > 0) {
        // With a throttle of 1 and 0.4 passed since the last request, this waits 0.61; the extra
        // 0.01 puts it just past the limit. The grids are captured by value because the caller's
        // list may be gone by then.
        pendingRequest_ = panMain_->runAction(
            act::sequence({act::delay(wait + 0.01), act::call({this, [this, bigGrids] { requestView(bigGrids); }})}));
        return;
    }
    requestView(bigGrids);
}

void CCslgMapUI::requestView(const std::vector<int>& bigGrids) {
    pendingRequest_ = {};
    // An unchanged view costs no request and does not restart the throttle. The comparison
    // includes order, so the same grids listed differently count as a change.
    if (bigGrids == m_tCurViewList) return;
    m_tCurViewList = bigGrids;
    Game.slgMapCom->onListenGridChange(m_tCurViewList);
    Game.slgMapCom->reqMapInfo(m_tCurViewList);
    m_lastReqViewTime = TimeUtil.getCurTimeStamp();
}

// Announces each new centre, but an area change only when the area differs from the last one.
// onEnter calls it again with the old centre, which repeats the first part only.
void CCslgMapUI::onCenterChange(int x, int y) {
    m_centerGridKey = convetGridToKey(x, y);
    Game.slgMapCom->setCenterGridPos(x, y);
    Game.notify(GlobalEvent::SLG_MAP_GRID_CHANGE, Value::map({{"x", x}, {"y", y}}));
    m_MapSpliteLayout->onCenterGridChange(x, y);
    const int area = calcGridAreaId(x, y);
    if (area == m_nCurArenaId) return;
    // m_nCurArenaId is overwritten last, since the layers and the event both need the old area
    // beside the new one.
    for (SlgBaseLayout* layer : m_tSlgLayoutList) layer->onWorldAreaChange(m_nCurArenaId, area);
    Game.notify(GlobalEvent::SLG_WORLD_AREA_CHANGE, Value::map({{"oldAreaId", m_nCurArenaId}, {"newAreaId", area}}));
    m_nCurArenaId = area;
}

// ---- Jumps and the marker

void CCslgMapUI::jumpToMapGrid(int x, int y, bool withMarker, bool withPointer) {
    jumpToMapGridByKey(convetGridToKey(x, y), withMarker, withPointer);
}

void CCslgMapUI::jumpToMapGridByKey(int key, bool withMarker, bool withPointer) {
    const SlgGrid grid = convertKeyToGrid(key);
    const Vec2 point = converMapGridToLayout(grid.x, grid.y);
    // Without a marker nothing needs to be known about the object, so the view goes straight to
    // the grid.
    if (!withMarker) return jumpToMapPos(point);

    int anchor = key;
    int size = 1;
    if (const auto special = SlgSpecialGridSize->find(key); special != SlgSpecialGridSize->end()) {
        size = special->second;
    } else {
        // Finds the object covering the grid, which may be larger than one tile: the marker then
        // takes that object's anchor and size. With no hit it stays at one tile, and onActorAdded
        // may enlarge it later.
        for (SlgBaseLayout* layer : m_tSlgLayoutList) {
            if (const std::optional<SlgGridHit> hit = layer->onClickGrid(key)) {
                anchor = hit->anchor;
                size = hit->scale;
                break;
            }
        }
    }
    Node& marker = *imgClick_;
    // Remembers the marked grid for later events: an actor added there can resize the marker, and
    // a treasure removed there stops it.
    marker.setExData("nJumpGridPos", anchor);
    marker.setScale(size);
    const SlgGrid anchorGrid = convertKeyToGrid(anchor);
    marker.setPosition(converMapGridToLayout(anchorGrid.x, anchorGrid.y));
    if (withPointer) {
        // The marker sits on the anchor tile and is scaled, but the pointer has to stand at the
        // middle of all the tiles covered.
        const SlgGrid centre = transGridCenter(anchor, size);
        panClick_->setPosition(converMapGridToLayout(centre.x, centre.y));
        panClick_->setChildrenVisible(true);
    }
    marker.stopAllActions();
    marker.setVisible(false);
    // The blinking starts from fully transparent, so a marker caught halfway through an earlier
    // fade does not flash.
    marker.setOpacity(0);
    marker.runAction(act::repeatForever(
        act::sequence({act::show(), act::fadeIn(kMarkerFade), act::fadeOut(kMarkerFade), act::hide()})));
    jumpToMapPos(point, (size - 1) * kJumpOffsetPerTile);
}

void CCslgMapUI::stopMarker() {
    imgClick_->stopAllActions();
    imgClick_->setOpacity(0);
}

// Corrects the marker after a jump to a place whose actor had not been drawn yet. It matters only
// while a jump's grid is stored; a tap clears that grid, so later arrivals leave the tap's marker
// alone.
void CCslgMapUI::onActorAdded(const EventData& data) {
    const Value& marked = imgClick_->getExData("nJumpGridPos");
    if (marked.isNil()) return;
    const Value& record = data.value();
    if (!record.isMap() || record["pos"].asInt() != marked.asInt()) return;
    const int size = record["objSize"].asInt();
    if (size > 1) imgClick_->setScale(size);
}

// ---- Routing

void CCslgMapUI::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    // World commands go to the actor and world line layers, and private objects to the element
    // layer as well. They end here, so none of the name checks below sees them.
    if (isWorldCommand(topic.cmd)) {
        m_ActorLayout->notify(topic, data);
        m_WorldLineLayout->notify(topic, data);
        if (topic == Topic(cmd::SlgPrivateObjects)) m_ElemLayout->notify(topic, data);
        return;
    }
    const std::string_view name = topic.name;
    if (name == GlobalEvent::SLG_UPDATE_CASTLE) return m_ActorLayout->notify(topic, data);
    for (const std::string_view actorEvent :
         {GlobalEvent::SLG_ATK_GRID_DIR, GlobalEvent::SLG_UPDATA_ALL_CASTLE, GlobalEvent::SLG_DEL_ALL_LEAGUE_HELP,
          GlobalEvent::SLG_CAVE_HP_CHANGE, GlobalEvent::DEL_MAP_TREASURE_OBJ, GlobalEvent::ON_DIG_SLGTREASURE,
          GlobalEvent::SLG_BULLET_EXPLODE, GlobalEvent::SLG_CAVE_STATE_CHANGE}) {
        if (name != actorEvent) continue;
        m_ActorLayout->notify(topic, data);
        // The payload is the removed treasure's grid key. The blinking ends only if it is the grid
        // last jumped to.
        if (name == GlobalEvent::DEL_MAP_TREASURE_OBJ) {
            const Value& marked = imgClick_->getExData("nJumpGridPos");
            if (!marked.isNil() && data.value().asInt() == marked.asInt()) stopMarker();
        }
        return;
    }
    if (name == GlobalEvent::SLG_START_BULLET) return m_WorldBulletLayout->addWorldBullet(data);
    if (name == GlobalEvent::SLG_CAVE_HURTED) return m_worldEventEffectLayout->notify(topic, data);
    if (name == GlobalEvent::SLG_FOCUS_WORLD_LINE) {
        const Value& point = data.value();
        // The point is already in layout units, so no grid conversion is made; a payload that is
        // not a map is ignored.
        if (point.isMap()) jumpToMapPos({point["x"].asReal(), point["y"].asReal()});
    }
}

bool CCslgMapUI::checkPosHasMonser(int key) const {
    return m_ActorLayout->checkPosHasMonser(key);
}

// ---- The new player's story

void CCslgMapUI::hideAllActors() {
    if (Game.storyCom->isCompleted(kStoryShowsActors)) return;
    m_allActorShow = false;
    m_ActorLayout->setObjectsVisible(false);
}

// Leaves m_allActorShow as it is, so after hideAllActors a later showAllActors still brings back
// the rest.
void CCslgMapUI::showSelfCastle() {
    m_ActorLayout->setObjectsVisible(true, Game.slgCom->getSelfPos());
}

void CCslgMapUI::showAllActors() {
    // The finish event does not tell which story ended, so the completion check is what keeps the
    // actors hidden after the wrong one.
    if (m_allActorShow || !Game.storyCom->isCompleted(kStoryShowsActors)) return;
    m_allActorShow = true;
    m_ActorLayout->setObjectsVisible(true);
}

// Finds the node a guide should point at and makes it tappable. It returns null for an unknown
// path, or while the object or its guide area is absent.
Node* CCslgMapUI::seekObjectByPath(std::string_view path) {
    if (path == kGuidePrivateMonster) return seekPrivateMonster();
    if (path != "my_castle") return nullptr;
    const int home = Game.slgCom->getSelfPos();
    Node* castle = m_ActorLayout->findNamedObject(home, "my_castle");
    if (!castle) return nullptr;
    Node* guide = castle->find("panGuide");
    if (!guide) return nullptr;
    onClick(*guide, [this, guide, home] {
        // The record is looked up when the tap comes, not when the handler is set, as the map data
        // may have changed in between.
        if (const WorldCastleRecord* record = Game.slgMapCom->getWorldCastleData(home)) {
            Game.slgCom->openSlgPlayerCastleInfo(*record);
        }
        clearWidgetCache();
        // The guide area is meant for one tap: its touch goes off even when no record was found
        // and no window opened.
        if (auto* widget = dynamic_cast<Widget*>(guide)) widget->setTouchEnabled(false);
    });
    return guide;
}

Node* CCslgMapUI::seekPrivateMonster() {
    const std::optional<int> key = Game.slgMapCom->getOnePrivateMonterPos();
    if (!key) return nullptr;
    const std::vector<Ref<Node>>* objects = m_ActorLayout->getGridObjList(*key);
    // The grid may hold no drawn object yet although the monster's position is known; the seek
    // then fails and can be repeated.
    if (!objects || objects->empty()) return nullptr;
    Node* guide = objects->front()->find("panGuide");
    if (!guide) return nullptr;
    onClick(*guide, [this, guide, at = *key] {
        if (const WorldMonsterRecord* record = Game.slgMapCom->getWorldMonsterData(at)) {
            Game.slgCom->openSlgMonsterInfo(*record);
        }
        clearWidgetCache();
        if (auto* widget = dynamic_cast<Widget*>(guide)) widget->setTouchEnabled(false);
    });
    return guide;
}

// ---- Stage

UIer& CCslgMapUI::addToScene(std::optional<int> zOrder, std::optional<bool> repeat) {
    return UIer::addToScene(zOrder.value_or(UIZorder::interLayer), repeat);
}

void CCslgMapUI::onEnter() {
    UIer::onEnter();
    away_ = false;
    nameFade_.restart();
    Game.battleCom->setBattleView(nullptr);
    m_WorldLineLayout->refreshAllWorldLine();
    // Renews the subscription that onExit ended. It is sent directly because requestView would
    // skip a list that has not changed; on the first entry the list is still empty and nothing is
    // sent.
    if (!m_tCurViewList.empty()) {
        Game.slgMapCom->onListenGridChange(m_tCurViewList);
        Game.slgMapCom->reqMapInfo(m_tCurViewList);
    }
    // Zero means that the manager has not reported a centre yet.
    if (m_centerGridKey != 0) {
        const SlgGrid centre = convertKeyToGrid(m_centerGridKey);
        onCenterChange(centre.x, centre.y);
    }
    if (m_bPreLoadComplete) doSthDelay([] { Game.slgCom->checkLastTreasureEvent(); }, kTreasureCheckDelay);
    Game.slgMapCom->checkChangeBGM(true);
    scheduleUpdate();
}

void CCslgMapUI::onExit() {
    // m_tCurViewList is left untouched here, since onEnter needs it to ask for the same grids
    // again.
    if (!isDirty()) {
        // Away, under a battle: the objects go back to their pool and the subscription ends until the return.
        away_ = true;
        m_ActorLayout->retAllGridMapObj();
        Game.slgMapCom->clearData();
        Game.slgMapCom->reqMapInfo({});
    }
    UIer::onExit();
}

void CCslgMapUI::updateFunc(double dt) {
    UIer::updateFunc(dt);
    stepSpringBack(dt);
    if (fling_ != Vec2{} && !m_bLockMap) {
        // The fling is a speed on the screen, so it is divided by the scale to move the content by
        // the matching amount.
        moveContentTo(panContent_->getPosition() + fling_ * (dt / m_mapScale));
        // Raising to the power dt makes the slowdown independent of the frame rate: a speed of
        // 1000 falls to about 245 after half a second and to 60 after one.
        fling_ = fling_ * std::pow(1 - kFlingDecay, dt);
        if (fling_.length() < kFlingStop) fling_ = {};
    }
    m_slgMapMgr->update();
    for (SlgBaseLayout* layer : m_tSlgLayoutList) layer->followView(*panMapObject_);
    hudBoxes_.collectInto(nameFade_.cover());
    // The three layers below share this one pass, after the HUD's boxes have been collected.
    nameFade_.startPass(dt);
    m_ActorLayout->keepNamesClearOf(nameFade_);
    m_WorldLineLayout->keepFlagsClearOf(nameFade_);
    m_worldEventEffectLayout->keepClearOf(nameFade_, dt);
}

// ---- Touches: one finger pans (and a quick release flings on), two pinch, a touch that stays put taps

void CCslgMapUI::onTouchesBegan(const std::vector<Touch>& touches) {
    // Touching the map stops a running fling, and the old speed is cleared so that a tap cannot
    // start another.
    fling_ = {};
    lastMove_ = {};
    if (touches.size() >= 2) {
        // Both fingers are taken on the screen, as the moves that follow are.
        m_touchDistance = touches[0].location.distanceTo(touches[1].location);
        touchStartPt.reset();
        return;
    }
    if (touches.empty()) return;
    const Vec2 point = touches.front().location;
    Node& menu = *panGirdMenu_;
    bool onMenu = false;
    if (menu.isVisible()) {
        const Vec2 local = menu.at("panMenu").convertToNodeSpace(point);
        const Size size = menu.at("panMenu").getContentSize();
        onMenu = local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
        // The touch that closes the menu can still count as a tap, and so open it again on another
        // tile.
        if (!onMenu) menu.setVisible(false);
    }
    // A button over the map (the menu's, the tools') hears a touch on it first and passes it on: it is no tap on the
    // tile beneath.
    const Node* target = inputDispatcher().findTouchTarget(point);
    if (onMenu || (target && target != this)) {
        touchStartPt.reset();
    } else {
        // A stored start point marks the touch as a possible tap. Whatever rules a tap out simply
        // clears it.
        touchStartPt = point;
    }
    touchMovePt = point;
    // A negative distance means that no pinch has been measured yet.
    m_touchDistance = -1;
    m_scaleAnchor.reset();
}

void CCslgMapUI::onTouchesMoved(const std::vector<Touch>& touches) {
    if (m_bLockMap || touches.empty()) return;
    if (touches.size() >= 2) {
        const Vec2 a = touches[0].location, b = touches[1].location;
        const double distance = a.distanceTo(b);
        touchStartPt.reset();
        // When one finger lifts after a pinch, the next single move only records its point.
        // Otherwise the map would leap by the gap between the old point and the new.
        touchMovePt.reset();
        if (m_touchDistance < 0) {
            m_touchDistance = distance;
            return;
        }
        // The change in distance is added, not multiplied: spreading the fingers by kPinchDivisor
        // raises the scale by 1, whatever it was before.
        const double scale = m_mapScale + (distance - m_touchDistance) / kPinchDivisor;
        m_touchDistance = distance;
        // The pivot is taken once per pinch, as a fraction of the viewport, so the map does not
        // slide when the midpoint of the fingers wanders.
        if (!m_scaleAnchor) {
            Node& viewport = *panMapObject_;
            const Vec2 mid = viewport.convertToNodeSpace(a.lerp(b, 0.5));
            const Size size = viewport.getContentSize();
            m_scaleAnchor = Vec2{mid.x / size.width, mid.y / size.height};
        }
        setMapScale(scale, m_scaleAnchor);
        return;
    }
    const Vec2 point = touches.front().location;
    if (!touchMovePt) {
        touchMovePt = point;
        return;
    }
    // Divided by the scale so that the map stays under the finger: at scale 2, a move of 100 on
    // the screen is 50 in the content.
    const Vec2 delta = (point - *touchMovePt) / m_mapScale;
    touchMovePt = point;
    // Once past the tolerance the touch is a pan for good, even if the finger comes back. Smaller
    // moves still pan the map.
    if (touchStartPt && touchStartPt->distanceTo(point) > kTapTolerance) touchStartPt.reset();
    moveContentTo(panContent_->getPosition() + delta);
    const double now = TimeUtil.getCurTimeStamp();
    const double elapsed = now - lastMoveTime_;
    // Only closely spaced moves give a speed. A gap of 0.1 or more, as between two gestures,
    // counts as standing still, and zero elapsed time would divide by zero.
    lastMove_ = elapsed > 0 && elapsed < 0.1 ? touches.front().delta() / elapsed : Vec2{};
    lastMoveTime_ = now;
}

void CCslgMapUI::onTouchesEnded(const std::vector<Touch>& touches) {
    if (touches.size() == 1) {
        // The tap has to be handled before endGesture clears the start point. A tap keeps that
        // point set, so it never flings; a pan has lost it and goes on with its last speed.
        onClickPanCotent();
        if (!m_bLockMap && !touchStartPt) fling_ = lastMove_;
    }
    endGesture();
}

void CCslgMapUI::onTouchesCanceled(const std::vector<Touch>& /*touches*/) {
    endGesture();
}

void CCslgMapUI::endGesture() {
    touchStartPt.reset();
    touchMovePt.reset();
    m_touchDistance = -1;
    m_scaleAnchor.reset();
    restorMapScale();
}

// A pinch may pass the comfortable range, up to the hard limits in setMapScale; on release this
// picks the nearer bound to return to. Within the range it just cancels an earlier return.
void CCslgMapUI::restorMapScale() {
    double target = 0;
    springTarget_.reset();
    if (m_mapScale > kComfortMax) {
        target = kComfortMax;
    } else if (m_mapScale < kComfortMin) {
        target = kComfortMin;
    } else {
        return;
    }
    springTarget_ = target;
    springScale_ = m_mapScale;
}

// Moves the scale at a steady rate, with its own speed each way. No anchor is passed, so the map
// shrinks or grows around the last pinch's pivot.
void CCslgMapUI::stepSpringBack(double dt) {
    if (!springTarget_) return;
    const double target = *springTarget_;
    const bool up = target > springScale_;
    springScale_ += up ? dt * kSpringUp : -dt * kSpringDown;
    // A step that passes the target lands on it: going down from 1.5 to 1.2 by 0.4 gives 1.1, so
    // the scale is set to 1.2 and the return ends.
    if (up ? springScale_ >= target : springScale_ <= target) {
        springTarget_.reset();
        setMapScale(target);
        return;
    }
    setMapScale(springScale_);
}

// ---- Taps

void CCslgMapUI::onClickPanCotent() {
    if (!touchStartPt) return;
    // Uses the place where the finger went down, not where it was lifted. A tap beyond the grid
    // has no key and is ignored.
    const std::optional<int> key = converMapPosToGrid(panMap_->convertToNodeSpace(*touchStartPt));
    if (!key) return;
    std::optional<SlgGridHit> hit;
    for (SlgBaseLayout* layer : m_tSlgLayoutList) {
        if ((hit = layer->onClickGrid(*key))) break;
    }
    if (hit && hit->actor) onClickSlgMapObj(*hit->actor);
    // An object that no actor draws yet still answers a tap on its tiles.
    const bool object = !hit && Game.slgMapCom->openObjectInfo(*key);
    const int anchor = hit ? hit->anchor : *key;
    Node& marker = *imgClick_;
    // Separates the marker from any earlier jump, so that actors arriving at that grid no longer
    // resize it.
    marker.setExData("nJumpGridPos", Value());
    marker.stopAllActions();
    marker.setScale(hit ? hit->scale : 1);
    const SlgGrid grid = convertKeyToGrid(anchor);
    const Vec2 at = converMapGridToLayout(grid.x, grid.y);
    marker.setPosition(at);
    marker.setVisible(true);
    marker.setOpacity(255);
    marker.runAction(act::fadeOut(kClickFlash));
    // The pointer is moved far off the view instead of being hidden; the next jump that wants it
    // sets its position again.
    panClick_->setPosition(-1000, -1000);
    // The move menu is for tiles where neither a layer nor the map data knows an object.
    if (!hit && !object) onClickEmptySurface(*key, at.x, at.y);
}

void CCslgMapUI::onClickSlgMapObj(Node& object) {
    const std::optional<SLG_MAP_POOL_OBJ_TYPE> kind = SlgMapObjPool::kindOf(object);
    const Value& pos = object.getExData("nSlgMapObjPos");
    // A node that the pool does not recognise, or one without a stored grid, does not react.
    if (!kind || pos.isNil()) return;
    const int key = pos.asInt();
    switch (*kind) {
        case SLG_MAP_POOL_OBJ_TYPE::Castle:
            if (const WorldCastleRecord* record = Game.slgMapCom->getWorldCastleData(key)) {
                Game.slgCom->openSlgPlayerCastleInfo(*record);
            }
            break;
        case SLG_MAP_POOL_OBJ_TYPE::Treasure: Game.notify(GlobalEvent::BEGIN_DIG_SLGTREASURE); break;
        default: Game.slgMapCom->openObjectInfo(key); break;
    }
}

void CCslgMapUI::onClickEmptySurface(int key, double x, double y) {
    // Blocked tiles get no menu, so no castle move can be started from them.
    if (SlgWorldMapConfig->getBlock(key).has_value()) return;
    Node& menu = *panGirdMenu_;
    menu.setPosition(x, y);
    menu.setVisible(true);
    menu.setExData("gridKey", key);
    // The handler is set again on every opening because it carries the tile's key; the menu node
    // itself is shared by all tiles.
    onClick(menu.at("btnMove"), [this, key] { onClickMoveBtn(key); });
    Node& inner = menu.at("panMenu");
    inner.stopAllActions();
    inner.setScale(0);
    inner.runAction(act::sequence({act::scaleTo(0.1, 1.1), act::scaleTo(0.01, 0.8), act::scaleTo(0.01, 1)}));
}

// First step of moving the castle: area, invasion, cost and troops are checked in that order, and
// the key is passed along. In each dialog the first callback does nothing, which ends the move
// there.
void CCslgMapUI::onClickMoveBtn(int key) {
    panGirdMenu_->setVisible(false);
    const SlgGrid grid = convertKeyToGrid(key);
    const int area = calcGridAreaId(grid.x, grid.y);
    // This refusal is final for the attempt: the second callback opens the area's task window and
    // does not go on to the cost.
    if (area > Game.slgCom->getCanMoveMaxAreaId()) {
        Game.tinyCom->showModalDialog({.content = stringCfgCom.content("slg_movecastle_tips6"),
                                       .callback1 = {this, [](bool) {}},
                                       .callback2 = {this, [area](bool) { Game.taskCom->openWorldAreaTaskUI(area); }}});
        return;
    }
    const SlgInvadeMember* invading = Game.slgCom->findMonInvadeByPlayerId(Game.playerDB->getPlayerUid().value_or(0));
    // An entry without a monster does not count as an invasion and needs no warning.
    if (invading && invading->monster_id > 0) {
        Game.tinyCom->showModalDialog({.content = stringCfgCom.content("slg_movecastle_tips10"),
                                       .callback1 = {this, [](bool) {}},
                                       .callback2 = {this, [this, key](bool) { confirmMoveCost(key); }}});
        return;
    }
    confirmMoveCost(key);
}

void CCslgMapUI::confirmMoveCost(int key) {
    const SlgGrid grid = convertKeyToGrid(key);
    const int64_t items = Game.toolDB->getToolNum(kMoveCastleItem);
    // Owning at least one item selects the text with the item count, otherwise the one with the
    // price. Only the wording differs; both lead to the same next step.
    const std::string text =
        items > 0
            ? stringCfgCom.contentfmt("slg_movecastle_tips1", grid.x, grid.y, items)
            : stringCfgCom.contentfmt("slg_movecastle_tips2", systemParam<int>(kMoveCastlePriceParam), grid.x, grid.y);
    Game.tinyCom->showModalDialog({.content = text,
                                   .callback1 = {this, [](bool) {}},
                                   .callback2 = {this, [this, key](bool) { confirmTroopsOut(key); }}});
}

void CCslgMapUI::confirmTroopsOut(int key) {
    // With no team outside there is nothing to warn about, so the request goes out without another
    // dialog.
    if (!Game.slgCom->checkHasTeamOutSide()) return Game.slgCom->reqMoveCastle(key);
    std::string text = stringCfgCom.content("slg_movecastle_tips3");
    // The extra sentence is for a player who leads a team that is locking; being only a member, or
    // leading one that is not, leaves it out.
    if (Game.teamCom->isTeamLeader(E_TEAM_TYPE::SLG_TEAM) && Game.teamCom->isTeamLocking(E_TEAM_TYPE::SLG_TEAM)) {
        text += stringCfgCom.content("mk_team_tip54");
    }
    Game.tinyCom->showModalDialog({.content = text,
                                   .callback1 = {this, [](bool) {}},
                                   .callback2 = {this, [key](bool) { Game.slgCom->reqMoveCastle(key); }}});
}

// ---- Closing

size_t CCslgMapUI::liveObjectCount() const {
    size_t count = 0;
    for (SlgBaseLayout* layer : m_tSlgLayoutList) count += layer->getObjPool().liveCount();
    return count;
}

int64_t CCslgMapUI::madeActorCount() const {
    int64_t count = 0;
    for (SlgBaseLayout* layer : m_tSlgLayoutList) count += layer->getObjPool().madeActorCount();
    return count;
}

void CCslgMapUI::destroy(Task closed) {
    // A repeated call goes straight to the base class, so the teardown below runs only once.
    if (isDirty()) return UIer::destroy(closed);
    if (UIer* notice = Game.uiManager->getLayer("CCSlgLogNotify")) notice->destroy();
    templates_ = nullptr;
    for (const std::string& file : m_tCashSkelenPath) spine_util::delSpecialSpineCache(file);
    m_tCashSkelenPath.clear();
    // The manager is detached before the layers are destroyed, because its view reports are passed
    // on to those same layers.
    m_slgMapMgr->setDetachedMap();
    for (SlgBaseLayout* layer : m_tSlgLayoutList) layer->doDestroy();
    UIer::destroy(closed);
    // Comes last, when the screen itself has been through UIer::destroy.
    Game.slgMapCom->afterSlgMapClose();
}
