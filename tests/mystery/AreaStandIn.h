#pragma once

// A shipped dungeon area changed for one test: parsed as the dungeon editor reads it and written back as the editor
// writes it, so that the change follows the shipped tables however they are laid out.
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "config/ConfigCom.h"
#include "config/MysteryDupData.h"
#include "engine/core/Format.h"
#include "types/MysteryType.h"
#include "ui/dupEdite/DupEditeData.h"

/// For the rest of the test the area reads as `change` makes it of the shipped one; every node's `lasts` follows from
/// the `nexts`.
inline void standInForArea(int areaId, const std::function<void(MysteryAreaConfig&)>& change) {
    const std::string file = mysteryDataFile(formatText("dupAreaConfig%d", areaId));
    const std::optional<std::string> shipped = ConfigCom::readFile(file);
    if (!shipped) throw std::runtime_error("no area " + file);
    MysteryAreaConfig area = readAreaModule(*shipped);
    change(area);
    deriveAreaLinks(area);
    ConfigCom::substituteFile(file, seriseAreaConfig(area));
}

/// The area's node; a failure names it otherwise.
inline MysteryNode& nodeOfArea(MysteryAreaConfig& area, int node) {
    const auto found = area.tNodeList.find(node);
    if (found == area.tNodeList.end()) throw std::runtime_error(formatText("no node %d in the area", node));
    return found->second;
}

/// Dungeon 8's guide (character instruction 90152 at node 90007), who waits standing in the shipped dungeon, follows
/// the figure in this stand-in from her node on, as she once did, and is sent back behind it there; no shipped dungeon
/// has a follower.
inline constexpr int kGuideArea = 9, kGuideNode = 90007;
inline constexpr int64_t kGuide = 90152;
inline void standInForAFollowingGuide() {
    standInForArea(kGuideArea, [](MysteryAreaConfig& area) {
        int next = DupLogicIdCounter::highestLogicId(area);
        MysteryNode& node = nodeOfArea(area, kGuideNode);
        for (MysteryProcess& process : node.process) {
            const bool placesHer = std::ranges::any_of(
                process.inss, [](const MysteryInstruct& instruct) { return instruct.logicId == kGuide; });
            if (!placesHer) continue;
            for (const auto type : {MS_INSTRUCT_TYPE::eNpc_Follow, MS_INSTRUCT_TYPE::eNpc_Ret_Follow}) {
                process.inss.push_back({.logicId = ++next,
                                        .proId = process.logicId,
                                        .posNode = kGuideNode,
                                        .type = int(type),
                                        .params = {Value(kGuide)}});
            }
            return;
        }
        throw std::runtime_error("nothing places dungeon 8's guide");
    });
}
