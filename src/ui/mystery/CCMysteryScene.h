#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Geometry.h"
#include "engine/core/Value.h"
#include "ui/common/UIer.h"

class MysteryInstance;
class mysteryEntity;
struct MysteryNode;

/// Local orders inside the map's background layer; higher draws on top.
namespace MysteryMapZOrder {
inline constexpr int bg = 1;
inline constexpr int bg_Effect = 1000;
inline constexpr int node_line = 2000;
inline constexpr int node_line_effect = 2100;
inline constexpr int node_item = 3000;
inline constexpr int world_spirit = 4000;
inline constexpr int world_effect = 5000;
}  // namespace MysteryMapZOrder

/// The map of a running dungeon: a far background that scrolls more slowly than the map, the areas' backgrounds, a
/// marker on every node and a road between linked nodes, the entities, the camera, and the effects, decorations and
/// pointer that the dungeon's script asks for. It keeps no game state of its own: the instance is asked.
class CCMysteryScene : public UIer {
public:
    explicit CCMysteryScene(MysteryInstance& instance);

    /// The HUD shows the dungeon's overlay while the map is on the screen; the first entry builds the map.
    void onEnter() override;
    void onScreenResized() override;
    /// Takes the map off the screen, keeping what the script has put on it; a running dungeon pauses.
    void destroy(Task closed = {}) override;
    UIer& addToScene(std::optional<int> zOrder = {}, std::optional<bool> repeat = {}) override;
    /// Whether it is on the screen.
    bool isShown() const { return getParent() != nullptr; }
    /// A paused dungeon comes back: the backgrounds are built again and keep their colour.
    void onResumeScene();
    MysteryInstance& getInstance() const { return instance_; }

    /// The templates that entities copy: the speech bubble, the progress bar, a player's steps badge and a
    /// monster's stars.
    Node* getSayComponent() const;
    Node* getPregressComponent() const;
    Node* getLeftStepCompent() const;
    Node* getMonsterStarCompent() const;
    void addEntityToScene(mysteryEntity& entity);

    // ---- Camera (points in dungeon coordinates, durations in seconds)
    /// The map position that puts the point at the viewport's centre, within the map's limits.
    Vec2 calcMapViewFocusPt(Vec2 point) const;
    Vec2 fixMapViewPos(Vec2 position) const;
    /// The farthest the map may be moved on each axis, as positive numbers.
    Vec2 getMapPosLimit() const;
    Vec2 getMapPosition() const;
    void setMapPosition(double x, double y);
    void focusOnMap(Vec2 point);
    void moveToMapPt(Vec2 point, double seconds, Task done = {});
    void moveToMapPtBySpeed(double speed, Vec2 point, Task done = {});
    /// Each step a move to a point in so many seconds, then its callbacks and waits in order.
    struct MapViewStep {
        double seconds = 0;
        Vec2 point;
        std::vector<std::variant<Task, double>> then;
    };
    void moveMapView(const std::vector<MapViewStep>& steps);
    void stopMoveMap();
    /// The camera follows the entity; none stops following.
    void focusOnWidget(Node* entity);
    void ShakeScreen(int swings, double seconds);

    // ---- Map
    void createSceneDupAreaMap(bool withNodes);
    void updateNodePosWidget();
    void updateNodePos(int node);
    void updateAreNodeWidget(int node);
    void updateLineEffect(int begin, int end, bool walking = false);
    void setLineEffectVisible(bool visible);
    void onClickNodeWidget(int node);
    /// The far background's scroll factors.
    Vec2 getFarBgMoveRate() const { return m_farBgMoveRate; }
    Node* getFarBg() const { return m_farBgImg.get(); }
    int getCurFarBgImgId() const { return m_curFarBgImgId; }
    const std::vector<Ref<Node>>& getAreaBgContent() const { return m_tAreaBgContent; }
    /// The road from one node to another, if there is one.
    Node* getNodeLineItem(int begin, int end) const;
    /// The arrow running on that road, if it runs.
    Node* getLineArrow(int begin, int end) const;

    // ---- What the dungeon scripts ask of the map
    /// An effect on the map (`layer` above 0: under the roads) or, `onScreen`, fixed to the screen; `loop` false
    /// plays it once and removes it. Registered under `logicId`.
    void addWorldEffect(int64_t logicId, const std::string& spineName, Vec2 point, const std::vector<std::string>& acts,
                        bool loop, int layer, bool onScreen = false);
    /// A one-shot effect on the HUD's top layer at that map point; not registered.
    void addTopUIEffect(const std::string& spineName, Vec2 point, const std::vector<std::string>& acts);
    void addMapSpirit(int64_t logicId, int spiritId, Vec2 point, Size size, double rotation);
    void addMapEnvElement(int64_t logicId, Node& element);
    Node* getMapEnvElement(int64_t logicId) const;
    bool hasMapEnvElement(int64_t logicId) const { return getMapEnvElement(logicId) != nullptr; }
    /// Takes the element off the map and lets the controller forget its instruction.
    void removeMapEnvElement(int64_t logicId);
    void playerEffectAction(int64_t logicId, const std::vector<std::string>& acts, bool loop);
    /// The one pointer: a tap on the node or entity of `dismissId`, or on the pointer itself, removes it.
    void addZhiyin(int64_t logicId, Vec2 point, int64_t dismissId);
    void hideZhiyin();
    int64_t getZhiyinLogicId() const { return m_nCurZhiyinLogic; }
    void changeSceneColor();

protected:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCanceled(const Touch& touch) override;
    int defaultZOrder() const override;

private:
    void resetData();
    void registerEvents();
    void clearScene();
    void calcFarbgMoveRate();
    void addAreaNodeWidget(const MysteryNode& node, const std::map<int, MysteryNode>& areaNodes);
    void showNodeLine(int begin, int end, const std::map<int, MysteryNode>& areaNodes);
    void doNodeLineToNextAction(Node& road, double speed = 300);
    /// Position 1 to 4 of the dungeon's node and road looks.
    std::string getPosLineRes(size_t position) const;
    void onCheckClickZhiyin(int64_t logicId);
    void onSceneChangeFarBg(int imageId);
    void followFrame();

    MysteryInstance& instance_;
    Node* panMain_ = nullptr;
    Node* panScreenEffect_ = nullptr;
    Node* panMapViewContent_ = nullptr;
    Node* mapObj_ = nullptr;
    Node* bgLayout_ = nullptr;
    Node* actorLayout_ = nullptr;
    Node* itemZhiyin_ = nullptr;
    Node* panCompent_ = nullptr;
    Ref<Node> lineEffectContent_;

    std::map<int64_t, Ref<Node>> m_tMapEnvElement;
    std::map<int, std::map<int, Ref<Node>>> m_tAllNodeLine;
    /// The arrow running on each road.
    std::map<const Node*, Weak<Node>> roadArrows_;
    Ref<Node> m_farBgImg;
    int m_curFarBgImgId = 0;
    Vec2 m_farBgMoveRate;
    std::vector<Ref<Node>> m_tAreaBgContent;
    std::optional<Value> m_tSceneColor;
    Vec2 m_mapViewPt;
    Size m_mapViewSize;
    int64_t m_nCurZhiyinLogic = 0;
    int64_t m_nZhiyinRelationId = 0;
    Weak<Node> m_bZhiyinSpine;
    std::optional<Vec2> touchMovePt;
    Weak<Node> m_oFocusWidget;
    Vec2 m_tLastWidgetPt;
    std::optional<double> m_nLastFucousDis;
    Weak<Action> m_lastMoveViewId;
    Weak<Action> m_lastBgMoveId;
    bool m_bInitScene = false;
    /// The HUD was put into the dungeon's kind by this showing.
    bool hudPushed_ = false;
};
