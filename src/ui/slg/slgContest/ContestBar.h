#pragma once

class Node;

#include <string>

/// What several contest views draw alike: the top bar of the shop and supplies (diamonds and gold held, and a third
/// cell of the view's own), and a land's bonus and levy output.
namespace contest_bar {

void drawCurrencies(Node& bar);
/// The guild contribution held, in the shop's third cell.
void drawContribution(Node& cell);
/// Soldiers held over the ceiling, in the supplies' third cell.
void drawSoldiers(Node& cell);
/// The bonus of the land's level to its resource; "" for a level without a row.
std::string bonusText(int landId, int level);
/// The levy output for the player into the cells `panItem1`, `panItem2`… below `root`; the cells left over hide.
void drawOutput(Node& root, int landId, int level);

}  // namespace contest_bar
