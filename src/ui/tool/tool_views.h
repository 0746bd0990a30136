#pragma once

#include "engine/scene/Node.h"
#include "ui/common/decorator.h"

struct ToolData;

/// What the item views have in common.
namespace tool_views {

/// Fills "cell", "labName" and "labDesc", as the style "thingCard" has them.
void showThing(Node& card, const AttrTriple& thing, CellTap tap = CellTap::none);

/// Runs the item's special use; without one, asks how many to use, or uses one.
void useTool(const ToolData& tool);

/// The chips that one composition takes.
AttrTriple composeCost(const ToolData& chips);
/// How many compositions these chips are enough for.
int64_t possibleComposes(const ToolData& chips);
bool isTalismanSpirit(const ToolData& tool);

}  // namespace tool_views
