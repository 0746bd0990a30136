/*
 * Edits a table of world-map templates in memory and shows the selected one as a skewed 10 × 10
 * tile area with a layer of movable elements. The constructor builds tiles, lists and listeners,
 * then loads the table and draws the selection; updateSelectMapView can rebuild the drawing from
 * the table at any time. Tile painting and element dragging exclude each other through
 * m_isEditeBlock. A drag passes through onElementTouch, onDragMoved and onDragEnded, which share
 * the selected node, the lifted node, drag_ and pressedOn_. Tile and element edits stay in memory
 * until a save, which also comes with adding, deleting or selecting a template and with closing.
 */
#include "ui/slgMapEdite/CCslgMapEditeUI.h"

#include <cmath>

#include "Game.h"
#include "config/ConfigCom.h"
#include "config/WorldMapConfig.h"
#include "data/GameCom.h"
#include "engine/core/Format.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/Keyboard.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/Files.h"
#include "engine/render/Sprite.h"
#include "engine/widget/Button.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Text.h"
#include "ui/common/ComTipUI.h"
#include "ui/common/Spine.h"

namespace {

constexpr int kTiles = 10;
constexpr double kTemplateSide = kTiles * SlgMapGridLen;
constexpr double kPlaneSkew = 45;
constexpr Size kInnerSize{2200, 1600};
/// Where the tile area's origin stands in the content: its diamond then fills the content's width.
constexpr Vec2 kPlaneOrigin{1100, 1500};
constexpr double kMaxScale = 4;
constexpr double kMinScale = 0.2;
constexpr double kScaleStep = 0.2;
// Negative, so positive notches shrink the content: 3 notches give a step of -0.06, taking a scale
// of 1 to 0.94.
constexpr double kWheelStep = -0.02;
// The wheel has its own, wider zoom range than the two scale buttons, 0.1 to 5 against 0.2 to 4.
constexpr double kWheelMaxScale = 5;
constexpr double kWheelMinScale = 0.1;
constexpr uint8_t kFaded = 100;

constexpr Color kFreeColour{91, 186, 50};
constexpr Color kSpecialColour{0, 0, 255};
constexpr Color kBlockColour{255, 0, 0};
constexpr Color kPreviewColour{100, 0, 0};

// Tiles count from 1 to 10 on both axes, while m_GridList is indexed from 0. Passing this test is
// what makes the `x - 1`, `y - 1` lookup in setGridColor valid.
bool inTemplate(int x, int y) {
    return x >= 1 && x <= kTiles && y >= 1 && y <= kTiles;
}

}  // namespace

CCslgMapEditeUI& CCslgMapEditeUI::open() {
    const Ref<CCslgMapEditeUI> editor = make<CCslgMapEditeUI>();
    Game.addLayer(editor);
    return *editor;
}

// The order matters here. The tile nodes must fill m_GridList before updateSelectMapView colours
// them, the three lists must be attached before they get data, and the table must be loaded before
// a selection is taken from it.
CCslgMapEditeUI::CCslgMapEditeUI() {
    Node& root = loadLayout("ui/slgMapEdite/CCslgMapEdite", ViewType::fullScr);
    root.setLocalZOrder(-1);
    panMain_ = &at("panMain");
    scv_ = &at<ScrollView>("scv");
    panContent_ = &at("panContent");
    panMap_ = &at("panMap");
    panElement_ = &at("panElement");
    elementTemplate_ = &at("element");

    // The tile area is drawn as the world map's tile layers are: (106 x, 106 y) is the far corner of tile (x, y).
    panMap_->setAnchorPoint({0, 0});
    panMap_->setContentSize({kTemplateSide, kTemplateSide});
    panMap_->setScale(detail::kSlgCos, -detail::kSlgSin);
    panMap_->setSkew({-kPlaneSkew, kPlaneSkew});
    panMap_->setPosition(kPlaneOrigin);
    panElement_->setAnchorPoint({0, 0});
    panElement_->setPosition(0, 0);
    panElement_->setContentSize(kInnerSize);
    panContent_->setAnchorPoint({0, 0});
    // The view scrolls by touch only while left Ctrl is held, see onKey; otherwise a drag belongs
    // to the elements and a tap to the tiles.
    scv_->setTouchEnabled(false);
    inputDispatcher().addKeyListener({this, [this](const KeyEvent& event) { onKey(event); }});
    auto& wheel = scv_->addComponent<TouchListener>(false);
    wheel.covers = {this, [this](Vec2 point) { return scv_->getGlobalFixedBoundingBox().contains(point); }};
    // Refusing the touch leaves this listener with the wheel alone, so presses on the view are
    // left to the tile and element listeners.
    wheel.onBegan = {this, [](const Touch&) { return false; }};
    wheel.onWheel = {this, [this](const Wheel& turned) {
                         const double scale = getScale();
                         const double step = kWheelStep * turned.notches.y;
                         // At a limit, a step further outward changes nothing and also skips the
                         // recentring, so the view doesn't jump back to the middle. A step that
                         // would only overshoot is clamped below.
                         if ((step > 0 && scale >= kWheelMaxScale) || (step < 0 && scale <= kWheelMinScale)) {
                             return true;
                         }
                         panContent_->setScale(std::clamp(scale + step, kWheelMinScale, kWheelMaxScale));
                         onResetMapScvSize();
                         return true;
                     }};

    Node& tile = at("item");
    m_GridList.assign(kTiles, std::vector<Node*>(kTiles, nullptr));
    for (int i = 1; i <= kTiles; ++i) {
        for (int j = 1; j <= kTiles; ++j) {
            // The layout holds a single tile node, cloned 100 times. Each copy sits at its tile's
            // near corner, so tile (3, 1) starts at two grid lengths along x and 0 along y.
            const Ref<Node> copy = tile.deepClone();
            copy->setAnchorPoint({0, 0});
            copy->setPosition(SlgMapGridLen * (i - 1), SlgMapGridLen * (j - 1));
            copy->setName(formatText("grid_%d_%d", i, j));
            panMap_->addChild(copy);
            m_GridList[i - 1][j - 1] = copy.get();
        }
    }
    // Taps are told apart by the tile area's own coordinates, which its skew keeps from any box on the screen.
    auto& taps = panMap_->addComponent<TouchListener>(true);
    taps.covers = {this, [this](Vec2 point) {
                       const Vec2 local = panMap_->convertToNodeSpace(point);
                       // The far edges are excluded because a point exactly on them would come out
                       // as tile 11 in onEnded.
                       return m_isEditeBlock && local.x >= 0 && local.y >= 0 && local.x < kTemplateSide &&
                              local.y < kTemplateSide;
                   }};
    taps.onBegan = {this, [this](const Touch&) { return m_isEditeBlock; }};
    taps.onEnded = {this, [this](const Touch& touch) {
                        // A touch that travelled more than 10 counts as a drag and paints nothing.
                        if (touch.travel().length() > 10) return;
                        const Vec2 local = panMap_->convertToNodeSpace(touch.location);
                        // Dividing by the grid length and adding 1 turns a coordinate into a tile
                        // number: 2.5 grid lengths give int(2.5) + 1 = 3. A touch may still end a
                        // little past the far edge, say at 10.05 lengths; that gives 11, which
                        // onClickMapGrid drops.
                        onClickMapGrid(int(local.x / SlgMapGridLen) + 1, int(local.y / SlgMapGridLen) + 1);
                    }};
    for (int line = 0; line < kTiles; ++line) {
        // Each pass draws one line along x and one along y on the near edge of a row and a column,
        // above the tiles by z-order 1. The lines stand at 0 to 9 grid lengths, so the two far
        // edges get none.
        for (const bool alongX : {true, false}) {
            const Ref<Panel> rule = make<Panel>();
            rule->setBackGroundColor(Color{20, 40, 20, 160});
            rule->setAnchorPoint({0, 0});
            rule->setContentSize(alongX ? Size{kTemplateSide, 2} : Size{2, kTemplateSide});
            rule->setPosition(alongX ? Vec2{0, line * double(SlgMapGridLen)} : Vec2{line * double(SlgMapGridLen), 0});
            panMap_->addChild(rule, 1);
        }
    }

    onClick("btnClose", [this] { destroy(); });
    onClick("btnAddMap", [this] { onClickBtnAddMap(); });
    onClick("btnCopyMap", [this] { onClickBtnCopyMap(); });
    onClick("btnDelMap", [this] { onClickBtnDelMap(); });
    onClick("btnSaveMap", [this] { onClickBtnSaveMap(); });
    onClick("btnReloadConfig", [this] { onClickRelaodConfig(); });
    onClick("btnAddMapItem", [this] { onAddMapItem(); });
    onClick("btnDelMapItem", [this] { onDelMapItem(); });
    onClick("btnEditeBlock", [this] { onClickEditeBlock(); });
    onClick("btnAddScale", [this] { onClickAddScale(); });
    onClick("btnMinusScale", [this] { onClickMinusScale(); });
    groups_.attach(at("lvItemGroup"), {at("item2")}, {this, &CCslgMapEditeUI::fillGroupRow});
    elements_.attach(at("lvItem"), {at("item2")}, {this, &CCslgMapEditeUI::fillElementRow});
    maps_.attach(at("lvMap"), {at("item2")}, {this, &CCslgMapEditeUI::fillMapRow});

    m_isEditeBlock = false;
    updateEditeBlockState();
    loadAllMapData();
    // An id of 0 stands for no selection; otherwise the first template in the table is shown at
    // the start.
    m_nSelectMapId = m_SlgMap.empty() ? 0 : m_SlgMap.begin()->first;
    parseSlgElemtGroup();
    updateMapList(true);
    updateSelectMapView();
}

// Closing saves the table first, without a success message. When isDirty() already holds, the call
// goes straight to the base class, so a repeated call doesn't write the files again.
void CCslgMapEditeUI::destroy(Task closed) {
    if (isDirty()) return UIer::destroy(std::move(closed));
    saveAllMapData();
    UIer::destroy(std::move(closed));
    if (Game.tinyCom) Game.tinyCom->clearMem();
}

// ---- The table

void CCslgMapEditeUI::loadAllMapData() {
    m_SlgMap = slg_map_template::load();
    // The table is ordered by id, so its last key is the greatest. New templates count on from
    // there: with ids 1, 2 and 7 the next one is 8.
    m_nMaxId = m_SlgMap.empty() ? 0 : m_SlgMap.rbegin()->first;
}

// The table is turned into text once, so both files get the same content. A failed first write
// doesn't stop the second, and a failure is reported even when tellSuccess is false.
bool CCslgMapEditeUI::saveAllMapData(bool tellSuccess) {
    const std::string text = slg_map_template::seriseConfig(m_SlgMap);
    const std::string module(slg_map_template::kModule);
    std::string unwritten;
    for (const std::string& folder : {slg_tool_paths::workspaceClientConfig(), slg_tool_paths::layoutProjectConfig()}) {
        if (!slg_tool_paths::writeWhole(folder + module, text))
            unwritten += (unwritten.empty() ? "" : "、") + folder + module;
    }
    if (!unwritten.empty()) {
        Game.tipMsg("保存失败，未能写入：" + unwritten);
        return false;
    }
    if (tellSuccess) Game.tipMsg("保存成功");
    return true;
}

// The pointer leads into m_SlgMap itself, so writing through it edits the table. It must not be
// used after that template is erased, and it is null when the selected id isn't in the table.
SlgMapTemplate* CCslgMapEditeUI::selected() {
    const auto found = m_SlgMap.find(m_nSelectMapId);
    return found == m_SlgMap.end() ? nullptr : &found->second;
}

// The table is saved before and after the addition. The new template becomes the selected one only
// if nothing was selected; otherwise the current template stays, though redrawing it leaves block
// editing and sets the zoom back to 1.
void CCslgMapEditeUI::newMapData() {
    saveAllMapData();
    ++m_nMaxId;
    m_SlgMap[m_nMaxId] = {.id = m_nMaxId};
    if (m_nSelectMapId == 0) m_nSelectMapId = m_SlgMap.begin()->first;
    updateMapList();
    updateSelectMapView();
    saveAllMapData();
}

// Duplicates the selected template, with its tiles and placements, under the next free id. No save
// is needed here because onSelectMap writes the table, copy included, before it moves the
// selection.
void CCslgMapEditeUI::copyMapData() {
    const SlgMapTemplate* source = selected();
    if (!source) return;
    SlgMapTemplate copy = *source;
    copy.id = ++m_nMaxId;
    m_SlgMap[copy.id] = std::move(copy);
    const int id = m_nMaxId;
    updateMapList();
    onSelectMap(id);
}

void CCslgMapEditeUI::onClickBtnDelMap() {
    showComTip({.sTip = "是否确定删除地图模板", .fCallBack2 = {this, [this] {
                                                                   // A template stored under id 0 isn't erased by this,
                                                                   // since 0 also means no selection. The element nodes
                                                                   // go before their template does. m_nMaxId isn't
                                                                   // lowered, so a deleted id isn't handed out again
                                                                   // until the table is next loaded.
                                                                   if (m_nSelectMapId != 0 && selected()) {
                                                                       clearElements();
                                                                       m_SlgMap.erase(m_nSelectMapId);
                                                                       m_nSelectMapId = 0;
                                                                   }
                                                                   if (m_nSelectMapId == 0 && !m_SlgMap.empty())
                                                                       m_nSelectMapId = m_SlgMap.begin()->first;
                                                                   updateMapList(true);
                                                                   updateSelectMapView();
                                                                   saveAllMapData();
                                                               }}});
}

void CCslgMapEditeUI::updateMapList(bool scrollToSelected) {
    if (m_nSelectMapId == 0 && !m_SlgMap.empty()) m_nSelectMapId = m_SlgMap.begin()->first;
    std::vector<int> ids;
    for (const auto& [id, item] : m_SlgMap) ids.push_back(id);
    maps_.setDataList(ids);
    const auto at = std::ranges::find(ids, m_nSelectMapId);
    // List items count from 1: with ids 3, 5, 9 and 5 selected, the found index 1 becomes item 2.
    if (scrollToSelected && at != ids.end()) maps_.jumpToItem(int(at - ids.begin()) + 1);
}

void CCslgMapEditeUI::onSelectMap(int id) {
    saveAllMapData();
    m_nSelectMapId = id;
    updateMapList(true);
    updateSelectMapView();
}

void CCslgMapEditeUI::fillMapRow(Node& row, const int& id) {
    row.at<Text>("txtName").setString(formatText("id = %d", id));
    auto& button = row.at<Widget>("btnSelect");
    // The selected row's button is disabled, which marks the selection and keeps it from being
    // chosen again. The rows must be filled anew whenever m_nSelectMapId changes.
    button.setEnabled(id != m_nSelectMapId);
    onClick(button, [this, id] { onSelectMap(id); });
}

// ---- The catalogue

void CCslgMapEditeUI::parseSlgElemtGroup() {
    // Rebuilds the group index from the configuration and refreshes both catalogue lists. The
    // selected element is kept while its group still has it; otherwise the group's lowest id takes
    // its place, or 0 if the group is empty or gone. A group with 21 and 25 and a selection of 0
    // thus selects 21.
    m_tSlgMapElemGroup.clear();
    for (const int id : SlgMapElementConfig.getIds()) {
        if (const SlgMapElementRow* row = SlgMapElementConfig.find(id)) m_tSlgMapElemGroup[row->group].push_back(id);
    }
    for (auto& [group, ids] : m_tSlgMapElemGroup) std::ranges::sort(ids);
    std::vector<int> groups;
    for (const auto& [group, ids] : m_tSlgMapElemGroup) groups.push_back(group);
    groups_.setDataList(groups);
    const auto found = m_tSlgMapElemGroup.find(m_nSelectGroup);
    const std::vector<int> members = found == m_tSlgMapElemGroup.end() ? std::vector<int>{} : found->second;
    if (std::ranges::find(members, m_nSelectElement) == members.end()) {
        m_nSelectElement = members.empty() ? 0 : members.front();
    }
    elements_.setDataList(members);
}

void CCslgMapEditeUI::fillGroupRow(Node& row, const int& group) {
    row.at<Text>("txtName").setString(formatText("分组%d", group));
    auto& button = row.at<Widget>("btnSelect");
    button.setEnabled(group != m_nSelectGroup);
    onClick(button, [this, group] {
        m_nSelectGroup = group;
        // Clearing the element makes parseSlgElemtGroup choose the first one of the new group.
        m_nSelectElement = 0;
        parseSlgElemtGroup();
    });
}

void CCslgMapEditeUI::fillElementRow(Node& row, const int& id) {
    const SlgMapElementRow* element = SlgMapElementConfig.find(id);
    row.at<Text>("txtName").setString(element ? element->name : std::to_string(id));
    auto& button = row.at<Widget>("btnSelect");
    button.setEnabled(id != m_nSelectElement);
    onClick(button, [this, id] {
        m_nSelectElement = id;
        // The disabled button depends on m_nSelectElement, so the unchanged list is set again to
        // bring the rows in step with the new choice.
        elements_.setDataList(elements_.getDataList());
    });
}

// Placed elements remember only their config id, so footprints and offsets follow the reloaded
// rows at once, while pictures already on the map stay until the template is drawn again.
void CCslgMapEditeUI::onClickRelaodConfig() {
    ConfigCom::dropAll();
    ConfigCom::InitAll();
    parseSlgElemtGroup();
    Game.tipMsg("加载完成！！");
}

// ---- Drawing the template

void CCslgMapEditeUI::clearElements() {
    // The pointers to element nodes kept in the editor are dropped together with the nodes, so
    // that no later touch or key reaches a removed one. Preview tiles are forgotten without being
    // repainted; updateSelectMapView recolours the tiles itself.
    panElement_->removeAllChildren();
    m_tCurMapElement.clear();
    m_selectElemObj = nullptr;
    m_MoveElemObj = nullptr;
    drag_.reset();
    m_tLastDropBlock.clear();
}

void CCslgMapEditeUI::updateSelectMapView() {
    const SlgMapTemplate* item = selected();
    panMap_->setVisible(item != nullptr);
    clearElements();
    if (!item) return;
    // Block editing is switched off before the elements are added, because addMapElementByConfigId
    // takes each listener's enabled state from this flag.
    m_isEditeBlock = false;
    updateEditeBlockState();
    for (int x = 1; x <= kTiles; ++x) {
        for (int y = 1; y <= kTiles; ++y) setGridColor(x, y);
    }
    m_nMaxElementId = 0;
    const std::vector<SlgMapPlacement> placements = item->element;
    for (size_t i = 0; i < placements.size(); ++i) {
        // A placement without a guid of its own is known by its place in the list, counted from 1:
        // the third one gets 3. updateSelectDataElemt and delSelectDataElemt number them the same
        // way to find the placement behind a node.
        const int guid = placements[i].guid > 0 ? placements[i].guid : int(i + 1);
        // The maximum also counts a placement whose element can't be drawn, so a new element
        // doesn't take over its guid.
        m_nMaxElementId = std::max(m_nMaxElementId, guid);
        addMapElementByConfigId(placements[i].element_id, guid, {placements[i].posX, placements[i].posY});
    }
    setSelectElementObj(nullptr);
    panContent_->setScale(1);
    onResetMapScvSize();
}

int CCslgMapEditeUI::getGridBlock(int x, int y) const {
    const auto found = m_SlgMap.find(m_nSelectMapId);
    if (found == m_SlgMap.end() || !inTemplate(x, y)) return 0;
    // A tile's key is x * 1000 + y, so tile (3, 7) is 3007. A tile with no entry reads as 0, the
    // same as a free one.
    const auto flag = found->second.block.find(x * 1000 + y);
    return flag == found->second.block.end() ? 0 : flag->second;
}

void CCslgMapEditeUI::setGridBlock(int x, int y, int flag) {
    SlgMapTemplate* item = selected();
    if (!item || !inTemplate(x, y)) return;
    // Freeing a tile stores an explicit 0 and doesn't erase the entry. The tile is recoloured
    // right after, so the picture follows the stored flag.
    item->block[x * 1000 + y] = flag;
    setGridColor(x, y);
}

void CCslgMapEditeUI::setGridColor(int x, int y, std::optional<Color> preview) {
    if (!inTemplate(x, y)) return;
    const int flag = getGridBlock(x, y);
    // A preview colour only covers the tile and leaves its flag alone, so a later call without a
    // preview brings back the colour of the stored flag. Flags other than 0 and 5 share the block
    // colour.
    const Color colour = preview ? *preview : flag == 0 ? kFreeColour : flag == 5 ? kSpecialColour : kBlockColour;
    m_GridList[x - 1][y - 1]->setColor(colour);
}

void CCslgMapEditeUI::onClickMapGrid(int x, int y) {
    if (!m_isEditeBlock || !selected() || !inTemplate(x, y)) return;
    const int flag = getGridBlock(x, y);
    // A free tile becomes 1 with or without Ctrl. A tile already flagged becomes 5 with Ctrl and 0
    // without it, so reaching 5 from 0 takes two taps, the second with Ctrl held.
    setGridBlock(x, y, flag == 0 ? 1 : m_bCtrlKeyPress ? 5 : 0);
}

// ---- Modes and zoom

void CCslgMapEditeUI::onClickEditeBlock() {
    m_isEditeBlock = !m_isEditeBlock;
    updateEditeBlockState();
}

void CCslgMapEditeUI::updateEditeBlockState() {
    at<Button>("btnEditeBlock").setTitleString(m_isEditeBlock ? "返回" : "编辑阻挡");
    panElement_->setOpacity(m_isEditeBlock ? kFaded : 255);
    // The element listeners are turned off while blocks are edited, so that an element standing
    // over a tile doesn't take the tap meant for it.
    for (const auto& [guid, element] : m_tCurMapElement) {
        if (auto* listener = element.node->findComponent<TouchListener>()) listener->enabled = !m_isEditeBlock;
    }
}

double CCslgMapEditeUI::getScale() const {
    return panContent_->getScaleX();
}

void CCslgMapEditeUI::onClickAddScale() {
    panContent_->setScale(std::min(kMaxScale, getScale() + kScaleStep));
    onResetMapScvSize();
}

void CCslgMapEditeUI::onClickMinusScale() {
    panContent_->setScale(std::max(kMinScale, getScale() - kScaleStep));
    onResetMapScvSize();
}

void CCslgMapEditeUI::onResetMapScvSize() {
    // The scroll area never becomes smaller than its size at scale 1: at 0.5 it stays 2200 × 1600,
    // at 2 it is 4400 × 3200.
    const double m = std::max(1.0, getScale());
    scv_->setInnerContainerSize({kInnerSize.width * m, kInnerSize.height * m});
    panContent_->setPosition(0, 0);
    // The template's middle comes to the middle of the view.
    const Vec2 middle = scv_->convertToNodeSpace(panMap_->convertToWorldSpace({kTemplateSide / 2, kTemplateSide / 2}));
    const Vec2 inner = scv_->getInnerContainerPosition();
    const Size view = scv_->getContentSize();
    // Moves the container by the distance from the template's middle to the view's middle. In a
    // view 1000 wide with the template's middle at 1300, it moves by 500 - 1300 = -800. The size
    // and content position must be set first, since the middle is measured from them.
    scv_->setInnerContainerPosition(inner + Vec2{view.width / 2, view.height / 2} - middle);
}

// ---- Elements

const SlgMapElementRow* CCslgMapEditeUI::rowOf(const Node& node) const {
    for (const auto& [guid, element] : m_tCurMapElement) {
        if (element.node == &node) return SlgMapElementConfig.find(element.configId);
    }
    return nullptr;
}

Node* CCslgMapEditeUI::getElementNode(int guid) const {
    const auto found = m_tCurMapElement.find(guid);
    return found == m_tCurMapElement.end() ? nullptr : found->second.node;
}

// Goes through world space, so the skew and scale of the tile area are undone by the nodes
// themselves. elementPosToGridCenter is the way back, but rounds down to whole units, so a round
// trip may shift a point slightly.
Vec2 CCslgMapEditeUI::layerToTemplate(Vec2 layerPos) const {
    return panMap_->convertToNodeSpace(panElement_->convertToWorldSpace(layerPos));
}

Vec2 CCslgMapEditeUI::elementPosToGridCenter(Vec2 templatePos) const {
    const Vec2 layer = panElement_->convertToNodeSpace(panMap_->convertToWorldSpace(templatePos));
    return {std::floor(layer.x), std::floor(layer.y)};
}

SlgGrid CCslgMapEditeUI::elementPosToGrid(Vec2 layerPos, bool raw) const {
    const Vec2 units = layerToTemplate(layerPos);
    SlgGrid grid{SlgWorldMap::placementAxis(units.x), SlgWorldMap::placementAxis(units.y)};
    if (!raw) grid = {std::clamp(grid.x, 1, kTiles), std::clamp(grid.y, 1, kTiles)};
    return grid;
}

Node* CCslgMapEditeUI::addMapElementByConfigId(int configId, int guid, Vec2 templatePos) {
    const SlgMapElementRow* row = SlgMapElementConfig.find(configId);
    // A guid of 0 is refused because the lookups by node use 0 for not found. The guid must also
    // be unused, since a second element under it would take over the entry in m_tCurMapElement.
    if (guid == 0 || !row) return nullptr;
    const Ref<Node> node = elementTemplate_->deepClone();
    node->setName(std::to_string(guid));
    Node& marker = node->at("anPoint");
    if (row->type == 1) {
        const std::string own = slg_tool_paths::elementImage(row->pathName);
        // The layout project's picture when it has one, else the one installed with the game.
        const std::string image =
            files().isRealFile(own) ? own : "SrcAtlas/atlas/slg/element/" + row->pathName + ".png";
        const Ref<Sprite> sprite = make<Sprite>(image);
        node->setContentSize(sprite->getContentSize());
        sprite->setPosition(sprite->getContentWidth() / 2, sprite->getContentHeight() / 2);
        sprite->setFlippedX(row->isFlip > 0);
        node->addChild(sprite);
        if (!row->spineName.empty()) {
            const Ref<Spine> extra = Spine::create(row->spineName, {.isLoop = true});
            extra->setPosition(sprite->getPosition());
            node->addChild(extra);
        }
    } else if (row->type == 2) {
        const Ref<Spine> animation = Spine::create(row->pathName, {.isLoop = true});
        const Rect box = animation->getBoundSize();
        // An animation that reports no width or height gets 100 instead, so the element still has
        // an area that can be touched.
        const Size size{box.size().width > 0 ? box.size().width : 100, box.size().height > 0 ? box.size().height : 100};
        node->setContentSize(size);
        animation->setPosition(size.width / 2, 0);
        if (row->isFlip > 0) animation->setScaleX(-animation->getScaleX());
        node->addChild(animation);
    }
    marker.setLocalZOrder(10);
    // The anchor is the middle of the bottom edge, so the node's position is the point where the
    // element stands, and that point decides its tile. The marker is put on the same spot once the
    // content size is known.
    node->setAnchorPoint({0.5, 0});
    node->setPosition(elementPosToGridCenter(templatePos));
    panElement_->addChild(node, row->zOrder);
    marker.setPosition(node->getContentWidth() / 2, 0);
    Node* placed = node.get();
    auto& listener = placed->addComponent<TouchListener>(true);
    listener.covers = {this, [placed](Vec2 point) { return placed->getGlobalFixedBoundingBox().contains(point); }};
    listener.onBegan = {this, [this, placed](const Touch& touch) { return onElementTouch(*placed, touch); }};
    listener.onMoved = {this, [this](const Touch& touch) { onDragMoved(touch); }};
    listener.onEnded = {this, [this](const Touch& touch) { onDragEnded(touch, false); }};
    listener.onCancelled = {this, [this](const Touch& touch) { onDragEnded(touch, true); }};
    listener.enabled = !m_isEditeBlock;
    m_tCurMapElement[guid] = {placed, configId};
    // The selection doesn't change; applying it again hides the background and marker that the new
    // clone brings from the template.
    setSelectElementObj(m_selectElemObj);
    return placed;
}

void CCslgMapEditeUI::setSelectElementObj(Node* node) {
    m_selectElemObj = node;
    for (const auto& [guid, element] : m_tCurMapElement) {
        const bool chosen = element.node == node;
        element.node->at("imgBg").setOpacity(chosen ? kFaded : 0);
        element.node->at("anPoint").setOpacity(chosen ? 255 : 0);
    }
}

std::vector<SlgGrid> CCslgMapEditeUI::getCurSelectElementBlock() const {
    std::vector<SlgGrid> footprint;
    if (!m_selectElemObj) return footprint;
    const SlgMapElementRow* row = rowOf(*m_selectElemObj);
    if (!row) return footprint;
    // The anchor tile is clamped into the template, but the footprint tiles are not: those that
    // fall outside are left out. With the anchor at (10, 4) and offsets (0, 0) and (1, 0), only
    // (10, 4) remains.
    const SlgGrid anchor = elementPosToGrid(m_selectElemObj->getPosition());
    for (const SlgGrid& offset : row->block) {
        const SlgGrid tile{anchor.x + offset.x, anchor.y + offset.y};
        if (inTemplate(tile.x, tile.y)) footprint.push_back(tile);
    }
    return footprint;
}

void CCslgMapEditeUI::updateSelectDataElemt(Node& node) {
    SlgMapTemplate* item = selected();
    if (!item) return;
    int guid = 0, configId = 0;
    for (const auto& [id, element] : m_tCurMapElement) {
        if (element.node == &node) guid = id, configId = element.configId;
    }
    if (guid == 0) return;
    const Vec2 units = layerToTemplate(node.getPosition());
    const SlgGrid raw = elementPosToGrid(node.getPosition(), true);
    // Beyond tile 10 on either axis nothing is written: a known placement keeps its last position,
    // and a new element stays out of the table.
    if (raw.x > kTiles || raw.y > kTiles) return;
    for (size_t i = 0; i < item->element.size(); ++i) {
        SlgMapPlacement& placement = item->element[i];
        const int own = placement.guid > 0 ? placement.guid : int(i + 1);
        if (own != guid) continue;
        placement.posX = units.x;
        placement.posY = units.y;
        return;
    }
    // Reached when the element has no placement yet, either just after it was added or at the
    // first drop of one that was added beyond the template.
    item->element.push_back({.guid = guid, .element_id = configId, .posX = units.x, .posY = units.y});
}

void CCslgMapEditeUI::onAddMapItem() {
    if (!selected() || m_nSelectElement == 0) return;
    const int guid = m_nMaxElementId + 1;
    // The new element appears at the middle of the visible panel, wherever that lies on the
    // template. It isn't snapped to a tile and flags no tiles until it is dragged and dropped.
    const Vec2 centre =
        panMain_->convertToWorldSpace({panMain_->getContentWidth() / 2, panMain_->getContentHeight() / 2});
    Node* node = addMapElementByConfigId(m_nSelectElement, guid, panMap_->convertToNodeSpace(centre));
    if (!node) return;
    // The guid counts as used only once the node exists, so a failed addition leaves no gap.
    m_nMaxElementId = guid;
    setSelectElementObj(node);
    updateSelectDataElemt(*node);
}

void CCslgMapEditeUI::onDelMapItem() {
    SlgMapTemplate* item = selected();
    if (!item || !m_selectElemObj) return;
    // The footprint is worked out from the node's position, so its tiles must be freed before
    // delSelectDataElemt removes the node.
    for (const SlgGrid& tile : getCurSelectElementBlock()) setGridBlock(tile.x, tile.y, 0);
    delSelectDataElemt();
}

void CCslgMapEditeUI::delSelectDataElemt() {
    SlgMapTemplate* item = selected();
    if (!item || !m_selectElemObj) return;
    int guid = 0;
    for (const auto& [id, element] : m_tCurMapElement) {
        if (element.node == m_selectElemObj) guid = id;
    }
    m_selectElemObj->removeFromParent();
    m_tCurMapElement.erase(guid);
    // An element can be deleted in the middle of a drag; ending the drag here makes the later
    // onDragEnded return without touching the node.
    if (m_MoveElemObj == m_selectElemObj) m_MoveElemObj = nullptr, drag_.reset();
    m_selectElemObj = nullptr;
    std::erase_if(item->element, [guid, i = 0](const SlgMapPlacement& placement) mutable {
        ++i;
        return (placement.guid > 0 ? placement.guid : i) == guid;
    });
}

// ---- Dragging

bool CCslgMapEditeUI::onElementTouch(Node& node, const Touch& touch) {
    // A press only selects the element; lifting waits for the first move, so a plain click changes
    // neither position nor flags. The touch id is kept so that a second finger can't move or end
    // this drag.
    if (m_isEditeBlock) return false;
    setSelectElementObj(&node);
    drag_.reset();
    m_MoveElemObj = nullptr;
    pressedOn_ = touch.id;
    return true;
}

void CCslgMapEditeUI::onDragMoved(const Touch& touch) {
    if (!m_selectElemObj || pressedOn_ != touch.id) return;
    const Vec2 at = panElement_->convertToNodeSpace(touch.location);
    if (!m_MoveElemObj) {
        // The first move lifts the element: its footprint is freed, and kept to be put back if the drag is cancelled.
        m_MoveElemObj = m_selectElemObj;
        // The gap between element and finger is kept for the whole drag. With the element at (500,
        // 300) and the finger at (520, 340) it is (-20, -40), so a finger at (600, 400) puts the
        // element at (580, 360).
        m_dropDiff = m_MoveElemObj->getPosition() - at;
        Drag started{.touchId = touch.id, .startPos = m_MoveElemObj->getPosition()};
        for (const SlgGrid& tile : getCurSelectElementBlock()) {
            // The flag must be read before the next line sets it to 0, or a cancelled drag would
            // have nothing to put back.
            started.startFootprint.emplace_back(tile, getGridBlock(tile.x, tile.y));
            setGridBlock(tile.x, tile.y, 0);
        }
        drag_ = std::move(started);
    }
    // With Ctrl held the same gesture scrolls the view, so the element stays where it is.
    if (!m_bCtrlKeyPress) m_MoveElemObj->setPosition(at + m_dropDiff);
    // The previous preview is repainted first, so tiles that the footprint has left show their
    // stored flags again.
    restorePreview();
    m_tLastDropBlock = getCurSelectElementBlock();
    for (const SlgGrid& tile : m_tLastDropBlock) setGridColor(tile.x, tile.y, kPreviewColour);
}

void CCslgMapEditeUI::restorePreview() {
    for (const SlgGrid& tile : m_tLastDropBlock) setGridColor(tile.x, tile.y);
    m_tLastDropBlock.clear();
}

void CCslgMapEditeUI::onDragEnded(const Touch& touch, bool cancelled) {
    if (pressedOn_ != touch.id) return;
    pressedOn_.reset();
    Node* moved = m_MoveElemObj;
    m_MoveElemObj = nullptr;
    restorePreview();
    if (!moved || !drag_) return;
    const Drag drag = std::move(*drag_);
    drag_.reset();
    if (cancelled) {
        // Nothing was dropped: the element and the flags under it are as they were.
        moved->setPosition(drag.startPos);
        for (const auto& [tile, flag] : drag.startFootprint) setGridBlock(tile.x, tile.y, flag);
        return;
    }
    const SlgMapElementRow* row = rowOf(*moved);
    const SlgGrid tile = elementPosToGrid(moved->getPosition());
    // Snaps to the far corner of the tile: tile (3, 4) gives 3 and 4 grid lengths. The catalogue's
    // offset is added afterwards, in element-layer units.
    const Vec2 snapped = elementPosToGridCenter({double(tile.x * SlgMapGridLen), double(tile.y * SlgMapGridLen)});
    moved->setPosition(row ? snapped + Vec2{double(row->offset.x), double(row->offset.y)} : snapped);
    // The footprint is taken from the final position, offset included, and its tiles get flag 1
    // whatever they held before. The placement is written last, so the table stores the snapped
    // position.
    for (const SlgGrid& covered : getCurSelectElementBlock()) setGridBlock(covered.x, covered.y, 1);
    updateSelectDataElemt(*moved);
}

// ---- Keys

void CCslgMapEditeUI::onKey(const KeyEvent& event) {
    if (isDirty()) return;
    if (event.key == Key::LeftCtrl) {
        m_bCtrlKeyPress = event.pressed;
        // Left Ctrl does three jobs: it lets the view scroll by touch, holds a lifted element
        // still, and makes a tap on a flagged tile set 5. Saving and deleting act when their key
        // is released.
        scv_->setTouchEnabled(m_bCtrlKeyPress);
    } else if (event.key == Key::Character && event.character == 's' && !event.pressed && m_bCtrlKeyPress) {
        saveAllMapData(true);
    } else if (event.key == Key::Delete && !event.pressed) {
        onDelMapItem();
    }
}
