/*
 * Builds a node tree from a layout's elements, children before parents. `build` makes a node with
 * the registry's factory, adopts its children, applies the attributes and finally calls `place`,
 * which turns placement attributes into axis rules. That step comes last because it reads the flow
 * rules, the scale and the children's shares set before it. `finish` then lays out the whole tree
 * and only after that hands over the extension data gathered on the way.
 */
#include "engine/layout/LayoutBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Json.h"
#include "engine/layout/Flow.h"
#include "engine/layout/LayoutData.h"
#include "engine/layout/Placement.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ListView.h"

namespace {

bool isPlacementAttribute(std::string_view name) {
    return std::ranges::any_of(kAxisAttributes, [name](const AxisAttributes& axis) {
        return name == axis.low || name == axis.high || name == axis.center || name == axis.position ||
               name == axis.length;
    });
}

/// "120", "50%" or "100%-40".
Length parseLength(std::string_view text) {
    // "100%-40" gives 1 and -40, the sign being part of the rest; "50%" gives 0.5 and 0.
    const size_t percent = text.find('%');
    if (percent == text.npos) return {0, LayoutValue::numberOf(text)};
    const std::string_view rest = text.substr(percent + 1);
    return {LayoutValue::numberOf(text.substr(0, percent)) / 100, rest.empty() ? 0 : LayoutValue::numberOf(rest)};
}

AxisRule readAxis(const LayoutElement& element, const AxisAttributes& names) {
    AxisRule rule;
    const auto read = [&](std::string_view name, std::optional<Length>& into) {
        const LayoutAttribute* attribute = element.find(name);
        if (!attribute) return;
        attribute->read([&] {
            const std::string_view text = attribute->value;
            // "2*" is a share of 2 and "*" a share of 1. "auto" sets nothing, yet `find` still
            // sees it, so later checks treat the length as given.
            if (name == names.length && text.ends_with('*')) {
                rule.share = text == "*" ? 1 : LayoutValue::numberOf(text.substr(0, text.size() - 1));
            } else if (name != names.length || text != "auto") {
                into = parseLength(text);
            }
        });
    };
    read(names.low, rule.low);
    read(names.high, rule.high);
    read(names.center, rule.center);
    read(names.position, rule.position);
    read(names.length, rule.length);
    // The two edges count as one way of placing, since together they stretch the element.
    if (int(rule.low || rule.high) + int(rule.center.has_value()) + int(rule.position.has_value()) > 1) {
        element.place.fail("only one of %s/%s, %s and %s may be given", names.low, names.high, names.center,
                           names.position);
    }
    if (rule.low && rule.high && element.find(names.length)) {
        element.place.fail("%s, %s and %s cannot all be given", names.low, names.high, names.length);
    }
    return rule;
}

double anchorFor(const AxisRule& rule) {
    // Both edges or neither put the anchor in the middle; a single edge puts it on that side.
    if (rule.low.has_value() == rule.high.has_value()) return 0.5;
    return rule.low ? 0 : 1;
}

/// Whether the flow hands out the room on that axis, and so cannot take its length from its content.
bool needsRoom(const Node& node, const FlowRules& flow, int axis) {
    if (axis != (flow.kind == FlowKind::Column ? kAxisY : kAxisX)) return false;
    // Justifying needs spare room, and a grid without a fixed number of columns needs a width to
    // count them in.
    if (flow.justify != FlowAlign::Start || (flow.kind == FlowKind::Grid && flow.columns == 0)) return true;
    return std::ranges::any_of(node.getChildren(), [axis](const Ref<Node>& child) {
        const Placement* placement = child->findComponent<Placement>();
        return placement && placement->axes[axis].share > 0;
    });
}

void adopt(Node& parent, const Ref<Node>& child) {
    auto* scrollView = dynamic_cast<ScrollView*>(&parent);
    auto* list = dynamic_cast<ListView*>(&parent);
    if (!scrollView || !child->isTemplate()) {
        // The parent gets a flow even when it is no row, column or grid, because `Flow` also
        // applies the children's own placements.
        Flow::of(parent);
        return parent.addChild(child);
    }
    scrollView->addFixedChild(child);
    if (auto* model = dynamic_cast<Widget*>(child.get()); list && model) list->setItemModel(model);
}

/// Of the children that stand for two states, only one may show.
void showRestingState(Node& node) {
    if (auto* box = dynamic_cast<CheckBox*>(&node)) box->showFocus(false);
    if (auto* button = dynamic_cast<Button*>(&node); button && button->getChildByName("txtUnable")) {
        button->changeEnabled(true);
    }
}

void checkFlowAttributes(Node& node, const LayoutElement& element) {
    for (const std::string_view name : {"gap", "padding", "columns", "justify", "items"}) {
        const LayoutAttribute* attribute = element.find(name);
        // An attribute laid over from another file is let pass, so shared attributes may reach a
        // node without a flow.
        if (!attribute || attribute->place.file != element.place.file) continue;
        if (Flow::of(node).rules().kind == FlowKind::None) attribute->place.fail("\"%s\" needs a flow", name);
    }
}

}  // namespace

Ref<Node> LayoutBuilder::buildRoot(const LayoutElement& root) {
    const Ref<Node> node = build(root, true);
    finish(*node);
    return node;
}

Ref<Node> LayoutBuilder::buildLoose(const LayoutElement& element) {
    const Ref<Node> node = build(element, false);
    finish(*node);
    // The placement had to take part in the layout, so it goes only now, and the position it gave
    // is cleared.
    node->removeComponent(node->component<Placement>());
    node->setPosition({});
    return node;
}

void LayoutBuilder::finish(Node& root) {
    root.refreshLayout();
    for (const auto& [node, json] : extensionData_) node->component<LayoutData>().setExtensionData(json);
}

Ref<Node> LayoutBuilder::build(const LayoutElement& element, bool isRoot) {
    const LayoutRegistry::Factory* factory = registry_.findKind(element.kind);
    if (!factory) element.place.fail("unknown element <%s>", element.kind);
    const Ref<Node> node = (*factory)();
    for (const LayoutElement& child : element.children) adopt(*node, build(child, false));
    // Comes before the attributes, so that these have the last word on the state.
    showRestingState(*node);
    applyAttributes(*node, element);
    checkFlowAttributes(*node, element);
    place(*node, element, isRoot);
    return node;
}

void LayoutBuilder::applyAttributes(Node& node, const LayoutElement& element) {
    std::vector<std::pair<const LayoutRegistry::Attribute*, const LayoutAttribute*>> steps;
    for (const LayoutAttribute& attribute : element.attributes) {
        if (isPlacementAttribute(attribute.name)) continue;
        if (attribute.name == "ext") {
            const bool isJson = attribute.value.starts_with('[') || attribute.value.starts_with('{');
            // Parsed only to report bad JSON at this attribute; the text itself is kept as
            // written.
            if (isJson) attribute.read([&] { parseJson(attribute.value); });
            extensionData_.emplace_back(
                node, isJson ? attribute.value : toJson(LayoutValue(attribute.value, colors_).words()));
            continue;
        }
        const LayoutRegistry::Attribute* known = registry_.findAttribute(node, attribute.name);
        if (!known) {
            attribute.place.fail("<%s> (%s:%d) has no attribute \"%s\"", element.kind, element.place.file,
                                 element.place.line, attribute.name);
        }
        steps.emplace_back(known, &attribute);
    }
    // The registry's order counts, not that of the file. Attributes of equal order have no
    // guaranteed sequence, so two that depend on each other need different orders.
    std::ranges::sort(steps, {}, [](const auto& step) { return step.first->order; });
    for (const auto& step : steps) {
        step.second->read([&] { step.first->apply(node, LayoutValue(step.second->value, colors_)); });
    }
}

void LayoutBuilder::place(Node& node, const LayoutElement& element, bool isRoot) const {
    auto& placement = node.addComponent<Placement>();
    // A mirrored node has a negative scale but takes up the same room.
    placement.scale = {std::abs(node.getScaleX()), std::abs(node.getScaleY())};
    Flow* flow = node.findComponent<Flow>();
    const bool hasFlow = flow && flow->rules().kind != FlowKind::None;
    const bool isContainer = typeid(node) == typeid(Node) || dynamic_cast<Panel*>(&node);
    std::array<double, 2> anchor{};
    for (const int axis : {kAxisX, kAxisY}) {
        AxisRule& rule = placement.axes[axis] = readAxis(element, kAxisAttributes[axis]);
        const bool unsized = !element.find(kAxisAttributes[axis].length) && !(rule.low && rule.high);
        // Below the root, a node with a flow fills its parent only on an axis whose room it hands
        // out. Otherwise plain nodes and panels fill when they have no place.
        if (unsized && hasFlow && !isRoot) rule.fills = needsRoom(node, flow->rules(), axis);
        if (unsized && (!hasFlow || isRoot)) rule.fills = isContainer && !rule.hasPlace();
        // An axis follows its content only if its rule yields no length.
        if (hasFlow) flow->edit().fits[axis] = !rule.lengthIn(0);
        anchor[axis] = anchorFor(rule);
        if (isRoot && !rule.hasPlace()) {
            // Set after `fills` is decided, since a place would rule that out. The flag keeps
            // `Flow` from taking this default for a place the layout asked for.
            rule.low = Length{};
            rule.atOriginByDefault = true;
            anchor[axis] = 0;
        }
    }
    placement.followsScreen = isRoot && placement.axes[kAxisX].fills && placement.axes[kAxisY].fills;
    if (!element.find("anchor")) node.setAnchorPoint({anchor[kAxisX], anchor[kAxisY]});
}
