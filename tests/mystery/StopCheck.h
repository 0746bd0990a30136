#pragma once

// The stop check: what each stop of an exploration dungeon shows, worked out from the tables with the camera's rule
// (the figure centred, within the map) and the boxes that the HUD on the screen paints. The journeys hold the same of
// what the screen shows where they stop; the layout test holds it at every stop and on screens of many shapes.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/MysteryDupData.h"
#include "engine/core/Geometry.h"

class MysteryConfigHelper;

/// Where a box of a dungeon's map shows on this screen with the camera at a stop, as the entry's map frames it:
/// centred on the stop within the map.
struct StopCamera {
    /// The map's viewport.
    Size view;
    /// Where a map position of 0 puts the map's corner on the screen.
    Vec2 origin;
    Rect onScreen(const MysteryDupConfig& shown, MysteryPoint at, const Rect& box) const;
};

/// Which of the nodes linked to a stop show from it: the way ahead (the stop's next nodes) and the way back (the nodes
/// whose next it is), or the way ahead alone, where the way back lies under the HUD's bottom bar by design.
enum class WayShown { AheadAndBack, AheadOnly };

/// From every stop of each dungeon, each node linked to it that `ways` names shows its marker (of this size), and the
/// monster that bars it, on this screen and clear of the HUD that is shown.
void expectTheWayAheadAtEveryStop(const StopCamera& camera, Size marker, const std::vector<int>& dungeons,
                                  WayShown ways = WayShown::AheadAndBack);

/// Whether every way from the dungeon's entry to the stop crosses the node: the entry and the stop themselves too.
bool everyWayCrosses(const MysteryConfigHelper& dungeon, int node, int stop);

/// The stop, the nodes linked to it either way and the nodes linked to those.
std::set<int> withinTwoLinks(const MysteryConfigHelper& dungeon, int stop);

/// A figure, gear, award or name label that a dungeon's script stands by its way, in the map, as its entity draws it.
struct PlacedBox {
    std::string what;
    Rect box;
    /// The entity that it belongs to: a figure and its name label are one.
    std::string owner = what;
    /// The node that it bars, which the player reaches once it is gone; 0 none.
    int bars = 0;
    /// The entity whose figure this figure may stand on: a follower's leader, whose name it leaves clear all the same,
    /// or a rider's carrier, whose name it may hide too.
    std::string excepted = {};
    bool exceptsNames = false;
    /// A process that the server's draw starts: the draw and the range of numbers, which excludes another range.
    int64_t draw = 0;
    std::pair<int, int> drawn = {};
    /// A name label's box, not a figure's.
    bool name = false;
    /// The only stop where it stands so, as a follower at its place behind the figure; 0 every stop by its node.
    int only = 0;
    /// The node whose arrival calls it, 0 none: it is not there on the way to that node.
    int arrival = 0;
    /// The node whose arrival sees it off, 0 none: it is gone there and beyond.
    int leavesAt = 0;
    /// The entity of the box, and the monster whose death calls it, or the gear whose answer that takes it away calls
    /// it, which it never stands beside; 0 none.
    int64_t entity = 0;
    int64_t afterDeathOf = 0;
};

/// What the script of the dungeon stands by each node: each monster, character, gear and award where its call places
/// it, drawn as its entity draws it, with its name label, by the node it bars, else by the node whose process calls
/// it; what a process moves also where it ends, by the node nearest to it: a figure carried with its carrier, and a
/// follower at its place behind the figure at each stop that it follows to. What an arrival sees off is gone from
/// there on.
std::multimap<int, PlacedBox> placedByTheWay(const MysteryConfigHelper& dungeon);

/// At each stop of each dungeon, what the script stands by the stop or by a node linked to it either way lies whole on
/// this screen and clear of the HUD, and the name of what stands two links away does so once it comes into sight; in
/// the dungeons of `clearFartherOff`, whatever else comes into sight keeps clear of the HUD, figure and name; and
/// nothing overlaps another or the player's figure and name, but that a follower may stand behind its leader and a
/// rider on its carrier. What bars a node that every way to the stop crosses has
/// given way, what the arrival at a node calls is not there on the way to it, and what two draws of one number place
/// never stands together.
void expectWhatStandsByTheWayApartAtEveryStop(const StopCamera& camera, const std::vector<int>& dungeons,
                                              const std::set<int>& clearFartherOff);
