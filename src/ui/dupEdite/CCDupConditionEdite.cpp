/*
 * Shows the conditions of one logic process as rows and edits them in place, with input and picker
 * helpers that sit in a shared namespace. The process's vector is borrowed by pointer, and
 * refresh() turns it into a list of logic ids from which each row is filled. A keystroke goes from
 * the text field through the input bound to its panel to a store callback, which looks the
 * condition up by id and writes the parameter. Adding, deleting or changing a kind alters the
 * vector first and then refreshes, so rows hold ids and no pointers into it.
 */
#include "ui/dupEdite/CCDupConditionEdite.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "config/MysteryConfig.h"
#include "engine/text/Lettering.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "ui/common/UIer.h"
#include "ui/common/clicks.h"
#include "ui/common/text_ext.h"

namespace {

constexpr std::string_view kBackdrop = "panMain/panSelectBox";

}  // namespace

namespace dup_inputs {

namespace {

/// The width of the condition list's row that the inputs share.
constexpr double kMinInputWidth = 200;
constexpr double kMeasureFontSize = 20;

// Keeps the current input on the panel, so the text handler needs only the panel to find it. The
// width is the minimum to which the field shrinks back when its text gets shorter.
struct BoundInput : Component {
    using Component::Component;
    Input input;
    double width = 0;
};

void showInput(TextField& field, const Input& input) {
    field.setPlaceHolder(input.hint);
    field.setString(textOfValue(input.read()));
}

// Takes the larger of the row's width and the text's width: with 230 given, a text measuring 300
// widens field and panel to 300, and a text of 80 leaves both at 230.
void fitField(Node& panel, TextField& field, double width) {
    const double wanted = measureText(field.getString(), kMeasureFontSize).width;
    const double shown = std::max(width, wanted);
    field.setContentSize({shown, field.getContentHeight()});
    panel.setContentSize({shown, panel.getContentHeight()});
}

void onInputEdited(Node& panel, TextField& field) {
    auto* bound = panel.findComponent<BoundInput>();
    if (!bound) return;
    const Input& input = bound->input;
    const std::optional<Value> value = valueOfInput(field.getString(), input.kind);
    if (!value) {
        Game.tipMsg("参数只能是数字！！！！！");
        field.setString("");
        // Rejected text replaces the stored value with nil; the earlier number is not restored.
        input.store(Value());
    } else {
        input.store(*value);
    }
    // An empty field shows its hint.
    field.setPlaceHolder(input.hint);
    fitField(panel, field, bound->width);
    if (input.changed) input.changed();
}

}  // namespace

// For a room of 500, one input gets 480, two get 230 each, and three would get about 147 and are
// raised to 200, so together they exceed the room. The early return keeps a count of zero out of
// the division.
double inputWidth(double room, int count) {
    if (count <= 0) return room;
    return std::max(kMinInputWidth, room / count - 20);
}

std::optional<Value> valueOfInput(const std::string& text, const std::string& kind) {
    if (kind != "i") return Value(text);
    if (text.empty()) return Value();
    const std::optional<double> number = Value(text).toNumber();
    if (!number || !std::isfinite(*number)) return std::nullopt;
    // Whole numbers become integers, so 3.0 is stored as 3 while 2.5 stays real. The bound keeps
    // the cast within int64_t and in the range where a double holds each whole number exactly.
    if (*number == std::floor(*number) && std::abs(*number) < 1e15) return Value(int64_t(*number));
    return Value(*number);
}

std::string textOfValue(const Value& value) {
    if (value.isNil()) return {};
    if (value.isText()) return value.text();
    // Integers take this path too; %g drops trailing zeros, so 5 shows as "5" and 2.50 as "2.5".
    return formatText("%.14g", value.asReal());
}

// Panels are reused between calls, so everything that depends on the input is set again for each
// one, including the callbacks held in BoundInput.
void layoutInputs(ListView& list, Node& model, const std::vector<Input>& inputs, double width) {
    while (list.getItemCount() > int(inputs.size())) list.removeLastItem();
    while (list.getItemCount() < int(inputs.size())) {
        const Ref<Widget> copy = model.deepClone<Widget>();
        list.pushBackCustomItem(copy);
    }
    for (size_t i = 0; i < inputs.size(); ++i) {
        Widget& panel = *list.getItem(int(i));
        auto& field = panel.at<TextField>("tfInput");
        panel.setContentSize({width, panel.getContentHeight()});
        field.setAnchorPoint({1, 0});
        field.setPosition(width, 0);
        field.setContentSize({width, field.getContentHeight()});
        auto& bound = panel.component<BoundInput>();
        bound.input = inputs[i];
        bound.width = width;
        showInput(field, inputs[i]);
        fitField(panel, field, width);
        // One handler a field, replaced whenever the row is drawn again.
        Weak<Node> heldPanel = panel;
        // Both handles are weak and checked in the handler, which therefore neither keeps the
        // widgets alive nor touches one that is gone.
        Weak<TextField> heldField = field;
        onEvent(field, {&panel, [heldPanel, heldField](TextFieldEvent) {
                            if (heldPanel && heldField) onInputEdited(*heldPanel, *heldField);
                        }});
    }
    list.doLayout();
}

KindPicker::KindPicker(UIer& view, std::string_view pickerPath) : view_(view), path_(pickerPath) {
    bindClickFunc(view_.at(kBackdrop), {this, [this] { view_.at(kBackdrop).setVisible(false); }});
}

void KindPicker::open(Node& button, std::vector<int> kinds, std::function<std::string(int)> title,
                      std::function<void(int)> picked) {
    Node& backdrop = view_.at(kBackdrop);
    Node& picker = view_.at(path_);
    if (!made_) {
        made_ = true;
        list_.attach(picker, {view_.at("intemTypeBtn"), 1}, {this, &KindPicker::fillRow});
    }
    // Set before the list gets its data, because fillRow reads the title; rows read picked_ only
    // when clicked, so they use the callback of the latest opening.
    title_ = std::move(title);
    picked_ = std::move(picked);
    const Vec2 at = backdrop.convertToNodeSpace(button.convertToWorldSpace({0, 0}));
    // This also moves the picker itself away, so its own x must be set afterwards.
    for (const Ref<Node>& child : backdrop.getChildren()) child->setPositionX(10000);
    picker.setPositionX(at.x);
    backdrop.setVisible(true);
    list_.setDataList(std::move(kinds));
}

void KindPicker::fillRow(Node& row, const int& kind, int) {
    static_cast<Button&>(row).setTitleString(title_ ? title_(kind) : std::to_string(kind));
    bindClickFunc(row, {this, [this, kind] {
                            view_.at(kBackdrop).setVisible(false);
                            if (picked_) picked_(kind);
                        }});
}

}  // namespace dup_inputs

namespace {

constexpr std::string_view kList = "panMain/panDupArea/panNodeInfo/lstCondition";
constexpr std::string_view kPicker = "panMain/panSelectBox/lvCdnSelectBox";
/// The room that a condition row gives its inputs.
constexpr double kInputRoom = 500;

}  // namespace

CCDupConditionEdite::CCDupConditionEdite(UIer& view, DupLogicIdSource ids)
    : view_(view), ids_(std::move(ids)), picker_(view, kPicker) {
    list_.attach(view_.at(kList), {view_.at("itemCondition")}, {this, &CCDupConditionEdite::fillRow});
}

// Only the address of the vector is kept. The process must stay where it is in memory until
// clearView() or another call here replaces the pointer.
void CCDupConditionEdite::setProcessConditionData(Node& /*elementLayer*/, LogicProcessData& process) {
    cdns_ = &process.cdns;
    refresh();
}

void CCDupConditionEdite::clearView() {
    cdns_ = nullptr;
    refresh();
}

void CCDupConditionEdite::refresh() {
    list_.setDataList(dup_inputs::rowsOf(cdns_));
}

ConditionData* CCDupConditionEdite::find(int logicId) {
    return dup_inputs::entryOf(cdns_, logicId);
}

void CCDupConditionEdite::addCondition() {
    if (!cdns_) return;
    // The id is drawn before the vector is touched, so when none is left the list stays unchanged.
    const std::optional<int> id = ids_ ? ids_() : std::nullopt;
    if (!id) return;
    cdns_->push_back({.logicId = *id, .type = 1});
    refresh();
    // The add row comes last, so the new condition is one before it: with three conditions the
    // index is 2 and the add row is at 3.
    list_.jumpToItem(int(cdns_->size()) - 1, 1);
}

void CCDupConditionEdite::deleteCondition(int logicId) {
    if (!cdns_) return;
    std::erase_if(*cdns_, [logicId](const ConditionData& condition) { return condition.logicId == logicId; });
    refresh();
}

// Parameters are stored by position and read according to the kind, so old ones are dropped.
// Picking the kind already set clears them as well.
void CCDupConditionEdite::changeKind(int logicId, int type) {
    ConditionData* condition = find(logicId);
    if (!condition) return;
    condition->type = type;
    condition->params.clear();
    refresh();
}

// Id 0 marks the add row, so no condition may use it as its logic id.
void CCDupConditionEdite::fillRow(Node& row, const int& logicId, int) {
    const bool adding = logicId == 0;
    row.setTag(logicId);
    row.at("btnAddCondition").setVisible(adding);
    row.at("panInfo").setVisible(!adding);
    if (adding) {
        bindClickFunc(row.at("btnAddCondition"), {this, [this] { addCondition(); }});
        return;
    }
    ConditionData* condition = find(logicId);
    if (!condition) return;
    // A type without a config row shows its number as the title and gets no inputs; its stored
    // parameters are left alone.
    const MysteryConditionRow* kind = mysteryConditionConfig.find(condition->type);
    row.at<Text>("panInfo/labLogicId").setString(std::to_string(logicId));
    row.at<Button>("panInfo/btnCondition").setTitleString(kind ? kind->name : std::to_string(condition->type));
    // The id is copied into the handler because logicId is a reference to the row's data, which a
    // refresh replaces.
    bindClickFunc(row.at("panInfo/btnDel"), {this, [this, id = logicId] { deleteCondition(id); }});
    bindClickFunc(row.at("panInfo/btnCondition"),
                  {this, [this, id = logicId](Widget& button) { openKindPicker(button, id); }});

    std::vector<dup_inputs::Input> inputs;
    const size_t count = kind ? kind->param_des.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        // A parameter that has a description but no listed type is treated as text.
        const std::string type = i < kind->param_type.size() ? kind->param_type[i] : "s";
        const int id = logicId;
        inputs.push_back({.kind = type,
                          .hint = kind->param_des[i],
                          .read =
                              [this, id, i] {
                                  const ConditionData* shown = find(id);
                                  return shown && i < shown->params.size() ? shown->params[i] : Value();
                              },
                          .store =
                              [this, id, i](const Value& value) {
                                  ConditionData* shown = find(id);
                                  if (!shown) return;
                                  // Typing into the third input of an empty list grows it to three
                                  // entries, the first two nil. Later entries are never cut off.
                                  if (shown->params.size() <= i) shown->params.resize(i + 1);
                                  shown->params[i] = value;
                              }});
    }
    dup_inputs::layoutInputs(row.at<ListView>("panInfo/listParam"), view_.at("inPutPanel"), inputs,
                             dup_inputs::inputWidth(kInputRoom, int(count)));
}

std::vector<int> CCDupConditionEdite::pickerKinds() const {
    return mysteryConditionConfig.getIds();
}

void CCDupConditionEdite::openKindPicker(Node& button, int logicId) {
    picker_.open(
        button, pickerKinds(),
        [](int type) {
            const MysteryConditionRow* kind = mysteryConditionConfig.find(type);
            return kind ? kind->name : std::to_string(type);
        },
        [this, logicId](int type) { changeKind(logicId, type); });
}
