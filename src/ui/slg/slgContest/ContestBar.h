#pragma once

class Node;

/// The top bar of the contest's shop and supplies: diamonds and gold held, and a third cell of the view's own.
namespace contest_bar {

void drawCurrencies(Node& bar);
/// The guild contribution held, in the shop's third cell.
void drawContribution(Node& cell);
/// Soldiers held over the ceiling, in the supplies' third cell.
void drawSoldiers(Node& cell);

}  // namespace contest_bar
