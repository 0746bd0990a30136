/*
 * Turns a dungeon record and the records of its areas into one indexed graph in dungeon
 * coordinates. load gathers the records and the constructor runs merge, which shifts nodes and
 * roads, moves the prefix processes out of their nodes and then fills lookup tables with pointers
 * into the object's own records. Lookups by id answer an unknown id with null or an empty
 * optional, except tranAreaPosToDup, which fails. Road lengths are the one thing worked out later,
 * by calcNodePathPt, and kept for the next query.
 */
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Error.h"
#include "types/MysteryType.h"

MysteryConfigHelper::MysteryConfigHelper(MysteryDupConfig dungeon, std::map<int, MysteryAreaEntry> areaConfigMap)
    : dungeon_(std::move(dungeon)), areaConfigMap_(std::move(areaConfigMap)) {
    merge();
}

std::shared_ptr<const MysteryConfigHelper> MysteryConfigHelper::load(int dungeonId) {
    std::optional<MysteryDupConfig> dungeon = loadMainDupConfig(dungeonId);
    if (!dungeon) return nullptr;
    std::map<int, MysteryAreaEntry> areas;
    // The map is keyed by area id, so of two placements with the same id the later one replaces
    // the earlier.
    for (const MysteryAreaPlace& place : dungeon->areaList) {
        areas[place.id] = {.id = place.id,
                           .x = place.x,
                           .y = place.y,
                           .wid = place.wid,
                           .hei = place.hei,
                           .detailConfig = loadDupAreaConfig(place.id).value_or(MysteryAreaConfig{})};
    }
    // The dungeon record is moved away only now, because the loop above still reads its area list.
    return std::make_shared<const MysteryConfigHelper>(std::move(*dungeon), std::move(areas));
}

void MysteryConfigHelper::merge() {
    // A second pass would add the area offsets to the nodes again, so the flag lets the work
    // through once.
    if (std::exchange(bAlreadyInit_, true)) return;
    // Every prefix process is kept here; reserve, so that the pointers to them stay put.
    size_t prefixCount = 0;
    // This must count with the same test as the loop below: an undercount would let prefixes_
    // outgrow its reserve and leave tAllPrefixLogicNode_ pointing at freed storage.
    for (const auto& [areaId, area] : areaConfigMap_) {
        for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
            prefixCount += std::ranges::count(node.process, int(MS_LOGIC_NODE_TYPE::ePrefix), &MysteryProcess::type);
        }
    }
    prefixes_.reserve(prefixCount);

    for (auto& [areaId, area] : areaConfigMap_) {
        for (auto& [nodeId, node] : area.detailConfig.tNodeList) {
            // A node at (30, 40) in an area placed at (1000, 200) ends up at (1030, 240).
            node.x += area.x;
            node.y += area.y;
            for (const MysteryRoad& road : node.tRoad) {
                MysteryRoadData forward{.endId = road.endId, .roadId = road.roadId};
                for (const MysteryPoint& point : road.path)
                    forward.path.push_back({point.x + area.x, point.y + area.y});
                // Copied before forward is moved into the table, since it needs forward's points
                // in the opposite order.
                MysteryRoadData reverse{.path = {forward.path.rbegin(), forward.path.rend()}};
                // Each road fills both directions. When two nodes both give a road to each other,
                // the one visited later overwrites both entries.
                tRoadData_[node.logicId][road.endId] = std::move(forward);
                tRoadData_[road.endId][node.logicId] = std::move(reverse);
            }
            tAllNodeList_[node.logicId] = &node;

            // Last first, as the editor's data has always been read; the prefixes leave their node.
            std::vector<MysteryProcess> kept;
            // Kept processes are inserted at the front, so walking backwards leaves them in file
            // order, while prefixes are gathered in reverse: A, prefix P, B, prefix Q leaves A, B
            // in the node and appends Q, P to the prefixes.
            for (auto process = node.process.rbegin(); process != node.process.rend(); ++process) {
                const bool prefix = process->type == int(MS_LOGIC_NODE_TYPE::ePrefix);
                const MysteryProcess& stored = prefix ? prefixes_.emplace_back(*process) : *process;
                if (prefix)
                    tAllPrefixLogicNode_.push_back(&stored);
                else
                    kept.insert(kept.begin(), *process);
            }
            // This releases the node's old process storage, so pointers to its processes may be
            // taken only after it.
            node.process = std::move(kept);
        }
    }
    // The records stand still from here on: index them.
    for (const auto& [nodeId, node] : tAllNodeList_) {
        for (const MysteryProcess& process : node->process) tAllLogicPro_[process.logicId] = &process;
    }
    for (const MysteryProcess* process : tAllPrefixLogicNode_) tAllLogicPro_[process->logicId] = process;
    for (const auto& [areaId, area] : areaConfigMap_) {
        for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
            // The award list follows the visiting order above: each node's processes last first, prefixes included.
            std::vector<const MysteryProcess*> visiting;
            for (const MysteryProcess& process : node.process) visiting.insert(visiting.begin(), &process);
            // Prefixes no longer sit in a node, so posNode ties them back to theirs. A prefix
            // whose posNode matches no node gets no entries in the instruction tables.
            for (const MysteryProcess* prefix : tAllPrefixLogicNode_) {
                if (prefix->posNode == node.logicId) visiting.push_back(prefix);
            }
            for (const MysteryProcess* process : visiting) {
                for (const MysteryInstruct& instruct : process->inss) {
                    tLogicInsMap_[instruct.logicId] = &instruct;
                    tLogicInsProcess_[instruct.logicId] = process;
                    if (instruct.type == int(MS_INSTRUCT_TYPE::eGen_Award)) tAwardList_.push_back(instruct.intParam(0));
                }
            }
        }
    }
}

bool MysteryConfigHelper::checkIsNextNode(int a, int b) const {
    // Both ids must have a record: a link in nexts to a node without one counts as no link.
    const MysteryNode* from = getNodeConfig(a);
    return from && getNodeConfig(b) && std::ranges::count(from->nexts, b) > 0;
}

bool MysteryConfigHelper::checkIsNearNode(int a, int b) const {
    return checkIsNextNode(a, b) || checkIsNextNode(b, a);
}

const MysteryNode* MysteryConfigHelper::getNodeConfig(int nodeId) const {
    const auto found = tAllNodeList_.find(nodeId);
    return found == tAllNodeList_.end() ? nullptr : found->second;
}

std::optional<MysteryPoint> MysteryConfigHelper::getNodePos(int nodeId) const {
    const MysteryNode* node = getNodeConfig(nodeId);
    if (!node) return std::nullopt;
    return MysteryPoint{node->x, node->y};
}

std::map<int, const MysteryNode*> MysteryConfigHelper::getAllNodePosConfig() const {
    // Copied because the stored map holds non-const pointers; erasing from the copy leaves the
    // index as it is.
    return {tAllNodeList_.begin(), tAllNodeList_.end()};
}

MysteryPoint MysteryConfigHelper::tranAreaPosToDup(int areaId, int x, int y) const {
    const auto area = areaConfigMap_.find(areaId);
    if (area == areaConfigMap_.end()) fail("dungeon %d has no area %d", dungeon_.id, areaId);
    return {area->second.x + x, area->second.y + y};
}

const MysteryInstruct* MysteryConfigHelper::getInstructByConfig(int64_t logicId) const {
    const auto found = tLogicInsMap_.find(logicId);
    return found == tLogicInsMap_.end() ? nullptr : found->second;
}

const MysteryProcess* MysteryConfigHelper::getProcessOfInstruct(int64_t logicId) const {
    const auto found = tLogicInsProcess_.find(logicId);
    return found == tLogicInsProcess_.end() ? nullptr : found->second;
}

const MysteryProcess* MysteryConfigHelper::getLogicNodeById(int64_t logicId) const {
    const auto found = tAllLogicPro_.find(logicId);
    return found == tAllLogicPro_.end() ? nullptr : found->second;
}

MysteryNodePath MysteryConfigHelper::calcNodePathPt(int from, int to) const {
    // Indexing creates an empty entry for a pair without a road, which then becomes a straight
    // line from one node to the other.
    MysteryRoadData& road = tRoadData_[from][to];
    // An unset distance also means that the destination is not in the path yet; without this check
    // each query would append it again.
    if (!road.distance) {
        const MysteryPoint start = getNodePos(from).value_or(MysteryPoint{});
        road.path.push_back(getNodePos(to).value_or(MysteryPoint{}));
        double distance = 0;
        MysteryPoint previous = start;
        // The start is measured from but not stored. From (0, 0) through (3, 4) to (3, 10) the
        // length is 5 + 6 = 11, and the path holds the last two points.
        for (const MysteryPoint& point : road.path) {
            distance += std::hypot(point.x - previous.x, point.y - previous.y);
            previous = point;
        }
        road.distance = distance;
    }
    // The points are a reference into tRoadData_, so the result must not outlive this object.
    return {road.path, *road.distance};
}
