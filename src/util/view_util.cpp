/*
 * Measures, places, masks, animates and hit-tests nodes. The five row and column functions go
 * through compose, which takes the widgets' spans from spansOf, may lengthen the parent and then
 * sets one coordinate per widget. Line breaking repeats stringSplitWithMaxSize on what is left of
 * the text. The movement functions build actions and, except for besierAction, run them on the
 * node at once. Masks, pulses and web views are found again by a fixed name or tag, so a second
 * call reuses or replaces the earlier one.
 */
#include "util/view_util.h"

#include <numbers>

#include "engine/action/Actions.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebView.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/text/Lettering.h"
#include "engine/text/PictureFont.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "ui/common/display.h"
#include "ui/common/text_ext.h"
#include "util/common_util.h"
#include "util/string_util.h"

namespace common_util {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr int kBreatheTag = 0x0b7e;
// setMask knows its clipping node by this name alone and then casts the parent to ClippingNode, so
// no other kind of parent may bear it.
constexpr std::string_view kMaskName = "__mask";
constexpr std::string_view kWebViewName = "__webView";

/// One of the two directions of a node's measures.
struct Axis {
    bool vertical;

    double of(Size size) const { return vertical ? size.height : size.width; }
    double of(Vec2 point) const { return vertical ? point.y : point.x; }
    double extent(const Node& node) const {
        return of(node.getContentSize()) * (vertical ? node.getScaleY() : node.getScaleX());
    }
    void place(Node& node, double at) const { vertical ? node.setPositionY(at) : node.setPositionX(at); }
    void resize(Node& node, double length) const {
        vertical ? node.setContentHeight(length) : node.setContentWidth(length);
    }
};

// The edge where placing starts. End puts the first widget at the far edge and works back;
// EndKeepingOrder puts the last one there, so the list still reads forwards.
enum class From { Start, Middle, End, EndKeepingOrder };

// Each span is a widget's extent plus the gap that follows it in the order of placing; the widget
// at index withoutGap is placed last and gets none.
std::vector<double> spansOf(const Widgets& widgets, const Spacing& spacing, Axis axis, size_t withoutGap) {
    std::vector<double> spans;
    int gaps = 0;
    for (const Node* widget : widgets) {
        const auto* text = dynamic_cast<const Text*>(widget);
        // A plain text is measured by its string at its font size. A picture font draws each character at a size
        // of its own, whatever the label's font size says, so such a text is measured by its content, as any
        // other widget is.
        const bool plain = text && !dynamic_cast<const TextBMFont*>(text) && !isPictureFont(text->getFontName());
        double span = plain ? axis.of(getStringPXSize(text->getString(), text->getFontSize())) : axis.extent(*widget);
        // With gap 5, groupSize 2 and groupGap 10 the gaps are 5, 15, 5, 15. The max keeps a
        // groupSize of 0 from dividing by zero; it then counts as 1, so the group gap joins every
        // gap.
        if (spans.size() != withoutGap)
            span += spacing.gap + (++gaps % std::max(spacing.groupSize, 1) == 0 ? spacing.groupGap : 0);
        spans.push_back(span);
    }
    return spans;
}

double compose(const Widgets& widgets, Node& parent, const Spacing& spacing, Axis axis, From from) {
    const bool lastFirst = from == From::EndKeepingOrder;
    const bool backwards = lastFirst || from == From::End;
    const std::vector<double> spans = spansOf(widgets, spacing, axis, lastFirst ? 0 : widgets.size() - 1);
    double total = 0;
    for (const double span : spans) total += span;
    // This has to come before the length is read, because a row from the far edge is measured from
    // the parent's new end. A base of 20 and a total of 100 make the parent 120 long.
    if (spacing.base && from != From::Middle) axis.resize(parent, *spacing.base + total);

    const double length = axis.of(parent.getContentSize());
    // A centred row uses neither the margin nor the base.
    double edge = from == From::Middle ? (length - total) / 2 : backwards ? length - spacing.margin : spacing.margin;
    for (size_t step = 0; step < widgets.size(); ++step) {
        const size_t index = lastFirst ? widgets.size() - 1 - step : step;
        Node& widget = *widgets[index];
        // The edge is where the widget begins, or where it ends when going backwards. At edge 200
        // a widget 40 wide with anchor 0.5 goes to 220 forwards, covering 200 to 240, and to 180
        // backwards, covering 160 to 200.
        axis.place(widget, edge + axis.extent(widget) * (axis.of(widget.getAnchorPoint()) - backwards));
        edge += backwards ? -spans[index] : spans[index];
    }
    return total;
}

Vec2 scaleOr(const Node& node, std::optional<Vec2> given) {
    return given.value_or(Vec2{node.getScaleX(), node.getScaleY()});
}

Rect cascadedBox(const Node& node) {
    Rect box = node.getGlobalFixedBoundingBox();
    for (const Ref<Node>& child : node.getChildren()) {
        if (child->isVisible()) box = box.unionWith(cascadedBox(*child));
    }
    return box;
}

}  // namespace

Size getStringPXSize(std::string_view text, double fontSize) {
    return measureText(text, fontSize);
}

// The binary search needs prefix widths that do not shrink as characters are added. If each
// character is 10 wide and the limit is 30, "abc" comes back whole, while "abcd" gives "ab", since
// a cut piece must stay below the limit. If not even the first character fits, the piece is empty
// with cut set.
TextPiece stringSplitWithMaxSize(std::string_view text, double maxWidth, double fontSize) {
    const auto widthOf = [&](size_t bytes) { return getStringPXSize(text.substr(0, bytes), fontSize).width; };
    if (const double whole = widthOf(text.size()); whole <= maxWidth) return {std::string(text), whole};
    const auto characters = string_util::characters(text);
    const auto startOf = [&](std::string_view character) { return size_t(character.data() - text.data()); };
    const auto firstOut = std::ranges::partition_point(characters, [&](std::string_view character) {
        return widthOf(startOf(character) + character.size()) < maxWidth;
    });
    const size_t kept = firstOut == characters.end() ? text.size() : startOf(*firstOut);
    return {std::string(text.substr(0, kept)), kept ? widthOf(kept) : 0, kept < text.size()};
}

std::vector<TextPiece> stringSplitToTabWithMaxSize(std::string_view text, double fontSize, double firstWidth,
                                                   std::optional<double> nextWidth) {
    std::vector<TextPiece> lines;
    for (bool first = true; first || (nextWidth && !text.empty()); first = false) {
        TextPiece line = stringSplitWithMaxSize(text, first ? firstWidth : *nextWidth, fontSize);
        // A first line with no room for a character is left out, so the result then starts with a
        // line of nextWidth, or is empty without one. A later line takes one character whatever
        // its width, because an empty line would remove nothing and the loop would not end.
        if (line.text.empty() && line.cut) {
            if (first) continue;
            line.text = string_util::characters(text).front();
            line.width = getStringPXSize(line.text, fontSize).width;
        }
        text.remove_prefix(line.text.size());
        lines.push_back(std::move(line));
    }
    return lines;
}

double compose_and_center_widgets(const Widgets& widgets, Node& parent, const Spacing& spacing) {
    return compose(widgets, parent, spacing, {false}, From::Middle);
}

double compose_widgets_leftAlign(const Widgets& widgets, Node& parent, const Spacing& spacing) {
    return compose(widgets, parent, spacing, {false}, From::Start);
}

double compose_widgets_rightAlign(const Widgets& widgets, Node& parent, const Spacing& spacing) {
    return compose(widgets, parent, spacing, {false}, From::EndKeepingOrder);
}

double compose_widgets_botAlign(const Widgets& widgets, Node& parent, const Spacing& spacing) {
    return compose(widgets, parent, spacing, {true}, From::Start);
}

double compose_widgets_topAlign(const Widgets& widgets, Node& parent, const Spacing& spacing) {
    return compose(widgets, parent, spacing, {true}, From::End);
}

void setName(Text& label, const GoodsLabel& goods, double outlineWidth) {
    label.setString(goods.name);
    label.enableOutline(colorFromString(goods.stroke_color), outlineWidth);
    changeColor(label, colorFromString(goods.name_color));
}

void setSkillName(Text& label, const GoodsLabel& goods, FunctionRef<std::string(int)> nameOfSkill) {
    if (goods.skill_list.empty()) return;
    setName(label, {nameOfSkill(goods.skill_list.front()), goods.name_color, goods.stroke_color});
}

// Recursion stops at a TextBlock, so whatever hangs below one keeps its program as well.
void setShader(Node& node, const Ref<ProgramState>& program) {
    if (dynamic_cast<TextBlock*>(&node)) return;
    node.setProgramState(program);
    for (const Ref<Node>& child : node.getChildren()) setShader(*child, program);
}

void setGray(Node& node, bool gray) {
    node.setGray(gray);
}

// A second call finds the node already under its clipping node and only swaps the stencil. Gray is
// switched off first, even when no path is given.
void setMask(Node& node, std::string_view maskPath) {
    node.setGray(false);
    if (maskPath.empty() || !node.getParent()) return;
    // The node moves into a clipping node of no size at the parent's origin, so its own place stays as it is.
    if (node.getParent()->getName() != kMaskName) {
        Node& mask = node.getParent()->add(make<ClippingNode>(), node.getLocalZOrder());
        mask.setName(kMaskName);
        node.removeFromParent(false);
        mask.addChild(node);
    }
    const Ref<Sprite> stencil = make<Sprite>(maskPath);
    stencil->setContentSize(node.getBoundingBox().size());
    stencil->setPosition(node.getBoundingBox().center());
    node.getParent()->as<ClippingNode>().setStencil(stencil);
}

void setMaskGray(Node& node, std::string_view maskPath) {
    setMask(node, maskPath);
    // This must follow setMask, which switches gray off.
    node.setGray(true);
}

namespace {

Ref<Action> curve(const Node& target, const CurvedMove& move, Easing easing) {
    const Vec2 start = move.startPt.value_or(target.getPosition());
    // The control points lie at a quarter and half of the way in x. From (0, 0) to (400, 0) with
    // height 100 and angle 180 the cosine is -1, which gives (100, 0) and (200, -100). The cosine
    // multiplies the x coordinate itself, not the distance from the start.
    const auto control = [&](double share) {
        const double x = start.x + (move.endPt.x - start.x) * share;
        return Vec2{x, move.height + start.y + std::cos(move.angle * kRadiansPerDegree) * x};
    };
    return act::bezierTo(move.time, control(0.25), control(0.5), move.endPt, easing);
}

}  // namespace

Ref<Action> besierAction(const Node& target, const CurvedMove& move) {
    return curve(target, move, {});
}

Weak<Action> parabolaTo(Node& target, const CurvedMove& move) {
    return target.runSeq({curve(target, move, ease::inOut(move.time2)), act::call(move.callback)});
}

void adrift(Node& node, const Sway& additions, const Sway& fixed) {
    const double x = fixed.x.value_or(randomInt(5, 10)) + additions.x.value_or(0);
    const double y = fixed.y.value_or(randomInt(5, 10)) + additions.y.value_or(0);
    const double z = fixed.z.value_or(randomFloat(0.5, 1.5)) + additions.z.value_or(0);
    const double f = fixed.f.value_or(randomFloat(0.8, 1.2)) + additions.f.value_or(0);
    // On a flat screen a small turn about the x or y axis shows as a slight shear.
    constexpr double kShearPerDegree = 0.2;
    const auto turn = [](double seconds, Vec2 tilt, double roll) {
        return act::spawn({act::skewBy(seconds, tilt * kShearPerDegree), act::rotateBy(seconds, roll)});
    };
    // The three turns cancel out, so the endless repetition does not creep: with x 6 the tilt goes
    // 6, -12, 6, with y 5 it goes 5, 5, -10, and z follows the pattern of x. One cycle lasts 4 * f
    // seconds.
    node.runAction(act::repeatForever(
        act::sequence({turn(f, {x, y}, z), turn(2 * f, {-2 * x, y}, -2 * z), turn(f, {x, -2 * y}, z)})));
}

void breathe(Node& node, double ratio, std::optional<Vec2> scale) {
    const auto moveTo = [](Vec2 to) {
        return act::sequence({act::scaleTo(randomFloat(0.9, 1.2), to.x, to.y), act::delay(randomFloat(0.05, 0.15))});
    };
    const Vec2 full = scaleOr(node, scale);
    node.stopActionByTag(kBreatheTag);
    // The random times are drawn once, while the sequence is built, so a node keeps its rhythm and
    // nodes started together fall out of step.
    node.runAction(act::tagged(kBreatheTag, act::repeatForever(act::sequence({moveTo(full * ratio), moveTo(full)}))));
}

void bubble(Node& node, std::optional<double> delay, double ratio, std::optional<Vec2> scale) {
    // Read before the scale is set to 0, or the node would grow back to nothing. With ratio 1.2
    // and a full scale of 1 it reaches 1.2 in 0.2 seconds, holds for 0.03 and settles at 1 in
    // another 0.1.
    const Vec2 full = scaleOr(node, scale);
    node.setScale(0);
    if (delay) node.hide();
    node.runSeq({delay ? act::show() : nullptr, act::delay(delay.value_or(0)),
                 act::scaleTo(0.2, full.x * ratio, full.y * ratio), act::delay(0.03),
                 act::scaleTo(0.1, full.x, full.y)});
}

void loopCallBack(Node& node, Task task, double firstDelay, std::optional<double> interval) {
    node.runSeq({act::delay(firstDelay), act::call(task), act::every(interval.value_or(firstDelay), task)});
}

bool hitRect(const Node& node, Vec2 worldPoint, bool cascade) {
    // The boxes are joined into one rectangle, so a point in a gap between two children is a hit
    // too.
    if (cascade) return cascadedBox(node).contains(worldPoint);
    return Rect{0, 0, node.getContentWidth(), node.getContentHeight()}.contains(node.convertToNodeSpace(worldPoint));
}

// The whole node has to fit, edges included: if it is 100 wide with anchor 0.5, x may run from 50
// to 950 on a screen 1000 wide. Its scale is not counted.
bool isInScreen(const Node& node) {
    const Vec2 at = node.getWorldPosition(), anchor = node.getAnchorPoint();
    const Size size = node.getContentSize();
    return at.x >= size.width * anchor.x && at.x <= display::width() - (1 - anchor.x) * size.width &&
           at.y >= size.height * anchor.y && at.y <= display::height() - (1 - anchor.y) * size.height;
}

// With a whole of 1280, 0.5 gives 640, but 0, 1 and negative numbers are taken as they are;
// "width-20" gives 1260 and "center+10" gives 650. The words width and height mean the same whole,
// which base or isHeight decides.
double convertCoord(const Value& value, std::optional<double> base, bool isHeight) {
    const double whole = base.value_or(isHeight ? display::height() : display::width());
    if (const auto number = value.toNumber()) return *number > 0 && *number < 1 ? whole * *number : *number;
    const std::string& text = value.text();
    const double start = text.starts_with("width") || text.starts_with("height") ? whole
                         : text.starts_with("center")                            ? whole / 2
                                                                                 : 0;
    const auto numberAfter = [&](size_t sign) { return sign == text.npos ? 0 : Value(text.substr(sign + 1)).asReal(); };
    const size_t plus = text.find('+');
    return plus != text.npos ? start + numberAfter(plus) : start - numberAfter(text.find('-'));
}

bool checkWebView() {
    return platform().isMobile();
}
bool isSupportWebView() {
    return checkWebView();
}

WebView* openUrl(Node& node, const std::string& source, bool isHtml) {
    if (!checkWebView()) return nullptr;
    auto* page = dynamic_cast<WebView*>(node.getChildByName(kWebViewName));
    if (!page) {
        const Ref<WebView> made = nativeBridge().createWebView();
        if (!made) return nullptr;
        page = &node.add(made);
        page->setName(kWebViewName);
        page->setContentSize(node.getContentSize());
        page->align({0, 0}, {0, 0});
        page->setScalesPageToFit(true);
    }
    page->reload();
    isHtml ? page->loadHTMLString(source) : page->loadURL(source);
    return page;
}

}  // namespace common_util
