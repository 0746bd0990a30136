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

/// What still stands over the marker of the node it bars, and over that one only. On the near ways of dungeons 7, 10
/// and 11 what stands by the way keeps to the band between the step counter and the trial's button as the stops before
/// show it, and the way's markers fill that band across its height: no place in it beside the marker holds a monster
/// and its name, so the monsters stand on the node they bar.
const std::set<int64_t> kOverTheMarkerTheyBar{
    80248, 80282, 80284,         // dungeon 7's boss and his two guards
    110016,                      // dungeon 10's mountain spirit
    120013, 120021, 120023,      // dungeon 11's mountain spirit and fire creatures
};

/// The way whose figure's box still reaches the markers beside it: dungeon 9's, which keeps the narrower step that its
/// ferry's crossing was laid for.
constexpr int kFigureOverTheMarkersBeside = 9;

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

void expectTheMarkersUncovered(const MysteryConfigHelper& dungeon, int stop, const Rect& figure,
                               const std::vector<PlacedBox>& standing, const std::string& where) {
    const std::set<int> blocked = blockedByTheScript(dungeon);
    const bool figureOver = dungeon.getId() == kFigureOverTheMarkersBeside;
    const auto expectClear = [&](const std::string& what, const Rect& box, int id, const Rect& marker) {
        const bool overlap =
            box.x < marker.right() && marker.x < box.right() && box.y < marker.top() && marker.y < box.top();
        if (overlap)
            ADD_FAILURE() << where << what << " at " << box.x << ", " << box.y << " " << box.width << " x "
                          << box.height << " covers the marker of node" << id << " at " << marker.x << ", "
                          << marker.y << " " << marker.width << " x " << marker.height;
    };
    for (const auto& [id, node] : dungeon.getAllNodePosConfig()) {
        // Walked, it shows; beside what was walked and free of a block of its own, it shows as the way on.
        const bool walked = everyWayCrosses(dungeon, id, stop);
        const bool beside = std::ranges::any_of(node->lasts, [&](int last) { return everyWayCrosses(dungeon, last, stop); });
        if (!walked && (!beside || blocked.contains(id))) continue;
        const Rect marker = markerAt(dungeon, dungeon.getNodePos(id).value());
        // The figure stands on the stop's marker and beside the markers of the nodes linked to it, which it leaves
        // whole to be tapped.
        if (id != stop && dungeon.checkIsNearNode(stop, id) && !figureOver)
            expectClear("the player's figure", figure, id, marker);
        for (const PlacedBox& one : standing) {
            const MysteryInstruct* call = one.entity != 0 ? dungeon.getInstructByConfig(one.entity) : nullptr;
            if (!call || (kOverTheMarkerTheyBar.contains(one.entity) && one.bars == id)) continue;
            expectClear(one.what, one.box, id, marker);
        }
    }
}
