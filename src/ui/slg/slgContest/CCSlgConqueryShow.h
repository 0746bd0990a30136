#pragma once

#include "protocol/slg.h"
#include "ui/common/ComAwardContent.h"

/// The conquerors' strip of a new contest round: for each land, the first-placed conqueror of its last fight and the
/// guild, shown once per round and player inside the shared award dialog.
class CCSlgConqueryShow : public AwardContent {
public:
    explicit CCSlgConqueryShow(const std::vector<SlgCaveInfo>& lands);

    /// The local key of the last round shown to this player.
    static std::string roundKey();
    /// The land's first-placed conqueror: the lowest place; none for a land without conquerors.
    static const SlgCaveConqueror* firstOf(const SlgCaveInfo& land);
    /// The title word image of each land on the strip.
    static std::string titleOf(int landId);

    static constexpr double kHeight = 450;
    static constexpr double kCloseDelay = 0.1;
};
