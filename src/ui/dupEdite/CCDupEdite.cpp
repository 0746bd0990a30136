/*
 * Keeps one dungeon record open in memory and shows it three ways: as a row in the list, as form
 * fields and as a map panel on the canvas. Choosing a dungeon ends in buildCanvas, which reads the
 * record from its file again, so edits that should survive must be written before that. Map
 * drawings and placements are joined by area id, stored as the node's tag. Saving produces the
 * dungeon file and the server module, and the save methods hand back a failed path or an empty
 * string for toastSaved to show.
 */
#include "ui/dupEdite/CCDupEdite.h"

#include <cmath>

#include "Game.h"
#include "engine/core/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/Files.h"
#include "engine/render/Pictures.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "engine/widget/Widget.h"
#include "ui/common/ComTipUI.h"
#include "ui/common/WheelZoom.h"
#include "ui/common/text_ext.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"

namespace {

constexpr Size kCanvasInner = {40000, 40000};
/// Where the dungeon panel stands on the canvas, and the canvas point that the view's lower left corner shows.
constexpr Vec2 kPanelAt = {2048, 2048};
// The panel's corner appears 200 units in from the view's corner on both axes, since 2048 - 1848 =
// 200, so the map's left and lower edges are in sight when a dungeon opens.
constexpr Vec2 kViewCorner = {1848, 1848};
// Added to the width and the height of the selection mark, so that it reaches past the area's
// pictures.
constexpr double kMarkMargin = 13;

// Text that gives no finite number yields nullopt, and the caller decides what that means. A
// fraction is cut toward zero, so 12.7 becomes 12.
std::optional<int> numberIn(const std::string& text) {
    const std::optional<double> number = Value(text).toNumber();
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return int(*number);
}

Vec2 ceilOf(Vec2 point) {
    return {std::ceil(point.x), std::ceil(point.y)};
}

}  // namespace

CCDupEdite::CCDupEdite() {
    // A page of the shell: of the page kind, without a dark layer of its own or a touch that it swallows.
    loadLayout("ui/dupEdite/CCDupEdite");
    storeViewType(ViewType::pageScr);
    getRoot().setLocalZOrder(-10);
    ScrollView& canvas = at<ScrollView>("panMain/panDupArea/scvDupView");
    canvas_ = canvas;
    // Touch scrolling stays off until left Ctrl goes down (see onKey), so that an ordinary drag
    // goes to the areas and handles.
    canvas.setTouchEnabled(false);
    canvas.setInnerContainerSize(kCanvasInner);
    // The wheel zooms the map wherever it turns over the canvas, also over the areas, which take the touches.
    listenToWheel(canvas, *this, {this, [this](double notches) { zoom(notches); }});
    inputDispatcher().addKeyListener({this, [this](const KeyEvent& event) { onKey(event); }});
    bindFields();
    onClick("panMain/panDupArea/panDupInfo/btnSaveArea", [this] { toastSaved(saveCurDupConfig()); });
    onClick("panMain/panDupArea/btnSaveAllDup", [this] { toastSaved(saveAllDupConfig()); });
    startUp();
}

// Clearing the selection makes rebuildDupList fall back to the first listed dungeon, whatever was
// open before.
void CCDupEdite::showView() {
    m_nSelectDupId = 0;
    setVisible(true);
    startUp();
}

void CCDupEdite::hideView() {
    setVisible(false);
}

void CCDupEdite::destroy(Task closed) {
    UIer::destroy(closed);
    pictures().removeUnused();
}

// ---- Start-up and the lists

void CCDupEdite::startUp() {
    // The lists are attached once, while the data below is read again on each showView.
    if (!listsMade_) {
        listsMade_ = true;
        dupList_.attach(at("panMain/panDupArea/scvDupList"), {at("itemDup")}, {this, &CCDupEdite::fillDupRow});
        areaList_.attach(at("panMain/panDupArea/lvAreaList"), {at("itemArea")}, {this, &CCDupEdite::fillAreaRow});
    }
    // The catalogue has to be there before the canvas is built, because drawArea looks up an
    // area's pictures in it.
    loadAreaCatalogue();
    loadDupList();
    rebuildDupList();
}

// The map and the id vector are filled together and hold the same ids: the map serves drawArea,
// the vector keeps the file's order for the list. A repeated id is taken once, and an area that
// cannot be read is left out of both.
void CCDupEdite::loadAreaCatalogue() {
    m_tAllAreaConfig.clear();
    m_tAreaIds.clear();
    for (int id : dup_files::readIdList(dup_files::kAreaIds)) {
        if (m_tAllAreaConfig.contains(id)) continue;
        std::optional<AreaData> area = dup_files::readArea(id);
        if (!area) continue;
        m_tAllAreaConfig.emplace(id, std::move(*area));
        m_tAreaIds.push_back(id);
    }
    areaList_.setDataList(m_tAreaIds);
}

// Opens each dungeon's file for its name and finds the highest id on the way. Ids 1, 4 and 3 give
// a maximum of 4, so addDup hands out 5 next; an empty list gives 0, and the first dungeon becomes
// 1.
void CCDupEdite::loadDupList() {
    m_mainDupConfig.clear();
    m_nMaxDupId = 0;
    for (int id : dup_files::readIdList(dup_files::kDupIds)) {
        m_mainDupConfig.push_back({id, loadDupConfig(id).name});
        m_nMaxDupId = std::max(m_nMaxDupId, id);
    }
}

// Keeps the selection while it is still listed, else takes the first dungeon, or 0 when there is
// none. Because buildCanvas then replaces the open record with the saved one, redrawDupList is the
// call to use when only the rows have changed.
void CCDupEdite::rebuildDupList() {
    const bool listed = std::ranges::count(m_mainDupConfig, m_nSelectDupId, &DupEntry::id) > 0;
    if (!listed) m_nSelectDupId = m_mainDupConfig.empty() ? 0 : m_mainDupConfig.front().id;
    redrawDupList();
    buildCanvas(m_nSelectDupId);
}

void CCDupEdite::redrawDupList() {
    std::vector<DupEntry> rows = m_mainDupConfig;
    rows.push_back({});  // The row that adds a dungeon.
    dupList_.setDataList(std::move(rows));
}

// Id 0 marks the adding row; addDup counts up before it uses an id, so no dungeon of its making
// gets 0.
void CCDupEdite::fillDupRow(Node& row, const DupEntry& entry, int) {
    const bool adding = entry.id == 0;
    for (const char* part : {"txtName", "btnSelect", "btnDel"}) row.at(part).setVisible(!adding);
    row.at("btnAdd").setVisible(adding);
    if (adding) {
        onClick(row.at("btnAdd"), [this] { addDup(); });
        return;
    }
    row.at<Text>("txtName").setString(entry.name.empty() ? formatText("id=%d", entry.id) : entry.name);
    row.at<Button>("btnSelect").changeEnabled(entry.id != m_nSelectDupId);
    onClick(row.at("btnSelect"), [this, id = entry.id] { selectDup(id); });
    onClick(row.at("btnDel"), [this, id = entry.id] { askToDeleteDup(id); });
}

void CCDupEdite::fillAreaRow(Node& row, const int& areaId, int) {
    row.at<Text>("labName").setString(formatText("区域id = %d", areaId));
    onClick(row.at("btnUse"), [this, areaId] { useArea(areaId); });
}

// ---- Dungeons

void CCDupEdite::selectDup(int id) {
    if (id == m_nSelectDupId) return;
    // Has to come before buildCanvas, which reads the next record over the current one.
    saveCurDupConfig();
    m_nSelectDupId = id;
    redrawDupList();
    buildCanvas(id);
}

void CCDupEdite::addDup() {
    // The dungeon selected so far is written first, so that a new one loses none of its edits.
    saveCurDupConfig();
    // A deletion does not lower the counter, so an id freed since the list was last loaded is not
    // given out again.
    m_nSelectDupId = ++m_nMaxDupId;
    m_mainDupConfig.push_back({m_nSelectDupId, ""});
    // When no file exists for the new id, the canvas opens on the default record from
    // loadDupConfig. The dungeon file appears with its first save, while the id list is written
    // right here.
    rebuildDupList();
    saveAllDupIdsConfig();
}

void CCDupEdite::askToDeleteDup(int id) {
    showComTip({.sTip = "是否确定删除？", .fCallBack2 = {this, [this, id] { deleteDup(id); }}});
}

// The id is looked up afresh because the answer to the question comes later; an id that is no
// longer listed changes nothing.
void CCDupEdite::deleteDup(int id) {
    const auto found = std::ranges::find(m_mainDupConfig, id, &DupEntry::id);
    if (found == m_mainDupConfig.end()) return;
    const size_t index = found - m_mainDupConfig.begin();
    m_mainDupConfig.erase(found);
    if (id == m_nSelectDupId) {
        // The deleted dungeon's files are never written again.
        m_CurDupConfig.reset();
        // After the erase, `index` names the entry that followed the deleted one, or lies past the
        // end. Of three dungeons, deleting index 2 leaves two, and min(2, 1) selects index 1;
        // deleting index 0 selects the former second.
        m_nSelectDupId = m_mainDupConfig.empty() ? 0 : m_mainDupConfig[std::min(index, m_mainDupConfig.size() - 1)].id;
    } else {
        // The list is built again from the saved files: the open dungeon is written first, as on every switch.
        saveCurDupConfig();
    }
    rebuildDupList();
    saveAllDupIdsConfig();
    deleteDupConfigFile(id);
}

// ---- The canvas

void CCDupEdite::buildCanvas(int id) {
    // References into the old canvas are dropped first, so that no later key or touch acts on the
    // former dungeon's drawings.
    m_selectNodeObj = {};
    m_MoveNodeObj = {};
    m_dropDiff.reset();
    ScrollView& canvas = *canvas_;
    canvas.removeAllChildren();
    m_oPanDupView = {};
    if (id == 0) {
        m_CurDupConfig.reset();
        fillFields();
        return;
    }
    // The record must be in place before the calls below, which take the size, the background and
    // the field texts from it.
    m_CurDupConfig = loadDupConfig(id);
    // A fresh clone each time, so the former dungeon's zoom, size and drawings do not carry over.
    const Ref<Node> panel = at("panDupView").deepClone<Node>();
    panel->setAnchorPoint({0, 0});
    canvas.addChild(panel);
    m_oPanDupView = *panel;
    makeTarget(panel->at("panDragTop"), DupTouchTarget::Dup_drag_top);
    makeTarget(panel->at("panDragRight"), DupTouchTarget::Dup_drag_Right);
    makeTarget(panel->at("panDragConner"), DupTouchTarget::Dup_drag_coner);
    panel->setPosition(kPanelAt);
    canvas.setInnerContainerPosition(-kViewCorner);
    sizePanel();
    drawFarBg();
    fillFields();
    // Taken by reference, because drawArea writes the measured size back into the placement.
    for (MysteryAreaPlace& place : m_CurDupConfig->areaList) drawArea(place);
}

// Copies the record's size to the panel. It must follow each change of `wid` or `hei`, because
// changeMapSize starts from the panel's size and dragTo from the handles' positions.
void CCDupEdite::sizePanel() {
    if (!m_oPanDupView || !m_CurDupConfig) return;
    Node& panel = *m_oPanDupView;
    const double wid = m_CurDupConfig->wid, hei = m_CurDupConfig->hei;
    // The layout keeps the handles at the middle of the top edge, the middle of the right edge and the top right
    // corner.
    panel.setContentSize({wid, hei});
    panel.refreshLayout();
    at<Text>("panMain/panDupArea/labWidth").setString(formatText("宽：%d", m_CurDupConfig->wid));
    at<Text>("panMain/panDupArea/labHeight").setString(formatText("高：%d", m_CurDupConfig->hei));
}

// Runs on each edit of the number field, so a number without a picture, such as a half-typed one,
// merely hides the background. The picture keeps its own size, whatever the map's size is.
void CCDupEdite::drawFarBg() {
    if (!m_oPanDupView || !m_CurDupConfig) return;
    auto& picture = m_oPanDupView->at<ImageView>("imgFarBg");
    const std::string path = m_CurDupConfig->farBgPath();
    const bool shown = m_CurDupConfig->farbg != 0 && files().isFileExist(path);
    picture.setVisible(shown);
    if (!shown) return;
    picture.loadTexture(path);
    picture.ignoreContentAdaptWithSize(true);
    picture.setAnchorPoint({0, 0});
    picture.setPosition(0, 0);
}

void CCDupEdite::fillFields() {
    const mainDupConfig shown = m_CurDupConfig.value_or(mainDupConfig{});
    at<Text>("panMain/panDupArea/panDupInfo/labDupId").setString(formatText("副本Id:%d", m_nSelectDupId));
    at<TextField>("panMain/panDupArea/panDupInfo/tfDupName").setString(shown.name);
    at<TextField>("panMain/panDupArea/panDupInfo/tfDupPassDes").setString(shown.passdes);
    at<TextField>("panMain/panDupArea/panDupInfo/tfDupEnter").setString(std::to_string(shown.enterNodeId));
    at<TextField>("panMain/panDupArea/panDupInfo/tfFarBg").setString(std::to_string(shown.farbg));
    at<TextField>("panMain/panDupArea/panDupInfo/tfVersion").setString(std::to_string(shown.version));
    if (!m_CurDupConfig) {
        at<Text>("panMain/panDupArea/labWidth").setString("宽：");
        at<Text>("panMain/panDupArea/labHeight").setString("高：");
    }
}

// Builds two nested nodes: the outer one stands at the placement's x and y and is what a drag
// moves, while the inner one carries the area's own offset and scale from `mapInfo`.
void CCDupEdite::drawArea(MysteryAreaPlace& place) {
    if (!m_oPanDupView) return;
    const auto found = m_tAllAreaConfig.find(place.id);
    // An area that the catalogue lacks is not drawn, yet its placement stays in the record.
    if (found == m_tAllAreaConfig.end()) return;
    const AreaData& area = found->second;
    const Ref<Node> drawing = at("itemAreaMap").deepClone<Node>();
    Node& content = drawing->at("itemContent");
    Node& mark = content.at("panSelect");
    mark.setVisible(false);
    // dragTo and removeSelectedArea find the placement by this tag, which is unambiguous because
    // useArea admits an area once.
    content.setTag(place.id);
    makeTarget(content, DupTouchTarget::Dup_area);
    m_oPanDupView->at("panAreaList").addChild(drawing);

    // Grows from the template's size until it encloses the right and upper edge of each piece: a
    // picture 512 wide at x = 300 needs 812. A piece needs three numbers, for picture, x and y;
    // shorter ones are passed over.
    Size size = content.getContentSize();
    for (const std::vector<int>& piece : area.bg) {
        if (piece.size() < 3) continue;
        const Ref<ImageView> image = at<ImageView>("itemAreaBg").deepClone<ImageView>();
        image->loadTexture(AreaData::bgPath(piece[0]));
        image->ignoreContentAdaptWithSize(true);
        image->setAnchorPoint({0, 0});
        image->setPosition(piece[1], piece[2]);
        content.addChild(image);
        size.width = std::max(size.width, piece[1] + image->getContentWidth());
        size.height = std::max(size.height, piece[2] + image->getContentHeight());
    }
    // The stored size is the one before the scale of `mapInfo` is applied.
    place.wid = int(size.width);
    place.hei = int(size.height);

    drawing->setPosition(place.x, place.y);
    content.setAnchorPoint({0, 0});
    content.setContentSize(size);
    content.setPosition(area.mapInfo.x, area.mapInfo.y);
    content.setScale(area.mapInfo.scale / 100);
    mark.setContentSize({size.width + kMarkMargin, size.height + kMarkMargin});
    mark.setPosition(size.width / 2, size.height / 2);
}

void CCDupEdite::useArea(int areaId) {
    if (!m_CurDupConfig) return;
    // A second placement would stand twice in the dungeon, with each of its server clauses twice.
    if (std::ranges::count(m_CurDupConfig->areaList, areaId, &MysteryAreaPlace::id) > 0) {
        Game.tipMsg(formatText("区域%d已放置在副本中", areaId));
        return;
    }
    // The reference from back() is used at once and not kept, since a later push_back may move the
    // elements.
    m_CurDupConfig->areaList.push_back({.id = areaId});
    drawArea(m_CurDupConfig->areaList.back());
}

void CCDupEdite::removeSelectedArea() {
    if (!m_selectNodeObj || !m_CurDupConfig) return;
    Node& content = *m_selectNodeObj;
    std::vector<MysteryAreaPlace>& places = m_CurDupConfig->areaList;
    const auto placed = std::ranges::find(places, content.getTag(), &MysteryAreaPlace::id);
    if (placed != places.end()) places.erase(placed);
    // The selected node is the inner content, so its parent has to go for the whole drawing to
    // disappear.
    if (content.getParent()) content.getParent()->removeFromParent();
    m_selectNodeObj = {};
}

// Takes differences, not sizes. A map 3 wide with dw = -10 gives max(1, -7) = 1.
void CCDupEdite::changeMapSize(int dw, int dh) {
    if ((dw == 0 && dh == 0) || !m_oPanDupView || !m_CurDupConfig) return;
    const Size size = m_oPanDupView->getContentSize();
    // The map keeps at least one pixel each way, so that its handles stay apart and reachable.
    m_CurDupConfig->wid = std::max(1, int(size.width) + dw);
    m_CurDupConfig->hei = std::max(1, int(size.height) + dh);
    sizePanel();
}

// A positive scroll shrinks the map: one notch at scale 1 gives 1 - 0.02 = 0.98. The limits apply
// only in the direction of travel, so a map that has passed one can still be brought back.
void CCDupEdite::zoom(double scroll) {
    if (!m_oPanDupView) return;
    const double scale = m_oPanDupView->getScale();
    if ((scroll < 0 && scale > 5) || (scroll > 0 && scale < 0.1)) return;
    m_oPanDupView->setScale(scale - 0.02 * scroll);
}

// ---- Touches

void CCDupEdite::makeTarget(Node& node, DupTouchTarget kind) {
    auto& listener = node.addComponent<TouchListener>(true);
    // Held weakly, as buildCanvas removes these nodes whenever it builds another dungeon.
    Weak<Node> target = node;
    listener.covers = {this, [target](Vec2 point) {
                           const auto* widget = dynamic_cast<const Widget*>(target.get());
                           return widget && widget->hitTest(point);
                       }};
    listener.onBegan = {this, [this, target, kind](const Touch&) {
                            // With left Ctrl down the canvas pans, and nothing on it is dragged.
                            if (m_bCtrlKeyPress || !target) return false;
                            if (kind == DupTouchTarget::Dup_area) select(*target);
                            return true;
                        }};
    listener.onMoved = {this, [this, target, kind](const Touch& touch) {
                            if (m_bCtrlKeyPress || !target) return;
                            // The first target to report a move claims the drag, and others ignore
                            // it until release clears the claim. This keeps overlapping areas from
                            // moving together.
                            if (!m_MoveNodeObj) m_MoveNodeObj = *target;
                            if (m_MoveNodeObj.get() == target.get()) dragTo(*target, kind, touch);
                        }};
    // The grip offset goes with the claim, or the next drag would start with the distance of this
    // one.
    const auto release = [this](const Touch&) {
        m_MoveNodeObj = {};
        m_dropDiff.reset();
    };
    listener.onEnded = {this, release};
    listener.onCancelled = {this, release};
}

void CCDupEdite::select(Node& content) {
    if (m_selectNodeObj && m_selectNodeObj.get() != &content) {
        if (Node* mark = m_selectNodeObj->find("panSelect")) mark->setVisible(false);
    }
    m_selectNodeObj = content;
    content.at("panSelect").setVisible(true);
}

void CCDupEdite::dragTo(Node& target, DupTouchTarget kind, const Touch& touch) {
    Node& moved = kind == DupTouchTarget::Dup_area ? *target.getParent() : target;
    const Vec2 point = moved.getParent()->convertToNodeSpace(touch.location);
    // The first move records where the node was gripped, so that it does not jump to the touch.
    // With the node at 500 and the touch at 505 the offset is 5; a touch at 530 then wants 525.
    if (!m_dropDiff) m_dropDiff = point - moved.getPosition();
    const Vec2 wanted = ceilOf(point - *m_dropDiff);
    switch (kind) {
        case DupTouchTarget::Dup_area: {
            moved.setPosition(wanted);
            if (!m_CurDupConfig) return;
            const auto placed = std::ranges::find(m_CurDupConfig->areaList, target.getTag(), &MysteryAreaPlace::id);
            if (placed == m_CurDupConfig->areaList.end()) return;
            placed->x = int(wanted.x);
            placed->y = int(wanted.y);
            return;
        }
        // A handle is not moved directly: the map grows by the distance, and the layout in
        // sizePanel puts the handle on the new edge. With the handle at 500 and 525 wanted, the
        // map gains 25, and the next move measures from 525.
        case DupTouchTarget::Dup_drag_top: changeMapSize(0, int(std::ceil(wanted.y - moved.getPosition().y))); return;
        case DupTouchTarget::Dup_drag_Right: changeMapSize(int(std::ceil(wanted.x - moved.getPosition().x)), 0); return;
        case DupTouchTarget::Dup_drag_coner:
            changeMapSize(int(std::ceil(wanted.x - moved.getPosition().x)),
                          int(std::ceil(wanted.y - moved.getPosition().y)));
            return;
    }
}

// ---- Keys and fields

void CCDupEdite::onKey(const KeyEvent& event) {
    // Ctrl is followed ahead of the visibility test, so that its state stays right when it is
    // released while the page is hidden.
    if (event.key == Key::LeftCtrl) {
        m_bCtrlKeyPress = event.pressed;
        canvas_->setTouchEnabled(m_bCtrlKeyPress);
        if (m_bCtrlKeyPress) m_MoveNodeObj = {};
        return;
    }
    // Commands run on key release, so Ctrl must still be down when s comes up.
    if (!isVisible() || event.pressed) return;
    if (event.key == Key::Character && event.character == 's' && m_bCtrlKeyPress) {
        toastSaved(saveCurDupConfig());
    } else if (event.key == Key::Delete) {
        removeSelectedArea();
    }
}

// onFieldChanged tells the fields apart by these same names; a new field needs an entry in both
// and a line in fillFields.
void CCDupEdite::bindFields() {
    for (const char* name : {"tfDupName", "tfDupPassDes", "tfDupEnter", "tfFarBg", "tfVersion"}) {
        auto& field = at<TextField>(formatText("panMain/panDupArea/panDupInfo/%s", name));
        Weak<TextField> held = field;
        onEvent(field, {this, [this, held](TextFieldEvent) {
                            if (held) onFieldChanged(*held);
                        }});
    }
}

void CCDupEdite::onFieldChanged(TextField& field) {
    if (!m_CurDupConfig) return;
    const std::string& text = field.getString();
    const std::string& name = field.getName();
    if (name == "tfDupName") {
        m_CurDupConfig->name = text;
        // The list holds its own copy of the name, which has to follow for the row to show it.
        for (DupEntry& entry : m_mainDupConfig) {
            if (entry.id == m_nSelectDupId) entry.name = text;
        }
        redrawDupList();
    } else if (name == "tfDupPassDes") {
        m_CurDupConfig->passdes = text;
    } else if (name == "tfDupEnter") {
        // Text without a finite number leaves the former value standing. The background number
        // falls to 0 instead, which hides the picture.
        if (const std::optional<int> number = numberIn(text)) m_CurDupConfig->enterNodeId = *number;
    } else if (name == "tfFarBg") {
        m_CurDupConfig->farbg = numberIn(text).value_or(0);
        drawFarBg();
    } else if (name == "tfVersion") {
        if (const std::optional<int> number = numberIn(text)) m_CurDupConfig->version = *number;
    }
}

void CCDupEdite::toastSaved(const std::string& failed) {
    Game.tipMsg(failed.empty() ? std::string("保存成功") : "保存失败：" + failed);
}

// ---- Files

std::string CCDupEdite::saveCurDupConfig() {
    return m_CurDupConfig ? saveConfigToFile(*m_CurDupConfig) : std::string();
}

std::string CCDupEdite::saveAllDupIdsConfig() {
    std::vector<int> ids;
    for (const DupEntry& entry : m_mainDupConfig) ids.push_back(entry.id);
    const std::string_view name = dup_files::kDupIds;
    return dup_files::write(name, seriseIdList(ids)) ? std::string() : dup_files::moduleFolder() + std::string(name);
}

// Area data goes into the server modules, which is why a changed area calls for rewriting the
// dungeons that place it. A failure does not stop the loop; the first failed path is the one
// returned.
std::string CCDupEdite::saveAllDupConfig(std::optional<int> areaId) {
    std::string failed = saveAllDupIdsConfig();
    for (const DupEntry& entry : m_mainDupConfig) {
        const mainDupConfig record = loadDupConfig(entry.id);
        if (areaId && std::ranges::count(record.areaList, *areaId, &MysteryAreaPlace::id) == 0) continue;
        const std::string missed = saveConfigToFile(record);
        if (failed.empty()) failed = missed;
    }
    return failed;
}

// The server module is written even when the dungeon file fails, and the dungeon file's path is
// returned when both do.
std::string CCDupEdite::saveConfigToFile(const mainDupConfig& record) {
    const std::string module = dup_files::dupModule(record.id);
    std::string failed = dup_files::write(module, seriseDupConfig(record)) ? "" : dup_files::moduleFolder() + module;
    const std::string server = saveCurDupConfigForServer(record);
    if (failed.empty()) failed = server;
    // The next entry into the dungeon plays what was written.
    if (Game.mysteryLogicCom) Game.mysteryLogicCom->forgetDupConfig(record.id);
    return failed;
}

// Areas are read from their files, not from m_tAllAreaConfig, so the module gets what was saved
// after this page loaded its catalogue.
std::string CCDupEdite::saveCurDupConfigForServer(const mainDupConfig& record) {
    const std::string text = seriseDupServerModule(record, [](int areaId) { return dup_files::readArea(areaId); });
    return dup_files::writeServerModule(record.id, text) ? std::string() : dup_files::serverModulePath(record.id);
}

std::string CCDupEdite::seriseDupConfig(const mainDupConfig& record) const {
    // The leading :: is needed: inside the class the plain name finds this one-argument member,
    // which hides the free function.
    return ::seriseDupConfig(record, [this](int areaId) { return checkAreaConfigExist(areaId); });
}

void CCDupEdite::deleteDupConfigFile(int id) {
    dup_files::remove(dup_files::dupModule(id));
    dup_files::removeServerModule(id);
    if (Game.mysteryLogicCom) Game.mysteryLogicCom->forgetDupConfig(id);
}

// A missing file, as for a dungeon just added, gives the default record; text that does not parse
// gives it too, after a log line.
mainDupConfig CCDupEdite::loadDupConfig(int id) const {
    const std::optional<std::string> text = dup_files::read(dup_files::dupModule(id));
    if (!text) return defaultDupConfig(id);
    try {
        return fromValue<mainDupConfig>(parseMysteryData(*text));
    } catch (const std::exception& error) {
        printRelease("%s: %s", dup_files::dupModule(id), error.what());
        return defaultDupConfig(id);
    }
}

bool CCDupEdite::checkDupConfigExist(int id) const {
    return dup_files::exists(dup_files::dupModule(id));
}

bool CCDupEdite::checkAreaConfigExist(int areaId) const {
    return dup_files::exists(dup_files::areaModule(areaId));
}
