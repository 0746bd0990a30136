#pragma once

#include "ui/common/UIer.h"

struct WorldFairyLandAwardRow;

/// The award tiers of a contest board, the own tier marked.
class CCSlgRankAward : public UIer {
public:
    CCSlgRankAward(int rankType, int landId, int rank);

    /// The tiers of the board's group, by first place, the {0} tier last.
    static std::vector<const WorldFairyLandAwardRow*> tiersOf(int rankType, int landId);
    /// The own place: "not ranked", ">" and the last tier's end beyond it, or the place.
    static std::string placeText(const std::vector<const WorldFairyLandAwardRow*>& tiers, int rank);
    static bool marks(const WorldFairyLandAwardRow& tier, int rank);

    static constexpr int kExtraCaveLevel = 15;

private:
    void addTier(const WorldFairyLandAwardRow& tier, bool extra);
};
