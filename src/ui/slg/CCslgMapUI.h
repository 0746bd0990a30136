#pragma once

#include <memory>
#include <set>

#include "data/TransSceneCom.h"
#include "ui/common/CoverFade.h"
#include "ui/common/UIer.h"
#include "ui/hud/HudShownBoxes.h"

class CSlgMapMgr;
class SlgActorLayout;
class SlgBaseLayout;
class SlgBgLayout;
class SlgBulletLayout;
class SlgElemLayout;
class SlgFuncLayout;
class SlgSpliteLayout;
class SlgWorldEventEffectLayout;
class SlgWorldLineLayout;

/// The world map: an isometric plane of 400 × 400 tiles drawn in eight layers, which follows the view with the
/// server's subscription, publishes the tile at the centre and its world area, and centres on a tile with a marker.
class CCslgMapUI : public UIer {
public:
    CCslgMapUI(BaseCom* ctrler, const WorldMapEntry& entry = {});
    ~CCslgMapUI() override;
    /// The developer command "+SLG": the screen, added at once, without the transition and without placing a castle.
    static CCslgMapUI& openForDeveloper();

    UIer& addToScene(std::optional<int> zOrder = {}, std::optional<bool> repeat = {}) override;
    void destroy(Task closed = {}) override;
    void notify(Topic topic, const EventData& data) override;

    // ---- Jumps and conversions
    void jumpToMapGridByKey(int key, bool withMarker = false, bool withPointer = false);
    void jumpToMapGrid(int x, int y, bool withMarker = false, bool withPointer = false);
    /// Places the content so that the layout point is at the viewport's centre, `offset` below it.
    void jumpToMapPos(Vec2 point, double offset = 0);
    static Vec2 converMapGridToLayout(double x, double y);
    /// Map-plane point to a tile key; none outside 1..400 unless clamped.
    static std::optional<int> converMapPosToGrid(Vec2 point, bool clamp = false);
    /// The tile under a screen point, clamped into the map.
    int worldPosToMapGrid(Vec2 screenPoint) const;
    Vec2 mapPosToWorldPos(Vec2 layoutPoint) const;
    bool checkPosHasMonser(int key) const;
    /// Clamped to 0.6 … 1.6; the anchor is a fraction of the viewport.
    void setMapScale(double scale, std::optional<Vec2> anchor = {});
    double getMapScale() const { return m_mapScale; }

    // ---- The new player's story
    void hideAllActors();
    void showSelfCastle();
    void showAllActors();
    /// The guide's targets on the map: "my_castle", the own castle's guide panel, and "private_monster", that of the
    /// monster that a guide step placed for the player alone.
    Node* seekObjectByPath(std::string_view path);
    static constexpr std::string_view kGuidePrivateMonster = "private_monster";
    Node* seekGuideWidget(std::string_view path) override { return seekObjectByPath(path); }

private:
    Node* seekPrivateMonster();

public:
    // ---- What tests and the HUD read
    int getCenterGridKey() const { return m_centerGridKey; }
    int getCurArenaId() const { return m_nCurArenaId; }
    const std::vector<int>& getCurViewList() const { return m_tCurViewList; }
    const std::set<int>& getListenGrid() const { return m_tCurListenGrid; }
    const std::set<int>& getSurfaceGrid() const { return m_tCurSurfaceGrid; }
    bool isPreLoadComplete() const { return m_bPreLoadComplete; }
    bool isMapLocked() const { return m_bLockMap; }
    const std::vector<SlgBaseLayout*>& getLayouts() const { return m_tSlgLayoutList; }
    Node& getContent() const { return *panContent_; }
    Node& getMarker() const { return *imgClick_; }
    /// Objects that the layers hold, shown or idle.
    size_t liveObjectCount() const;
    /// Actors that the layers' pools have made since the map opened, ahead or on request.
    int64_t madeActorCount() const;

    static constexpr double kReqThrottle = 0.12;
    static constexpr double kMinScale = 0.6;
    static constexpr double kMaxScale = 1.6;
    /// A touch that moves further than this from where it began is a drag, not a tap.
    static constexpr double kTapTolerance = 10;
    /// A change of finger distance by this much changes the scale by 1.
    static constexpr double kPinchDivisor = 650;
    static constexpr double kComfortMin = 0.7;
    static constexpr double kComfortMax = 1.2;
    static constexpr double kSpringUp = 0.8;
    static constexpr double kSpringDown = 2.5;
    static constexpr int kMoveCastleItem = 10232;
    static constexpr int kMoveCastlePriceParam = 114;

protected:
    int defaultZOrder() const override { return UIZorder::interLayer; }
    void onEnter() override;
    void onExit() override;
    void updateFunc(double dt) override;
    bool onTouchBegan(const Touch&) override { return true; }
    void onTouchMoved(const Touch&) override {}
    void onTouchEnded(const Touch&) override {}
    void onTouchCanceled(const Touch&) override {}
    void onTouchesBegan(const std::vector<Touch>& touches) override;
    void onTouchesMoved(const std::vector<Touch>& touches) override;
    void onTouchesEnded(const std::vector<Touch>& touches) override;
    void onTouchesCanceled(const std::vector<Touch>& touches) override;

private:
    void buildGeometry();
    void createLayers();
    void setupPreload();
    void addSpine(std::string_view effect, int textures = 1, bool skipTextures = false);
    void onProLoadComplete();
    void onUpdateView(const std::vector<int>& bigGrids, const std::vector<int>& surfaceIn,
                      const std::vector<int>& surfaceOut, const std::vector<int>& objectIn,
                      const std::vector<int>& objectOut);
    void subscribe(const std::vector<int>& bigGrids);
    void requestView(const std::vector<int>& bigGrids);
    void onCenterChange(int x, int y);
    void onActorAdded(const EventData& data);
    void stopMarker();
    void moveContentTo(Vec2 position);

    // ---- Taps
    void onClickPanCotent();
    void onClickSlgMapObj(Node& object);
    void onClickEmptySurface(int key, double x, double y);
    void onClickMoveBtn(int key);
    void confirmMoveCost(int key);
    void confirmTroopsOut(int key);
    /// Springs a pinch back into the comfortable range.
    void restorMapScale();
    void stepSpringBack(double dt);
    void endGesture();

    WorldMapEntry entry_;
    std::optional<int> m_nInitPos;
    bool m_bInitNotZhiyin = false;
    Task m_fCallBack;

    std::unique_ptr<CSlgMapMgr> m_slgMapMgr;
    double m_mapScale = 0;
    Size m_GridViewSize{2, 5};
    Size m_MapOriginalSize;
    bool m_bLockMap = false;
    int m_centerGridKey = 0;
    int m_nCurArenaId = 0;
    std::vector<int> m_tCurViewList;
    double m_lastReqViewTime = 0;
    std::set<int> m_tCurListenGrid;
    std::set<int> m_tCurSurfaceGrid;
    bool m_bPreLoadComplete = false;
    bool m_allActorShow = true;
    std::set<std::string> m_tCashSkelenPath;
    bool away_ = false;

    Ref<Node> templates_;
    std::vector<std::unique_ptr<SlgBaseLayout>> layers_;
    std::vector<SlgBaseLayout*> m_tSlgLayoutList;
    SlgElemLayout* m_ElemLayout = nullptr;
    SlgFuncLayout* m_FuncLayout = nullptr;
    SlgBgLayout* m_BgLayout = nullptr;
    SlgActorLayout* m_ActorLayout = nullptr;
    /// The objects' name plates give way to the HUD's panels, as the map slides and zooms under them.
    CoverFade nameFade_;
    HudShownBoxes hudBoxes_;
    SlgWorldLineLayout* m_WorldLineLayout = nullptr;
    SlgSpliteLayout* m_MapSpliteLayout = nullptr;
    SlgBulletLayout* m_WorldBulletLayout = nullptr;
    SlgWorldEventEffectLayout* m_worldEventEffectLayout = nullptr;

    Weak<Node> panMain_;
    Weak<Node> panMapObject_;
    Weak<Node> panContent_;
    Weak<Node> panMap_;
    Weak<Node> imgClick_;
    Weak<Node> panClick_;
    Weak<Action> pendingRequest_;
    /// The pan's speed when the finger lifts, in screen units a second; it fades.
    Weak<Node> panGirdMenu_;
    std::optional<Vec2> touchStartPt;
    std::optional<Vec2> touchMovePt;
    double m_touchDistance = -1;
    std::optional<Vec2> m_scaleAnchor;
    std::optional<double> springTarget_;
    double springScale_ = 0;
    Vec2 fling_;
    Vec2 lastMove_;
    double lastMoveTime_ = 0;
};
