/*
 * Edits the areas of a dungeon one at a time: the area list picks an id, openArea reads its module
 * into m_CurAreaConfig, and nodes, links, roads and backgrounds are drawn from that data as
 * widgets. Touches and keys select an object, change the data and then redraw what depends on it,
 * so the data is the master and the widgets follow. A selected node leads on to its processes, one
 * of which is handed to the condition and instruction editors. Switching, adding or deleting areas
 * opens an area from its file again, so the open one has to be saved before its id changes. Area
 * id 0 stands for no area, and process id 0 for no process.
 */
#include "ui/dupEdite/CCDupAreaEdite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Game.h"
#include "config/DupEditeConfig.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Pictures.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Panel.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "ui/common/ComTipUI.h"
#include "ui/common/WheelZoom.h"
#include "ui/common/clicks.h"
#include "ui/common/text_ext.h"
#include "ui/dupEdite/CCDupConditionEdite.h"
#include "ui/dupEdite/CCDupEditeTabUI.h"
#include "ui/dupEdite/CCDupInstructEdite.h"

namespace {

constexpr std::string_view kScroll = "panMain/panDupArea/scvAreaView";
constexpr std::string_view kEditMap = "panMain/panDupArea/panEditMap";
constexpr std::string_view kScaleField = "panMain/panDupArea/panEditMap/tfMapScale";
// The floor of 500 by 500 gives an area without pictures a background layer that still has a size.
constexpr Size kLeastExtent = {500, 500};
constexpr Size kScrollMargin = {5400, 5150};
constexpr Size kLeastContent = {1712, 736};
// Nodes lie above lines and lines above roads, so the broad road bands do not hide what runs along
// them.
constexpr int kNodeZ = 2000, kLineZ = 1000, kRoadZ = 500;
constexpr double kLineThickness = 19, kRoadThickness = 100;
const Color kNodeColor = Color::rgb(0x4a90d0);
const Color kRoadColor = Color::rgb(0x008000);
const Color kSelected = Color::rgb(0xff0000);

// The type buttons offer 1 to 3; a process read with another type gets a button with an empty
// title.
const char* typeLabel(int type) {
    switch (type) {
        case 1: return "前置";
        case 2: return "普通";
        case 3: return "循环";
        default: return "";
    }
}

// Positions are stored as whole numbers, so a point is rounded before it is shown as well as
// before it is stored, and both agree. Rounding goes upwards: 12.2 becomes 13 and -3.7 becomes -3.
Vec2 ceilOf(Vec2 point) {
    return {std::ceil(point.x), std::ceil(point.y)};
}

// A node that is not a Panel is left as it is. Alpha is narrowed to a byte, so it has to lie in 0
// to 255.
void tintPanel(Node& node, Color color, int alpha = 255) {
    if (auto* panel = dynamic_cast<Panel*>(&node)) panel->setBackGroundColor(color.withAlpha(uint8_t(alpha)));
}

}  // namespace

CCDupAreaEdite::CCDupAreaEdite(CCDupEditeTabUI& owner) : owner_(owner) {
    // A page of the shell, which the back key closes together with the shell.
    loadLayout("ui/dupEdite/CCDupAreaEdite");
    storeViewType(ViewType::pageScr);
    getRoot().setLocalZOrder(-10);
    at("panMain/panSelectBox").setVisible(false);
    at(kEditMap).setVisible(false);
    ScrollView& scroll = at<ScrollView>(kScroll);
    scroll_ = scroll;
    // Scrolling stays off until Ctrl or Shift is held, see onKey; otherwise a plain drag of a node
    // would move the view as well.
    scroll.setTouchEnabled(false);
    listenToWheel(scroll, *this, {this, [this](double notches) { zoom(notches); }});
    inputDispatcher().addKeyListener({this, [this](const KeyEvent& event) { onKey(event); }});
    auto& scale = at<TextField>(kScaleField);
    onEvent(scale, {this, [this](TextFieldEvent) { onScaleEdited(); }});

    onClick("panMain/panDupArea/btnAddNode", [this] { addNode(); });
    onClick("panMain/panDupArea/btnSaveArea", [this] { toastSaved(saveCurArea()); });
    onClick("panMain/panDupArea/btnEditeMap", [this] { setEditMapMode(true); });
    onClick("panMain/panDupArea/panEditMap/btnEditeMapReturn", [this] { setEditMapMode(false); });

    // Both editors draw their ids from the page's own counter, the one that nodes and processes
    // use. The source asks through the page at each call, so it follows openArea when that
    // replaces the counter.
    const DupLogicIdSource ids = [this] { return genNewDupLogicId(); };
    conditionEdit_ = std::make_unique<CCDupConditionEdite>(*this, ids);
    instructEdit_ = std::make_unique<CCDupInstructEdite>(*this, ids);

    // Every touch on the page, beside what the objects take themselves: path points and the markers' drags.
    auto& touches = getRoot().addComponent<TouchListener>(false);
    touches.watchesDescendants = true;
    touches.onBegan = {this, [this](const Touch&) { return isVisible(); }};
    touches.onMoved = {this, [this](const Touch& touch) { instructEdit_->onTouchMoved(touch); }};
    // A path point is set on release, and addPathPoint itself ignores the touch unless a road is
    // selected and its path is being edited. Forgetting the drag target and offset here lets the
    // next touch pick its own object and measure its own offset.
    const auto ended = [this](const Touch& touch) {
        if (shiftHeld_) addPathPoint(touch.location);
        instructEdit_->onTouchEnded(touch);
        dragTarget_ = {};
        dragOffset_.reset();
    };
    touches.onEnded = {this, ended};
    // A cancelled touch ends marker drags and object drags like a finished one, but sets no path
    // point.
    touches.onCancelled = {this, [this](const Touch& touch) {
                               instructEdit_->onTouchEnded(touch);
                               dragTarget_ = {};
                               dragOffset_.reset();
                           }};
    // Comes last, because it opens the first area at once, and that needs the scroll view and the
    // click and touch wiring above to be in place.
    startUp();
}

CCDupAreaEdite::~CCDupAreaEdite() = default;

// Starts again from the files: with the selected id at 0, rebuildAreaList falls back to the first
// listed area, and openArea replaces the data in memory with what that area's module holds.
void CCDupAreaEdite::showView() {
    m_nSelectAreaId = 0;
    setVisible(true);
    startUp();
}

void CCDupAreaEdite::hideView() {
    setVisible(false);
}

// The area is written first, while its data and the selected id are still there. The selection is
// cleared before the base class takes the page down, since clearing it touches the drawn widgets
// and both editors.
void CCDupAreaEdite::destroy(Task closed) {
    toastIfFailed(saveCurArea());
    clearSelection();
    UIer::destroy(closed);
    pictures().removeUnused();
}

// Gives nullopt when no area is open or the area's block is used up, and callers must then create
// nothing. For area 3 the last id is 39999.
std::optional<int> CCDupAreaEdite::genNewDupLogicId() {
    if (m_nSelectAreaId == 0) return std::nullopt;
    const std::optional<int> id = counter_.genNewDupLogicId();
    // Ids past A * 10000 + 9999 would fall into the next area's block.
    if (!id) Game.tipMsg(formatText("区域%d的逻辑Id已用完", m_nSelectAreaId));
    return id;
}

// ---- The area list

void CCDupAreaEdite::startUp() {
    // showView runs this method again, so the lists are attached a single time while their rows
    // are loaded anew on each run.
    if (!listsMade_) {
        listsMade_ = true;
        areaList_.attach(at("panMain/panDupArea/scvAreaList"), {at("itemArea")}, {this, &CCDupAreaEdite::fillAreaRow});
        bgList_.attach(at("panMain/panDupArea/lvMapBgList"), {at("itemMapBg")}, {this, &CCDupAreaEdite::fillBgRow});
    }
    loadIdList();
    rebuildAreaList();
    bgList_.setDataList(mysteryAreaBgConfig.getIds());
}

// Keeps the file's order but drops repeated ids and those below 1, since 0 marks the adding row
// and the state without an area. From 1, 2, 5, 2, 0 the list becomes 1, 2, 5, the highest id 5 and
// the free ids 3 and 4.
void CCDupAreaEdite::loadIdList() {
    m_allDupAreaIds.clear();
    for (int id : dup_files::readIdList(dup_files::kAreaIds)) {
        if (id > 0 && std::ranges::count(m_allDupAreaIds, id) == 0) m_allDupAreaIds.push_back(id);
    }
    m_nMaxAreaId = m_allDupAreaIds.empty() ? 0 : std::ranges::max(m_allDupAreaIds);
    m_tEmptyAreaIdList.clear();
    for (int id = 1; id <= m_nMaxAreaId; ++id) {
        if (std::ranges::count(m_allDupAreaIds, id) == 0) m_tEmptyAreaIdList.push_back(id);
    }
}

// Keeps the selected area if it is still listed, else takes the first one, or 0 when the list is
// empty. The area is then opened from its file, which discards the data in memory, so callers save
// beforehand whatever is to be kept.
void CCDupAreaEdite::rebuildAreaList() {
    if (std::ranges::count(m_allDupAreaIds, m_nSelectAreaId) == 0) {
        m_nSelectAreaId = m_allDupAreaIds.empty() ? 0 : m_allDupAreaIds.front();
    }
    std::vector<int> rows = m_allDupAreaIds;
    rows.push_back(0);  // The row that adds an area.
    areaList_.setDataList(std::move(rows));
    openArea(m_nSelectAreaId);
}

void CCDupAreaEdite::fillAreaRow(Node& row, const int& areaId, int) {
    const bool adding = areaId == 0;
    for (const char* part : {"txtName", "btnSelect", "btnDel"}) row.at(part).setVisible(!adding);
    row.at("btnAdd").setVisible(adding);
    if (adding) {
        onClick(row.at("btnAdd"), [this] { addArea(); });
        return;
    }
    row.at<Text>("txtName").setString(formatText("id=%d", areaId));
    // The open area's button is disabled, which is why selectArea has to refresh the list after a
    // change.
    row.at<Button>("btnSelect").changeEnabled(areaId != m_nSelectAreaId);
    onClick(row.at("btnSelect"), [this, areaId] { selectArea(areaId); });
    onClick(row.at("btnDel"), [this, areaId] { askToDeleteArea(areaId); });
}

// A background without a config row is shown under its id, and that id also serves as its map
// name.
void CCDupAreaEdite::fillBgRow(Node& row, const int& bgId, int) {
    const MysteryAreaBgRow* bg = findMysteryAreaBg(bgId);
    row.at<Text>("labName").setString(bg ? bg->name : std::to_string(bgId));
    const int mapName = bg ? bg->mapName : bgId;
    onClick(row.at("btnUse"), [this, mapName] { useBg(mapName); });
}

// Gaps are filled before the range grows, from the end of the free list: with areas 1, 2 and 5 the
// next new ids are 4, 3 and then 6. The id leaves the free list at once, so the caller has to
// enter it in m_allDupAreaIds.
int CCDupAreaEdite::takeNewAreaId() {
    if (!m_tEmptyAreaIdList.empty()) {
        const int id = m_tEmptyAreaIdList.back();
        m_tEmptyAreaIdList.pop_back();
        return id;
    }
    return ++m_nMaxAreaId;
}

// Gives an empty string on success and the path of the file that could not be written otherwise,
// the form that toastIfFailed expects.
std::string CCDupAreaEdite::saveIdList() {
    const std::string_view name = dup_files::kAreaIds;
    return dup_files::write(name, seriseIdList(m_allDupAreaIds)) ? std::string()
                                                                 : dup_files::moduleFolder() + std::string(name);
}

void CCDupAreaEdite::selectArea(int areaId) {
    if (areaId == m_nSelectAreaId) return;
    // saveCurArea builds the file name from m_nSelectAreaId, so it has to run before the id
    // changes; later it would write the old area's data into the new area's module.
    toastIfFailed(saveCurArea());
    m_nSelectAreaId = areaId;
    areaList_.refresh();
    openArea(areaId);
}

void CCDupAreaEdite::addArea() {
    toastIfFailed(saveCurArea());
    const int id = takeNewAreaId();
    m_nSelectAreaId = id;
    // The id must be listed before rebuildAreaList runs, which would otherwise not find it and
    // select the first area. A new id without a module opens as an empty area.
    m_allDupAreaIds.push_back(id);
    rebuildAreaList();
    toastIfFailed(saveIdList());
}

void CCDupAreaEdite::askToDeleteArea(int areaId) {
    showComTip({.sTip = "是否确定删除？", .fCallBack2 = {this, [this, areaId] { deleteArea(areaId); }}});
}

void CCDupAreaEdite::deleteArea(int areaId) {
    // Looked up by id again, since the list may have changed between the question and the answer;
    // an id that is gone ends the call without effect.
    const auto found = std::ranges::find(m_allDupAreaIds, areaId);
    if (found == m_allDupAreaIds.end()) return;
    const size_t index = found - m_allDupAreaIds.begin();
    m_allDupAreaIds.erase(found);
    // The area that moves into the gap is opened next, or the new last one if the end was deleted.
    // With 1, 2, 3, deleting the open 2 opens 3; deleting the open 3 has index 2, cut to 1, and
    // opens 2.
    if (areaId == m_nSelectAreaId) {
        // The deleted area's module is never written again.
        m_nSelectAreaId = 0;
        if (!m_allDupAreaIds.empty()) m_nSelectAreaId = m_allDupAreaIds[std::min(index, m_allDupAreaIds.size() - 1)];
    } else {
        // The list is built again from the saved files: the open area is written first, as on every switch.
        toastIfFailed(saveCurArea());
    }
    rebuildAreaList();
    toastIfFailed(saveIdList());
    // Removing the module matters because the id can be given out again: the next addArea takes it
    // first, from the end of the free list, and should not find the deleted area's content.
    dup_files::remove(dup_files::areaModule(areaId));
    m_tEmptyAreaIdList.push_back(areaId);
}

// ---- Opening an area and drawing it

Node* CCDupAreaEdite::getElementLayer() const {
    // Null while no area is open; the drawing and editing methods use this as their test and do
    // nothing then.
    return canvas_ ? canvas_->find("panElement") : nullptr;
}

Node* CCDupAreaEdite::getNodeWidget(int nodeId) const {
    const auto found = nodeWidgets_.find(nodeId);
    return found == nodeWidgets_.end() ? nullptr : found->second.get();
}

// Links have a direction: one from 10001 to 10002 is found under that order, and asking for 10002
// to 10001 gives null. getRoad follows the same rule.
Node* CCDupAreaEdite::getLine(int from, int to) const {
    const auto found = m_tAllNodeLine.find(from);
    if (found == m_tAllNodeLine.end()) return nullptr;
    const auto line = found->second.find(to);
    return line == found->second.end() ? nullptr : line->second.get();
}

Node* CCDupAreaEdite::getRoad(int from, int to) const {
    const auto found = m_tRoadSpine.find(from);
    if (found == m_tRoadSpine.end()) return nullptr;
    const auto road = found->second.find(to);
    return road == found->second.end() ? nullptr : road->second.get();
}

void CCDupAreaEdite::openArea(int areaId) {
    // Has to come before the data is replaced, since the editors may be bound to a process of the
    // old area and the highlight is taken off an old widget.
    clearSelection();
    for (auto* drawn : {&m_tAllNodeLine, &m_tRoadSpine}) {
        for (auto& [from, ends] : *drawn) {
            for (auto& [to, band] : ends) {
                if (band) band->removeFromParent();
            }
        }
        drawn->clear();
    }
    nodeWidgets_.clear();
    if (canvas_) canvas_->removeFromParent();
    canvas_ = {};
    dragTarget_ = {};
    dragOffset_.reset();
    // Reset before the test for 0 and before the read, so that both the state without an area and
    // an area whose module cannot be read start out empty, with nothing left over from the
    // previous one.
    m_CurAreaConfig = AreaData{};
    counter_ = {};
    if (areaId == 0) return;

    if (std::optional<AreaData> area = dup_files::readArea(areaId)) m_CurAreaConfig = std::move(*area);
    // A piece holds map name, x and y. Shorter ones would be indexed past their end when drawn or
    // dragged; they are dropped from memory and so from the next save as well.
    std::erase_if(m_CurAreaConfig.bg, [](const std::vector<int>& piece) { return piece.size() < 3; });
    // Built from the data just read, so it has to follow the read; a counter built earlier would
    // not know the ids the area already uses.
    counter_ = DupLogicIdCounter(areaId, m_CurAreaConfig);

    const Ref<Node> canvas = at("panDupAreaView").deepClone<Node>();
    canvas->setAnchorPoint({0, 0});
    scroll_->addChild(canvas);
    canvas_ = *canvas;
    makeTouchable(canvas->at("panBg"), AreaEditObjType::AllAreaBg);
    drawBackgrounds(false);
    for (auto& [id, node] : m_CurAreaConfig.tNodeList) drawNode(node);
    // A link or road whose other node is not in the area is skipped by drawLine and drawRoad, but
    // remains in the data.
    for (auto& [id, node] : m_CurAreaConfig.tNodeList) {
        for (int next : node.nexts) drawLine(id, next);
        for (const AreaRoadData& road : node.tRoad) drawRoad(id, road.endId);
    }
    // Needs the canvas, without which it returns at once. It also clears a map mode left on from
    // the previous area, so that the nodes show and the background pieces cannot be touched.
    setEditMapMode(false);
}

// Rebuilds all pieces from the data. The map scale is a percentage, so 50 gives a layer scale of
// 0.5. Call it after an entry is added to or removed from bg, since the tags set below are
// positions in that list.
void CCDupAreaEdite::drawBackgrounds(bool keepScroll) {
    if (!canvas_) return;
    Node& layer = canvas_->at("panBg");
    const MysteryMapInfo& info = m_CurAreaConfig.mapInfo;
    layer.setAnchorPoint({0, 0});
    layer.setPosition(info.x, info.y);
    layer.setScale(info.scale / 100);
    at<TextField>(kScaleField).setString(formatText("%g", info.scale));
    layer.removeAllChildren();
    for (size_t i = 0; i < m_CurAreaConfig.bg.size(); ++i) {
        const std::vector<int>& piece = m_CurAreaConfig.bg[i];
        const Ref<ImageView> image = at<ImageView>("itemAreaBgImg").deepClone<ImageView>();
        image->loadTexture(AreaData::bgPath(piece[0]));
        image->ignoreContentAdaptWithSize(true);
        image->setAnchorPoint({0, 0});
        image->setPosition(piece[1], piece[2]);
        // The tag is the piece's index in bg, by which dragTo and deleteSelection find the entry
        // to change.
        image->setTag(int(i));
        layer.addChild(image);
        makeTouchable(*image, AreaEditObjType::AreaBg);
        // Set after makeTouchable, which switches touch on for whatever it is given.
        image->setTouchEnabled(m_bEditMapModel);
    }
    sizeBgLayer(keepScroll);
}

// The extent reaches to the furthest right and top edge of the pieces. One of 800 by 600 at (100,
// 50) gives 900 by 650, hence a content of 6300 by 5800 with the canvas at its middle, (3150,
// 2900). Pieces at negative positions do not widen it to the left or below.
void CCDupAreaEdite::sizeBgLayer(bool keepScroll) {
    if (!canvas_) return;
    Node& layer = canvas_->at("panBg");
    Size extent = kLeastExtent;
    for (const Ref<Node>& child : layer.getChildren()) {
        extent.width = std::max(extent.width, child->getPositionX() + child->getContentWidth());
        extent.height = std::max(extent.height, child->getPositionY() + child->getContentHeight());
    }
    layer.setContentSize(extent);
    canvas_->setContentSize(extent);
    ScrollView& scroll = *scroll_;
    const Size content = {std::max(kLeastContent.width, extent.width + kScrollMargin.width),
                          std::max(kLeastContent.height, extent.height + kScrollMargin.height)};
    scroll.setInnerContainerSize(content);
    canvas_->setPosition(content.width / 2, content.height / 2);
    // While a piece is dragged the view has to stay put, or the piece would jump away from the
    // pointer.
    if (keepScroll) return;
    const Size view = scroll.getContentSize();
    Vec2 inner = scroll.getInnerContainer().getPosition();
    // Brings the middle of the extent to the middle of the view. With content 6300, extent 900 and
    // a view 1000 wide, x is -(3150 - 500 + 450) = -3100; the extent's middle at 3600 then shows
    // at 500.
    if (view.width < content.width) inner.x = -(content.width / 2 - view.width / 2 + extent.width / 2);
    if (view.height < content.height) inner.y = -(content.height / 2 - view.height / 2 + extent.height / 2);
    scroll.setInnerContainerPosition(inner);
}

void CCDupAreaEdite::drawNode(AreaNodeData& node) {
    Node* layer = getElementLayer();
    if (!layer) return;
    const Ref<Node> widget = at("itemNode").deepClone<Node>();
    // Anchored in the middle, so that the stored x and y are the node's centre and bands run from
    // centre to centre.
    widget->setAnchorPoint({0.5, 0.5});
    widget->setPosition(node.x, node.y);
    // select and dragTo read the node's id back from this tag.
    widget->setTag(node.logicId);
    widget->at<Text>("labLogicId").setString(std::to_string(node.logicId));
    widget->at("btnEditeProcess").setVisible(false);
    widget->at("lvProcess").setVisible(false);
    tintPanel(*widget, kNodeColor, 160);
    onClick(widget->at("btnEditeProcess"), [this, id = node.logicId] { toggleProcessList(id); });
    layer->addChild(widget, kNodeZ);
    nodeWidgets_[node.logicId] = *widget;
    makeTouchable(*widget, AreaEditObjType::AreaNode, node.logicId);
}

// Stretches a band from one node's centre to the other's, pivoting on the middle of its left edge.
// From (0, 0) to (300, 400) it is 500 long at about 53.13 degrees, so it is rotated by -53.13, and
// the named parts inside are turned back by the same angle to stay upright. Nodes on the same spot
// give length 0 and angle 0.
void CCDupAreaEdite::placeBand(Node& band, const AreaNodeData& from, const AreaNodeData& to, double thickness) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double degrees = std::atan2(dy, dx) * 180 / std::numbers::pi;
    band.setAnchorPoint({0, 0.5});
    band.setPosition(from.x, from.y);
    band.setContentSize({std::hypot(dx, dy), thickness});
    // Rotation turns clockwise; the angle of the vector counts the other way.
    band.setRotation(-degrees);
    band.refreshLayout();
    for (const char* part : {"panSpine", "panOp", "panPath"}) {
        if (Node* upright = band.find(part)) upright->setRotation(degrees);
    }
}

// Draws a link or draws it anew: a band already there for the same pair is removed first, so
// calling it again after a node has moved leaves no second one. Both nodes must be in the data,
// while their widgets are not needed.
void CCDupAreaEdite::drawLine(int from, int to) {
    Node* layer = getElementLayer();
    const auto start = m_CurAreaConfig.tNodeList.find(from), end = m_CurAreaConfig.tNodeList.find(to);
    if (!layer || start == m_CurAreaConfig.tNodeList.end() || end == m_CurAreaConfig.tNodeList.end()) return;
    if (Node* old = getLine(from, to)) old->removeFromParent();
    const Ref<Node> line = at("imgLine").deepClone<Node>();
    placeBand(*line, start->second, end->second, kLineThickness);
    tintPanel(*line, Color::rgb(0xffffff));
    layer->addChild(line, kLineZ);
    m_tAllNodeLine[from][to] = *line;
    makeTouchable(*line, AreaEditObjType::NodeLine, from, to);
}

void CCDupAreaEdite::drawRoad(int from, int to) {
    Node* layer = getElementLayer();
    const auto start = m_CurAreaConfig.tNodeList.find(from), end = m_CurAreaConfig.tNodeList.find(to);
    if (!layer || start == m_CurAreaConfig.tNodeList.end() || end == m_CurAreaConfig.tNodeList.end()) return;
    if (Node* old = getRoad(from, to)) old->removeFromParent();
    const Ref<Node> road = at("ItemRoad").deepClone<Node>();
    placeBand(*road, start->second, end->second, kRoadThickness);
    tintPanel(*road, kRoadColor, 128);
    road->at("panOp").setVisible(false);
    layer->addChild(road, kRoadZ);
    m_tRoadSpine[from][to] = *road;
    makeTouchable(*road, AreaEditObjType::RoadSpine, from, to);
    // The band reaches into the middle of both end nodes. If its widget kept its touches, a
    // selected road, which stands above the nodes, would keep them from being touched there.
    road->as<Widget>().setSwallowTouches(false);
    // The buttons work on the selected road. They belong to this one, because panOp is shown only
    // on a road that is selected.
    onClick(road->at("panOp/btnEditPath"), [this] { setPathEditing(true); });
    onClick(road->at("panOp/btnEditBack"), [this] { setPathEditing(false); });
    onClick(road->at("panOp/btnClearPath"), [this, from, to] {
        setPathEditing(false);
        // Looked up by id at the time of the click, so the button does not depend on where the
        // node or road lay in memory when the band was drawn.
        const auto node = m_CurAreaConfig.tNodeList.find(from);
        if (node == m_CurAreaConfig.tNodeList.end()) return;
        for (AreaRoadData& data : node->second.tRoad) {
            if (data.endId == to) {
                data.path.clear();
                break;
            }
        }
        drawPathPoints(from, to);
    });
    drawPathPoints(from, to);
}

// Path points are stored in the element layer's coordinates, while panPath sits inside a rotated
// band, so each one goes through world space. The band must therefore be placed before this runs.
// Labels count from 1.
void CCDupAreaEdite::drawPathPoints(int from, int to) {
    Node* road = getRoad(from, to);
    Node* layer = getElementLayer();
    const auto node = m_CurAreaConfig.tNodeList.find(from);
    if (!road || !layer || node == m_CurAreaConfig.tNodeList.end()) return;
    Node& path = road->at("panPath");
    path.removeAllChildren();
    const auto data = std::ranges::find(node->second.tRoad, to, &AreaRoadData::endId);
    if (data == node->second.tRoad.end()) return;
    for (size_t i = 0; i < data->path.size(); ++i) {
        const Ref<Node> point = at("point").deepClone<Node>();
        point->setAnchorPoint({0.5, 0.5});
        point->at<Text>("labText").setString(std::to_string(i + 1));
        const Vec2 world = layer->convertToWorldSpace({double(data->path[i].x), double(data->path[i].y)});
        point->setPosition(path.convertToNodeSpace(world));
        path.addChild(point);
    }
}

// Redraws the bands that start or end at a moved node, leaving out those not drawn at present. A
// road's path points keep their place in the layer while the band turns, because drawRoad converts
// them anew.
void CCDupAreaEdite::redrawLinksOf(int nodeId) {
    for (auto& [from, node] : m_CurAreaConfig.tNodeList) {
        for (int to : std::vector<int>(node.nexts)) {
            if ((from == nodeId || to == nodeId) && getLine(from, to)) drawLine(from, to);
        }
        for (const AreaRoadData& road : std::vector<AreaRoadData>(node.tRoad)) {
            if ((from == nodeId || road.endId == nodeId) && getRoad(from, road.endId)) drawRoad(from, road.endId);
        }
    }
    // A redrawn band is a new widget: the selection follows it.
    if (m_selectNodeObj.kind == AreaEditObjType::NodeLine || m_selectNodeObj.kind == AreaEditObjType::RoadSpine) {
        Node* now = m_selectNodeObj.kind == AreaEditObjType::NodeLine
                        ? getLine(m_selectNodeObj.from, m_selectNodeObj.to)
                        : getRoad(m_selectNodeObj.from, m_selectNodeObj.to);
        if (now && now != m_selectNodeObj.node.get()) {
            m_selectNodeObj.node = *now;
            highlight(m_selectNodeObj, true);
        }
    }
}

// Removes the widgets of links and roads that leave the node; the data is the caller's matter.
void CCDupAreaEdite::removeDrawnFrom(int nodeId) {
    for (auto* drawn : {&m_tAllNodeLine, &m_tRoadSpine}) {
        const auto found = drawn->find(nodeId);
        if (found == drawn->end()) continue;
        for (auto& [to, band] : found->second) {
            if (band) band->removeFromParent();
        }
        drawn->erase(found);
    }
}

// The maps are keyed by the starting node, so bands that arrive at a node have to be looked for
// under each start.
void CCDupAreaEdite::removeDrawnTo(int nodeId) {
    for (auto* drawn : {&m_tAllNodeLine, &m_tRoadSpine}) {
        for (auto& [from, ends] : *drawn) {
            const auto found = ends.find(nodeId);
            if (found == ends.end()) continue;
            if (found->second) found->second->removeFromParent();
            ends.erase(found);
        }
    }
}

// ---- Editing

void CCDupAreaEdite::addNode() {
    Node* layer = getElementLayer();
    if (m_nSelectAreaId == 0 || !layer) return;
    const std::optional<int> id = genNewDupLogicId();
    if (!id) return;
    ScrollView& scroll = *scroll_;
    const Size view = scroll.getContentSize();
    // Going through world space puts the new node at the middle of what is visible, at whatever
    // scroll position and zoom.
    const Vec2 middle = layer->convertToNodeSpace(scroll.convertToWorldSpace({view.width / 2, view.height / 2}));
    AreaNodeData& node = m_CurAreaConfig.tNodeList[*id];
    node = {.logicId = *id, .x = int(middle.x), .y = int(middle.y)};
    drawNode(node);
}

// Adds a link from the selected node to the one touched with Ctrl. That touch does not change the
// selection, so several links can be drawn from one node in a row. With 10001 selected, touching
// 10002 puts 10002 into the nexts of 10001; trying the reverse afterwards does nothing.
void CCDupAreaEdite::linkTo(int nodeId) {
    if (m_selectNodeObj.kind != AreaEditObjType::AreaNode || !m_selectNodeObj.node) return;
    const int from = m_nCurNodeLogicId;
    auto& nodes = m_CurAreaConfig.tNodeList;
    if (from == nodeId || !nodes.contains(from) || !nodes.contains(nodeId)) return;
    // One link a pair, whichever way it was drawn.
    if (std::ranges::count(nodes[from].nexts, nodeId) > 0 || std::ranges::count(nodes[nodeId].nexts, from) > 0) return;
    nodes[from].nexts.push_back(nodeId);
    drawLine(from, nodeId);
}

// Adds a road from the selected node to the one touched with Shift. The direction counts: for a
// link from 10001 to 10002 the road has to be drawn with 10001 selected, since the nexts of 10002
// do not name 10001.
void CCDupAreaEdite::addRoadTo(int nodeId) {
    if (m_selectNodeObj.kind != AreaEditObjType::AreaNode || !m_selectNodeObj.node) return;
    const int from = m_nCurNodeLogicId;
    auto& nodes = m_CurAreaConfig.tNodeList;
    if (from == nodeId || !nodes.contains(from) || !nodes.contains(nodeId)) return;
    AreaNodeData& start = nodes[from];
    // Roads follow links only, one a link.
    if (std::ranges::count(start.nexts, nodeId) == 0) return;
    if (std::ranges::count(start.tRoad, nodeId, &AreaRoadData::endId) > 0) return;
    start.tRoad.push_back({.endId = nodeId, .path = {}, .roadId = 0});
    drawRoad(from, nodeId);
}

// Appends a point to the selected road's path, in the order of the touches. A path that already
// has kMaxRoadPoints points stays as it is, and the user is told.
void CCDupAreaEdite::addPathPoint(Vec2 worldPoint) {
    if (m_selectNodeObj.kind != AreaEditObjType::RoadSpine || !m_selectNodeObj.node || !pathEditing_) return;
    const auto node = m_CurAreaConfig.tNodeList.find(m_selectNodeObj.from);
    Node* layer = getElementLayer();
    if (node == m_CurAreaConfig.tNodeList.end() || !layer) return;
    const auto road = std::ranges::find(node->second.tRoad, m_selectNodeObj.to, &AreaRoadData::endId);
    if (road == node->second.tRoad.end()) return;
    if (int(road->path.size()) >= kMaxRoadPoints) {
        Game.tipMsg("路径过长！！！");
        return;
    }
    const Vec2 point = ceilOf(layer->convertToNodeSpace(worldPoint));
    road->path.push_back({int(point.x), int(point.y)});
    drawPathPoints(m_selectNodeObj.from, m_selectNodeObj.to);
}

// Turning on takes effect only with a road selected, while turning off works in each case. The two
// buttons are then swapped to match the resulting state, which is how select brings a newly chosen
// road into its starting state.
void CCDupAreaEdite::setPathEditing(bool on) {
    pathEditing_ = on && m_selectNodeObj.kind == AreaEditObjType::RoadSpine && m_selectNodeObj.node;
    if (m_selectNodeObj.kind != AreaEditObjType::RoadSpine || !m_selectNodeObj.node) return;
    Node& op = m_selectNodeObj.node->at("panOp");
    op.at("btnEditPath").setVisible(!pathEditing_);
    op.at("btnEditBack").setVisible(pathEditing_);
}

// Decides which background widgets take touches. In map mode the single pieces can be dragged and
// nodes and roads are hidden; outside it the background moves as a whole and the pieces let go of
// their touches.
void CCDupAreaEdite::setEditMapMode(bool on) {
    if (m_nSelectAreaId == 0 || !canvas_) return;
    m_bEditMapModel = on;
    at(kEditMap).setVisible(on);
    canvas_->at("panElement").setVisible(!on);
    Node& layer = canvas_->at("panBg");
    if (auto* widget = dynamic_cast<Widget*>(&layer)) widget->setTouchEnabled(!on);
    for (const Ref<Node>& image : layer.getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(image.get())) widget->setTouchEnabled(on);
    }
}

void CCDupAreaEdite::useBg(int mapName) {
    if (m_nSelectAreaId == 0 || !m_bEditMapModel) return;
    // A new piece starts at the layer's origin and is dragged from there; being last in the list,
    // it is also added last to the layer.
    m_CurAreaConfig.bg.push_back({mapName, 0, 0});
    drawBackgrounds(true);
}

void CCDupAreaEdite::onScaleEdited() {
    if (m_nSelectAreaId == 0 || !canvas_) return;
    const std::optional<double> scale = Value(at<TextField>(kScaleField).getString()).toNumber();
    // Text that is not a finite number, as may occur halfway through typing, leaves the last scale
    // in force.
    if (!scale || !std::isfinite(*scale)) return;
    m_CurAreaConfig.mapInfo.scale = *scale;
    // Only the layer's scale is set here. A full drawBackgrounds would also write into the field
    // that is being typed in.
    canvas_->at("panBg").setScale(*scale / 100);
}

void CCDupAreaEdite::zoom(double scroll) {
    if (!canvas_) return;
    const double scale = canvas_->getScale();
    // The limits stop steps outwards but not back, and are tested before the step: at exactly 0.1
    // one more notch still gives 0.08, after which only enlarging works. A negative notch
    // enlarges, by 0.02 each. The zoom is a matter of the view and is not stored in the area.
    if ((scroll < 0 && scale > 5) || (scroll > 0 && scale < 0.1)) return;
    canvas_->setScale(scale - 0.02 * scroll);
}

void CCDupAreaEdite::deleteSelection() {
    // A copy, because clearSelection empties the member while the ends are still needed below.
    const Selection selected = m_selectNodeObj;
    if (!selected.node) return;
    auto& nodes = m_CurAreaConfig.tNodeList;
    switch (selected.kind) {
        case AreaEditObjType::AreaNode: {
            const int id = selected.from;
            // First of all steps, since the editors may be bound to a process of this node, which
            // is destroyed together with its entry.
            clearSelection();
            removeDrawnFrom(id);
            removeDrawnTo(id);
            if (const auto node = nodes.find(id); node != nodes.end()) node->second.nexts.clear();
            // Others' links and roads to it stay in memory; the next write drops the links.
            nodes.erase(id);
            if (Node* widget = getNodeWidget(id)) widget->removeFromParent();
            nodeWidgets_.erase(id);
            return;
        }
        case AreaEditObjType::NodeLine: {
            clearSelection();
            if (Node* line = getLine(selected.from, selected.to)) line->removeFromParent();
            m_tAllNodeLine[selected.from].erase(selected.to);
            if (const auto node = nodes.find(selected.from); node != nodes.end()) {
                std::erase(node->second.nexts, selected.to);
            }
            return;
        }
        case AreaEditObjType::RoadSpine: {
            clearSelection();
            if (Node* road = getRoad(selected.from, selected.to)) road->removeFromParent();
            m_tRoadSpine[selected.from].erase(selected.to);
            if (const auto node = nodes.find(selected.from); node != nodes.end()) {
                auto& roads = node->second.tRoad;
                const auto road = std::ranges::find(roads, selected.to, &AreaRoadData::endId);
                if (road != roads.end()) roads.erase(road);
            }
            return;
        }
        case AreaEditObjType::AreaBg: {
            // Read while the selected widget is still there, because redrawing the background
            // removes it.
            const size_t index = size_t(selected.node->getTag());
            auto& bg = m_CurAreaConfig.bg;
            if (index < bg.size()) {
                const std::vector<int> entry = bg[index];
                // The first piece equal to the selected one is removed, so of two entries with the
                // same map name and position the earlier goes.
                const auto twin = std::ranges::find(bg, entry);
                if (twin != bg.end()) bg.erase(twin);
            }
            clearSelection();
            // Renumbers the tags of the remaining pieces, which would otherwise point one entry
            // too far.
            drawBackgrounds(false);
            return;
        }
        case AreaEditObjType::AllAreaBg: return;
    }
}

// ---- Selection, touches and keys

void CCDupAreaEdite::highlight(const Selection& selection, bool on) {
    // An empty selection has no node, so clearSelection can call this at any time.
    if (!selection.node) return;
    Node& node = *selection.node;
    switch (selection.kind) {
        case AreaEditObjType::AreaNode:
            tintPanel(node, kNodeColor, on ? 255 : 160);
            node.at("btnEditeProcess").setVisible(on);
            // The list works on the current node, so it must not stay open on one that is no
            // longer selected.
            if (!on) node.at("lvProcess").setVisible(false);
            return;
        case AreaEditObjType::NodeLine: tintPanel(node, on ? kSelected : Color::rgb(0xffffff)); return;
        case AreaEditObjType::RoadSpine:
            tintPanel(node, on ? kSelected : kRoadColor, 128);
            node.at("panOp").setVisible(on);
            // A selected road stands above the nodes, so that its buttons can be reached.
            node.setLocalZOrder(on ? kNodeZ + 1 : kRoadZ);
            return;
        case AreaEditObjType::AreaBg:
        case AreaEditObjType::AllAreaBg: node.setColor(on ? Color::rgb(0xffb0b0) : Color::rgb(0xffffff)); return;
    }
}

// The highlight is taken off before the selection is emptied, as it needs the old node and kind.
// Emptying the editors also ends their tie to the process that was shown.
void CCDupAreaEdite::clearSelection() {
    highlight(m_selectNodeObj, false);
    m_selectNodeObj = {};
    m_nCurNodeLogicId = 0;
    m_nSelectProcessId = 0;
    pathEditing_ = false;
    if (conditionEdit_) conditionEdit_->clearView();
    if (instructEdit_) instructEdit_->clearView();
}

// A node's id comes from its tag, while a band's two ends are found by searching both maps for the
// widget. Choosing the object that is already selected runs the same course, so a node's open
// process list closes and the editors empty.
void CCDupAreaEdite::select(Node& object, AreaEditObjType kind) {
    Selection next{.node = object, .kind = kind};
    if (kind == AreaEditObjType::AreaNode) next.from = object.getTag();
    for (auto* drawn : {&m_tAllNodeLine, &m_tRoadSpine}) {
        for (auto& [start, ends] : *drawn) {
            for (auto& [end, band] : ends) {
                if (band.get() == &object) {
                    next.from = start;
                    next.to = end;
                }
            }
        }
    }
    clearSelection();
    // Set after clearSelection, which would wipe it again, and before setPathEditing, which works
    // on the selected road.
    m_selectNodeObj = next;
    highlight(next, true);
    if (kind == AreaEditObjType::RoadSpine) setPathEditing(false);
    if (kind == AreaEditObjType::AreaNode) m_nCurNodeLogicId = next.from;
}

// Gives an object its touch handling. For a node, from is its own id, for bands from and to are
// the two ends, and backgrounds are told apart by their tags or by being the whole layer. The
// object is held weakly, because redrawing can remove it while its listener is still being called.
void CCDupAreaEdite::makeTouchable(Node& object, AreaEditObjType kind, int from, int to) {
    if (auto* widget = dynamic_cast<Widget*>(&object)) widget->setTouchEnabled(true);
    auto& listener = object.addComponent<TouchListener>(true);
    Weak<Node> target = object;
    listener.covers = {this, [this, target, kind, from, to](Vec2 point) {
                           const auto* widget = dynamic_cast<const Widget*>(target.get());
                           if (!widget || !widget->isTouchEnabled() || !widget->hitTest(point)) return false;
                           if (kind != AreaEditObjType::RoadSpine) return true;
                           // A selected road lies above the nodes and runs into the middle of both its ends: a touch
                           // on either end node is the node's (the band's own widget lets it through, below).
                           return std::ranges::none_of(std::array{from, to}, [this, point](int end) {
                               const auto* node = dynamic_cast<const Widget*>(getNodeWidget(end));
                               return node && node->isVisible() && node->hitTest(point);
                           });
                       }};
    listener.onBegan = {this, [this, target, kind](const Touch&) {
                            if (!target || !isVisible()) return false;
                            // With Ctrl or Shift held the selection stays, since the selected node
                            // is the start of the link or road about to be drawn.
                            if (!ctrlHeld_ && !shiftHeld_) select(*target, kind);
                            return true;
                        }};
    listener.onMoved = {this, [this, target, kind](const Touch& touch) {
                            if (ctrlHeld_ || shiftHeld_ || !target) return;
                            // A marker being dragged by the instruction editor comes first;
                            // otherwise the object beneath it would move along.
                            if (instructEdit_->onTouchMoved(touch)) return;
                            if (kind == AreaEditObjType::NodeLine || kind == AreaEditObjType::RoadSpine) return;
                            // The first object that moves claims the drag, and others reached by
                            // the same touch stay put until it ends.
                            if (!dragTarget_) dragTarget_ = *target;
                            if (dragTarget_.get() == target.get()) dragTo(*target, kind, touch);
                        }};
    listener.onEnded = {this, [this, kind, from](const Touch&) {
                            if (kind != AreaEditObjType::AreaNode) return;
                            // The link is tried before the road because a road needs one: with
                            // both keys held, a single touch can create the two together.
                            if (ctrlHeld_) linkTo(from);
                            if (shiftHeld_) addRoadTo(from);
                        }};
}

// Moves the object and writes its new place into the data. The offset is taken on the first move,
// in the parent's space, so the object does not jump under the pointer: at (100, 100) and gripped
// at (110, 95) it is (10, -5), and a pointer at (150.4, 120) puts the object at (141, 125).
void CCDupAreaEdite::dragTo(Node& target, AreaEditObjType kind, const Touch& touch) {
    Node* parent = target.getParent();
    if (!parent) return;
    const Vec2 point = parent->convertToNodeSpace(touch.location);
    if (!dragOffset_) dragOffset_ = point - target.getPosition();
    const Vec2 wanted = ceilOf(point - *dragOffset_);
    target.setPosition(wanted);
    switch (kind) {
        case AreaEditObjType::AreaBg: {
            const size_t index = size_t(target.getTag());
            if (index < m_CurAreaConfig.bg.size()) {
                m_CurAreaConfig.bg[index][1] = int(wanted.x);
                m_CurAreaConfig.bg[index][2] = int(wanted.y);
            }
            sizeBgLayer(true);
            return;
        }
        // The extent does not count the layer's own position, so nothing has to be measured again.
        case AreaEditObjType::AllAreaBg:
            m_CurAreaConfig.mapInfo.x = int(wanted.x);
            m_CurAreaConfig.mapInfo.y = int(wanted.y);
            return;
        case AreaEditObjType::AreaNode: {
            const auto node = m_CurAreaConfig.tNodeList.find(target.getTag());
            if (node == m_CurAreaConfig.tNodeList.end()) return;
            node->second.x = int(wanted.x);
            node->second.y = int(wanted.y);
            // Follows the update of x and y, since the bands are placed from the data and not from
            // the widget.
            redrawLinksOf(node->first);
            return;
        }
        default: return;
    }
}

void CCDupAreaEdite::onKey(const KeyEvent& event) {
    // The modifiers are tracked before the visibility test, so a key let go while the page is
    // hidden does not count as held later on.
    if (event.key == Key::LeftCtrl || event.key == Key::LeftShift) {
        (event.key == Key::LeftCtrl ? ctrlHeld_ : shiftHeld_) = event.pressed;
        if (scroll_) scroll_->setTouchEnabled(ctrlHeld_ || shiftHeld_);
        if (event.pressed) {
            // Pressing a modifier ends a drag in progress; once it is let go, the next move starts
            // with a fresh offset.
            dragTarget_ = {};
            dragOffset_.reset();
        }
        return;
    }
    // Commands run when a key is released, so for saving, Ctrl must still be down when the s comes
    // up.
    if (!isVisible() || event.pressed) return;
    if (event.key == Key::Character && event.character == 's' && ctrlHeld_) {
        toastSaved(saveCurArea());
    } else if (event.key == Key::Delete) {
        deleteSelection();
    }
}

// ---- Processes

AreaNodeData* CCDupAreaEdite::curNode() {
    const auto found = m_CurAreaConfig.tNodeList.find(m_nCurNodeLogicId);
    return m_nCurNodeLogicId == 0 || found == m_CurAreaConfig.tNodeList.end() ? nullptr : &found->second;
}

// The pointer leads into the node's process list, so it must not be kept across an addition or a
// removal there.
LogicProcessData* CCDupAreaEdite::findProcess(int logicId) {
    AreaNodeData* node = curNode();
    if (!node) return nullptr;
    const auto found = std::ranges::find(node->process, logicId, &LogicProcessData::logicId);
    return found == node->process.end() ? nullptr : &*found;
}

// Works for the selected node alone. Closing hides the list before showProcess(0), which empties
// the editors and then has no visible list to redraw.
void CCDupAreaEdite::toggleProcessList(int nodeId) {
    if (nodeId != m_nCurNodeLogicId) return;
    Node* widget = getNodeWidget(nodeId);
    if (!widget) return;
    Node& list = widget->at("lvProcess");
    const bool opening = !list.isVisible();
    list.setVisible(opening);
    if (opening) {
        refreshProcessList();
    } else {
        showProcess(0);
    }
}

void CCDupAreaEdite::refreshProcessList() {
    AreaNodeData* node = curNode();
    Node* widget = node ? getNodeWidget(node->logicId) : nullptr;
    if (!widget) return;
    // An opened list shows its first process. showProcess sets the id and calls back here, and as
    // the id is no longer 0, the second call goes on to build the rows.
    if (m_nSelectProcessId == 0 && !node->process.empty()) {
        showProcess(node->process.front().logicId);
        return;
    }
    Node& list = widget->at("lvProcess");
    list.removeAllChildren();
    std::vector<ProcessRow> rows;
    for (const LogicProcessData& process : node->process) rows.push_back({process.logicId});
    rows.push_back({0});  // The row that adds a process.
    double height = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Ref<Node> row = at("itemProcess").deepClone<Node>();
        list.addChild(row);
        fillProcessRow(*row, rows[i], int(i) + 1);
        // Each row takes 2 more than its own height as a gap: two processes and the adding row at
        // 40 each give 126.
        height += row->getContentHeight() + 2;
    }
    list.setContentSize({list.getContentWidth(), height});
    list.refreshLayout();
}

void CCDupAreaEdite::fillProcessRow(Node& row, const ProcessRow& item, int) {
    const bool adding = item.logicId == 0;
    for (const char* part : {"txtName", "btnType", "btnSelect", "btnDel"}) row.at(part).setVisible(!adding);
    row.at("btnAdd").setVisible(adding);
    row.at("panSelectType").setVisible(false);
    if (adding) {
        onClick(row.at("btnAdd"), [this] { addProcess(); });
        return;
    }
    const LogicProcessData* process = findProcess(item.logicId);
    if (!process) return;
    const int id = item.logicId;
    row.at<Text>("txtName").setString(formatText("id = %d", id));
    row.at<Button>("btnType").setTitleString(typeLabel(process->type));
    row.at<Button>("btnSelect").changeEnabled(id != m_nSelectProcessId);
    // Held weakly, because the rows are thrown away whenever the list is built again, possibly
    // before a click is handled.
    Weak<Node> held = row;
    onClick(row.at("btnType"), [held] {
        if (held) held->at("panSelectType").setVisible(!held->at("panSelectType").isVisible());
    });
    for (int type = 1; type <= 3; ++type) {
        onClick(row.at(formatText("panSelectType/btnType%d", type)), [this, held, id, type] {
            // The type is set by process id and the title changed in place, so the list need not
            // be rebuilt.
            setProcessType(id, type);
            if (!held) return;
            held->at("panSelectType").setVisible(false);
            held->at<Button>("btnType").setTitleString(typeLabel(type));
        });
    }
    onClick(row.at("btnSelect"), [this, id] { showProcess(id); });
    onClick(row.at("btnDel"), [this, id] { deleteProcess(id); });
}

void CCDupAreaEdite::addProcess() {
    AreaNodeData* node = curNode();
    if (!node) return;
    const std::optional<int> id = genNewDupLogicId();
    if (!id) return;
    // A new process gets type 2 and the current node as its posNode. Adding it can move the others
    // in memory, so showProcess follows and binds the editors again.
    node->process.push_back({.logicId = *id, .posNode = node->logicId, .type = 2});
    showProcess(*id);
}

void CCDupAreaEdite::deleteProcess(int logicId) {
    AreaNodeData* node = curNode();
    if (!node) return;
    auto& processes = node->process;
    const auto found = std::ranges::find(processes, logicId, &LogicProcessData::logicId);
    if (found == processes.end()) return;
    const size_t index = found - processes.begin();
    processes.erase(found);
    // Deleting another process leaves the shown one in place. If the shown one goes, its successor
    // takes over, or the new last one: of three with the third shown, index 2 is cut to 1.
    int shown = m_nSelectProcessId;
    if (logicId == m_nSelectProcessId) {
        shown = processes.empty() ? 0 : processes[std::min(index, processes.size() - 1)].logicId;
    }
    // The lists are bound anew, since the processes have moved.
    showProcess(shown);
    // showProcess(0) redraws only the list of a node without processes; if some are left and none
    // was shown, this call brings up the first.
    if (shown == 0) refreshProcessList();
}

void CCDupAreaEdite::setProcessType(int logicId, int type) {
    if (LogicProcessData* process = findProcess(logicId)) process->type = type;
}

// Binds both editors to a process, or empties them when the id is 0 or not found in the current
// node. It has to run after each change to the process list, as the editors are given references
// into it.
void CCDupAreaEdite::showProcess(int logicId) {
    LogicProcessData* process = logicId != 0 ? findProcess(logicId) : nullptr;
    AreaNodeData* node = curNode();
    Node* layer = getElementLayer();
    m_nSelectProcessId = process ? logicId : 0;
    if (!process || !node || !layer) {
        conditionEdit_->clearView();
        instructEdit_->clearView();
    } else {
        conditionEdit_->setProcessConditionData(*layer, *process);
        instructEdit_->setProcessInstructData(*layer, *process, node->logicId, {double(node->x), double(node->y)});
    }
    if (Node* widget = node ? getNodeWidget(node->logicId) : nullptr) {
        // An id that was not found leaves the list alone. The redraw cannot go round in circles:
        // refreshProcessList calls back only when processes exist and none is shown, and the test
        // below excludes that case.
        if (widget->at("lvProcess").isVisible() && (process || logicId == 0)) {
            // Drawn again with the shown process's row disabled; an empty node's list shows the add row.
            if (process || node->process.empty()) refreshProcessList();
        }
    }
}

// ---- Writing

std::string CCDupAreaEdite::saveCurArea() {
    // Having no open area counts as success, so callers need not test for it. The result is empty
    // or names the file that failed.
    if (m_nSelectAreaId == 0) return {};
    const std::string module = dup_files::areaModule(m_nSelectAreaId);
    // Without its module the dungeons would be rewritten without the area, which their writer leaves out: they are
    // rewritten only once the area is written.
    if (!dup_files::write(module, seriseAreaConfig(m_CurAreaConfig))) return dup_files::moduleFolder() + module;
    // Passes on the owner's own result; with the owner gone, writing the module is all there is to
    // do.
    return owner_ ? owner_->saveDupArea(m_nSelectAreaId) : std::string();
}

void CCDupAreaEdite::toastIfFailed(const std::string& failed) {
    if (!failed.empty()) Game.tipMsg("保存失败：" + failed);
}

// For saves the user asked for, by button or Ctrl+S, which also report success; the implied saves
// on a switch or on closing speak up only on failure.
void CCDupAreaEdite::toastSaved(const std::string& failed) {
    Game.tipMsg(failed.empty() ? std::string("保存成功") : "保存失败：" + failed);
}
