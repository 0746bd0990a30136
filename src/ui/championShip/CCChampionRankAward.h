#pragma once

#include "types/AttrTriple.h"
#include "ui/common/UIer.h"

class CCChampionCom;

/// The award bands of a ranking, two awards to a line, with the player's own rank and its band marked: those of a
/// world-map contest's board and land, or the championship's own.
class CCChampionRankAward : public UIer {
public:
    struct Band {
        int id = 0;
        /// One rank, or the first and the last; a single 0 is every rank.
        std::vector<int> range;
        std::string rank_name;
        AttrList award;
        AttrList extra_award;
        std::string icon;
        int quality = 0;
    };
    struct Source {
        int rankType = 0;
        /// Before they are ordered for the list.
        std::vector<Band> bands;
        /// 99999 or more is no rank.
        int rank = kNoRank;
    };
    static constexpr int kNoRank = 99999;

    /// A world-map contest's: the group of the board kind and the land.
    static Source contest(int rankType, int caveId, int rank);
    /// The championship's personal group, for a player whose rank is not known.
    static Source championship();

    CCChampionRankAward(CCChampionCom* ctrler, Source source);

    /// The own-rank label: the text of no rank, ">" and the last band's end, or the rank.
    static std::string rankText(const std::vector<Band>& bands, int rank);

private:
    void fillRow(Node& row, const Band& band);
    void fillAwards(Node& row, const AttrList& awards);

    Source source_;
};
