#pragma once

// What the map draws by its way leaves the node markers shown at a stop uncovered: a player sees and taps each of
// them.
#include <string>
#include <vector>

#include "mystery/StopCheck.h"

/// At the stop, every marker that surely shows (a node that every way here has walked, or one beside such a node that
/// no block of its own hides) lies clear of each monster, character, gear, award and name label that stands there,
/// drawn as the map draws it, and the player's figure (`figure`, its drawn box) lies clear of the markers of the nodes
/// linked to the stop. The marker is drawn as the scene draws it: the dungeon's marker skeleton, centred on its node.
/// An entity may stand by a marker that shows, never over it, and the marker shows while an entity bars its node.
void expectTheMarkersUncovered(const MysteryConfigHelper& dungeon, int stop, const Rect& figure,
                               const std::vector<PlacedBox>& standing, const std::string& where);
