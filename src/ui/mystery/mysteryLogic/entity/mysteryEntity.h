#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "types/MysteryType.h"

class CCMysteryScene;
class Label;
class MysteryInstance;
class Spine;
class Widget;

/// The z-orders of an entity's own children.
enum class ENTITY_CHILD_ZORDER { eEntity_Spine = 100, eEntity_Name = 200, eEntity_Say = 300, eEntity_Progress = 400 };

/// One timed step of a movement: so many seconds to reach the point.
struct MysteryMoveSegment {
    double seconds = 0;
    Vec2 point;
};

/// A figure or object on a dungeon map, under the logic id of the instruction that placed it (a player's figure: the
/// player's id). It faces one of eight directions, of which 6 to 8 mirror the art of 4 to 2; it blocks at most one
/// node of the map; it walks along timed points, plays its actions by type, speaks, takes clicks, rides carriers.
class mysteryEntity : public Node {
public:
    /// Taken up to at least 1.
    mysteryEntity(MS_ENTITY_TYPE type, int64_t logicId, int direction = 0);
    ~mysteryEntity() override;

    void setEntitySize(Size size);
    void setData(Value data) { m_Data = std::move(data); }
    const Value& getData() const { return m_Data; }
    MS_ENTITY_TYPE getType() const { return m_nEntityType; }
    int64_t getLogicId() const { return m_nLogicId; }
    virtual bool isCarryEntity() const { return false; }
    void setInCarry(bool riding) { m_bIsInCarry = riding; }
    bool isInCarry() const { return m_bIsInCarry; }
    /// Whether the entity takes part in depth sorting.
    virtual bool isSortZOrder() const { return true; }
    /// The instance while it is on the map.
    MysteryInstance* getDupInstance() const { return m_oDupIntance; }
    bool isAlive() const { return m_bAlive; }

    // ---- Name and speech
    void initEntityName();
    void setName(const std::string& text, Color color, Color outline);
    Label* getNameLabel() const { return m_olabName.get(); }
    void initSayComponent(std::optional<double> y = {});
    /// `noBoard` above 0 hides the bubble's board.
    void say(std::optional<double> y, const std::string& text, double seconds, int noBoard = 0);

    // ---- Facing
    void setSpineFlippedX(bool flipped);
    static double calcAngleByPt(Vec2 from, Vec2 to);
    static int calcDirByAngle(double degrees);
    static int calcDirByPtToPt(Vec2 from, Vec2 to) { return calcDirByAngle(calcAngleByPt(from, to)); }
    /// The skeleton sub-file that shows a direction: 6 to 8 show 4 to 2.
    static int spineSubFileOfDir(int direction);
    static bool isMirroredDir(int direction) { return direction >= 6 && direction <= 8; }
    void changeDirctionByPt(Vec2 point);
    void changeDirction(int direction);
    int getDirction() const { return m_nDir; }
    void setAddShadow(bool shadow) { m_bAddShadow = shadow; }
    bool isAddShadow() const { return m_bAddShadow; }
    void setEntitySpine(const std::string& effectName);
    Spine* getSpine() const { return m_Spine.get(); }
    const std::string& getSpineName() const { return m_strSpineName; }

    // ---- Life on the map
    virtual void onAddToDup(MysteryInstance& instance, int x, int y, int blockNode);
    virtual void onBorn();
    void onAfterBorn();
    void die();
    virtual void onDie();
    /// 0 frees the node it blocks.
    void setBlockPosId(int node);
    /// The entity stopped blocking that node.
    virtual void onEntityBlockCancle(int /*node*/) {}
    int getBlockPosId() const { return m_nBlockPosId; }
    virtual void onRemoveFromDup();

    // ---- Movement
    void moveBySpeed(double speed, const std::vector<Vec2>& points, bool focus = false, bool immediate = false,
                     Task onArrive = {});
    void movetoPtList(const std::vector<MysteryMoveSegment>& segments, bool focus = false, bool immediate = false,
                      Task onArrive = {});
    /// Straight onto a node.
    virtual void moveToNode(double seconds, int node, bool focus = false, bool immediate = false, Task onArrive = {});
    void stopMove();
    bool isRunning() const { return m_bRunning; }

    // ---- Actions
    /// Takes the names of the fields that the row has; an absent one leaves the name as it was.
    void setEntityActionName(const std::map<MS_ENTITY_ACT_TYPE, std::string>& names);
    virtual std::optional<std::string> getEntityActionName(MS_ENTITY_ACT_TYPE type) const;
    /// Nothing at all while running; without an animation `onDone` runs at once.
    void doAction(MS_ENTITY_ACT_TYPE type, bool loop, Task onDone = {});
    void restoreAction();
    void doActionByName(const std::string& name, bool loop, double seconds = 0, bool force = false);
    std::optional<MS_ENTITY_ACT_TYPE> getCurActionType() const { return m_nCurActionType; }

    // ---- Clicks
    void setClickHandle();
    void setClickEnabled(bool enabled);
    bool isClickEnabled() const;
    /// The click, once the 0.7-second guard has let it through.
    virtual void onEntityClick() {}
    /// What a click on the click panel does.
    void onClickPanel();

    // ---- Carriers
    void attachToEntity(mysteryEntity& carrier);
    void dettachFromEntity();

    // ---- Progress bar
    void initProgressCompent();
    Node* getProgressComponent() const { return m_oPanProgress.get(); }

    /// Clicks closer together than this are dropped.
    static constexpr double kClickGuard = 0.7;

protected:
    /// Row sizes: a missing entry counts as 100.
    static Size sizeOfRow(const std::vector<int>& size);
    /// The battle's figures are drawn for a closer view than the dungeon map's: on the map their skeleton holder
    /// takes this scale, so that they stand about as tall as their entity.
    static constexpr double kMapFigureScale = 0.32;
    /// Scales the skeleton holder by `scale`, and a figure of the battle's by the map's figure scale as well, so
    /// that at 1 every character stands at the player's size and a dungeon's own pictures at their drawn size.
    void fitBattleFigure(std::string_view effect, double scale = 1);
    void playOnce(const std::string& name, Task onDone);
    /// The camera follows it, or no longer.
    void focusCamera(bool follow);
    /// Ends a walk at once, its remaining steps included: a dying entity walks no further, and its death, which
    /// `doAction` would ignore while it runs, plays.
    void endWalk();
    /// A copy of one of the scene's templates, centred at that height above its foot; none off the map.
    Ref<Node> copySceneTemplate(Node* (CCMysteryScene::*which)() const, double y, int zOrder);
    /// The animation names of a walking figure's row.
    void setFigureActions(const std::string& born, const std::string& idle, const std::string& run,
                          const std::string& die);
    /// Where its position lies in world coordinates.
    Vec2 footOnScreen() const;
    /// Runs in the next frame.
    void nextFrame(Task task);

    MS_ENTITY_TYPE m_nEntityType;
    int64_t m_nLogicId;
    int m_nDir = 1;
    MysteryInstance* m_oDupIntance = nullptr;
    Ref<Node> m_panSpine;
    Ref<Spine> m_Spine;
    std::string m_strSpineName;
    std::map<MS_ENTITY_ACT_TYPE, std::string> m_SpineActList;
    std::optional<MS_ENTITY_ACT_TYPE> m_nCurActionType;
    bool m_bActionLoop = false;
    Task m_fActionCb;
    int m_nBlockPosId = 0;
    bool m_bRunning = false;
    bool m_bAlive = true;
    bool m_bAddShadow = true;
    bool m_bIsInCarry = false;
    Value m_Data;
    Ref<Label> m_olabName;
    Ref<Node> m_sayComponent;
    Size sayBoardSize_;
    Size sayContentSize_;
    Ref<Widget> m_oClickPan;
    Ref<Node> m_oPanProgress;
    std::optional<double> __lastClickPanTime;
    /// Sorted while it stands on the map under this group.
    std::optional<int> sortGroup_;
};

/// Makes the entity class of a kind.
class mysteryEntityFactory {
public:
    /// Kind-specific arguments: a player's {`nGender`, `name`}; a monster's, character's, award's or gear's row id,
    /// then for a monster or character its direction, for a gear its kind, kind parameter, extra parameter and
    /// direction. None for an unknown kind or row.
    static Ref<mysteryEntity> getDupEntity(MS_ENTITY_TYPE type, int64_t logicId, const Value::List& arguments = {});
};
