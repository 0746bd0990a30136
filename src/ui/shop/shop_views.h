#pragma once

#include <cstdint>

#include "types/AttrTriple.h"

class Node;
class Text;

/// What the shop views share.
namespace shop_views {

/// A resource item of a shop's bar: the thing's icon and how much the player holds.
void fillResource(Node& item, AttrTriple thing);
/// The time left to a goods' end, shown while it has one.
void showCountdown(Text& label, int64_t endTime);

}  // namespace shop_views
