#pragma once

// What a journey through an exploration dungeon does by touch, as a player plays it: it enters from the home city's
// cave and the chapter map, touches each marker and monster where it shows once the way-ahead checks pass, fights each
// monster as the map showed it, and at the dungeon's success finds the moons that the result shows recorded by the
// server.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Game.h"
#include "mystery/StopCheck.h"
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
    /// Every name label that the map shows on the screen lies clear of the HUD, and under no pointer, no steps badge
    /// and no other figure, and whole on the screen when its figure stands within two links of the figure's node: the
    /// player reads whom each figure is.
    void expectTheNamesReadable();
    /// The node that the entity stands by: the player's figure its own, another the node that it bars, else the
    /// nearest.
    int nodeOf(const mysteryEntity& entity) const;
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
