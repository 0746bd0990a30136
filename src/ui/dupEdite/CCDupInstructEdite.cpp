/*
 * Edits the instruction list of one logic process, both as rows with inputs and as markers on the
 * map's element layer. The caller lends the list through setProcessInstructData, and it is changed
 * in place. Rows, callbacks and markers know an instruction by its logicId and look it up on each
 * use, since inserting and deleting move the elements. Filling a row or changing an input
 * refreshes the marker from the parameters. A drag runs the other way: it writes the position
 * parameters, redraws the marker from them and rebuilds the rows when the touch ends.
 */
#include "ui/dupEdite/CCDupInstructEdite.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "config/EffMgrConfig.h"
#include "config/MysteryConfig.h"
#include "config/MysteryEntityConfig.h"
#include "engine/input/TouchListener.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/common/Spine.h"
#include "ui/common/UIer.h"
#include "ui/common/clicks.h"

namespace {

constexpr std::string_view kList = "panMain/panDupArea/panNodeInfo/lstInstruct";
constexpr std::string_view kPicker = "panMain/panSelectBox/lvInsSelectBox";
/// The room that an instruction row gives its inputs, the duration's included.
constexpr double kInputRoom = 600;
// Effects lie beneath the other markers, so a large one does not cover them.
constexpr int kEffectZ = 1;
constexpr int kMarkerZ = 99999;

// The kinds that get a marker on the map; the values are compared with InstructData::type.
enum Kind {
    eAdd_Effect = 3,
    eCall_Monster = 4,
    eGen_Award = 5,
    eCall_Npc = 7,
    eAdd_MapSpirit = 12,
    eEntity_Move = 15,
    eAdd_Zhiyin = 24,
    eGen_Com_Trigger = 29,
    eMove_Camera_Pos = 36,
    eMain_Playe_Move_Pos = 37,
};

/// The parameter (from 0) that holds a marker's x; y follows it. Absent for kinds without a marker.
std::optional<size_t> positionIndexOf(int type) {
    switch (type) {
        case eAdd_Effect:
        case eCall_Monster:
        case eGen_Award:
        case eCall_Npc:
        case eAdd_MapSpirit:
        case eEntity_Move:
        case eGen_Com_Trigger: return 1;
        case eAdd_Zhiyin:
        case eMove_Camera_Pos:
        case eMain_Playe_Move_Pos: return 0;
        default: return std::nullopt;
    }
}

// An index past the end reads as a default Value, so callers need no length test. That value is
// static because a reference to it is returned.
const Value& paramOf(const InstructData& instruct, size_t index) {
    static const Value kNone;
    return index < instruct.params.size() ? instruct.params[index] : kNone;
}

// Lengthens the list as needed: writing index 4 into a list of one leaves five entries, with
// default values at 1 to 3.
void setParam(InstructData& instruct, size_t index, Value value) {
    if (instruct.params.size() <= index) instruct.params.resize(index + 1);
    instruct.params[index] = std::move(value);
}

/// A row id of a parameter, which may be typed as a number or stored as digits.
std::optional<int> rowIdOf(const Value& value) {
    const std::optional<double> number = value.toNumber();
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return int(*number);
}

// Asks for the stored type, without the conversion that rowIdOf makes. It tells a coordinate, size
// or direction that is set from one that still has to be filled in.
bool holdsNumber(const Value& value) {
    return value.isNumber();
}

}  // namespace

// Directions 6 to 8 reuse the drawings of 4 to 2, mirrored: 7 gives variant 3 turned left to
// right. Other numbers pass through as their own variant.
std::pair<int, bool> CCDupInstructEdite::variantOfDirection(int direction) {
    switch (direction) {
        case 6: return {4, true};
        case 7: return {3, true};
        case 8: return {2, true};
        default: return {direction, false};
    }
}

CCDupInstructEdite::CCDupInstructEdite(UIer& view, DupLogicIdSource ids)
    : view_(view), ids_(std::move(ids)), picker_(view, kPicker) {
    list_.attach(view_.at(kList), {view_.at("itemInstruct")}, {this, &CCDupInstructEdite::fillRow});
}

// A pointer to the list inside `process` is kept until clearView or the next call, so `process`
// must live and stay in place that long. The old markers go before the new layer is taken; the
// refresh makes the new ones as rows are filled.
void CCDupInstructEdite::setProcessInstructData(Node& elementLayer, LogicProcessData& process, int nodeId,
                                                Vec2 nodePosition) {
    removeAllMarkers();
    elementLayer_ = elementLayer;
    inss_ = &process.inss;
    nodeId_ = nodeId;
    nodePosition_ = nodePosition;
    refresh();
}

// Has to run before the lent list goes away, since it lets go of the pointer to it.
void CCDupInstructEdite::clearView() {
    inss_ = nullptr;
    removeAllMarkers();
    refresh();
}

void CCDupInstructEdite::refresh() {
    list_.setDataList(dup_inputs::rowsOf(inss_));
}

// The pointer holds until the list next grows or shrinks, so callbacks keep the id and ask again.
InstructData* CCDupInstructEdite::find(int logicId) {
    return dup_inputs::entryOf(inss_, logicId);
}

// Null when no marker was made for the instruction, or when its node is gone.
Node* CCDupInstructEdite::getMarker(int logicId) const {
    const auto found = markers_.find(logicId);
    return found == markers_.end() ? nullptr : found->second.node.get();
}

// ---- The list

void CCDupInstructEdite::addInstruct() {
    if (inss_) insertInstruct(inss_->size());
}

// Without an id from the source nothing is inserted. An index past the end is lowered to the size,
// which appends: index 9 in a list of four becomes 4.
void CCDupInstructEdite::insertInstruct(size_t index) {
    if (!inss_) return;
    const std::optional<int> id = ids_ ? ids_() : std::nullopt;
    if (!id) return;
    index = std::min(index, inss_->size());
    inss_->insert(inss_->begin() + long(index), InstructData{.logicId = *id, .type = 1});
    refresh();
    list_.jumpToItem(int(index), 1);
}

void CCDupInstructEdite::deleteInstruct(int logicId) {
    if (!inss_) return;
    std::erase_if(*inss_, [logicId](const InstructData& instruct) { return instruct.logicId == logicId; });
    // The refresh takes care of the row, but the marker stands on the map and has to be removed
    // separately.
    removeMarker(logicId);
    refresh();
}

// Swaps the instruction with its neighbour; a step beyond either end of the list changes nothing.
void CCDupInstructEdite::moveInstruct(int logicId, int step) {
    if (!inss_) return;
    const auto found = std::ranges::find(*inss_, logicId, &InstructData::logicId);
    if (found == inss_->end()) return;
    const long index = found - inss_->begin();
    const long other = index + step;
    if (other < 0 || other >= long(inss_->size())) return;
    std::swap((*inss_)[size_t(index)], (*inss_)[size_t(other)]);
    refresh();
}

void CCDupInstructEdite::changeKind(int logicId, int type) {
    InstructData* instruct = find(logicId);
    if (!instruct) return;
    instruct->type = type;
    // Parameters mean something different in each kind, so none is kept. The marker goes too,
    // because makeMarker returns an existing node without comparing its template.
    instruct->params.clear();
    removeMarker(logicId);
    switch (type) {
        case eAdd_Effect: instruct->params.assign(5, Value("")); break;
        case eCall_Monster:
        case eGen_Award:
        case eCall_Npc:
        case eGen_Com_Trigger:
            // The first three parameters are the row id and the position, and the fourth is the id
            // of the node being edited. The position entries are not numbers yet, so placeAt fills
            // them in once the row id names a known row.
            instruct->params.assign(3, Value(""));
            instruct->params.push_back(Value(nodeId_));
            break;
        default: break;
    }
    refresh();
}

void CCDupInstructEdite::setSkip(int logicId, bool skip) {
    InstructData* instruct = find(logicId);
    if (!instruct) return;
    instruct->skip = skip ? 1 : 0;
    applyAwardRule(*instruct);
}

// An award row of type 1 cannot be skipped. The rule is applied when the skip box changes and when
// the award's marker is refreshed, because either the flag or the award id may be the last to
// change.
void CCDupInstructEdite::applyAwardRule(InstructData& instruct) {
    if (instruct.type != eGen_Award || instruct.skip != 1) return;
    const std::optional<int> id = rowIdOf(paramOf(instruct, 0));
    const MysteryAwardRow* award = id ? mysteryAwardConfig.find(*id) : nullptr;
    if (!award || award->type != 1) return;
    instruct.skip = 0;
    // Only the box is corrected. A refresh here would start filling rows from within fillRow,
    // which reaches this method through refreshMarker.
    for (Node* row : list_.getItems()) {
        if (row->getTag() != instruct.logicId) continue;
        if (auto* box = row->find<CheckBox>("panInfo/cbSkip")) box->setSelected(false);
    }
    Game.tipMsg("普通奖励无法跳过");
}

// A logicId of 0 stands for the row that adds an instruction, and that row shows nothing but its
// button.
void CCDupInstructEdite::fillRow(Node& row, const int& logicId, int index) {
    const bool adding = logicId == 0;
    row.setTag(logicId);
    row.at("btnAddInstruct").setVisible(adding);
    row.at("panInfo").setVisible(!adding);
    if (adding) {
        bindClickFunc(row.at("btnAddInstruct"), {this, [this] { addInstruct(); }});
        return;
    }
    InstructData* instruct = find(logicId);
    if (!instruct) return;
    const int id = logicId;
    // A type without a configuration row is still editable: the button shows its number, the skip
    // box is hidden, and the duration is the one input left.
    const MysteryInstructRow* kind = mysteryInstructConfig.find(instruct->type);
    row.at<Text>("panInfo/labLogicId").setString(std::to_string(id));
    row.at<Button>("panInfo/btnInstruct").setTitleString(kind ? kind->name : std::to_string(instruct->type));
    bindClickFunc(row.at("panInfo/btnInstruct"), {this, [this, id](Widget& button) { openKindPicker(button, id); }});
    bindClickFunc(row.at("panInfo/btnDel"), {this, [this, id] { deleteInstruct(id); }});
    bindClickFunc(row.at("panInfo/btnUp"), {this, [this, id] { moveInstruct(id, -1); }});
    bindClickFunc(row.at("panInfo/btnDown"), {this, [this, id] { moveInstruct(id, 1); }});
    bindClickFunc(row.at("panInfo/btnInsert"), {this, [this, index] { insertInstruct(size_t(index - 1)); }});
    auto& box = row.at<CheckBox>("panInfo/cbSkip");
    box.setVisible(kind && kind->can_skip == 1);
    box.setSelected(instruct->skip == 1);
    box.addEventListener({this, [this, id](CheckBox&, bool selected) { setSkip(id, selected); }});

    std::vector<dup_inputs::Input> inputs;
    const size_t count = kind ? kind->param_des.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        // A parameter that has a description but no type is entered as kind "s".
        inputs.push_back({.kind = i < kind->param_type.size() ? kind->param_type[i] : "s",
                          .hint = kind->param_des[i],
                          .read =
                              [this, id, i] {
                                  const InstructData* shown = find(id);
                                  return shown ? paramOf(*shown, i) : Value();
                              },
                          .store =
                              [this, id, i](const Value& value) {
                                  if (InstructData* shown = find(id)) setParam(*shown, i, value);
                              },
                          .changed = [this, id] { refreshMarker(id); }});
    }
    // The duration follows the parameters on each row but is stored in `time`, not in `params`. A
    // time of 0 is shown as no value.
    inputs.push_back({.kind = "i",
                      .hint = "执行时长（毫秒）",
                      .read =
                          [this, id] {
                              const InstructData* shown = find(id);
                              return shown && shown->time != 0 ? Value(shown->time) : Value();
                          },
                      .store =
                          [this, id](const Value& value) {
                              if (InstructData* shown = find(id)) shown->time = value.asInt(0);
                          },
                      .changed = [this, id] { refreshMarker(id); }});
    dup_inputs::layoutInputs(row.at<ListView>("panInfo/listParam"), view_.at("inPutPanel"), inputs,
                             dup_inputs::inputWidth(kInputRoom, int(inputs.size())));
    // This call is what puts the markers on the map after a refresh. It may also write default
    // positions into the instruction.
    refreshMarker(id);
}

// Higher groups come first, and ids rise within a group: id 9 of group 2 stands before id 3 of
// group 1.
std::vector<int> CCDupInstructEdite::pickerKinds() const {
    std::vector<int> kinds(mysteryInstructConfig.getIds().begin(), mysteryInstructConfig.getIds().end());
    std::ranges::stable_sort(kinds, [](int a, int b) {
        const int groupA = mysteryInstructConfig.get(a).group, groupB = mysteryInstructConfig.get(b).group;
        return groupA != groupB ? groupA > groupB : a < b;
    });
    return kinds;
}

void CCDupInstructEdite::openKindPicker(Node& button, int logicId) {
    picker_.open(
        button, pickerKinds(),
        [](int type) {
            const MysteryInstructRow* kind = mysteryInstructConfig.find(type);
            return kind ? kind->name : std::to_string(type);
        },
        [this, logicId](int type) { changeKind(logicId, type); });
}

// ---- Markers

void CCDupInstructEdite::removeMarker(int logicId) {
    const auto found = markers_.find(logicId);
    if (found == markers_.end()) return;
    if (found->second.node) found->second.node->removeFromParent();
    markers_.erase(found);
    // A drag of this marker ends with it, so that draggedId_ does not go on naming a marker that
    // was removed.
    if (draggedId_ == logicId) {
        draggedId_ = 0;
        grab_.reset();
    }
}

// The map is cleared after the loop; calling removeMarker inside it would erase entries under the
// iteration.
void CCDupInstructEdite::removeAllMarkers() {
    for (auto& [id, marker] : markers_) {
        if (marker.node) marker.node->removeFromParent();
    }
    markers_.clear();
    draggedId_ = 0;
    grab_.reset();
    dragMoved_ = false;
}

// Gives the instruction's marker node, making it on first use. elementLayer_ is used here without
// a test, so callers must have checked it, as refreshMarker does at its start.
Node& CCDupInstructEdite::makeMarker(const InstructData& instruct, const std::string& templateName, int zOrder,
                                     bool labelled) {
    Marker& marker = markers_[instruct.logicId];
    if (marker.node) return *marker.node;
    Ref<Node> made;
    if (templateName.empty()) {
        made = make<ImageView>();
    } else {
        made = view_.at(templateName).deepClone<Node>();
    }
    made->setAnchorPoint({0.5, 0.5});
    if (auto* widget = dynamic_cast<Widget*>(made.get())) widget->setTouchEnabled(true);
    if (labelled) {
        if (auto* label = made->find<Text>("labLogicId")) label->setString(formatText("logicId:%d", instruct.logicId));
    }
    elementLayer_->addChild(made, zOrder);
    marker.node = *made;
    // A new node holds no figure yet; a key left from an earlier node would make the caller skip
    // loading one.
    marker.madeFor.clear();
    // A drag on the marker moves it; the page hears the touch too, and leaves the move to this editor.
    auto& listener = made->addComponent<TouchListener>(true);
    Weak<Node> held = *made;
    listener.covers = {this, [held](Vec2 point) {
                           const auto* widget = dynamic_cast<const Widget*>(held.get());
                           return widget && widget->hitTest(point);
                       }};
    listener.onBegan = {this, [](const Touch&) { return true; }};
    listener.onMoved = {this, [this, id = instruct.logicId](const Touch& touch) {
                            // The first marker to move claims the drag until the touch ends; 0
                            // means that none is held.
                            if (draggedId_ == 0) draggedId_ = id;
                            onTouchMoved(touch);
                        }};
    listener.onEnded = {this, [this](const Touch& touch) { onTouchEnded(touch); }};
    listener.onCancelled = {this, [this](const Touch& touch) { onTouchEnded(touch); }};
    return *made;
}

// Returns the marker's position and fills a missing coordinate from the node's position, cut to a
// whole number, so drawing a marker can change the instruction. Each coordinate is judged alone: a
// number typed for x stays while y is filled in.
Vec2 CCDupInstructEdite::placeAt(InstructData& instruct, size_t xIndex) {
    if (!holdsNumber(paramOf(instruct, xIndex))) setParam(instruct, xIndex, Value(int(nodePosition_.x)));
    if (!holdsNumber(paramOf(instruct, xIndex + 1))) setParam(instruct, xIndex + 1, Value(int(nodePosition_.y)));
    return {paramOf(instruct, xIndex).asReal(), paramOf(instruct, xIndex + 1).asReal()};
}

// Shows a figure in a marker that makeMarker has made from a template with a `panDisplay` part. A
// size list with fewer than two numbers leaves the marker's size as it is.
void CCDupInstructEdite::dressFigure(Marker& marker, const std::string& spine, const std::string& idle, int variant,
                                     bool mirrored, const std::vector<int>& size) {
    Node& node = *marker.node;
    Node& display = node.at("panDisplay");
    if (size.size() >= 2) {
        node.setContentSize({double(size[0]), double(size[1])});
        display.setContentSize(node.getContentSize());
    }
    const std::string madeFor = formatText("%s#%d", spine, variant);
    // The figure is loaded again only when its name or variant changes, since this runs on each
    // step of a drag. Turning from direction 3 to 7 keeps variant 3 and therefore the key, which
    // is why the mirroring is set outside this test.
    if (marker.madeFor != madeFor) {
        marker.madeFor = madeFor;
        display.removeAllChildren();
        const Ref<Spine> figure = Spine::create(spine, {.ani = idle, .isLoop = true, .sub_file_idx = variant});
        display.addChild(figure);
    }
    if (!display.getChildren().empty()) {
        auto& figure = static_cast<Spine&>(*display.getChildren().front());
        figure.setPosition(display.getContentWidth() / 2, 0);
        figure.setFlippedX(mirrored);
    }
}

// Makes, updates or removes the marker to match the instruction; for kinds that name a configured
// thing in parameter 0, an unknown name or id removes it. It runs for each filled row, changed
// input and drag step, so work such as loading figures is kept behind the `madeFor` test, and it
// must not refresh the list.
void CCDupInstructEdite::refreshMarker(int logicId) {
    InstructData* instruct = find(logicId);
    if (!instruct || !elementLayer_) {
        removeMarker(logicId);
        return;
    }
    const int type = instruct->type;
    const std::optional<int> rowId = rowIdOf(paramOf(*instruct, 0));
    switch (type) {
        case eAdd_Effect: {
            const std::string name = paramOf(*instruct, 0).toString();
            if (name.empty() || !EffMgrConfig.contains(name)) return removeMarker(logicId);
            Node& node = makeMarker(*instruct, "itemShowInstruct", kEffectZ, true);
            node.setAnchorPoint({0.5, 0});
            node.setPosition(placeAt(*instruct, 1));
            Marker& marker = markers_[logicId];
            Node& display = node.at("panDisplay");
            if (marker.madeFor != name) {
                marker.madeFor = name;
                display.removeAllChildren();
                display.addChild(Spine::create(name));
            }
            if (!display.getChildren().empty()) {
                auto& effect = static_cast<Spine&>(*display.getChildren().front());
                const Rect bounds = effect.getSkeletonBounds();
                // Keeps the area that can be grabbed within reason for tiny and huge effects: a
                // width of 90 becomes 200, and 1000 becomes 600.
                const Size size{std::clamp(bounds.width, 200.0, 600.0), std::clamp(bounds.height, 200.0, 600.0)};
                node.setContentSize(size);
                display.setContentSize(size);
                effect.setPosition(size.width / 2, 0);
            }
            return;
        }
        case eCall_Monster:
        case eCall_Npc: {
            // At most one of the two pointers is set, because each lookup also tests the kind.
            const MysteryMonsterRow* monster =
                type == eCall_Monster && rowId ? mysteryMonsterConfig.find(*rowId) : nullptr;
            const MysteryNpcRow* npc = type == eCall_Npc && rowId ? mysteryNpcConfig.find(*rowId) : nullptr;
            if (!monster && !npc) return removeMarker(logicId);
            Node& node = makeMarker(*instruct, "itemShowInstruct", kMarkerZ, true);
            node.setAnchorPoint({0.5, 0});
            node.setPosition(placeAt(*instruct, 1));
            // The fifth parameter is the direction. A missing one is stored as 1, not just assumed
            // for the drawing.
            if (!holdsNumber(paramOf(*instruct, 4))) setParam(*instruct, 4, Value(1));
            const auto [variant, mirrored] = variantOfDirection(paramOf(*instruct, 4).asInt(1));
            if (monster) {
                dressFigure(markers_[logicId], monster->spine_name, monster->idle, variant, mirrored, monster->size);
            } else {
                dressFigure(markers_[logicId], npc->spine_name, npc->idle, variant, mirrored, npc->size);
            }
            return;
        }
        case eGen_Award: {
            const MysteryAwardRow* award = rowId ? mysteryAwardConfig.find(*rowId) : nullptr;
            if (!award) return removeMarker(logicId);
            Node& node = makeMarker(*instruct, "itemShowInstruct", kMarkerZ, true);
            node.setAnchorPoint({0.5, 0});
            node.setPosition(placeAt(*instruct, 1));
            dressFigure(markers_[logicId], award->spine_name, award->idle, 1, false, award->size);
            // The award id may just have changed to one that cannot be skipped while the flag was
            // already set.
            applyAwardRule(*instruct);
            return;
        }
        case eGen_Com_Trigger: {
            const MysteryComTriggerRow* trigger = rowId ? mysteryComTriggerConfig.find(*rowId) : nullptr;
            if (!trigger) return removeMarker(logicId);
            Node& node = makeMarker(*instruct, "itemShowInstruct", kMarkerZ, true);
            node.setAnchorPoint({0.5, 0});
            node.setPosition(placeAt(*instruct, 1));
            // The dungeon reads the trigger's direction from parameter 8 (parameter 5 is its kind).
            const auto [variant, mirrored] = variantOfDirection(paramOf(*instruct, 7).asInt(1));
            dressFigure(markers_[logicId], trigger->spine_name, trigger->idle, variant, mirrored, trigger->size);
            return;
        }
        case eAdd_MapSpirit: {
            const MysteryMapSpiritRow* spirit = rowId ? mysteryMapSpiritConfig.find(*rowId) : nullptr;
            if (!spirit) return removeMarker(logicId);
            // The cast relies on two things: makeMarker creates an ImageView when it gets no
            // template name, and changeKind removes the node of a former kind.
            auto& picture = static_cast<ImageView&>(makeMarker(*instruct, "", kMarkerZ, false));
            picture.setPosition(placeAt(*instruct, 1));
            Marker& marker = markers_[logicId];
            const std::string path = formatText("uires/mystery/map_spirit/%d.png", spirit->path);
            if (marker.madeFor != path) {
                marker.madeFor = path;
                picture.loadTexture(path);
            }
            picture.setAnchorPoint(spirit->anchor.size() == 2 ? Vec2{spirit->anchor[0], spirit->anchor[1]}
                                                              : Vec2{0.5, 0.5});
            if (spirit->scale9rect.size() == 4) {
                // A stretched picture needs a size from the instruction: the fourth parameter is
                // the width and the fifth the height, both 20 until they are set.
                if (!holdsNumber(paramOf(*instruct, 3))) setParam(*instruct, 3, Value(20));
                if (!holdsNumber(paramOf(*instruct, 4))) setParam(*instruct, 4, Value(20));
                const std::vector<int>& r = spirit->scale9rect;
                picture.ignoreContentAdaptWithSize(false);
                // Insets of the stretching rectangle x, y, width, height, from the picture's own size.
                picture.ignoreContentAdaptWithSize(true);
                // This must be the picture's own size, not the stretched size that an earlier pass
                // set at the end of this branch. For a picture of 100 × 60 and the rectangle 30,
                // 20, 40, 10, the insets are top 20, right 100 - 30 - 40 = 30, bottom 60 - 20 - 10
                // = 30 and left 30. A rectangle reaching past the picture gives 0, not a negative
                // inset.
                const Size natural = picture.getContentSize();
                picture.setCapInsets({.top = double(r[1]),
                                      .right = std::max(0.0, natural.width - r[0] - r[2]),
                                      .bottom = std::max(0.0, natural.height - r[1] - r[3]),
                                      .left = double(r[0])});
                picture.setContentSize({paramOf(*instruct, 3).asReal(), paramOf(*instruct, 4).asReal()});
            } else {
                picture.ignoreContentAdaptWithSize(true);
            }
            picture.setRotation(paramOf(*instruct, 5).asReal(0));
            return;
        }
        case eEntity_Move: {
            Node& node = makeMarker(*instruct, "itemMarkPos", kMarkerZ, true);
            node.setPosition(placeAt(*instruct, 1));
            return;
        }
        case eMove_Camera_Pos:
        case eMain_Playe_Move_Pos: {
            Node& node = makeMarker(*instruct, "itemMarkPos", kMarkerZ, true);
            // These kinds carry no row id, so the position starts at parameter 0. The index must
            // agree with positionIndexOf, which tells a drag where to write.
            node.setPosition(placeAt(*instruct, 0));
            return;
        }
        case eAdd_Zhiyin: {
            Node& node = makeMarker(*instruct, "itemZhiyin", kMarkerZ, true);
            node.setPosition(placeAt(*instruct, 0));
            Marker& marker = markers_[logicId];
            // The figure does not depend on the parameters, so the key merely records that it has
            // been added.
            if (marker.madeFor.empty()) {
                marker.madeFor = "zhiyin";
                const Ref<Spine> finger = Spine::create("zhiyin");
                finger->setPosition(node.getContentWidth() / 2, node.getContentHeight() / 2);
                node.addChild(finger);
            }
            return;
        }
        default: removeMarker(logicId); return;
    }
}

// ---- Dragging a marker

bool CCDupInstructEdite::onTouchMoved(const Touch& touch) {
    // The result says whether a marker is being dragged. It is true even when that marker or its
    // instruction can no longer be moved, so the touch still counts as taken.
    if (draggedId_ == 0) return false;
    Node* marker = getMarker(draggedId_);
    InstructData* instruct = find(draggedId_);
    const std::optional<size_t> xIndex = instruct ? positionIndexOf(instruct->type) : std::nullopt;
    if (!marker || !elementLayer_ || !xIndex) return true;
    const Vec2 point = elementLayer_->convertToNodeSpace(touch.location);
    // The grip offset keeps the marker from jumping to the touch. With the marker at 100 and the
    // first move at 108 the offset is 8; a touch at 150.5 then wants 142.5, which is stored as
    // 143.
    if (!grab_) grab_ = point - marker->getPosition();
    const Vec2 wanted = point - *grab_;
    setParam(*instruct, *xIndex, Value(int(std::ceil(wanted.x))));
    setParam(*instruct, *xIndex + 1, Value(int(std::ceil(wanted.y))));
    // The marker follows from the parameters just written, so its place on the map and the stored
    // numbers cannot drift apart.
    refreshMarker(draggedId_);
    dragMoved_ = true;
    return true;
}

void CCDupInstructEdite::onTouchEnded(const Touch&) {
    draggedId_ = 0;
    grab_.reset();
    // A tap without a move ends here. After a drag the rows are rebuilt once to show the new
    // coordinates, which spares rebuilding the inputs on each step.
    if (!dragMoved_) return;
    dragMoved_ = false;
    refresh();
}
