/*
 * Helpers that change widgets in place and keep what must outlast a call on the nodes themselves.
 * A counting label carries its number and running action in one component, a fitted image its
 * original box in another, and the running scene holds the dark cover as a child found by name.
 * Repeated calls therefore continue from the earlier state instead of stacking up. Tints, shakes,
 * counts and pulses run as actions on their node, and the screen capture waits for the end of the
 * frame.
 */
#include "ui/common/uiext.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "data/Installation.h"
#include "engine/platform/Files.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Pictures.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/text/Utf8.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/RichText.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/TextBMFont.h"
#include "engine/widget/TextField.h"
#include "ui/common/Actor.h"
#include "ui/common/display.h"
#include "util/common_util.h"
#include "util/string_util.h"

namespace {

constexpr Color kSegmentColor = Color::rgb(0xfff4bb);
constexpr double kSegmentLineHeight = 20;
constexpr double kCountStepSeconds = 0.05;
constexpr uint8_t kDimValue = 102;
constexpr double kDimSeconds = 0.001;
constexpr double kDimActorGray = 0.6;
constexpr std::string_view kFntTitle = "fnt_btnAdd";
constexpr std::string_view kEnabledTitleFont = "uires/fonts/ziti/fzcy_y.fnt";
constexpr std::string_view kDisabledTitleFont = "uires/fonts/ziti/fzcy_h.fnt";
constexpr std::string_view kCoverName = "__hollow__";
constexpr std::string_view kCaptureFile = "captureScreenSnapshootFS.png";

/// The number that a counting label stands for.
struct NumberCount : Component {
    using Component::Component;

    // Keeps the number and the shown string in step, so that a count that is broken off can go on
    // from what the label shows.
    void show(int64_t number) {
        current = number;
        node().as<Text>().setString(common_util::getShortString(double(number)));
    }

    int64_t current = 0;
    Weak<Action> action;
};

/// The box that an image had before it was fitted, so that a reused one does not shrink with each picture.
struct IconBox : Component {
    using Component::Component;
    Size box;
    // Empty until the first fit; a content size that differs from it means that the image has been
    // resized since.
    std::optional<Size> fitted;
};

// The default colour stands for no tint, as it does in setTFPlaceColor.
Color dimColor(bool dark, uint8_t value) {
    return dark ? Color{value, value, value} : Color{};
}

// One round lasts 0.5 + 5 x 0.1 + pause seconds, 2.5 with the default pause, and ends upright, so
// that the next starts level.
Ref<Action> shakeOnce(double pause) {
    std::vector<Ref<Action>> steps{act::delay(0.5)};
    for (const double degrees : {-5, 5, -5, 5, 0}) steps.push_back(act::rotateTo(0.1, degrees));
    steps.push_back(act::delay(pause));
    return act::sequence(steps);
}

// A cover that is already there comes back as it is: the order and the screen's size count only
// when it is made.
Panel& coverOf(Node& scene, int zOrder) {
    if (Node* cover = scene.getChildByName(kCoverName)) return cover->as<Panel>();
    Panel& cover = scene.add(make<Panel>(display::size()), zOrder);
    cover.setName(kCoverName);
    cover.align({0.5, 0.5}, display::center());
    return cover;
}

// Turns an exception into false, so that the caller can still clean up and report to its listener.
bool writeScreenTo(const std::string& path) {
    try {
        return files().write(path, renderer().captureScreen().encodePng());
    } catch (const std::exception& error) {
        printError("%s: %s", path, error.what());
        return false;
    }
}

}  // namespace

// ---- Texts

void setRichText(Text& label, std::string_view text, bool centre) {
    label.setRichText(text);
    // Rows can be aligned only once setRichText has built them; a label without rich text is left
    // alone.
    if (RichText* rich = label.getRichText(); rich && centre) {
        rich->setTextHorizontalAlignment(TextAlign::Center);
        rich->setTextVerticalAlignment(TextVAlign::Center);
    }
}

// With the default separators, "Gold.24.#ff0000.a.ttf" splits into five fields, of which the last
// two are joined again to "a.ttf". The text itself must not hold a separator: "3.5" would show a 3
// in size 5.
Ref<RichText> createRichText(std::string_view text, std::string_view segmentSeparator, std::string_view fieldSeparator,
                             std::string_view font, double size) {
    const auto rich = make<RichText>();
    double width = 0;
    for (const std::string& segment : string_util::split(text, segmentSeparator)) {
        std::vector<std::string> fields = string_util::split(segment, fieldSeparator);
        // The default separator also stands in a font's file name.
        const std::string ownFont =
            fields.size() > 3 ? string_util::join({fields.begin() + 3, fields.end()}, fieldSeparator) : "";
        // Fills up missing fields with empty strings, which fall back to the defaults below. It
        // also cuts off the font's parts, so the font has to be joined before.
        fields.resize(3);
        const TextStyle style{.font = ownFont.empty() ? std::string(font) : ownFont,
                              .size = Value(fields[1]).asReal(size),
                              .color = Color::parse(fields[2]).value_or(kSegmentColor)};
        rich->pushText(fields[0], style);
        // An estimate that takes a column as half the font size: four columns at size 24 add 48.
        width += utf8::columns(fields[0]) * style.size / 2;
    }
    rich->setWrapWidth(0);
    rich->setTextVerticalAlignment(TextVAlign::Center);
    rich->setContentSize({width, kSegmentLineHeight});
    return rich;
}

void setTextColor(Text& label, std::optional<Color> color, std::optional<Color> outlineColor,
                  std::optional<double> outlineSize) {
    if (color) label.setTextColor(*color);
    // A colour alone creates no outline: without a given size, a label that has none stays
    // without.
    const double size = outlineSize.value_or(label.getOutlineSize());
    if (outlineColor && size > 0) label.enableOutline(*outlineColor, size);
}

void setTFPlaceColor(TextField& field, Color color) {
    // The tint has to be read before it is reset. On a second call it is already the default, so
    // the text colour from the first stays.
    if (field.getColor() != Color{}) field.setTextColor(field.getColor());
    field.setColor({});
    field.setPlaceHolderColor(color);
}

void setTFPlaceColor(TextField& field, std::string_view hexColor) {
    setTFPlaceColor(field, common_util::colorFromString(hexColor));
}

void fitLabelSize(Node& label, double maxWidth, double normalScale) {
    const double width = label.getContentWidth();
    // With the default limit, a width of 130 gives a scale of 0.5, and one of 60 gives
    // normalScale.
    label.setScale(width > maxWidth ? maxWidth / width : normalScale);
}

void txtAdapteSize(Text& label, double maxWidth, std::optional<double> margin, bool extraLine) {
    // The width can shrink but not grow beyond the label's present one; at least 1 keeps the
    // division below valid for an empty label.
    const double width = std::max(1.0, std::min(maxWidth, label.getContentWidth()));
    const double lines = std::ceil(utf8::columns(label.getString()) / 2.0 * label.getFontSize() / width);
    // The flag counts as one line: 20 columns at font size 20 are 200 wide, which makes two lines
    // at a width of 100, and a height of 60 with the extra line.
    const double height = label.getFontSize() * (lines + extraLine);
    label.setContentSize({width, height});
    // The estimate knows nothing of line feeds, or of the air between many lines.
    if (label.overflows()) label.setContentSize({width, label.getTextSize().height});

    Node* parent = label.getParent();
    if (!margin || !parent) return;
    const Size needed{width + 2 * *margin, label.getContentHeight() + 2 * *margin};
    // A parent that is high enough keeps its size, and the label is merely centred in it.
    if (parent->getContentHeight() < needed.height) parent->setContentSize(needed);
    label.alignCenter();
}

void scrollToNum(Text& label, int64_t target, double duration, double delay, int64_t step) {
    auto& count = label.component<NumberCount>();
    if (count.action) {
        // A count under way stops at the number it has reached, and the new one starts from there.
        label.stopAction(std::exchange(count.action, {}));
        count.show(count.current);
    }
    const int64_t from = count.current;
    if (from == target) return;
    if (duration <= 0) return count.show(target);

    // The slack keeps a rounding error from adding a step: 0.5 seconds are to give 10 steps, not
    // 11.
    const int steps = std::max(1, int(std::ceil(duration / kCountStepSeconds - kTimeSlack)));
    double increment = std::ceil(double(target - from) / steps);
    // From 0 to 95 in 10 steps the increment is 10; a step of 3 lowers it to 9, and one of 25 to
    // 0, so that only the last step changes the label.
    if (step > 1) increment = std::floor(increment / step) * step;
    std::vector<Ref<Action>> actions{delay > 0 ? act::delay(delay) : nullptr};
    for (int done = 1; done <= steps; ++done) {
        // Rounding up can run past the target, so the numbers are clamped: 0 to 12 in 10 steps
        // goes 2, 4 and so on to 12, then stays. The last step sets the target exactly, whatever
        // the increment.
        const int64_t number = done == steps ? target
                                             : std::clamp(from + int64_t(increment) * done, std::min(from, target),
                                                          std::max(from, target));
        actions.push_back(act::delay(kCountStepSeconds));
        actions.push_back(act::call({&count, [&count, number] { count.show(number); }}));
    }
    count.action = label.runSeq(actions);
}

void handleProgress(LoadingBar& bar, double current, double maximum, const ProgressOptions& options) {
    // Limits the text as well as the bar, since both use this value.
    if (!options.bOver) current = std::min(current, maximum);
    if (!options.path.empty() && current >= maximum) bar.loadTexture(options.path);
    bar.at<Text>("txt").setString(formatText("%s/%s", current, maximum));
    // A maximum of 0 gives an empty bar instead of a division by zero.
    bar.setPercent(maximum > 0 ? current / maximum * 100 : 0);
}

// ---- Pictures, clipping and places

void fitIconSize(ImageView& image, std::string_view path, IconFit mode) {
    if (path.empty()) return;
    image.loadTexture(path);
    const Size picture = pictures().get(path)->getSize();
    if (mode == IconFit::Stretch || picture.width <= 0 || picture.height <= 0) return;

    auto& icon = image.component<IconBox>();
    // A size other than the last fitted one was set from elsewhere and becomes the new box;
    // otherwise the old box stays.
    if (icon.fitted != image.getContentSize()) icon.box = image.getContentSize();
    // For a box of 100 x 100 and a picture of 50 x 200 the ratios are 2 and 0.5: Inside gives 25 x
    // 100, Fill 100 x 400.
    const auto [inside, fill] = std::minmax({icon.box.width / picture.width, icon.box.height / picture.height});
    icon.fitted = picture * (mode == IconFit::Fill ? fill : inside);
    image.setContentSize(*icon.fitted);
}

ClippingNode& clipNode(Node& node, Node& parent, const Ref<Node>& stencil, const ClipOptions& options) {
    if (options.scale) stencil->setScale(*options.scale);
    stencil->setAnchorPoint({0.5, 0.5});
    const auto clip = make<ClippingNode>(stencil);
    clip->setContentSize(node.getContentSize());
    clip->setName(node.getName());
    clip->setTag(options.zOrder);
    // The position is copied without conversion, so parent should share the coordinate space of
    // the node's old parent. The lines above and this one read the node before it is moved and
    // renamed below.
    clip->align({0, 0}, node.getPosition());
    clip->setInverted(options.inverted);
    clip->setAlphaThreshold(0);

    // Holds the node while it has no parent between the two trees.
    const Ref<Node> child = node;
    child->removeFromParent(false);
    child->align({0.5, 0.5}, {});
    child->setScale(1);
    child->setName("clipChild");
    clip->addChild(child);
    return parent.add(clip, options.zOrder);
}

ClippingNode& clipNode(Node& node, Node& parent, std::string_view stencilImage, const ClipOptions& options) {
    return clipNode(node, parent, make<Sprite>(stencilImage), options);
}

Vec2 getWidgetRelativePos(const Node& widget, const Node& other, Vec2 point) {
    // Goes through world space. The point is in the widget's own space, so to convert a node's
    // position, pass its parent as the widget, as addHollowCover does.
    return other.convertToNodeSpace(widget.convertToWorldSpace(point));
}

void sideScrollBar(ScrollView& view, double margin, double width, std::optional<double> sideOffset) {
    if (view.isScrollBarEnabled()) view.setScrollBarPlace({width, margin, sideOffset.value_or(width / 2)});
}

// ---- Buttons

void setFntTitleText(Node& widget, std::string_view text) {
    Node* title = widget.getChildByName(kFntTitle);
    // With a picture title the button's own title is emptied, or the text would show twice.
    if (auto* button = dynamic_cast<Button*>(&widget)) button->setTitleText(title ? "" : text);
    if (title) title->as<Text>().setString(text);
}

void changeFntTitleFile(Node& widget, std::string_view fntFile) {
    if (Node* title = widget.getChildByName(kFntTitle)) title->as<TextBMFont>().setFntFile(fntFile);
}

void buttonEnableChange(Node& widget, bool enabled) {
    // Changes the title's font only; whether the widget takes touches is left to the caller.
    changeFntTitleFile(widget, enabled ? kEnabledTitleFont : kDisabledTitleFont);
}

// ---- Dimming and motion

void setWidgetIsDark(Node& node, bool dark, bool immediately) {
    if (immediately) {
        node.setColor(dimColor(dark, kDimValue));
    } else {
        setWidgetDarkVal(node, dark, kDimValue);
    }
    // Actors get their grey separately from the tint, and at once on both paths.
    node.traverseChildren([dark](Node& each) {
        if (auto* actor = dynamic_cast<Actor*>(&each)) actor->setGrayNum(dark ? kDimActorGray : 1);
        return true;
    });
}

void setWidgetIsDark_forBat(Node& node, bool dark) {
    setWidgetIsDark(node, dark);
}

void setWidgetDarkVal(Node& node, bool dark, uint8_t value) {
    // Being an action, the tint is lost if the node's actions are stopped before it runs, as
    // setShake does.
    node.runAction(act::tintTo(kDimSeconds, dimColor(dark, value)));
}

void setShake(Node& node, bool on, double pause) {
    node.stopAllActions();
    if (on) {
        node.runAction(act::repeatForever(shakeOnce(pause)));
    } else {
        // The stop may have caught the node in mid-swing.
        node.setRotation(0);
    }
}

// ---- The screen

Size getAdaptSpaceSize() {
    const Size design = director().getDesignSize();
    return {display::width() - design.width, display::height() - design.height};
}

AdaptScale getAdaptSpaceScale() {
    const Size design = director().getDesignSize();
    // Height comes first, in the order of AdaptScale's fields.
    return {display::height() / design.height, display::width() / design.width};
}

void addHollowCover(const Node& widget, const HollowCoverOptions& options) {
    // Needs a running scene, whereas removeHollowCover accepts that there is none.
    Panel& cover = coverOf(*display::getRunningScene(), options.zorder);
    // Drops the copy from an earlier call, so one widget at a time stands out.
    cover.removeAllChildren();
    cover.setBackGroundColor({0, 0, 0, options.grayOpacity});
    cover.setTouchEnabled(options.touchEnabled);
    cover.addTouchEventListener(options.onTouch);

    const Ref<Node> copy = widget.clone();
    // Keeps the copy from changing its size when pressed.
    if (auto* button = dynamic_cast<Button*>(copy.get())) button->setZoomScale(0);
    cover.addChild(copy);
    if (const Node* parent = widget.getParent())
        copy->setPosition(getWidgetRelativePos(*parent, cover, widget.getPosition()));
    // Under the cover the copy loses the scaling of the widget's ancestors, so it takes the total
    // scale; the pulse must return to these same values.
    const double x = widget.getTotalScaleX(), y = widget.getTotalScaleY();
    copy->setScale(x, y);
    if (options.ripple) {
        copy->runAction(
            act::repeatForever(act::sequence({act::scaleTo(0.2, x * 1.05, y * 1.05), act::scaleTo(0.1, x, y)})));
    }
}

void removeHollowCover() {
    if (Scene* scene = display::getRunningScene()) scene->removeChildByName(kCoverName);
}

void captureScreenSnapshootToFile(Callback<void(const std::optional<std::string>&)> done, std::string path) {
    if (path.empty()) path = installation().CAPTURE_IMAGE_PATH + std::string(kCaptureFile);
    director().atFrameEnd({&Game, [done, path] {
                               const bool written = writeScreenTo(path);
                               // Removes an older picture too, so that a failed capture cannot
                               // pass for a new one.
                               if (!written) files().removeFile(path);
                               // Must come before done, whose listener may load the path and would
                               // otherwise get a cached older picture.
                               pictures().forget(path);
                               done(written ? std::optional(path) : std::nullopt);
                           }});
}
