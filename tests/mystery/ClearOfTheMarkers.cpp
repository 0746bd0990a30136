#include "mystery/ClearOfTheMarkers.h"

#include <algorithm>
#include <map>
#include <set>

#include "config/MysteryConfig.h"
#include "config/MysteryDupData.h"
#include "road/MapSight.h"
#include "types/MysteryType.h"
#include "ui/common/Spine.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"

namespace {

/// The gears that still stand on the node they bar, over its marker. Dungeon 10's mist comes where its locked cage stood, as
/// the moon's words say: the cage's name, 110 px above its foot, keeps clear of the marker of the node before only
/// where the mist, 170 px wide, would lie under the trial's button from the stops before, so the two stay on their node.
/// The monsters stand by the node they bar, held apart by the way's spacing.
const std::set<int64_t> kOnTheirMarkers{
    110619, 110732,              // dungeon 10's mist and locked cage
};

/// Whether every way from the dungeon's entry to the stop walks the node.
bool walkedOnEveryWay(const MysteryConfigHelper& dungeon, int node, int stop) {
    const int entry = dungeon.getEnterNodeId();
    if (node == stop || node == entry) return true;
    const std::map<int, const MysteryNode*> nodes = dungeon.getAllNodePosConfig();
    std::set<int> reached{entry};
    std::vector<int> open{entry};
    while (!open.empty()) {
        const int from = open.back();
        open.pop_back();
        for (const auto& [next, linked] : nodes) {
            if (next == node || reached.contains(next) || !dungeon.checkIsNearNode(from, next)) continue;
            reached.insert(next);
            open.push_back(next);
        }
    }
    return !reached.contains(stop);
}

/// The nodes that the dungeon's script blocks by themselves at some time, whose markers then hide.
std::set<int> blockedByTheScript(const MysteryConfigHelper& dungeon) {
    std::set<int> blocked;
    for (const auto& [areaId, area] : dungeon.getAreaConfigMap()) {
        for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
            for (const MysteryProcess& process : node.process) {
                for (const MysteryInstruct& call : process.inss) {
                    if (MS_INSTRUCT_TYPE(call.type) == MS_INSTRUCT_TYPE::eSet_Block && call.intParam(1) > 0)
                        blocked.insert(call.intParam(0));
                }
            }
        }
    }
    return blocked;
}

/// The map's box of the marker skeleton that the scene centres on the node.
Rect markerAt(const MysteryConfigHelper& dungeon, MysteryPoint at) {
    std::string skeleton = "mystery_pos";
    if (const MysteryRow* row = MysteryConfig.find(dungeon.getId()); row && !row->pos_line_res.empty() &&
                                                                      !row->pos_line_res.front().empty())
        skeleton = row->pos_line_res.front();
    const Ref<Node> marker = make<Node>();
    marker->setContentSize({120, 96});
    marker->setAnchorPoint({0.5, 0.5});
    marker->setPosition(at.x, at.y);
    const Ref<Spine> look = Spine::create(skeleton, {.ani = "jd3"});
    marker->addChild(look);
    look->fixParentCenterPos();
    return drawnBox(*look);
}

}  // namespace

void expectTheMarkersUncovered(const MysteryConfigHelper& dungeon, int stop, const std::vector<PlacedBox>& standing,
                               const std::string& where) {
    const std::set<int> blocked = blockedByTheScript(dungeon);
    for (const auto& [id, node] : dungeon.getAllNodePosConfig()) {
        // Walked, it shows; beside what was walked and free of a block of its own, it shows as the way on.
        const bool walked = walkedOnEveryWay(dungeon, id, stop);
        const bool beside = std::ranges::any_of(node->lasts, [&](int last) { return walkedOnEveryWay(dungeon, last, stop); });
        if (!walked && (!beside || blocked.contains(id))) continue;
        const Rect marker = markerAt(dungeon, dungeon.getNodePos(id).value());
        for (const PlacedBox& one : standing) {
            // The figure stands on its node; a monster stands by the node it bars, held apart by the way's spacing.
            const MysteryInstruct* call = one.entity != 0 ? dungeon.getInstructByConfig(one.entity) : nullptr;
            if (!call || MS_INSTRUCT_TYPE(call->type) == MS_INSTRUCT_TYPE::eCall_Monster ||
                kOnTheirMarkers.contains(one.entity))
                continue;
            const bool overlap = one.box.x < marker.right() && marker.x < one.box.right() && one.box.y < marker.top() &&
                                 marker.y < one.box.top();
            if (overlap)
                ADD_FAILURE() << where << one.what << " at " << one.box.x << ", " << one.box.y << " " << one.box.width
                              << " x " << one.box.height << " covers the marker of node" << id << " at " << marker.x
                              << ", " << marker.y << " " << marker.width << " x " << marker.height;
        }
    }
}
