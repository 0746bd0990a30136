/*
 * Loads layouts and dresses up their widgets, either from codes stored in the layout or from
 * bindings given by a view. Once installed as the registry's hook, initWidgetExtensionData turns a
 * node's JSON list into text settings and effects, and the effects are remembered in a component
 * on that node. Bindings take the other way: bindWidgetList finds each widget, applies the fields
 * that are set and returns the widgets found by key. Both can put an animated actor on a widget,
 * under a fixed or numbered child name.
 */
#include "ui/common/layouts.h"

#include "config/EffMgrConfig.h"
#include "engine/core/Findings.h"
#include "engine/core/Json.h"
#include "engine/core/Services.h"
#include "engine/layout/LayoutData.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutRegistry.h"
#include "engine/widget/Button.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Text.h"
#include "ui/common/Actor.h"
#include "ui/common/Spine.h"
#include "ui/common/display.h"
#include "ui/common/text_ext.h"
#include "util/string_util.h"

namespace {

constexpr std::string_view kFlowLight = "btn_flow_light";
constexpr Size kFlowLightSize{120, 58};
constexpr double kEffectSettleTime = 0.01;

// Kept on the widget that bears the effects. The references are weak, so an effect removed
// elsewhere is not kept alive and its entry becomes null.
struct ExtensionEffects : Component {
    using Component::Component;
    std::vector<Weak<Node>> nodes;
};

Node* addFlowLight(Node& widget, int index) {
    const std::string name = formatText("%s%d", kFlowLight, index);
    // The numbered name marks what is already there, so applying the same codes again does not
    // stack a second light.
    if (widget.getChildByName(name)) return nullptr;
    Spine& light = widget.add(Spine::create(kFlowLight, {.ani = "animation"}));
    light.setName(name);
    light.fixParentCenterPos();
    // The light is stretched from its own 120 by 58 to the widget: one of 240 by 58 gets scales 2
    // and 1.
    light.setScaleX(widget.getContentWidth() / kFlowLightSize.width);
    light.setScaleY(widget.getContentHeight() / kFlowLightSize.height);
    return &light;
}

// Text codes are sorted out before effects, so an effect whose name begins with "LS" or "HS"
// cannot be reached from here. On a widget that is not a text they do nothing.
void applyCode(Node& widget, const std::string& code, int index) {
    if (code.empty() || code.starts_with("__") || code == "C1" || code == "C2") return;
    if (code == "L" || code.starts_with("LS") || code.starts_with("HS")) {
        auto* label = dynamic_cast<Text*>(&widget);
        if (!label) return;
        if (code == "L") return label->setGlow(true, label->getEffectColor());
        // The number follows the two letters: "LS6" gives a line spacing of 6.
        const double spacing = Value(code.substr(2)).asReal();
        return code[0] == 'L' ? label->setLineSpacing(spacing) : label->setLetterSpacing(spacing);
    }
    // Null means that nothing new was added, so only effects made by this call are recorded.
    if (Node* effect = code == kFlowLight ? addFlowLight(widget, index) : addAnim(widget, code, index)) {
        widget.component<ExtensionEffects>().nodes.push_back(effect);
    }
}

void addBoundActor(Node& widget, const SpineBinding& binding) {
    Actor& actor = widget.emplace<Actor>(binding.res);
    actor.setName("__actor");
    if (!binding.anim.empty()) actor.playSeq(binding.anim, {}, binding.bLastLoop);
    actor.setVisible(binding.bVisible);
    actor.setScale(binding.scale);
    actor.setPosition(binding.x, binding.y);
    if (!binding.bHide) return;
    // The actor is a child of the widget. Without switching the cascade off first, an opacity of 0
    // would hide it too.
    widget.setCascadeOpacityEnabled(false);
    widget.setOpacity(0);
}

// The order decides between fields that touch the same property. `pos` overrides `x` and `y`,
// `content` overrides `str`, and `opacity`, coming last, overrides the 0 that a spine's bHide
// sets. `custom` sees all the other fields applied except `opacity`. Fields meant for a widget or
// a text are skipped on other nodes.
void applyBinding(Node& node, const WidgetBinding& binding) {
    auto* widget = dynamic_cast<Widget*>(&node);
    auto* label = dynamic_cast<Text*>(&node);
    if (binding.handle) bindClickFunc(node, binding.handle, binding.click);
    if (binding.tag) node.setTag(*binding.tag);
    if (binding.bVisible) node.setVisible(*binding.bVisible);
    if (binding.str && (label || dynamic_cast<Button*>(&node))) widget->setContent(*binding.str);
    if (binding.x) node.setPositionX(*binding.x);
    if (binding.y) node.setPositionY(*binding.y);
    if (binding.bEnabled && widget) widget->changeEnabled(*binding.bEnabled);
    if (binding.bTouch && widget) widget->setTouchEnabled(*binding.bTouch);
    if (binding.pos) node.setPosition(*binding.pos);
    if (!binding.content.isNil() && widget) widget->setContent(binding.content);
    if (binding.color && label) changeColor(*label, *binding.color);
    if (binding.bSwallow && widget) widget->setSwallowTouches(*binding.bSwallow);
    if (binding.spine) addBoundActor(node, *binding.spine);
    if (!binding.exData.isNil()) node.setExData(binding.exData);
    if (binding.bGray) node.setGray(*binding.bGray);
    if (binding.zorder) node.setLocalZOrder(*binding.zorder);
    binding.custom(node);
    if (binding.opacity) node.setOpacity(*binding.opacity);
}

}  // namespace

Ref<Node> createLayoutNode(std::string_view path, std::optional<Size> size) {
    // The search starts behind the last slash, so dots in folder names survive: "ui/v1.2/box.json"
    // loads "ui/v1.2/box". A path without a slash is searched from its start, because npos + 1
    // wraps to 0.
    const size_t extension = path.find('.', path.rfind('/') + 1);
    Ref<Node> root = layoutLoader().load(path.substr(0, extension));
    if (root->getName().empty()) root->setName(getFileName(path));
    if (size) {
        root->setContentSize(*size);
        // Changing the size alone does not arrange the children for it.
        root->refreshLayout();
    }
    return root;
}

std::string layoutNameOf(const Node& root) {
    const auto* data = root.findComponent<LayoutData>();
    return data ? getFileName(data->layoutPath) : "";
}

Value getUserData(const Node& node) {
    const auto* data = node.findComponent<LayoutData>();
    const Value codes = data ? data->decodeExtensionData() : Value();
    // Nodes without data give an empty list, so callers can go through the result without a nil
    // check.
    return codes.isNil() ? Value::list() : codes;
}

void setUserData(Node& node, const Value& codes) {
    node.component<LayoutData>().setExtensionData(toJson(codes));
}

void initWidgetExtensionData(Node& widget, const std::string& json) {
    const Value codes = tryParseJson(json).value_or(Value());
    int index = 0;
    // The index is the code's place in the list, counted from 1 and including codes that make no
    // effect. It becomes part of the effect's name, so one effect listed twice gives two nodes: in
    // ["L", "glow"] the effect "glow" is named "glow2".
    for (const Value& code : codes.items()) applyCode(widget, code.text(), ++index);
}

void installExtensionData() {
    service<LayoutRegistry>().onExtensionData = initWidgetExtensionData;
}

std::vector<Weak<Node>> extensionEffectsOf(const Node& node) {
    const auto* effects = node.findComponent<ExtensionEffects>();
    return effects ? effects->nodes : std::vector<Weak<Node>>();
}

// Returns null when this effect and index are already on the node, when an "__itemEffect" node
// lacks its "addEffect" flag, or when the configuration has no such effect; only the last case is
// noted. The new actor stays hidden until it has been placed.
Actor* addAnim(Node& node, std::string_view effectName, int index) {
    const std::string name = formatText("%s%d", effectName, index);
    if (node.getChildByName(name)) return nullptr;
    if (node.getName() == "__itemEffect" && !node.getExData("addEffect").asBool()) return nullptr;
    const auto* row = EffMgrConfig.find(effectName);
    if (!row) {
        noteUnresolved("effect", effectName);
        printInfo("EFFECT NAME:%sNOT EXIST IN `EffMgrConfig` Please Config no it", effectName);
        return nullptr;
    }
    Actor& actor = node.emplace<Actor>(row->file_name,
                                       ActorParams{.ani = row->anim_name, .scale = row->scale, .animType = row->type});
    actor.setExData("fileName", effectName);
    actor.setName(name);
    actor.hide();
    // Skeletons with a list of animations play it in order and loop the last; all others play the
    // single named animation.
    if (row->type == ActorType::spine && !row->ani_list.empty()) {
        actor.playSeq(row->ani_list, {}, true);
    } else {
        actor.changeAnimation(row->anim_name, row->is_loop != 0, {}, true);
    }
    // An actor knows its size only after its first frame.
    const auto place = [&actor, size = node.getContentSize()] {
        actor.show();
        actor.align({0.5, 1}, {size.width / 2, size.height / 3});
    };
    actor.doSthDelay({&actor, place}, kEffectSettleTime);
    return &actor;
}

// Keys should be unique within a call, since a later binding replaces an earlier one of the same
// key in the result. Skipped widgets have no entry at all, so look a key up before using it. With
// `byName`, "sender" has no special meaning and is searched for like any other name.
BoundWidgets bindWidgetList(Node& root, std::initializer_list<WidgetBinding> bindings, bool byName) {
    BoundWidgets bound;
    for (const WidgetBinding& binding : bindings) {
        Node* node = byName                     ? root.find(binding.path)
                     : binding.path == "sender" ? &root
                                                : root.seekObjectByPath(binding.path);
        if (!node) continue;
        applyBinding(*node, binding);
        bound[std::string(binding.key.empty() ? binding.path : binding.key)] = node;
    }
    return bound;
}

// With "." as separator, "panel.title" is looked up as "panel/title". The result is null when the
// path leads nowhere or when there is neither a root nor a running scene.
Node* bindWidget(Node* root, std::string_view path, std::string_view separator) {
    if (!root) root = display::getRunningScene();
    Node* node =
        !root || path == "sender" ? root : root->seekObjectByPath(string_util::replaceAll(path, separator, "/"));
    if (auto* scrollView = dynamic_cast<ScrollView*>(node)) scrollView->setScrollBarEnabled(false);
    return node;
}
