#pragma once

#include <optional>
#include <vector>

#include "engine/core/FunctionRef.h"
#include "engine/core/Ref.h"

class Action;
class CheckBox;
class ListView;
class Node;

/// What both activity hubs show alike: the strip of tabs (one per activity, a radio group, focused by position) and
/// the header's countdown, and a redraw that keeps the lists where they were scrolled.
namespace act_hub {

/// Brings the strip to one tab per id, copied from `model`, each showing its activity's icon and name and a red dot
/// while `red` of its id is above 0 (with the count when `showCount`). Gives the tab at `position`, counted from 1,
/// which falls back to 1 when the strip has grown shorter; nothing when it is empty.
CheckBox* fill(ListView& strip, CheckBox& model, const std::vector<int>& ids, int& position, FunctionRef<int(int)> red,
               bool showCount);
/// The tab's position in its radio group, from 1.
std::optional<int> positionOf(ListView& strip, const CheckBox& tab);
/// Lifts the tab's pictures and shows its glow; the tab focused before is lowered again.
void moveFocus(Weak<CheckBox>& focused, CheckBox& tab);

/// For an activity of `time_type` 3, shows the time left in `txtTime` now and every second, on `view`'s clock; any
/// countdown before it stops.
void scheduleLeftTime(Node& view, Weak<Action>& countdown, int activityId, Node& txtTime);

/// Notes the lists' scroll offsets, redraws, and puts them back a moment later, once the rows are laid out; nothing
/// is put back when `redraw` answers that the view has closed.
void redrawKeepingOffsets(Node& view, const std::vector<ListView*>& lists, FunctionRef<bool()> redraw);

}  // namespace act_hub
