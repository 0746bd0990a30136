#pragma once

#include "config/PelletConfig.h"
#include "engine/core/Saturating.h"

/// The pellet in an activated hole.
struct Pellet {
    int id = 0;
    int quality = 0;
    int percent = 0;
    FIELDS(id, quality, percent)
};

/// By hole. Holes are activated in order, so the keys run from 1 without gaps.
using Pellets = std::map<int, Pellet>;

/// Where a hole lies; both count from 1.
struct PelletPlace {
    int page = 1;
    int index = 1;
    bool operator==(const PelletPlace&) const = default;
};

/// The rules of inner pellets that need nothing but the tables. The client's store and the local server share them.
struct PelletRules {
    static constexpr int kHolesPerPage = 5;
    static constexpr int kLevelsPerHole = 2;
    static constexpr int kTopPelletQuality = 6;
    static constexpr int kFullPercent = 100;

    /// A pellet that washing cannot better: of the top quality, or at the full percentage, which only the top
    /// quality's range holds. The pellet page stops a wash of it, and the server refuses one.
    static constexpr bool isPerfect(const Pellet& pellet) {
        return pellet.quality >= kTopPelletQuality || pellet.percent >= kFullPercent;
    }

    static int getPelletHoleId(int page, int index) { return (page - 1) * kHolesPerPage + index; }
    static PelletPlace pelletIdToPageAndIdx(int hole);
    /// The hole that the last level of the tables opens.
    static int lastHole();
    /// A last, partial page counts.
    static int getPelletMaxPage();
    static int openHoleCount(int level) { return level / kLevelsPerHole; }
    static bool isThisPelletOpen(int level, int hole) { return hole <= openHoleCount(level); }
    static int getPelletKey(int pelletType, int hole) { return clampedTo<int>(int64_t(pelletType) * 1000 + hole); }
    static const AttInnerPelletRow& getPelletHoleData(int pelletType, int hole);
    static std::string getPelletQualityName(int quality);

    /// For each quality from 1 to 6, how many of the page's pellets reach it; empty for a page without pellets.
    static std::map<int, int> countPageQualities(const Pellets& pellets, int page);
    /// The lowest quality on a full page.
    static std::optional<int> pageQuality(const Pellets& pellets, int page);
    static int pelletScore(const Pellets& pellets);
    /// What the pellets add to their attendant, with the bonuses of full pages.
    static FightAttrs pelletAttrs(int pelletType, const Pellets& pellets);
};
