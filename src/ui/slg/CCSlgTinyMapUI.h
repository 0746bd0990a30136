#pragma once

#include <map>
#include <optional>

#include "protocol/slg.h"
#include "ui/common/UIer.h"

class ScrollView;

/// The whole world on one wide panel: the areas as concentric elliptical rings, each with a fixed share of the radius,
/// where the map is looking, the own castle, the guild's castles and the fairy lands. A tap centres the map there.
class CCSlgTinyMapUI : public UIer {
public:
    explicit CCSlgTinyMapUI(std::vector<SlgTinyMapCastle> locations, std::optional<bool> showCircleLine = {});

    void notify(Topic topic, const EventData& data) override;
    /// Closes the minimap and centres the map on the tile, without the guide pointer.
    void onClickPos(std::optional<int> x, std::optional<int> y);

    // ---- The story tour of the world
    void initForStory();
    void moveMapArround(Task done);
    void showLine(int ring, Task done);
    void moveToMyPos();
    void scaleMapAction(double seconds, double scale, Task done);
    void moveToCenter();

    // ---- The projection between tiles and the map panel
    static Vec2 gridToTinyPos(int x, int y);
    static SlgGrid tinyPosToGrid(Vec2 point);

    static constexpr Vec2 kCentre{800, 568};
    static constexpr double kRadius = 448;
    static constexpr double kStretch = 1.524553571428571;

    ScrollView& getScrollView() const { return *scrollView_; }
    Node& getMapPanel() const { return *panMap_; }
    Node* getCaveMarker(int landId) const;

private:
    void fill();
    void refreshCaveState();
    void refreshAreaTaskRed();
    /// The map panel as wide as it is drawn.
    double mapWidth() const;
    void centreScrollOn(double x);
    void jumpAndClose(SlgGrid tile, double closeDelay);

    std::vector<SlgTinyMapCastle> p_locationInfo;
    bool showCircleLine = true;
    std::map<int, Weak<Node>> p_caveList;
    std::optional<Vec2> touchPoint_;
    Weak<ScrollView> scrollView_;
    Weak<Node> panMap_;
    Weak<Node> circleLines_;
};
