// The elements and attributes of docs/layouts.md, but for those that show text.
#include "engine/layout/Flow.h"
#include "engine/layout/LayoutData.h"
#include "engine/layout/LayoutRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/PageView.h"
#include "engine/widget/Slider.h"
#include "engine/widget/Text.h"

namespace {

using Given = const LayoutValue&;

// Gives the rules by reference, so an assignment through it lands in the node's own flow and not
// in a copy. Every flow attribute below goes through here, and each writes one field and leaves
// the others alone.
FlowRules& flowOf(Node& node) {
    return Flow::of(node).edit();
}

/// The labels that a style has given the button, or else its own title.
std::vector<Text*> labelsOf(Button& button) {
    // Only direct children count, and a class derived from Text counts too. The list is never
    // empty, because the button's title stands in when no child matches. The pointers are borrowed
    // from the button, so use them at once and do not keep them.
    std::vector<Text*> labels;
    for (const Ref<Node>& child : button.getChildren()) {
        if (auto* label = dynamic_cast<Text*>(child.get())) labels.push_back(label);
    }
    if (labels.empty()) labels.push_back(&button.getTitleLabel());
    return labels;
}

// Sets the picture first, because whether the sprite is drawn in nine slices depends on the insets
// of the picture just loaded. A picture without insets turns slicing off again, so a swap from a
// sliced picture to a plain one does not stretch it by the old rule. With no picture, the setting
// stays as it was.
void showPicture(Sprite& sprite, Given path) {
    sprite.setTexture(path.text());
    if (sprite.getPicture()) sprite.setScale9Enabled(sprite.getPicture()->getInsets() != Insets{});
}

// The container is never smaller than the view, so "100%" asks for nothing more.
void setInnerSize(ScrollView& view, Given value) {
    const std::vector<std::string> words = value.words();
    // The count is checked before the two words are read by index.
    if (words.size() != 2) fail("a width and a height are needed");
    // Only the exact word "100%" is special and becomes 0, and any other word is read as a number.
    // "100% 900" therefore asks for a size of (0, 900): as wide as the view and 900 high.
    const auto side = [](const std::string& word) { return word == "100%" ? 0 : LayoutValue::numberOf(word); };
    view.setInnerContainerSize({side(words[0]), side(words[1])});
}

// Registers the plain node and the sprite, and the attributes that are tied to Node itself rather
// than to a widget. Each attribute is a small function from a node and its value to one setter, so
// the parsing stays in LayoutValue and the effect in the node.
void addNodes(LayoutRegistry& registry) {
    registry.addKind<Node>("Node");
    registry.addKind<Sprite>("Sprite");
    registry.addAttribute<Node>("name", [](Node& node, Given value) { node.setName(value.text()); });
    registry.addAttribute<Node>("tag", [](Node& node, Given value) { node.setTag(value.integer()); });
    registry.addAttribute<Node>("visible", [](Node& node, Given value) { node.setVisible(value.flag()); });
    registry.addAttribute<Node>("template", [](Node& node, Given value) {
        // The mark is only ever set here. A false value leaves the node as it is and does not take
        // a mark away.
        if (value.flag()) node.setTemplate(true);
    });
    registry.addAttribute<Node>("z", [](Node& node, Given value) { node.setLocalZOrder(value.integer()); });
    registry.addAttribute<Node>("anchor", [](Node& node, Given value) { node.setAnchorPoint(value.vec2()); });
    registry.addAttribute<Node>("scale",
                                [](Node& node, Given value) { node.setScale(value.vec2().x, value.vec2().y); });
    registry.addAttribute<Node>("rotation", [](Node& node, Given value) { node.setRotation(value.number()); });
    registry.addAttribute<Node>("opacity", [](Node& node, Given value) { node.setOpacity(value.number()); });
    registry.addAttribute<Node>("tint", [](Node& node, Given value) { node.setColor(value.color()); });
    registry.addAttribute<Node>("gray", [](Node& node, Given value) { node.setGray(value.flag()); });
    registry.addAttribute<Node>("clip", [](Node& node, Given value) { node.setClippingEnabled(value.flag()); });
    registry.addAttribute<Node>("data", [](Node& node, Given value) { node.setExData(value.text()); });
    // Only stores the name in the node's LayoutData component. No handler is connected at this
    // point, so the name has to be looked up there by whoever wires the clicks.
    registry.addAttribute<Node>("click",
                                [](Node& node, Given value) { node.component<LayoutData>().clickName = value.text(); });
    registry.addAttribute<Sprite>("image", showPicture);
    registry.addAttribute<Sprite>("flipX", [](Sprite& sprite, Given value) { sprite.setFlippedX(value.flag()); });
    registry.addAttribute<Sprite>("flipY", [](Sprite& sprite, Given value) { sprite.setFlippedY(value.flag()); });
    registry.addAttribute<Sprite>("tile", [](Sprite& sprite, Given value) { sprite.setTiled(value.flag()); });
    registry.addAttribute<Sprite>("drift", [](Sprite& sprite, Given value) { sprite.setScrollSpeed(value.vec2()); });
    // The place of a word in the list picks the BlendMode, as no enumerator is named. Adding a
    // mode means adding its word at the same place as in the enum.
    registry.addAttribute<Sprite>("blend", [](Sprite& sprite, Given value) {
        sprite.setBlendMode(value.choice<BlendMode>({"normal", "add", "multiply", "screen"}));
    });
}

// Widget and SkinnedWidget get attributes but no kind of their own in this function: they hold
// what the concrete widgets have in common. An attribute that concerns touches goes on Widget, and
// one that concerns a single picture goes on the class that shows it.
void addPictures(LayoutRegistry& registry) {
    registry.addKind<Panel>("Panel");
    registry.addKind<ImageView>("ImageView");
    registry.addAttribute<Widget>("touch", [](Widget& widget, Given value) { widget.setTouchEnabled(value.flag()); });
    registry.addAttribute<Widget>("swallow",
                                  [](Widget& widget, Given value) { widget.setSwallowTouches(value.flag()); });
    registry.addAttribute<Widget>("enabled", [](Widget& widget, Given value) { widget.changeEnabled(value.flag()); });
    registry.addAttribute<Widget>("touchMargin",
                                  [](Widget& widget, Given value) { widget.setTouchMargin(value.number()); });
    registry.addAttribute<SkinnedWidget>(
        "slices", [](SkinnedWidget& widget, Given value) { widget.setCapInsets(value.insets()); });
    // The word "image" is registered for several classes, each with its own setter: here it is the
    // background of the panel, while for an ImageView it is the picture itself.
    registry.addAttribute<Panel>("image", [](Panel& panel, Given value) { panel.setBackGroundImage(value.text()); });
    // A panel has its own "slices", since its insets belong to the background picture and go to a
    // different setter from those of a SkinnedWidget.
    registry.addAttribute<Panel>("slices",
                                 [](Panel& panel, Given value) { panel.setBackGroundImageCapInsets(value.insets()); });
    registry.addAttribute<Panel>("background",
                                 [](Panel& panel, Given value) { panel.setBackGroundColor(value.color()); });
    registry.addAttribute<ImageView>("image", [](ImageView& image, Given value) { image.loadTexture(value.text()); });
    registry.addAttribute<ImageView>("flipX", [](ImageView& image, Given value) { image.setFlippedX(value.flag()); });
    registry.addAttribute<ImageView>("flipY", [](ImageView& image, Given value) { image.setFlippedY(value.flag()); });
    registry.addAttribute<ImageView>("keepAspect",
                                     [](ImageView& image, Given value) { image.setKeepAspect(value.flag()); });
}

// Registers the button and the check box. Each picture attribute fills one state of the widget, so
// a layout can give the states in separate attributes and leave some out.
void addButtons(LayoutRegistry& registry) {
    registry.addKind<Button>("Button");
    registry.addKind<CheckBox>("CheckBox");
    registry.addAttribute<Button>("image", [](Button& button, Given value) { button.loadTextureNormal(value.text()); });
    registry.addAttribute<Button>("pressedImage",
                                  [](Button& button, Given value) { button.loadTexturePressed(value.text()); });
    registry.addAttribute<Button>("disabledImage",
                                  [](Button& button, Given value) { button.loadTextureDisabled(value.text()); });
    registry.addAttribute<Button>("zoom", [](Button& button, Given value) { button.setZoomScale(value.number()); });
    // The text goes to the button's own title, whereas "fontSize" and "color" below go to whatever
    // labelsOf finds, which can be labels that are children of the button.
    registry.addAttribute<Button>("text", [](Button& button, Given value) { button.setTitleString(value.text()); });
    // The labels are looked up when the attribute is applied. A label that joins the button later
    // is not reached, so a style's labels have to be in place before this runs. All the labels
    // found get the same size.
    registry.addAttribute<Button>("fontSize", [](Button& button, Given value) {
        for (Text* label : labelsOf(button)) label->setFontSize(value.number());
    });
    // Follows the same rule as "fontSize": each Text among the children is coloured, or the title
    // if there is none.
    registry.addAttribute<Button>("color", [](Button& button, Given value) {
        for (Text* label : labelsOf(button)) label->setTextColor(value.color());
    });
    registry.addAttribute<CheckBox>("image",
                                    [](CheckBox& box, Given value) { box.loadTextureBackGround(value.text()); });
    registry.addAttribute<CheckBox>(
        "selectedImage", [](CheckBox& box, Given value) { box.loadTextureBackGroundSelected(value.text()); });
    registry.addAttribute<CheckBox>("mark",
                                    [](CheckBox& box, Given value) { box.loadTextureFrontCross(value.text()); });
    registry.addAttribute<CheckBox>("text", [](CheckBox& box, Given value) { box.setTitleString(value.text()); });
    registry.addAttribute<CheckBox>("selected", [](CheckBox& box, Given value) { box.showFocus(value.flag()); });
}

// Registers the two widgets that show a share of a whole. They use the same words for like things
// but not the same types: "percent" is a whole number for a slider, whose upper end "max" sets,
// and may have a fraction for a loading bar.
void addBars(LayoutRegistry& registry) {
    registry.addKind<Slider>("Slider");
    registry.addKind<LoadingBar>("LoadingBar");
    registry.addAttribute<Slider>("image", [](Slider& slider, Given value) { slider.loadBarTexture(value.text()); });
    registry.addAttribute<Slider>("fillImage",
                                  [](Slider& slider, Given value) { slider.loadProgressBarTexture(value.text()); });
    registry.addAttribute<Slider>("knob",
                                  [](Slider& slider, Given value) { slider.loadSlidBallTexture(value.text()); });
    registry.addAttribute<Slider>("max", [](Slider& slider, Given value) { slider.setMaxPercent(value.integer()); });
    registry.addAttribute<Slider>("percent", [](Slider& slider, Given value) { slider.setPercent(value.integer()); });
    registry.addAttribute<LoadingBar>("image", [](LoadingBar& bar, Given value) { bar.loadTexture(value.text()); });
    registry.addAttribute<LoadingBar>("track",
                                      [](LoadingBar& bar, Given value) { bar.loadTrackTexture(value.text()); });
    // One number serves as the inset here, unlike the "inset" of a text field, which is read as
    // insets for the sides.
    registry.addAttribute<LoadingBar>("inset", [](LoadingBar& bar, Given value) { bar.setFillInset(value.number()); });
    registry.addAttribute<LoadingBar>("percent", [](LoadingBar& bar, Given value) { bar.setPercent(value.number()); });
    // The words stand in the order left, right, bottom, top, which has to match
    // LoadingBar::Direction. Sorting them differently would make a bar fill from another side
    // without any error.
    registry.addAttribute<LoadingBar>("from", [](LoadingBar& bar, Given value) {
        bar.setDirection(value.choice<LoadingBar::Direction>({"left", "right", "bottom", "top"}));
    });
}

// The attributes are tied to ScrollView alone, and the list and the page view get no attributes of
// their own here.
void addScrollViews(LayoutRegistry& registry) {
    registry.addKind<ScrollView>("ScrollView");
    registry.addKind<ListView>("ListView");
    registry.addKind<PageView>("PageView");
    // "both" comes first and so takes the first value of Dir. Keep it there, although it may look
    // more natural at the end.
    registry.addAttribute<ScrollView>("direction", [](ScrollView& view, Given value) {
        view.setDirection(value.choice<Dir>({"both", "vertical", "horizontal"}));
    });
    registry.addAttribute<ScrollView>("bounce",
                                      [](ScrollView& view, Given value) { view.setBounceEnabled(value.flag()); });
    registry.addAttribute<ScrollView>(
        "inertia", [](ScrollView& view, Given value) { view.setInertiaScrollEnabled(value.flag()); });
    registry.addAttribute<ScrollView>("scrollBar",
                                      [](ScrollView& view, Given value) { view.setScrollBarEnabled(value.flag()); });
    registry.addAttribute<ScrollView>("innerSize", setInnerSize);
}

// Ties the flow attributes to Node, so a layout can arrange the children of a node that is not a
// special container. The attributes only record rules through flowOf and move no child themselves,
// so they can be given in any order.
void addFlows(LayoutRegistry& registry) {
    registry.addAttribute<Node>("flow", [](Node& node, Given value) {
        flowOf(node).kind = value.choice<FlowKind>({"none", "row", "column", "grid"});
    });
    registry.addAttribute<Node>("gap", [](Node& node, Given value) { flowOf(node).gap = value.vec2(); });
    registry.addAttribute<Node>("padding", [](Node& node, Given value) { flowOf(node).padding = value.insets(); });
    registry.addAttribute<Node>("columns", [](Node& node, Given value) { flowOf(node).columns = value.integer(); });
    // Shares the type FlowAlign with "items" below, and has two more words, for ways of spreading
    // children that "items" does not offer.
    registry.addAttribute<Node>("justify", [](Node& node, Given value) {
        flowOf(node).justify = value.choice<FlowAlign>({"start", "center", "end", "between", "evenly"});
    });
    // The three words are the first three of "justify", in the same order, so "end" is third in
    // both lists and means the same value. A new FlowAlign value put before "end" would need both
    // lists changed.
    registry.addAttribute<Node>("items", [](Node& node, Given value) {
        flowOf(node).items = value.choice<FlowAlign>({"start", "center", "end"});
    });
}

}  // namespace

// Fills the registry with the elements that are not text, group by group. The text elements have
// their own function, addTextElements, and a registry needs both for a layout to use all of them.
void addWidgetElements(LayoutRegistry& registry) {
    addNodes(registry);
    addPictures(registry);
    addButtons(registry);
    addBars(registry);
    addScrollViews(registry);
    addFlows(registry);
}
