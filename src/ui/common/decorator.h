#pragma once

#include "engine/scene/Node.h"
#include "types/AttrTriple.h"
#include "types/BoxState.h"

class Actor;
class LoadingBar;
struct AttendantData;
struct SkillData;

/// What a tap on a thing's icon opens.
enum class CellTap { detail, getWay, none };

struct CellOptions {
    CellTap mode = CellTap::detail;
    /// Off, the holder "__itemEffect" is left as it is.
    bool showEffect = true;
    /// Of equipment or a talisman.
    int level = 0;
};

struct LayeredBar {
    /// The most that one layer holds.
    double layerLimit = 1;
    double fullWidth = 0;
    std::vector<std::string> layerTextures;
    /// Of the lowest layer.
    std::string baseTexture;
    bool showCount = false;
};

/// Fills the small standard cells. Their layouts are the styles of "ui/styles/cells.xml", or any widget with the same
/// child names.
namespace decorator {

/// Shows a reward or cost; a talisman's number is its stars. Every child is optional.
Node& addToolAttr(Node& cell, const AttrTriple& thing, const CellOptions& options = {});
/// Leaves one copy of `model`, filled, for each thing in the container: a flow, a list or a scroll view.
void fillCells(Node& container, const Node& model, const AttrList& things, const CellOptions& options = {});
/// Fills a node of the style `heldOverNeeded`. What is held shows red unless it is enough, by default for the cost.
void showHeldOverNeeded(Node& panel, const AttrTriple& cost, std::optional<bool> enough = {});
void openDetail(const AttrTriple& thing, CellTap mode = CellTap::detail);

void initTinyIcon(Node& image, const AttrTriple& thing);
void initTinyIconAndTips(Node& image, const AttrTriple& thing, CellTap mode = CellTap::detail);

void initMonsterHead(Node& cell, int monsterId);
void initAttendantHead(Node& cell, const AttendantData& attendant, bool hideExtInfo = false);
void initAttendantHead(Node& cell, int tid, bool hideExtInfo = false);
void initAttendantSkillHead(Node& cell, const SkillData& skill);
void initAttendantSkillHead(Node& cell, int skillId);

Node& setBoxState(Node& cell, BoxState state);
/// Brightens the actor that draws a button while the button is pressed.
void setBtnSpineClickHandle(Node& button, Actor& actor, Task clicked = {});

/// For a bar with the children "imgProgress1", "imgProgress2" and, optionally, "labHpNum".
void updateMultiProgress(Node& bar, double value, double total, const LayeredBar& looks);
/// Gives each interval between the ascending thresholds an equal share of the bar.
void calcMutilFragPregress(LoadingBar& bar, double value, const std::vector<double>& thresholds);

}  // namespace decorator
