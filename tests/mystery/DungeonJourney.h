#pragma once

// What a journey through an exploration dungeon does by touch, as a player plays it: it enters from the home city's
// cave and the chapter map, touches each marker and monster where it shows once the way-ahead checks pass, fights each
// monster as the map showed it, and at the dungeon's success finds the moons that the result shows recorded by the
// server. Below the fixture, the stop check: from the tables and the camera's rule, what each stop of a dungeon shows.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Game.h"
#include "server/features/mystery.h"
#include "support/Journey.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "ui/common/UIManager.h"

class CCMysteryImagePuzzle;
class CCMysteryWordTrigger;
class MysteryConfigHelper;
class MysteryInstance;
struct MysteryDupConfig;
struct MysteryInstruct;
struct MysteryPoint;
class mysteryEntity;
class mysteryPlayer;

/// Where a box of a dungeon's map shows on this screen with the camera at a stop, as the entry's map frames it:
/// centred on the stop within the map.
struct StopCamera {
    /// The map's viewport.
    Size view;
    /// Where a map position of 0 puts the map's corner on the screen.
    Vec2 origin;
    Rect onScreen(const MysteryDupConfig& shown, MysteryPoint at, const Rect& box) const;
};

/// A journey through one exploration dungeon on a screen of one shape. Nobody is logged in until the test's own
/// fixture has prepared the account and called `login`.
class DungeonJourney : public Journey {
protected:
    /// The dungeon played on a screen of the frame's size; `shape` names the screenshots' shape.
    DungeonJourney(int dungeon, std::string shape, Size frame);

    MysteryInstance& instance() const;
    mysteryPlayer& figure() const;
    template <class View>
    static View* view() {
        return Game.uiManager->getLayer<View>();
    }
    /// A screenshot of its own name, numbered in the journey's order.
    void shot(const std::string& name);
    /// The server's record of the player's exploration dungeons.
    server::MysteryProgress& progress() { return me().state<server::MysteryProgress>(); }

    /// From the home city's cave, the chapter map's stage of the dungeon (by default the one played) and its
    /// detail's entry.
    void enterByTaps(int dungeon = 0);
    /// Waits for the figure in the map of the dungeon (by default the one played), whose HUD's figures draw on their
    /// buttons; remembers what the server recorded of the dungeon played before this run, which its success is
    /// weighed against.
    void arrived(int dungeon = 0);

    /// Whether the script holds the screen, as while a character speaks or the camera shows what lies ahead.
    bool screenHeld() const { return !locks_.events.empty() && locks_.events.back().bLock; }
    /// Whether the HUD shows the pass conditions, as it does for a while when one of them changes.
    bool passConditionsShown() const;
    /// Waits, as a player watches, until the script gives the screen back and the pass conditions have folded away;
    /// a story that it plays is read to its end, a tap a line.
    void watchTheScript();

    /// Plays the way, node by node, as a player does: before each node, whatever the dungeon's tables place to bar it
    /// and still stands is cleared (a monster fought, a gear answered), then its marker is touched; at each stop the
    /// awards that its script laid out are taken.
    void play(const std::vector<int>& way);
    /// Fights the monsters and answers the gears that bar the node.
    void clearTheWayTo(int node);
    /// Touches the gear where it shows, clear of the HUD, and answers it as its kind asks, with the answer that its
    /// table gives; answered right, it gives way.
    void answer(int64_t gearId);
    /// Touches each award that the stop's script laid out and that still lies there, where it shows.
    void takeTheAwardsAt(int node);

    /// Touches each node's marker in turn where it shows, once it shows clear of the HUD, and waits for the figure
    /// there.
    void walk(const std::vector<int>& nodes);
    /// Touches the node's marker where it shows, once it and the marker of every other node linked to the figure's
    /// either way show clear of the HUD, and leaves the figure to walk there.
    void touchTheMarker(int node);
    /// Every node linked to the figure's either way whose marker shows lies on the screen and clear of the HUD: the
    /// way back as well as the ways on.
    void expectTheWayAroundInSight();
    /// Every name label that the map shows on the screen lies whole on it, clear of the HUD, and under no pointer, no
    /// steps badge and no other figure: the player reads whom each figure is.
    void expectTheNamesReadable();
    /// Touches the node's marker, which boards what carries the figure on, and waits for the figure at the far node
    /// where the script sets it down.
    void ride(int boarding, int farNode);
    /// Touches the monster where the map shows it and fights it from its line-up; the fight is led by the monster's
    /// figure under its name, its win screen shows its stars, and back on the map it falls, freeing the node that it
    /// barred.
    void fight(int64_t logicId, int barred);
    /// The dungeon ends in its success, whose moons are these and are what the server recorded of the run; the tap
    /// that leaves ends the instance.
    void expectSuccess(const std::set<int>& moons = {1, 2, 3});
    /// The moons that the result view shows won, each lit and tagged.
    std::set<int> shownMoons();

    /// The camera's rule on this screen, read from the running dungeon's map.
    StopCamera stopCamera();

    const int dungeon_;
    const std::string shape_;
    /// Nodes that the journey lays otherwise than the shipped dungeon, from which the names on the screen, placed for
    /// the shipped way, are not weighed.
    std::set<int> laidByTheJourney_;
    Overheard<HudLockChange> locks_{GlobalEvent::ON_HUDVIEW_LOCK_CHANGE};
    int shots_ = 0;
    /// The sections fought.
    std::set<int64_t> fought_;
    /// What the server recorded of the dungeon, and the jade held, before this run.
    server::MysteryRecord recordBefore_;
    int64_t jadeBefore_ = 0;
};

/// The instructions of the dungeon that place what bars the node (monsters and gears), in the order of the tables.
std::vector<const MysteryInstruct*> barring(const MysteryConfigHelper& dungeon, int node);

/// Taps the entity where the screen shows it and nothing covers it.
void tapUncovered(ScriptedPlayer& player, const mysteryEntity& entity);
/// Taps the character's key on a word question's keyboard.
void typeOnTheKeyboard(ScriptedPlayer& player, CCMysteryWordTrigger& word, std::string_view character);
/// The attendant's cell in a trial's list.
Node* attendantCell(Node& list, int tid);
/// Drags the item's picture from its cell in the puzzle's list into a hole.
void dragIntoHole(ScriptedPlayer& player, CCMysteryImagePuzzle& puzzle, int itemId, int hole);

// ---- The stop check: what each stop of a dungeon shows, worked out from the tables with the camera at the stop.

/// From every stop of each dungeon, each node linked to it either way, the way ahead and the way back, shows its marker
/// (of this size), and the monster that bars it, on this screen and clear of the HUD that is shown.
void expectTheWayAheadAtEveryStop(const StopCamera& camera, Size marker, const std::vector<int>& dungeons);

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
    /// The entity of the box, and the monster whose death calls it, or the gear whose answer that takes it away calls
    /// it, which it never stands beside; 0 none.
    int64_t entity = 0;
    int64_t afterDeathOf = 0;
};

/// What the script of the dungeon stands by each node: each monster, character, gear and award where its call places
/// it, drawn as its entity draws it, with its name label, by the node it bars, else by the node whose process calls
/// it; what a process moves also where it ends, by the node nearest to it: a figure carried with its carrier, and a
/// follower at its place behind the figure at each stop that it follows to.
std::multimap<int, PlacedBox> placedByTheWay(const MysteryConfigHelper& dungeon);

/// At each stop of each dungeon, what the script stands by the stop or by a node linked to it either way lies whole on
/// this screen and clear of the HUD, and the name of what stands two links away does so once it comes into sight; and
/// nothing overlaps another or the player's figure and name, but that a follower may stand behind its leader and a
/// rider on its carrier. What bars a node that every way to the stop crosses has
/// given way, what the arrival at a node calls is not there on the way to it, and what two draws of one number place
/// never stands together.
void expectWhatStandsByTheWayApartAtEveryStop(const StopCamera& camera, const std::vector<int>& dungeons);
