#pragma once

#include <map>
#include <set>

#include "protocol/slg.h"
#include "ui/slg/SlgBaseLayout.h"

class BaseActor;
class CoverFade;

/// The map layer of the world's objects in view: castles, mines, monsters, gathering troops, fairy lands and the
/// player's treasure spot, each an actor filed under its anchor tile, and the guild's help lines between castles. It
/// reads the records from the world-object cache, redraws on the pushes and events, and answers which actor a tapped
/// tile holds.
class SlgActorLayout : public SlgBaseLayout {
public:
    SlgActorLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode, Node& mine, Node& castle,
                   Node& monster, Node& collect, Node& cave, Node& helpLine, Node& treasure);

    void onProLoadComplete() override;
    void addMonsterSpineName(std::string_view name);
    void initMonsterSpineEffect();
    void updateAppendGridView(int key) override;
    void updateDelGridView(int key) override;
    void notify(Topic topic, const EventData& data) override;
    /// The first actor at the anchor that is not a gathering troop: a gathering troop leaves the tap to its mine.
    std::optional<SlgGridHit> onClickGrid(int key) override;
    /// The first actor of that kind on the tile.
    BaseActor* getActorByType(int key, SLG_MAP_POOL_OBJ_TYPE kind) const;
    /// Takes off the latest actor of that kind, or every one.
    void retGridMapObjBykeyAndType(int key, SLG_MAP_POOL_OBJ_TYPE kind, bool all = false);
    /// Every actor of the tile but a monster in its attack; the list stays.
    void retGridMapObjBykey(int key) override;
    /// Files the actor under the tile, at the tile's point, and tells the map screen its footprint.
    void addObjToLayout(int key, const Ref<Node>& object, int z = 0) override;

    /// Whether a monster actor stands at exactly that tile.
    bool checkPosHasMonser(int key) const;
    /// Fades the name plates of the objects out where they lie under the cover, and back in where they have come out.
    void keepNamesClearOf(CoverFade& fade) const;
    /// Shows or hides every object of the layer; with a tile, only the objects there.
    void setObjectsVisible(bool visible, std::optional<int> key = {});
    /// The object at the tile whose widget has that name.
    Node* findNamedObject(int key, std::string_view name) const;
    const std::set<int>& getListenedGrid() const { return listened_; }

    // ---- Refreshing one tile from the cache
    void updateGridCastel(int key);
    void updateGridCave(int key);
    /// After a monster's death: its successor, or nothing.
    void updateMosterByGridKey(int key);

    // ---- Help lines
    struct HelpLine {
        Ref<Node> sprite;
        int count = 0;
    };
    const std::map<int, std::map<int, HelpLine>>& getHelpLines() const { return helpLines_; }
    const std::map<int, HelpLine>& getHelpFeet() const { return helpFeet_; }
    /// Whether a help line between the two tiles is drawn: each coordinate differs by at most parameter 124.
    static bool checkHelpDistance(int startKey, int endKey);
    static constexpr int kHelpDistanceParam = 124;
    static constexpr std::string_view kHelpFoot = "board_dk136.png";
    static constexpr double kHelpLineWidth = 19;
    /// The treasure event's operation that a dug spot finds.
    static constexpr int kTreasureEventFound = 4;

    /// How far an actor's figure, plate and effects may reach beyond its footprint, in layer units: the tallest
    /// stand well above their tiles (a fairy land's plate and bar ride 310 above its point), the widest plates and
    /// bars are under 300 across, and skeletal effects swing out from their figures.
    static constexpr double kReachSide = 240;
    static constexpr double kReachAbove = 480;
    static constexpr double kReachBelow = 160;

    /// Made at preload, by kind.
    static constexpr int kPreMadeMines = 10;
    static constexpr int kPreMadeCastles = 10;
    static constexpr int kPreMadeMonsters = 10;
    static constexpr int kPreMadeCaves = 4;
    static constexpr int kPreMadeCollects = 10;
    static constexpr int kPreMadeTreasures = 1;
    static constexpr int kPreMadeMonsterSpines = 10;

protected:
    std::optional<Rect> reachOf(int key, const Node& object) const override;

private:
    template <class Actor>
    void registerKind(SLG_MAP_POOL_OBJ_TYPE kind, Node& itemTemplate);
    template <class Actor>
    Actor* actorOn(int key) const;
    template <class Actor>
    Actor* placeActor(int key, SLG_MAP_POOL_OBJ_TYPE kind, const typename Actor::RecordType& record);
    /// An object counts as in view while any of its tiles is listened.
    bool isInView(int anchor) const;

    void addOrUpdateMine(int key, const WorldMineRecord* record);
    void addOrUpdateMonster(int key, const WorldMonsterRecord* record);
    void addOrUpdateCollect(int key, const WorldCollectRecord* record);
    void addOrUpdateCastle(int key, const WorldCastleRecord* record);
    void addOrUpdateCave(int key, const WorldCaveRecord* record);
    void addTreasure(int key);
    void delCollect(int key);
    /// Plays the monster's attack; when `waitToDie`, its tile is refreshed when its death has played.
    void monsterFight(int key, bool waitToDie);
    void refreshMineCollector(int key);

    void showHelpLine(int startKey, int endKey);
    void removeHelpLine(int startKey, int endKey);
    void addHelpFoot(int key);
    void removeHelpFoot(int key);
    void layHelpLine(Node& line, int startKey, int endKey) const;

    void onWorldPush(Topic topic, const EventData& data);
    void onActorEvent(std::string_view name, const EventData& data);

    std::map<SLG_MAP_POOL_OBJ_TYPE, Weak<Node>> templates_;
    Weak<Node> helpLineTemplate_;
    std::set<int> listened_;
    /// The cover's version and the shape epoch of the last pass that found every plate at rest under its verdict:
    /// while the version holds and nothing in the layer changed shape since, the next pass has nothing to do.
    mutable std::optional<std::pair<uint64_t, uint32_t>> platesAtRest_;
    std::map<int, std::map<int, HelpLine>> helpLines_;
    std::map<int, HelpLine> helpFeet_;
    std::set<std::string, std::less<>> monsterSpines_;
    bool preloaded_ = false;
};
