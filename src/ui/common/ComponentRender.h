#pragma once

#include "lib/BaseCom.h"
#include "ui/common/NumberPicker.h"

class SkeletonNode;
struct PlayerHeadInfo;

/// What a head shows: a player or, with `monsterid`, a monster. An id of 0 is none.
struct RoleHeadParams {
    int avatar_id = 0;
    int pendant_id = 0;
    int title = 0;
    std::optional<double> title_scale = {};
    std::optional<std::string> name = {};
    int monsterid = 0;
    Task callBack = {};

    /// A player's head, without the name.
    static RoleHeadParams of(const PlayerHeadInfo& player, Task clicked = {});
};

struct OneShotAnimation {
    /// A skeleton's path.
    std::string jsonPath;
    bool isPlayOnce = false;
    double delayTime = 2;
    bool isRemove = false;
    Task callBack = {};
};

/// A loading bar with a caption: the children "loadingBar" and, optionally, "labDes" and "ImgArr".
class CaptionedBar : public Component {
public:
    CaptionedBar(Node& root, Task changed) : Component(root), changed_(changed) {}

    /// Without a caption it shows "current/maximum".
    void setPercent(double current, double maximum, std::optional<std::string> caption = {});
    /// From 0 to 1.
    double getPercent() const { return ratio_; }

private:
    Task changed_;
    double ratio_ = 0;
};

/// Fills the composite widgets that many views share; their styles are in "ui/styles/cells.xml".
class ComponentRender : public BaseCom {
public:
    static NumberPicker& renderSlider(Node& root, PickerRange range = {}, NumberPicker::Changed changed = {});
    static CaptionedBar& renderLoadingBar(Node& root, double current = 0, double maximum = 100,
                                          std::optional<std::string> caption = {}, Task changed = {});
    /// A panel's title and close button.
    static void renderPanHead(Node& root, std::string_view title, Task close = {});
    static void renderPanRoleHead(Node& root, const RoleHeadParams& head);
    static void createTitleSpine(Node& panel, int title, std::optional<double> scale = {});
    static void renderPanVip(Node& root, int level, Task clicked = {});
    static void renderPanTool(Node& root, int toolTid);
    static SkeletonNode& playSpine(Node& parent, const OneShotAnimation& animation);
    /// A badge that spells out the VIP level.
    static Ref<Node> tempVip(int level);
};
