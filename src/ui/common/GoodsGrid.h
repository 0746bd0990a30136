#pragma once

#include "types/AttrTriple.h"

class ListView;
class Node;

/// Rewards in rows of four, which drop into place one after another.
namespace GoodsGrid {

inline constexpr int kColumns = 4;

int rowsFor(const AttrList& goods);
/// The row's child "cell" has "panel" for the icon and "ani" for the flash. A single row is centred, with `loneRowGap`
/// between its cells; otherwise the cells stand `pitch` apart.
void fill(ListView& list, const Node& rowModel, const AttrList& goods, double pitch, double loneRowGap);
/// Whether those who wait for cultivation experience should hear of these goods.
bool holdsExperience(const AttrList& goods);

}  // namespace GoodsGrid
