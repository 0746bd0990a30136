/*
 * Draws a dungeon as a draggable map of areas, node markers and roads, and keeps it in step with a
 * MysteryInstance that holds the progress. The constructor wires layout, touches and events; the
 * first entry builds the map, a close removes the backgrounds and a resume builds them again.
 * Events and clicks then refresh markers and roads from the instance's visited and blocked state.
 * Markers, effects and decorations share one table keyed by logic id, so an id can stand for one
 * element at a time. Camera jumps, drags and the follow place the map through setMapPosition,
 * which shifts the far background by a fraction; timed moves animate both layers side by side.
 */
#include "ui/mystery/CCMysteryScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "Game.h"
#include "config/MysteryConfig.h"
#include "config/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/input/TouchListener.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Widget.h"
#include "lib/ActionEx.h"
#include "types/CommType.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/common/clicks.h"
#include "ui/guide/GuideCom.h"
#include "ui/hud/CCHudMysteryView.h"
#include "ui/hud/HudCom.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"
#include "ui/shop/ShopCom.h"
#include "ui/slg/SlgMapCom.h"
#include "util/track_util.h"

namespace {

constexpr int kLayoutZOrder = -10;
constexpr int kMapZOrder = 99;
constexpr int kFarBgZOrder = 1;
// Above kFarBgZOrder, so an outgoing picture fades away on top of the one that replaces it.
constexpr int kFadingFarBgZOrder = 2;
// The content size leaves this scale out, so calcFarbgMoveRate multiplies by it again to get the
// size on the screen.
constexpr double kFarBgScale = 2;
constexpr double kFarBgFade = 0.8;
constexpr double kRoadThickness = 55;
constexpr double kFocusMoveSeconds = 0.2;
/// The follow closes in by this much a frame, when the widget has got this far away or ran away this fast.
constexpr double kFollowStep = 4;
constexpr double kFollowFar = 80;
constexpr double kFollowGrowth = 2;
constexpr double kShakeRange = 70;
// Where the pointer is parked when it is not in use: it is moved out of view, not hidden or
// removed.
constexpr Vec2 kPointerAway{-1000, -1000};

std::string mapPicture(const std::string& name) {
    return formatText("uires/mystery/map/%s.png", name);
}

std::string spiritPicture(const std::string& name) {
    return formatText("uires/mystery/map_spirit/%s.png", name);
}

/// "#rrggbb", "0xrrggbb" or "rrggbb".
std::optional<Color> parseSceneColor(std::string text) {
    // For example "0xff8800" loses its prefix, becomes "#ff8800" and is parsed; "#ff8800" goes
    // through unchanged. Text that does not parse gives an empty result, and the caller then
    // leaves the colour alone.
    if (text.starts_with("0x") || text.starts_with("0X")) text = text.substr(2);
    if (!text.starts_with("#")) text = "#" + text;
    return Color::parse(text);
}

Node& childOf(Node& parent, std::string_view name) {
    return parent.at<Node>(name);
}

}  // namespace

CCMysteryScene::CCMysteryScene(MysteryInstance& instance) : UIer(Game.mysteryLogicCom.get()), instance_(instance) {
    resetData();
    // Paused and left for the home city, it is shown again as it was.
    keepWhenClosed();
    Node& root = loadLayout("ui/Mystery/CCMysteryScene", ViewType::fullScr);
    root.setLocalZOrder(kLayoutZOrder);
    panMain_ = &root.at<Node>("panMain");
    panScreenEffect_ = &root.at<Node>("panScreenEffect");
    panMapViewContent_ = &root.at<Node>("panMapViewContent");
    mapObj_ = &root.at<Node>("mapObj");
    // The dungeon is dragged every way: figures and their names leave the screen at its edges.
    mapObj_->setPannedX(true);
    mapObj_->setPannedY(true);
    bgLayout_ = &root.at<Node>("bgLayout");
    actorLayout_ = &root.at<Node>("actorLayout");
    itemZhiyin_ = &root.at<Node>("itemZhiyin");
    panCompent_ = &root.at<Node>("panCompent");
    mapObj_->setLocalZOrder(kMapZOrder);
    // One layer holds the moving arrows of all roads, so that setLineEffectVisible can hide them
    // together without touching the roads.
    lineEffectContent_ = childOf(*panCompent_, "panLine").clone();
    lineEffectContent_->setTemplate(false);
    lineEffectContent_->setVisible(true);
    lineEffectContent_->setPosition(0, 0);
    bgLayout_->addChild(lineEffectContent_, MysteryMapZOrder::node_line_effect);
    // The centre and the floored size of the viewport feed the camera arithmetic: the first says
    // where a focused point should land, the second how far the map may scroll. onScreenResized
    // has to refresh both.
    const Size view = panMapViewContent_->getContentSize();
    m_mapViewPt = {view.width / 2, view.height / 2};
    m_mapViewSize = {std::floor(view.width), std::floor(view.height)};
    itemZhiyin_->setPosition(kPointerAway);
    // Every touch, and none swallowed: markers, entities and the HUD still get theirs.
    auto& listener = addComponent<TouchListener>(false);
    listener.watchesDescendants = true;
    listener.onBegan = {this, &CCMysteryScene::onTouchBegan};
    listener.onMoved = {this, &CCMysteryScene::onTouchMoved};
    listener.onEnded = {this, &CCMysteryScene::onTouchEnded};
    listener.onCancelled = {this, &CCMysteryScene::onTouchCanceled};
    // Last, because the handlers work on the nodes looked up above.
    registerEvents();
}

// Empties the bookkeeping only. No node is taken off its parent here; clearScene does that for the
// backgrounds.
void CCMysteryScene::resetData() {
    m_tMapEnvElement.clear();
    m_tAllNodeLine.clear();
    m_nCurZhiyinLogic = 0;
    m_nZhiyinRelationId = 0;
    touchMovePt.reset();
    m_farBgImg = nullptr;
    m_tAreaBgContent.clear();
    m_curFarBgImgId = 0;
}

void CCMysteryScene::registerEvents() {
    // For the scene's whole life, on or off the screen.
    const auto listen = [this](std::string_view name, auto handler) {
        eventDispatcher().addListener(name, {this, handler});
    };
    listen(GlobalEvent::MYSTERY_PASS_POS,
           [this](const Event& event) { updateNodePos(event.data.value()["pos"].asInt()); });
    // The road is shown as walked as soon as the figure sets out, before its end counts as
    // visited.
    listen(GlobalEvent::MYSTERY_MOVE_TO, [this](const Event& event) {
        updateLineEffect(event.data.value()["beginId"].asInt(), event.data.value()["endId"].asInt(), true);
    });
    listen(GlobalEvent::MYSTERY_BLOCK_CHANGE,
           [this](const Event& event) { updateNodePos(event.data.value()["nodePos"].asInt()); });
    listen(GlobalEvent::MYSTERY_FUCOUS_POSITON, [this](const Event& event) {
        if (const Vec2* point = event.data.find<Vec2>()) moveToMapPt(*point, kFocusMoveSeconds);
    });
    // The value is kept as well as applied, so that onResumeScene can tint the rebuilt areas with
    // it.
    listen(GlobalEvent::MYSTERY_SCENE_CHANGE_CLR, [this](const Event& event) {
        m_tSceneColor = event.data.value();
        changeSceneColor();
    });
    listen(GlobalEvent::MYSTERY_SCENE_CHANGE_FAR_BG,
           [this](const Event& event) { onSceneChangeFarBg(event.data.value().asInt()); });
    // A screen effect has no place on the map, so the point stays empty and the layer is 0; the
    // last argument centres it on the screen.
    listen(GlobalEvent::MYSTERY_ADD_SCREEN_EFT, [this](const Event& event) {
        const Value& data = event.data.value();
        std::vector<std::string> acts;
        for (const Value& act : data["actList"].items()) acts.push_back(act.text());
        addWorldEffect(data["logicId"].asInt64(), data["spineName"].text(), {}, acts, data["loop"].asInt() > 0, 0,
                       true);
    });
    listen(GlobalEvent::MYSTERY_DEL_SCREEN_EFT,
           [this](const Event& event) { removeMapEnvElement(event.data.value().asInt64()); });
    listen(GlobalEvent::MYSTERY_CLICK_ENTITY,
           [this](const Event& event) { onCheckClickZhiyin(event.data.value().asInt64()); });
}

int CCMysteryScene::defaultZOrder() const {
    return UIZorder::interLayer;
}

UIer& CCMysteryScene::addToScene(std::optional<int> zOrder, std::optional<bool> repeat) {
    return UIer::addToScene(zOrder.value_or(UIZorder::interLayer), repeat);
}

void CCMysteryScene::onEnter() {
    UIer::onEnter();
    // Once a showing: back from a battle the kind to return to stays the one from before the dungeon.
    if (!std::exchange(hudPushed_, true)) Game.hudCom->pushdHudShowType(E_HUD_VIEW_TYPE::MysteryScene);
    Game.slgMapCom->checkChangeBGM(true);
    // The flag lets the map with its markers be built on the first entry only. Later entries find
    // the markers in place, and onResumeScene brings back the backgrounds.
    if (!m_bInitScene) {
        m_bInitScene = true;
        createSceneDupAreaMap(true);
    }
    // On every entry, and after the build, because showNodeLine leaves each new road visible
    // whatever the progress; this pass hides, colours or animates it by the visited nodes.
    updateNodePosWidget();
    const int dungeonId = Game.mysteryLogicCom->getCurMysteryId();
    if (dungeonId > 0) {
        const MysteryRow* row = MysteryConfig.find(dungeonId);
        track_util::pushActionTrack(TRACK_SYS_ID::Mystery, TRACK_TYPE::eMystery_enter,
                                    {dungeonId, row ? row->name : std::string()});
    }
}

void CCMysteryScene::onScreenResized() {
    UIer::onScreenResized();
    if (!panMapViewContent_) return;
    // The viewport takes the screen's new size: what stood at its centre stays there, within the map.
    const Vec2 centre = m_mapViewPt - getMapPosition();
    const Size view = panMapViewContent_->getContentSize();
    m_mapViewPt = {view.width / 2, view.height / 2};
    m_mapViewSize = {std::floor(view.width), std::floor(view.height)};
    // Before the focus call, since setMapPosition places the far background with these rates, and
    // they depend on the new viewport size.
    calcFarbgMoveRate();
    focusOnMap(centre);
}

// Closing drops the backgrounds but leaves markers, roads and entities on their layers for a later
// resume. The HUD kind is popped only if onEnter pushed it, so pushes and pops stay paired even
// when the scene closes without having been shown.
void CCMysteryScene::destroy(Task closed) {
    clearScene();
    if (std::exchange(hudPushed_, false)) Game.hudCom->popdHudShowType();
    stopMoveMap();
    // The object lives on while the instance keeps it.
    const Ref<CCMysteryScene> keep(this);
    UIer::destroy(std::move(closed));
    // After the base class has closed the scene: the dungeon is asked to pause, and the scene is
    // left only when that succeeds.
    if (Game.mysteryLogicCom->tryToPauseDup()) Game.mysteryLogicCom->leaveSceneAfterPause();
}

// Removes the far background and the area holders. This has to happen between two builds, because
// createSceneDupAreaMap appends holders without clearing the earlier ones.
void CCMysteryScene::clearScene() {
    if (m_farBgImg) m_farBgImg->removeFromParent();
    m_farBgImg = nullptr;
    for (const Ref<Node>& area : m_tAreaBgContent) area->removeFromParent();
    m_tAreaBgContent.clear();
}

// The rebuilt holders start out untinted, so the last scene colour is put on them again. Nodes are
// left out because their markers and roads were kept.
void CCMysteryScene::onResumeScene() {
    createSceneDupAreaMap(false);
    changeSceneColor();
}

// ---- Templates and entities

Node* CCMysteryScene::getSayComponent() const {
    // This getter and the three after it hand out the template itself, not a copy, so a caller has
    // to clone it before changing or placing it.
    return panCompent_->find<Node>("itemSay");
}

Node* CCMysteryScene::getPregressComponent() const {
    return panCompent_->find<Node>("itemProgress");
}

Node* CCMysteryScene::getLeftStepCompent() const {
    return panCompent_->find<Node>("itemStateLeftStep");
}

Node* CCMysteryScene::getMonsterStarCompent() const {
    return panCompent_->find<Node>("panStar");
}

void CCMysteryScene::addEntityToScene(mysteryEntity& entity) {
    if (entity.getParent() == actorLayout_) return;
    // Holds the entity while it has no parent, between leaving the old one and joining
    // actorLayout_.
    const Ref<Node> keep(&entity);
    entity.removeFromParent(false);
    actorLayout_->addChild(keep);
}

// ---- Build

std::string CCMysteryScene::getPosLineRes(size_t position) const {
    static const std::vector<std::string> kDefaults{"mystery_pos", "102", "101", "103"};
    // Positions count from 1: 1 is the marker's spine, 2 the picture of a walked road, 3 that of
    // an open road, 4 the arrow. A dungeon may override any of them, and an empty or missing entry
    // falls back to the default. Without an override, a position outside 1 to 4 makes at() throw.
    const MysteryRow* row = MysteryConfig.find(instance_.getDupId());
    if (row && position >= 1 && position <= row->pos_line_res.size() && !row->pos_line_res[position - 1].empty()) {
        return row->pos_line_res[position - 1];
    }
    return kDefaults.at(position - 1);
}

// Replaces the far background and adds a holder with pictures for each area that has a
// configuration. withNodes is true for the first build only, as markers and roads survive a close.
// Does nothing while the instance has no configuration.
void CCMysteryScene::createSceneDupAreaMap(bool withNodes) {
    if (!instance_.hasConfig()) return;
    const MysteryConfigHelper& config = instance_.getConfig();
    const MysteryDupConfig& dungeon = config.dungeon();
    // A far background chosen by an event during the run outranks the dungeon's own, so a rebuild
    // does not bring the old one back.
    const int farBgId = m_curFarBgImgId > 0 ? m_curFarBgImgId : dungeon.farbg;
    if (m_farBgImg) m_farBgImg->removeFromParent();
    // Plain pictures, which no layout places: the code alone says where they lie.
    const Ref<ImageView> farBg = make<ImageView>();
    farBg->loadTexture(mapPicture(std::to_string(farBgId)));
    farBg->ignoreContentAdaptWithSize(true);
    farBg->setExData("srcImgName", Value(std::to_string(farBgId)));
    farBg->setAnchorPoint({0, 0});
    farBg->setPosition(0, 0);
    farBg->setScale(kFarBgScale);
    panMapViewContent_->addChild(farBg, kFarBgZOrder);
    m_farBgImg = farBg;
    // Needs m_farBgImg to be set already, because the rates come from the size of the loaded
    // picture.
    calcFarbgMoveRate();
    mapObj_->setContentSize({double(dungeon.wid), double(dungeon.hei)});
    for (const MysteryAreaPlace& place : dungeon.areaList) {
        const auto found = config.getAreaConfigMap().find(place.id);
        // An area the dungeon lists but the configuration map lacks is left out, and the others
        // are still built.
        if (found == config.getAreaConfigMap().end()) continue;
        const MysteryAreaEntry& area = found->second;
        const MysteryMapInfo& info = area.detailConfig.mapInfo;
        const Ref<Node> holder = make<Node>();
        holder->setName("itemArea");
        holder->setPosition(area.x, area.y);
        Node& content = holder->add(make<Node>());
        content.setName("bgContent");
        content.setAnchorPoint({0, 0});
        content.setPosition(info.x, info.y);
        content.setScale(info.scale / 100);
        bgLayout_->addChild(holder, MysteryMapZOrder::bg);
        m_tAreaBgContent.push_back(holder);
        for (const std::vector<int>& piece : area.detailConfig.bg) {
            // A piece reads as picture id, x, y: {301, 0, 512} puts picture 301 at (0, 512) inside
            // the area's content node. Shorter entries are skipped, so the three reads below stay
            // in range.
            if (piece.size() < 3) continue;
            const Ref<ImageView> picture = make<ImageView>();
            const std::string name = std::to_string(piece[0]);
            picture->loadTexture(mapPicture(name));
            picture->ignoreContentAdaptWithSize(true);
            picture->setAnchorPoint({0, 0});
            picture->setPosition(piece[1], piece[2]);
            picture->setExData("srcImgName", Value(name));
            content.addChild(picture);
        }
        if (withNodes) {
            for (const auto& [id, node] : area.detailConfig.tNodeList)
                addAreaNodeWidget(node, area.detailConfig.tNodeList);
        }
    }
}

// Finds how far the far background moves for each unit the map moves. Take a viewport 1000 wide, a
// picture 1400 wide once scaled and a dungeon 3000 wide: the excess is 400, the span 2000, the
// ratio 0.2 and the rate 0.1. At the map's far end, -2000, the picture stands at -200, still
// covering the view. It must run again whenever the picture or the viewport changes.
void CCMysteryScene::calcFarbgMoveRate() {
    if (!m_farBgImg) return;
    const Size scaled{m_farBgImg->getContentWidth() * kFarBgScale, m_farBgImg->getContentHeight() * kFarBgScale};
    const double excessX = std::max(scaled.width - m_mapViewSize.width, 0.0);
    const double excessY = std::max(scaled.height - m_mapViewSize.height, 0.0);
    const Vec2 span = getMapPosLimit();
    // A span of 0 with nothing to scroll keeps the far background still.
    const auto rate = [](double excess, double spanned, double most) {
        if (spanned <= 0) return excess > 0 ? most / 2 : 0.0;
        return std::min(excess / spanned, most) / 2;
    };
    // The caps apply before the halving, so the rate is at most 0.25 across and 0.3 up and down.
    m_farBgMoveRate = {rate(excessX, span.x, 0.5), rate(excessY, span.y, 0.6)};
}

// Makes the marker of one node and the roads leaving it. An id already in the table is skipped, so
// a second call for the same node adds nothing.
void CCMysteryScene::addAreaNodeWidget(const MysteryNode& node, const std::map<int, MysteryNode>& areaNodes) {
    if (hasMapEnvElement(node.logicId)) return;
    const Ref<Node> marker = childOf(*panCompent_, "itemNode").clone();
    marker->setTemplate(false);
    marker->setName(formatText("node%d", node.logicId));
    marker->setAnchorPoint({0.5, 0.5});
    marker->setPosition(node.x, node.y);
    bgLayout_->addChild(marker, MysteryMapZOrder::node_item);
    // Registered before the update below, which looks the marker up by its id and would otherwise
    // find nothing.
    m_tMapEnvElement[node.logicId] = marker;
    updateAreNodeWidget(node.logicId);
    // Only nodes of the same area are handed on, so a link that leads into another area gets no
    // road.
    for (int next : node.nexts) showNodeLine(node.logicId, next, areaNodes);
    // The id is captured by value, as the node reference belongs to the caller and the click comes
    // later.
    bindClickFunc(*marker, {this, [this, id = node.logicId](Widget&, TouchType) { onClickNodeWidget(id); }}, {});
}

// Shows a marker in one of three states: visited plays "jd2"; reachable, meaning not blocked and
// with at least one visited predecessor, plays "jd3"; anything else plays "jd1" and is hidden. The
// spine is created on the first call and found by its name afterwards.
void CCMysteryScene::updateAreNodeWidget(int id) {
    Node* marker = getMapEnvElement(id);
    if (!marker) return;
    const bool visited = instance_.isPosAlReadyPass(id);
    marker->setVisible(visited);
    Spine* spine = dynamic_cast<Spine*>(marker->getChildByName("spineBot"));
    if (!spine) {
        const Ref<Spine> created = Spine::create(getPosLineRes(1), {.ani = "jd1"});
        created->setName("spineBot");
        marker->addChild(created);
        created->fixParentCenterPos();
        spine = created.get();
    }
    if (visited) {
        spine->changeAnimation("jd2", true);
        return;
    }
    bool reachable = false;
    if (!instance_.checkNodeIsBlock(id, true)) {
        if (const MysteryNode* node = instance_.getConfig().getNodeConfig(id)) {
            reachable = std::ranges::any_of(node->lasts, [this](int last) { return instance_.isPosAlReadyPass(last); });
        }
    }
    spine->changeAnimation(reachable ? "jd3" : "jd1", true);
    marker->setVisible(reachable);
}

void CCMysteryScene::showNodeLine(int begin, int end, const std::map<int, MysteryNode>& areaNodes) {
    const auto from = areaNodes.find(begin);
    const auto to = areaNodes.find(end);
    // Checked before the table is indexed, so a road without both ends leaves no empty entry
    // behind.
    if (from == areaNodes.end() || to == areaNodes.end()) return;
    // A reference to the table's own slot: a first call creates the slot and fills it through
    // road, a later one finds the road there and only places it again.
    Ref<Node>& road = m_tAllNodeLine[begin][end];
    if (!road) {
        road = childOf(*panCompent_, "itemLine").clone();
        road->setTemplate(false);
        road->setVisible(true);
        road->setExData("beginLogicId", Value(begin));
        road->setExData("endLogicId", Value(end));
        bgLayout_->addChild(road, MysteryMapZOrder::node_line);
    }
    const double dx = to->second.x - from->second.x;
    const double dy = to->second.y - from->second.y;
    // The angle is negated and brought into 0 to 360. From (0, 0) to (100, 100), atan2 gives 45
    // degrees, the sign makes it -45 and the correction 315; the length is about 141.4.
    double degrees = std::fmod(-std::atan2(dy, dx) * 180 / std::numbers::pi, 360.0);
    if (degrees < 0) degrees += 360;
    // Anchored at the middle of its left edge, the road starts exactly on the first node and turns
    // about it.
    road->setAnchorPoint({0, 0.5});
    road->setPosition(from->second.x, from->second.y);
    road->setRotation(degrees);
    road->setContentSize({std::hypot(dx, dy), kRoadThickness});
}

// Roads have a direction: the one from 3 to 5 is not found when asked for as 5 to 3. The lookup
// uses find, so asking adds no entries.
Node* CCMysteryScene::getNodeLineItem(int begin, int end) const {
    const auto from = m_tAllNodeLine.find(begin);
    if (from == m_tAllNodeLine.end()) return nullptr;
    const auto to = from->second.find(end);
    return to == from->second.end() ? nullptr : to->second.get();
}

// Null when there is no such road or when it carries no arrow, as is the case for walked and
// hidden roads.
Node* CCMysteryScene::getLineArrow(int begin, int end) const {
    const Node* road = getNodeLineItem(begin, end);
    const auto found = road ? roadArrows_.find(road) : roadArrows_.end();
    return found == roadArrows_.end() ? nullptr : found->second.get();
}

// Sets a road by the state of its ends. With both visited, or while the figure walks it, it gets
// the walked picture; with the beginning visited and the end not blocked, the open picture and a
// moving arrow; otherwise it is hidden. A road that was not built is ignored.
void CCMysteryScene::updateLineEffect(int begin, int end, bool walking) {
    Node* road = getNodeLineItem(begin, end);
    if (!road) return;
    // The old arrow goes first whatever the new state is, so repeated updates do not pile up
    // arrows and a road that has been walked loses its own.
    const auto arrow = roadArrows_.find(road);
    if (arrow != roadArrows_.end()) {
        if (arrow->second) arrow->second->removeFromParent();
        roadArrows_.erase(arrow);
    }
    auto* picture = dynamic_cast<ImageView*>(road);
    const bool beginVisited = instance_.isPosAlReadyPass(begin);
    const bool endVisited = instance_.isPosAlReadyPass(end);
    if ((beginVisited && endVisited) || walking) {
        road->setVisible(true);
        if (picture) picture->loadTexture(spiritPicture(getPosLineRes(2)));
    } else if (beginVisited && !instance_.checkNodeIsBlock(end, true)) {
        road->setVisible(true);
        if (picture) picture->loadTexture(spiritPicture(getPosLineRes(3)));
        doNodeLineToNextAction(*road);
    } else {
        road->setVisible(false);
        if (picture) picture->loadTexture(spiritPicture(getPosLineRes(3)));
    }
}

// Lays a growing strip over the road, with the head at its tip. It copies the road's position,
// angle and length once, so the road has to be in place before this is called.
void CCMysteryScene::doNodeLineToNextAction(Node& road, double speed) {
    const Ref<Node> arrow = childOf(*panCompent_, "itemLineAction").clone();
    arrow->setTemplate(false);
    arrow->setVisible(true);
    arrow->setAnchorPoint({0, 0.5});
    arrow->setPosition(road.getPosition());
    arrow->setRotation(road.getRotation());
    arrow->setContentSize({0, arrow->getContentHeight()});
    if (auto* image = arrow->find<ImageView>("itenArrow/img")) image->loadTexture(spiritPicture(getPosLineRes(4)));
    lineEffectContent_->addChild(arrow);
    roadArrows_[&road] = arrow.get();
    const double length = road.getContentWidth();
    // At speed 100 a road 200 long takes 2 seconds: after 0.5 seconds the strip is 50 wide, at the
    // end 200, and then it starts over.
    const double total = length / speed;
    arrow->setExData("totalTime", Value(total));
    arrow->setExData("speed", Value(speed));
    Node* head = arrow->find<Node>("itenArrow");
    // Held outside the lambda, whose captures are constant, so that the elapsed time can change
    // from frame to frame.
    auto passed = std::make_shared<double>(0);
    arrow->scheduleUpdate(Tick(arrow.get(), [node = arrow.get(), head, length, total, speed, passed](double dt) {
        double width = 0;
        // The full length is drawn for this frame and the clock goes back to 0, so the strip grows
        // afresh from the next one.
        if (*passed >= total) {
            width = length;
            *passed = 0;
        } else {
            *passed += dt;
            width = std::min(speed * *passed, length);
        }
        node->setContentSize({width, node->getContentHeight()});
        if (head) head->setPositionX(width);
    }));
}

void CCMysteryScene::setLineEffectVisible(bool visible) {
    lineEffectContent_->setVisible(visible);
}

void CCMysteryScene::updateNodePosWidget() {
    if (!instance_.hasConfig()) return;
    for (const auto& [areaId, area] : instance_.getConfig().getAreaConfigMap()) {
        for (const auto& [id, node] : area.detailConfig.tNodeList) {
            for (int next : node.nexts) updateLineEffect(id, next);
        }
    }
}

// Refreshes what a change of one node can affect: its marker, the roads on both sides and the
// markers after it, since those become reachable once this node is visited. Ids without a
// configuration are ignored.
void CCMysteryScene::updateNodePos(int id) {
    const MysteryNode* node = instance_.hasConfig() ? instance_.getConfig().getNodeConfig(id) : nullptr;
    if (!node) return;
    updateAreNodeWidget(id);
    for (int last : node->lasts) updateLineEffect(last, id);
    for (int next : node->nexts) {
        updateLineEffect(id, next);
        updateAreNodeWidget(next);
    }
}

void CCMysteryScene::onClickNodeWidget(int id) {
    // Before the checks, so clicking the node a pointer is tied to dismisses the pointer even when
    // no walk follows.
    onCheckClickZhiyin(id);
    mysteryPlayer* player = instance_.getOwner();
    // No message in these cases: there is no figure, it is carried or already running, or it
    // stands on this node.
    if (!player || player->isInCarry() || player->isRunning() || player->getCurPosId() == id) return;
    const int from = player->getCurPosId();
    if (!instance_.checkCanMoveToNode(from, id)) return;
    if (!instance_.getConfig().checkIsNearNode(from, id)) {
        Game.tipMsg(stringCfgCom.content("mystery_dup_tips15"));
        return;
    }
    // Held weakly because the dialog may be answered after the figure is gone; the walk then does
    // nothing.
    const Weak<mysteryPlayer> figure(player);
    const auto walk = [figure, id] {
        if (figure) figure->moveToNode2(id, true);
    };
    // Going back to a visited node goes through a dialog, whose callback1 does nothing while
    // callback2 walks. An unvisited node is walked to at once.
    if (instance_.isPosAlReadyPass(id)) {
        Game.shopCom->tryShowModalDialog({.content = stringCfgCom.content("mystery_dup_tips14"),
                                          .callback1 = {this, [](bool) {}},
                                          .callback2 = {this, [walk](bool) { walk(); }},
                                          .directCallback = {this, walk}},
                                         Value("mystery_click_node"));
        return;
    }
    walk();
}

// ---- Camera

Vec2 CCMysteryScene::getMapPosLimit() const {
    if (!instance_.hasConfig()) return {};
    const MysteryDupConfig& dungeon = instance_.getConfig().dungeon();
    return {dungeon.wid - m_mapViewSize.width, dungeon.hei - m_mapViewSize.height};
}

Vec2 CCMysteryScene::fixMapViewPos(Vec2 position) const {
    const Vec2 limit = getMapPosLimit();
    // The lower bound first: on an axis where the dungeon is smaller than the viewport the map stays at 0.
    position.x = std::min(std::max(position.x, -limit.x), 0.0);
    position.y = std::min(std::max(position.y, -limit.y), 0.0);
    return position;
}

Vec2 CCMysteryScene::calcMapViewFocusPt(Vec2 point) const {
    // Turns a map point into the map position that centres it, as near as the edges allow. With
    // the centre at 500, point 1800 gives -1300; point 200 gives 300, which is cut to 0, so it
    // appears left of the centre.
    return fixMapViewPos({std::floor(m_mapViewPt.x - point.x), std::floor(m_mapViewPt.y - point.y)});
}

Vec2 CCMysteryScene::getMapPosition() const {
    return mapObj_->getPosition();
}

void CCMysteryScene::setMapPosition(double x, double y) {
    mapObj_->setPosition(x, y);
    // At a rate of 0.1, a map at x -1300 puts the far background at -130, which makes it seem
    // further away.
    if (m_farBgImg) m_farBgImg->setPosition(x * m_farBgMoveRate.x, y * m_farBgMoveRate.y);
}

void CCMysteryScene::focusOnMap(Vec2 point) {
    const Vec2 at = calcMapViewFocusPt(point);
    setMapPosition(at.x, at.y);
}

// Both layers move for the same time towards matching ends, so they arrive together. The far
// background's end uses the rate at the start of the move. done runs after the map has arrived.
void CCMysteryScene::moveToMapPt(Vec2 point, double seconds, Task done) {
    stopMoveMap();
    const Vec2 at = calcMapViewFocusPt(point);
    std::vector<Ref<Action>> steps{act::moveTo(seconds, at)};
    if (done) steps.push_back(act::call(std::move(done)));
    m_lastMoveViewId = mapObj_->runSeq(std::move(steps));
    if (m_farBgImg) {
        m_lastBgMoveId =
            m_farBgImg->runAction(act::moveTo(seconds, {at.x * m_farBgMoveRate.x, at.y * m_farBgMoveRate.y}));
    }
}

void CCMysteryScene::moveToMapPtBySpeed(double speed, Vec2 point, Task done) {
    if (speed <= 0) return;
    // Measured to the position after the edges have cut it, so the speed holds near a border too:
    // 1000 left at speed 500 takes 2 seconds. With a speed of 0 or less nothing moves and done is
    // not called.
    const double distance = (calcMapViewFocusPt(point) - getMapPosition()).length();
    moveToMapPt(point, distance / speed, std::move(done));
}

void CCMysteryScene::moveMapView(const std::vector<MapViewStep>& steps) {
    stopMoveMap();
    std::vector<Ref<Action>> mapSteps;
    std::vector<Ref<Action>> farSteps;
    for (const MapViewStep& step : steps) {
        const Vec2 at = calcMapViewFocusPt(step.point);
        mapSteps.push_back(act::moveTo(step.seconds, at));
        farSteps.push_back(act::moveTo(step.seconds, {at.x * m_farBgMoveRate.x, at.y * m_farBgMoveRate.y}));
        // What follows a step runs in the given order once the map has reached that step's point,
        // and before the next move begins: a task is called, a number is waited out in seconds.
        for (const auto& item : step.then) {
            if (const Task* task = std::get_if<Task>(&item)) {
                mapSteps.push_back(act::call(*task));
            } else {
                mapSteps.push_back(act::delay(std::get<double>(item)));
            }
        }
    }
    if (mapSteps.empty()) return;
    m_lastMoveViewId = mapObj_->runSeq(std::move(mapSteps));
    if (m_farBgImg) m_lastBgMoveId = m_farBgImg->runSeq(std::move(farSteps));
}

void CCMysteryScene::stopMoveMap() {
    if (!m_farBgImg) return;
    mapObj_->stopAction(m_lastMoveViewId);
    m_farBgImg->stopAction(m_lastBgMoveId);
}

// Starts the follow, or ends it when given null. The last position starts at the widget's present
// one, so the first frame does not count earlier movement, and the empty distance makes that frame
// its own comparison.
void CCMysteryScene::focusOnWidget(Node* entity) {
    if (!entity) {
        m_oFocusWidget = nullptr;
        panMain_->unscheduleUpdate();
        return;
    }
    m_oFocusWidget = entity;
    m_tLastWidgetPt = entity->getPosition();
    m_nLastFucousDis.reset();
    panMain_->scheduleUpdate(Tick(this, [this](double) { followFrame(); }));
}

void CCMysteryScene::followFrame() {
    Node* widget = m_oFocusWidget.get();
    // Once the widget is gone, the tick takes itself off.
    if (!widget) {
        panMain_->unscheduleUpdate();
        return;
    }
    const Vec2 target = calcMapViewFocusPt(widget->getPosition());
    const Vec2 current = getMapPosition();
    if (target == current) {
        m_tLastWidgetPt = widget->getPosition();
        return;
    }
    // Keep the widget where it is on the screen, and close in when it gets away.
    const Vec2 moved = widget->getPosition() - m_tLastWidgetPt;
    // The map moves against the widget by the same amount, which keeps the widget still on the
    // screen except where the map's edge stops it.
    Vec2 at = fixMapViewPos(current - moved);
    const double distance = (target - at).length();
    const double last = m_nLastFucousDis.value_or(distance);
    // A widget standing still with the map 100 from its target is past 80, so the map moves 4
    // towards it and has 96 left on the next frame. Growth counts from frame to frame: 10 after 7
    // also closes in. The last condition prevents overshooting and division by 0.
    if ((distance - last > kFollowGrowth || distance > kFollowFar) && distance > kFollowStep) {
        at = fixMapViewPos(at + (target - at) * (kFollowStep / distance));
    }
    setMapPosition(at.x, at.y);
    m_tLastWidgetPt = widget->getPosition();
    // The distance before the closing step, so that the next frame measures growth against the gap
    // as it was found.
    m_nLastFucousDis = distance;
}

// A count or duration of 0 or less selects the defaults, 4 swings and half a second.
void CCMysteryScene::ShakeScreen(int swings, double seconds) {
    panMapViewContent_->runAction(ActionEx::createShake({.count = swings > 0 ? swings : 4,
                                                         .range = kShakeRange,
                                                         .dur = seconds > 0 ? seconds : 0.5,
                                                         .dir = Dir::vertical}));
}

// ---- Touches

bool CCMysteryScene::onTouchBegan(const Touch&) {
    // Accepting the touch is what brings the later moves and the end to this listener.
    return true;
}

void CCMysteryScene::onTouchMoved(const Touch& touch) {
    // The first move only records where the finger is, as there is nothing yet to measure from;
    // the map follows from the second one on.
    if (!touchMovePt) {
        touchMovePt = touch.location;
        return;
    }
    const Vec2 at = fixMapViewPos(getMapPosition() + (touch.location - *touchMovePt));
    setMapPosition(at.x, at.y);
    // Updated even when the edge held the map. A finger that went 50 past the edge and comes back
    // 10 moves the map by 10 at once, without first making up the 50.
    touchMovePt = touch.location;
}

void CCMysteryScene::onTouchEnded(const Touch& touch) {
    // Lifting the finger within the pointer's bounds dismisses it, after a drag as well as after a
    // tap. If a marker's click has dismissed it already, hideZhiyin finds id 0 and returns.
    if (m_nCurZhiyinLogic != 0) {
        const Rect bounds = itemZhiyin_->getGlobalFixedBoundingBox();
        if (bounds.contains(touch.location)) hideZhiyin();
    }
    touchMovePt.reset();
}

void CCMysteryScene::onTouchCanceled(const Touch&) {
    touchMovePt.reset();
}

// ---- Effects and decorations

void CCMysteryScene::addMapEnvElement(int64_t logicId, Node& element) {
    // The first element under an id keeps its place; a later one is not registered.
    if (hasMapEnvElement(logicId)) return;
    m_tMapEnvElement[logicId] = Ref<Node>(&element);
}

Node* CCMysteryScene::getMapEnvElement(int64_t logicId) const {
    const auto found = m_tMapEnvElement.find(logicId);
    return found == m_tMapEnvElement.end() ? nullptr : found->second.get();
}

void CCMysteryScene::removeMapEnvElement(int64_t logicId) {
    const auto found = m_tMapEnvElement.find(logicId);
    if (found == m_tMapEnvElement.end()) return;
    // Keeps the node alive after its table entry is erased, until it has left its parent.
    const Ref<Node> element = found->second;
    m_tMapEnvElement.erase(found);
    element->removeFromParent();
    Game.mysteryLogicCom->reqDelKeyInstruct(logicId);
}

// Plays acts in order, on the map at point or centred on the screen, where point and layer are not
// used. An id in use or an empty list is ignored. A looping effect stays until it is removed by
// id; any other removes itself after its last act.
void CCMysteryScene::addWorldEffect(int64_t logicId, const std::string& spineName, Vec2 point,
                                    const std::vector<std::string>& acts, bool loop, int layer, bool onScreen) {
    if (hasMapEnvElement(logicId) || acts.empty()) return;
    std::vector<std::string> played = acts;
    // A rebuild shows the effect as it ends.
    if (instance_.isInRecoveryScene()) played = {acts.back()};
    const Ref<Spine> effect = Spine::create(spineName, {.isLoop = loop});
    effect->hideFirstFrame();
    Task ended;
    if (!loop) {
        // The effect is held weakly, since it may have been removed by id before it ends. The
        // removal goes through doSthDelay and is not done within the spine's own end callback.
        ended = {this, [this, logicId, weak = Weak<Node>(effect.get())] {
                     if (!weak) return;
                     weak->doSthDelay({this, [this, logicId] { removeMapEnvElement(logicId); }});
                 }};
    }
    effect->playSeq(played, std::move(ended), loop);
    if (onScreen) {
        panScreenEffect_->addChild(effect);
        effect->fixParentCenterPos();
    } else {
        effect->setPosition(point);
        bgLayout_->addChild(effect, layer > 0 ? MysteryMapZOrder::bg_Effect : MysteryMapZOrder::world_effect);
    }
    m_tMapEnvElement[logicId] = effect;
}

void CCMysteryScene::addTopUIEffect(const std::string& spineName, Vec2 point, const std::vector<std::string>& acts) {
    CCHudMysteryView* hud = Game.uiManager->getLayer<CCHudMysteryView>();
    if (!hud || acts.empty()) return;
    std::string joined;
    for (const std::string& act : acts) joined += (joined.empty() ? "" : ",") + act;
    // The HUD is not part of the map, so the point is converted out of the map's coordinates. The
    // acts travel as one text: a and b become "a,b".
    hud->addTopEffect(spineName, bgLayout_->convertToWorldSpace(point), joined);
}

void CCMysteryScene::playerEffectAction(int64_t logicId, const std::vector<std::string>& acts, bool loop) {
    // The cast lets only spines through, so an id that belongs to a picture or a node marker
    // changes nothing. No end task is passed here, so this call does not itself arrange a removal.
    auto* effect = dynamic_cast<Spine*>(getMapEnvElement(logicId));
    if (!effect || acts.empty()) return;
    effect->playSeq(acts, {}, loop);
}

// Places a decoration from its configuration row. size counts only for a picture with a stretching
// rectangle; the others keep their natural size. An unknown spirit or an id in use adds nothing.
void CCMysteryScene::addMapSpirit(int64_t logicId, int spiritId, Vec2 point, Size size, double rotation) {
    const MysteryMapSpiritRow* row = mysteryMapSpiritConfig.find(spiritId);
    if (hasMapEnvElement(logicId) || !row) return;
    const Ref<ImageView> picture = make<ImageView>();
    picture->loadTexture(spiritPicture(std::to_string(row->path)));
    picture->ignoreContentAdaptWithSize(true);
    picture->setAnchorPoint(row->anchor.size() == 2 ? Vec2{row->anchor[0], row->anchor[1]} : Vec2{0.5, 0.5});
    if (row->scale9rect.size() == 4) {
        // The rectangle (x, y, width, height) that stretches, as insets from the picture's edges.
        const Size natural = picture->getContentSize();
        const auto& rect = row->scale9rect;
        picture->setCapInsets({.top = double(rect[1]),
                               .right = std::max(natural.width - rect[0] - rect[2], 0.0),
                               .bottom = std::max(natural.height - rect[1] - rect[3], 0.0),
                               .left = double(rect[0])});
        picture->ignoreContentAdaptWithSize(false);
        picture->setContentSize(size);
    }
    picture->setRotation(rotation);
    picture->setPosition(point);
    bgLayout_->addChild(picture, MysteryMapZOrder::world_spirit);
    m_tMapEnvElement[logicId] = picture;
}

// ---- Pointer

void CCMysteryScene::addZhiyin(int64_t logicId, Vec2 point, int64_t dismissId) {
    if (Game.guideCom->isGuiding()) return;
    if (!m_bZhiyinSpine) {
        const Ref<Spine> pointer = Spine::create("zhiyin");
        itemZhiyin_->addChild(pointer);
        pointer->fixParentCenterPos();
        m_bZhiyinSpine = pointer.get();
    }
    m_nCurZhiyinLogic = logicId;
    m_nZhiyinRelationId = dismissId;
    itemZhiyin_->setPosition(point);
}

void CCMysteryScene::hideZhiyin() {
    if (m_nCurZhiyinLogic == 0) return;
    itemZhiyin_->setPosition(kPointerAway);
    // Reported before the id is cleared, since the id is what the request carries. An id of 0
    // means that no pointer is shown.
    Game.mysteryLogicCom->reqDelKeyInstruct(m_nCurZhiyinLogic);
    m_nCurZhiyinLogic = 0;
    m_nZhiyinRelationId = 0;
}

void CCMysteryScene::onCheckClickZhiyin(int64_t logicId) {
    // A pointer 12 tied to 7 goes away when 7 is clicked, and it is instruction 12 that is
    // deleted. A pointer tied to 0 is not dismissed this way.
    if (m_nCurZhiyinLogic != 0 && m_nZhiyinRelationId != 0 && m_nZhiyinRelationId == logicId) hideZhiyin();
}

// ---- Colour and far background

void CCMysteryScene::changeSceneColor() {
    if (!m_tSceneColor) return;
    const std::optional<Color> tint = parseSceneColor((*m_tSceneColor)["color"].text());
    const int alpha = (*m_tSceneColor)["alpha"].asInt();
    for (const Ref<Node>& area : m_tAreaBgContent) {
        // The holder draws nothing itself; with cascading on, its tint and opacity reach the
        // pictures below it.
        area->setCascadeColorEnabled(true);
        area->setCascadeOpacityEnabled(true);
        area->setOpacity(alpha);
        // With a colour that cannot be parsed, the opacity is still applied and the tint stays as
        // it was.
        if (tint) area->setColor(*tint);
    }
}

void CCMysteryScene::onSceneChangeFarBg(int imageId) {
    if (imageId == m_curFarBgImgId) return;
    // Remembered even when there is no background yet, so that the next build picks it up. With 0
    // or less the picture on show stays, and the next build uses the dungeon's own.
    m_curFarBgImgId = imageId;
    if (imageId <= 0 || !m_farBgImg) return;
    const std::string picture = mapPicture(std::to_string(imageId));
    // While the scene is being recovered the picture is swapped in place, without a fade.
    if (instance_.isInRecoveryScene()) {
        if (auto* image = dynamic_cast<ImageView*>(m_farBgImg.get())) {
            image->loadTexture(picture);
            image->ignoreContentAdaptWithSize(true);
            image->setExData("srcImgName", Value(std::to_string(imageId)));
        }
        calcFarbgMoveRate();
        return;
    }
    const Ref<ImageView> next = m_farBgImg->clone()->as<ImageView>();
    next->loadTexture(picture);
    next->ignoreContentAdaptWithSize(true);
    next->setExData("srcImgName", Value(std::to_string(imageId)));
    next->setPosition(m_farBgImg->getPosition());
    next->setScale(m_farBgImg->getScale());
    next->setOpacity(255);
    panMapViewContent_->addChild(next, kFarBgZOrder);
    // Holds the old picture past the reassignment of m_farBgImg, because the fade below still
    // needs it.
    const Ref<Node> old = m_farBgImg;
    old->setLocalZOrder(kFadingFarBgZOrder);
    // Replaced at once, not after the fade, so camera moves from here on drive the new picture;
    // the old one fades out and removes itself.
    m_farBgImg = next;
    old->runSeq({act::fadeOut(kFarBgFade), act::removeSelf()});
    // The new picture may differ in size, and with it the distance it can scroll.
    calcFarbgMoveRate();
}
