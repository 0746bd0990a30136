#pragma once

#include "ui/mystery/mysteryLogic/entity/mysteryEntity.h"

struct Event;

/// A player's figure in a dungeon: it walks the roads from node to node, with the server's consent or at its order,
/// leads its followers, and shows its state and the steps that the state has left.
class mysteryPlayer : public mysteryEntity {
public:
    /// `data`: {`nGender`, `name`}; gender 1 wears the body "120", any other "110".
    mysteryPlayer(MS_ENTITY_TYPE type, int64_t logicId, Value data = {});

    void updatePlayerData(Value data);
    int getPlayerCurState() const { return m_curState; }
    int getCurStateLeftStep() const { return m_curState_left_step; }
    /// State and the badge of remaining steps; only the own figure tells the HUD.
    void updateCurState(int state, int leftSteps);
    void updatePlayerSpine();
    void changeBody(const std::string& effectName);
    static std::string defaultBodyOf(int gender) { return gender == 1 ? "120" : "110"; }

    int getCurPosId() const { return m_nCurPosId; }
    int getLastPosId() const { return m_nLastPosId; }
    /// The former node becomes the last one.
    void setCurPosId(int node) {
        m_nLastPosId = m_nCurPosId;
        m_nCurPosId = node;
    }

    // ---- Walks
    void moveToMapPos(Vec2 point, double seconds, bool focus = false, bool noFollowers = false);
    /// Along the one road to `node`, in that time.
    void moveToNode(double seconds, int node, bool focus = false, bool immediate = false, Task onArrive = {}) override;
    /// Asks the server first (32200); false when the walk is refused here.
    bool moveToNode2(int node, bool focus = true, bool immediate = false, Task onArrive = {});
    /// The walk the server orders.
    void onMoveToNode(int node);
    void waitToMove(int node) { m_nWaitToMovePos = node; }
    std::optional<int> getWaitToMovePos() const { return m_nWaitToMovePos; }
    void doWaitMovePos();
    /// Onto a node without the roads; 0 seconds at once.
    void transToNode(int node, double seconds = 0);
    /// The points of a path as the instance answers it (destination first), from the current node.
    std::vector<Vec2> pathPoints(const std::vector<int>& path) const;

    // ---- Followers
    void addFollowerByLogicId(int64_t logicId);
    void addFollower(mysteryEntity& follower);
    /// From 1; none for an entity that does not follow.
    std::optional<int> getFollowIdx(int64_t logicId) const;
    const std::vector<Ref<mysteryEntity>>& getFollowers() const { return m_tFollower; }
    void followerRetToPt(int64_t logicId, bool immediate = false);
    void followersMove(int node, bool immediate = false);
    void followersMoveToPtList(const std::vector<Vec2>& points, bool immediate = false);
    void moveFollower(int rank, Vec2 point, bool focus = false, bool immediate = false);
    void moveFollowerByLogicId(int64_t logicId, Vec2 point, bool focus = false);
    void moveAllFollowerByTime(double seconds, Vec2 point);
    void moveFollowerByLogicIdAndTime(int64_t logicId, double seconds, Vec2 point);
    void moveFollowerByTime(mysteryEntity& follower, double seconds, const std::vector<Vec2>& points);
    static double getFollowLen(int rank) { return kFollowStep * rank; }
    /// The path cut so that it ends 60 × rank short of its last point; its first point alone when it is shorter.
    static std::vector<Vec2> calFollowPos(int rank, const std::vector<Vec2>& points);
    /// The place of a follower behind the standing figure.
    std::optional<Vec2> recalFollowPos(int rank) const;
    /// The point `length` before B on the line from A to B.
    static Vec2 calcTargetLenPt(Vec2 a, Vec2 b, double length);

    void onGetGoodsViewClose(const Event& event);
    void onGetJadeClose(const Event& event);
    void doAttackAction();

    static constexpr double kSpeed = 350;
    static constexpr double kFollowStep = 60;

private:
    void init();
    void registerEvents();
    void initEffect();
    void onAddStateEffect(int state);
    void onDelStateEffect(int state);
    void onUpdateStateSpine();
    void updateShowStateStep();
    void intStateLeftStepCompent();
    /// The figure's own walk along points, arriving at `node`.
    void walkPoints(const std::vector<Vec2>& points, int node, bool focus, bool immediate, Task onArrive);
    bool isOwnFigure() const;

    int m_nCurPosId = 0;
    int m_nLastPosId = 0;
    std::vector<Ref<mysteryEntity>> m_tFollower;
    int m_curState = 0;
    int m_curState_left_step = 0;
    Ref<Node> m_curStateSpine;
    Ref<Node> m_statestepCompent;
    std::optional<int> m_nWaitToMovePos;
    Ref<Spine> m_AckSpine;
};
