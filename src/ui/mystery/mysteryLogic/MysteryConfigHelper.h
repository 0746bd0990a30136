#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "config/MysteryDupData.h"

/// An area placement of a loaded dungeon, with its own copy of the area's record.
struct MysteryAreaEntry {
    int id = 0;
    int x = 0;
    int y = 0;
    int wid = 0;
    int hei = 0;
    MysteryAreaConfig detailConfig;
};

/// A road between two nodes, in dungeon coordinates.
struct MysteryRoadData {
    /// Only the road that the area file gives; 0 on its reverse.
    int endId = 0;
    int roadId = 0;
    /// After the first query, followed by the destination's position.
    std::vector<MysteryPoint> path;
    /// Worked out on the first query.
    std::optional<double> distance;
};

/// The points of one road step, ending with the destination, and their length.
struct MysteryNodePath {
    const std::vector<MysteryPoint>& points;
    double distance = 0;
};

/// One dungeon's data ready for play: its dungeon record and the records of its areas, shifted into the dungeon's
/// coordinates once and indexed. Shared by every instance of the dungeon; read-only but for the road lengths.
class MysteryConfigHelper {
public:
    /// Merges at once.
    MysteryConfigHelper(MysteryDupConfig dungeon, std::map<int, MysteryAreaEntry> areaConfigMap);
    /// Its indexes point into its own records.
    MysteryConfigHelper(const MysteryConfigHelper&) = delete;
    /// From the files of the dungeon and of each of its areas; nothing without a dungeon file. An area without a
    /// file is empty.
    static std::shared_ptr<const MysteryConfigHelper> load(int dungeonId);

    const MysteryDupConfig& dungeon() const { return dungeon_; }
    int getId() const { return dungeon_.id; }
    int getEnterNodeId() const { return dungeon_.enterNodeId; }
    const std::map<int, MysteryAreaEntry>& getAreaConfigMap() const { return areaConfigMap_; }

    const std::vector<const MysteryProcess*>& getAllPreFixLogicNode() const { return tAllPrefixLogicNode_; }
    /// B is in A's `nexts`.
    bool checkIsNextNode(int a, int b) const;
    /// Linked either way.
    bool checkIsNearNode(int a, int b) const;
    const MysteryNode* getNodeConfig(int nodeId) const;
    std::optional<MysteryPoint> getNodePos(int nodeId) const;
    /// A fresh map that the caller may change.
    std::map<int, const MysteryNode*> getAllNodePosConfig() const;
    /// The area must be one of the dungeon's.
    MysteryPoint tranAreaPosToDup(int areaId, int x, int y) const;
    const std::vector<int>& getAwardList() const { return tAwardList_; }
    const MysteryInstruct* getInstructByConfig(int64_t logicId) const;
    const MysteryProcess* getLogicNodeById(int64_t logicId) const;
    /// The process whose instructions hold the instruction `logicId`.
    const MysteryProcess* getProcessOfInstruct(int64_t logicId) const;
    /// One step of a path between two existing nodes.
    MysteryNodePath calcNodePathPt(int from, int to) const;

private:
    void merge();

    MysteryDupConfig dungeon_;
    std::map<int, MysteryAreaEntry> areaConfigMap_;
    bool bAlreadyInit_ = false;
    std::map<int, MysteryNode*> tAllNodeList_;
    mutable std::map<int, std::map<int, MysteryRoadData>> tRoadData_;
    std::map<int64_t, const MysteryProcess*> tAllLogicPro_;
    std::map<int64_t, const MysteryInstruct*> tLogicInsMap_;
    std::map<int64_t, const MysteryProcess*> tLogicInsProcess_;
    std::vector<int> tAwardList_;
    std::vector<const MysteryProcess*> tAllPrefixLogicNode_;
    /// The prefix processes, taken out of their nodes.
    std::vector<MysteryProcess> prefixes_;
};
