#pragma once

#include <optional>

#include "types/SlgType.h"
#include "ui/common/UIer.h"

class ImageView;
class Spine;

/// The compass's kinds: a treasure hunt, and tracking a special mine or a monster (kind − 1 is the world's track kind).
enum class E_LUOPAN_TYPE { Treasure = 1, SpecialMine = 2, Monster = 3 };

/// What the HUD adds over the world map: the area's title and particles, the centre's coordinates, the function
/// entries, the world treasure box, the pointer home and the compass. It drops what it is told while hidden, and reads
/// everything again when it shows.
class CCHudSlgView : public UIer {
public:
    CCHudSlgView();

    /// Shows and resumes, or hides and pauses.
    void setShown(bool shown);
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    void notify(Topic topic, const EventData& data) override;
    /// The area's title, while it shows, is kept clear of tips as a dialog's title is.
    void addToastKeepOuts(std::vector<Rect>& boxes) const override;

    // ---- Rules, shared with the tests
    /// The layout offset of tile `to` from tile `from`; a positive y lies higher on the screen.
    static Vec2 tileOffset(SlgGrid from, SlgGrid to);
    /// The string key of the distance band between two tiles.
    static std::string_view distanceBand(SlgGrid from, SlgGrid to);
    /// Where on the border of a frame of that half size a ray in direction `degrees` (clockwise from up) leaves it.
    static Vec2 borderPoint(double degrees, Vec2 halfSize);

    // ---- The compass
    void openLuoPan(E_LUOPAN_TYPE kind);
    void onLuoPanClicked();
    void minimizeLuoPan();
    void closeLuoPan();
    void beginDig();
    E_LUOPAN_TYPE getLuoPanKind() const { return luoPanKind_; }
    bool isLuoPanShown() const;
    bool isLuoPanOpening() const { return opening_; }
    bool getOneKey() const { return oneKey_; }

protected:
    void onEnter() override;
    void onExit() override;
    void onSecondEvent(double dt) override;

private:
    void bindWidgets();
    void listenToEvents();
    void bindCoordField(std::string_view name);

    // ---- Entries and red dots
    void layoutEntries();
    void refreshAllRed();
    void refreshCaveRed();
    void refreshAwardBoxRed();
    void refreshShopRed();
    void refreshLeagueRed();
    void refreshTinyMapRed();
    void refreshTrainRed();
    void refreshAwardChest();
    void onFoldChanged(bool folded);

    // ---- Treasure box, coordinates, pointer home
    void refreshTreasureBox();
    void onTreasureBoxClicked();
    void onGridChange(int x, int y);
    void refreshCastlePointer(std::optional<SlgGrid> centre = {});
    void openCoordInput();

    // ---- Areas
    void onAreaChange(int oldArea, int newArea);
    void showAreaTitle(int area);
    void playAreaChangeEffect(int area);
    void playAreaNormalEffect(int area);
    void addParticles(int area, std::string_view phase, std::vector<Weak<Node>>& into);
    static void removeParticles(std::vector<Weak<Node>>& particles);
    Spine& areaSpine();

    // ---- Compass
    void refreshLuoPan(bool resetAnimation = false);
    void showTreasureGuide(bool resetAnimation);
    void showTrackGuide();
    void refreshOneKey();
    void onOneKeyStep(int pos);
    void playOpenAnimation();
    void spinPointer(double angle);
    void onSpinEnd();
    void playCloseAnimation();
    Spine& luoPanSpine();
    SlgGrid pointerGrid() const;
    Vec2 offsetFromPointer(int targetKey) const;
    bool isTreasureInView() const;
    void showTrackHelp();
    void playDropBoxEffect(int eventId, int op);
    std::string_view luoPanIdle() const;

    bool paused_ = true;
    double lastFullChangeTime_ = 0;
    /// The pending switch from an area's change effect to its steady one.
    Weak<Action> toNormalEffect_;
    std::vector<Weak<Node>> changeParticles_;
    std::vector<Weak<Node>> normalParticles_;
    Weak<Spine> areaSpine_;
    Weak<Spine> summitSpine_;
    Weak<Spine> boxSpine_;
    std::string boxAnimation_ = "animation8";
    bool boxOpening_ = false;
    bool folding_ = false;

    E_LUOPAN_TYPE luoPanKind_ = E_LUOPAN_TYPE::Treasure;
    bool oneKey_ = false;
    bool autoDig_ = false;
    /// The dial on show; none until the compass first opens.
    Weak<Node> dial_;
    /// The guide's time left at the last refresh; none right after opening.
    std::optional<double> lastRemain_;
    bool opening_ = false;
    Weak<Spine> luoPanSpine_;
};
