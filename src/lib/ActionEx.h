#pragma once

#include "engine/scene/Node.h"
#include "lib/BaseCom.h"

class ImageView;
class LoadingBar;
class Text;

// The settings of the canned animations. Times are seconds; an absent coordinate is the node's own.

struct BarFill {
    double ori_precent = 0;
    double target_percent = 100;
    /// How often the bar fills completely on the way.
    int reset_times = 0;
    double action_time = 1.2;
    double delay_reset_time = 1.2;
    /// Of `runLoadingBar2`: the size at 100 percent.
    Size ori_size = {};
    Callback<void(double percent)> callBack = {};
    Task endFunc = {};
};

struct BarDrain {
    double target_percent = 100;
    double time = 2;
    Task callBack = {};
};

struct NumberShuffle {
    int start_num = 1;
    int end_num = 100;
    int64_t value = 0;
    double time = 0.05;
    int times = 10;
    Task callBack = {};
};

struct NumberRoll {
    double from = 0;
    double to = 0;
    double dur = 3;
    std::string prefix = {};
    Tick update = {};
    Task callback = {};
};

struct PictureShuffle {
    struct Reel {
        Weak<ImageView> sender;
        std::vector<std::string> pic_list;
        std::string final_pic;
    };
    std::vector<Reel> tData;
    double time = 0.05;
    Task callBack = {};
};

struct Movement {
    /// Of `moveToAndFadeIn`: where it starts.
    std::optional<double> ori_x = {};
    double x = 0;
    double y = 0;
    double time = 0.5;
    double delay_time = 0;
    double fade_time = 0.5;
    bool isBounce = false;
    /// Of `delayToMove`: runs as the wait ends.
    Task delay_func = {};
    /// Of `moveTo`: runs on arrival, before the wait.
    Task endCallBack = {};
    Task callBack = {};
};

struct Route {
    struct Stop {
        std::optional<double> x = {}, y = {};
        double time = 1;
        double delay_time = 0;
    };
    double delay_time = 0;
    std::vector<Stop> move_to_list;
    Task callBack = {};
};

struct Hover {
    std::optional<double> x = {}, y = {};
    double range = 10;
    double time = 0.5;
    std::optional<double> fade_time = {};
};

struct Shake {
    int count = 3;
    double range = 23;
    double dur = 0.3;
    /// Absent: any direction, drawn anew for each swing.
    std::optional<Dir> dir = {};
    double rate = 1;
};

struct WheelSpin {
    int cycle_times = 9;
    double total_time = 3;
    int start_index = 1;
    int max_index = 8;
    int end_index = 1;
    Task endFunc = {};
};

struct FadeCycle {
    double time = 0.5;
    /// While shown, while gone, and before each round.
    double delay_time_1 = 2;
    double delay_time_2 = 2;
    double delay_time_3 = 0;
    /// Of `FadeInAndFadeOut2`, from 0 to 1.
    double fromOpacity = 0;
    double toOpacity = 0;
    Callback<void(Node&)> beginCallback = {};
    Task callBack = {};
};

struct Fade {
    double time = 0.5;
    double delay_time = 0;
    Task callBack = {};
};

struct ScalePulse {
    double time = 0.1;
    double scale = 1.5;
    double scaleTo = 1;
    double delay_time = 0;
    Task scale_callback = {};
    Task callBack = {};
};

struct ScaleSteps {
    struct Step {
        double scale;
        double time;
    };
    double delay_time = 0;
    std::vector<Step> scale_list;
    Task callBack = {};
};

struct FadeAndScale {
    double fade_time = 0.5;
    double scale_time = 0.5;
    double scale = 0.5;
    Task callBack = {};
};

struct Brightening {
    double duration = 0.5;
    double from = 0;
    double to = 0;
    double fromAlpha = 1;
    double toAlpha = 1;
};

/// Ready-made animations, as `Game.actionEx`. Most first stop whatever else the node is doing.
class ActionEx : public BaseCom {
public:
    static void runLoadingBar(LoadingBar& bar, const BarFill& fill);
    /// For a node whose width shows the progress.
    static void runLoadingBar2(Node& bar, const BarFill& fill);
    /// For a panel with the bar "loadingBar" and the marker "imgArr".
    static void runLoadingBar3(Node& panel, const BarDrain& drain);
    static void runLabelNumber(Text& label, const NumberShuffle& shuffle);
    static void runChangeNum(Text& label, const NumberRoll& roll);
    static void runRandomPic(Node& node, const PictureShuffle& shuffle);
    /// For a panel with the pointer "img_bagua" and the slots "pan_1", "pan_2"...
    static void runWheelAction(Node& panel, const WheelSpin& spin);

    static void MoveTo(Node& node, double seconds, Vec2 position, Task arrived = {});
    static void moveTo(Node& node, const Movement& move);
    static void delayToMove(Node& node, const Movement& move);
    static void moveToAndFadeIn(Node& node, const Movement& move);
    static void moveToListFunc(Node& node, const Route& route);
    static void floatingUpAndDown(Node& node, const Hover& hover = {});
    /// Removes the node at the end.
    static void moveUpAndFadeOut(Node& node, const Hover& hover = {});
    /// A shake that dies away and ends where it began.
    static Ref<Action> createShake(const Shake& shake = {});

    static void FadeInAndFadeOut(Node& node, const FadeCycle& cycle = {});
    static void FadeInAndFadeOut2(Node& node, const FadeCycle& cycle);
    static void fadeIn(Node& node, const Fade& fade = {});
    static void fadeOut(Node& node, const Fade& fade = {});
    static void fadeTo(Node& node, double fade_time, double endOpacity);
    static void fadeInAndScale(Node& node, const FadeAndScale& entrance = {});
    static void scaleToAndRecover(Node& node, const ScalePulse& pulse = {});
    static void scaleListFunc(Node& node, const ScaleSteps& steps);
    static void changeBrightColor(Node& node, const Brightening& change);
};
