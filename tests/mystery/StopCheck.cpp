/*
 * Works out from a dungeon's tables, without running it, what the screen shows at each stop, and
 * reports whatever is cut off, covered by the HUD or overlapping. One check takes the markers
 * linked to each stop and the monsters that bar them. The other takes everything that
 * `placedByTheWay` gathers by replaying the tables' instructions in their order, filters it by
 * what can stand there at that stop, and compares the boxes pair by pair. Boxes are kept in the
 * map's coordinates, and `StopCamera::onScreen` turns them into the screen's when sight or the HUD
 * matters. `everyWayCrosses` decides in both checks what must already have happened on the way to
 * a stop.
 */
#include "mystery/StopCheck.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "Game.h"
#include "config/MysteryConfig.h"
#include "config/MysteryEntityConfig.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "mystery/ClearOfTheMarkers.h"
#include "road/MapSight.h"
#include "types/CommType.h"
#include "types/MysteryType.h"
#include "ui/common/Spine.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/entity/mysteryEntity.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"
#include "ui/role/PlayerDB.h"

Rect StopCamera::onScreen(const MysteryDupConfig& shown, MysteryPoint at, const Rect& box) const {
    // Holds the map's shift between -most and 0, so that no edge of the map comes inside the view.
    // With a view 1000 wide and a map 3000 wide, a figure at 200 wants 300 and gets 0, one at 1500
    // gets -1000, and one at 2900 wants -2400 and gets -2000. A map narrower than the view gets 0,
    // since the outer min comes last.
    const auto axis = [](double wanted, double most) { return std::min(std::max(wanted, -most), 0.0); };
    const Vec2 offset{axis(std::floor(view.width / 2 - at.x), shown.wid - view.width),
                      axis(std::floor(view.height / 2 - at.y), shown.hei - view.height)};
    // The camera only shifts and never scales, so the box keeps its size, and two boxes that
    // overlap on the map overlap on the screen.
    return Rect{origin.x + offset.x + box.x, origin.y + offset.y + box.y, box.width, box.height};
}

namespace {

/// The screen's box of a node's content as it stands.
Rect boxOf(Node& node) {
    // Two opposite corners are converted and then sorted by min and abs, so a mirrored node, whose
    // corners come out swapped, still gives a box of positive size.
    const Vec2 a = node.convertToWorldSpace({0, 0});
    const Vec2 b = node.convertToWorldSpace({node.getContentWidth(), node.getContentHeight()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

/// What an entity draws with its foot on a point of the map, off the scene: its figure's bounds and its name label.
struct Drawn {
    Rect figure;
    // Empty when the entity has no label or its label has no text, so that no check is made of a
    // name that nobody sees.
    std::optional<Rect> name;
};
// Moves the entity itself, so the boxes hold for this point only. Callers use one entity again for
// many points and must keep the returned boxes, not measure the entity later.
Drawn drawnAt(mysteryEntity& entity, Vec2 at) {
    entity.setPosition(at.x, at.y);
    Drawn drawn{boxOf(entity)};
    // An entity without a figure, or whose pose has no bounds, keeps the box of its own content
    // size set above.
    if (Spine* figure = entity.getSpine(); figure && !figure->getPoseBounds().isEmpty())
        drawn.figure = drawnBox(*figure);
    if (Label* label = entity.getNameLabel(); label && !label->getString().empty()) drawn.name = boxOf(*label);
    return drawn;
}

/// The entity that a placing instruction makes, with the arguments that the instruction gives it; none for another.
Ref<mysteryEntity> entityOf(const MysteryInstruct& call) {
    using Type = MS_INSTRUCT_TYPE;
    // The first argument is the instruction's first parameter for each kind; parameters 1 to 3 are
    // the place and the node barred, which `placedByTheWay` reads itself, so the further arguments
    // start at 4.
    Value::List arguments{call.param(0)};
    switch (Type(call.type)) {
        case Type::eCall_Monster:
            arguments.push_back(call.param(4));
            return mysteryEntityFactory::getDupEntity(MS_ENTITY_TYPE::eMonster, call.logicId, arguments);
        case Type::eCall_Npc:
            arguments.push_back(call.param(4));
            return mysteryEntityFactory::getDupEntity(MS_ENTITY_TYPE::eNpc, call.logicId, arguments);
        case Type::eGen_Award:
            return mysteryEntityFactory::getDupEntity(MS_ENTITY_TYPE::eAward, call.logicId, arguments);
        case Type::eGen_Com_Trigger:
            for (size_t index : {4, 5, 6, 7}) arguments.push_back(call.param(index));
            return mysteryEntityFactory::getDupEntity(MS_ENTITY_TYPE::eComTrigger, call.logicId, arguments);
        default: return nullptr;
    }
}

/// The player's own figure, as the map makes it.
Ref<mysteryEntity> ownFigure() {
    return mysteryEntityFactory::getDupEntity(
        MS_ENTITY_TYPE::ePlayer, Game.playerDB->getPlayerUid().value_or(0),
        {Value::map({{"nGender", Game.playerDB->getGender()}, {"name", Game.playerDB->getPlayerName()}})});
}

// Serves as the owner's name as well as text for messages: `excepted` is matched against `owner`
// as a string, so the figure must be called exactly this wherever it is named.
constexpr std::string_view kOwnFigure = "the player's figure";

Vec2 pointOf(MysteryPoint at) {
    return {double(at.x), double(at.y)};
}

}  // namespace

// Searches the links from the entry with `node` taken out, and answers whether `stop` is then out
// of reach. With links 1-2, 2-3, 1-4 and 4-3 and entry 1, node 2 is not crossed by every way to 3,
// because 1-4-3 goes round it; without node 4 it is.
bool everyWayCrosses(const MysteryConfigHelper& dungeon, int node, int stop) {
    const int entry = dungeon.getEnterNodeId();
    // Must come before the search: the entry is put in `reached` at once, so taking it out would
    // have no effect there.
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
    // A stop that no way reaches at all also gives true.
    return !reached.contains(stop);
}

std::set<int> withinTwoLinks(const MysteryConfigHelper& dungeon, int stop) {
    std::set<int> found{stop};
    for (int hop = 0; hop < 2; ++hop) {
        // The copy keeps each pass to one link. On a chain 1-2-3-4 from 1, the passes add 2 and
        // then 3; testing against the growing set would let one pass run down the whole chain in
        // the order of the ids.
        const std::set<int> from = found;
        for (const auto& [node, place] : dungeon.getAllNodePosConfig()) {
            if (std::ranges::any_of(from, [&](int near) { return dungeon.checkIsNearNode(near, node); }))
                found.insert(node);
        }
    }
    return found;
}

void expectTheWayAheadAtEveryStop(const StopCamera& camera, Size marker, const std::vector<int>& dungeons,
                                  WayShown ways) {
    for (const int id : dungeons) {
        const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(id);
        // The assertion returns from the function, so a dungeon that fails to load leaves those
        // after it in the list unchecked.
        ASSERT_TRUE(dungeon) << id;
        const MysteryDupConfig& shown = dungeon->dungeon();
        const MysteryAreaPlace& place = shown.areaList.front();
        // The monsters by the node that each bars, where their calls place them.
        std::multimap<int, Rect> barring;
        for (const auto& [areaId, area] : dungeon->getAreaConfigMap()) {
            for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
                for (const MysteryProcess& process : node.process) {
                    for (const MysteryInstruct& call : process.inss) {
                        // Monsters are collected from all areas before any stop is looked at,
                        // because the call that places one may belong to a different node from the
                        // one it bars.
                        if (call.type != int(MS_INSTRUCT_TYPE::eCall_Monster)) continue;
                        const std::vector<int>& size = mysteryMonsterConfig.at(call.intParam(0)).size;
                        const double x = place.x + call.intParam(1), y = place.y + call.intParam(2);
                        // The place is the monster's foot, so the box is centred across it and
                        // rises from it: a foot at 150, 40 with a size of 80 x 120 covers 110 to
                        // 190 across and 40 to 160 up.
                        barring.emplace(call.intParam(3),
                                        Rect{x - size.at(0) / 2.0, y, double(size.at(0)), double(size.at(1))});
                    }
                }
            }
        }
        for (const auto& [stop, node] : dungeon->getAllNodePosConfig()) {
            const MysteryPoint at = dungeon->getNodePos(stop).value();
            const auto onScreen = [&](const Rect& box) { return camera.onScreen(shown, at, box); };
            for (const auto& [next, linked] : dungeon->getAllNodePosConfig()) {
                if (next == stop || !dungeon->checkIsNearNode(stop, next)) continue;
                // With `AheadOnly` the linked nodes that are not next ones are left out; otherwise
                // the way back has to be in sight as well.
                if (ways == WayShown::AheadOnly && !dungeon->checkIsNextNode(stop, next)) continue;
                const MysteryPoint to = dungeon->getNodePos(next).value();
                const std::string what = formatText("dungeon %d: from node%d, node%d", id, stop, next);
                const Rect markerBox{to.x - marker.width / 2, to.y - marker.height / 2, marker.width, marker.height};
                expectOnScreen(onScreen(markerBox), what);
                expectClearOfTheHud(onScreen(markerBox), what);
                // A monster that bars a node that every way here crosses has fallen.
                if (everyWayCrosses(*dungeon, next, stop)) continue;
                // Several monsters may bar one node, and each is checked; a node that none bars
                // gives an empty range.
                for (auto [monster, end] = barring.equal_range(next); monster != end; ++monster) {
                    expectOnScreen(onScreen(monster->second), what + "'s monster");
                    expectClearOfTheHud(onScreen(monster->second), what + "'s monster");
                }
            }
        }
    }
}

// Goes over the tables in several passes, whose order matters. It learns which answers remove
// their gear, makes and places the entities, replays what moves them, marks what an arrival
// removes, and last sets the followers behind the figure. `made` and `at` carry the entities and
// their latest places from one pass to the next. An entity that moves has a box for each place,
// under the node it stands by there.
std::multimap<int, PlacedBox> placedByTheWay(const MysteryConfigHelper& dungeon) {
    using Type = MS_INSTRUCT_TYPE;
    std::multimap<int, PlacedBox> placed;
    const std::map<int, const MysteryNode*> nodes = dungeon.getAllNodePosConfig();
    const auto nearest = [&](Vec2 at) {
        int found = 0;
        double best = 0;
        for (const auto& [id, node] : nodes) {
            const double far = std::hypot(node->x - at.x, node->y - at.y);
            // 0 stands for none found yet, so this relies on node ids other than 0. On a tie the
            // node with the lower id is kept, since the map is walked in order.
            if (found == 0 || far < best) found = id, best = far;
        }
        return found;
    };
    // Each entity, made as the map makes it, and where it stands as the script goes; the player's figure is 0.
    std::map<int64_t, Ref<mysteryEntity>> made{{0, ownFigure()}};
    // Holds the latest place, not the first, so a second move of an entity is measured from the
    // end of its first.
    std::map<int64_t, Vec2> at;
    const auto ownerOf = [&](int64_t id) {
        if (id == 0) return std::string(kOwnFigure);
        const Label* label = made.contains(id) ? made.at(id)->getNameLabel() : nullptr;
        return std::to_string(id) + (label && !label->getString().empty() ? " " + label->getString() : "");
    };
    // Files the figure's box and, if there is one, the name's box under the same node with the
    // same conditions. `how` is taken by value because callers use theirs again for the next
    // instruction, and the text added here must not pile up in it.
    const auto add = [&](int node, int64_t id, Vec2 where, PlacedBox how) {
        const Drawn drawn = drawnAt(*made.at(id), where);
        how.owner = ownerOf(id);
        how.entity = id;
        how.what = how.owner + how.what;
        how.box = drawn.figure;
        placed.emplace(node, how);
        if (!drawn.name) return;
        how.what += "'s name";
        how.box = *drawn.name;
        how.name = true;
        // Leave to overlap is the figure's alone unless `exceptsNames` is set: a follower may
        // stand behind its leader, but its name must still be readable.
        if (!how.exceptsNames) how.excepted.clear();
        placed.emplace(node, how);
    };
    // The gears that an answer takes away, with that answer: what the same answer calls comes once they have gone.
    std::set<std::pair<int64_t, int64_t>> takenAway;
    for (const auto& [areaId, area] : dungeon.getAreaConfigMap()) {
        for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
            for (const MysteryProcess& process : node.process) {
                for (const MysteryCondition& condition : process.cdns) {
                    // A pass of its own, because the process that removes the gear may come after
                    // another that the same answer starts. If answer 2 to gear 501 removes 501,
                    // the pair 501, 2 is kept, and whatever answer 2 calls is later not compared
                    // with the gear. What answer 1 calls still is.
                    if (MS_CONDITION_TYPE(condition.type) != MS_CONDITION_TYPE::eAtt_Trigger) continue;
                    const int64_t gear = condition.params.at(0).asInt64();
                    if (std::ranges::any_of(process.inss, [&](const MysteryInstruct& call) {
                            return Type(call.type) == Type::eEntity_Die && call.param(0).asInt64(0) == gear;
                        }))
                        takenAway.emplace(gear, condition.params.at(1).asInt64());
                }
            }
        }
    }
    for (const auto& [areaId, area] : dungeon.getAreaConfigMap()) {
        for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
            for (const MysteryProcess& process : node.process) {
                // Filled from all conditions before the first instruction is read, then shared by
                // everything that the process places; only `bars` changes from call to call.
                PlacedBox how;
                for (const MysteryCondition& condition : process.cdns) {
                    if (MS_CONDITION_TYPE(condition.type) == MS_CONDITION_TYPE::ePlayer_Move_To)
                        how.arrival = condition.params.at(0).asInt();
                    if (MS_CONDITION_TYPE(condition.type) == MS_CONDITION_TYPE::eMonster_Die)
                        how.afterDeathOf = condition.params.at(0).asInt64();
                    if (MS_CONDITION_TYPE(condition.type) == MS_CONDITION_TYPE::eAtt_Trigger &&
                        takenAway.contains({condition.params.at(0).asInt64(), condition.params.at(1).asInt64()}))
                        how.afterDeathOf = condition.params.at(0).asInt64();
                    if (MS_CONDITION_TYPE(condition.type) != MS_CONDITION_TYPE::eCompare_Random_num) continue;
                    how.draw = condition.params.at(0).asInt64();
                    // The ends of the range count as drawn: 1 to 50 and 51 to 100 of one draw can
                    // never both come, so their boxes are not compared, while 1 to 50 and 50 to
                    // 100 share a number and are.
                    how.drawn = {condition.params.at(1).asInt(), condition.params.at(2).asInt()};
                }
                for (const MysteryInstruct& call : process.inss) {
                    Ref<mysteryEntity> entity = entityOf(call);
                    if (!entity) continue;
                    // A later call with the same id takes the place of the earlier entity for the
                    // moves that follow; the boxes already filed for the earlier one stay.
                    made[call.logicId] = entity;
                    at[call.logicId] = pointOf(dungeon.tranAreaPosToDup(areaId, call.intParam(1), call.intParam(2)));
                    how.bars = call.intParam(3);
                    // What bars a node is filed under that node, since it stands there and not
                    // where the script calls it; anything else goes under the node whose process
                    // places it.
                    add(how.bars > 0 ? how.bars : nodeId, call.logicId, at[call.logicId], how);
                }
            }
        }
    }
    // What the processes move, in their order: a carrier takes its riders along, and a follower comes behind the
    // figure at each stop after the one where it joins.
    std::vector<std::pair<int64_t, int>> following;
    for (const auto& [areaId, area] : dungeon.getAreaConfigMap()) {
        for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
            for (const MysteryProcess& process : node.process) {
                // Each process starts with the figure on its own node, so a ride or a walk in one
                // process does not shift where the next one begins.
                at[0] = pointOf(dungeon.getNodePos(nodeId).value());
                // Lives for one process only: whoever boards has to board again in another process
                // to be carried there.
                std::map<int64_t, std::set<int64_t>> riders;
                int arrival = 0;
                for (const MysteryCondition& condition : process.cdns) {
                    if (MS_CONDITION_TYPE(condition.type) == MS_CONDITION_TYPE::ePlayer_Move_To)
                        arrival = condition.params.at(0).asInt();
                }
                for (const MysteryInstruct& call : process.inss) {
                    const auto type = Type(call.type);
                    const int64_t id = call.param(0).asInt64(0);
                    if (type == Type::eMain_Playe_Move_Pos) {
                        at[0] = pointOf(dungeon.tranAreaPosToDup(areaId, call.intParam(0), call.intParam(1)));
                    } else if (type == Type::eTrans_Node) {
                        // If the node has no place in this dungeon, the figure stays where it was.
                        if (const auto there = dungeon.getNodePos(call.intParam(0))) at[0] = pointOf(*there);
                    } else if (type == Type::eMove_On_Carry) {
                        if (made.contains(call.param(1).asInt64(0))) riders[call.param(1).asInt64(0)].insert(id);
                    } else if (type == Type::eMove_Down_Carry) {
                        for (auto& [carrier, carried] : riders) carried.erase(id);
                    } else if (type == Type::eEntity_Move && made.contains(id)) {
                        const Vec2 end = pointOf(dungeon.tranAreaPosToDup(areaId, call.intParam(1), call.intParam(2)));
                        // Riders are shifted by the carrier's move and keep their place on it: a
                        // carrier going from 100, 50 to 400, 50 takes a rider at 110, 80 to 410,
                        // 80. The shift must be taken before the carrier's place is overwritten.
                        // The player's figure, id 0, can be a rider too.
                        const Vec2 by = end - at[id];
                        at[id] = end;
                        add(nearest(end), id, end, {.what = " moved", .arrival = arrival});
                        for (const int64_t rider : riders[id]) {
                            at[rider] += by;
                            add(nearest(at[rider]), rider, at[rider],
                                {.what = " carried",
                                 .excepted = ownerOf(id),
                                 .exceptsNames = true,
                                 .arrival = arrival});
                        }
                    } else if (type == Type::eAdd_Zhiyin) {
                        // The pointer, shown at the stop where its process runs, as the scene holds it.
                        const Ref<Node> holder = make<Node>();
                        holder->setContentSize({90, 90});
                        const Ref<Spine> hand = Spine::create("zhiyin");
                        holder->addChild(hand);
                        // Centres the hand by its parent's size, so the size has to be set and the
                        // hand added first.
                        hand->fixParentCenterPos();
                        const Vec2 point =
                            pointOf(dungeon.tranAreaPosToDup(areaId, call.intParam(0), call.intParam(1)));
                        holder->setPosition(point.x, point.y);
                        placed.emplace(nodeId,
                                       PlacedBox{.what = "the pointer", .box = drawnBox(*hand), .only = nodeId});
                    } else if (type == Type::eNpc_Follow && made.contains(id)) {
                        // Only the first joining counts. The order in this list is the order
                        // behind the figure, so a repeated entry would push later followers
                        // further back.
                        if (!std::ranges::count(following, id, &std::pair<int64_t, int>::first))
                            following.emplace_back(id, nodeId);
                    } else if (type == Type::eNpc_Ret_Follow) {
                        const auto rank = std::ranges::find(following, id, &std::pair<int64_t, int>::first);
                        if (rank == following.end()) continue;
                        // Behind the figure on its road from the node before, where the figure places it.
                        const int follows = int(rank - following.begin()) + 1;
                        // The road into the node decides where the follower stands, so each linked
                        // node gives a box of its own. These boxes share an owner and are not
                        // compared with each other.
                        for (const auto& [last, lastNode] : nodes) {
                            if (last == nodeId || !dungeon.checkIsNearNode(last, nodeId)) continue;
                            const Vec2 place = mysteryPlayer::calcTargetLenPt(
                                pointOf(dungeon.getNodePos(last).value()), pointOf(dungeon.getNodePos(nodeId).value()),
                                mysteryPlayer::getFollowLen(follows));
                            add(nodeId, id, place,
                                {.what = " back behind the figure",
                                 .excepted = std::string(kOwnFigure),
                                 .only = nodeId});
                        }
                    }
                }
            }
        }
    }
    // What a process that waits only for an arrival takes away is gone from that node on.
    std::map<int64_t, int> leaving;
    for (const auto& [areaId, area] : dungeon.getAreaConfigMap()) {
        for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
            for (const MysteryProcess& process : node.process) {
                // With any further condition the process might not run on arrival, so the entity
                // must be taken as still standing.
                if (process.cdns.size() != 1 ||
                    MS_CONDITION_TYPE(process.cdns.front().type) != MS_CONDITION_TYPE::ePlayer_Move_To)
                    continue;
                for (const MysteryInstruct& call : process.inss) {
                    if (Type(call.type) == Type::eEntity_Die)
                        leaving.emplace(call.param(0).asInt64(0), process.cdns.front().params.at(0).asInt());
                }
            }
        }
    }
    for (auto& [node, standing] : placed) {
        // Applies to each box of the entity, its name and its later places included.
        if (const auto leaves = leaving.find(standing.entity); leaves != leaving.end()) standing.leavesAt = leaves->second;
    }
    for (size_t rank = 0; rank < following.size(); ++rank) {
        const auto& [id, joined] = following[rank];
        // Every stop that the figure walks on to from where the follower joined it, reached from any node linked to it.
        std::set<int> ahead;
        // Follows `nexts` only, so ways back are not counted. The joining node itself is left out
        // unless a loop leads back to it, and the test on insertion ends the search on a loop.
        std::vector<int> open{joined};
        while (!open.empty()) {
            const int from = open.back();
            open.pop_back();
            for (const int next : nodes.at(from)->nexts)
                if (ahead.insert(next).second) open.push_back(next);
        }
        for (const int stop : ahead) {
            const Vec2 there = pointOf(dungeon.getNodePos(stop).value());
            for (const auto& [last, lastNode] : nodes) {
                if (last == stop || !dungeon.checkIsNearNode(last, stop)) continue;
                // Where its walk behind the figure's, from the node before, ends.
                const Vec2 place =
                    mysteryPlayer::calFollowPos(int(rank) + 1, {pointOf(dungeon.getNodePos(last).value()), there})
                        .back();
                add(stop, id, place,
                    {.what = formatText(" following from node%d", last),
                     .excepted = std::string(kOwnFigure),
                     .only = stop});
            }
        }
    }
    return placed;
}

void expectWhatStandsByTheWayApartAtEveryStop(const StopCamera& camera, const std::vector<int>& dungeons,
                                              const std::set<int>& clearFartherOff) {
    const Ref<mysteryEntity> self = ownFigure();
    for (const int id : dungeons) {
        const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(id);
        ASSERT_TRUE(dungeon) << id;
        const MysteryDupConfig& shown = dungeon->dungeon();
        // Does not depend on the stop, so it is worked out once for each dungeon; `standsThere`
        // then picks from it what counts at each stop.
        const std::multimap<int, PlacedBox> placed = placedByTheWay(*dungeon);
        for (const auto& [stop, node] : dungeon->getAllNodePosConfig()) {
            const MysteryPoint at = dungeon->getNodePos(stop).value();
            const auto onScreen = [&](const Rect& box) { return camera.onScreen(shown, at, box); };
            const Drawn own = drawnAt(*self, pointOf(at));
            std::vector<PlacedBox> near{{std::string(kOwnFigure), own.figure}};
            if (own.name)
                near.push_back(
                    {.what = "the player's name", .box = *own.name, .owner = std::string(kOwnFigure), .name = true});
            // `near` is kept in three runs: the player's own boxes up to here, then what stands by
            // the stop and its linked nodes up to `nearBoxes`, then what is two links away. The
            // checks below tell them apart by index, so nothing may be inserted between or sorted.
            const size_t ownBoxes = near.size();
            const std::string where = formatText("dungeon %d at node%d: ", id, stop);
            const auto standsThere = [&](const PlacedBox& standing) {
                if (standing.only != 0 && standing.only != stop) return false;
                // What comes as the figure arrives at a node is not there yet on the way to it.
                if (standing.arrival != 0 && standing.arrival != stop &&
                    everyWayCrosses(*dungeon, stop, standing.arrival))
                    return false;
                // What an arrival sees off is gone there and at every stop beyond it.
                if (standing.leavesAt != 0 && everyWayCrosses(*dungeon, standing.leavesAt, stop)) return false;
                // On a way 1-2-3, a monster that bars 2 stands while the figure is at 1, and is
                // gone at 2 as well as at 3, because a node counts as crossed on the way to
                // itself.
                return standing.bars == 0 || !everyWayCrosses(*dungeon, standing.bars, stop);
            };
            // What stands farther off and still comes into sight keeps clear of the HUD, its figure as well as its
            // name, in the dungeons named so; two links away its name shows whole too and clear of the HUD, while
            // farther off the screen's edge may cut it.
            const Size screen = director().getVisibleSize();
            const Rect whole{0, 0, screen.width, screen.height};
            const std::set<int> twoLinks = withinTwoLinks(*dungeon, stop);
            std::vector<PlacedBox> farther;
            for (const auto& [by, linked] : dungeon->getAllNodePosConfig()) {
                const bool linkedToTheStop = by == stop || dungeon->checkIsNearNode(stop, by);
                for (auto [item, end] = placed.equal_range(by); item != end; ++item) {
                    const PlacedBox& standing = item->second;
                    if (!standsThere(standing)) continue;
                    if (linkedToTheStop) {
                        near.push_back(standing);
                    } else if (onScreen(standing.box).intersects(whole)) {
                        // Runs for whatever is in sight, however many links away; only what is two
                        // links away goes on into `farther` for the checks below.
                        if (clearFartherOff.contains(id))
                            expectClearOfTheHud(onScreen(standing.box), where + standing.what);
                        if (twoLinks.contains(by)) farther.push_back(standing);
                    }
                }
            }
            const size_t nearBoxes = near.size();
            near.insert(near.end(), farther.begin(), farther.end());
            expectTheMarkersUncovered(*dungeon, stop, own.figure, {near.begin() + long(ownBoxes), near.end()}, where);
            for (size_t i = 0; i < near.size(); ++i) {
                const PlacedBox& one = near[i];
                // The player's own boxes are left out here and serve only in the comparison of
                // pairs. Of what is two links away only the names must be whole on the screen, so
                // a figure there may be cut by the edge.
                if (i >= ownBoxes && (i < nearBoxes || one.name)) {
                    expectOnScreen(onScreen(one.box), where + one.what);
                    // Those farther off were already checked against the HUD above in the named
                    // dungeons; a second check would report the same fault twice.
                    if (!(i >= nearBoxes && clearFartherOff.contains(id)))
                        expectClearOfTheHud(onScreen(one.box), where + one.what);
                }
                for (size_t j = i + 1; j < near.size(); ++j) {
                    const PlacedBox& other = near[j];
                    // Leaves out a figure against its own name, and one entity against itself at
                    // another place or from another road.
                    if (one.owner == other.owner) continue;
                    // A follower's figure behind its leader's, a rider's on its carrier.
                    const auto excepts = [](const PlacedBox& a, const PlacedBox& b) {
                        // A rider, which has `exceptsNames`, may cover its carrier's figure and
                        // name; a follower may cover its leader's figure but not the name. A name
                        // as `a` is never excepted.
                        return a.excepted == b.owner && !a.name && (!b.name || a.exceptsNames);
                    };
                    // Asked both ways round, because only one box of a pair carries the exception
                    // and either may come first in the list.
                    if (excepts(one, other) || excepts(other, one)) continue;
                    // What a monster's death calls comes once it has gone, as what the answer that takes a gear
                    // away calls.
                    if ((one.afterDeathOf != 0 && one.afterDeathOf == other.entity) ||
                        (other.afterDeathOf != 0 && other.afterDeathOf == one.entity))
                        continue;
                    // One draw places either, never both.
                    if (one.draw != 0 && one.draw == other.draw &&
                        (one.drawn.second < other.drawn.first || other.drawn.second < one.drawn.first))
                        continue;
                    // Boxes that only touch leave each whole.
                    const bool overlap = one.box.x < other.box.right() && other.box.x < one.box.right() &&
                                         one.box.y < other.box.top() && other.box.y < one.box.top();
                    // The failure does not stop the test, so one run lists every overlap found.
                    // The places it prints are the map's, not the screen's.
                    if (overlap)
                        ADD_FAILURE() << where << one.what << " at " << one.box.x << ", " << one.box.y << " "
                                      << one.box.width << " x " << one.box.height << " overlaps " << other.what
                                      << " at " << other.box.x << ", " << other.box.y << " " << other.box.width << " x "
                                      << other.box.height;
                }
            }
        }
    }
}
