#pragma once

#include <map>

#include "ui/common/clicks.h"

class Actor;

/// The child name under which a view keeps the one skeleton that it puts into a panel.
inline constexpr std::string_view DefaultSpineName = "__spine";

/// Loads a layout ("ui/common/confirmBox") at that size: by default its own or, when it states none, the screen's.
Ref<Node> createLayoutNode(std::string_view path, std::optional<Size> size = {});
/// The name of the layout file whose root the node is; empty for any other node.
std::string layoutNameOf(const Node& root);

/// The node's extension data, as a rule a list of codes.
Value getUserData(const Node& node);
/// Replaces it; the codes take effect at once.
void setUserData(Node& node, const Value& codes);
/// Applies the codes: "L" (glow), "LS6" (line spacing), "HS2" (letter spacing), or the name of an effect.
void initWidgetExtensionData(Node& widget, const std::string& json);
/// Makes the layout loader apply extension data; a step of start-up.
void installExtensionData();
/// Shows a named effect on the node, once for each index; null when none was added.
Actor* addAnim(Node& node, std::string_view effectName, int index = 1);
/// The effects that the node's extension data has made, in the order of the codes.
std::vector<Weak<Node>> extensionEffectsOf(const Node& node);

/// An animated actor that a binding puts on its widget.
struct SpineBinding {
    std::string res;
    /// Played in sequence.
    std::vector<std::string> anim = {};
    bool bLastLoop = false;
    bool bVisible = true;
    double scale = 1;
    double x = 0;
    double y = 0;
    /// The widget's own picture is not drawn.
    bool bHide = false;
};

/// What to do to one widget; the fields that are present apply in this order.
struct WidgetBinding {
    /// Child names from the root, or "sender" for the root itself.
    std::string_view path;
    ClickHandler handle = {};
    ClickOptions click = {};
    std::optional<int> tag = {};
    std::optional<bool> bVisible = {};
    /// A text's string or a button's title.
    std::optional<std::string> str = {};
    std::optional<double> x = {};
    std::optional<double> y = {};
    std::optional<bool> bEnabled = {};
    std::optional<bool> bTouch = {};
    std::optional<Vec2> pos = {};
    /// See `Widget::setContent`.
    Value content = {};
    std::optional<Color> color = {};
    std::optional<bool> bSwallow = {};
    std::optional<SpineBinding> spine = {};
    Value exData = {};
    std::optional<bool> bGray = {};
    std::optional<int> zorder = {};
    /// Anything else: decorating a bar, attaching a component.
    Callback<void(Node&)> custom = {};
    std::optional<int> opacity = {};
    /// Its name in the result; by default the path.
    std::string_view key = {};
};

using BoundWidgets = std::map<std::string, Weak<Node>, std::less<>>;

/// Sets up many optional widgets at once; one that the layout lacks is skipped. With `byName`, a path is a name that
/// may lie anywhere below the root. Where the widgets must exist, `at` says so more plainly.
BoundWidgets bindWidgetList(Node& root, std::initializer_list<WidgetBinding> bindings, bool byName = false);
/// The widget at the path, with its scroll bar switched off; a null root is the running scene.
Node* bindWidget(Node* root, std::string_view path, std::string_view separator = "/");
