/*
 * Turns raw touches into widget events, and lays out rows of numbered children. A touch enters
 * through `takesTouchAt` and `beginTouch`, and each later step goes through `report`, which
 * follows one finger and updates the highlight before calling handlers. Brightness changes reach
 * only widgets that have joined the highlight. The row functions share `alignGroup_`, which
 * `switchAlign` makes from "child1", "child2" and so on, and `forceRemedy` fits the widget's width
 * to the visible ones.
 */
#include "engine/widget/Widget.h"

#include "engine/input/TouchListener.h"
#include "engine/layout/Flow.h"
#include "engine/widget/AlignGroup.h"

namespace {

std::string numberedChild(int index) {
    return formatText("child%d", index);
}

}  // namespace

Widget::Widget() {
    setAnchorPoint({0.5, 0.5});
}

Widget::~Widget() = default;

TouchListener& Widget::touchListener() {
    // Made on first need; until then the swallow and propagate settings wait in the fields and are
    // handed over here.
    if (listener_) return *listener_;
    auto& listener = addComponent<TouchListener>(swallows_);
    listener_ = listener;
    listener.propagates = propagates_;
    listener.covers = {this, [this](Vec2 point) { return takesTouchAt(point); }};
    listener.onBegan = {this, &Widget::beginTouch};
    listener.onMoved = {this, [this](const Touch& touch) { report(touch, TouchType::moved); }};
    listener.onCancelled = {this, [this](const Touch& touch) { report(touch, TouchType::canceled); }};
    listener.onEnded = {this, [this](const Touch& touch) {
                            // A finger lifted outside the widget, or after it went out of sight,
                            // cancels the touch, so it makes no tap.
                            const bool onWidget = canSeen() && hitTest(touch.location);
                            report(touch, onWidget ? TouchType::ended : TouchType::canceled);
                        }};
    return listener;
}

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (enabled) touchListener();
    // A widget that no longer takes touches lets go of the one it follows: its release is no tap.
    if (!enabled && touched_) report(touch_, TouchType::canceled);
}

void Widget::setSwallowTouches(bool swallows) {
    swallows_ = swallows;
    if (listener_) listener_->swallows = swallows;
}

void Widget::setPropagateTouchEvents(bool propagates) {
    propagates_ = propagates;
    if (listener_) listener_->propagates = propagates;
}

void Widget::setEnabled(bool enabled) {
    // Only a real change is passed on; setting the same state again does nothing.
    if (std::exchange(enabled_, enabled) != enabled) onStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (std::exchange(highlighted_, highlighted) != highlighted) onStateChanged();
}

bool Widget::hitTest(Vec2 worldPoint) const {
    // A widget of 100 by 40 with a margin of 10 takes touches from -10 to 110 across and from -10
    // to 50 up.
    const Rect area{-touchMargin_, -touchMargin_, getContentWidth() + 2 * touchMargin_,
                    getContentHeight() + 2 * touchMargin_};
    return !area.isEmpty() && area.contains(convertToNodeSpace(worldPoint));
}

bool Widget::takesTouchAt(Vec2 worldPoint) const {
    if (!touchEnabled_ || !hitTest(worldPoint)) return false;
    if (pierceRect_ && pierceRect_->contains(worldPoint)) return false;
    // One disabled widget among the ancestors is enough to refuse the touch, though this widget's
    // own flag stays as it was.
    for (const Node* node = this; node; node = node->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && !widget->enabled_) return false;
    }
    return true;
}

// A second finger is taken as well, so that it cannot fall through, but it is not followed.
bool Widget::beginTouch(const Touch& touch) {
    if (touched_ && touch.id != touch_.id) return true;
    touched_ = true;
    touch_ = touch;
    report(touch, TouchType::began);
    return true;
}

void Widget::report(const Touch& touch, TouchType type) {
    if (!touched_ || touch.id != touch_.id) return;
    touch_ = touch;
    // Settled before any handler runs, so a handler that switches touches off during the release
    // does not set off a second, cancelling report.
    touched_ = type == TouchType::began || type == TouchType::moved;
    setHighlighted(touched_ && hitTest(touch.location));
    onTouchEvent(touch, type);
    touchHandler_(*this, type);
    // `enabled_` is read after the handlers, so one that disables the widget also prevents the
    // tap.
    if (type == TouchType::ended && enabled_) onTapped();
}

void Widget::onExit() {
    // The touch is forgotten without a `canceled` report.
    touched_ = false;
    setHighlighted(false);
}

void Widget::setLayoutSize(std::optional<double> width, std::optional<double> height) {
    setContentSize({width.value_or(getContentWidth()), height.value_or(getContentHeight())});
}

void Widget::joinHighlight(double brightness) {
    keepsHighlight_ = true;
    brightness_ = brightness;
}

void Widget::setOwnBright(double brightness) {
    // Widgets that never joined keep their brightness, although `setBright` passes through them to
    // their children.
    if (keepsHighlight_) brightness_ = brightness;
}

void Widget::keepTouchHightLight(bool noRecurse) {
    joinHighlight(TouchHighLight::No_HL);
    if (noRecurse) return;
    for (const Ref<Node>& child : getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child.get())) widget->keepTouchHightLight();
    }
}

void Widget::setBright(double brightness) {
    setOwnBright(brightness);
    for (const Ref<Node>& child : getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child.get())) widget->setBright(brightness);
    }
}

void Widget::switchAlign(double spacing, double margin) {
    rowMargin_ = margin;
    // Once the row exists only its spacing and margin change; children added later are not taken
    // in.
    if (alignGroup_) return alignGroup_->setDistance(spacing);
    const Node& first = at(numberedChild(1));
    std::vector<Weak<Node>> row;
    while (Node* child = getChildByName(numberedChild(int(row.size()) + 1))) row.push_back(child);
    if (const Flow* flow = findComponent<Flow>()) removeComponent(*flow);
    // The row starts at the first child's left edge: at x 50, with anchor 0.5 and width 40, that
    // is 30.
    const double left = first.getPositionX() - first.getAnchorPoint().x * first.getContentWidth();
    alignGroup_ = std::make_unique<AlignGroup>(row, AlignGroupArgs{.d = spacing, .baseX = left, .bIgnoreSize = false});
}

void Widget::setChildContent(int index, const Value& content, bool reformat) {
    // Done before the new content can alter the first child's width, from which the row's start is
    // worked out.
    if (!alignGroup_) switchAlign();
    auto* child = dynamic_cast<Widget*>(getChildByName(numberedChild(index)));
    if (!child) return;
    child->setContent(content);
    if (reformat) forceRemedy();
}

void Widget::setChildVisible(int index, bool visible, bool reformat) {
    Node* child = getChildByName(numberedChild(index));
    if (!child) return;
    child->setVisible(visible);
    if (reformat) forceRemedy();
}

void Widget::forceRemedy() {
    if (!alignGroup_) switchAlign();
    double width = 0;
    for (const Weak<Node>& child : alignGroup_->getNodeList()) {
        // Hidden children take no width: 30, a hidden 20 and 50 make 80. With a row margin of 10
        // the background becomes 90 wide.
        if (child && child->isVisible()) width += child->getContentWidth();
    }
    setContentWidth(width);
    alignGroup_->setBasePos(0, {});
    if (Node* background = getChildByName("bg")) {
        background->align({0.5, 0.5}, getContentSize().center());
        background->setContentSize({width + rowMargin_, getContentHeight() + rowMargin_});
    }
}

void Widget::handleNumerator(const Value& numerator, const Value& denominator) {
    // Not reformatted yet, so the row is laid out once, after both parts are set: 3 of 10 becomes
    // "3" and "/10".
    setChildContent(1, numerator.toString(), false);
    setChildContent(2, "/" + denominator.toString());
}

void Widget::copyWidgetOnto(Widget& copy) const {
    copy.setSwallowTouches(swallows_);
    copy.setPropagateTouchEvents(propagates_);
    copy.setTouchEnabled(touchEnabled_);
    // Assigned directly, so the copy's `onStateChanged` is not called. The touch handler is not
    // copied.
    copy.enabled_ = enabled_;
    copy.touchMargin_ = touchMargin_;
}

Ref<Node> Widget::cloneSelf() const {
    const Ref<Widget> copy = make<Widget>();
    copyWidgetOnto(*copy);
    return copy;
}
