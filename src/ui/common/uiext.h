#pragma once

#include "engine/widget/Widget.h"

class ClippingNode;
class ImageView;
class LoadingBar;
class RichText;
class ScrollView;
class Text;
class TextField;

// Small things that views do to their widgets.

// ---- Texts
/// As `Text::setRichText`; with `centre`, the rows are centred in the label whatever its alignment.
void setRichText(Text& label, std::string_view text, bool centre = false);
/// One line from segments of "text.size.#rrggbb.font"; all but the text may be left out.
Ref<RichText> createRichText(std::string_view text, std::string_view segmentSeparator = "|",
                             std::string_view fieldSeparator = ".", std::string_view font = "gamefont.ttf",
                             double size = 20);
/// Without a size the outline keeps the one it has.
void setTextColor(Text& label, std::optional<Color> color, std::optional<Color> outlineColor = {},
                  std::optional<double> outlineSize = {});
/// A tint of the field becomes its text colour, so that the placeholder shows in exactly this colour.
void setTFPlaceColor(TextField& field, Color color);
void setTFPlaceColor(TextField& field, std::string_view hexColor);
/// Scales a label down that is wider than `maxWidth`.
void fitLabelSize(Node& label, double maxWidth = 65, double normalScale = 1);
/// Makes a wrapping label high enough for its text; with a margin, also its parent, in which it is centred.
void txtAdapteSize(Text& label, double maxWidth, std::optional<double> margin = {}, bool extraLine = true);
/// Counts from the number that the label last stood for (0 at first), in multiples of `step`.
void scrollToNum(Text& label, int64_t target, double duration = 0.5, double delay = 0.5, int64_t step = 1);

struct ProgressOptions {
    /// The text may show more than the maximum.
    bool bOver = true;
    /// The picture of a full bar.
    std::string path = {};
};
/// Fills the bar, and shows "current/maximum" on its child "txt".
void handleProgress(LoadingBar& bar, double current, double maximum, const ProgressOptions& options = {});

// ---- Pictures, clipping and places
enum class IconFit { Inside = 0, Stretch = 1, Fill = 2 };
/// Loads the picture and, keeping its proportions, fits it to the box that the image was given.
void fitIconSize(ImageView& image, std::string_view path, IconFit mode = IconFit::Inside);

struct ClipOptions {
    bool inverted = false;
    /// Also the tag.
    int zOrder = -1;
    /// Of the stencil.
    std::optional<double> scale = {};
};
/// Puts a clipping node with the node's name and position into `parent`, and the node into it as "clipChild".
ClippingNode& clipNode(Node& node, Node& parent, const Ref<Node>& stencil, const ClipOptions& options = {});
ClippingNode& clipNode(Node& node, Node& parent, std::string_view stencilImage, const ClipOptions& options = {});

/// A point of the widget's, in the other node's space.
Vec2 getWidgetRelativePos(const Node& widget, const Node& other, Vec2 point = {});
/// `sideOffset` is from the edge to the bar's middle, half its width by default.
void sideScrollBar(ScrollView& view, double margin = 10, double width = 10, std::optional<double> sideOffset = {});

// ---- Buttons whose title is the picture-font child "fnt_btnAdd"
/// A button without that child shows the text as its own title.
void setFntTitleText(Node& widget, std::string_view text);
void changeFntTitleFile(Node& widget, std::string_view fntFile);
void buttonEnableChange(Node& widget, bool enabled);

// ---- Dimming and motion
/// Dims the node and the actors inside it; unless `immediately`, the tint comes with the next frame.
void setWidgetIsDark(Node& node, bool dark, bool immediately = false);
void setWidgetIsDark_forBat(Node& node, bool dark);
void setWidgetDarkVal(Node& node, bool dark, uint8_t value = 102);
/// Both switching it on and off stop the node's actions.
void setShake(Node& node, bool on, double pause = 1.5);

// ---- The screen
/// The room beyond the design resolution.
Size getAdaptSpaceSize();
struct AdaptScale {
    double hScale = 1;
    double wScale = 1;
};
/// The screen's size as a multiple of the design resolution.
AdaptScale getAdaptSpaceScale();

struct HollowCoverOptions {
    int zorder = 9998;
    uint8_t grayOpacity = 175;
    /// Off, touches pass through the cover.
    bool touchEnabled = true;
    Widget::TouchHandler onTouch = {};
    /// The copy pulses.
    bool ripple = false;
};
/// Darkens the running scene but for a copy of the widget, which stands exactly over it.
void addHollowCover(const Node& widget, const HollowCoverOptions& options = {});
void removeHollowCover();

/// Writes the screen as a PNG at the end of this frame, by default into the capture folder. `done` hears the path, or
/// nothing when the capture failed; an older picture of that path is then gone.
void captureScreenSnapshootToFile(Callback<void(const std::optional<std::string>& path)> done, std::string path = {});
