#pragma once

#include "engine/scene/Node.h"
#include "types/CommType.h"

class Text;
class WebView;
struct ComContentParams;

/// The helpers of `common_util` that work on nodes.
namespace common_util {

// ---- Measuring and splitting text
Size getStringPXSize(std::string_view text, double fontSize = 24);

struct TextPiece {
    std::string text;
    double width = 0;
    /// More of the text follows.
    bool cut = false;
};
/// The whole text if it is at most that wide, else its longest beginning that is narrower.
TextPiece stringSplitWithMaxSize(std::string_view text, double maxWidth, double fontSize);
/// The lines; without `nextWidth` only the first. A character wider than a later line gets a line to itself.
std::vector<TextPiece> stringSplitToTabWithMaxSize(std::string_view text, double fontSize, double firstWidth,
                                                   std::optional<double> nextWidth = {});

// ---- Rows and columns. Each sets one coordinate of the widgets and answers their total extent.
struct Spacing {
    double gap = 0;
    /// After so many gaps the group gap is added too.
    int groupSize = 9999999;
    double groupGap = 0;
    /// From the edge that the row starts at.
    double margin = 0;
    /// The parent becomes this much longer than the row.
    std::optional<double> base = {};
};
using Widgets = std::vector<Node*>;
double compose_and_center_widgets(const Widgets& widgets, Node& parent, const Spacing& spacing = {});
double compose_widgets_leftAlign(const Widgets& widgets, Node& parent, const Spacing& spacing = {});
double compose_widgets_rightAlign(const Widgets& widgets, Node& parent, const Spacing& spacing = {});
double compose_widgets_botAlign(const Widgets& widgets, Node& parent, const Spacing& spacing = {});
double compose_widgets_topAlign(const Widgets& widgets, Node& parent, const Spacing& spacing = {});

// ---- Names
/// What a label needs to name some goods.
struct GoodsLabel {
    std::string name;
    Value name_color;
    Value stroke_color;
    std::vector<int> skill_list = {};
};
void setName(Text& label, const GoodsLabel& goods, double outlineWidth = 1);
/// Names the goods' first skill, in the goods' colours.
void setSkillName(Text& label, const GoodsLabel& goods, FunctionRef<std::string(int skillId)> nameOfSkill);

// ---- Shaders
/// Puts the program on the node and its descendants, texts excepted; null restores the standard one.
void setShader(Node& node, const Ref<ProgramState>& program);
void setGray(Node& node, bool gray);
/// Shows the node only where the mask picture, stretched over it, is opaque. Without a path the last mask stays.
void setMask(Node& node, std::string_view maskPath = {});
void setMaskGray(Node& node, std::string_view maskPath = {});

// ---- Movements
struct CurvedMove {
    std::optional<Vec2> startPt = {};
    Vec2 endPt;
    double height = 0;
    double angle = 180;
    double time = 0.5;
    /// Of `parabolaTo`: the easing's rate, and what follows.
    double time2 = 0.5;
    Task callback = {};
};
Ref<Action> besierAction(const Node& target, const CurvedMove& move);
Weak<Action> parabolaTo(Node& target, const CurvedMove& move);

/// Degrees about the three axes, and the seconds of a quarter of the cycle.
struct Sway {
    std::optional<double> x = {}, y = {}, z = {}, f = {};
};
/// A slow endless sway; what `fixed` leaves out is drawn by chance.
void adrift(Node& node, const Sway& additions = {}, const Sway& fixed = {});
void breathe(Node& node, double ratio = 0.98, std::optional<Vec2> scale = {});
/// Pops the node in from nothing.
void bubble(Node& node, std::optional<double> delay = {}, double ratio = 1.2, std::optional<Vec2> scale = {});
/// Calls after the first delay and then at every interval, as an action of the node.
void loopCallBack(Node& node, Task task, double firstDelay = 1, std::optional<double> interval = {});

// ---- Geometry
/// Whether the world point lies on the node or, with `cascade`, in the box around it and its descendants.
bool hitRect(const Node& node, Vec2 worldPoint, bool cascade = false);
bool isInScreen(const Node& node);
/// A coordinate from a number, a fraction of `base`, or a text such as "center+10" or "width-20".
double convertCoord(const Value& value, std::optional<double> base = {}, bool isHeight = false);

// ---- Web pages and common views
bool checkWebView();
bool isSupportWebView();
/// Shows the address or HTML text in a web view that fills the node; null where there are no web views.
WebView* openUrl(Node& node, const std::string& source, bool isHtml = false);
void openComContentUI(const ComContentParams& params);
void openComInputUI(E_COMM_INPUT_UI_TYPE type = E_COMM_INPUT_UI_TYPE::LEAGUE_INVITE);

}  // namespace common_util
