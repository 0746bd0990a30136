#pragma once

#include <array>
#include <map>
#include <set>

#include "types/HallBuildingType.h"
#include "ui/common/CoverFade.h"
#include "ui/common/UIer.h"
#include "ui/hud/HudShownBoxes.h"

class CCBuilding;
class Spine;

/// An animated scroll of the home scene: over `dur` seconds, and what runs when the nearest layer gets there.
struct HomeScroll {
    double dur = 0;
    Task callback = {};
};

/// The home city: a landscape of six layers that slide at their own speeds under the finger, and one building widget
/// for each entry of `HomeViewConfig`. A tap on a building opens its function; other views scroll the scene to their
/// building and hide or show it while they are open.
class HomeView : public UIer {
public:
    /// The layers' speeds, nearest first; the first four carry the buildings (layer index 1 to 4).
    static constexpr std::array<double, 6> kLayerFactors{1, 0.696, 0.325, 0.247, 0.087, 0.047};
    /// The finger moves the middle function layer by as much as it moves.
    static constexpr double kDragFactor = 3.076;
    /// Farther than this from the press point, a touch is a drag and taps nothing.
    static constexpr double kTapSlop = 10;
    static constexpr int kStoryShowsCave = 10072;
    static constexpr int kStoryShowsRank = 10073;
    static constexpr int kStepShowsCave = 1007205;
    /// How long a name plate takes to fade out as it slides under the HUD, and back in as it comes out.
    static constexpr double kPlateFade = CoverFade::kFade;

    explicit HomeView(BaseCom* ctrler);

    UIer& addToScene(std::optional<int> zOrder = {}, std::optional<bool> repeat = {}) override;

    CCBuilding* getBuilding(E_BUILDING kind) const;
    const std::map<int, CCBuilding*>& getBuildings() const { return buildings_; }
    /// Scrolls to the building, sets whether it shows, and arms its click parameter (none and -1 arm nothing).
    void moveToBuilding(int entry, bool visible = true, std::optional<int> clickParam = {});
    void moveToBuilding(std::string_view entry, bool visible = true, std::optional<int> clickParam = {});
    /// Brings the widget to the middle of the screen, moving its own layer by just that much before clamping.
    void moveToWidget(Node& widget) override { moveToWidget(widget, {}); }
    void moveToWidget(Node& widget, std::optional<HomeScroll> scroll);
    /// The nearest layer's position, clamped to the landscape.
    void moveToPosX(double x, double scale = 1, std::optional<HomeScroll> scroll = {});
    /// The nearest layer's position now.
    double getPosX() const;
    /// The range of positions: from -(W - screen width) to 0.
    double getMinPosX() const;
    /// The scripted tour: the cave, the left end, the right end, then `done`.
    void moveArround(Task done);
    void notify(Topic topic, const EventData& data) override;
    /// The rank building stands once its story has been told.
    void updateBuildingShow();
    void treeGrowUp();
    void leafAppear();
    void repairDone();
    void repairFail();
    void showHouse() {}
    void repairFurnace() {}

protected:
    int defaultZOrder() const override { return UIZorder::interLayer; }
    void onEnter() override;
    void onExit() override;
    void updateFunc(double dt) override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCanceled(const Touch& touch) override;
    /// The decimal text of an entry finds that building's container.
    Node* seekGuideWidget(std::string_view path) override;

private:
    Node& layer(size_t index) const { return *layers_.at(index); }
    /// 1 to 4 for the function layers, 1 when the node lies in none of them.
    int layerIndexOf(const Node& widget) const;
    void createBuildings();
    void drawAreaEffect();
    void applyStoryHiding();
    void press(CCBuilding* building);
    void releasePress();
    void clearClickParams();
    void onGuideCommand(const EventData& data);
    /// Fades out the name plates, bubbles, tips and speech that lie under the HUD's panels, and back in those that
    /// have come out: the layers slide under the HUD, whose panels stand where those of one place or another of the
    /// landscape would be on some screen. A faded button takes no touches. Over `dt` seconds; at once on the first
    /// pass after entering.
    void keepPlatesClearOfHud(double dt);

    std::array<Weak<Node>, 6> layers_;
    std::map<int, CCBuilding*> buildings_;
    /// Nearest layers first, the order in which a press looks for a building.
    std::vector<CCBuilding*> hitOrder_;
    const std::set<E_BUILDING> storyHidden_{E_BUILDING::LUOQINGHE, E_BUILDING::PEN, E_BUILDING::BOOK};
    Vec2 pressPoint_;
    Vec2 lastMovePoint_;
    CCBuilding* clickedBuilding_ = nullptr;
    Weak<Spine> highlight_;
    Weak<Spine> areaEffect_;
    TimerId frameRefresh_;
    /// The parts of the buildings that stand over the landscape: each name plate, with the board and level badge
    /// that make its box, and each bubble, tips, speech and jade counter, with the buttons that it holds. What fades
    /// is the panel, or the speech's children, as the speech fades in and out by itself.
    std::vector<CoverFade::Part> plates_;
    CoverFade plateFade_;
    HudShownBoxes hudBoxes_;
};
